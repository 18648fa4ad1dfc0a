// Track pieces, station marks and the coloured squares.
//
// The red plots (the ordinary stations' base and the red squares) carry
// studs on their rim: in greyscale, and to many colour-blind
// players, the red and the blue plots are nearly the same grey, so the red
// one must also differ in shape. The studs run all round the rim, so a
// station's house, its track stub and a flower leave some in sight
// whichever way the station faces.
//
// A piece is built from its centre lines: a straight line between opposite
// edge midpoints, or a quarter circle of radius 24 around the corner shared
// by two neighbouring sides. Junctions lay those lines over each other: a
// T is the through line plus both curves into the branch, the crossing is
// both straight lines. Each centre line carries a faint ballast bed, wooden
// sleepers every 8 pixels (half a spacing from each edge, so neighbouring
// pieces keep the rhythm), and two steel rails 14 pixels apart. All beds go
// first, then all sleepers, then all rails, so rails always lie on top.
#include "pic_parts.h"

#include <cmath>
#include <vector>

// One centre line: straight from (x0, y0) to (x1, y1), or an arc around
// (cx, cy) from angle a0 to a1 (radians, cairo's sense).
struct cline {
    bool arc;
    double x0, y0, x1, y1;
    double cx, cy, a0, a1;
};

static const double gauge = 7.0; // half the distance between the rails

static std::vector<cline> lines_of(int mask)
{
    std::vector<cline> v;
    auto straight = [&](double x0, double y0, double x1, double y1) {
        v.push_back({false, x0, y0, x1, y1, 0, 0, 0, 0});
    };
    auto curve = [&](double cx, double cy, double a0) {
        v.push_back({true, 0, 0, 0, 0, cx, cy, a0, a0 + M_PI / 2});
    };
    const double m = cellpx / 2.0, e = cellpx;
    bool l = mask & 1, r = mask & 2, u = mask & 4, d = mask & 8;
    if (l && r)
        straight(0, m, e, m);
    if (u && d)
        straight(m, 0, m, e);
    // Every pair of neighbouring sides gets its curve, except on the
    // crossing, which is the two straight lines alone.
    if (mask != 15) {
        if (l && u) curve(0, 0, 0);              // around the top-left corner
        if (r && u) curve(e, 0, M_PI / 2);       // top-right
        if (r && d) curve(e, e, M_PI);           // bottom-right
        if (l && d) curve(0, e, 3 * M_PI / 2);   // bottom-left
    }
    return v;
}

// The line moved sideways by off pixels. It runs a little past both ends
// (the cell's clip cuts it), so shadows and highlights, which are shifted
// copies, still reach the edges.
static void path_offset(cairo_t* cr, const cline& c, double off)
{
    cairo_new_path(cr);
    if (c.arc) {
        const double over = 0.15;
        cairo_arc(cr, c.cx, c.cy, cellpx / 2.0 + off, c.a0 - over, c.a1 + over);
    } else {
        double dx = c.x1 - c.x0, dy = c.y1 - c.y0, len = std::hypot(dx, dy);
        double nx = -dy / len * off, ny = dx / len * off, ex = dx / len * 3, ey = dy / len * 3;
        cairo_move_to(cr, c.x0 + nx - ex, c.y0 + ny - ey);
        cairo_line_to(cr, c.x1 + nx + ex, c.y1 + ny + ey);
    }
}

// Calls f(x, y, angle) for every sleeper position of a centre line, from
// fraction from to fraction to of its length.
template <class F> static void each_sleeper(const cline& c, double from, double to, F f)
{
    const double len = c.arc ? M_PI / 2 * cellpx / 2.0 : cellpx;
    int n = (int)std::lround(len / 8.0);
    for (int i = 0; i < n; i++) {
        double t = (i + 0.5) / n;
        if (t < from || t > to)
            continue;
        if (c.arc) {
            double a = c.a0 + (c.a1 - c.a0) * t;
            f(c.cx + std::cos(a) * cellpx / 2.0, c.cy + std::sin(a) * cellpx / 2.0, a + M_PI / 2);
        } else {
            f(c.x0 + (c.x1 - c.x0) * t, c.y0 + (c.y1 - c.y0) * t, std::atan2(c.y1 - c.y0, c.x1 - c.x0));
        }
    }
}

