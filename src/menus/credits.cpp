// The credits screen (described in credits.h).
#include "menus/credits.h"

#include "gfx/slots.h"
#include "gfx/vres.h"
#include "menus/heading.h"
#include "menus/howto.h"
#include "menus/logo.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "sched/blinker.h"
#include "ui/screen.h"

msg credits_title("Credits", 0, 0, 256, true);
msg credits_game("Quorrin", 0, 224, 0, true);
msg credits_by("is a game by", 0, 196, 0, true);
msg credits_author("Orlan Quess", 0, 158, 0, true);
msg credits_at("at", 0, 130, 0, true);
button credits_back("Back", 0, 2, 108, true);

// The scores background.

static void back_to_title()
{
    replace_screen(&title_screen);
}

static void place_line(msg& m)
{
    m.x = 64;
    m.width = virtual_width - 128;
    m.show();
}

// The lines stand at fixed heights; "at" introduces the logo below it.
static void credits_enter()
{
    float w = virtual_width;
    show_heading(credits_title);

    credits_game.text_colour = dark_red;
    credits_game.scale = 0.8f;
    credits_author.text_colour = field_green;
    credits_author.scale = 0.8f;
    place_line(credits_game);
    place_line(credits_by);
    place_line(credits_author);
    place_line(credits_at);

    credits_back.x = (w - 108) / 2;
    credits_back.on_click = back_to_title;
    credits_back.show();

    logo_pos = {w / 2, 102};
    rest_logo();
    schedule(&blink_task, blink_delay(), 0);
}

static void credits_leave()
{
    cancel(&blink_task);
    credits_title.hide();
    credits_game.hide();
    credits_by.hide();
    credits_author.hide();
    credits_at.hide();
    credits_back.hide();
}

static void credits_draw()
{
    draw_backdrop(slot_scores_backdrop);
    draw_logo();
}

// F1 opens "How to play"; Escape reaches the widget layer, which pops the
// screen (the only one) and ends the game.
screen credits_screen = {credits_enter, credits_leave, credits_draw, poke_logo, nullptr,
                         nullptr, nullptr, howto_key, look_at};
