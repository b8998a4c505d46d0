// The picture as a PNG file, through libpng. libpng reports its errors by
// a long jump back into save_picture, so the part between setjmp and the
// end holds no object with a destructor.
#include "platform/picture_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"

namespace {

// The reason of the first failure: libpng's message or the system's.
struct png_failure {
    char reason[160];
};

void fail_with(png_failure *failure, const char *reason)
{
    if (failure->reason[0] == '\0')
        snprintf(failure->reason, sizeof failure->reason, "%s", reason);
}

void on_png_error(png_structp png, png_const_charp message)
{
    fail_with(static_cast<png_failure *>(png_get_error_ptr(png)), message);
    png_longjmp(png, 1);
}

// Writes through stdio, keeping the system's reason when a write fails.
void on_png_write(png_structp png, png_bytep data, size_t length)
{
    auto *f = static_cast<FILE *>(png_get_io_ptr(png));
    if (fwrite(data, 1, length, f) != length) {
        fail_with(static_cast<png_failure *>(png_get_error_ptr(png)), strerror(errno));
        png_error(png, "write error");
    }
}

void on_png_flush(png_structp png) { fflush(static_cast<FILE *>(png_get_io_ptr(png))); }

void on_png_warning(png_structp, png_const_charp) {}

// One row of colour numbers as red, green and blue bytes.
void rgb_row(const uint8_t *colours, png_byte *out)
{
    for (int x = 0; x < DISPLAY_WIDTH; x++) {
        uint32_t c = colour_of(colours[x]);
        out[3 * x] = static_cast<png_byte>(c >> 16);
        out[3 * x + 1] = static_cast<png_byte>(c >> 8);
        out[3 * x + 2] = static_cast<png_byte>(c);
    }
}

// Writes the PNG into f; 0, or 1 with failure->reason set.
int write_png_stream(FILE *f, const uint8_t *picture, png_failure *failure)
{
    static png_byte row[DISPLAY_WIDTH * 3];
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, on_png_error,
                                              on_png_warning);
    if (!png) {
        fail_with(failure, strerror(ENOMEM));
        return 1;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        fail_with(failure, strerror(ENOMEM));
        png_destroy_write_struct(&png, nullptr);
        return 1;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 1;
    }
    png_set_write_fn(png, f, on_png_write, on_png_flush);
    png_set_IHDR(png, info, DISPLAY_WIDTH, DISPLAY_HEIGHT, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < DISPLAY_HEIGHT; y++) {
        rgb_row(picture + y * DISPLAY_WIDTH, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 0;
}

}  // namespace

int save_picture(const char *file_name, const uint8_t *picture)
{
    png_failure failure{};
    FILE *f = fopen(file_name, "wb");
    if (!f) {
        printf("- Abort: Cannot write picture %s: %s\n", file_name, strerror(errno));
        return 1;
    }
    int failed = write_png_stream(f, picture, &failure);
    // A full disk shows only when the buffered bytes go out.
    if (!failed && fflush(f) != 0) {
        fail_with(&failure, strerror(errno));
        failed = 1;
    }
    if (fclose(f) != 0 && !failed) {
        fail_with(&failure, strerror(errno));
        failed = 1;
    }
    if (failed)
        printf("- Abort: Cannot write picture %s: %s\n", file_name, failure.reason);
    return failed;
}
