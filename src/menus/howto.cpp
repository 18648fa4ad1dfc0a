// The "How to play" screen (described in howto.h).
//
//   widgets   the texts of both pages, the buttons
//   opening   open_howto, howto_key, leaving_for_howto, back_from_howto
//   pictures  the little boards and strips drawn from the board's pieces
//   pages     laying out and showing one page, turning it
//   screen    enter, leave, draw, the key handler, the record
#include "menus/howto.h"

#include "gfx/image.h"
#include "gfx/rect.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "menus/heading.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "save/players.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

// ---- widgets -----------------------------------------------------------------

msg howto_title("How to play", 0, 0, 256, true);

msg board_tip[board_tips] = {
    {"Drag a tile to move its whole row or column. A tile pushed off one edge comes back at the other.",
     0, 0, 0, false},
    {"Join the two stations with track; it cannot cross water. Then the train rides it.", 0, 0, 0, false},
    {"Join the blue stations as well: in the challenges that earns more time or more moves.", 0, 0, 0,
     false},
    {"A flower left on the square of its own colour when the track is done earns 10 bonus points.", 0, 0,
     0, false},
};

msg mouse_tip("Press on a tile and drag it sideways or up and down. Click the buttons of the menus.", 0, 0,
              0, false);

msg key_name[key_rows] = {
    {"Arrows", 0, 0, 0, true},         {"Shift+arrow, Space+arrow", 0, 0, 0, true},
    {"Ctrl+Z, Backspace", 0, 0, 0, true}, {"H", 0, 0, 0, true},
    {"Tab, Shift+Tab", 0, 0, 0, true}, {"Enter, Space", 0, 0, 0, true},
    {"Escape", 0, 0, 0, true},         {"F1", 0, 0, 0, true},
};
msg key_deed[key_rows] = {
    {"Move the cursor frame on the board.", 0, 0, 0, false},
    {"Move the cursor's row or column one cell.", 0, 0, 0, false},
    {"Take back a move in Practice.", 0, 0, 0, false},
    {"Show a hint in Practice.", 0, 0, 0, false},
    {"Move the yellow focus frame in the menus.", 0, 0, 0, false},
    {"Press the framed button.", 0, 0, 0, false},
    {"Leave the screen; on the title it quits.", 0, 0, 0, false},
    {"How to play, on any menu.", 0, 0, 0, false},
};

button howto_back("Back", 0, 2, 108, true);
button howto_turn("Next", 0, 2, 108, true);

// The texts are smaller than the menus' own, so that a page holds them.
constexpr float tip_scale = 0.4f, key_scale = 0.36f;
// Wide enough for "Shift+arrow, Space+arrow" on one line.
constexpr float cap_width = 150;
// The sheet the pages are written on, over the map.
constexpr vec4 sheet_colour = {0.97f, 0.95f, 0.89f, 0.95f};
constexpr vec4 sheet_rim = {0.17f, 0.17f, 0.17f, 0.6f};
constexpr vec4 cap_colour = {1, 1, 1, 1};
constexpr vec4 cap_rim = {0.17f, 0.17f, 0.17f, 1};

// ---- opening -----------------------------------------------------------------

screen* howto_return = nullptr;
int howto_page = 0;

// From the opening until the screen is entered.
static bool opening = false;
// The screen "Back" or Escape last went back to, until it asks.
static screen* gone_back_to = nullptr;

void open_howto()
{
    screen* from = top_screen();
    // A change of screen already running would ignore this one.
    if (!from || from == &howto_screen || screen_transition_running())
        return;
    howto_return = from;
    gone_back_to = nullptr;
    opening = true;
    replace_screen(&howto_screen);
}

bool howto_key(int code)
{
    if (code != key_f1)
        return false;
    open_howto();
    return true;
}

bool leaving_for_howto()
{
    return opening;
}

bool back_from_howto(screen* s)
{
    if (!s || gone_back_to != s)
        return false;
    gone_back_to = nullptr;
    return true;
}

