// The board view (described in view.h): geometry, the backdrop, and the
// board's passes with its stations, tiles, scenery and the dragged line.
//
//   geometry     cell_size, board_origin, board_bottom
//   scissor      hold_scissor, scissor_to, scissor_off
//   screen       draw_background, draw_board_screen
//   pictures     picture, draw_slot
//   stations     draw_station
//   cells        draw_tile, draw_scenery_cell
//   drag         in_dragged_line, draw_dragged_line
//   board        draw_board, draw_board_layers, moving_box
//   cursor       player_colour, draw_key_cursor
#include "boardview/view.h"

#include "board/play_globals.h"
#include "boardview/view_batch.h"
#include "boardview/view_still.h"
#include "core/state.h"
#include "gfx/image.h"
#include "gfx/rect.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "play/play.h"
#include "save/players.h"

#include <GL/glew.h>
#include <algorithm>
#include <cmath>

// ---- geometry ----------------------------------------------------------

float cell_size()
{
    return 48 * board_scale;
}

static bool any_station_on(const board* b, int side)
{
    const cell stations[4] = {b->start1, b->end1, b->start2, b->end2};
    for (int i = 0; i < 4; i++)
        if (!(stations[i] == no_cell) && station_side(b, stations[i]) == side)
            return true;
    return false;
}

vec2 board_origin(const board* b)
{
    // Half the side as a real number: whole-number division would put an
    // odd-sized board half a cell off centre.
    float half = b->n / 2.0f;
    float c = cell_size();
    vec2 o = {virtual_width / 2 - half * c - 24, virtual_height / 2 - half * c};
    // The offsets are virtual pixels and do not scale with the board.
    if (b->n == 4 && any_station_on(b, dir_up))
        o.y = any_station_on(b, dir_down) ? 52 : o.y - 24;
    if (b->n == 5) {
        if (any_station_on(b, dir_down))
            o.y += 10;
        if (any_station_on(b, dir_up))
            o.y -= 38;
    }
    return o;
}

float board_bottom(const board* b)
{
    float y = board_origin(b).y;
    return any_station_on(b, dir_down) ? y - cell_size() : y;
}

// ---- screen ------------------------------------------------------------

/*
 * The backdrop is the picture at 15 % over white. Blending it onto a white
 * screen every frame makes a software renderer read, mix and write every
 * pixel; instead the texture stage works out the same mix, picture * w +
 * white * (1 - w) with w = 0.15 times the texel's alpha, and the quad is
 * drawn opaque. For an opaque picture w is the colour's alpha and one
 * stage does it. Otherwise stage 0 passes the texel on with w as its
 * alpha and stage 1 mixes it with white by that (stage 1 needs a texture
 * bound to take part; it samples the same one and ignores it). Where the
 * picture does not reach an edge of the screen, a white clear fills in
 * first.
 */
static const float backdrop_strength = 0.15f;

// ---- scissor -------------------------------------------------------------

/*
 * While a box is held, every scissor the board's drawing sets is cut down
 * to it, and turning the scissor off leaves the held box in force: the
 * drawing then changes no pixel outside it, and inside it every pixel it
 * does change is the one it would have drawn unheld.
 */
static bool holding = false;
static pixel_box held;

void hold_scissor(const pixel_box* box)
{
    holding = box != nullptr;
    if (box)
        held = *box;
    scissor_off();
}

void scissor_to(pixel_box box)
{
    if (holding) {
        box.x0 = std::max(box.x0, held.x0);
        box.y0 = std::max(box.y0, held.y0);
        box.x1 = std::max(box.x0, std::min(box.x1, held.x1));
        box.y1 = std::max(box.y0, std::min(box.y1, held.y1));
    }
    glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    glEnable(GL_SCISSOR_TEST);
}

