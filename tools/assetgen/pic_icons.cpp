// Flat symbols (town marker, clock, move arrows, the padlock of a mode not
// yet open), the flowers, the tiny scenery and the four title words.
#include "pic_parts.h"

#include <cmath>

// Paints small flat pictures with Cairo, each built back to front: shadow, lit fill, ink outline.
// The draw functions paint on a context supplied by the caller, while the picture functions each
// make a canvas, paint it and save it as a PNG. The fill and outline helpers keep Cairo's current
// path, so it must be cleared before the next shape or the two would be painted as one.
// gen_small_pictures runs the picture functions in turn and stops at the first failure.
static const char* const title_font = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";

// Paints the current path and then clears it for the next shape. The box from x0, y0 to x1, y1
// sets where the light runs, not the area filled; sh is the shadow's offset, and 0 leaves the
// shadow out.
static void solid(cairo_t* cr, rgb c, double x0, double y0, double x1, double y1, double sh = 1.5)
{
    if (sh > 0)
        drop_shadow(cr, sh, 0.3);
    fill_lit(cr, c, x0, y0, x1, y1);
    outline(cr, 1.2);
    cairo_new_path(cr);
}

// A map pin holding a little house: the towns of the route.
void draw_town_marker(cairo_t* cr)
{
    const double cx = 24, cy = 18, r = 14;
    cairo_move_to(cr, cx, 45);
    // Cairo's angles grow clockwise on the picture, so the arc runs from the lower left, about
    // (12.7, 26.2), over the top to the lower right, (35.3, 26.2). Cairo adds the line from the
    // tip to the arc's start, and closing the path draws the other flank.
    cairo_arc(cr, cx, cy, r, M_PI * 0.8, M_PI * 2.2);
    cairo_close_path(cr);
    solid(cr, hex(0xC0392B), cx - r, cy - r, cx + r, cy + r, 2.0);
    cairo_arc(cr, cx, cy, 10, 0, 2 * M_PI);
    set_rgb(cr, hex(0xFBF6EC));
    cairo_fill_preserve(cr);
    outline(cr, 0.8);
    cairo_new_path(cr);
    // The house: walls, roof, door.
    cairo_rectangle(cr, cx - 5, cy - 1, 10, 7);
    set_rgb(cr, wall_cream);
    cairo_fill_preserve(cr);
    outline(cr, 0.9);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 7, cy);
    cairo_line_to(cr, cx, cy - 7);
    cairo_line_to(cr, cx + 7, cy);
    cairo_close_path(cr);
    set_rgb(cr, roof_terracotta);
    cairo_fill_preserve(cr);
    outline(cr, 0.9);
    cairo_new_path(cr);
    cairo_rectangle(cr, cx - 1.3, cy + 2, 2.6, 4);
    set_rgb(cr, hex(0x6B4420));
    cairo_fill(cr);
}

// The bells come first so that the body hides their inner parts; the hub comes last and covers the
// point where the hands meet.
void draw_clock_icon(cairo_t* cr)
{
    const double cx = 24, cy = 25, r = 17;
    // Two bells and the ring on top.
    for (int s : {-1, 1}) {
        cairo_arc(cr, cx + s * 11, cy - 14, 5, 0, 2 * M_PI);
        solid(cr, hex(0xD64545), cx + s * 11 - 5, cy - 19, cx + s * 11 + 5, cy - 9, 1.2);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    solid(cr, hex(0xD64545), cx - r, cy - r, cx + r, cy + r, 2.0);
    cairo_arc(cr, cx, cy, r - 3.5, 0, 2 * M_PI);
    {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx - 4, cy - 4, 1, cx, cy, r);
        cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.88, 0.88, 0.85);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        outline(cr, 0.8);
        cairo_new_path(cr);
    }
    // The marks are 30 degrees apart and end 12.2 from the centre. Those at i = 0, 3, 6 and 9
    // start at 9, the others at 10.5, so the quarter hours are longer.
    for (int i = 0; i < 12; i++) {
        double a = i * M_PI / 6, r0 = i % 3 == 0 ? r - 8 : r - 6.5;
        cairo_move_to(cr, cx + std::cos(a) * r0, cy + std::sin(a) * r0);
        cairo_line_to(cr, cx + std::cos(a) * (r - 4.8), cy + std::sin(a) * (r - 4.8));
    }
    set_rgb(cr, hex(0x2B2B2B), 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - 9);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 6, cy + 2);
    set_rgb(cr, hex(0x2B2B2B));
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 1.8, 0, 2 * M_PI);
    set_rgb(cr, hex(0xD64545));
    cairo_fill(cr);
}

