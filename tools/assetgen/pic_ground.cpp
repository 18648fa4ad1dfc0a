// Land, water and banks, painted pixel by pixel so that every texture wraps
// exactly at the cell's edges: the noise lattices repeat every cell, and
// each tuft or ripple near an edge is drawn again on the opposite side.
//
// Banks: a sandy strip about six pixels deep along each side named by the
// mask, with a darker wet edge on its inner side and a soft shadow beyond
// it. The strip meets the cell's corners at exactly its full depth, so it
// continues into the neighbour's strip; where two strips of one cell meet,
// a smooth minimum rounds the inner corner. A corner piece is a quarter disc
// of the same depth, closing the gap where two strips meet diagonally.
#include "pic_parts.h"

#include <cmath>

// Draws f at (x, y) and at every copy shifted by a cell, clipped to the cell,
// so a shape that crosses an edge comes back on the other side.
template <class F> static void wrapped(cairo_t* cr, int x0, int y0, F f)
{
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, cellpx, cellpx);
    cairo_clip(cr);
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            cairo_save(cr);
            cairo_translate(cr, x0 + dx * cellpx, y0 + dy * cellpx);
            f();
            cairo_restore(cr);
        }
    cairo_restore(cr);
}

// Base colour with two octaves of wrapping noise mixed toward light and dark.
static void textured_fill(canvas& c, int x0, int y0, rgb base, rgb light, rgb dark, uint32_t seed,
                          double strength)
{
    wrapnoise coarse(4, seed), fine(8, seed * 7 + 3);
    cairo_surface_flush(c.surf);
    for (int y = 0; y < cellpx; y++) {
        uint32_t* row = c.row(y0 + y) + x0;
        for (int x = 0; x < cellpx; x++) {
            double n = 0.65 * coarse.at(x, y, 12) + 0.35 * fine.at(x, y, 6) - 0.5; // -0.5..0.5
            n *= 2 * strength;
            rgb col = n > 0 ? mix(base, light, n) : mix(base, dark, -n);
            row[x] = 0;
            blend_pixel(row[x], col, 1.0);
        }
    }
    cairo_surface_mark_dirty(c.surf);
}

static void grass_tuft(cairo_t* cr, double x, double y, double s)
{
    static const double blades[3][2] = {{-2.2, -3.6}, {0.2, -4.6}, {2.4, -3.4}};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.0);
    for (auto& b : blades) {
        cairo_move_to(cr, x + b[0] * 0.35 * s, y);
        cairo_line_to(cr, x + b[0] * s, y + b[1] * s);
    }
    set_rgb(cr, grass_dark, 0.85);
    cairo_stroke(cr);
    for (auto& b : blades) {
        cairo_move_to(cr, x + b[0] * 0.75 * s, y + b[1] * 0.7 * s);
        cairo_line_to(cr, x + b[0] * s, y + b[1] * s);
    }
    set_rgb(cr, grass_light, 0.9);
    cairo_stroke(cr);
}

static void dry_tuft(cairo_t* cr, double x, double y, double s)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 0.9);
    for (int i = -2; i <= 2; i++) {
        cairo_move_to(cr, x + i * 0.4 * s, y);
        cairo_line_to(cr, x + i * 1.3 * s, y - (4.2 - std::fabs(i) * 0.7) * s);
    }
    set_rgb(cr, savanna_dark, 0.8);
    cairo_stroke(cr);
}