void scissor_off()
{
    if (holding) {
        glScissor(held.x0, held.y0, held.x1 - held.x0, held.y1 - held.y0);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

// Whether the picture, drawn size units wide centred on c, covers the
// whole virtual screen.
static bool covers_screen(const image* pic, float size, vec2 c)
{
    float hx = 0, hy = 0;
    for (int i = 0; i < 12; i += 2) {
        hx = std::fmax(hx, std::fabs(pic->vertices[i]) * size);
        hy = std::fmax(hy, std::fabs(pic->vertices[i + 1]) * size);
    }
    return c.x - hx <= 0 && c.x + hx >= virtual_width && c.y - hy <= 0 && c.y + hy >= virtual_height;
}

static void clear_to_white()
{
    // A clear held to the viewport costs far less than a quad of its size.
    GLfloat was[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, was);
    scissor_to({(int)viewport_x, (int)viewport_y, (int)(viewport_x + viewport_width),
                (int)(viewport_y + viewport_height)});
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(was[0], was[1], was[2], was[3]);
    scissor_off();
}

// The texture environment's colour operands: source and operand of slot k.
static void combine_rgb(int k, GLint source, GLint operand)
{
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB + k, source);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB + k, operand);
}
static void combine_alpha(int k, GLint source)
{
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA + k, source);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA + k, GL_SRC_ALPHA);
}

// Sets the texture stages up for the mix with white (the colour's alpha
// being 0.15); pic->draw then binds the picture on stage 0.
static void mix_with_white(const image* pic)
{
    const GLfloat white[4] = {1, 1, 1, 1};
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, white);
    if (vb_opaque(pic)) {
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
        combine_rgb(0, GL_TEXTURE, GL_SRC_COLOR);
        combine_rgb(1, GL_CONSTANT, GL_SRC_COLOR);
        combine_rgb(2, GL_PRIMARY_COLOR, GL_SRC_ALPHA);
        return;
    }
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    combine_rgb(0, GL_TEXTURE, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    combine_alpha(0, GL_TEXTURE);
    combine_alpha(1, GL_PRIMARY_COLOR);

    glActiveTexture(GL_TEXTURE1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, pic->texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, white);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_INTERPOLATE);
    combine_rgb(0, GL_PREVIOUS, GL_SRC_COLOR);
    combine_rgb(1, GL_CONSTANT, GL_SRC_COLOR);
    combine_rgb(2, GL_PREVIOUS, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_REPLACE);
    combine_alpha(0, GL_CONSTANT);
    glActiveTexture(GL_TEXTURE0);
}

// A point in the current model units (an unrotated transform of
// translations and scales) in window pixels.
static vec2 to_window(float x, float y)
{
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    float sx = viewport_width / virtual_width, sy = viewport_height / virtual_height;
    return {viewport_x + (m[12] + m[0] * x) * sx, viewport_y + (m[13] + m[5] * y) * sy};
}

/*
 * Whether the board's ground paints over whatever is under it: drawn at
 * full strength, with every ground picture in use opaque. *covers tells
 * whether each of those pictures' quads also covers its whole cell.
 */
static bool ground_opaque(const board* b, bool* covers)
{
    *covers = true;
    if (board_opacity < 1)
        return false;
    int n = b->n;
    bool used[2] = {false, false};
    for (int i = 0; i < n * n; i++)
        used[conn_mask(b->ground[i]) ? 0 : 1] = true;
    const int slots[2] = {slot_land + b->theme, slot_water};
    for (int k = 0; k < 2; k++) {
        if (!used[k])
            continue;
        const image* pic = get_image(slots[k]);
        if (!vb_opaque(pic))
            return false;
        // Lower-left and upper-right corners of its quad, a cell being 1.
        if (pic->vertices[4] > -0.5f || pic->vertices[5] > -0.5f || pic->vertices[2] < 0.5f
            || pic->vertices[3] < 0.5f)
            *covers = false;
    }
    return true;
}

/*
 * The window pixels that the opaque ground is sure to paint over, a pixel
 * in from its edges (the rasterizer's rounding at an edge is its own
 * business); an empty box when it may not. The backdrop need not be drawn
 * there.
 */
static pixel_box ground_box(const board* b, vec2 o, float c)
{
    pixel_box none = {0, 0, 0, 0};
    bool covers;
    if (!ground_opaque(b, &covers) || !covers)
        return none;
    int n = b->n;
    vec2 lo = to_window(o.x, o.y), hi = to_window(o.x + n * c, o.y + n * c);
    pixel_box box = {(int)std::ceil(lo.x) + 1, (int)std::ceil(lo.y) + 1, (int)std::floor(hi.x) - 1,
                     (int)std::floor(hi.y) - 1};
    if (box.x1 <= box.x0 || box.y1 <= box.y0)
        return none;
    return box;
}