// Four arrows from a centre: the moves of rows and columns.
void draw_move_icon(cairo_t* cr)
{
    const double cx = 24, cy = 24;
    cairo_new_path(cr);
    // Each turn adds one arrow to the same path. Cairo stores path points already transformed, so
    // restoring the matrix doesn't move them, and a single call to solid gives the four arrows one
    // gradient across the whole icon.
    for (int i = 0; i < 4; i++) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_move_to(cr, -4, 4);
        cairo_line_to(cr, -4, 11);
        cairo_line_to(cr, -9, 11);
        cairo_line_to(cr, 0, 21);
        cairo_line_to(cr, 9, 11);
        cairo_line_to(cr, 4, 11);
        cairo_line_to(cr, 4, 4);
        cairo_restore(cr);
    }
    cairo_close_path(cr);
    solid(cr, hex(0x3FA34D), 4, 4, 44, 44, 2.0);
    cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI);
    solid(cr, hex(0xF4F0E8), cx - 5, cy - 5, cx + 5, cy + 5, 0);
}

// A brass padlock with a steel shackle, drawn on 24 x 24 units at twice
// that in pixels (it is shown 24 virtual pixels wide, which a large window
// doubles): laid over a mode's greyed picture in the play menu while the
// mode is still closed.
static int padlock(const std::string& out)
{
    canvas c(48, 48);
    cairo_t* cr = c.cr;
    cairo_scale(cr, 2, 2);
    // The shackle: a steel arch, its dark edge first, then the metal.
    for (int pass = 0; pass < 2; pass++) {
        cairo_new_path(cr);
        cairo_move_to(cr, 7, 12);
        cairo_line_to(cr, 7, 8);
        cairo_arc(cr, 12, 8, 5, M_PI, 2 * M_PI);
        cairo_line_to(cr, 17, 12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        if (pass == 0) {
            set_rgb(cr, outline_ink, 0.8);
            cairo_set_line_width(cr, 4.2);
        } else {
            set_rgb(cr, steel_light);
            cairo_set_line_width(cr, 2.4);
        }
        cairo_stroke(cr);
    }
    // The body, lit from the top left, with its shadow.
    rounded_rect(cr, 3.5, 10.5, 17, 11.5, 2.5);
    solid(cr, hex(0xE8C02E), 3.5, 10.5, 20.5, 22, 1.5);
    // The keyhole.
    cairo_arc(cr, 12, 15, 2, 0, 2 * M_PI);
    cairo_move_to(cr, 11, 16);
    cairo_line_to(cr, 13, 16);
    cairo_line_to(cr, 13.5, 19.5);
    cairo_line_to(cr, 10.5, 19.5);
    cairo_close_path(cr);
    set_rgb(cr, hex(0x2B2B2B));
    cairo_fill(cr);
    return c.save(out, "img/lock.png");
}

// Five petals round a yellow heart, on a 20 x 20 picture. The red flower
// has a cream dot on each petal, as the red squares have their studs, so
// it matches its square in shape as well as in colour: in greyscale and
// to many colour-blind players the red and the blue flower are one grey.
static int flower(const std::string& out, const char* name, rgb petal, bool dotted)
{
    canvas c(20, 20);
    cairo_t* cr = c.cr;
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < 5; i++) {
            double a = -M_PI / 2 + i * 2 * M_PI / 5;
            cairo_save(cr);
            cairo_translate(cr, 10 + std::cos(a) * 4.6 + (pass == 0 ? 0.8 : 0),
                            10 + std::sin(a) * 4.6 + (pass == 0 ? 0.8 : 0));
            cairo_rotate(cr, a);
            cairo_scale(cr, 1.0, 0.72);
            cairo_arc(cr, 0, 0, 4.3, 0, 2 * M_PI);
            cairo_restore(cr);
            if (pass == 0) {
                cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
                cairo_fill(cr);
            } else {
                fill_lit(cr, petal, 3, 3, 17, 17, 1.15, 0.85);
                outline(cr, 0.8);
                cairo_new_path(cr);
            }
        }
    for (int i = 0; dotted && i < 5; i++) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_arc(cr, 10 + std::cos(a) * 5.4, 10 + std::sin(a) * 5.4, 1.3, 0, 2 * M_PI);
        set_rgb(cr, wall_cream);
        cairo_fill_preserve(cr);
        outline(cr, 0.5);
        cairo_new_path(cr);
    }
    cairo_arc(cr, 10, 10, 2.8, 0, 2 * M_PI);
    fill_lit(cr, flower_heart, 8, 8, 12, 12, 1.2, 0.8);
    outline(cr, 0.7);
    cairo_new_path(cr);
    return c.save(out, name);
}

