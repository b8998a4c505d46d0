// Mappers 0 (fixed program ROM) and 2 (16 KB bank switched at $8000).
#pragma once

extern int mapper_number;
extern int prg_count;

// Allocates nes_ram, selects the mapper, sets the program windows and
// installs mapper_write_hook. Returns 0, or 1 after an abort line.
int mapper_init();
// Frees nes_ram and cart_image and empties the program windows.
void mapper_free();

void nrom_init();
void nrom_write_hook();
void unrom_init();
void unrom_write_hook();

// Points the two 8 KB windows starting at slot (2 * window) at bank's halves:
// window 0 is $8000-$BFFF, window 1 is $C000-$FFFF.
void show_bank(int window, int bank);
