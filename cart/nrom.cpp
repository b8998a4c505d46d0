// Mapper 0: program ROM fixed, bank 0 at $8000 and bank 1 at $C000.
#include <cstdio>

#include "cart/mapper.h"

void nrom_init()
{
    // Character ROM is never shown, whatever the header says.
    printf("- Warning: Mapper 0 implementation does not support VROM\n");
    show_bank(0, 0);
    // A one-bank board repeats its bank at $C000, as the board does.
    show_bank(1, prg_count >= 2 ? 1 : 0);
}

void nrom_write_hook() {}