static void sleeper(cairo_t* cr, double x, double y, double angle, bool shadow)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (shadow)
        cairo_translate(cr, 1.0, 1.2);
    cairo_rotate(cr, angle);
    rounded_rect(cr, -1.8, -11, 3.6, 22, 0.8);
    cairo_restore(cr);
    if (shadow) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_fill(cr);
        return;
    }
    fill_lit(cr, wood, x - 3, y - 8, x + 3, y + 8, 1.15, 0.85);
    set_rgb(cr, wood_dark, 0.9);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
}

// The bed, sleepers and rails of a set of centre lines, each line drawn
// from fraction 0 to its own 'to' (a stub ends early).
static void draw_lines(cairo_t* cr, const std::vector<cline>& v, double to = 1.0)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // Ballast: one group, so overlapping beds do not darken each other.
    cairo_push_group(cr);
    for (auto& c : v) {
        path_offset(cr, c, 0);
        set_rgb(cr, hex(0xA39883));
        cairo_set_line_width(cr, 25);
        cairo_stroke(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.28);
    // Sleepers keep a pixel clear of the cell's edges: a curve's end
    // sleeper leans a little, and must not reach into the neighbour's edge,
    // which a straight piece leaves clear.
    cairo_save(cr);
    cairo_rectangle(cr, 1, 1, cellpx - 2, cellpx - 2);
    cairo_clip(cr);
    for (auto& c : v)
        each_sleeper(c, 0, to, [&](double x, double y, double a) { sleeper(cr, x, y, a, true); });
    for (auto& c : v)
        each_sleeper(c, 0, to, [&](double x, double y, double a) { sleeper(cr, x, y, a, false); });
    cairo_restore(cr);
    for (int pass = 0; pass < 4; pass++)
        for (auto& c : v)
            for (double side : {-gauge, gauge}) {
                cairo_save(cr);
                if (pass == 0) {
                    cairo_translate(cr, 1.0, 1.2); // shadow
                    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
                    cairo_set_line_width(cr, 2.6);
                } else if (pass == 1) {
                    set_rgb(cr, outline_ink, 0.75);
                    cairo_set_line_width(cr, 3.2);
                } else if (pass == 2) {
                    set_rgb(cr, steel);
                    cairo_set_line_width(cr, 2.0);
                } else {
                    cairo_translate(cr, -0.45, -0.45); // lit from the top left
                    set_rgb(cr, steel_light);
                    cairo_set_line_width(cr, 0.8);
                }
                path_offset(cr, c, side);
                cairo_stroke(cr); // before the restore, which resets the source
                cairo_restore(cr);
            }
}

void draw_track(cairo_t* cr, int mask)
{
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, cellpx, cellpx);
    cairo_clip(cr);
    draw_lines(cr, lines_of(mask));
    cairo_restore(cr);
}

// A terminus seen from above, drawn for a board to the left: the stub comes
// in from the left edge and ends at a buffer stop; the platform runs along
// its upper side; the station house stands across the end of the line.
static const double stub_end = 27;

