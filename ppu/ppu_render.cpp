// The frame renderer: the whole picture at once, background then sprites,
// into frame_buffer as palette bytes. No scrolling, sprites 8 x 8, never
// flipped, always in front.
#include "ppu/ppu.h"

std::array<uint8_t, FRAME_WIDTH * FRAME_ROWS> frame_buffer{};

namespace {

constexpr uint8_t MASK_BACKGROUND = 0x08;
constexpr uint8_t MASK_SPRITES = 0x10;
constexpr int TILE_COLUMNS = 32;
constexpr int TILE_COUNT = 960;  // 32 x 30 tiles
constexpr int ATTRIBUTES = 0x3C0;

// A plane byte spread over eight bytes, leftmost pixel (bit 7) in the lowest
// byte: spread[b] >> (8 * i) & 1 is bit 7 - i of b.
constexpr std::array<uint64_t, 256> make_spread()
{
    std::array<uint64_t, 256> t{};
    for (int b = 0; b < 256; b++)
        for (int i = 0; i < 8; i++)
            if (b & (0x80 >> i))
                t[b] |= uint64_t{1} << (8 * i);
    return t;
}
constexpr std::array<uint64_t, 256> spread = make_spread();

// The 2-bit colours of one pattern row, one per byte, leftmost first.
inline uint64_t row_colours(const uint8_t *tile, int r)
{
    return spread[tile[r]] | (spread[tile[r + 8]] << 1);
}

}  // namespace

void render_background()
{
    if (!(ppu_regs.mask & MASK_BACKGROUND))
        return;
    uint8_t *fb = frame_buffer.data();
    for (int t = 0; t < TILE_COUNT; t++) {
        const uint8_t *tile = bg_pattern_table + name_table[t] * 16;
        const attribute_entry at = attribute_lookup[t];
        int p = (name_table[ATTRIBUTES + at.index] >> at.shift) & 3;
        // Colour 0 is the palette's own first byte, not a shared backdrop.
        const uint8_t *pal = bg_palette + p * 4;
        uint8_t *out = fb + (t / TILE_COLUMNS) * 8 * FRAME_WIDTH + (t % TILE_COLUMNS) * 8;
        for (int r = 0; r < 8; r++, out += FRAME_WIDTH) {
            uint64_t c = row_colours(tile, r);
            for (int i = 0; i < 8; i++)
                out[i] = pal[(c >> (8 * i)) & 3];
        }
    }
}

void render_sprites()
{
    if (!(ppu_regs.mask & MASK_SPRITES))
        return;
    uint8_t *fb = frame_buffer.data();
    // From 63 down to 0: a lower-numbered sprite covers a higher one.
    for (int n = 63; n >= 0; n--) {
        const uint8_t *s = &sprite_ram[n * 4];
        const uint8_t *tile = sprite_pattern_table + s[1] * 16;
        const uint8_t *pal = sprite_palette + (s[2] & 3) * 4;
        // The top row is Y + 1 in 8 bits: Y = 255 draws on rows 0-7. There
        // is no clipping: past column 255 a row runs on into the next one.
        int top = (s[0] + 1) & 0xFF;
        uint8_t *out = fb + top * FRAME_WIDTH + s[3];
        for (int r = 0; r < 8; r++, out += FRAME_WIDTH) {
            uint64_t c = row_colours(tile, r);
            if (!c)
                continue;
            for (int i = 0; i < 8; i++) {
                int ci = (c >> (8 * i)) & 3;
                if (ci)
                    out[i] = pal[ci];
            }
        }
    }
}
