// The vehicles: top views for the board and the title railway (facing +x,
// about 40 pixels long, so they read along the track at any angle), the
// smoke, and the side views that drive across the route bar and the
// results scenes (facing right, wheels on side_baseline).
#include "pic_parts.h"

#include <cmath>

static const rgb chassis = hex(0x3A3D44), buffer_red = hex(0xC7372F), window_dark = hex(0x27313D);

// A path's shadow, fill lit from the top left, and outline, in one go.
static void solid(cairo_t* cr, rgb c, double x0, double y0, double x1, double y1, double sh = 1.5)
{
    if (sh > 0)
        drop_shadow(cr, sh, 0.3);
    fill_lit(cr, c, x0, y0, x1, y1);
    outline(cr, 1.0);
    cairo_new_path(cr);
}

void draw_engine_top(cairo_t* cr, rgb colour)
{
    // Footplate: the frame everything stands on.
    rounded_rect(cr, 3.5, 14, 40, 20, 3);
    solid(cr, chassis, 4, 14, 44, 34, 2.0);
    // Buffer beam and buffers at the front.
    rounded_rect(cr, 42, 15, 3, 18, 1);
    solid(cr, buffer_red, 42, 15, 45, 33, 0);
    for (double y : {18.0, 30.0}) {
        cairo_arc(cr, 45.5, y, 1.6, 0, 2 * M_PI);
        solid(cr, hex(0x9AA0A8), 44, y - 2, 47, y + 2, 0);
    }
    // Boiler: a cylinder seen from above, lit along its top side.
    rounded_rect(cr, 16, 17, 26, 14, 6.5);
    {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 17, 0, 31);
        rgb a = shade(colour, 1.35), b = shade(colour, 1.05), d = shade(colour, 0.7);
        cairo_pattern_add_color_stop_rgb(g, 0, b.r, b.g, b.b);
        cairo_pattern_add_color_stop_rgb(g, 0.3, a.r, a.g, a.b);
        cairo_pattern_add_color_stop_rgb(g, 1, d.r, d.g, d.b);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        outline(cr, 1.0);
        cairo_new_path(cr);
    }
    // Boiler bands, a brass dome and the chimney.
    for (double x : {23.0, 31.0}) {
        cairo_move_to(cr, x, 17.5);
        cairo_line_to(cr, x, 30.5);
    }
    set_rgb(cr, shade(colour, 0.6), 0.7);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_arc(cr, 27, 24, 2.8, 0, 2 * M_PI);
    solid(cr, hex(0xD9A93A), 25, 21, 29, 27, 1.0);
    cairo_arc(cr, 37, 24, 3.4, 0, 2 * M_PI);
    solid(cr, hex(0x303238), 34, 21, 40, 27, 1.2);
    cairo_arc(cr, 37, 24, 1.8, 0, 2 * M_PI);
    set_rgb(cr, hex(0x101010));
    cairo_fill(cr);
    // The cab at the back, darker, with its roof overhanging.
    rounded_rect(cr, 4.5, 13, 13, 22, 2.5);
    solid(cr, shade(colour, 0.72), 4.5, 13, 17.5, 35, 1.8);
    cairo_move_to(cr, 7, 16);
    cairo_line_to(cr, 15, 16);
    set_rgb(cr, shade(colour, 1.1), 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void draw_carriage_top(cairo_t* cr, int kind)
{
    static const uint32_t roofs[4] = {0x8A6A4F, 0x8C9096, 0xB9B2A6, 0x6E5A48};
    static const uint32_t stripes[4] = {0xC94A3A, 0x2F6FD6, 0x3FA34D, 0xE8C02E};
    rgb roof = hex(roofs[kind & 3]), stripe = hex(stripes[kind & 3]);
    // Couplers at both ends.
    for (double x : {2.0, 43.0}) {
        rounded_rect(cr, x, 22, 3, 4, 0.8);
        solid(cr, chassis, x, 22, x + 3, 26, 0);
    }
    rounded_rect(cr, 4.5, 14, 39, 20, 4);
    solid(cr, roof, 4.5, 14, 43.5, 34, 2.0);
    // Stripes along both long sides and a lit ridge down the middle.
    cairo_rectangle(cr, 6, 16, 36, 2.2);
    cairo_rectangle(cr, 6, 29.8, 36, 2.2);
    set_rgb(cr, stripe, 0.95);
    cairo_fill(cr);
    cairo_move_to(cr, 7, 23.2);
    cairo_line_to(cr, 41, 23.2);
    set_rgb(cr, shade(roof, 1.3), 0.8);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 7, 25);
    cairo_line_to(cr, 41, 25);
    set_rgb(cr, shade(roof, 0.75), 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Roof vents.
    for (double x : {13.0, 24.0, 35.0}) {
        cairo_arc(cr, x, 24, 1.5, 0, 2 * M_PI);
        solid(cr, shade(roof, 0.85), x - 1.5, 22.5, x + 1.5, 25.5, 0.8);
    }
}

// A band of cols x rows squares of w x h pixels from (x, y), dark and
// cream in turn, with the dark one at the top-left, outlined.
static void checkers(cairo_t* cr, double x, double y, int cols, int rows, double w, double h)
{
    for (int j = 0; j < rows; j++)
        for (int i = 0; i < cols; i++) {
            cairo_rectangle(cr, x + i * w, y + j * h, w, h);
            set_rgb(cr, (i + j) % 2 ? hex(0xF5F5F0) : hex(0x2B2B2B));
            cairo_fill(cr);
        }
    cairo_rectangle(cr, x, y, cols * w, rows * h);
    outline(cr, 0.8);
    cairo_new_path(cr);
}

void draw_car_top(cairo_t* cr)
{
    // Wheels peeking out from under the body.
    for (double x : {14.0, 33.0})
        for (double y : {14.2, 31.8}) {
            rounded_rect(cr, x - 3, y - 1.5, 6, 3, 1);
            set_rgb(cr, hex(0x1E1E1E));
            cairo_fill(cr);
        }
    rounded_rect(cr, 8, 15, 33, 18, 5.5);
    solid(cr, taxi, 8, 15, 41, 33, 2.0);
    // Windscreen, roof, rear window.
    cairo_move_to(cr, 28, 17);
    cairo_line_to(cr, 33, 18.5);
    cairo_line_to(cr, 33, 29.5);
    cairo_line_to(cr, 28, 31);
    cairo_close_path(cr);
    solid(cr, window_dark, 28, 17, 33, 31, 0);
    rounded_rect(cr, 16, 17, 12, 14, 2.5);
    solid(cr, shade(taxi, 1.12), 16, 17, 28, 31, 0);
    cairo_move_to(cr, 12, 18.5);
    cairo_line_to(cr, 16, 17.5);
    cairo_line_to(cr, 16, 30.5);
    cairo_line_to(cr, 12, 29.5);
    cairo_close_path(cr);
    solid(cr, window_dark, 12, 18, 16, 30, 0);
    // A taxi's checker band across the roof: the car's own pattern, so it
    // never passes for an engine of a player's colour, whatever colours a
    // player can tell apart (the yellow engine is close to taxi orange).
    checkers(cr, 19, 17.5, 2, 4, 3, 3.25);
    // The headlights.
    for (double y : {17.5, 30.5}) {
        cairo_arc(cr, 40, y, 1.3, 0, 2 * M_PI);
        set_rgb(cr, hex(0xFFF4B0));
        cairo_fill(cr);
    }
}

void draw_smoke(cairo_t* cr, int puff)
{
    // Each puff is a few soft discs; later puffs are larger and thinner.
    static const double blobs[3][4][3] = {
        {{24, 24, 6.5}, {20, 21, 4.5}, {28, 22, 4.0}, {25, 28, 4.0}},
        {{24, 24, 9.0}, {18, 20, 6.0}, {30, 21, 5.5}, {23, 30, 6.0}},
        {{24, 24, 12.0}, {16, 19, 8.0}, {32, 20, 7.5}, {25, 33, 8.0}},
    };
    double alpha = puff == 0 ? 0.9 : puff == 1 ? 0.75 : 0.6;
    cairo_push_group(cr);
    for (auto& b : blobs[puff]) {
        cairo_pattern_t* g = cairo_pattern_create_radial(b[0] - b[2] * 0.35, b[1] - b[2] * 0.35, 0, b[0], b[1], b[2]);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 0.9, 0.91, 0.93, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.78, 0.8, 0.84, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// A wheel seen from the side, with four spokes turned by 'turn' radians;
// the four frames step a quarter of the spokes' symmetry each.
static void wheel(cairo_t* cr, double x, double y, double r, double turn)
{
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    set_rgb(cr, hex(0x2A2A2E));
    cairo_fill_preserve(cr);
    outline(cr, 0.8);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.62, 0, 2 * M_PI);
    set_rgb(cr, hex(0xB8BDC4));
    cairo_fill(cr);
    for (int i = 0; i < 2; i++) {
        double a = turn + i * M_PI / 2;
        cairo_move_to(cr, x - std::cos(a) * r * 0.62, y - std::sin(a) * r * 0.62);
        cairo_line_to(cr, x + std::cos(a) * r * 0.62, y + std::sin(a) * r * 0.62);
    }
    set_rgb(cr, hex(0x4A4E55));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, r * 0.22, 0, 2 * M_PI);
    set_rgb(cr, hex(0x2A2A2E));
    cairo_fill(cr);
}

void draw_car_side(cairo_t* cr, int frame)
{
    const double b = side_baseline, turn = frame * M_PI / 8;
    const double bob = (frame & 1) ? -0.5 : 0.0;
    cairo_save(cr);
    cairo_translate(cr, 0, bob);
    // Body: a small hatchback, nose to the right.
    cairo_move_to(cr, 7, b - 5);
    cairo_line_to(cr, 7, b - 11);
    cairo_curve_to(cr, 8, b - 14, 10, b - 18, 14, b - 19);
    cairo_line_to(cr, 28, b - 19);
    cairo_curve_to(cr, 31, b - 19, 33, b - 14, 36, b - 13);
    cairo_line_to(cr, 41, b - 12);
    cairo_curve_to(cr, 43, b - 11.5, 43, b - 8, 43, b - 5);
    cairo_close_path(cr);
    solid(cr, taxi, 7, b - 19, 43, b - 4, 1.2);
    // Windows: rear and front, split by the pillar.
    cairo_move_to(cr, 11, b - 13);
    cairo_curve_to(cr, 12, b - 15.5, 13, b - 17, 15, b - 17.2);
    cairo_line_to(cr, 20.5, b - 17.2);
    cairo_line_to(cr, 20.5, b - 13);
    cairo_close_path(cr);
    cairo_move_to(cr, 22.5, b - 17.2);
    cairo_line_to(cr, 28, b - 17.2);
    cairo_curve_to(cr, 30, b - 17, 31, b - 15, 33, b - 13);
    cairo_line_to(cr, 22.5, b - 13);
    cairo_close_path(cr);
    solid(cr, window_dark, 12, b - 17, 33, b - 13, 0);
    cairo_move_to(cr, 24, b - 16);
    cairo_line_to(cr, 27, b - 16);
    set_rgb(cr, {1, 1, 1}, 0.45);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Taxi sign, door line, lights.
    rounded_rect(cr, 18, b - 21.5, 6, 2.6, 0.8);
    solid(cr, hex(0xFBF3D0), 18, b - 21.5, 24, b - 19, 0);
    cairo_move_to(cr, 21.5, b - 12.5);
    cairo_line_to(cr, 21.5, b - 6);
    set_rgb(cr, shade(taxi, 0.65), 0.8);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    // The taxi's checker band along its side, as on its roof.
    checkers(cr, 10, b - 11.2, 10, 1, 3, 3);
    rounded_rect(cr, 40.5, b - 11, 2.5, 2, 0.6);
    set_rgb(cr, hex(0xFFF4B0));
    cairo_fill(cr);
    rounded_rect(cr, 7, b - 10.5, 1.8, 2, 0.5);
    set_rgb(cr, hex(0xD8302A));
    cairo_fill(cr);
    cairo_restore(cr);
    wheel(cr, 14, b - 3.8, 3.8, turn);
    wheel(cr, 35, b - 3.8, 3.8, turn);
}

void draw_train_side(cairo_t* cr, rgb colour, int frame)
{
    const double b = side_baseline, turn = frame * M_PI / 8;
    // The carriage, neutral brown with a stripe in the player's colour.
    rgb body = hex(0x8A6A4F);
    rounded_rect(cr, 1.5, b - 15, 18, 11, 1.5);
    solid(cr, body, 1.5, b - 15, 19.5, b - 4, 1.2);
    rounded_rect(cr, 1, b - 17, 19, 2.6, 1.2);
    solid(cr, shade(body, 0.7), 1, b - 17, 20, b - 14.5, 0);
    for (double x : {3.5, 8.5, 13.5}) {
        rounded_rect(cr, x, b - 13, 3.5, 3.5, 0.6);
        set_rgb(cr, hex(0xF3E7C4));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 2, b - 8.5, 17, 1.6);
    set_rgb(cr, colour);
    cairo_fill(cr);
    // Coupling.
    cairo_rectangle(cr, 19, b - 6.5, 3, 1.4);
    set_rgb(cr, chassis);
    cairo_fill(cr);
    // The engine: cab at the back, boiler to the front, chimney on top.
    rounded_rect(cr, 21.5, b - 6.5, 25, 2.8, 0.6);
    solid(cr, chassis, 21.5, b - 6.5, 46.5, b - 3.7, 0);
    rounded_rect(cr, 28, b - 14.5, 16, 8.5, 4);
    solid(cr, colour, 28, b - 14.5, 44, b - 6, 1.2);
    rounded_rect(cr, 21.5, b - 19, 8, 13, 1);
    solid(cr, shade(colour, 0.78), 21.5, b - 19, 29.5, b - 6, 1.2);
    rounded_rect(cr, 20.5, b - 20.5, 10, 2.2, 0.8);
    solid(cr, chassis, 20.5, b - 20.5, 30.5, b - 18.3, 0);
    rounded_rect(cr, 23.5, b - 17, 4, 4, 0.6);
    set_rgb(cr, hex(0xF3E7C4));
    cairo_fill(cr);
    cairo_move_to(cr, 38.5, b - 14.3);
    cairo_line_to(cr, 38.5, b - 19);
    cairo_line_to(cr, 42.5, b - 19);
    cairo_line_to(cr, 42, b - 14.3);
    cairo_close_path(cr);
    solid(cr, hex(0x303238), 38.5, b - 19, 42.5, b - 14, 0);
    cairo_arc(cr, 33.5, b - 14.5, 1.8, M_PI, 2 * M_PI);
    solid(cr, hex(0xD9A93A), 31.5, b - 16.5, 35.5, b - 14.5, 0);
    rounded_rect(cr, 45.5, b - 7.5, 2, 3, 0.5);
    solid(cr, buffer_red, 45.5, b - 7.5, 47.5, b - 4.5, 0);
    // Wheels and the coupling rod that follows the drive wheels round.
    wheel(cr, 5.5, b - 3, 3, turn);
    wheel(cr, 15.5, b - 3, 3, turn);
    wheel(cr, 26, b - 3.6, 3.6, turn);
    wheel(cr, 34, b - 3.6, 3.6, turn);
    wheel(cr, 42, b - 2.8, 2.8, turn);
    double rx = std::cos(turn * 4) * 1.6, ry = std::sin(turn * 4) * 1.6;
    cairo_move_to(cr, 26 + rx, b - 3.6 + ry);
    cairo_line_to(cr, 34 + rx, b - 3.6 + ry);
    set_rgb(cr, hex(0xC9CED6));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // Steam: a puff leaves the chimney and drifts back as it grows.
    for (int k = 0; k < 2; k++) {
        double t = (frame + k * 2) / 4.0; // 0..1 along the puff's life
        double x = 40.5 - t * 10, y = b - 19 - t, r = 1.4 + t * 1.6;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95 - t * 0.55);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.55, 0.58, 0.62, 0.5 - t * 0.3);
        cairo_set_line_width(cr, 0.7);
        cairo_stroke(cr);
    }
}
