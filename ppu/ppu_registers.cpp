// Placeholder until the picture processor lands.
#include "ppu/ppu.h"

ppu_registers ppu_regs{0, 0, 0, 0, 0, 1, 0};
uint8_t sprite0_line = 0;
static void none() {}
const std::array<ppu_handler, 8> ppu_read_handlers{none, none, none, none, none, none, none, none};
const std::array<ppu_handler, 8> ppu_write_handlers{none, none, none, none, none, none, none, none};
void ppu_read_register() {}
void ppu_write_register() {}
void ppu_vblank(int) {}
void sprite0_tick() {}
void ppu_sprite_dma() {}
