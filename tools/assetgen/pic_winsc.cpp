// The results landscape, seen from the side: layered hills with trees, the
// rail line the scenes' vehicles drive along, the destination town at the
// right, and a meadow with a fence in front. Above the hills the picture is
// clear (alpha 0), so the scene's animated sky shows through.
#include "pic_scenes.h"

#include <cmath>

// The rail line's centre, in pixels above the picture's bottom edge: the
// results scenes drive the vehicles along it.
static const double rail_line = 94.0;

// A hill line: its height above the picture's bottom at x.
struct hillline {
    double base, amp, len, phase;
    double at(double x) const
    {
        return base + amp * (0.6 * std::sin(x / len + phase) + 0.4 * std::sin(x / (len * 0.47) + phase * 2));
    }
};

static void hill(cairo_t* cr, double w, double h, const hillline& l, rgb col)
{
    cairo_move_to(cr, 0, h);
    for (double x = 0; x <= w + 8; x += 2)
        cairo_line_to(cr, x, h - l.at(x));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    fill_lit(cr, col, 0, h - l.base - l.amp, 0, h - l.base + 30, 1.1, 0.88);
    cairo_new_path(cr);
    // A lit crest line.
    cairo_move_to(cr, 0, h - l.at(0) + 1);
    for (double x = 0; x <= w + 8; x += 2)
        cairo_line_to(cr, x, h - l.at(x) + 1);
    set_rgb(cr, shade(col, 1.2), 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A round tree seen from the side, standing at (x, ground).
static void side_tree(cairo_t* cr, double x, double ground, double r, rgb col)
{
    cairo_rectangle(cr, x - r * 0.15, ground - r * 1.2, r * 0.3, r * 1.2);
    set_rgb(cr, wood_dark);
    cairo_fill(cr);
    cairo_arc(cr, x, ground - r * 1.5, r, 0, 2 * M_PI);
    fill_lit(cr, col, x - r, ground - r * 2.5, x + r, ground - r * 0.5, 1.25, 0.8);
    set_rgb(cr, outline_ink, 0.4);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

static void poplar(cairo_t* cr, double x, double ground, double hgt, rgb col)
{
    cairo_save(cr);
    cairo_translate(cr, x, ground - hgt * 0.55);
    cairo_scale(cr, hgt * 0.16, hgt * 0.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fill_lit(cr, col, x - 4, ground - hgt, x + 4, ground, 1.25, 0.8);
    set_rgb(cr, outline_ink, 0.4);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

static void house(cairo_t* cr, double x, double ground, double w, double hgt, rgb roof)
{
    rounded_rect(cr, x, ground - hgt, w, hgt, 0.5);
    fill_lit(cr, wall_cream, x, ground - hgt, x + w, ground, 1.05, 0.9);
    outline(cr, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 2, ground - hgt);
    cairo_line_to(cr, x + w / 2, ground - hgt - w * 0.5);
    cairo_line_to(cr, x + w + 2, ground - hgt);
    cairo_close_path(cr);
    fill_lit(cr, roof, x, ground - hgt - w * 0.5, x + w, ground - hgt);
    outline(cr, 1.0);
    cairo_new_path(cr);
    for (double wx = x + 3; wx + 3 < x + w; wx += 6) {
        cairo_rectangle(cr, wx, ground - hgt + 4, 3, 3.5);
        set_rgb(cr, hex(0x5B7FA3));
        cairo_fill(cr);
    }
}

// The destination: houses round a church on the far side of the line, and
// the station with its clock tower beside the track.
static void town(cairo_t* cr, double W, double ground)
{
    side_tree(cr, W - 150, ground + 1, 6, hex(0x4F8F3A));
    poplar(cr, W - 138, ground, 26, hex(0x3F7A2E));
    house(cr, W - 132, ground, 14, 12, hex(0x8E5A9E));
    // Church: nave and spire.
    rounded_rect(cr, W - 116, ground - 16, 16, 16, 0.5);
    fill_lit(cr, wall_cream, W - 116, ground - 16, W - 100, ground, 1.05, 0.9);
    outline(cr, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, W - 118, ground - 16);
    cairo_line_to(cr, W - 108, ground - 24);
    cairo_line_to(cr, W - 98, ground - 16);
    cairo_close_path(cr);
    fill_lit(cr, hex(0x6E7C8C), W - 118, ground - 24, W - 98, ground - 16);
    outline(cr, 1.0);
    cairo_new_path(cr);
    cairo_rectangle(cr, W - 104, ground - 30, 7, 14);
    fill_lit(cr, wall_cream, W - 104, ground - 30, W - 97, ground - 16, 1.05, 0.9);
    outline(cr, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, W - 105, ground - 30);
    cairo_line_to(cr, W - 100.5, ground - 44);
    cairo_line_to(cr, W - 96, ground - 30);
    cairo_close_path(cr);
    fill_lit(cr, hex(0x6E7C8C), W - 105, ground - 44, W - 96, ground - 30);
    outline(cr, 1.0);
    cairo_new_path(cr);
    house(cr, W - 94, ground - 1, 12, 15, roof_terracotta);
    house(cr, W - 24, ground, 18, 12, hex(0x3A62C9));
    side_tree(cr, W - 4, ground + 1, 5, hex(0x4F8F3A));
    // The station: a long building with a platform roof and a clock tower.
    const double sx = W - 80;
    rounded_rect(cr, sx, ground - 20, 50, 20, 0.5);
    fill_lit(cr, wall_cream, sx, ground - 20, sx + 50, ground, 1.05, 0.9);
    outline(cr, 1.0);
    cairo_new_path(cr);
    for (double x = sx + 5; x < sx + 46; x += 9) {
        rounded_rect(cr, x, ground - 14, 4.5, 8, 2);
        set_rgb(cr, hex(0x5B7FA3));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, sx + 19, ground - 36, 12, 16);
    fill_lit(cr, wall_cream, sx + 19, ground - 36, sx + 31, ground - 20, 1.05, 0.9);
    outline(cr, 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, sx + 17, ground - 36);
    cairo_line_to(cr, sx + 25, ground - 45);
    cairo_line_to(cr, sx + 33, ground - 36);
    cairo_close_path(cr);
    fill_lit(cr, roof_terracotta, sx + 17, ground - 45, sx + 33, ground - 36);
    outline(cr, 1.0);
    cairo_new_path(cr);
    cairo_arc(cr, sx + 25, ground - 29.5, 3.5, 0, 2 * M_PI);
    set_rgb(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    outline(cr, 0.7);
    cairo_new_path(cr);
    cairo_move_to(cr, sx + 25, ground - 29.5);
    cairo_line_to(cr, sx + 25, ground - 32);
    cairo_move_to(cr, sx + 25, ground - 29.5);
    cairo_line_to(cr, sx + 27, ground - 29.5);
    set_rgb(cr, outline_ink);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // Platform canopy in front of the building.
    cairo_move_to(cr, sx - 6, ground - 20);
    cairo_line_to(cr, sx + 56, ground - 20);
    cairo_line_to(cr, sx + 53, ground - 25);
    cairo_line_to(cr, sx - 3, ground - 25);
    cairo_close_path(cr);
    fill_lit(cr, roof_terracotta, sx, ground - 25, sx, ground - 20);
    outline(cr, 1.0);
    cairo_new_path(cr);
    for (double x : {sx - 3.0, sx + 53.0}) {
        cairo_rectangle(cr, x, ground - 20, 1.5, 20);
        set_rgb(cr, hex(0x5A5F66));
        cairo_fill(cr);
    }
}

void paint_winsc(canvas& c)
{
    cairo_t* cr = c.cr;
    double W = c.w, H = c.h;
    // Hills from far to near, paler with distance; the sky above them stays
    // clear (alpha 0) for the scene's own animated sky.
    const hillline far{150, 16, 70, 0.5}, mid{128, 14, 48, 2.0}, nearby{104, 8, 40, 4.0};
    hill(cr, W, H, far, mix(hex(0x86BD5C), hex(0xCFE6F2), 0.45));
    prng r(33);
    for (int i = 0; i < 9; i++) {
        double x = r.range(0, W * 0.7);
        side_tree(cr, x, H - far.at(x) + 3, r.range(2.5, 3.5), mix(hex(0x4F8F3A), hex(0xCFE6F2), 0.35));
    }
    hill(cr, W, H, mid, mix(hex(0x86BD5C), hex(0xCFE6F2), 0.15));
    for (int i = 0; i < 7; i++) {
        double x = r.range(0, W * 0.65);
        if (i & 1)
            poplar(cr, x, H - mid.at(x) + 3, r.range(12, 16), hex(0x4A8A3A));
        else
            side_tree(cr, x, H - mid.at(x) + 3, r.range(4, 5.5), hex(0x4F8F3A));
    }
    hill(cr, W, H, nearby, hex(0x86BD5C));
    // The town at the right, on the far side of the line.
    town(cr, W, H - rail_line - 4);
    // The meadow the line runs across.
    cairo_rectangle(cr, 0, H - rail_line - 6, W, rail_line + 6);
    fill_lit(cr, hex(0x7BBF4E), 0, H - rail_line - 6, 0, H, 1.05, 0.8);
    cairo_new_path(cr);
    // Ballast under the line, sleepers, then the rail head centred on the
    // line, where the side-view frames put their wheels.
    cairo_rectangle(cr, 0, H - rail_line - 1, W, 9);
    set_rgb(cr, hex(0xA39883));
    cairo_fill(cr);
    cairo_move_to(cr, 0, H - rail_line + 8);
    cairo_line_to(cr, W, H - rail_line + 8);
    set_rgb(cr, hex(0x7D725E), 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    for (double x = 2; x < W; x += 8) {
        cairo_rectangle(cr, x, H - rail_line + 1.5, 5, 3);
        set_rgb(cr, wood);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, H - rail_line - 1.5, W, 3);
    set_rgb(cr, steel);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, H - rail_line - 1.5, W, 1);
    set_rgb(cr, steel_light);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, H - rail_line + 1.5, W, 0.8);
    set_rgb(cr, outline_ink, 0.6);
    cairo_fill(cr);
    // The meadow in front: a low swell, bushes, a fence and flowers.
    const hillline front{56, 7, 50, 1.2};
    hill(cr, W, H, front, hex(0x6DAE45));
    for (double x = 6; x < W; x += 22) {
        cairo_rectangle(cr, x, H - rail_line + 14, 2, 12);
        set_rgb(cr, hex(0xF0E6D0));
        cairo_fill_preserve(cr);
        outline(cr, 0.6);
        cairo_new_path(cr);
    }
    cairo_rectangle(cr, 0, H - rail_line + 17, W, 1.6);
    cairo_rectangle(cr, 0, H - rail_line + 22, W, 1.6);
    set_rgb(cr, hex(0xF0E6D0));
    cairo_fill(cr);
    for (int i = 0; i < 10; i++) {
        double x = r.range(0, W), y = H - front.at(x) + r.range(6, 30);
        cairo_arc(cr, x, y, r.range(5, 9), M_PI, 2 * M_PI);
        cairo_close_path(cr);
        fill_lit(cr, hex(0x4F8F3A), x - 8, y - 8, x + 8, y, 1.3, 0.85);
        set_rgb(cr, outline_ink, 0.35);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 60; i++) {
        double x = r.range(0, W), y = r.range(H - 50, H - 4);
        cairo_arc(cr, x, y, 1.2, 0, 2 * M_PI);
        set_rgb(cr, (i & 1) ? flower_white : flower_heart, 0.8);
        cairo_fill(cr);
    }
}

