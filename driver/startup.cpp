// The order of one run: options, banner, cartridge, mapper, picture
// processor, processor reset; then debugger, display and frames; shutdown.
#include "driver/startup.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "debugger/debugger.h"
#include "driver/frame_loop.h"
#include "driver/machine.h"
#include "m6502/m6502.h"
#include "platform/platform.h"

static const char VERSION[] = "0.0";

static void print_usage()
{
    printf("Tindrel %s\n", VERSION);
    printf("The Free Pentium/DOS Nintendo Entertainment System Emulator\n\n"
           "Usage: tindrel [cartridge] [options]\n"
           "Cartridge:     The iNES ROM image to run\n"
           "Options:       -v              Show version\n"
           "               -debug          Run the debugger\n"
           "               -fskip #        Skip # frames before drawing\n");
}

// A signed decimal number: leading blanks and one sign allowed, reading
// stops at the first non-digit, no digits gives 0, clamped to 32 bits.
static int32_t parse_frame_skip(const char *text)
{
    errno = 0;
    long long v = strtoll(text, nullptr, 10);
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

startup_result startup(int argc, char **argv, int *debug_flag, int32_t *frame_skip)
{
    if (argc <= 1) {
        print_usage();
        return startup_result::done;
    }
    // Option pass: an option matches its text exactly; consumed arguments
    // are blanked so that the cartridge search passes over them.
    for (int i = 1; i < argc; i++) {
        if (strcmp(argv[i], "-v") == 0) {
            printf("Tindrel Version %s\n", VERSION);
            return startup_result::done;
        }
        if (strcmp(argv[i], "-debug") == 0) {
            *debug_flag = 1;
            argv[i][0] = '\0';
        } else if (strcmp(argv[i], "-fskip") == 0) {
            argv[i][0] = '\0';
            if (i + 1 < argc) {
                *frame_skip = parse_frame_skip(argv[i + 1]);
                argv[i + 1][0] = '\0';
                i++;
            } else {
                *frame_skip = 0;
            }
        }
    }

    printf("Starting Tindrel: The Free Pentium/DOS Nintendo Entertainment System Emulator\n\n");
    const char *name = nullptr;
    for (int i = 1; i < argc && !name; i++)
        if (argv[i][0] != '\0')
            name = argv[i];
    if (!name) {
        printf("- Abort: A cartridge must be specified to load\n");
        return startup_result::aborted;
    }
    if (machine_build(name))
        return startup_result::aborted;
    printf("- 6502 processor built: PC = $%04X\n", nes_cpu.pc);
    return startup_result::ready;
}

void shutdown(int aborted)
{
    if (!aborted) {
        printf("- Freeing memory\n");
        printf("- Closing cartridge file\n");
        printf("- Goodbye!\n");
    }
    machine_free();
}

// Everything printed must reach standard output. The reason of the first
// failure, taken from the flush that met it (a write that failed inside
// printf leaves the stream's error set, and its data waits in the buffer
// for the next flush to fail the same way).
static int output_errno = 0;

static void check_output()
{
    errno = 0;
    if ((fflush(stdout) != 0 || ferror(stdout)) && output_errno == 0)
        output_errno = errno ? errno : EIO;
}

// The exit status: status, or 1 when standard output could not be written.
static int finish(int status)
{
    check_output();
    if (output_errno == 0)
        return status;
    fprintf(stderr, "tindrel: cannot write standard output: %s\n", strerror(output_errno));
    return 1;
}

int tindrel_main(int argc, char **argv)
{
    int debug_flag = 0;
    int32_t frame_skip = 0;
    output_errno = 0;
    startup_result result = startup(argc, argv, &debug_flag, &frame_skip);
    if (result != startup_result::ready) {
        shutdown(1);
        return finish(result == startup_result::aborted ? 1 : 0);
    }
    if (debug_flag)
        debugger_main();
    printf("\n- Running Nintendo Entertainment System emulation... ");
    check_output();
    display_enter();
    run_frames(frame_skip);
    display_leave();
    printf("done\n\n");
    shutdown(0);
    return finish(0);
}
