// PNG pictures for tests: read, write, and compare with a golden file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An 8-bit picture, row after row: one byte per pixel when grey, three
// (red, green, blue) when rgb.
struct png_picture {
    int width = 0;
    int height = 0;
    bool rgb = false;
    std::vector<uint8_t> pixels;
};

// Both return true on success; on failure message says why.
bool read_png(const std::string &path, png_picture &out, std::string &message);
bool write_png(const std::string &path, const png_picture &picture, std::string &message);

// The frame_buffer (256 x 320 colour numbers) as a grey picture of the raw
// colour numbers, and as an rgb picture through colour_of.
png_picture frame_picture_grey(const uint8_t *frame, int width, int rows);
png_picture frame_picture_rgb(const uint8_t *frame, int width, int rows);

// Compares got with the golden PNG at golden_path, pixel for pixel. With the
// environment variable TINDREL_UPDATE_GOLDEN=1 it writes got as the new
// golden instead and succeeds. On a mismatch it writes got beside the build's
// other output, as out_dir/<golden name>.got.png, and message names the
// first differing pixel and that file.
bool match_golden(const std::string &golden_path, const png_picture &got,
                  const std::string &out_dir, std::string &message);
