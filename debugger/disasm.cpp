// Placeholder until the disassembler lands.
#include "debugger/debugger.h"

int disassemble(uint16_t) { return 1; }
