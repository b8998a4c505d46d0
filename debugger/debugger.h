// The line-oriented monitor run before the game with -debug.
#pragma once
#include <cstdint>

// Runs commands from standard input until q (or the end of input).
int debugger_main();
// Prints the instruction at a CPU address as one line; returns its length.
int disassemble(uint16_t addr);