// The backdrop picture's quad, drawn with the stages set up; around the
// hole only, when there is one, as four strips held by the scissor test
// (each pixel drawn is the one the whole quad would have drawn).
static void draw_backdrop_quad(image* pic, const pixel_box& hole)
{
    if (hole.x1 <= hole.x0) {
        pic->draw();
        return;
    }
    const int far = 1 << 14;
    const pixel_box strips[4] = {{0, 0, far, hole.y0}, {0, hole.y1, far, far},
                                 {0, hole.y0, hole.x0, hole.y1}, {hole.x1, hole.y0, far, hole.y1}};
    for (const pixel_box& s : strips) {
        scissor_to(s);
        pic->draw();
    }
    scissor_off();
}

static void draw_background_around(const pixel_box& hole)
{
    image* pic = get_image(background_picture.slot);
    float size = 3 * virtual_width;
    if (!pic || !covers_screen(pic, size, background_picture.centre))
        clear_to_white();
    if (pic) {
        // The texture stages, their bindings and the switches come back
        // as they were.
        glPushAttrib(GL_TEXTURE_BIT | GL_ENABLE_BIT | GL_SCISSOR_BIT);
        glDisable(GL_BLEND);
        mix_with_white(pic);
        glColor4f(1, 1, 1, backdrop_strength);
        glPushMatrix();
        glTranslatef(background_picture.centre.x, background_picture.centre.y, 0);
        glScalef(size, size, 1);
        draw_backdrop_quad(pic, hole);
        glPopMatrix();
        glPopAttrib();
        glActiveTexture(GL_TEXTURE0);
    }
    // As a blended backdrop would leave it: blending on, texturing off.
    glEnable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

void draw_background()
{
    draw_background_around(pixel_box{0, 0, 0, 0});
}

// The backdrop (for the still layer) and the board's given layers.
static void draw_screen_layers(int layers)
{
    const board* b = current_board;
    vec2 o = board_origin(b);
    float c = cell_size();
    // The opaque ground paints over most of the backdrop under the board:
    // leaving that part out saves a software renderer a third of the frame.
    if (layers & layer_still)
        draw_background_around(ground_box(b, o, c));
    glPushMatrix();
    glTranslatef(o.x, o.y, 0);
    glScalef(c, c, 1);
    if (layers == layer_moving) {
        // Inside the box the moving layer reaches, the still layer under
        // it and then the moving layer itself, as a whole frame draws them.
        pixel_box box = moving_box(b);
        glPopMatrix();
        if (box.x1 <= box.x0 || box.y1 <= box.y0)
            return;
        hold_scissor(&box);
        draw_screen_layers(layer_still | layer_moving);
        hold_scissor(nullptr);
        return;
    }
    draw_board_layers(b, layers);
    glPopMatrix();
}

static void draw_still_screen()
{
    draw_screen_layers(layer_still);
}

/*
 * A software renderer spends most of a board's frame filling the ground,
 * the tiles and the banks, and while a line is dragged or the train rides
 * nearly all of that stays as it was: the still layer then comes from its
 * copy in one pass, and only what moves is drawn again.
 */
void draw_board_screen()
{
    if (!current_board) {
        draw_background();
        return;
    }
    if (!draw_still_layer(current_board, draw_still_screen)) {
        draw_screen_layers(layer_all);
        return;
    }
    draw_screen_layers(layer_moving);
    draw_screen_layers(layer_top);
}

// ---- pictures ------------------------------------------------------------

static void draw_slot(int slot)
{
    vb_draw(slot);
}

// ---- stations ------------------------------------------------------------

static bool is_blue_station(const board* b, cell c)
{
    return !(b->start2 == no_cell) && (c == b->start2 || c == b->end2);
}

// One station, drawn from the centre of its edge cell: its square one cell
// outward, the base (fading from land to the station picture as the puzzle
// is solved; blue stations show whether they are joined), the mark, and
// corner pieces where the edge cell's track does not run along the edge.
static void draw_station(const board* b, cell c, bool blue, float a)
{
    int side = station_side(b, c);
    int m = conn_mask(b->ground[cell_index(b, c)]);
    float dx = side == dir_left ? -1 : side == dir_right ? 1 : 0;
    float dy = side == dir_down ? -1 : side == dir_up ? 1 : 0;
    vb_translate(dx, dy);

    if (blue) {
        vb_colour(1, 1, 1, a);
        draw_slot(blue_link ? slot_blue_joined : slot_water);
    } else {
        vb_colour(1, 1, 1, (1 - solved_highlight) * a);
        draw_slot(slot_land + b->theme);
        vb_colour(1, 1, 1, solved_highlight * a);
        draw_slot(slot_station_base);
    }

    int mark = side == dir_left ? slot_mark_left : side == dir_right ? slot_mark_right
             : side == dir_down ? slot_mark_bottom : slot_mark_top;
    // An unjoined blue station's mark fades with the stations at completion
    // (and with the board between puzzles).
    vb_colour(1, 1, 1, blue && !blue_link ? solved_highlight * a : a);
    draw_slot(mark);

    vb_colour(1, 1, 1, a);
    int lack = ~m;
    if (side == dir_left || side == dir_right) {
        if (lack & dir_up)
            draw_slot(side == dir_left ? slot_corner + 2 : slot_corner + 1);
        if (lack & dir_down)
            draw_slot(side == dir_left ? slot_corner + 3 : slot_corner + 0);
    } else {
        if (lack & dir_left)
            draw_slot(side == dir_up ? slot_corner + 0 : slot_corner + 1);
        if (lack & dir_right)
            draw_slot(side == dir_up ? slot_corner + 3 : slot_corner + 2);
    }
    vb_translate(-dx, -dy);
}

// ---- cells ---------------------------------------------------------------

void draw_tile(const board* b, int col, int row)
{
    int v = b->tiles[row * b->n + col];
    if (colour_code(v) == 0) {
        draw_slot(slot_track + conn_mask(v));
        return;
    }
    int f = colour_code(v);
    bool home = colour_code(b->ground[row * b->n + col]) == f;
    float s = home ? 20 * flower_scale / 48 : 20.0f / 48;
    vb_push();
    if (home)
        vb_rotate(flower_spin);
    vb_scale(s, s);
    draw_slot(slot_flower + f - 1);
    vb_pop();
}

void draw_scenery_cell(const board* b, int col, int row)
{
    for (const scenery_item* it = b->scenery[row * b->n + col]; it; it = it->next) {
        vb_push();
        vb_translate(it->x - 0.5f, it->y - 0.5f);
        vb_scale(it->scale, it->scale);
        draw_slot(slot_tree + it->kind);
        vb_pop();
    }
}

// ---- drag ----------------------------------------------------------------

bool in_dragged_line(int col, int row)
{
    if (drag.state != 2)
        return false;
    return (drag.row != -1 && row == drag.row) || (drag.col != -1 && col == drag.col);
}

// The scissor box in window pixels of a rectangle given in the current
// model units (an unrotated transform of translations and scales).
static pixel_box window_box(float x, float y, float w, float h)
{
    vec2 lo = to_window(x, y), hi = to_window(x + w, y + h);
    return {(int)std::lround(lo.x), (int)std::lround(lo.y), (int)std::lround(hi.x), (int)std::lround(hi.y)};
}

static void clip_to(float x, float y, float w, float h)
{
    scissor_to(window_box(x, y, w, h));
}

/*
 * The dragged line is painted twice: once displaced by its offset o, and
 * once displaced by o - sign(o) * n, a whole board width back toward the
 * middle. Clipped to the board, the two copies together look like one line
 * that wraps around, whatever the offset (which never exceeds n).
 */
static float drag_clip_height(const board* b)
{
    return drag.row != -1 ? b->n + 0.25f : (float)b->n;
}

static void paint_dragged_copies(const board* b, void (*painter)(const board*, int, int))
{
    int n = b->n;
    bool row_drag = drag.row != -1;
    float o = row_drag ? drag.row_offset : drag.col_offset;
    for (int copy = 0; copy < 2; copy++) {
        float tx = row_drag ? o + 0.5f : drag.col + 0.5f;
        float ty = row_drag ? drag.row + 0.5f : o + 0.5f;
        vb_push();
        vb_translate(tx, ty);
        for (int i = 0; i < n; i++) {
            if (row_drag)
                painter(b, i, drag.row);
            else
                painter(b, drag.col, i);
            vb_translate(row_drag ? 1.0f : 0.0f, row_drag ? 0.0f : 1.0f);
        }
        vb_pop();
        float sign = (float)((o > 0) - (o < 0));
        o -= sign * n;
    }
}

void draw_dragged_line(const board* b, void (*painter)(const board*, int, int))
{
    vb_flush();
    clip_to(0, 0, (float)b->n, drag_clip_height(b));
    paint_dragged_copies(b, painter);
    vb_flush();
    scissor_off();
}

// ---- board ---------------------------------------------------------------

void draw_board(const board* b)
{
    draw_board_layers(b, layer_all);
}

void draw_board_layers(const board* b, int layers)
{
    int n = b->n;
    float a = board_opacity;
    bool dragging = drag.state == 2;
    bool still = layers & layer_still, moving = layers & layer_moving;

    /*
     * 1. Stations, the ground and the tiles, cell by cell from the bottom
     * row up. An opaque ground goes first, all of it, with blending off:
     * its pixels then owe nothing to what was under them, and a software
     * renderer neither reads that back nor keeps it where a tile of its
     * own is covered. Nothing else drawn here reaches into another cell
     * (stations sit in the cell outside their edge cell), so the order
     * changes no pixel.
     */
    bool covers;
    bool ground_first = ground_opaque(b, &covers);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    vb_reset();
    vb_push();
    vb_translate(0.5f, 0.5f);
    if (!still) {
    } else if (ground_first) {
        glDisable(GL_BLEND);
        vb_colour(1, 1, 1, a);
        for (int row = 0; row < n; row++)
            for (int col = 0; col < n; col++) {
                vb_push();
                vb_translate((float)col, (float)row);
                draw_slot(conn_mask(b->ground[row * n + col]) ? slot_land + b->theme : slot_water);
                vb_pop();
            }
        vb_flush();
    }
    glEnable(GL_BLEND);
    for (int row = 0; row < n && still; row++) {
        vb_push();
        for (int col = 0; col < n; col++) {
            cell c = {col, row};
            if (c == b->start1 || c == b->end1)
                draw_station(b, c, false, a);
            if (is_blue_station(b, c))
                draw_station(b, c, true, a);
            int g = b->ground[row * n + col];
            vb_colour(1, 1, 1, a);
            if (conn_mask(g)) {
                if (!ground_first)
                    draw_slot(slot_land + b->theme);
            } else {
                if (!ground_first)
                    draw_slot(slot_water);
                if (int code = colour_code(g)) {
                    bool flower_home = colour_code(b->tiles[row * n + col]) == code;
                    draw_slot((flower_home ? slot_square_flower : slot_square) + code - 1);
                }
            }
            if (!(dragging && in_dragged_line(col, row)))
                draw_tile(b, col, row);
            vb_translate(1, 0);
        }
        vb_pop();
        vb_translate(0, 1);
    }
    vb_pop();

    // 2. The dragged line's tiles.
    vb_colour(1, 1, 1, a);
    if (dragging && moving)
        draw_dragged_line(b, draw_tile);
    vb_flush();

    // 3. The grid.
    glDisable(GL_TEXTURE_2D);
    if (still) {
        glColor4f(0, 0, 0, a * 0.5f);
        glBegin(GL_LINES);
        for (int i = 0; i <= n; i++) {
            glVertex2f(0, (float)i);
            glVertex2f((float)n, (float)i);
            glVertex2f((float)i, 0);
            glVertex2f((float)i, (float)n);
        }
        glEnd();
    }

    // 4. The pressed or dragged row and column.
    if (moving && drag.row != -1)
        fill_rect(0, (float)drag.row, (float)n, 1, 0.85f, 0.85f, 0.85f, drag.row_alpha * 0.4f * a);
    if (moving && drag.col != -1)
        fill_rect((float)drag.col, 0, 1, (float)n, 0.85f, 0.85f, 0.85f, drag.col_alpha * 0.4f * a);

    // 5. Banks.
    glEnable(GL_TEXTURE_2D);
    vb_colour(1, 1, 1, a);
    if (still)
        draw_shorelines(b);
    vb_flush();

    // 6. The outline, hard-edged and opaque: it fades toward the white
    // backdrop by its colour instead.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    if (still)
        draw_outline(b, a);
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);

    // 7. Scenery, the dragged line's last so that it rides on top.
    glEnable(GL_TEXTURE_2D);
    vb_colour(1, 1, 1, a);
    vb_push();
    vb_translate(0.5f, 0.5f);
    for (int row = 0; row < n && still; row++)
        for (int col = 0; col < n; col++) {
            if (dragging && in_dragged_line(col, row))
                continue;
            vb_push();
            vb_translate((float)col, (float)row);
            draw_scenery_cell(b, col, row);
            vb_pop();
        }
    vb_pop();
    if (dragging && moving)
        draw_dragged_line(b, draw_scenery_cell);

    // 8. The train.
    if (layers & layer_top && game_state == state_solved)
        draw_train(b, solution_step - 1);
    vb_flush();
    glDisable(GL_TEXTURE_2D);

    // 9. The keyboard cursor, while moves are taken.
    if (layers & layer_top && key_cursor.shown && game_state == state_playing)
        draw_key_cursor(key_cursor.at, a);
}

