// The play menu (described in playmenu.h).
//
//   modes     the entries, their group callbacks and the screens they open
//   task      frameincrement
//   screen    layout, enter, leave, draw, Escape, the record
#include "menus/playmenu.h"

#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "menus/heading.h"
#include "menus/players.h"
#include "menus/title.h"
#include "modes/challenge.h"
#include "modes/flow.h"
#include "modes/practice.h"
#include "modes/race.h"
#include "save/players.h"
#include "ui/keys.h"
#include "ui/screen.h"

// Builds the play menu from static widgets that are laid out anew at every enter. playmenu_enter
// reads the active player's progress, places the four entries, joins each name and picture into a
// group with its callbacks, and starts frame_task. While the menu is up, that task swaps the
// pictures of the Race and Practice entries, and the group callbacks show descriptions or replace
// the screen. playmenu_leave cancels the task and empties the groups. The arrays indexed by mode
// must all follow the order of the mode_entry enum.
constexpr float mode_width = 142, picture_size = 48, picture_margin = 4;

mode_entry mode_menu[mode_entries] = {
    {button("Race", 0, 0, mode_width, true), imgbox(), compoundwidget(),
     msg("Race the car to ORMELUNE!", 0, 0, 0, true)},
    {button("Practice", 0, 0, mode_width, true), imgbox(), compoundwidget(),
     msg("Perfect your track-building skills.", 0, 0, 0, true)},
    {button("Time Challenge", 0, 0, mode_width, true), imgbox(), compoundwidget(),
     msg("How far can you get in 5 minutes?", 0, 0, 0, true)},
    {button("Move Challenge", 0, 0, mode_width, true), imgbox(), compoundwidget(),
     msg("How far can you get with 60 moves?", 0, 0, 0, true)},
};

msg playmenu_title("PLAY!", 0, 0, 256, true);
msg active_line("The active player is ", 54, 4, 148, false);
imgbox player_icon;
// The x of 0 here and in playmenu_back is only a start value: both get their real x at every
// enter, this one from the measured width of active_line.
button switch_button("Switch", 0, 4, 64, true);
button playmenu_back("Back", 0, 2, 64, true);

// Each player has four consecutive train frames, so slot 2 starts at slot_train + 8. An
// active_player outside the slots, such as -1, falls back to slot 0 and keeps the image index in
// range.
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

// Hovering a group: its button's text turns black (the group draws the
// frame) and the mode's description shows; leaving puts both back.
template <int k> static void group_enter()
{
    mode_entry& e = mode_menu[k];
    e.name.highlight_colour = {0, 0, 0, 1};
    e.description.x = 64;
    e.description.y = 42;
    e.description.width = virtual_width - 128;
    e.description.show();
}

template <int k> static void group_leave()
{
    mode_menu[k].name.highlight_colour = default_text_colour;
    mode_menu[k].description.hide();
}

template <int k> static void group_click()
{
    replace_screen(mode_screen_of(k));
}

// The callbacks take no argument, so the mode's index is fixed through the template parameter. A
// new mode needs an entry in all three tables; one left out would be a null pointer. It also needs
// a case in mode_screen_of, whose default is the Move Challenge.
static void (*const enters[mode_entries])() = {group_enter<0>, group_enter<1>, group_enter<2>, group_enter<3>};
static void (*const leaves[mode_entries])() = {group_leave<0>, group_leave<1>, group_leave<2>, group_leave<3>};
static void (*const clicks[mode_entries])() = {group_click<0>, group_click<1>, group_click<2>, group_click<3>};

// ---- task --------------------------------------------------------------------

frameincrement frame_task;

// Wraps 3 back to 0. Both pictures use the same frame number, so they stay in step. The pointers
// are null until the first enter sets them.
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
    // Must equal active_line.scale: tw is measured with this global scale, and the icon and
    // "Switch" are placed from it. With tw = 100 the icon runs from 54 + 100 + 4 = 158 to 194, and
    // "Switch" starts at 198, leaving 4 on either side of the train.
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
    // 71 is half of mode_width, so the two columns are centred on one third and two thirds of the
    // screen.
    float left = w / 3 - 71, right = 2 * w / 3 - 71;
    const player_record* p = current_player();
    bool time_open = p->progress & time_unlocked, moves_open = p->progress & moves_unlocked;
    // With the Time Challenge closed the top row drops by half the row distance, to y1 - 54.
    float top_row = time_open ? y1 : (y1 + y2) / 2;

    show_heading(playmenu_title);
    show_player_line();

    const float xs[mode_entries] = {left, right, left, right};
    const float ys[mode_entries] = {top_row, top_row, y2, y2};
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
        // The box is 48 + 2 * 4 = 56 wide and starts at name.x + 71 - 24 - 4 = name.x + 43. The
        // picture inside then covers 47 to 95 of the button's 142, centred on 71.
        e.picture.margin = picture_margin;
        e.picture.w = picture_size + 2 * picture_margin;
        e.picture.x = e.name.x + mode_width / 2 - picture_size / 2 - picture_margin;
        e.picture.y = e.name.y + e.name.h + 2 - picture_margin;
        // The name was shown on its own only until its height had been read for the picture's y;
        // from here on it belongs to the group.
        e.name.hide();

        e.group.clear_children();
        e.group.add_child(&e.name);
        e.group.add_child(&e.picture);
        e.group.on_click = clicks[k];
        e.group.on_enter = enters[k];
        e.group.on_leave = leaves[k];
        if (open[k])
            e.group.show();
    }

    playmenu_back.x = w - 118;
    playmenu_back.on_click = go_title;
    playmenu_back.show();

    frame_task.first = &mode_menu[mode_entry_race].picture;
    frame_task.second = &mode_menu[mode_entry_practice].picture;
    // Read again at each enter, so a player switched on the players screen gets the right train
    // when the menu comes back.
    frame_task.second_base = train_slot();
    schedule(&frame_task, 0.15f, 0.15f);
}

static void playmenu_leave()
{
    // The task would otherwise go on changing pictures after the menu is gone. Its frame is not
    // reset, so the next visit continues the count.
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
