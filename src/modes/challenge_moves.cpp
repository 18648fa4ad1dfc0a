// The Move Challenge (described in challenge.h): its count-down of moves,
// its bonus, and its screen. moves_left lives with the engine's shared
// values, since the generator never scrambles a board with more moves
// than are left.
//
//   hooks    the count-down, the blue bonus, the tween stopped
//   screen   the rules and move_challenge_screen
#include "core/state.h"
#include "modes/challenge.h"

#include "board/play_globals.h"
#include "gfx/slots.h"
#include "play/state.h"
#include "tween/tween.h"
#include "ui/screen.h"

#include <cstdio>

button moves_quit("Quit", 0, 0, 64, true);

// ---- hooks -----------------------------------------------------------------

// The solving move comes with state_solved: a last move that solves the
// board ends the game only after its ride and welcome.
static void count_move()
{
    moves_left -= 1;
    if (moves_left <= 0 && game_state == state_playing)
        end_challenge();
}

// The bonus runs before the solving move is counted: the move is paid here,
// and the count-down that follows is overwritten by the tween, so the move
// leaves the player five moves better off.
static tween<float> moves_boost(&moves_left, 0, bonus_seconds);

static void add_moves()
{
    moves_left -= 1;
    moves_boost.target = moves_left + move_bonus;
    run_tween(&moves_boost);
}

static void stop_moves()
{
    stop_tween(&moves_boost);
}

// "%d" of the whole moves left.
static void moves_amount(char* text, size_t size)
{
    snprintf(text, size, "%d", (int)moves_left);
}

// ---- screen ------------------------------------------------------------------

static const challenge_rules moves_rules = {
    mode_move_challenge,
    &moves_left,
    move_limit,
    slot_moves_icon,
    "You are out of moves.",
    nullptr,
    &moves_quit,
    moves_amount,
    add_moves,
    count_move,
    nullptr,
    stop_moves,
    nullptr,
    false,
};

static void moves_enter()
{
    enter_challenge(&move_challenge_screen, &moves_rules);
}

static void moves_leave()
{
    leave_challenge();
}

// The engine installs its key and pointer handlers when it is entered.
screen move_challenge_screen = {moves_enter, moves_leave, draw_challenge, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr};
