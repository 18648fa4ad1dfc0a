// The Race's picture (described in race.h): the board with the car on it
// while it drives through the current puzzle, and the route bar along the
// top with the towns, the destination and both vehicles.
//
//   scale and colour   route_bar_scale, route_bar_colour
//   warning stripes    route_stripe_alpha, on_route_stripe, draw_stripes
//   car on the board   draw_car_on_board
//   route bar          destination_pin, draw_halo, draw_route_bar
//   draw               draw_race
#include "modes/race.h"

#include "board/board.h"
#include "board/play_globals.h"
#include "boardview/view.h"
#include "boardview/view_batch.h"
#include "gfx/image.h"
#include "gfx/rect.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "modes/flow.h"
#include "play/play.h"
#include "save/players.h"

#include <GL/glew.h>
#include <algorithm>
#include <cmath>

// ---- scale and colour ------------------------------------------------------

float route_bar_scale()
{
    return std::min(route_bar_length / ((float)route_length + 4), 5.0f);
}

vec4 route_bar_colour(int lead)
{
    lead = std::clamp(lead, 0, 20);
    return hsv_to_rgb(lead / 20.0f * 95 / 255, 0.8f, 0.6f);
}

// ---- warning stripes ----------------------------------------------------------

// Red and green are the pair that players with red-green colour blindness
// see alike, and in greyscale they are nearly one grey: the bar also says
// how close the race is by light stripes along its upper part, above the
// ticks, strongest while the car is level or ahead, gone once the train
// leads by 20 steps.
float route_stripe_alpha(int lead)
{
    lead = std::clamp(lead, 0, 20);
    return 0.45f * (1 - lead / 20.0f);
}

bool on_route_stripe(float x, float y)
{
    float t = std::fmod(x - y, route_stripe_period);
    if (t < 0)
        t += route_stripe_period;
    return t < route_stripe_width;
}

// The stripes over the band from (0, y0), w wide and route_stripe_height
// high, slanting up to the right at 45 degrees, white at the opacity: laid
// in slices half a unit high, each stripe's piece of a slice cut to the
// bar's ends (at the left, a letterboxed window would show it).
static void draw_stripes(float y0, float w, float alpha)
{
    if (alpha <= 0)
        return;
    const float slice = 0.5f;
    glColor4f(1, 1, 1, alpha);
    glBegin(GL_QUADS);
    for (float y = 0; y < route_stripe_height; y += slice) {
        // The stripes' left edges on this slice, where x - y is a
        // multiple of the period, from the last one left of x 0.
        float mid = y + slice / 2;
        for (float x = std::fmod(mid, route_stripe_period) - route_stripe_period; x < w; x += route_stripe_period) {
            float a = std::max(x, 0.0f), b = std::min(x + route_stripe_width, w);
            if (a >= b)
                continue;
            glVertex2f(a, y0 + y);
            glVertex2f(b, y0 + y);
            glVertex2f(b, y0 + y + slice);
            glVertex2f(a, y0 + y + slice);
        }
    }
    glEnd();
}

// ---- car on the board ------------------------------------------------------

// The stretch of the current puzzle runs from its start station (step
// stretch_start) through every cell of its track to its end station.
static void draw_car_on_board()
{
    const board* b = current_board;
    if (!b)
        return;
    int cells = (int)b->path1.size();
    int k = car.position - stretch_start - 1;
    if (k < -1 || k > cells)
        return;
    route_place p = path_position(b, b->path1, k);
    vec2 o = board_origin(b);
    float c = cell_size();
    glPushMatrix();
    glTranslatef(o.x, o.y, 0);
    glScalef(c, c, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    vb_reset();
    vb_translate((float)p.at.col, (float)p.at.row);
    draw_on_path(p.from, p.to, slot_car_sprite, true, {1, 1, 1, board_opacity});
    vb_flush();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}

// ---- route bar -------------------------------------------------------------

// Its top at the screen's top edge, so none of it is cut off.
vec2 destination_pin()
{
    return {((float)route_length + 4) * route_bar_scale() + 12, virtual_height - destination_pin_size / 2};
}

// A picture size units square centred at (x, y), white.
static void draw_picture(int slot, float x, float y, float size, bool shadowed)
{
    image* pic = get_image(slot);
    if (!pic)
        return;
    glPushMatrix();
    glTranslatef(x, y, 0);
    glScalef(size, size, 1);
    if (shadowed) {
        draw_shadowed(pic, size, 0, 1, 1, 1, 1);
    } else {
        glColor4f(1, 1, 1, 1);
        pic->draw();
    }
    glPopMatrix();
}

// The picture's outline in the plates' cream, 1.5 units wide: its shape
// drawn flat eight times around where it stands. The red pins would melt
// into a bar that is red itself while the race is even.
static void draw_halo(int slot, float x, float y, float size)
{
    image* pic = get_image(slot);
    if (!pic)
        return;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PRIMARY_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    glColor4f(plate_colour.r, plate_colour.g, plate_colour.b, 1);
    const float d = 1.5f, e = d * 0.7071f;
    const float around[8][2] = {{d, 0}, {-d, 0}, {0, d}, {0, -d}, {e, e}, {-e, e}, {e, -e}, {-e, -e}};
    for (const auto& o : around) {
        glPushMatrix();
        glTranslatef(x + o[0], y + o[1], 0);
        glScalef(size, size, 1);
        pic->draw();
        glPopMatrix();
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

/*
 * Positions along the bar are in steps of the route, s units each; the
 * first four steps are room before the start. The train's position counts
 * its steps inside the current puzzle while the solution ride lasts.
 */
static void draw_route_bar()
{
    float h = virtual_height;
    float s = route_bar_scale();
    float len = (float)route_length;
    const board* b = current_board;
    int ride = b ? std::min((int)b->route.size() + 1, solution_step) : 0;
    int train = train_progress + ride;
    vec4 colour = route_bar_colour(train - car.position);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
    fill_rect(0, h - 24.5f, (len + 4.5f) * s, 16, 0.5f, 0.5f, 0.5f, 1);
    fill_rect(0, h - 24, (len + 4) * s, 16, colour);
    draw_stripes(h - 8 - route_stripe_height, (len + 4) * s, route_stripe_alpha(train - car.position));

    glColor4f(colour.r / 4, colour.g / 4, colour.b / 4, colour.a);
    glBegin(GL_LINES);
    for (int x = 4; x <= (int)route_length + 3; x++) {
        glVertex2f(x * s, h - 22);
        glVertex2f(x * s, h - 18);
    }
    glVertex2f(4 * s, h - 20);
    glVertex2f((len + 4) * s, h - 20);
    glEnd();

    glEnable(GL_TEXTURE_2D);
    int x = 4;
    for (const board* stretch : race_boards) {
        draw_halo(slot_town_marker, x * s, h - 16, 24);
        draw_picture(slot_town_marker, x * s, h - 16, 24, false);
        x += (int)stretch->path1.size() + 1;
    }
    vec2 end = destination_pin();
    draw_halo(slot_town_marker, end.x, end.y, destination_pin_size);
    draw_picture(slot_town_marker, end.x, end.y, destination_pin_size, true);

    draw_picture(slot_car + car.position % 4, (car.position + 4) * s, h - 16, 32, true);
    int p = active_player >= 0 && active_player < player_slots ? active_player : 0;
    draw_picture(slot_train + 4 * p + (train + 4) % 4, (train + 4) * s, h - 16, 32, true);
    glDisable(GL_TEXTURE_2D);
}

// ---- draw ------------------------------------------------------------------

void draw_race()
{
    draw_board_screen();
    draw_car_on_board();
    draw_route_bar();
}
