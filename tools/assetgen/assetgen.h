// The asset generator's three parts. Each writes its files under the output
// folder given on the command line (img/... and snd/...) and returns 0, or a
// negative number after printing what went wrong.
#pragma once
#include <string>

int gen_pictures(const std::string& out);  // img/*.png but the font's glyphs; icons/
int gen_font(const std::string& out);      // img/bigfont.fnt and its glyph picture
int gen_sounds(const std::string& out);    // snd/*.ogg
