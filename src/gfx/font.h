// The bitmap font: loading it from a .fnt grid and its glyph picture,
// drawing and measuring text.
//
// A .fnt file is text. Its first line names the glyph picture (relative to
// the game's folder); every further non-empty line is one band of equal
// cells in that picture, band 0 at the bottom, its k-th character sitting in
// column k. Red marker pixels (255, 0, 0) on a cell's bottom pixel row give
// the glyph's width; a green one (0, 255, 0) in the leftmost column of the
// top band's first cell gives the baseline (the depth of descenders).
//
//   fnt_grid, read_fnt, parse_fnt   the grid file (no window needed)
//   measure_glyphs                  markers, widths and baseline
//   load_font ... free_fonts        the font table
//   draw_text, measure_text         text, with font_scale and font_colour
//   text_drawn_hook                 who wants to know what text was drawn where
#pragma once

#include <cstdio>
#include <string>

#include "core/vec.h"
#include "gfx/image.h"

struct glyph {
    float width = 0; // pixels; 0 for a character the grid lacks
    float u_left = 0, v_bottom = 0, u_right = 0, v_top = 0;
};

constexpr int font_glyphs = 128; // character codes 0..127
constexpr int font_slots = 8;

struct font {
    float height = 0;   // cell height in pixels
    float baseline = 0; // rows of the cell below the baseline
    image* picture = nullptr;
    glyph glyphs[font_glyphs];

    font() = default;
    font(const font&) = delete;
    font& operator=(const font&) = delete;
    ~font() { delete picture; }
};

// ---- the grid file -----------------------------------------------------
struct fnt_grid {
    std::string picture;            // first line of the file
    int column[font_glyphs];        // -1: not in the grid
    int row[font_glyphs];
    int columns = 0, rows = 0;      // 0 when the grid holds no character
    fnt_grid();
};

// Reads an open .fnt stream. LF, CR and CR LF all end a line, and several
// line ends in a row count as one. A character given twice keeps its last
// place; codes of 128 and above take up a cell but have no glyph.
// 0, or -4 when reading fails.
int parse_fnt(FILE* file, fnt_grid& grid);
// Opens path and parses it: 0, -1 when it cannot be opened, -4.
int read_fnt(const char* path, fnt_grid& grid);

// Reads the markers of pm (the glyph picture, 4 bytes per pixel) for every
// character of grid into f: height, baseline (the baseline marker is
// cleared from pm) and glyph widths. -2 when the grid is empty, pm is not
// 4 bytes per pixel or does not divide into the grid's cells; else 0.
int measure_glyphs(pixmap& pm, const fnt_grid& grid, font& f);

// ---- the font table ----------------------------------------------------
extern font* current_font; // the font every drawing call uses
extern int default_font;   // used for measuring with id -1; -1 before any load
extern int game_font;      // the font loaded at start-up
extern float font_scale;   // scale of drawn and measured text
extern vec4 font_colour;   // colour of drawn text

// Loads a font; its id (0 for the first), or -1 the file cannot be opened,
// -4 reading it fails, the decode_png error for the picture, -2 the picture
// does not divide into the grid, is not RGBA, or the table is full. The
// first font loaded becomes current and the default. Needs a GL context.
int load_font(const char* path);
// Makes font id current; an id that holds no font changes nothing.
void select_font(int id);
// Deletes every font; no font is current or default afterwards.
void free_fonts();

// Draws at most count characters of text with the current font, bottom-left
// corner of the first cell (descenders included) at (x, y). Returns the
// width drawn in font pixels (times font_scale for virtual pixels), or -1
// when no font is loaded. Leaves texturing and blending enabled.
float draw_text(const char* text, int count, float x, float y);
// Called by draw_text for every non-empty text it draws, with the
// characters it draws and where, before drawing them (font_scale and
// font_colour are the ones it draws with). Unset (null) in the game; the
// tests read the read-outs that are drawn rather than shown as labels
// through it.
extern void (*text_drawn_hook)(const char* text, int count, float x, float y);
// Width in virtual pixels of at most count characters with font id (-1:
// the default font): font_scale times each glyph's width, plus 1 for each
// gap between two characters. 0 for empty text or no such font.
float measure_text(int id, const char* text, int count);
