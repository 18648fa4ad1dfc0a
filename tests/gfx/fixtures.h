// Small pictures and font files written by the tests themselves, into a
// temporary folder: a PNG writer, and PNG files put together chunk by
// chunk for what no writer makes (whole files: testkit.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testkit.h"

// Writes an 8-bit PNG of w x h pixels; rows of `pixels` are in file order
// (top row first), `channels` bytes per pixel (1 grey, 3 RGB, 4 RGBA).
// Returns false when the file cannot be written.
bool write_png(const std::string& path, int w, int h, int channels,
               const std::vector<unsigned char>& pixels);

// One chunk of a hand-made PNG file. Its length field is the length of
// data, unless `claimed` says otherwise: the file then ends inside this
// chunk, after data.
struct png_chunk {
    const char* type;
    std::vector<unsigned char> data;
    int64_t claimed = -1;
};
// The signature, then the chunks, each with its checksum.
std::vector<unsigned char> png_of_chunks(const std::vector<png_chunk>& chunks);
// The header of an 8-bit picture, not interlaced (colour type 0 grey,
// 6 RGBA).
png_chunk png_header(uint32_t width, uint32_t height, int colour_type);
// Bytes compressed with zlib (the data of an IDAT, zTXt text and the like).
std::vector<unsigned char> deflated(const std::vector<unsigned char>& bytes);

// Hostile files: a 1 x 1 RGBA picture followed by a chunk of `type` whose
// length field claims `length` bytes, the file ending 6 bytes into it; and
// a header claiming an RGBA picture of w x h with 1000 bytes of pixels.
std::vector<unsigned char> png_claiming_chunk(const char* type, uint32_t length);
std::vector<unsigned char> png_claiming_size(uint32_t w, uint32_t h);
