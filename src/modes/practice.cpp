// The Practice screen (described in practice.h): the smallest of the
// modes on the play engine, with its hooks and its buttons.
#include "modes/practice.h"

#include "board/board.h"
#include "boardview/view.h"
#include "generator/generator.h"
#include "modes/flow.h"
#include "play/play.h"
#include "play/state.h"
#include "save/players.h"
#include "ui/keys.h"
#include "ui/screen.h"

button practice_skip("Skip", 0, 0, 64, true);
button practice_quit("Quit", 0, 0, 64, true);

int practice_features()
{
    const player_record* p = current_player();
    int f = feature_branch;
    if (p->progress & blue_bonus_seen)
        f |= feature_blue;
    if (p->progress & flower_bonus_seen)
        f |= feature_flowers;
    return f;
}

// ---- hooks -------------------------------------------------------------

static board* practice_make_level()
{
    drop_current_board();
    return generate(current_request());
}

static void hide_buttons()
{
    practice_skip.hide();
    practice_quit.hide();
}

static void show_buttons()
{
    practice_skip.show();
    practice_quit.show();
}

static void practice_continue()
{
    centre_message.hide();
    show_buttons();
    advance_level();
}

static void practice_welcome()
{
    welcome(take_town(), practice_continue);
    // Counted at once, not when the next puzzle comes: quitting during the
    // welcome keeps the puzzle.
    player_record* p = current_player();
    if (!(p->progress & time_unlocked) && practice_solved(p) < practice_goal) {
        set_practice_solved(p, practice_solved(p) + 1);
        save_players();
    }
}

static void practice_end()
{
    abandon_game();
    unlock_after_practice();
}

// Control-Z (its control character) and Backspace take back the last
// move; the scored modes offer no undo, as it would change their scores.
static bool practice_key(int code)
{
    if (code == key_ctrl_z || code == key_backspace) {
        undo_move();
        return true;
    }
    return on_key(code);
}

// A skipped puzzle does not count.
static void practice_skip_puzzle()
{
    advance_level();
}

// ---- screen ------------------------------------------------------------

static void practice_enter()
{
    mode_id = mode_practice;
    place_mode_buttons(&practice_skip, practice_quit);

    practice_screen.draw = draw_board_screen;
    play_hook = {};
    play_hook.make_level = practice_make_level;
    play_hook.on_solved = hide_buttons;
    play_hook.next_level = practice_welcome;
    play_hook.on_quit = practice_end;

    features = practice_features();
    prepare_play_screen();
    enter_play_screen();
    practice_screen.key = practice_key;

    practice_skip.on_click = practice_skip_puzzle;
    practice_quit.on_click = practice_end;
    show_buttons();
}

static void practice_leave()
{
    mode_id = mode_none;
    end_play_flow();
    drop_current_board();
    hide_buttons();
    leave_play_screen();
}

// The engine installs its key and pointer handlers when it is entered.
screen practice_screen = {practice_enter, practice_leave, draw_board_screen, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr};
