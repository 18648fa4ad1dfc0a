// Small pictures and font files written by the tests themselves, into a
// temporary folder: a PNG writer and a reader of whole files.
#pragma once

#include <string>
#include <vector>

// Writes an 8-bit PNG of w x h pixels; rows of `pixels` are in file order
// (top row first), `channels` bytes per pixel (1 grey, 3 RGB, 4 RGBA).
// Returns false when the file cannot be written.
bool write_png(const std::string& path, int w, int h, int channels,
               const std::vector<unsigned char>& pixels);

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