// The tiny scenery, each with a small shadow down and to the right.
static int acacia(const std::string& out)
{
    // The shadow, shifted by 2, just fits: it reaches 26 + 2 + 3.5 = 31.5 across and 12 + 2 + 5.5
    // = 19.5 down.
    canvas c(32, 20);
    cairo_t* cr = c.cr;
    // A flat umbrella crown seen from above: overlapping discs.
    static const double blobs[][3] = {{8, 9, 5}, {15, 7, 6}, {23, 8, 5.5}, {12, 12, 5}, {20, 12, 5.5}, {26, 11, 3.5}};
    cairo_new_path(cr);
    for (auto& b : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, b[0] + 2, b[1] + 2, b[2], 0, 2 * M_PI);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    cairo_push_group(cr);
    for (auto& b : blobs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, b[0], b[1], b[2], 0, 2 * M_PI);
    }
    fill_lit(cr, hex(0x6E8E3A), 3, 2, 29, 17, 1.25, 0.8);
    outline(cr, 1.0);
    cairo_new_path(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    for (auto& b : blobs) {
        cairo_arc(cr, b[0] - b[2] * 0.3, b[1] - b[2] * 0.35, b[2] * 0.35, 0, 2 * M_PI);
        set_rgb(cr, hex(0x9DBB5A), 0.6);
        cairo_fill(cr);
    }
    return c.save(out, "img/acacia.png");
}

static int bush(const std::string& out)
{
    canvas c(14, 9);
    cairo_t* cr = c.cr;
    static const double blobs[][3] = {{4.5, 4.5, 3.2}, {8.5, 3.8, 3.3}, {7, 5.5, 2.8}};
    for (int pass = 0; pass < 2; pass++) {
        cairo_new_path(cr);
        for (auto& b : blobs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, b[0] + (pass ? 0 : 1.2), b[1] + (pass ? 0 : 1.0), b[2], 0, 2 * M_PI);
        }
        if (pass == 0) {
            cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
            cairo_fill(cr);
        } else {
            fill_lit(cr, hex(0x3F7A2E), 1, 1, 12, 8, 1.3, 0.8);
            outline(cr, 0.8);
            cairo_new_path(cr);
        }
    }
    return c.save(out, "img/bush.png");
}

