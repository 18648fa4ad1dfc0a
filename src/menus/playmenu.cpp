// The play menu (described in playmenu.h).
//
//   modes     the entries, their group callbacks and the screens they open
//   locks     a closed mode: greyed, with its padlock, refusing a press
//   task      frameincrement
//   screen    layout, enter, leave, draw, Escape, the record
#include "menus/playmenu.h"

#include "audio/sound.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "menus/heading.h"
#include "menus/howto.h"
#include "menus/players.h"
#include "menus/title.h"
#include "modes/challenge.h"
#include "modes/flow.h"
#include "modes/practice.h"
#include "modes/race.h"
#include "save/players.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <GL/glew.h>
#include <algorithm>

constexpr float mode_width = 142, picture_size = 48, picture_margin = 4;

// The open modes' own lines; a closed one shows what opens it instead.
static const char* const mode_blurbs[mode_entries] = {
    "Race the car to ORMELUNE!", "Perfect your track-building skills.",
    "How far can you get in 5 minutes?", "How far can you get with 60 moves?"};

// The descriptions' texts are set by every enter, for the player's progress.
mode_entry mode_menu[mode_entries] = {
    {button("Race", 0, 0, mode_width, true), imgbox(), compoundwidget(), msg("", 0, 0, 0, true)},
    {button("Practice", 0, 0, mode_width, true), imgbox(), compoundwidget(), msg("", 0, 0, 0, true)},
    {button("Time Challenge", 0, 0, mode_width, true), imgbox(), compoundwidget(), msg("", 0, 0, 0, true)},
    {button("Move Challenge", 0, 0, mode_width, true), imgbox(), compoundwidget(), msg("", 0, 0, 0, true)},
};

msg playmenu_title("PLAY!", 0, 0, 256, true);
msg active_line("The active player is ", 54, 4, 148, false);
imgbox player_icon;
button switch_button("Switch", 0, 4, 64, true);
button playmenu_back("Back", 0, 2, 64, true);

static int train_slot()
{
    int slot = active_player >= 0 && active_player < player_slots ? active_player : 0;
    return slot_train + 4 * slot;
}

// ---- modes -------------------------------------------------------------------

static screen* mode_screen_of(int k)
{
    switch (k) {
    case mode_entry_race:
        return &race_screen;
    case mode_entry_practice:
        return &practice_screen;
    case mode_entry_time:
        return &time_challenge_screen;
    default:
        return &move_challenge_screen;
    }
}

// One description at a time along the bottom: the hovered entry's, or
// while the pointer is on none the one with the keyboard focus.
static int hovered_entry = -1, focused_entry = -1;
// The lower row's y, from the last enter.
static float lower_row = 0;

static void show_description()
{
    int k = hovered_entry >= 0 ? hovered_entry : focused_entry;
    for (int i = 0; i < mode_entries; i++) {
        msg& d = mode_menu[i].description;
        if (i != k) {
            d.hide();
            continue;
        }
        d.x = 64;
        d.width = virtual_width - 128;
        d.layout();
        // At 42, or lower where two lines would reach the lower row's
        // groups (a closed mode's condition, on the flattest screen).
        d.y = std::min(42.0f, lower_row - 4 - d.h);
        d.show();
    }
}

// The name's colour at rest: the default text, or the closed grey.
static vec4 name_colour(int k)
{
    return mode_menu[k].locked ? locked_grey : default_text_colour;
}

// Hovering a group: its button's text turns black (the group draws the
// frame; a closed mode's name stays grey) and the mode's description
// shows; leaving puts both back. The keyboard focus shows the description
// too.
template <int k> static void group_enter()
{
    mode_entry& e = mode_menu[k];
    e.name.highlight_colour = e.locked ? locked_grey : vec4{0, 0, 0, 1};
    hovered_entry = k;
    show_description();
}

template <int k> static void group_leave()
{
    mode_menu[k].name.highlight_colour = name_colour(k);
    if (hovered_entry == k)
        hovered_entry = -1;
    show_description();
}

template <int k> static void group_focus()
{
    focused_entry = k;
    show_description();
}

template <int k> static void group_blur()
{
    if (focused_entry == k)
        focused_entry = -1;
    show_description();
}

template <int k> static void group_click()
{
    replace_screen(mode_screen_of(k));
}

static void (*const enters[mode_entries])() = {group_enter<0>, group_enter<1>, group_enter<2>, group_enter<3>};
static void (*const leaves[mode_entries])() = {group_leave<0>, group_leave<1>, group_leave<2>, group_leave<3>};
static void (*const focuses[mode_entries])() = {group_focus<0>, group_focus<1>, group_focus<2>, group_focus<3>};
static void (*const blurs[mode_entries])() = {group_blur<0>, group_blur<1>, group_blur<2>, group_blur<3>};
static void (*const clicks[mode_entries])() = {group_click<0>, group_click<1>, group_click<2>, group_click<3>};

// ---- locks -------------------------------------------------------------------

// A closed mode's press: the sound of a refused action, and the menu stays.
static void refuse_locked()
{
    play(sound(snd_bad));
}

