// Mappers 0 (fixed program ROM) and 2 (16 KB bank switched at $8000).
#pragma once

extern int mapper_number;
extern int prg_count;
// Set before mapper_init (option -chr): a mapper 0 cartridge's character
// ROM is to fill the pattern tables.
extern bool copy_character_rom;

// Allocates nes_ram, clears the bus's latches and last addresses, selects
// the mapper, sets the program windows and installs mapper_write_hook.
// Returns 0, or 1 after an abort line.
int mapper_init();
// Frees nes_ram and cart_image and empties the program windows.
void mapper_free();

// After ppu_init: with copy_character_rom, the first 8 KB of a mapper 0
// cartridge's character ROM go into the pattern tables; the line that says
// so replaces mapper 0's warning. Any other cartridge is left as it is.
void mapper_copy_character_rom();

void nrom_init();
bool nrom_copies_character_rom();
void nrom_copy_character_rom();
void nrom_write_hook();
void unrom_init();
void unrom_write_hook();

// Shows a 16 KB bank at $8000-$BFFF (window 0) or $C000-$FFFF (window 1):
// its low half in slots 4 * window and 4 * window + 1, its high half in the
// next two.
void show_bank(int window, int bank);
