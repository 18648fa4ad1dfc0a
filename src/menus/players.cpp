// The player screens (described in players.h).
//
//   widgets    the static labels, pictures and buttons
//   shared     the background, the slot pictures, leaving for the title
//              or the players screen
//   players    the players screen
//   create     the create-player screen
//   erase      the erase-player screen
//
// Layout: W and H the virtual size, u = H / 6, and cm = (W + 48) / 2, the
// middle of what lies right of a 48-unit strip at the left edge. A slot
// picture's position is that of its 48-unit picture; the box reaches its
// margin beyond.
#include "menus/players.h"

#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "menus/howto.h"
#include "menus/pictures.h"
#include "menus/question.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "save/players.h"
#include "ui/keys.h"
#include "ui/screen.h"

// ---- widgets -------------------------------------------------------------

msg players_title("Players", 0, 0, 256, true);
msg active_label("The active player is ", 0, 0, 256, false);
imgbox active_picture;
msg switch_label("Switch players:", 0, 0, 280, false);
imgbox switch_pictures[4];
msg no_players_label("There are no players yet. Begin the game to become one!", 0, 0, 320, true);
button add_button("Add player", 0, 0, 128, true);
button erase_button("Erase player", 0, 0, 128, true);
button players_done("Done", 0, 0, 128, true);

msg create_title("Create Player", 0, 0, 256, true);
msg create_prompt("Please choose a profile icon:", 0, 0, 280, true);
msg create_sorry("Sorry, there are no free profiles. Please erase a player first.", 0, 0, 360, true);
msg erase_title("Erase Player", 0, 0, 256, true);
msg erase_prompt("Please choose a player to erase:", 0, 0, 320, true);
msg erase_sorry("Sorry, there are no occupied profiles. How did you even get here?", 0, 0, 360, true);
imgbox slot_pictures[4];
button slot_cancel("Cancel", 0, 0, 128, true);

screen* after_create = nullptr;

int player_picture(int k)
{
    return slot_train + 4 * k;
}

// ---- shared --------------------------------------------------------------

static float cm()
{
    return (virtual_width + 48) / 2;
}

static float unit()
{
    return virtual_height / 6;
}

// The three screens draw the players picture under their widgets.
static void players_draw()
{
    draw_backdrop(slot_players_backdrop);
}

static void place_label(msg& m, float x, float y)
{
    m.x = x;
    m.y = y;
    m.show();
}

static void heading(msg& m)
{
    m.scale = 1;
    m.text_colour = dark_blue;
    place_label(m, cm() - 128, virtual_height - unit());
}

// A 48-unit profile picture whose own corner is (left, bottom), framed by
// its margin; shown with the given action.
static void place_picture(imgbox& b, int k, float margin, float left, float bottom, void (*action)())
{
    b.picture = get_image(player_picture(k));
    b.margin = margin;
    b.x = left - margin;
    b.y = bottom - margin;
    b.w = 48 + 2 * margin;
    b.draw_picture = draw_white_shadowed;
    b.on_click = action;
    if (b.picture)
        b.show();
}

// Where "Cancel", "OK" and Escape lead from the create and erase screens.
static void back_from_slots()
{
    replace_screen(active_player == no_player ? &title_screen : &players_screen);
}

static bool slots_key(int code)
{
    if (question_key(code) || howto_key(code))
        return true;
    if (code != key_escape)
        return false;
    back_from_slots();
    return true;
}

// The create and erase screens: their title, one picture per slot that
// qualifies, and the prompt or, with none, the apology and "OK".
static void show_slot_screen(msg& title, msg& prompt, msg& sorry, bool want_in_use,
                             void (*const actions[4])())
{
    heading(title);
    bool any = false;
    for (int k = 0; k < player_slots; k++) {
        if ((players[k].in_use != 0) != want_in_use)
            continue;
        place_picture(slot_pictures[k], k, 4, cm() - 168 + 96 * k, 140, actions[k]);
        any = true;
    }
    if (any) {
        prompt.text_colour = field_green;
        place_label(prompt, cm() - prompt.width / 2, virtual_height - 2 * unit());
        slot_cancel.text = "Cancel";
    } else {
        sorry.text_colour = dark_red;
        place_label(sorry, cm() - sorry.width / 2, 140);
        slot_cancel.text = "OK";
    }
    slot_cancel.on_click = back_from_slots;
    place_label(slot_cancel, cm() - 64, 4);
}

