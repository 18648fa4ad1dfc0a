// The tests' PNG writer (libpng's simplified interface).
#include "fixtures.h"

#include <png.h>

bool write_png(const std::string& path, int w, int h, int channels,
               const std::vector<unsigned char>& pixels)
{
    png_image img = {};
    img.version = PNG_IMAGE_VERSION;
    img.width = (png_uint_32)w;
    img.height = (png_uint_32)h;
    img.format = channels == 4 ? PNG_FORMAT_RGBA : channels == 3 ? PNG_FORMAT_RGB : PNG_FORMAT_GRAY;
    return png_image_write_to_file(&img, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}
