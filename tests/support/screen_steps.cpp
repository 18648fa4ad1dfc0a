// Moving through the screens (described in screen_steps.h).
#include "screen_steps.h"

#include "harness.h"
#include "save/players.h"
#include "ui/screen.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

// ---- session -----------------------------------------------------------------

static screen blank = {};

void open_game(bool with_player)
{
    harness_open(true, &blank);
    settle();
    if (with_player) {
        create_player(0);
        save_players();
    }
}

void close_game()
{
    // The top screen's leave runs while the session is still open, as harness_close comes after
    // it.
    screen* top = top_screen();
    if (top && top->leave)
        top->leave();
    harness_close();
}

// ---- screens -----------------------------------------------------------------

void settle()
{
    // 180 frames bound the wait, so a transition that never ends cannot hang the test. One more
    // frame follows even when nothing was fading.
    for (int i = 0; i < 180 && screen_transition_running(); i++)
        step();
    step();
}

bool reaches(screen* s)
{
    // The screen is looked at before each step, so no frame runs when s is already on top.
    for (int i = 0; i < 180 && top_screen() != s; i++)
        step();
    return top_screen() == s;
}

void go_to(screen* s)
{
    replace_screen(s);
    settle();
}

// ---- widgets -----------------------------------------------------------------

msg* shown_text(const std::string& text)
{
    // Widgets of other types fail the cast and are passed over; the first match in list order is
    // returned.
    for (widget* w : shown_widgets) {
        msg* m = dynamic_cast<msg*>(w);
        if (m && m->text == text)
            return m;
    }
    return nullptr;
}

void click_widget(const widget* w)
{
    click(w->x + w->w / 2, w->y + w->h / 2);
}