static void pebble(cairo_t* cr, double x, double y, double r)
{
    cairo_arc(cr, x + 0.6, y + 0.6, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set_rgb(cr, hex(0xC9B99A));
    cairo_fill_preserve(cr);
    set_rgb(cr, hex(0x8E7B5C), 0.7);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

void paint_land(canvas& c, int x0, int y0, int theme)
{
    if (theme == 0) {
        textured_fill(c, x0, y0, grass, grass_light, grass_dark, 11, 0.32);
        static const double tufts[][3] = {{7, 12, 1.0}, {30, 7, 0.9}, {41, 27, 1.1}, {18, 33, 0.95},
                                          {33, 44, 0.85}, {4, 40, 0.8}, {24, 20, 0.7}};
        wrapped(c.cr, x0, y0, [&] {
            for (auto& t : tufts)
                grass_tuft(c.cr, t[0], t[1], t[2]);
            // A few tiny light specks: clover in the grass.
            static const double specks[][2] = {{13, 24}, {38, 15}, {27, 38}, {45, 41}};
            for (auto& s : specks) {
                cairo_arc(c.cr, s[0], s[1], 0.9, 0, 2 * M_PI);
                set_rgb(c.cr, hex(0xD8F0A8), 0.8);
                cairo_fill(c.cr);
            }
        });
    } else {
        textured_fill(c, x0, y0, savanna, savanna_light, savanna_dark, 23, 0.34);
        static const double tufts[][3] = {{9, 13, 1.0}, {35, 9, 0.9}, {40, 33, 1.05}, {17, 36, 0.9},
                                          {27, 24, 0.7}};
        wrapped(c.cr, x0, y0, [&] {
            for (auto& t : tufts)
                dry_tuft(c.cr, t[0], t[1], t[2]);
            pebble(c.cr, 26, 5, 1.3);
            pebble(c.cr, 6, 28, 1.0);
            pebble(c.cr, 44, 45, 1.2);
        });
    }
}

void paint_water(canvas& c, int x0, int y0)
{
    textured_fill(c, x0, y0, water, water_ripple, water_deep, 37, 0.28);
    static const double ripples[][3] = {{10, 9, 5}, {33, 14, 6}, {22, 29, 4.5}, {42, 36, 5},
                                        {8, 40, 4}, {28, 44, 3.5}};
    wrapped(c.cr, x0, y0, [&] {
        cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
        for (auto& r : ripples) {
            // A shallow arc, lit on top: light from the top left.
            cairo_new_path(c.cr);
            cairo_arc(c.cr, r[0], r[1] + r[2], r[2], M_PI * 1.22, M_PI * 1.78);
            set_rgb(c.cr, water_ripple, 0.75);
            cairo_set_line_width(c.cr, 1.1);
            cairo_stroke(c.cr);
            cairo_arc(c.cr, r[0] + 0.8, r[1] + r[2] + 1.1, r[2], M_PI * 1.28, M_PI * 1.72);
            set_rgb(c.cr, water_deep, 0.45);
            cairo_set_line_width(c.cr, 0.8);
            cairo_stroke(c.cr);
        }
    });
}

static double smoothstep(double a, double b, double x)
{
    double t = (x - a) / (b - a);
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return t * t * (3 - 2 * t);
}

static const double bank_depth = 6.0;

// A gentle wave along the strip's inner edge, zero at the cell's corners and
// in the middle so neighbouring strips meet at the full depth.
static double wave(double t) { return 0.7 * std::sin(t * M_PI / 24.0); }

// Sand, wet edge and shadow for a pixel at distance d (pixels) from the
// water line's outer side; d < 0 is unused. Returns false when clear.
static void bank_pixel(uint32_t& p, double d, double grain)
{
    double edge_in = bank_depth - 1.4, edge_out = bank_depth;
    if (d < edge_out + 2.5) {
        // Soft shadow beyond the bank, falling away from it.
        double sh = (1 - smoothstep(edge_out - 0.5, edge_out + 2.5, d)) * 0.22;
        double cover = 1 - smoothstep(edge_out - 0.5, edge_out + 0.5, d);
        if (sh > 0 && cover < 1)
            blend_pixel(p, {0, 0, 0}, sh * (1 - cover));
        if (cover > 0) {
            double wet = smoothstep(edge_in - 0.8, edge_in + 0.4, d);
            rgb s = mix(shade(sand, 1.06), sand, smoothstep(0, edge_in, d));
            s = shade(s, 1.0 + grain);
            blend_pixel(p, mix(s, sand_edge, wet), cover);
        }
    }
}

void paint_shore(canvas& c, int x0, int y0, int sides)
{
    if (sides == 0)
        return; // no bank: the cell stays clear
    prng r(101 + sides);
    cairo_surface_flush(c.surf);
    for (int y = 0; y < cellpx; y++) {
        uint32_t* row = c.row(y0 + y) + x0;
        for (int x = 0; x < cellpx; x++) {
            double px = x + 0.5, py = y + 0.5;
            double ds[4];
            int n = 0;
            if (sides & 1) ds[n++] = px - wave(py);
            if (sides & 2) ds[n++] = cellpx - px - wave(py);
            if (sides & 4) ds[n++] = py - wave(px);
            if (sides & 8) ds[n++] = cellpx - py - wave(px);
            // Smooth minimum: rounds the inner corner where two strips meet.
            const double k = 1.6;
            double s = 0;
            for (int i = 0; i < n; i++)
                s += std::exp(-ds[i] / k);
            double d = -k * std::log(s);
            double grain = (r.unit() - 0.5) * 0.06;
            bank_pixel(row[x], d, grain);
        }
    }
    cairo_surface_mark_dirty(c.surf);
}

void paint_shore_corner(canvas& c, int x0, int y0, int corner)
{
    // Corner points: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    static const double cx[4] = {0, 0, cellpx, cellpx}, cy[4] = {cellpx, 0, 0, cellpx};
    prng r(211 + corner);
    cairo_surface_flush(c.surf);
    for (int y = 0; y < cellpx; y++) {
        uint32_t* row = c.row(y0 + y) + x0;
        for (int x = 0; x < cellpx; x++) {
            double dx = x + 0.5 - cx[corner], dy = y + 0.5 - cy[corner];
            double d = std::sqrt(dx * dx + dy * dy);
            bank_pixel(row[x], d, (r.unit() - 0.5) * 0.06);
        }
    }
    cairo_surface_mark_dirty(c.surf);
}
