// The core alone: the game-like loop over a flat 64 KB memory that is
// plain RAM at every address, through this file's own cpu_read and
// cpu_write, with no bus, register or mapper in the way.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bench/mix_loop.h"
#include "cart/bus.h"
#include "m6502/m6502.h"

namespace {

std::array<uint8_t, 0x10000> flat{};

uint8_t *flat_at(uint16_t addr) { return &flat[addr]; }

void bm_flat_run_mix(benchmark::State &state)
{
    load_mix(flat_at);
    m6502 cpu{};
    m6502_reset(cpu);
    for (auto _ : state) {
        m6502_run(cpu, MIX_STEPS);
        benchmark::DoNotOptimize(cpu);
    }
    if (!in_mix(cpu.pc))
        state.SkipWithError("the loop left its code");
    state.SetItemsProcessed(state.iterations() * MIX_STEPS);
}
BENCHMARK(bm_flat_run_mix);

}  // namespace

uint8_t cpu_read(uint16_t addr) { return flat[addr]; }

void cpu_write(uint16_t addr, uint8_t value) { flat[addr] = value; }