// A closed mode's picture: faded to grey, its padlock over the lower
// right corner (a quarter of the picture's area).
static void draw_locked_picture(image* pic)
{
    glColor4f(0.62f, 0.62f, 0.62f, 0.55f);
    pic->draw();
    image* lock = get_image(slot_lock);
    if (!lock)
        return;
    glColor4f(1, 1, 1, 1);
    glPushMatrix();
    glTranslatef(0.25f, -0.25f, 0);
    glScalef(0.5f, 0.5f, 1);
    lock->draw();
    glPopMatrix();
}

// ---- task --------------------------------------------------------------------

frameincrement frame_task;

void frameincrement::run(float dt)
{
    frame = (frame + 1) % 4;
    if (first)
        first->picture = get_image(slot_car + frame);
    if (second)
        second->picture = get_image(second_base + frame);
}

// ---- screen ------------------------------------------------------------------

static void shadowed_icon(image* pic)
{
    draw_shadowed(pic, 36, 0, 1, 1, 1, 1);
}

static void go_title()
{
    replace_screen(&title_screen);
}

static void go_switch()
{
    replace_screen(&players_screen);
}

static bool playmenu_key(int code)
{
    if (howto_key(code))
        return true;
    if (code != key_escape)
        return false;
    go_title();
    return true;
}

// The foot line: its text, the player's train right after it, "Switch"
// after that.
static void show_player_line()
{
    active_line.scale = 0.36f;
    active_line.show();
    font_scale = 0.36f;
    float tw = measure_text(game_font, active_line.text.c_str(), (int)active_line.text.size());

    player_icon.picture = get_image(train_slot());
    player_icon.margin = 0;
    player_icon.w = 36;
    player_icon.x = active_line.x + tw + 4;
    player_icon.y = active_line.y + active_line.h / 2 - player_icon.w / 2;
    player_icon.draw_picture = shadowed_icon;
    player_icon.border_colour = player_icon.hover_colour = {};
    player_icon.clickable = player_icon.hoverable = false;
    player_icon.show();

    switch_button.scale = 0.36f;
    switch_button.x = active_line.x + tw + 8 + player_icon.w;
    switch_button.on_click = go_switch;
    switch_button.show();
}

// Two rows of two, the descriptions along the bottom. Until the Time
// Challenge is available the Race and Practice stand between the rows.
static void playmenu_enter()
{
    float w = virtual_width, h = virtual_height, u = h / 6;
    float y1 = h - 2.25f * u, y2 = y1 - 108;
    lower_row = y2;
    float left = w / 3 - 71, right = 2 * w / 3 - 71;
    const player_record* p = current_player();
    bool time_open = p->progress & time_unlocked, moves_open = p->progress & moves_unlocked;

    show_heading(playmenu_title);
    show_player_line();

    const float xs[mode_entries] = {left, right, left, right};
    const float ys[mode_entries] = {y1, y1, y2, y2};
    const int pictures[mode_entries] = {slot_car, train_slot(), slot_time_icon, slot_moves_icon};
    const bool open[mode_entries] = {true, true, time_open, moves_open};
    for (int k = 0; k < mode_entries; k++) {
        mode_entry& e = mode_menu[k];
        e.name.x = xs[k];
        e.name.y = ys[k];
        e.name.show();
        // The 48-unit picture centred over its button, 2 above it; its box
        // reaches the margin beyond, as every picture box's does.
        e.picture.picture = get_image(pictures[k]);
        e.picture.margin = picture_margin;
        e.picture.w = picture_size + 2 * picture_margin;
        e.picture.x = e.name.x + mode_width / 2 - picture_size / 2 - picture_margin;
        e.picture.y = e.name.y + e.name.h + 2 - picture_margin;
        e.name.hide();

        e.locked = !open[k];
        e.name.text_colour = e.name.highlight_colour = name_colour(k);
        e.picture.draw_picture = e.locked ? draw_locked_picture : draw_own_picture;
        e.description.text = e.locked ? (k == mode_entry_time ? time_lock_text(p) : moves_lock_text(p))
                                      : mode_blurbs[k];

        // Unset, as the group's colours always start: a hover the last
        // game ended in left nothing behind.
        e.group.border_colour = e.group.saved_border = {};
        e.group.clear_children();
        e.group.add_child(&e.name);
        e.group.add_child(&e.picture);
        e.group.on_click = e.locked ? refuse_locked : clicks[k];
        e.group.on_enter = enters[k];
        e.group.on_leave = leaves[k];
        e.group.on_focus = focuses[k];
        e.group.on_blur = blurs[k];
        e.group.show();
    }
    hovered_entry = focused_entry = -1;

    playmenu_back.x = w - 118;
    playmenu_back.on_click = go_title;
    playmenu_back.show();

    frame_task.first = &mode_menu[mode_entry_race].picture;
    frame_task.second = &mode_menu[mode_entry_practice].picture;
    frame_task.second_base = train_slot();
    schedule(&frame_task, 0.15f, 0.15f);
}

static void playmenu_leave()
{
    cancel(&frame_task);
    for (mode_entry& e : mode_menu) {
        e.group.hide();
        e.group.clear_children();
        e.description.hide();
    }
    playmenu_title.hide();
    active_line.hide();
    player_icon.hide();
    switch_button.hide();
    playmenu_back.hide();
}

static void playmenu_draw()
{
    draw_backdrop(slot_playmenu_backdrop);
}

screen playmenu_screen = {playmenu_enter, playmenu_leave, playmenu_draw, nullptr, nullptr,
                          nullptr, nullptr, playmenu_key, nullptr};
