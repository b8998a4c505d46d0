// The terminal form's picture: each character cell shows two pixel rows as
// an upper half block, the top pixel in the foreground colour and the
// bottom one in the background colour, both in 24-bit colour. Pure logic
// on buffers, callable without a terminal.
#pragma once
#include <cstddef>
#include <cstdint>

// Where the picture lies on a terminal of cols x rows cells: width x height
// pixels (height even, two pixel rows per cell), its top left cell at
// column left, row top (0-based). The whole 256 x 224 picture needs 256 x
// 112 cells; a smaller terminal shows it scaled down at its aspect.
struct term_layout {
    int cols;
    int rows;
    int width;
    int height;
    int left;
    int top;
};
term_layout term_fit(int cols, int rows);

// One cell as it was last drawn: the top colour number in the low byte,
// the bottom one in the high byte; TERM_CELL_UNKNOWN forces a redraw.
inline constexpr uint16_t TERM_CELL_UNKNOWN = 0xFFFF;
inline int term_cell_count(const term_layout &l) { return l.width * (l.height / 2); }
// The most bytes term_draw writes for the layout.
size_t term_draw_capacity(const term_layout &l);

// Writes into out the output that brings the picture's cells from what
// shown holds (term_cell_count entries) to the rows 0-223 of frame (256
// bytes per row, colours through nes_palette[v mod 64]), and updates shown.
// Only changed cells are written. Returns the number of bytes written.
size_t term_draw(const uint8_t *frame, const term_layout &l, uint16_t *shown, char *out);
