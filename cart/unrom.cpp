// Mapper 2: a 16 KB bank switched at $8000, the last bank fixed at $C000.
#include "cart/bus.h"
#include "cart/mapper.h"

void unrom_init()
{
    show_bank(0, 0);
    show_bank(1, prg_count - 1);
}

void unrom_write_hook()
{
    // All eight bits of the latched byte select; the ROM byte plays no part.
    int region = (last_write_addr >> 12) - 8;
    show_bank(0, prg_latch[region] & (prg_count - 1));
}
