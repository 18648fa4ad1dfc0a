// The bitmap font: rasterises printable ASCII (32..126) from Dosis SemiBold
// into "img/bigfont.png" and writes the grid file "img/bigfont.fnt" that
// names it.
//
// The glyph picture is 16 columns by 6 bands of 32 x 32 cells. The picture
// reads top-down in character order (space, '!', ... in the top band), but
// the .fnt lists bands bottom-up, so its first grid line is the bottom band.
// Glyphs are plain white with alpha (the game tints text by multiplying).
// Each cell's bottom pixel row is kept free of ink and carries one red
// (255, 0, 0) pixel at the glyph's width; the top-left cell (the space)
// carries the green (0, 255, 0) baseline marker in its leftmost column.
//
// FreeType loads the face straight from its file, so no font configuration
// of the machine can change which face or which hinting is used; the output
// bytes depend only on the font file.
#include "assetgen.h"
#include "pic_kit.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

static const char* const font_file = "/usr/share/fonts/opentype/dosis/Dosis-SemiBold.otf";
static const int cols = 16, bands = 6;
static const int cell_w = 32, cell_h = 32;
static const int baseline = 8;      // rows below the baseline: descenders
static const double font_px = 28.0; // caps about 20 pixels high

// The cell of character code c: column and band counted from the top.
static void cell_of(int c, int& col, int& band_from_top)
{
    col = (c - 32) % cols;
    band_from_top = (c - 32) / cols;
}

static void put_pixel(unsigned char* data, int stride, int x, int y, unsigned r, unsigned g, unsigned b)
{
    // Cairo's ARGB32 is a native-endian 32-bit word; opaque, so premultiplied
    // and straight colour agree.
    unsigned* p = (unsigned*)(data + (size_t)y * stride) + x;
    *p = 0xff000000u | (r << 16) | (g << 8) | b;
}

int gen_font(const std::string& out)
{
    const int pw = cols * cell_w, ph = bands * cell_h;
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surf);
    int opened = set_font_file(cr, font_file);
    if (opened < 0) {
        cairo_destroy(cr);
        cairo_surface_destroy(surf);
        return opened;
    }
    cairo_set_font_size(cr, font_px);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, fo);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);

    int widths[128] = {};
    for (int c = 32; c < 127; c++) {
        char text[2] = {(char)c, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, text, &e);
        int col, band;
        cell_of(c, col, band);
        // One clear column on the left; a glyph that overhangs its origin
        // (j, slashes) moves right so none of its ink leaves the cell.
        double ox = 1.0 + (e.x_bearing < 0 ? -e.x_bearing : 0.0);
        // The width is the advance (the game adds its own gap of at least
        // one pixel), but never less than the ink plus a clear column, so
        // the linear filter never pulls in the neighbour or the marker.
        int ink_right = e.width > 0 ? (int)std::ceil(ox + e.x_bearing + e.width) + 1 : 0;
        int w = (int)std::lround(e.x_advance);
        if (w < ink_right)
            w = ink_right;
        if (w < 1)
            w = 1;
        if (w > cell_w - 1)
            w = cell_w - 1; // the marker must lie inside the cell
        widths[c] = w;
        cairo_move_to(cr, col * cell_w + ox, (band + 1) * cell_h - baseline);
        cairo_show_text(cr, text);
    }
    cairo_surface_flush(surf);

    unsigned char* data = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    // Clear every cell's bottom row (descenders stop above it), then mark.
    for (int band = 0; band < bands; band++) {
        int y = (band + 1) * cell_h - 1;
        for (int x = 0; x < pw; x++)
            *((unsigned*)(data + (size_t)y * stride) + x) = 0;
    }
    for (int c = 32; c < 127; c++) {
        int col, band;
        cell_of(c, col, band);
        put_pixel(data, stride, col * cell_w + widths[c], (band + 1) * cell_h - 1, 255, 0, 0);
    }
    // The baseline marker: top band, column 0, leftmost pixel column,
    // 'baseline' rows up from the cell's bottom row.
    put_pixel(data, stride, 0, cell_h - 1 - baseline, 0, 255, 0);
    cairo_surface_mark_dirty(surf);

    int status = 0;
    std::string png = out + "/img/bigfont.png";
    if (cairo_surface_write_to_png(surf, png.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", png.c_str());
        status = -4;
    }

    cairo_font_options_destroy(fo);
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
    if (status < 0)
        return status;

    // The grid file: the picture's path, then one line per band from the
    // bottom band up.
    std::string fnt = out + "/img/bigfont.fnt";
    FILE* f = std::fopen(fnt.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", fnt.c_str());
        return -1;
    }
    std::fputs("img/bigfont.png\n", f);
    for (int band = bands - 1; band >= 0; band--) {
        for (int col = 0; col < cols; col++) {
            int c = 32 + band * cols + col;
            if (c < 127)
                std::fputc(c, f);
        }
        std::fputc('\n', f);
    }
    if (std::fclose(f) != 0) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", fnt.c_str());
        return -4;
    }
    return 0;
}
