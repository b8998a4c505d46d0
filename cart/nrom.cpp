// Mapper 0: program ROM fixed, bank 0 at $8000 and bank 1 at $C000.
#include <cstdio>

#include "cart/cart.h"
#include "cart/mapper.h"
#include "ppu/ppu.h"

// Character ROM is never shown unless -chr copies it into the pattern
// tables, and then only when the cartridge has some.
bool nrom_copies_character_rom() { return copy_character_rom && character_rom_size() > 0; }

void nrom_init()
{
    if (!nrom_copies_character_rom())
        printf("- Warning: Mapper 0 implementation does not support VROM\n");
    show_bank(0, 0);
    // A one-bank board repeats its bank at $C000, as the board does.
    show_bank(1, prg_count >= 2 ? 1 : 0);
}

// The first 8 KB, or as much as the file holds, at PPU $0000-$1FFF; the
// tables stay writable through $2007. A shorter character ROM leaves the
// rest of the tables zero.
void nrom_copy_character_rom()
{
    const uint8_t *chr = character_rom();
    int32_t n = character_rom_size();
    if (n > CHR_BANK_SIZE)
        n = CHR_BANK_SIZE;
    for (int32_t i = 0; i < n; i++)
        *ppu_ptr(static_cast<uint16_t>(i)) = chr[i];
    printf("- Character ROM copied into the pattern tables\n");
}

void nrom_write_hook() {}
