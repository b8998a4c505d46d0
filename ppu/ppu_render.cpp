// The frame renderer: the whole picture at once, background then sprites,
// into frame_buffer as palette bytes. No scrolling, sprites 8 x 8, never
// flipped, always in front.
#include <bit>
#include <cstring>

#include "ppu/ppu.h"

std::array<uint8_t, FRAME_WIDTH * FRAME_ROWS> frame_buffer{};

namespace {

constexpr uint8_t MASK_BACKGROUND = 0x08;
constexpr uint8_t MASK_SPRITES = 0x10;
constexpr int TILE_COLUMNS = 32;
constexpr int TILE_COUNT = 960;  // 32 x 30 tiles
constexpr int ATTRIBUTES = 0x3C0;

// Eight pixels of a row are handled at once as the eight bytes of a 64-bit
// word, the leftmost pixel in the byte at the lowest address.
static_assert(std::endian::native == std::endian::little);

// A plane byte as a mask of eight bytes: byte i is 0xFF when bit 7 - i is set.
constexpr std::array<uint64_t, 256> make_plane_masks()
{
    std::array<uint64_t, 256> t{};
    for (int b = 0; b < 256; b++)
        for (int i = 0; i < 8; i++)
            if (b & (0x80 >> i))
                t[b] |= uint64_t{0xFF} << (8 * i);
    return t;
}
constexpr std::array<uint64_t, 256> plane_mask = make_plane_masks();

constexpr uint64_t broadcast(uint8_t v) { return v * 0x0101010101010101ull; }

// A palette's four colours, each repeated over a word, as the terms of
// the row formula: c0, c0 ^ c1, c0 ^ c2 and c0 ^ c1 ^ c2 ^ c3.
struct palette_terms {
    uint64_t c0, d01, d02, d0123;
};

// Two rows at once, one in each half, and the palette terms to match.
using row_pair = uint64_t __attribute__((vector_size(16)));
struct row_pair_terms {
    row_pair c0, d01, d02, d0123;
};

// One pattern row: plane 0 picks between colours 0 and 1 (or 2 and 3),
// plane 1 between the two pairs. The XOR terms give colour 3 where both
// planes are set, as each colour cancels but c3.
// The same for two rows at once with row_pair and row_pair_terms.
template <typename Word, typename Terms>
inline Word row_pixels(Word m0, Word m1, const Terms &t)
{
    return t.c0 ^ (t.d01 & m0) ^ ((t.d02 ^ (t.d0123 & m0)) & m1);
}

inline uint64_t load8(const uint8_t *p)
{
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

inline void store8(uint8_t *p, uint64_t v) { memcpy(p, &v, 8); }

// The four palettes from base, sixteen bytes.
void palette_terms_of(const uint8_t *base, palette_terms out[4])
{
    for (int p = 0; p < 4; p++) {
        uint64_t c0 = broadcast(base[p * 4]), c1 = broadcast(base[p * 4 + 1]);
        uint64_t c2 = broadcast(base[p * 4 + 2]), c3 = broadcast(base[p * 4 + 3]);
        out[p] = {c0, c0 ^ c1, c0 ^ c2, c0 ^ c1 ^ c2 ^ c3};
    }
}

}  // namespace

void render_background()
{
    if (!(ppu_regs.mask & MASK_BACKGROUND))
        return;
    // Colour 0 is each palette's own first byte, not a shared backdrop.
    palette_terms colours[4];
    palette_terms_of(bg_palette, colours);
    // The same terms twice over, for two rows of a tile at once.
    row_pair_terms pairs[4];
    for (int p = 0; p < 4; p++) {
        const palette_terms &one = colours[p];
        pairs[p].c0 = row_pair{one.c0, one.c0};
        pairs[p].d01 = row_pair{one.d01, one.d01};
        pairs[p].d02 = row_pair{one.d02, one.d02};
        pairs[p].d0123 = row_pair{one.d0123, one.d0123};
    }
    uint8_t *fb = frame_buffer.data();
    for (int t = 0; t < TILE_COUNT; t++) {
        const uint8_t *tile = bg_pattern_table + name_table[t] * 16;
        const attribute_entry at = attribute_lookup[t];
        const row_pair_terms &c = pairs[(name_table[ATTRIBUTES + at.index] >> at.shift) & 3];
        uint8_t *out = fb + (t / TILE_COLUMNS) * 8 * FRAME_WIDTH + (t % TILE_COLUMNS) * 8;
        for (int r = 0; r < 8; r += 2, out += 2 * FRAME_WIDTH) {
            row_pair m0 = {plane_mask[tile[r]], plane_mask[tile[r + 1]]};
            row_pair m1 = {plane_mask[tile[r + 8]], plane_mask[tile[r + 9]]};
            row_pair rows = row_pixels(m0, m1, c);
            store8(out, rows[0]);
            store8(out + FRAME_WIDTH, rows[1]);
        }
    }
}

void render_sprites()
{
    if (!(ppu_regs.mask & MASK_SPRITES))
        return;
    palette_terms colours[4];
    palette_terms_of(sprite_palette, colours);
    uint8_t *fb = frame_buffer.data();
    // From 63 down to 0: a lower-numbered sprite covers a higher one.
    for (int n = 63; n >= 0; n--) {
        const uint8_t *s = &sprite_ram[n * 4];
        const uint8_t *tile = sprite_pattern_table + s[1] * 16;
        const palette_terms &c = colours[s[2] & 3];
        // The top row is Y + 1 in 8 bits: Y = 255 draws on rows 0-7. There
        // is no clipping: past column 255 a row runs on into the next one.
        int top = (s[0] + 1) & 0xFF;
        uint8_t *out = fb + top * FRAME_WIDTH + s[3];
        for (int r = 0; r < 8; r++, out += FRAME_WIDTH) {
            uint64_t m0 = plane_mask[tile[r]], m1 = plane_mask[tile[r + 8]];
            // Colour 0 is transparent.
            uint64_t opaque = m0 | m1;
            if (opaque)
                store8(out, (row_pixels(m0, m1, c) & opaque) | (load8(out) & ~opaque));
        }
    }
}