static int cactus(const std::string& out)
{
    canvas c(13, 15);
    cairo_t* cr = c.cr;
    // Builds the whole plant shifted by d, once for the shadow and once in place. The parts
    // overlap but run the same way round, so Cairo's default winding rule fills them as one shape
    // without holes.
    auto shape = [&](double d) {
        cairo_new_path(cr);
        rounded_rect(cr, 5 + d, 1 + d, 3, 13, 1.5);   // trunk
        rounded_rect(cr, 1.5 + d, 5 + d, 2.6, 6, 1.3); // left arm
        rounded_rect(cr, 1.5 + d, 9 + d, 4.5, 2.4, 1.2);
        rounded_rect(cr, 9 + d, 3 + d, 2.6, 6, 1.3);  // right arm
        rounded_rect(cr, 7 + d, 7 + d, 4.5, 2.4, 1.2);
    };
    shape(1.0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    cairo_push_group(cr);
    shape(0);
    fill_lit(cr, hex(0x5E9E5A), 1, 1, 12, 14, 1.25, 0.8);
    outline(cr, 0.8);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    return c.save(out, "img/cactus.png");
}

static int conifer(const std::string& out)
{
    canvas c(13, 20);
    cairo_t* cr = c.cr;
    auto shape = [&](double d) {
        cairo_new_path(cr);
        cairo_move_to(cr, 6.5 + d, 0.8 + d);
        cairo_line_to(cr, 11.8 + d, 17 + d);
        cairo_line_to(cr, 1.2 + d, 17 + d);
        cairo_close_path(cr);
    };
    shape(1.2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    // The trunk starts at y = 16 and the crown, painted later, reaches down to 17, so no gap
    // shows.
    rounded_rect(cr, 5.5, 16, 2, 3.5, 0.5);
    set_rgb(cr, wood_dark);
    cairo_fill(cr);
    shape(0);
    fill_lit(cr, hex(0x2F6B3A), 2, 2, 11, 17, 1.3, 0.8);
    outline(cr, 0.8);
    cairo_new_path(cr);
    // Tiers of branches.
    for (double y : {7.0, 11.5}) {
        // The half width grows with y, 1.8 at y = 7 and 3.15 at 11.5, which keeps the strokes just
        // inside the crown's sloping sides.
        cairo_move_to(cr, 6.5 - (y - 1) * 0.3, y);
        cairo_line_to(cr, 6.5, y - 1.5);
        cairo_line_to(cr, 6.5 + (y - 1) * 0.3, y);
    }
    set_rgb(cr, hex(0x1F4A28), 0.7);
    cairo_set_line_width(cr, 0.7);
    cairo_stroke(cr);
    return c.save(out, "img/conifer.png");
}

// The word in the player's colour: soft drop shadow, a thick dark rim, the
// letters lit from the top, and a gloss line along their upper half.
static int title_word(const std::string& out, const char* name, rgb colour)
{
    canvas c(368, 108);
    cairo_t* cr = c.cr;
    if (set_font_file(cr, title_font) < 0)
        return -1;
    const char* text = "Quorrin";
    cairo_set_font_size(cr, 96);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Centres the ink, not the advance, by taking off the ink's offset from the origin. Ink 300
    // wide with a bearing of 5 gives x = 29, so it runs from 34 to 334 with 34 left on each side.
    // The word then sits 2 pixels above the middle.
    double x = (368 - e.width) / 2 - e.x_bearing, y = (108 - e.height) / 2 - e.y_bearing - 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Shadow: a few widening strokes, faint.
    for (int i = 3; i >= 1; i--) {
        cairo_save(cr);
        cairo_translate(cr, 3, 4);
        cairo_new_path(cr);
        cairo_append_path(cr, p);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.09);
        // Widths of 15, 12 and 9 overlap most near the letters, so the shadow is darkest there and
        // fades outward.
        cairo_set_line_width(cr, 6 + i * 3);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, p);
    set_rgb(cr, shade(colour, 0.45));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    set_rgb(cr, {1, 1, 1});
    // Both strokes are centred on the outline, and the fill below covers their inner halves. What
    // stays visible is 1.7 pixels of white beside the letters, then the dark colour out to 3.5.
    cairo_set_line_width(cr, 3.4);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y + e.y_bearing + e.height);
    rgb a = shade(colour, 1.35), b = shade(colour, 0.85);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // Gloss over the upper part of the letters.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, 368, y + e.y_bearing + e.height * 0.42);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_path_destroy(p);
    return c.save(out, name);
}

int gen_small_pictures(const std::string& out)
{
    if (flower(out, "img/flred.png", flower_red, true) < 0 ||
        flower(out, "img/flwhite.png", flower_white, false) < 0 ||
        flower(out, "img/flblue.png", flower_blue, false) < 0)
        return -4;
    if (acacia(out) < 0 || bush(out) < 0 || cactus(out) < 0 || conifer(out) < 0)
        return -4;
    if (padlock(out) < 0)
        return -4;
    static const char* names[4] = {"img/title-blue.png", "img/title-red.png", "img/title-yellow.png",
                                   "img/title-green.png"};
    for (int i = 0; i < 4; i++) {
        int r = title_word(out, names[i], player_colour[i]);
        if (r < 0)
            return r;
    }
    return 0;
}
