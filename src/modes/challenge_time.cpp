// The Time Challenge (described in challenge.h): its clock, its bonus, its
// pause, and its screen.
//
//   clock    time_left, timer
//   hooks    the blue bonus, on_resume, the tasks stopped
//   screen   the rules and time_challenge_screen
#include "core/state.h"
#include "modes/challenge.h"

#include "board/play_globals.h"
#include "gfx/slots.h"
#include "modes/flow.h"
#include "play/state.h"
#include "sched/sched.h"
#include "tween/tween.h"
#include "ui/screen.h"

#include <cstdio>

button time_pause("Pause", 0, 0, 64, true);
button time_quit("Quit", 0, 0, 64, true);

// ---- clock ---------------------------------------------------------------

float time_left = time_limit;

// A second that runs out while a solved board is on show waits for its
// welcome, which ends the game then.
static void tick_clock()
{
    time_left -= 1;
    if (time_left > 0)
        return;
    cancel(&timer);
    if (game_state == state_playing)
        end_challenge();
}

voidfnschedrep timer(tick_clock, false);

static void start_clock()
{
    schedule(&timer, 1, 1);
}

// ---- hooks -----------------------------------------------------------------

// Counts 30 seconds on over a second; the clock's own ticks in that second
// are overwritten.
static tween<float> time_boost(&time_left, 0, bonus_seconds);

static void add_time()
{
    time_boost.target = time_left + time_bonus;
    run_tween(&time_boost);
}

// The clock can run out in the very frame the bonus starts, before the
// bonus has counted a single step: the time is back, so the clock must be.
static void keep_clock_going()
{
    if (timer.finished)
        start_clock();
}

static void time_resumed()
{
    time_challenge_screen.draw = draw_challenge;
    show_challenge_buttons();
}

static void stop_time()
{
    cancel(&timer);
    stop_tween(&time_boost);
}

// "%d:%02d" of the whole seconds left.
static void time_amount(char* text, size_t size)
{
    int t = (int)time_left;
    snprintf(text, size, "%d:%02d", t / 60, t % 60);
}

// ---- screen ------------------------------------------------------------------

static const challenge_rules time_rules = {
    mode_time_challenge,
    &time_left,
    time_limit,
    slot_time_icon,
    "You are out of time.",
    &time_pause,
    &time_quit,
    time_amount,
    add_time,
    nullptr,
    time_resumed,
    stop_time,
    keep_clock_going,
    true,
};

// The window lost the focus or was minimised: the pause, while its
// button could be pressed.
static void time_focus_lost()
{
    if (is_shown(&time_pause) && time_pause.on_click)
        time_pause.on_click();
}

static void time_enter()
{
    enter_challenge(&time_challenge_screen, &time_rules);
    start_clock();
    focus_lost_hook = time_focus_lost;
}

static void time_leave()
{
    focus_lost_hook = nullptr;
    leave_challenge();
}

// The engine installs its key and pointer handlers when it is entered.
screen time_challenge_screen = {time_enter, time_leave, draw_challenge, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr};
