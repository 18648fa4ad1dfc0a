// The menu backgrounds: the title meadow with its river and the painted
// railway the title train rides, the options screen's workbench, the score
// screen's notice board, the players' depot with four sidings, and the play
// menu's map. Soft and low in contrast, with a calm middle for the
// interface.
//
// Sections: title; options; scores; players; play menu.
#include "pic_scenes.h"

#include <cmath>

// ---- title -----------------------------------------------------------------

void paint_title_track(cairo_t* cr, int w, int h)
{
    // Cells in the game's units: (cx, cy) covers x 48 cx.., y 48 cy.. from
    // the bottom. The column goes down from (0, 6) to (0, 0), the row right
    // from (1, 0) to (11, 0).
    auto cell = [&](int cx, int cy, int mask) {
        double x = cx * cellpx, y = h - cellpx * (cy + 1);
        if (x >= w || y + cellpx <= 0)
            return;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        draw_track(cr, mask);
        cairo_restore(cr);
    };
    // The column is painted on past its last cell, up to the top edge of
    // the tallest layout, so the track runs on out of the picture.
    for (int cy = 1; cy <= 7; cy++)
        cell(0, cy, 12);
    cell(0, 0, 6); // from the top edge round to the right edge
    for (int cx = 1; cx <= 11; cx++)
        cell(cx, 0, 3);
}

// A soft light wash, strongest in its middle, behind a row of text: the
// calm patch under a label or button.
static void soft_patch(cairo_t* cr, double x, double y, double rx, double ry, rgb tint, double alpha)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, tint.r, tint.g, tint.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 0.6, tint.r, tint.g, tint.b, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// Where the title screen puts its buttons and the studio logo, laid out
// from the picture's size as the game lays them out from the screen's:
// centre x, bottom y in the game's units (from the bottom), half width and
// height of the text.
struct text_zone {
    double x, y, half_w, h;
};
static int title_zones(double W, text_zone* z)
{
    double b = (W - 48) / 5, cl = b + 48, cr = W - b, cm = (W + 48) / 2;
    const text_zone zones[] = {{cm, 156, 64, 30}, {cl, 108, 58, 22}, {cr, 108, 58, 22},
                               {cl, 64, 58, 22},  {cr, 64, 58, 22},  {cr, 156, 58, 22},
                               {cm + 6, 70, 50, 88}};
    for (int i = 0; i < 7; i++)
        z[i] = zones[i];
    return 7;
}