// ---- pictures ----------------------------------------------------------------

vec2 board_picture_at[board_tips];
vec2 mouse_picture_at;

// A picture of the table with its longer side `size`, its bottom-left
// corner at (x, y).
static void put(int slot, float x, float y, float size, float alpha = 1)
{
    image* pic = get_image(slot);
    if (!pic)
        return;
    glColor4f(1, 1, 1, alpha);
    glPushMatrix();
    glTranslatef(x + size / 2, y + size / 2, 0);
    glScalef(size, size, 1);
    pic->draw();
    glPopMatrix();
}

// A picture at its own pixel size times s, bottom-left corner at (x, y).
static void put_native(int slot, float x, float y, float s = 1)
{
    image* pic = get_image(slot);
    if (!pic)
        return;
    float side = std::fmax(pic->width, pic->height) * s;
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    glTranslatef(x + pic->width * s / 2, y + pic->height * s / 2, 0);
    glScalef(side, side, 1);
    pic->draw();
    glPopMatrix();
}

// A land cell with a track piece on it.
static void put_track(int mask, float x, float y, float c)
{
    put(slot_land, x, y, c);
    put(slot_track + mask, x, y, c);
}

// A station's plot and its mark; `left` when the board lies to its right.
static void put_station(int base, bool left, float x, float y, float c)
{
    put(base, x, y, c);
    put(left ? slot_mark_left : slot_mark_right, x, y, c);
}

// An arrow in dark red from (x0, y) to (x1, y), its head at x1.
static void arrow(float x0, float x1, float y)
{
    float dir = x1 > x0 ? 1 : -1;
    fill_rect(std::fmin(x0, x1 - dir * 5), y - 1.5f, std::fabs(x1 - dir * 5 - x0), 3, dark_red);
    glColor4f(dark_red.r, dark_red.g, dark_red.b, 1);
    glBegin(GL_TRIANGLES);
    glVertex2f(x1, y);
    glVertex2f(x1 - dir * 6, y + 5);
    glVertex2f(x1 - dir * 6, y - 5);
    glEnd();
}

// The grid lines and the rim of an n x m board of cells c, as the board
// view draws them.
static void board_lines(float x, float y, int cols, int rows, float c)
{
    glColor4f(0, 0, 0, 0.5f);
    glBegin(GL_LINES);
    for (int i = 1; i < cols; i++) {
        glVertex2f(x + i * c, y);
        glVertex2f(x + i * c, y + rows * c);
    }
    for (int i = 1; i < rows; i++) {
        glVertex2f(x, y + i * c);
        glVertex2f(x + cols * c, y + i * c);
    }
    glEnd();
    outline_rect(x, y, cols * c, rows * c, 0, 0, 0, 1);
}

// A ring of track, rows from the bottom, with its middle row as given.
static void ring_board(const int middle[3], float x, float y)
{
    const float c = howto_cell;
    const int rows[3][3] = {{6, 3, 5}, {middle[0], middle[1], middle[2]}, {10, 3, 9}};
    glEnable(GL_TEXTURE_2D);
    for (int r = 0; r < 3; r++)
        for (int k = 0; k < 3; k++)
            put_track(rows[r][k], x + k * c, y + r * c, c);
    glDisable(GL_TEXTURE_2D);
    board_lines(x, y, 3, 3, c);
}

// Before and after a drag of the middle row one cell to the right: the
// tile that leaves the right edge comes back at the left and closes the
// ring. The hand presses on the row, which is lit as the game lights it.
static void draw_drag_picture(vec2 at)
{
    const float c = howto_cell;
    static const int before[3] = {0, 12, 12}, after[3] = {12, 0, 12};
    float y = at.y;
    ring_board(before, at.x, y);
    fill_rect(at.x, y + c, 3 * c, c, 0.85f, 0.85f, 0.85f, 0.4f);
    ring_board(after, at.x + 3 * c + 16, y);
    arrow(at.x + 3 * c + 3, at.x + 3 * c + 13, y + 1.5f * c);
    // The fingertip on the middle of the lit row.
    const float s = 0.6f;
    glEnable(GL_TEXTURE_2D);
    put_native(slot_hand, at.x + 1.5f * c - 11.5f * s, y + 1.5f * c - 32 * s, s);
    glDisable(GL_TEXTURE_2D);
}

