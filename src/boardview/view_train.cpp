// The solution train (described in view.h): where on the route each car
// stands, how it is turned, and the engine with its carriages and smoke.
#include "boardview/view.h"

#include "boardview/view_batch.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "play/play.h"
#include "save/players.h"

#include <GL/glew.h>
#include <algorithm>
#include <cmath>

// The single direction bit that leads from a to its neighbour c.
static int toward(cell a, cell c)
{
    if (c.col < a.col)
        return dir_left;
    if (c.col > a.col)
        return dir_right;
    return c.row > a.row ? dir_up : dir_down;
}

route_place route_position(const board* b, int index)
{
    return path_position(b, b->route, index);
}

route_place path_position(const board* b, const std::vector<cell>& path, int index)
{
    int len = (int)path.size();
    route_place p;
    if (index < 0) {
        p.at = station_outside(b, b->start1);
        p.from = station_side(b, b->start1);
        p.to = opposite(p.from);
    } else if (index >= len) {
        p.at = station_outside(b, b->end1);
        p.to = station_side(b, b->end1);
        p.from = opposite(p.to);
    } else {
        p.at = path[index];
        p.from = index == 0 ? station_side(b, b->start1) : toward(p.at, path[index - 1]);
        p.to = index == len - 1 ? station_side(b, b->end1) : toward(p.at, path[index + 1]);
    }
    return p;
}

static vec2 side_point(int side)
{
    switch (side) {
    case dir_left: return {0, 0.5f};
    case dir_right: return {1, 0.5f};
    case dir_up: return {0.5f, 1};
    default: return {0.5f, 0};
    }
}

// Headings in degrees, counter-clockwise from +x: the way a car faces as it
// comes in through a side, and as it goes out through one.
static float entry_heading(int side)
{
    return side == dir_left ? 0 : side == dir_right ? 180 : side == dir_up ? 270 : 90;
}
static float exit_heading(int side)
{
    return side == dir_left ? 180 : side == dir_right ? 0 : side == dir_up ? 90 : 270;
}

void draw_on_path(int from, int to, int slot, bool as_sprite, const vec4& colour, float size)
{
    image* pic = get_image(slot);
    if (!pic)
        return;
    vec2 a = side_point(from), c = side_point(to);
    float in = entry_heading(from), out = exit_heading(to);
    // Halfway between the headings; on a curve that crosses 0 degrees the
    // plain average points backwards.
    float angle = (in + out) / 2;
    if (std::fabs(angle - out) > 90)
        angle += 180;
    vb_push();
    vb_translate((a.x + c.x) / 2, (a.y + c.y) / 2);
    vb_scale(size, size);
    vb_colour(colour.r, colour.g, colour.b, colour.a);
    if (as_sprite) {
        vb_draw_shadowed(pic, angle);
    } else {
        vb_rotate(angle);
        vb_draw(pic);
    }
    vb_pop();
}

static void draw_at(const board* b, int index, int slot, bool as_sprite, const vec4& colour, float size = 1)
{
    route_place p = route_position(b, index);
    vb_push();
    vb_translate((float)p.at.col, (float)p.at.row);
    draw_on_path(p.from, p.to, slot, as_sprite, colour, size);
    vb_pop();
}

/*
 * The engine leads at the ride's step; a quarter of the route's length in
 * carriages follows one cell apart (those still inside the start station
 * wait unseen). While the ride lasts, smoke trails from the engine back to
 * the start station, each puff fainter and larger than the one before.
 */
void draw_train(const board* b, int step)
{
    int len = (int)b->route.size();
    float a = board_opacity;
    vec4 white = {1, 1, 1, a};
    int slot = active_player >= 0 && active_player < player_slots ? active_player : 0;
    draw_at(b, step, slot_engine + slot, true, white);

    int carriages = (len + 3) / 4;
    for (int i = 1; i <= carriages; i++) {
        int k = std::min(step, len) - i;
        if (k < -1 || k >= len)
            continue;
        draw_at(b, k, slot_carriage + ((len ^ i) & 3), true, white);
    }

    if (step < 0 || step > len + 1)
        return;
    int k = step == len + 1 ? len : step;
    float q = 1;
    int puff = slot_smoke;
    for (; k >= -1; k--) {
        draw_at(b, k, puff, false, {1, 1, 1, a * q * solution_glow}, 1 / q);
        q *= 0.85f;
        puff = std::min(puff + 1, slot_smoke + 2);
    }
}