void paint_title(canvas& c)
{
    cairo_t* cr = c.cr;
    noise_fill(c, grass, grass_light, grass_dark, 70, 0.22, 501);
    double W = c.w, H = c.h;
    text_zone zones[7];
    int nz = title_zones(W, zones);
    // True when a round thing of radius rad at (x, y) (picture pixels)
    // keeps clear of every button and of the logo.
    auto clear_of_text = [&](double x, double y, double rad) {
        for (int i = 0; i < nz; i++) {
            double top = H - zones[i].y - zones[i].h, bottom = H - zones[i].y;
            if (x + rad + 4 > zones[i].x - zones[i].half_w && x - rad - 4 < zones[i].x + zones[i].half_w &&
                y + rad + 4 > top && y - rad - 4 < bottom)
                return false;
        }
        return true;
    };
    prng r(77);
    // Flowers scattered in the meadow.
    for (int i = 0; i < c.w * c.h / 900; i++) {
        double x = r.range(0, c.w), y = r.range(0, c.h);
        static const rgb cols[3] = {flower_white, flower_heart, hex(0xF3A6C0)};
        cairo_arc(cr, x, y, r.range(0.8, 1.5), 0, 2 * M_PI);
        set_rgb(cr, cols[r.next() % 3], 0.8);
        cairo_fill(cr);
    }
    // The river: in at the top right, out at the right edge, clear of the
    // buttons of the right column.
    const double pts[][2] = {{W * 0.70, -10}, {W * 0.78, H * 0.18}, {W * 0.86, H * 0.30},
                             {W * 0.95, H * 0.42}, {W * 0.955, H * 0.60}, {W * 0.93, H * 0.76},
                             {W + 20, H * 0.80}};
    river(cr, pts, 7, 16);
    // Trees and bushes along the edges, never in the river nor behind the
    // buttons: a spot is kept only when it is clear of both.
    auto clear_of_river = [&](double x, double y, double rad) {
        for (int i = 0; i + 1 < 7; i++)
            for (int k = 0; k <= 8; k++) {
                double px = pts[i][0] + (pts[i + 1][0] - pts[i][0]) * k / 8.0;
                double py = pts[i][1] + (pts[i + 1][1] - pts[i][1]) * k / 8.0;
                if (std::hypot(px - x, py - y) < rad + 22)
                    return false;
            }
        return true;
    };
    for (int i = 0, placed = 0; i < 400 && placed < 22; i++) {
        double x, y;
        if (placed % 2 == 0) {
            x = r.range(56, W * 0.34);
            y = r.range(8, H * 0.22);
        } else {
            x = r.range(W * 0.62, W - 8);
            y = r.range(H * 0.3, H - 60);
        }
        double rad = placed % 3 == 2 ? r.range(3, 5) : r.range(6, 10.5);
        if (!clear_of_river(x, y, rad) || !clear_of_text(x, y, rad))
            continue;
        tree_top(cr, x, y, rad, placed % 3 == 2 ? hex(0x5E9E3A) : (placed & 1) ? hex(0x4F8F3A) : hex(0x3F7A2E));
        placed++;
    }
    calm_middle(c, hex(0xF4FAE8), 0.28);
    // A light, calm patch under each button (every zone but the logo's).
    for (int i = 0; i < nz - 1; i++)
        soft_patch(cr, zones[i].x, H - zones[i].y - zones[i].h / 2, zones[i].half_w + 12, zones[i].h * 0.8,
                   hex(0xE4F2CF), 0.45);
    // The gravel bed under the painted railway, 40 wide along its middle:
    // down the column to the corner cell, round the corner cell's curve
    // (about the cell's top right corner, as the track turns), then along
    // the row. One path, so the bed is laid once where its parts meet.
    cairo_new_path(cr);
    cairo_move_to(cr, 4, -10);
    cairo_line_to(cr, 44, -10);
    cairo_line_to(cr, 44, H - 48);
    cairo_arc_negative(cr, 48, H - 48, 4, M_PI, M_PI / 2);
    cairo_line_to(cr, W + 14, H - 44);
    cairo_line_to(cr, W + 14, H - 4);
    cairo_line_to(cr, 48, H - 4);
    cairo_arc(cr, 48, H - 48, 44, M_PI / 2, M_PI);
    cairo_close_path(cr);
    set_rgb(cr, hex(0xB8AD92), 0.45);
    cairo_fill(cr);
    paint_title_track(cr, c.w, c.h);
    vignette(c, 0.18);
}

// ---- options: a workshop table ---------------------------------------------

