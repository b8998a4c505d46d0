// The frame's timing, counted in instruction steps: 240 visible line
// periods of 113 steps, then 20 line periods of vertical blank.
#pragma once

inline constexpr int LINE_STEPS = 113;
inline constexpr int VISIBLE_STEPS = 240 * LINE_STEPS;  // 27,120
inline constexpr int VBLANK_STEPS = 20 * LINE_STEPS;    // 2,260