/*
 * The window pixels that the moving layer may change: the dragged line's
 * pictures (measured through the batch, then cut to the line's clip) and
 * the pressed row's and column's highlights, two pixels wider all round
 * than the rasterizer could reach. The current transform is the board's.
 */
pixel_box moving_box(const board* b)
{
    int n = b->n;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto take = [&](float a0, float b0, float a1, float b1) {
        x0 = std::fmin(x0, a0);
        y0 = std::fmin(y0, b0);
        x1 = std::fmax(x1, a1);
        y1 = std::fmax(y1, b1);
    };
    if (drag.state == 2 && (drag.row != -1 || drag.col != -1)) {
        float m[4];
        vb_reset();
        vb_measure_begin();
        vb_push();
        vb_translate(0.5f, 0.5f);
        vb_colour(1, 1, 1, 1);
        paint_dragged_copies(b, draw_tile);
        paint_dragged_copies(b, draw_scenery_cell);
        vb_pop();
        vb_measure_end(&m[0], &m[1], &m[2], &m[3]);
        m[0] = std::fmax(m[0], 0.0f);
        m[1] = std::fmax(m[1], 0.0f);
        m[2] = std::fmin(m[2], (float)n);
        m[3] = std::fmin(m[3], drag_clip_height(b));
        if (m[0] < m[2] && m[1] < m[3])
            take(m[0], m[1], m[2], m[3]);
    }
    if (drag.row != -1)
        take(0, (float)drag.row, (float)n, drag.row + 1.0f);
    if (drag.col != -1)
        take((float)drag.col, 0, drag.col + 1.0f, (float)n);
    if (x0 > x1)
        return {0, 0, 0, 0};
    vec2 lo = to_window(x0, y0), hi = to_window(x1, y1);
    return {(int)std::floor(lo.x) - 2, (int)std::floor(lo.y) - 2, (int)std::ceil(hi.x) + 2,
            (int)std::ceil(hi.y) + 2};
}