// A wooden ruler, 130 x 16, from the origin.
static void ruler(cairo_t* cr)
{
    rounded_rect(cr, 0, 0, 130, 16, 2);
    drop_shadow(cr, 2, 0.25);
    fill_lit(cr, hex(0xE9D9A8), 0, 0, 0, 16);
    outline(cr, 1.0);
    cairo_new_path(cr);
    for (int i = 1; i < 26; i++) {
        cairo_move_to(cr, i * 5, 0);
        cairo_line_to(cr, i * 5, i % 2 ? 4 : 7);
    }
    set_rgb(cr, hex(0x4A3A2A), 0.7);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// The options screen's controls stand at fixed places from the bottom-left
// corner (x 64 to about 380, y 66 to 270 in every size), and its green
// captions need a near-white ground to read: a sheet of drawing paper lies
// on the table under them, pinned at its corners, plain but for a faint
// margin line outside the texts.
static void options_sheet(canvas& c)
{
    cairo_t* cr = c.cr;
    double x0 = 52, x1 = 396, y0 = c.h - 274, y1 = c.h - 54; // top and bottom, from the top
    // In the lowest layout the title would stand half on the sheet: there
    // the sheet runs on up past the top edge, under the title too.
    if (y0 < 40)
        y0 = -10;
    cairo_save(cr);
    rounded_rect(cr, x0, y0, x1 - x0, y1 - y0, 2);
    drop_shadow(cr, 3, 0.3);
    fill_lit(cr, hex(0xFBF8F0), x0, y0, x1, y1, 1.02, 0.98);
    set_rgb(cr, hex(0x8B5A2B), 0.35);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, x0 + 6.5, y0 + 4);
    cairo_line_to(cr, x0 + 6.5, y1 - 4);
    set_rgb(cr, hex(0xD64545), 0.25);
    cairo_stroke(cr);
    for (int i = 0; i < 4; i++) {
        double px = i & 1 ? x1 - 6 : x0 + 6, py = i & 2 ? y1 - 6 : y0 + 6;
        cairo_arc(cr, px, py, 2.6, 0, 2 * M_PI);
        drop_shadow(cr, 1.0, 0.3);
        fill_lit(cr, i & 1 ? player_colour[0] : player_colour[1], px - 3, py - 3, px + 3, py + 3);
        outline(cr, 0.7);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void paint_options(canvas& c)
{
    cairo_t* cr = c.cr;
    rgb oak = hex(0xC89B64);
    noise_fill(c, oak, hex(0xD9B07C), hex(0xB0844F), 40, 0.25, 601);
    // Planks with grain running along them.
    prng r(61);
    const double plank = 54;
    for (double y = 0; y < c.h; y += plank) {
        for (int i = 0; i < 9; i++) {
            double yy = y + r.range(4, plank - 4);
            cairo_move_to(cr, 0, yy);
            for (double x = 0; x <= c.w; x += 24)
                cairo_line_to(cr, x, yy + std::sin(x / 70.0 + i) * 1.6);
            set_rgb(cr, hex(0x8B5A2B), 0.12);
            cairo_set_line_width(cr, r.range(0.6, 1.4));
            cairo_stroke(cr);
        }
        cairo_move_to(cr, 0, y + plank - 0.5);
        cairo_line_to(cr, c.w, y + plank - 0.5);
        set_rgb(cr, hex(0x6B4420), 0.35);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_move_to(cr, 0, y + plank + 0.8);
        cairo_line_to(cr, c.w, y + plank + 0.8);
        set_rgb(cr, hex(0xE8C794), 0.35);
        cairo_stroke(cr);
    }
    // On the edges of the table: a few loose track pieces and a ruler.
    cairo_save(cr);
    cairo_translate(cr, 14, 20);
    cairo_rotate(cr, -0.15);
    draw_track(cr, 3);
    cairo_translate(cr, 50, 6);
    cairo_rotate(cr, 0.35);
    draw_track(cr, 10);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, c.w - 70, c.h - 60);
    cairo_rotate(cr, 0.25);
    draw_track(cr, 12);
    cairo_restore(cr);
    // A toy engine and a carriage waiting to be painted, a pot of paint,
    // a few screws.
    cairo_save(cr);
    cairo_translate(cr, 8, c.h - 58);
    cairo_rotate(cr, -0.12);
    draw_engine_top(cr, player_colour[1]);
    cairo_translate(cr, -30, 10);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 58, c.h - 50);
    cairo_rotate(cr, 0.1);
    draw_carriage_top(cr, 1);
    cairo_restore(cr);
    double px = c.w - 40, py = c.h / 2.0 + 30;
    cairo_arc(cr, px, py, 13, 0, 2 * M_PI);
    drop_shadow(cr, 2.5, 0.3);
    fill_lit(cr, hex(0x9AA0A8), px - 13, py - 13, px + 13, py + 13);
    outline(cr, 1.2);
    cairo_new_path(cr);
    cairo_arc(cr, px, py, 10, 0, 2 * M_PI);
    set_rgb(cr, player_colour[2]);
    cairo_fill(cr);
    cairo_arc(cr, px - 3, py - 3, 3, 0, 2 * M_PI);
    set_rgb(cr, shade(player_colour[2], 1.3), 0.7);
    cairo_fill(cr);
    prng r2(62);
    for (int i = 0; i < 5; i++) {
        double x = r2.range(10, 44), y = r2.range(c.h * 0.35, c.h * 0.6);
        x = i < 3 ? x : c.w - x;
        cairo_arc(cr, x, y, 2.2, 0, 2 * M_PI);
        drop_shadow(cr, 1.0, 0.3);
        fill_lit(cr, steel_light, x - 2, y - 2, x + 2, y + 2);
        outline(cr, 0.7);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 1.5, y);
        cairo_line_to(cr, x + 1.5, y);
        set_rgb(cr, outline_ink, 0.7);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    }
    calm_middle(c, hex(0xF5E6CC), 0.35);
    vignette(c, 0.25);
    options_sheet(c);
    // The ruler lies on the table over the sheet, where they meet.
    cairo_save(cr);
    cairo_translate(cr, c.w - 150, 26);
    cairo_rotate(cr, 0.08);
    ruler(cr);
    cairo_restore(cr);
}

