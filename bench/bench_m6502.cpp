// Instruction steps per second on a loop of ordinary game code: loads,
// stores, compares, branches, ADC and SBC, indexed and indirect modes,
// through the machine's own bus, with the code in program ROM and the data
// in work RAM.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "cart/bus.h"
#include "m6502/m6502.h"

namespace {

// Assembled at $C000; the reset vector points at it.
constexpr std::array<uint8_t, 0x2D> loop_code = {
    0xA2, 0x00,        // C000 start: LDX #$00
    0xBD, 0x00, 0x02,  // C002 loop:  LDA $0200,X
    0x18,              // C005        CLC
    0x65, 0x10,        // C006        ADC $10
    0x9D, 0x00, 0x03,  // C008        STA $0300,X
    0xA0, 0x04,        // C00B        LDY #$04
    0xB1, 0x20,        // C00D        LDA ($20),Y
    0x49, 0x5A,        // C00F        EOR #$5A
    0x91, 0x22,        // C011        STA ($22),Y
    0xC9, 0x80,        // C013        CMP #$80
    0x90, 0x02,        // C015        BCC skip
    0xE6, 0x11,        // C017        INC $11
    0x86, 0x12,        // C019 skip:  STX $12
    0xA2, 0x04,        // C01B        LDX #$04
    0xA1, 0x24,        // C01D        LDA ($24,X)
    0xA6, 0x12,        // C01F        LDX $12
    0x24, 0x11,        // C021        BIT $11
    0xE9, 0x01,        // C023        SBC #$01
    0x85, 0x13,        // C025        STA $13
    0xE8,              // C027        INX
    0xD0, 0xD8,        // C028        BNE loop
    0x4C, 0x00, 0xC0,  // C02A        JMP start
};

std::array<uint8_t, NES_RAM_SIZE> ram{};
std::array<uint8_t, 0x2000> rom{};

void set_up_machine(m6502 &cpu)
{
    nes_ram = ram.data();
    for (int i = 0; i < 8; i++)
        prg_page[i] = rom.data();  // every window shows the same 8 KB
    for (size_t i = 0; i < loop_code.size(); i++)
        rom[i] = loop_code[i];
    rom[0x1FFC] = 0x00;  // reset vector: $C000
    rom[0x1FFD] = 0xC0;
    for (int i = 0; i < 256; i++)
        ram[0x0200 + i] = static_cast<uint8_t>(i * 7);
    ram[0x10] = 0x33;
    ram[0x20] = 0x00, ram[0x21] = 0x02;  // ($20) = $0200
    ram[0x22] = 0x00, ram[0x23] = 0x04;  // ($22) = $0400
    ram[0x28] = 0x80, ram[0x29] = 0x02;  // ($24,X) with X = 4: $0280
    m6502_reset(cpu);
}

void bm_step_mix(benchmark::State &state)
{
    m6502 cpu{};
    set_up_machine(cpu);
    constexpr int steps = 1000;
    for (auto _ : state) {
        for (int i = 0; i < steps; i++)
            m6502_step(cpu);
        benchmark::DoNotOptimize(cpu);
    }
    if (cpu.pc < 0xC000 || cpu.pc >= 0xC000 + loop_code.size())
        state.SkipWithError("the loop left its code");
    state.SetItemsProcessed(state.iterations() * steps);
}
BENCHMARK(bm_step_mix);

}  // namespace