// ---- cursor ----------------------------------------------------------------

// The colour of the player's engine: blue, red, yellow, green by slot.
vec4 player_colour()
{
    static const vec4 colours[player_slots] = {
        {0.15f, 0.35f, 0.90f, 1}, {0.85f, 0.12f, 0.10f, 1},
        {1.00f, 0.80f, 0.05f, 1}, {0.15f, 0.65f, 0.15f, 1},
    };
    return colours[active_player >= 0 && active_player < player_slots ? active_player : 0];
}

// A square band from inset `in` to inset `in + w` inside the cell.
static void cell_band(cell c, float in, float w, const vec4& colour)
{
    float x = c.col + in, y = c.row + in, s = 1 - 2 * in;
    fill_rect(x, y, s, w, colour);
    fill_rect(x, y + s - w, s, w, colour);
    fill_rect(x, y + w, w, s - 2 * w, colour);
    fill_rect(x + s - w, y + w, w, s - 2 * w, colour);
}

/*
 * A band of the player's colour a tenth of a cell wide, edged on both
 * sides with near-black, so that it stands out on land, water and track
 * alike, whatever the colour.
 */
void draw_key_cursor(cell c, float opacity)
{
    vec4 rim = {0.05f, 0.05f, 0.05f, opacity};
    vec4 colour = player_colour();
    colour.a = opacity;
    cell_band(c, 0.02f, 0.14f, rim);
    cell_band(c, 0.04f, 0.10f, colour);
}
