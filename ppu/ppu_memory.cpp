// Placeholder until the picture processor lands.
#include <cstdio>
#include <cstdlib>

#include "ppu/ppu.h"

uint8_t *ppu_memory = nullptr;
std::array<uint8_t *, 16> ppu_page{};
std::array<uint8_t, 256> sprite_ram{};
std::array<attribute_entry, 1024> attribute_lookup{};
uint8_t *name_table, *bg_pattern_table, *sprite_pattern_table, *bg_palette, *sprite_palette;

int ppu_init()
{
    ppu_memory = static_cast<uint8_t *>(calloc(PPU_MEMORY_SIZE, 1));
    if (!ppu_memory) {
        printf("- Abort: Not enough memory for ppu_memory\n");
        return 1;
    }
    printf("- Initialized PPU\n");
    return 0;
}
void ppu_free()
{
    free(ppu_memory);
    ppu_memory = nullptr;
}
uint8_t *ppu_ptr(uint16_t addr) { return ppu_memory + (addr & 0x3FFF); }
void set_vertical_mirroring() {}
void set_horizontal_mirroring() {}