static void leave_slot_screen(msg& title, msg& prompt, msg& sorry)
{
    close_question();
    title.hide();
    prompt.hide();
    sorry.hide();
    slot_cancel.hide();
    for (imgbox& b : slot_pictures)
        b.hide();
    // "How to play" comes back here, and the profile chosen then still
    // leads where it was meant to.
    if (!leaving_for_howto())
        after_create = nullptr;
}

// ---- players ---------------------------------------------------------------

static void switch_to(int k)
{
    switch_player(k);
    replace_screen(&players_screen);
}

static void (*const switch_actions[4])() = {
    [] { switch_to(0); }, [] { switch_to(1); }, [] { switch_to(2); }, [] { switch_to(3); }};

static void go_to_title()
{
    replace_screen(&title_screen);
}

static bool players_key(int code)
{
    if (howto_key(code))
        return true;
    if (code != key_escape)
        return false;
    go_to_title();
    return true;
}

static void players_enter()
{
    float W = virtual_width, H = virtual_height, u = unit();
    heading(players_title);

    if (active_player == no_player) {
        place_label(no_players_label, cm() - 160, H - 3 * u);
    } else {
        place_label(active_label, cm() - 140, H - 2 * u);
        // The label's layout has just set its scale.
        float tw = measure_text(game_font, active_label.text.c_str(), (int)active_label.text.size());
        place_picture(active_picture, active_player, 0, active_label.x + tw + 8,
                      active_label.y + active_label.h / 2 - 24, nullptr);
        active_picture.border_colour = active_picture.hover_colour = {};
        active_picture.hoverable = false;

        int in_use = 0;
        for (const player_record& r : players)
            in_use += r.in_use != 0;
        if (in_use >= 2)
            place_label(switch_label, 64, H - 3 * u);
        for (int k = 0; k < player_slots; k++)
            if (k != active_player && players[k].in_use)
                place_picture(switch_pictures[k], k, 4, W / 2 - 144 + 96 * k, H - 3 * u - 56,
                              switch_actions[k]);
    }

    add_button.on_click = [] {
        after_create = &players_screen;
        replace_screen(&create_player_screen);
    };
    erase_button.on_click = [] { replace_screen(&erase_player_screen); };
    players_done.on_click = go_to_title;
    place_label(add_button, 64, 2);
    place_label(erase_button, (64 + W - 130) / 2, 2);
    place_label(players_done, W - 130, 2);
}

static void players_leave()
{
    players_title.hide();
    no_players_label.hide();
    active_label.hide();
    switch_label.hide();
    add_button.hide();
    erase_button.hide();
    players_done.hide();
    active_picture.hide();
    for (imgbox& b : switch_pictures)
        b.hide();
}

screen players_screen = {players_enter, players_leave, players_draw, nullptr, nullptr,
                         nullptr,       nullptr,       players_key, nullptr};

// ---- create ----------------------------------------------------------------

static void create_in(int k)
{
    create_player(k);
    replace_screen(after_create ? after_create : &title_screen);
}

static void (*const create_actions[4])() = {
    [] { create_in(0); }, [] { create_in(1); }, [] { create_in(2); }, [] { create_in(3); }};

screen create_player_screen = {
    [] { show_slot_screen(create_title, create_prompt, create_sorry, false, create_actions); },
    [] { leave_slot_screen(create_title, create_prompt, create_sorry); },
    players_draw, nullptr, nullptr, nullptr, nullptr, slots_key, nullptr};

// ---- erase -----------------------------------------------------------------

static void erase_in(int k)
{
    erase_player(k);
    back_from_slots();
}

static void (*const erase_deeds[4])() = {
    [] { erase_in(0); }, [] { erase_in(1); }, [] { erase_in(2); }, [] { erase_in(3); }};

// A player's whole progress goes with one click on a picture: the click
// asks first, on a plate between the pictures and "Cancel", so the chosen
// picture stays in sight.
static void ask_erase(int k)
{
    float below = slot_cancel.y + slot_cancel.h, above = slot_pictures[k].y;
    ask("Erase this player and all their progress?", cm(), (below + above) / 2, erase_deeds[k]);
}

static void (*const erase_actions[4])() = {
    [] { ask_erase(0); }, [] { ask_erase(1); }, [] { ask_erase(2); }, [] { ask_erase(3); }};

screen erase_player_screen = {
    [] { show_slot_screen(erase_title, erase_prompt, erase_sorry, true, erase_actions); },
    [] { leave_slot_screen(erase_title, erase_prompt, erase_sorry); },
    players_draw, nullptr, nullptr, nullptr, nullptr, slots_key, nullptr};
