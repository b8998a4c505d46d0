// The terminal form's drawing of one frame into its output buffer: a full
// redraw where every cell changes, and a frame where nothing changed.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/terminal.h"

namespace {

constexpr term_layout full_size = {256, 112, 256, 224, 0, 0};

void bm_term_draw_every_cell(benchmark::State &state)
{
    std::array<std::array<uint8_t, 256 * 224>, 2> frames{};
    for (int i = 0; i < 256 * 224; i++) {
        frames[0][i] = static_cast<uint8_t>(i * 7 + i / 256);
        frames[1][i] = static_cast<uint8_t>(frames[0][i] + 1);
    }
    std::vector<uint16_t> shown(term_cell_count(full_size), TERM_CELL_UNKNOWN);
    std::vector<char> out(term_draw_capacity(full_size));
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(term_draw(frames[k].data(), full_size, shown.data(), out.data()));
        k ^= 1;
    }
}
BENCHMARK(bm_term_draw_every_cell)->Unit(benchmark::kMicrosecond);

void bm_term_draw_unchanged(benchmark::State &state)
{
    std::vector<uint8_t> frame(256 * 224, 0x21);
    std::vector<uint16_t> shown(term_cell_count(full_size), TERM_CELL_UNKNOWN);
    std::vector<char> out(term_draw_capacity(full_size));
    term_draw(frame.data(), full_size, shown.data(), out.data());
    for (auto _ : state)
        benchmark::DoNotOptimize(term_draw(frame.data(), full_size, shown.data(), out.data()));
}
BENCHMARK(bm_term_draw_unchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
