// The picture as terminal cells, and where it lies on the terminal.
#include "platform/terminal.h"

#include <cstring>

#include "platform/platform.h"

term_layout term_fit(int cols, int rows)
{
    term_layout l{cols, rows, DISPLAY_WIDTH, DISPLAY_HEIGHT, 0, 0};
    if (cols < 1)
        l.cols = cols = 1;
    if (rows < 1)
        l.rows = rows = 1;
    if (cols < DISPLAY_WIDTH || 2 * rows < DISPLAY_HEIGHT) {
        // Whichever of the two sides is shorter relative to the picture
        // sets the scale.
        if (cols * DISPLAY_HEIGHT <= 2 * rows * DISPLAY_WIDTH) {
            l.width = cols;
            l.height = cols * DISPLAY_HEIGHT / DISPLAY_WIDTH;
        } else {
            l.height = 2 * rows;
            l.width = l.height * DISPLAY_WIDTH / DISPLAY_HEIGHT;
        }
        l.height &= ~1;
        if (l.width < 1)
            l.width = 1;
        if (l.height < 2)
            l.height = 2;
    }
    l.left = (cols - l.width) / 2;
    l.top = (rows - l.height / 2) / 2;
    return l;
}

namespace {

// Cursor move "ESC [ 65535 ; 65535 H" and two colours "ESC [ 38 ; 2 ; 255 ;
// 255 ; 255 m", then the three bytes of the half block.
constexpr size_t CELL_BYTES_MAX = 14 + 2 * 19 + 3;

char *put_number(char *p, int v)
{
    char digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v > 0);
    while (n > 0)
        *p++ = digits[--n];
    return p;
}

char *put_colour(char *p, const char *lead, uint8_t v)
{
    uint32_t c = colour_of(v);
    size_t n = strlen(lead);
    memcpy(p, lead, n);
    p += n;
    p = put_number(p, static_cast<int>(c >> 16));
    *p++ = ';';
    p = put_number(p, static_cast<int>((c >> 8) & 0xFF));
    *p++ = ';';
    p = put_number(p, static_cast<int>(c & 0xFF));
    *p++ = 'm';
    return p;
}

}  // namespace

size_t term_draw_capacity(const term_layout &l)
{
    return static_cast<size_t>(term_cell_count(l)) * CELL_BYTES_MAX;
}

size_t term_draw(const uint8_t *frame, const term_layout &l, uint16_t *shown, char *out)
{
    char *p = out;
    int fg = -1;  // colours in force on the terminal, -1 when not known
    int bg = -1;
    int cursor_row = -1;  // where the next cell written lands
    int cursor_col = -1;
    const int cell_rows = l.height / 2;
    for (int cy = 0; cy < cell_rows; cy++) {
        const uint8_t *top_row = frame + (2 * cy * DISPLAY_HEIGHT / l.height) * DISPLAY_WIDTH;
        const uint8_t *bottom_row =
            frame + ((2 * cy + 1) * DISPLAY_HEIGHT / l.height) * DISPLAY_WIDTH;
        uint16_t *cells = shown + cy * l.width;
        for (int cx = 0; cx < l.width; cx++) {
            int sx = cx * DISPLAY_WIDTH / l.width;
            uint8_t top = top_row[sx] & 63;
            uint8_t bottom = bottom_row[sx] & 63;
            uint16_t cell = static_cast<uint16_t>(top | bottom << 8);
            if (cells[cx] == cell)
                continue;
            cells[cx] = cell;
            int row = l.top + cy;
            int col = l.left + cx;
            if (row != cursor_row || col != cursor_col) {
                *p++ = '\x1b';
                *p++ = '[';
                p = put_number(p, row + 1);
                *p++ = ';';
                p = put_number(p, col + 1);
                *p++ = 'H';
            }
            if (top != fg)
                p = put_colour(p, "\x1b[38;2;", top);
            if (bottom != bg)
                p = put_colour(p, "\x1b[48;2;", bottom);
            fg = top;
            bg = bottom;
            memcpy(p, "\xe2\x96\x80", 3);  // U+2580 upper half block
            p += 3;
            cursor_row = row;
            cursor_col = col + 1;
        }
    }
    return static_cast<size_t>(p - out);
}
