// The native program's whole run: start-up, the debugger, the display and
// the frames, shutdown, and the files a scripted run asked for.
#include <cstdio>

#include "debugger/debugger.h"
#include "driver/frame_loop.h"
#include "driver/startup.h"
#include "platform/key_record.h"
#include "platform/picture_file.h"
#include "platform/platform.h"
#include "ppu/ppu.h"

int tindrel_main(int argc, char **argv)
{
    int debug_flag = 0;
    int32_t frame_skip = 0;
    script_options script;
    startup_result result = startup(argc, argv, &debug_flag, &frame_skip, &script);
    if (result != startup_result::ready) {
        shutdown(1);
        fflush(stdout);
        return result == startup_result::aborted ? 1 : 0;
    }
    if (debug_flag)
        debugger_main();
    printf("\n- Running Nintendo Entertainment System emulation... ");
    fflush(stdout);
    display_enter();
    run_frames(frame_skip, script.frame_limit);
    // The picture as the last frame left the machine, drawn or not.
    if (!script.png_name.empty()) {
        render_background();
        render_sprites();
    }
    display_leave();
    printf("done\n\n");
    // A run of a fixed number of frames hands the machine to the debugger
    // again where the frames left it, to look at memory after the play.
    if (debug_flag && script.frame_limit > 0) {
        debugger_main();
        printf("\n");
    }
    shutdown(0);
    // A file that cannot be written is told after the farewell lines.
    int failed = record_close();
    if (!script.png_name.empty() && save_picture(script.png_name.c_str(), frame_buffer.data()))
        failed = 1;
    fflush(stdout);
    return failed;
}