// The strips are one row of bigger cells, a station at each end.
constexpr float strip_cell = 22;

// Two stations joined by a straight track, the player's engine on it.
static void draw_join_picture(vec2 at)
{
    const float c = strip_cell;
    float y = at.y + (48 - c) / 2;
    glEnable(GL_TEXTURE_2D);
    put_station(slot_station_base, true, at.x, y, c);
    for (int k = 1; k <= 3; k++)
        put_track(3, at.x + k * c, y, c);
    put_station(slot_station_base, false, at.x + 4 * c, y, c);
    int slot = active_player >= 0 && active_player < player_slots ? active_player : 0;
    glPushMatrix();
    glTranslatef(at.x + 2.5f * c, y + c / 2, 0);
    glScalef(c, c, 1);
    draw_shadowed(get_image(slot_engine + slot), c, 0, 1, 1, 1, 1);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    board_lines(at.x + c, y, 3, 1, c);
}

// The blue stations on their joined plots, a track between them.
static void draw_blue_picture(vec2 at)
{
    const float c = strip_cell;
    float y = at.y + (48 - c) / 2;
    glEnable(GL_TEXTURE_2D);
    put_station(slot_blue_joined, true, at.x, y, c);
    put_track(3, at.x + c, y, c);
    put_track(3, at.x + 2 * c, y, c);
    put_station(slot_blue_joined, false, at.x + 3 * c, y, c);
    glDisable(GL_TEXTURE_2D);
    board_lines(at.x + c, y, 2, 1, c);
}

// Water with a red flower standing on its lit square, and a blue flower
// on its way to the blue square beside it.
static void draw_flower_picture(vec2 at)
{
    const float c = strip_cell;
    float y = at.y + (48 - c) / 2;
    const float f = c * 20 / 48;
    glEnable(GL_TEXTURE_2D);
    put(slot_water, at.x, y, c);
    put(slot_square_flower + 0, at.x, y, c);
    put(slot_water, at.x + c, y, c);
    put(slot_square + 2, at.x + c, y, c);
    put(slot_water, at.x + 2 * c, y, c);
    put(slot_flower + 2, at.x + 2.5f * c - f / 2, y + (c - f) / 2, f);
    glDisable(GL_TEXTURE_2D);
    board_lines(at.x, y, 3, 1, c);
    arrow(at.x + 2.5f * c - f / 2 - 1, at.x + 1.5f * c + 3, y + c + 5);
}

static void (*const board_pictures[board_tips])(vec2) = {draw_drag_picture, draw_join_picture,
                                                          draw_blue_picture, draw_flower_picture};

// The widest picture of the board page: the two boards and the arrow.
constexpr float picture_width = 3 * howto_cell * 2 + 16;

// ---- pages -------------------------------------------------------------------

// The sheet reaches from the foot of the screen to just under the heading.
static float sheet_top()
{
    return howto_title.y - 4;
}

static void place(msg& m, float x, float width, float scale)
{
    m.x = x;
    m.width = width;
    m.scale = scale;
    m.layout();
}

// Four rows, each a picture and its text beside it, spread evenly between
// the heading and the buttons.
static void show_board_page()
{
    float w = virtual_width, left = 28, text_x = left + picture_width + 10;
    float top = sheet_top() - 6, bottom = howto_back.y + howto_back.h + 4;
    float pitch = (top - bottom) / board_tips;
    for (int k = 0; k < board_tips; k++) {
        float mid = top - (k + 0.5f) * pitch;
        board_picture_at[k] = {left, mid - 24};
        msg& t = board_tip[k];
        place(t, text_x, w - 20 - text_x, tip_scale);
        t.y = mid - t.h / 2;
        t.show();
    }
}

