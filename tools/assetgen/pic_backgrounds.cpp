// The screen backgrounds in the four virtual sizes (3:2, 16:9, 4:3 and the
// 480 x 300 layout), and the two faint play-screen backdrops: bg1, a hand-
// drawn map with rivers and contour lines, and bg2, a blueprint. This file
// holds the textures the scenes share and writes every background; the
// scenes themselves are in pic_menus.cpp and pic_winsc.cpp.
//
// Sections: shared textures; bg1; bg2; writing them all.
#include "pic_scenes.h"

#include <cmath>
#include <cstdio>

struct aspect {
    int w, h;
    const char* suffix;
};
static const aspect aspects[4] = {{480, 320, "_3_2.png"}, {576, 324, "_16_9.png"}, {480, 360, "_4_3.png"},
                                  {480, 300, "_300.png"}};

// ---- shared textures -------------------------------------------------------

// Two octaves of smooth noise, 0..1, at the given feature size.
double fbm(const wrapnoise& a, const wrapnoise& b, double x, double y, double size)
{
    return 0.65 * a.at(x, y, size) + 0.35 * b.at(x, y, size / 2.3);
}

// Fills the picture with colour c varied by noise toward light and dark.
void noise_fill(canvas& c, rgb base, rgb light, rgb dark, double size, double strength, uint32_t seed)
{
    wrapnoise a(32, seed), b(32, seed * 3 + 1);
    cairo_surface_flush(c.surf);
    for (int y = 0; y < c.h; y++) {
        uint32_t* row = c.row(y);
        for (int x = 0; x < c.w; x++) {
            double n = (fbm(a, b, x, y, size) - 0.5) * 2 * strength;
            row[x] = 0;
            blend_pixel(row[x], n > 0 ? mix(base, light, n) : mix(base, dark, -n), 1.0);
        }
    }
    cairo_surface_mark_dirty(c.surf);
}

// A soft darkening toward the picture's edges, which also calms the middle.
void vignette(canvas& c, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(c.w / 2.0, c.h / 2.0, c.h * 0.35, c.w / 2.0, c.h / 2.0,
                                                     c.w * 0.75);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, alpha);
    cairo_set_source(c.cr, g);
    cairo_paint(c.cr);
    cairo_pattern_destroy(g);
}

// A light wash over the middle, so labels stay readable.
void calm_middle(canvas& c, rgb tint, double alpha)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(c.w / 2.0, c.h / 2.0, 0, c.w / 2.0, c.h / 2.0, c.w * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, tint.r, tint.g, tint.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, 0);
    cairo_set_source(c.cr, g);
    cairo_paint(c.cr);
    cairo_pattern_destroy(g);
}

