// One pass of the loop is one frame: 27,120 visible-part steps with a
// sprite-0 line tick every 113, vertical blank with 2,260 more steps, the
// picture (when due) and at most one key.
#include "driver/frame_loop.h"

#include "m6502/m6502.h"
#include "platform/joypad.h"
#include "platform/platform.h"
#include "ppu/ppu.h"

int run_frames(int32_t frame_skip)
{
    // Carried across frames: the first frame ticks 239 times, later ones 240.
    int line_step_count = 0;
    int32_t skip_countdown = frame_skip;
    for (;;) {
        for (int i = 0; i < VISIBLE_STEPS; i++) {
            if (line_step_count == LINE_STEPS) {
                line_step_count = 0;
                sprite0_tick();
            }
            m6502_step(nes_cpu);
            line_step_count++;
        }
        ppu_vblank(1);
        for (int i = 0; i < VBLANK_STEPS; i++)
            m6502_step(nes_cpu);
        ppu_vblank(0);

        // Counting down from the most negative value must not overflow:
        // a count of 1 or less draws every frame.
        if (skip_countdown > 1) {
            skip_countdown--;
        } else {
            render_background();
            render_sprites();
            display_present();
            skip_countdown = frame_skip;
        }
        if (console_key_waiting() && key_to_button(console_read_key()))
            return 0;
    }
}