// Everything but the stub's track: platform, buffer stop and house.
static void station_left(cairo_t* cr)
{
    // Platform under everything else.
    rounded_rect(cr, 4, 2, 27, 10.5, 1.5);
    drop_shadow(cr, 1.2, 0.28);
    fill_lit(cr, platform_grey, 4, 2, 31, 12.5, 1.15, 0.9);
    outline(cr, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, 5, 11.2);
    cairo_line_to(cr, 30, 11.2);
    set_rgb(cr, hex(0xF2E6A0), 0.9); // the platform's edge line
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Two lamps on the platform.
    for (double x : {10.0, 22.0}) {
        cairo_arc(cr, x, 6.5, 1.3, 0, 2 * M_PI);
        set_rgb(cr, hex(0x4A4A4A));
        cairo_fill(cr);
    }

    // Buffer stop: a red beam across the rail ends.
    rounded_rect(cr, stub_end - 1, 13.5, 4, 21, 1);
    drop_shadow(cr, 1.0, 0.3);
    fill_lit(cr, hex(0xC7372F), stub_end - 1, 14, stub_end + 3, 34);
    outline(cr, 1.0);
    cairo_new_path(cr);
    for (double y : {17.5, 24.0, 30.5}) {
        cairo_move_to(cr, stub_end - 0.5, y);
        cairo_line_to(cr, stub_end + 2.5, y);
    }
    set_rgb(cr, hex(0xF4F0E8), 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);

    // The station house: cream walls under a terracotta hip roof.
    const double x0 = 32, y0 = 4, x1 = 46, y1 = 43;
    rounded_rect(cr, x0, y0, x1 - x0, y1 - y0, 1);
    drop_shadow(cr, 2.0, 0.32);
    set_rgb(cr, wall_cream);
    cairo_fill_preserve(cr);
    outline(cr, 1.0);
    cairo_new_path(cr);
    // The roof sits inside a cream parapet, so the house stands out even on
    // the red plot of an ordinary station.
    const double in = 2.2, rx = (x0 + x1) / 2, ry0 = y0 + 7, ry1 = y1 - 7;
    double ax = x0 + in, ay = y0 + in, bx = x1 - in, by = y1 - in;
    struct plane {
        double pts[8];
        double lit;
    } planes[4] = {
        {{ax, ay, bx, ay, rx, ry0, rx, ry0}, 1.18}, // top
        {{ax, ay, rx, ry0, rx, ry1, ax, by}, 1.08}, // left
        {{bx, ay, bx, by, rx, ry1, rx, ry0}, 0.82}, // right
        {{ax, by, rx, ry1, bx, by, bx, by}, 0.72},  // bottom
    };
    for (int k = 0; k < 4; k++) {
        // Each plane is lit by where it faces on the picture, so a turned
        // station keeps its light from the top left.
        static const double face[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
        double fx = face[k][0], fy = face[k][1];
        cairo_user_to_device_distance(cr, &fx, &fy);
        planes[k].lit = 1.0 - 0.2 * (fx + fy) / M_SQRT2 - (fy > 0.5 ? 0.06 : 0);
    }
    for (auto& p : planes) {
        cairo_move_to(cr, p.pts[0], p.pts[1]);
        for (int i = 2; i < 8; i += 2)
            cairo_line_to(cr, p.pts[i], p.pts[i + 1]);
        cairo_close_path(cr);
        set_rgb(cr, shade(roof_terracotta, p.lit));
        cairo_fill_preserve(cr);
        set_rgb(cr, shade(roof_terracotta, 0.6), 0.7);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    // Ridge and a chimney.
    cairo_move_to(cr, rx, ry0);
    cairo_line_to(cr, rx, ry1);
    set_rgb(cr, shade(roof_terracotta, 1.3), 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    rounded_rect(cr, rx + 1.5, ry0 + 4, 3.5, 3.5, 0.5);
    drop_shadow(cr, 1.0, 0.35);
    set_rgb(cr, hex(0x8C7F73));
    cairo_fill_preserve(cr);
    outline(cr, 0.8);
    cairo_new_path(cr);
    rounded_rect(cr, x0, y0, x1 - x0, y1 - y0, 1);
    outline(cr, 1.1);
    cairo_new_path(cr);
}

static void turn_cell(cairo_t* cr, double a)
{
    cairo_translate(cr, cellpx / 2.0, cellpx / 2.0);
    cairo_rotate(cr, a);
    cairo_translate(cr, -cellpx / 2.0, -cellpx / 2.0);
}

void draw_station_mark(cairo_t* cr, int board_side)
{
    double a = board_side == 2 ? M_PI : board_side == 4 ? M_PI / 2 : board_side == 8 ? -M_PI / 2 : 0;
    // The stub first: a straight piece from the edge facing the board, cut
    // short at the buffer stop. It is drawn in the cell's own frame, so its
    // rails, shadows and highlights match the board's pieces it joins.
    cairo_matrix_t cell;
    cairo_get_matrix(cr, &cell);
    cairo_save(cr);
    turn_cell(cr, a);
    cairo_rectangle(cr, 0, 0, stub_end + 1, cellpx);
    cairo_clip(cr);
    cairo_set_matrix(cr, &cell);
    const double m = cellpx / 2.0, e = cellpx;
    cline line = board_side == 1   ? cline{false, 0, m, e, m, 0, 0, 0, 0}
                 : board_side == 2 ? cline{false, e, m, 0, m, 0, 0, 0, 0}
                 : board_side == 4 ? cline{false, m, 0, m, e, 0, 0, 0, 0}
                                   : cline{false, m, e, m, 0, 0, 0, 0, 0};
    draw_lines(cr, {line}, stub_end / cellpx);
    cairo_restore(cr);
    cairo_save(cr);
    turn_cell(cr, a);
    station_left(cr);
    cairo_restore(cr);
}

// Sixteen studs of radius 2.5 on a square 6.5 pixels inside the cell's
// edge, five a side, 8.75 pixels apart: cream on the plain plot, and on
// the bright lit one dark iron rivets with a glint from the top left, so
// they stand out on both.
static void draw_studs(cairo_t* cr, bool lit)
{
    const double in = 6.5, step = (cellpx - 2 * in) / 4, r = 2.5;
    for (int i = 0; i < 16; i++) {
        int side = i / 4, k = i % 4; // clockwise from the top-left corner
        double t = in + k * step, x = side == 0 ? t : side == 1 ? cellpx - in : side == 2 ? cellpx - t : in;
        double y = side == 0 ? in : side == 1 ? t : side == 2 ? cellpx - in : cellpx - t;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        drop_shadow(cr, 0.8, 0.35);
        fill_lit(cr, lit ? hex(0x4A2A22) : wall_cream, x - 2, y - 2, x + 2, y + 2, 1.2, 0.85);
        outline(cr, 0.8);
        cairo_new_path(cr);
        if (lit) {
            cairo_arc(cr, x - 0.9, y - 0.9, 0.7, 0, 2 * M_PI);
            set_rgb(cr, wall_cream, 0.8);
            cairo_fill(cr);
        }
    }
}

// A paved plot that fills the cell but for a small margin: a coloured slab
// with a two-pixel darker rim and faint flagstones, so it reads both as a
// station's plot and as a coloured square in the water. The lit version is
// brighter and sits in a soft glow. Studded: with the studs on its rim.
void draw_square(cairo_t* cr, rgb colour, bool lit, bool studded)
{
    const double m = 3.0, s = cellpx - 2 * m;
    rgb c = lit ? shade(colour, 1.28) : colour;
    if (lit) {
        // A soft glow ring: widening rounded squares, fainter outward.
        for (int i = 6; i >= 1; i--) {
            rounded_rect(cr, m - i * 0.5, m - i * 0.5, s + i, s + i, 5 + i * 0.5);
            cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.16);
            cairo_fill(cr);
        }
    } else {
        rounded_rect(cr, m, m, s, s, 5);
        drop_shadow(cr, 1.5, 0.3);
        cairo_new_path(cr);
    }
    rounded_rect(cr, m, m, s, s, 5);
    fill_lit(cr, c, m, m, m + s, m + s, 1.18, 0.86);
    cairo_new_path(cr);
    // The rim: two pixels inside the edge.
    rounded_rect(cr, m + 1, m + 1, s - 2, s - 2, 4);
    set_rgb(cr, shade(c, 0.72));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    // Flagstones: a faint 3 x 3 grid.
    for (int i = 1; i < 3; i++) {
        double t = m + 2 + (s - 4) * i / 3.0;
        cairo_move_to(cr, t, m + 3);
        cairo_line_to(cr, t, m + s - 3);
        cairo_move_to(cr, m + 3, t);
        cairo_line_to(cr, m + s - 3, t);
    }
    set_rgb(cr, shade(c, 0.8), 0.45);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    for (int i = 1; i < 3; i++) {
        double t = m + 2 + (s - 4) * i / 3.0 + 0.8;
        cairo_move_to(cr, t, m + 3);
        cairo_line_to(cr, t, m + s - 3);
        cairo_move_to(cr, m + 3, t);
        cairo_line_to(cr, m + s - 3, t);
    }
    set_rgb(cr, shade(c, 1.2), 0.35);
    cairo_stroke(cr);
    if (lit) {
        // Light pooling in the middle, where the flower stands.
        cairo_pattern_t* g = cairo_pattern_create_radial(24, 24, 2, 24, 24, 20);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.85, 0.55);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.85, 0);
        rounded_rect(cr, m + 2, m + 2, s - 4, s - 4, 4);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        rounded_rect(cr, m + 3, m + 3, s - 6, s - 6, 3);
        cairo_set_source_rgba(cr, 1, 1, 0.9, 0.6);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    rounded_rect(cr, m, m, s, s, 5);
    outline(cr, 1.1);
    cairo_new_path(cr);
    if (studded)
        draw_studs(cr, lit);
}
