// The frame loop: the machine's only clock.
#pragma once
#include <cstdint>

#include "ppu/frame_timing.h"

// What the loop carries from one frame to the next.
struct frame_loop {
    int32_t frame_skip = 0;      // draw one frame in every frame_skip
    int32_t skip_countdown = 0;  // frames left to the next drawn one
    int line_step_count = 0;     // visible steps since the last sprite-0 tick
};

// The state run_frames starts from.
frame_loop frame_loop_start(int32_t frame_skip);
// Runs exactly one frame: the visible steps with their sprite-0 ticks, the
// vertical blank, the picture when due, and at most one key. Returns 1
// when that key was the quit key, else 0.
int run_frame(frame_loop &loop);
// Runs frames until the quit key; draws one frame in every frame_skip.
void run_frames(int32_t frame_skip);
