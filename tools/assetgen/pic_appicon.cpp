// The application icon for the desktop's icon theme: a rounded tile of
// grass, a curve of track round its bottom-right corner and a blue engine
// half way along the curve. Every size is painted from these shapes at its
// own pixel size, never scaled from a bigger picture: from 48 pixels up the
// track and engine are the board's own pieces; below that their fine parts
// (sleeper grain, boiler bands, buffers) would melt into a smudge, so the
// same layout is drawn with fewer, bolder strokes on whole pixels.
//
//   layout      where the tile, curve and engine sit, in 48-unit space
//   detailed    the board's pieces, 48 pixels and up
//   bold        the small sizes
//   files       icons/hicolor/NxN/apps/<app id>.png
#include "pic_parts.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#ifndef QUORRIN_APP_ID
#error "QUORRIN_APP_ID names the icon files (set by tools/CMakeLists.txt)"
#endif

// ---- layout ---------------------------------------------------------------

// The tile's rounded square, inset from the icon's edge by 'inset', and the
// curve's radius round the corner (48, 48), in units of 1/48 of the icon.
static const double tile_inset = 2, tile_radius = 9;
static const double curve_r = 30, rail_gap = 8.75; // centre line; each rail's offset

static void tile_path(cairo_t* cr, double inset)
{
    rounded_rect(cr, inset, inset, 48 - 2 * inset, 48 - 2 * inset, tile_radius);
}

static void grass_fill(cairo_t* cr)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(tile_inset, tile_inset, 48 - tile_inset, 48 - tile_inset);
    rgb a = shade(grass, 1.2), b = shade(grass_dark, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// Moves the origin to the engine's middle on the curve, facing along it
// (up and to the right), so that x runs from its back to its front.
static void to_engine(cairo_t* cr)
{
    cairo_translate(cr, 48 - curve_r * M_SQRT1_2, 48 - curve_r * M_SQRT1_2);
    cairo_rotate(cr, -M_PI / 4);
}

// ---- detailed -------------------------------------------------------------

static void paint_detailed(cairo_t* cr)
{
    tile_path(cr, tile_inset);
    grass_fill(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // The board's curve piece, a quarter larger, round the corner.
    cairo_save(cr);
    cairo_translate(cr, 48, 48);
    cairo_scale(cr, 1.25, 1.25);
    cairo_translate(cr, -48, -48);
    draw_track(cr, 10);
    cairo_restore(cr);
    to_engine(cr);
    cairo_scale(cr, 0.8, 0.8);
    cairo_translate(cr, -24, -24);
    draw_engine_top(cr, player_colour[0]);
    cairo_restore(cr);
    tile_path(cr, tile_inset);
    outline(cr, 1.0);
    cairo_new_path(cr);
}

// ---- bold -----------------------------------------------------------------

// px is one pixel of the icon in 48-unit space; strokes are whole pixels
// wide and at least one, and the tile's outline runs along the middle of
// the outermost pixels, so that it stays one crisp pixel.
static void paint_bold(cairo_t* cr, double px)
{
    tile_path(cr, px / 2);
    grass_fill(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Sleepers: a few broad wooden bars across both rails.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int i = 0; i < 5; i++) {
        double a = M_PI + (i + 0.5) * (M_PI / 2) / 5;
        double c = std::cos(a), s = std::sin(a);
        cairo_move_to(cr, 48 + c * (curve_r - rail_gap - 3.5), 48 + s * (curve_r - rail_gap - 3.5));
        cairo_line_to(cr, 48 + c * (curve_r + rail_gap + 3.5), 48 + s * (curve_r + rail_gap + 3.5));
    }
    set_rgb(cr, wood);
    cairo_set_line_width(cr, std::max(4.0, 2 * px));
    cairo_stroke(cr);
    // The two rails: a dark edge under a steel line.
    for (int pass = 0; pass < 2; pass++)
        for (double side : {-rail_gap, rail_gap}) {
            cairo_arc(cr, 48, 48, curve_r + side, M_PI, 1.5 * M_PI);
            set_rgb(cr, pass == 0 ? outline_ink : steel_light, pass == 0 ? 0.85 : 1.0);
            cairo_set_line_width(cr, pass == 0 ? 3 * px : px);
            cairo_stroke(cr);
        }
    // The engine: a dark footplate, the cab at the back in a deeper blue,
    // the boiler ahead of it, the black chimney and a red buffer beam at the
    // front. 26 by 14 units, like the detailed engine at this scale.
    rgb blue = player_colour[0];
    to_engine(cr);
    rounded_rect(cr, -13, -7, 26, 14, 2.5);
    drop_shadow(cr, px, 0.3);
    set_rgb(cr, outline_ink);
    cairo_fill(cr);
    rounded_rect(cr, -1, -4.5, 12, 9, 4.5);
    fill_lit(cr, blue, -1, -4.5, 11, 4.5, 1.4, 0.85);
    cairo_new_path(cr);
    rounded_rect(cr, -12, -6, 10.5, 12, 2);
    fill_lit(cr, shade(blue, 0.75), -12, -6, -1.5, 6, 1.2, 0.8);
    cairo_new_path(cr);
    cairo_arc(cr, 6.5, 0, 2.6, 0, 2 * M_PI);
    set_rgb(cr, hex(0x101010));
    cairo_fill(cr);
    cairo_rectangle(cr, 11, -6, 2.5, 12);
    set_rgb(cr, hex(0xC7372F));
    cairo_fill(cr);
    cairo_restore(cr);
    tile_path(cr, px / 2);
    outline(cr, px);
    cairo_new_path(cr);
}

// ---- files ----------------------------------------------------------------

// The sizes of the theme's folders the desktop looks in.
static const int icon_sizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

int gen_app_icons(const std::string& out)
{
    // The folder is the generator's alone and installed as it stands: a
    // size painted by an older build must not linger in it.
    std::error_code gone;
    std::filesystem::remove_all(out + "/icons", gone);
    for (int size : icon_sizes) {
        char dir[64];
        std::snprintf(dir, sizeof dir, "icons/hicolor/%dx%d/apps", size, size);
        std::filesystem::create_directories(out + "/" + dir);
        canvas c(size, size);
        cairo_scale(c.cr, size / 48.0, size / 48.0);
        if (size >= 48)
            paint_detailed(c.cr);
        else
            paint_bold(c.cr, 48.0 / size);
        std::string name = std::string(dir) + "/" + QUORRIN_APP_ID + ".png";
        if (c.save(out, name.c_str()) < 0)
            return -4;
    }
    return 0;
}
