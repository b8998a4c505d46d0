// Placeholder until the debugger lands.
#include "debugger/debugger.h"

int debugger_main() { return 0; }