void tree_top(cairo_t* cr, double x, double y, double r, rgb col)
{
    cairo_arc(cr, x + r * 0.3, y + r * 0.35, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    fill_lit(cr, col, x - r, y - r, x + r, y + r, 1.25, 0.8);
    set_rgb(cr, outline_ink, 0.35);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// A winding river as a filled band with sandy banks: the centre line goes
// through the points, drawn as a smooth curve.
void river(cairo_t* cr, const double (*pts)[2], int n, double width)
{
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0][0], pts[0][1]);
        for (int i = 1; i + 2 < n + 1 && i + 1 < n; i += 2)
            cairo_curve_to(cr, pts[i][0], pts[i][1], pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    set_rgb(cr, sand_edge, 0.7);
    cairo_set_line_width(cr, width + 9);
    cairo_stroke(cr);
    path();
    set_rgb(cr, sand);
    cairo_set_line_width(cr, width + 6);
    cairo_stroke(cr);
    path();
    set_rgb(cr, water);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    path();
    set_rgb(cr, water_ripple, 0.5);
    cairo_set_line_width(cr, width * 0.35);
    cairo_stroke(cr);
}

// ---- bg1: a hand-drawn map with rivers and contour lines -------------------------

static void paint_bg1(canvas& c)
{
    cairo_t* cr = c.cr;
    wrapnoise a(32, 1101), b(32, 1102);
    cairo_surface_flush(c.surf);
    const double levels = 9;
    for (int y = 0; y < c.h; y++) {
        uint32_t* row = c.row(y);
        for (int x = 0; x < c.w; x++) {
            double h0 = fbm(a, b, x, y, 160), hx = fbm(a, b, x + 1, y, 160), hy = fbm(a, b, x, y + 1, 160);
            double g = std::hypot(hx - h0, hy - h0) * levels + 1e-6;
            double f = h0 * levels, d = std::fabs(f - std::floor(f + 0.5)) / g; // pixels to the nearest line
            rgb paper = mix(hex(0xF1E6C8), hex(0xD9C9A0), h0);
            row[x] = 0;
            blend_pixel(row[x], paper, 1.0);
            double ink = 1 - std::fmin(1.0, std::fmax(0.0, d - 0.3));
            blend_pixel(row[x], hex(0x8A6A45), ink * 0.7);
        }
    }
    cairo_surface_mark_dirty(c.surf);
    // Rivers in ink blue.
    prng r(17);
    for (int k = 0; k < 3; k++) {
        double x = r.range(0, c.w), y = 0;
        cairo_move_to(cr, x, y);
        while (y < c.h) {
            double nx = x + r.range(-90, 90), ny = y + r.range(60, 120);
            cairo_curve_to(cr, x + r.range(-40, 40), y + 30, nx + r.range(-40, 40), ny - 30, nx, ny);
            x = nx;
            y = ny;
        }
        set_rgb(cr, hex(0x3E6FA8), 0.8);
        cairo_set_line_width(cr, 3.0 + k);
        cairo_stroke(cr);
    }
}

// ---- bg2: a blueprint --------------------------------------------------------------

static void paint_bg2(canvas& c)
{
    cairo_t* cr = c.cr;
    noise_fill(c, hex(0x2C5F9E), hex(0x3A6FAE), hex(0x24528A), 120, 0.3, 1201);
    for (int pass = 0; pass < 2; pass++) {
        double step = pass ? 80 : 16;
        for (double x = 0.5; x < c.w; x += step) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x, c.h);
        }
        for (double y = 0.5; y < c.h; y += step) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, c.w, y);
        }
        cairo_set_source_rgba(cr, 0.85, 0.92, 1, pass ? 0.45 : 0.18);
        cairo_set_line_width(cr, pass ? 1.4 : 0.8);
        cairo_stroke(cr);
    }
    // Construction drawings in white: track curves and wheels.
    cairo_set_source_rgba(cr, 0.95, 0.98, 1, 0.7);
    cairo_set_line_width(cr, 1.5);
    for (int i = 0; i < 3; i++) {
        double cx = 160 + i * 320, cy = 200 + (i & 1) * 240;
        for (double rr : {90.0, 104.0}) {
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, rr, -M_PI / 2, 0);
            cairo_stroke(cr);
        }
        cairo_arc(cr, cx + 150, cy + 120, 36, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_arc(cr, cx + 150, cy + 120, 8, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int s = 0; s < 8; s++) {
            double an = s * M_PI / 4;
            cairo_move_to(cr, cx + 150 + std::cos(an) * 8, cy + 120 + std::sin(an) * 8);
            cairo_line_to(cr, cx + 150 + std::cos(an) * 36, cy + 120 + std::sin(an) * 36);
        }
        cairo_stroke(cr);
        double dash[2] = {8, 4};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_move_to(cr, cx - 20, cy + 120);
        cairo_line_to(cr, cx + 210, cy + 120);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

// ---- writing them all ----------------------------------------------------------------

int gen_backgrounds(const std::string& out)
{
    struct scene {
        const char* base;
        void (*paint)(canvas&);
    } scenes[6] = {{"img/title", paint_title},     {"img/options", paint_options},
                   {"img/scores", paint_scores},   {"img/players", paint_players},
                   {"img/playmenu", paint_playmenu}, {"img/winsc", paint_winsc}};
    for (auto& s : scenes)
        for (auto& a : aspects) {
            canvas c(a.w, a.h);
            s.paint(c);
            std::string name = std::string(s.base) + a.suffix;
            if (c.save(out, name.c_str()) < 0)
                return -4;
        }
    {
        canvas c(960, 640);
        paint_bg1(c);
        if (c.save(out, "img/bg1.png") < 0)
            return -4;
    }
    canvas c(960, 640);
    paint_bg2(c);
    return c.save(out, "img/bg2.png");
}

