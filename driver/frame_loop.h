// The frame loop: the machine's only clock.
#pragma once
#include <cstdint>

inline constexpr int VISIBLE_STEPS = 27120;  // 240 line periods of 113 steps
inline constexpr int VBLANK_STEPS = 2260;    // 20 line periods
inline constexpr int LINE_STEPS = 113;

// Runs frames until the quit key; draws one frame in every frame_skip.
int run_frames(int32_t frame_skip);
