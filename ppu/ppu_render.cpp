// Placeholder until the picture processor lands.
#include "ppu/ppu.h"

std::array<uint8_t, FRAME_WIDTH * FRAME_ROWS> frame_buffer{};
void render_background() {}
void render_sprites() {}
