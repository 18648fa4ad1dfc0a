// A decoded picture in memory, and the PNG decoder that fills it.
//
// Rows are stored bottom row first (the last row of the file comes first),
// so row 0 is the bottom of the picture, the way OpenGL expects texture data.
// A pixel is 4 bytes (red, green, blue, alpha) or 1 byte (an intensity that
// becomes an alpha-only texture, tinted by the current colour).
#pragma once

#include <cstddef>
#include <cstdint>

struct pixmap {
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;                // bytes per pixel: 4 or 1
    unsigned char* pixels = nullptr; // width * height * channels, owned (malloc)

    pixmap() = default;
    pixmap(const pixmap&) = delete;
    pixmap& operator=(const pixmap&) = delete;
    ~pixmap() { free_pixels(); }
    // Takes over o's buffer (pictures decoded on another thread are handed
    // over this way).
    pixmap& operator=(pixmap&& o)
    {
        if (this != &o) {
            free_pixels();
            width = o.width;
            height = o.height;
            channels = o.channels;
            pixels = o.pixels;
            o.pixels = nullptr;
        }
        return *this;
    }

    void free_pixels();
    // The pixel at column x, row y (0 = bottom); no bounds check.
    unsigned char* at(uint32_t x, uint32_t y) const
    {
        return pixels + ((size_t)y * width + x) * channels;
    }
};

// Reads a PNG file into pm. No colour transformations are asked of libpng:
// only 8-bit grey (1 byte per pixel) and 8-bit RGBA (4 bytes) are accepted.
//   0   success
//  -1   the file cannot be opened
//  -2   pm already has a buffer and the file's size or bytes per pixel differ
//       (a pixmap with a buffer is filled in place)
//  -3   libpng could not be set up, reported an error (corrupt or truncated
//       file), or the pixels are of another kind (palette, grey with alpha,
//       RGB, 16-bit or fewer than 8 bits per channel), or it is larger
//       than 4096 pixels a side, or the file is too short to hold the
//       pixels it claims, or a chunk kept in memory would take over 1 MB
// Nothing leaks on any path; on failure a fresh pixmap stays empty.
int decode_png(const char* path, pixmap& pm);

// What decode_png finds wrong before the pixels (the file cannot be opened,
// is no PNG, is of another kind of pixels or too large, claims more than
// its length can hold), without decoding them: on success pm gets the
// width, height and bytes per pixel and no buffer. -2 for a pixmap that
// already has a buffer. A file that passes can still fail decode_png in
// its pixel data.
int check_png(const char* path, pixmap& pm);

// Where the picture loaders (load_image, load_atlas, load_font) get their
// pixels: decode_png, or during start-up a source with the same results
// that hands over pictures already decoded ahead on another thread.
extern int (*png_source)(const char* path, pixmap& pm);