// ---- scores: a station notice board ----------------------------------------

void paint_scores(canvas& c)
{
    cairo_t* cr = c.cr;
    // A brick wall behind the board.
    noise_fill(c, hex(0xB86B4F), hex(0xC97F62), hex(0x9C5640), 30, 0.2, 701);
    for (int row = 0; row * 12 < c.h; row++) {
        double y = row * 12 + 11.5;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, c.w, y);
        for (double x = (row & 1) ? 12 : 0; x < c.w; x += 24) {
            cairo_move_to(cr, x + 0.5, y - 11);
            cairo_line_to(cr, x + 0.5, y);
        }
    }
    set_rgb(cr, hex(0xE0D2BE), 0.45);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The board: a dark green frame round cream paper with faint rules.
    double m = 16, x0 = m, y0 = m, bw = c.w - 2 * m, bh = c.h - 2 * m;
    rounded_rect(cr, x0, y0, bw, bh, 6);
    drop_shadow(cr, 4, 0.35);
    fill_lit(cr, hex(0x2F5D3A), x0, y0, x0 + bw, y0 + bh);
    outline(cr, 1.2);
    cairo_new_path(cr);
    rounded_rect(cr, x0 + 10, y0 + 10, bw - 20, bh - 20, 3);
    set_rgb(cr, hex(0xF3ECD9));
    cairo_fill_preserve(cr);
    set_rgb(cr, hex(0x1F3D27), 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (double y = y0 + 40; y < y0 + bh - 20; y += 24) {
        cairo_move_to(cr, x0 + 22, y);
        cairo_line_to(cr, x0 + bw - 22, y);
    }
    set_rgb(cr, hex(0x9DB3C9), 0.35);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Brass screws in the frame's corners.
    for (int i = 0; i < 4; i++) {
        double x = i & 1 ? x0 + bw - 5 : x0 + 5, y = i & 2 ? y0 + bh - 5 : y0 + 5;
        cairo_arc(cr, x, y, 2.4, 0, 2 * M_PI);
        fill_lit(cr, hex(0xD9A93A), x - 2, y - 2, x + 2, y + 2);
        cairo_new_path(cr);
    }
    vignette(c, 0.2);
    // Two enamel plates screwed over the frame, where the screens that use
    // the board put their title (top centre) and their buttons (bottom
    // centre, from y 2 up): cream like the paper, so the text reads.
    auto plate = [&](double x, double y, double w, double h) {
        rounded_rect(cr, x, y, w, h, 5);
        drop_shadow(cr, 2, 0.3);
        set_rgb(cr, hex(0xF3ECD9));
        cairo_fill_preserve(cr);
        set_rgb(cr, hex(0x1F3D27), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        for (double sx : {x + 5, x + w - 5}) {
            cairo_arc(cr, sx, y + h / 2, 1.8, 0, 2 * M_PI);
            fill_lit(cr, hex(0xD9A93A), sx - 2, y + h / 2 - 2, sx + 2, y + h / 2 + 2);
            cairo_new_path(cr);
        }
    };
    // The top one holds the title, which stands an eighth of the height
    // below the top: it hangs from above the picture's edge (the title's
    // letters come within a few pixels of the top in the lowest size) and
    // ends a little below the letters, so the lines under it (the credits'
    // game name at a fixed height, the score table's column headings a
    // sixth and 16 below the top) stay clear of its edge in every size.
    plate(c.w / 2.0 - 150, -8, 300, c.h / 8.0 + 10);
    plate(c.w / 2.0 - 136, c.h - 30, 272, 29);
}

// ---- players: a depot with four sidings -------------------------------------

// The players screens put a line of text across the middle at H - 2H/6 from
// the bottom (the active player, or the green prompt "Please choose a
// profile icon:"), where only a near-white ground lets green read: a pale
// platform runs between the first two sidings there, in every size, with
// its yellow edge lines just outside the text.
static void depot_platform(canvas& c)
{
    cairo_t* cr = c.cr;
    double u = c.h / 6.0;
    double x0 = -6, x1 = c.w - 36, y0 = 2 * u - 33, y1 = 2 * u + 3; // from the top
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    drop_shadow(cr, 1.5, 0.25);
    fill_lit(cr, hex(0xF6F4EE), x0, y0, x0, y1, 1.02, 0.98);
    outline(cr, 1.0);
    cairo_new_path(cr);
    for (double y : {y0 + 1.5, y1 - 1.5}) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    set_rgb(cr, player_colour[2], 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void paint_players(canvas& c)
{
    cairo_t* cr = c.cr;
    // Pale concrete, so that dark red and near-black texts read anywhere
    // in the middle.
    noise_fill(c, hex(0xD6D0C3), hex(0xE2DDD2), hex(0xC6BFAF), 20, 0.28, 801);
    // Four sidings fanning out from a line at the left, into a narrow shed
    // at the right edge, which leaves the texts of the screens clear. They
    // are laid faded into the ground, so the texts that cross them still
    // read.
    double W = c.w, H = c.h;
    double ys[4] = {H * 0.2, H * 0.4, H * 0.6, H * 0.8};
    cairo_push_group(cr);
    for (int k = 0; k < 4; k++) {
        for (double x = -24; x < W - 30; x += cellpx) {
            cairo_save(cr);
            cairo_translate(cr, x, ys[k] - 24);
            draw_track(cr, 3);
            cairo_restore(cr);
        }
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.6);
    // The shed: a long roof over the sidings' ends.
    rounded_rect(cr, W - 34, H * 0.08, 44, H * 0.84, 3);
    drop_shadow(cr, 4, 0.35);
    fill_lit(cr, hex(0x7E8A96), W - 34, 0, W + 10, 0, 1.2, 0.8);
    outline(cr, 1.2);
    cairo_new_path(cr);
    for (double y = H * 0.08 + 8; y < H * 0.92; y += 8) {
        cairo_move_to(cr, W - 34, y);
        cairo_line_to(cr, W, y);
    }
    set_rgb(cr, hex(0x5B6570), 0.45);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Each siding runs in through an open door in the shed's gable.
    for (int k = 0; k < 4; k++) {
        rounded_rect(cr, W - 36, ys[k] - 14, 7, 28, 1.5);
        set_rgb(cr, hex(0x2E3238));
        cairo_fill_preserve(cr);
        outline(cr, 1.0);
        cairo_new_path(cr);
    }
    // A water tower by the line at the top left, and a few barrels at the
    // bottom left, clear of the buttons along the bottom edge.
    cairo_arc(cr, 40, 28, 15, 0, 2 * M_PI);
    drop_shadow(cr, 3, 0.3);
    fill_lit(cr, hex(0x8B5A2B), 25, 13, 55, 43, 1.2, 0.8);
    outline(cr, 1.2);
    cairo_new_path(cr);
    for (double rr : {10.0, 5.0}) {
        cairo_arc(cr, 40, 28, rr, 0, 2 * M_PI);
        set_rgb(cr, hex(0x6B4420), 0.6);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; i++) {
        double x = 16 + i * 9, y = H - 16 - (i & 1) * 4;
        cairo_arc(cr, x, y, 4, 0, 2 * M_PI);
        drop_shadow(cr, 1.5, 0.3);
        fill_lit(cr, i == 1 ? hex(0x3A62C9) : hex(0xC94A3A), x - 4, y - 4, x + 4, y + 4);
        outline(cr, 0.9);
        cairo_new_path(cr);
    }
    calm_middle(c, hex(0xF2EFE8), 0.45);
    vignette(c, 0.16);
    depot_platform(c);
}

// ---- play menu: a map --------------------------------------------------------

static void parchment(canvas& c, uint32_t seed)
{
    noise_fill(c, hex(0xEADCB6), hex(0xF4EAD0), hex(0xD4C193), 60, 0.35, seed);
}

void paint_playmenu(canvas& c)
{
    cairo_t* cr = c.cr;
    parchment(c, 901);
    double W = c.w, H = c.h;
    // A coast along the bottom and a lake, in watercolour blue.
    cairo_move_to(cr, 0, H * 0.82);
    for (double x = 0; x <= W; x += 16)
        cairo_line_to(cr, x, H * 0.82 + std::sin(x / 37.0) * 6 + std::sin(x / 13.0) * 2);
    cairo_line_to(cr, W, H);
    cairo_line_to(cr, 0, H);
    cairo_close_path(cr);
    set_rgb(cr, hex(0x9CC3DE), 0.55);
    cairo_fill_preserve(cr);
    set_rgb(cr, hex(0x4F7FA8), 0.5);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    const double rpts[][2] = {{W * 0.08, -5}, {W * 0.12, H * 0.3}, {W * 0.2, H * 0.5},
                              {W * 0.28, H * 0.7}, {W * 0.3, H * 0.84}};
    cairo_move_to(cr, rpts[0][0], rpts[0][1]);
    cairo_curve_to(cr, rpts[1][0], rpts[1][1], rpts[2][0], rpts[2][1], rpts[3][0], rpts[3][1]);
    cairo_line_to(cr, rpts[4][0], rpts[4][1]);
    set_rgb(cr, hex(0x4F7FA8), 0.5);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // A dashed railway route between little town dots.
    const double towns[][2] = {{W * 0.1, H * 0.62}, {W * 0.3, H * 0.35}, {W * 0.55, H * 0.22},
                               {W * 0.78, H * 0.4}, {W * 0.9, H * 0.68}};
    cairo_move_to(cr, towns[0][0], towns[0][1]);
    for (int i = 1; i < 5; i++)
        cairo_curve_to(cr, (towns[i - 1][0] + towns[i][0]) / 2, towns[i - 1][1],
                       (towns[i - 1][0] + towns[i][0]) / 2, towns[i][1], towns[i][0], towns[i][1]);
    double dash[2] = {6, 4};
    cairo_set_dash(cr, dash, 2, 0);
    set_rgb(cr, hex(0x8B3A2B), 0.55);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (auto& t : towns) {
        cairo_arc(cr, t[0], t[1], 4, 0, 2 * M_PI);
        set_rgb(cr, hex(0xF7F0DE));
        cairo_fill_preserve(cr);
        set_rgb(cr, hex(0x8B3A2B), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Forests and mountains in ink, as a map maker draws them, near the
    // edges of the sheet.
    prng r(91);
    const rgb ink = hex(0x6B5A40);
    for (int i = 0; i < 26; i++) {
        double x = i < 13 ? r.range(W * 0.36, W * 0.6) : r.range(W * 0.62, W * 0.85);
        double y = i < 13 ? r.range(H * 0.55, H * 0.75) : r.range(H * 0.08, H * 0.24);
        cairo_arc(cr, x, y, 3.2, M_PI, 2 * M_PI);
        cairo_line_to(cr, x + 3.2, y + 1);
        cairo_line_to(cr, x - 3.2, y + 1);
        cairo_close_path(cr);
        set_rgb(cr, hex(0x8FAE6A), 0.6);
        cairo_fill_preserve(cr);
        set_rgb(cr, ink, 0.55);
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_move_to(cr, x, y + 1);
        cairo_line_to(cr, x, y + 3.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 6; i++) {
        double x = W * 0.12 + i * 15 + (i & 1) * 4, y = H * 0.16 + (i & 1) * 8, hgt = 12 + (i % 3) * 3;
        cairo_move_to(cr, x - hgt * 0.8, y + hgt * 0.5);
        cairo_line_to(cr, x, y - hgt * 0.5);
        cairo_line_to(cr, x + hgt * 0.8, y + hgt * 0.5);
        set_rgb(cr, hex(0xCDB98C), 0.7);
        cairo_fill_preserve(cr);
        set_rgb(cr, ink, 0.6);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        for (int k = 1; k <= 3; k++) { // hatching on the shaded flank
            cairo_move_to(cr, x + k * hgt * 0.15, y - hgt * 0.5 + k * hgt * 0.2);
            cairo_line_to(cr, x + k * hgt * 0.1, y + hgt * 0.5);
        }
        set_rgb(cr, ink, 0.35);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
    // A compass rose in the top right corner.
    double cx = W - 34, cy = 34;
    for (int i = 0; i < 4; i++) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_move_to(cr, 0, -18);
        cairo_line_to(cr, 4, 0);
        cairo_line_to(cr, -4, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
        set_rgb(cr, i == 0 ? hex(0x8B3A2B) : hex(0x6B5A40), 0.6);
        cairo_fill(cr);
    }
    calm_middle(c, hex(0xF6EEDA), 0.4);
    // A calm patch under each place a mode's name can stand: the two rows,
    // and half way between them (while the lower row is still locked).
    double u = H / 6, y1 = H - 2.25 * u, y2 = y1 - 108;
    for (double gx : {W / 3, 2 * W / 3})
        for (double gy : {y1, y2, (y1 + y2) / 2})
            soft_patch(cr, gx, H - gy - 11, 74, 15, hex(0xF8F1DF), 0.75);
    vignette(c, 0.25);
}

