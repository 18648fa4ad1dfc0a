// Small pictures and font files written by the tests themselves, into a
// temporary folder: a PNG writer (whole files: testkit.h).
#pragma once

#include <string>
#include <vector>

#include "testkit.h"

// Writes an 8-bit PNG of w x h pixels; rows of `pixels` are in file order
// (top row first), `channels` bytes per pixel (1 grey, 3 RGB, 4 RGBA).
// Returns false when the file cannot be written.
bool write_png(const std::string& path, int w, int h, int channels,
               const std::vector<unsigned char>& pixels);
