// PNG reading and writing through libpng's simplified interface.
#include "tests/support/png_image.h"

#include <png.h>

#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

bool read_png(const std::string &path, png_picture &out, std::string &message)
{
    png_image img;
    memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        message = path + ": " + img.message;
        return false;
    }
    // Keep grey pictures grey; everything else becomes rgb.
    bool grey = (img.format & PNG_FORMAT_FLAG_COLOR) == 0;
    img.format = grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgb = !grey;
    out.pixels.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr)) {
        message = path + ": " + img.message;
        png_image_free(&img);
        return false;
    }
    return true;
}

bool write_png(const std::string &path, const png_picture &picture, std::string &message)
{
    png_image img;
    memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(picture.width);
    img.height = static_cast<png_uint_32>(picture.height);
    img.format = picture.rgb ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    size_t need = static_cast<size_t>(PNG_IMAGE_SIZE(img));
    if (picture.pixels.size() != need) {
        message = path + ": picture has " + std::to_string(picture.pixels.size()) +
                  " bytes, expected " + std::to_string(need);
        return false;
    }
    if (!png_image_write_to_file(&img, path.c_str(), 0, picture.pixels.data(), 0, nullptr)) {
        message = path + ": " + img.message;
        return false;
    }
    return true;
}

png_picture frame_picture_grey(const uint8_t *frame, int width, int rows)
{
    png_picture p;
    p.width = width;
    p.height = rows;
    p.pixels.assign(frame, frame + static_cast<size_t>(width) * rows);
    return p;
}

png_picture frame_picture_rgb(const uint8_t *frame, int width, int rows)
{
    png_picture p;
    p.width = width;
    p.height = rows;
    p.rgb = true;
    p.pixels.reserve(static_cast<size_t>(width) * rows * 3);
    for (size_t i = 0; i < static_cast<size_t>(width) * rows; i++) {
        uint32_t c = colour_of(frame[i]);
        p.pixels.push_back(static_cast<uint8_t>(c >> 16));
        p.pixels.push_back(static_cast<uint8_t>(c >> 8));
        p.pixels.push_back(static_cast<uint8_t>(c));
    }
    return p;
}

static std::string base_name(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
        name.resize(name.size() - 4);
    return name;
}

bool match_golden(const std::string &golden_path, const png_picture &got,
                  const std::string &out_dir, std::string &message)
{
    const char *update = getenv("TINDREL_UPDATE_GOLDEN");
    if (update && strcmp(update, "1") == 0)
        return write_png(golden_path, got, message);

    png_picture want;
    std::string why;
    if (!read_png(golden_path, want, why)) {
        message = why;
    } else if (want.width != got.width || want.height != got.height || want.rgb != got.rgb) {
        message = golden_path + ": golden is " + std::to_string(want.width) + " x " +
                  std::to_string(want.height) + (want.rgb ? " rgb" : " grey") + ", got " +
                  std::to_string(got.width) + " x " + std::to_string(got.height) +
                  (got.rgb ? " rgb" : " grey");
    } else {
        int channels = got.rgb ? 3 : 1;
        size_t i = 0;
        while (i < got.pixels.size() && got.pixels[i] == want.pixels[i])
            i++;
        if (i == got.pixels.size())
            return true;
        size_t pixel = i / channels;
        message = golden_path + ": first difference at column " +
                  std::to_string(pixel % got.width) + ", row " +
                  std::to_string(pixel / got.width) + ": golden " +
                  std::to_string(want.pixels[i]) + ", got " + std::to_string(got.pixels[i]);
    }
    std::string got_path = out_dir + "/" + base_name(golden_path) + ".got.png";
    std::string wrote;
    if (write_png(got_path, got, wrote))
        message += "\n  picture got: " + got_path;
    else
        message += "\n  could not write the picture got: " + wrote;
    return false;
}
