// The tests' PNG writer (libpng's simplified interface), and PNG files
// assembled by hand (zlib for the checksums and the compression).
#include "fixtures.h"

#include <png.h>
#include <zlib.h>

// Builds PNG files for the tests in two ways: libpng writes ordinary pictures straight to disk,
// while files no writer would produce are assembled as bytes in memory for the caller to save. The
// assembled ones go through png_of_chunks, and the two claiming helpers just pick the header and
// payload to give it.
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

static void put32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back((unsigned char)(v >> shift));
}

std::vector<unsigned char> png_of_chunks(const std::vector<png_chunk>& chunks)
{
    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
    for (const png_chunk& c : chunks) {
        // A claim of 0 or more replaces the true length, so 6 bytes of data claimed as 0x7fffffff
        // are preceded by 7f ff ff ff.
        put32(out, uint32_t(c.claimed >= 0 ? c.claimed : int64_t(c.data.size())));
        // The checksum covers type and data but not the length field, so it starts here.
        size_t start = out.size();
        out.insert(out.end(), c.type, c.type + 4);
        out.insert(out.end(), c.data.begin(), c.data.end());
        // A false claim ends the file: no checksum follows and later chunks are dropped.
        if (c.claimed >= 0 && c.claimed != int64_t(c.data.size()))
            break;
        put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
    }
    return out;
}

png_chunk png_header(uint32_t width, uint32_t height, int colour_type)
{
    png_chunk c = {"IHDR", {}};
    put32(c.data, width);
    put32(c.data, height);
    c.data.insert(c.data.end(), {8, (unsigned char)colour_type, 0, 0, 0});
    return c;
}

std::vector<unsigned char> deflated(const std::vector<unsigned char>& bytes)
{
    uLongf n = compressBound(uLong(bytes.size()));
    std::vector<unsigned char> out(n);
    compress2(out.data(), &n, bytes.data(), uLong(bytes.size()), 9);
    // compress2 has set n to the size really used; the rest of the worst-case buffer is cut off.
    out.resize(n);
    return out;
}

std::vector<unsigned char> png_claiming_chunk(const char* type, uint32_t length)
{
    return png_of_chunks({png_header(1, 1, 6), {type, {'T', 'i', 't', 'l', 'e', 0}, length}});
}

std::vector<unsigned char> png_claiming_size(uint32_t w, uint32_t h)
{
    return png_of_chunks({png_header(w, h, 6), {"IDAT", deflated(std::vector<unsigned char>(1000, 0))},
                          {"IEND", {}}});
}
