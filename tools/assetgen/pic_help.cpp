// The pictures of the "How to play" screen that the board's own pieces
// cannot show: the pointing hand that drags a tile, and the mouse with its
// left button lit. Flat symbols like the challenges' icons: lit from the
// top left, a thin dark outline and a soft shadow down and to the right.
//
//   hand    img/hand.png, 28 x 32: a pointing hand, the fingertip at the top
//   mouse   img/mouse.png, 32 x 44: a mouse from above, its cable going up
#include "pic_parts.h"

#include <cmath>

static const rgb skin = hex(0xF6D7B0), cuff = hex(0x3A62C9);

// ---- hand ----------------------------------------------------------------------

// The index finger points up from a closed fist, as the pointer does over
// a tile the player presses on.
static int hand(const std::string& out)
{
    canvas c(28, 32);
    cairo_t* cr = c.cr;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The fist with the finger, one outline.
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 15);
    cairo_line_to(cr, 9, 4.5);
    cairo_arc(cr, 11.5, 4.5, 2.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, 14, 13);
    cairo_arc(cr, 16.3, 13.6, 2.3, M_PI, 2 * M_PI);
    cairo_arc(cr, 20.6, 14.6, 2.2, M_PI, 2 * M_PI);
    cairo_arc(cr, 24.4, 16.2, 2.0, M_PI, 2 * M_PI);
    cairo_line_to(cr, 26.4, 22);
    cairo_curve_to(cr, 26.4, 26, 23.5, 27.5, 20, 27.5);
    cairo_line_to(cr, 13, 27.5);
    cairo_curve_to(cr, 10, 27.5, 8, 25, 5.5, 21.5);
    cairo_line_to(cr, 2.4, 17.2);
    cairo_curve_to(cr, 1.2, 15.5, 3.5, 13.8, 5.2, 15.4);
    cairo_close_path(cr);
    drop_shadow(cr, 1.5, 0.3);
    fill_lit(cr, skin, 4, 2, 24, 28);
    outline(cr, 1.2);
    cairo_new_path(cr);
    // The creases between the folded fingers.
    for (double x : {18.5, 22.6}) {
        cairo_move_to(cr, x, 15.5);
        cairo_line_to(cr, x, 19.5);
    }
    set_rgb(cr, outline_ink, outline_alpha);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // The cuff.
    rounded_rect(cr, 11, 27.5, 13, 4, 1.2);
    fill_lit(cr, cuff, 11, 27.5, 24, 31.5);
    outline(cr, 1.0);
    cairo_new_path(cr);
    return c.save(out, "img/hand.png");
}

// ---- mouse ---------------------------------------------------------------------

static void mouse_body(cairo_t* cr)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 5, 19);
    cairo_curve_to(cr, 5, 10, 9, 7, 16, 7);
    cairo_curve_to(cr, 23, 7, 27, 10, 27, 19);
    cairo_line_to(cr, 27, 30);
    cairo_curve_to(cr, 27, 38, 22, 42, 16, 42);
    cairo_curve_to(cr, 10, 42, 5, 38, 5, 30);
    cairo_close_path(cr);
}

// A pale grey mouse; the left button the colour of a lit coloured square,
// so it reads as the one to press, the right one plain.
static int mouse(const std::string& out)
{
    canvas c(32, 44);
    cairo_t* cr = c.cr;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The cable, curling up out of the picture.
    cairo_move_to(cr, 16, 7);
    cairo_curve_to(cr, 16, 3, 20, 3, 19, 0);
    set_rgb(cr, outline_ink, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);

    mouse_body(cr);
    drop_shadow(cr, 1.5, 0.3);
    fill_lit(cr, hex(0xE8E6E1), 5, 7, 27, 42);
    outline(cr, 1.2);
    cairo_new_path(cr);

    // The left button, lit.
    cairo_save(cr);
    mouse_body(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 5, 7, 11, 13);
    fill_lit(cr, shade(square_red, 1.1), 5, 7, 16, 20);
    cairo_new_path(cr);
    cairo_restore(cr);
    // The buttons' seams and the wheel.
    cairo_move_to(cr, 16, 7.5);
    cairo_line_to(cr, 16, 20);
    cairo_move_to(cr, 5.5, 20);
    cairo_line_to(cr, 26.5, 20);
    set_rgb(cr, outline_ink, outline_alpha);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    rounded_rect(cr, 14.6, 10, 2.8, 6, 1.4);
    set_rgb(cr, hex(0x6E6B66));
    cairo_fill(cr);
    // A highlight along the upper left of the body.
    cairo_move_to(cr, 8, 30);
    cairo_curve_to(cr, 8, 25, 8, 23, 9, 22);
    set_rgb(cr, {1, 1, 1}, 0.6);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return c.save(out, "img/mouse.png");
}

int gen_help_pictures(const std::string& out)
{
    if (hand(out) < 0 || mouse(out) < 0)
        return -4;
    return 0;
}
