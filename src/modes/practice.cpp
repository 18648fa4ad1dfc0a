// The Practice screen (described in practice.h): the smallest of the
// modes on the play engine, with its hooks and its buttons.
#include "modes/practice.h"

#include "board/board.h"
#include "boardview/view.h"
#include "generator/generator.h"
#include "gfx/font.h"
#include "gfx/vres.h"
#include "modes/hint.h"
#include "play/play.h"
#include "play/state.h"
#include "save/players.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <cstdio>
#include <cstring>

button practice_skip("Skip", 0, 0, 64, true);
button practice_quit("Quit", 0, 0, 64, true);
button practice_hint("Hint", 0, 0, 64, true);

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
    drop_hint();
    drop_current_board();
    return generate(current_request());
}

static void hide_buttons()
{
    practice_hint.hide();
    practice_skip.hide();
    practice_quit.hide();
}

static void show_buttons()
{
    practice_hint.show();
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
// move, H asks for a hint; the scored modes offer neither, as they would
// change their scores.
static bool practice_key(int code)
{
    if (code == key_ctrl_z || code == key_backspace) {
        undo_move();
        return true;
    }
    if (code == 'h' || code == 'H') {
        ask_hint();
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

plate_msg practice_moves("Moves: 0", 0, 0, 0, true);

// The read-out follows level_moves, laid out again only when it changes.
static void update_move_count()
{
    char text[32];
    snprintf(text, sizeof text, "Moves: %d", level_moves);
    if (practice_moves.text == text && practice_moves.layout_font == practice_moves.used_font())
        return;
    practice_moves.text = text;
    select_font(practice_moves.used_font());
    font_scale = practice_moves.used_scale();
    // Room for the plate's 10 units beside the text and the label's 4.
    practice_moves.width = measure_text(practice_moves.used_font(), text, (int)strlen(text)) + 28;
    practice_moves.layout();
    practice_moves.x = virtual_width - 4 - practice_moves.w;
    practice_moves.y = virtual_height - 4 - practice_moves.h;
}

static void draw_practice()
{
    draw_board_screen();
    update_move_count();
    draw_hint();
}

static void practice_enter()
{
    mode_id = mode_practice;
    place_mode_buttons(&practice_skip, practice_quit);
    practice_hint.x = practice_skip.x;
    practice_hint.y = practice_skip.y + 32;

    practice_screen.draw = draw_practice;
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
    practice_hint.on_click = ask_hint;
    show_buttons();
    practice_moves.text.clear();
    update_move_count();
    practice_moves.show();
}

static void practice_leave()
{
    mode_id = mode_none;
    end_play_flow();
    drop_hint();
    drop_current_board();
    hide_buttons();
    practice_moves.hide();
    leave_play_screen();
}

// The engine installs its key and pointer handlers when it is entered.
screen practice_screen = {practice_enter, practice_leave, draw_practice, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr};