// The mouse and its text, then the keys, each on its cap, one row each.
static void show_controls_page()
{
    float w = virtual_width, left = 28;
    float top = sheet_top() - 6;
    image* mouse = get_image(slot_mouse);
    float mouse_h = mouse ? mouse->height : 44, mouse_w = mouse ? mouse->width : 32;
    mouse_picture_at = {left + (cap_width - mouse_w) / 2, top - mouse_h};
    float text_x = left + cap_width + 10;
    place(mouse_tip, text_x, w - 20 - text_x, tip_scale);
    mouse_tip.y = top - mouse_h / 2 - mouse_tip.h / 2;
    mouse_tip.show();

    // The rows share what is left above the buttons evenly.
    float keys_top = top - mouse_h - 4, bottom = howto_back.y + howto_back.h + 4;
    float pitch = (keys_top - bottom) / key_rows;
    for (int k = 0; k < key_rows; k++) {
        msg &name = key_name[k], &deed = key_deed[k];
        place(name, left, cap_width, key_scale);
        name.box_colour = cap_colour;
        name.border_colour = cap_rim;
        place(deed, text_x, w - 20 - text_x, key_scale);
        float mid = keys_top - (k + 0.5f) * pitch;
        name.y = mid - name.h / 2;
        deed.y = mid - deed.h / 2;
        name.show();
        deed.show();
    }
}

static void hide_pages()
{
    for (msg& m : board_tip)
        m.hide();
    mouse_tip.hide();
    for (int k = 0; k < key_rows; k++) {
        key_name[k].hide();
        key_deed[k].hide();
    }
}

static void show_page()
{
    hide_pages();
    howto_turn.text = howto_page == 0 ? "Next" : "Previous";
    howto_turn.show();
    if (howto_page == 0)
        show_board_page();
    else
        show_controls_page();
}

static void turn_page()
{
    howto_page = (howto_page + 1) % howto_pages;
    show_page();
}

// ---- screen ------------------------------------------------------------------

static void go_back()
{
    gone_back_to = howto_return ? howto_return : &title_screen;
    replace_screen(gone_back_to);
}

// "Back" in the middle of the foot, the page button at its right.
static void howto_enter()
{
    opening = false;
    howto_page = 0;
    float w = virtual_width;
    show_heading(howto_title);
    howto_back.x = (w - 108) / 2;
    howto_back.on_click = go_back;
    howto_back.show();
    howto_turn.x = w - 20 - 108;
    howto_turn.on_click = turn_page;
    show_page();
}

static void howto_leave()
{
    hide_pages();
    howto_title.hide();
    howto_back.hide();
    howto_turn.hide();
}

static void howto_draw()
{
    draw_backdrop(slot_playmenu_backdrop);
    float top = sheet_top();
    fill_rect(12, 0, virtual_width - 24, top, sheet_colour);
    outline_rect(12, 0, virtual_width - 24, top, sheet_rim);
    if (howto_page == 0) {
        for (int k = 0; k < board_tips; k++)
            board_pictures[k](board_picture_at[k]);
    } else {
        glEnable(GL_TEXTURE_2D);
        put_native(slot_mouse, mouse_picture_at.x, mouse_picture_at.y);
        glDisable(GL_TEXTURE_2D);
    }
}

// Escape goes back as "Back" does; F1 here has nothing more to open.
static bool howto_screen_key(int code)
{
    if (code == key_f1)
        return true;
    if (code != key_escape)
        return false;
    go_back();
    return true;
}

screen howto_screen = {howto_enter, howto_leave, howto_draw, nullptr, nullptr,
                       nullptr,     nullptr,     howto_screen_key, nullptr};
