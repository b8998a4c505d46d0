// Start-up and shutdown of one run.
#pragma once
#include <cstdint>

// How start-up ended.
enum class startup_result {
    ready,    // the machine is built: run it
    done,     // the usage or version text is printed: the run ends, status 0
    aborted,  // an abort line is printed: the run ends, status 1
};

// Parses the options, prints the banner and builds the machine.
startup_result startup(int argc, char **argv, int *debug_flag, int32_t *frame_skip);
// Frees everything; the farewell lines only after a normal run.
void shutdown(int aborted);
// The whole run: start-up, debugger, display and frames, shutdown.
// Returns the exit status: 1 after an abort, and after any run whose
// standard output could not be written (said on standard error), else 0.
int tindrel_main(int argc, char **argv);
