// Keyboard play, undo and the pause on focus loss in the real modes: the
// same moves made by keys and by drags reach the same board, move count
// and score in every mode that plays a board; only Practice takes moves
// back; only the Race and the Time Challenge pause when the window loses
// the focus; the key line under the board comes until the player knows
// the keys, once per player, through players.dat.
#include "core/state.h"
#include "modes_kit.h"

#include "board/board.h"
#include "board/play_globals.h"
#include "board/trace.h"
#include "modes/challenge.h"
#include "modes/flow.h"
#include "modes/practice.h"
#include "modes/race.h"
#include "modes/tutorial.h"
#include "play/play.h"
#include "shell/window.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <vector>

#include <unistd.h>

// Last: Xlib defines None, Bool and the like as macros.
#include "xclient.h"

namespace {

// GLFW 3's codes of the keys the tests press.
constexpr int gkey_left_shift = 340, gkey_left_control = 341, gkey_z = 90;

// Puts near_board on screen in place of the mode's own first board; the
// mode destroys it as it would its own.
board* put_near_board(screen* mode)
{
    board* b = near_board();
    if (mode == &race_screen) {
        destroy_board(race_boards[0]);
        race_boards[0] = b;
    } else {
        drop_current_board();
    }
    current_board = b;
    return b;
}

// One move by the keys: the cursor shown, walked onto the line with the
// plain arrows, then Shift with an arrow once per cell.
void key_line(bool is_row, int line, int k)
{
    if (!key_cursor.shown)
        send_key(hkey_right);
    int n = current_board->n;
    for (int i = 0; i < n && (is_row ? key_cursor.at.row : key_cursor.at.col) != line; i++)
        send_key(is_row ? hkey_up : hkey_right);
    int arrow = is_row ? (k > 0 ? hkey_right : hkey_left) : (k > 0 ? hkey_up : hkey_down);
    for (int i = 0; i < (k > 0 ? k : -k); i++) {
        send_key(gkey_left_shift);
        send_key(arrow);
        send_key(gkey_left_shift, hrelease);
        step();
    }
}

void ctrl_z()
{
    send_key(gkey_left_control);
    send_key(gkey_z);
    send_key(gkey_z, hrelease);
    send_key(gkey_left_control, hrelease);
}

struct mode_case {
    const char* name;
    screen* mode;
};

const mode_case every_mode[] = {
    {"Practice", &practice_screen},
    {"Race", &race_screen},
    {"Time Challenge", &time_challenge_screen},
    {"Move Challenge", &move_challenge_screen},
    {"tutorial", &tutorial_screen},
};

// What a run of moves left behind.
struct outcome {
    std::vector<std::vector<int>> boards; // the tiles after every move
    int moves = 0;
    unsigned score = 0;
    unsigned state = 0;
    bool next_board = false; // the ride ran and another board came
};

// Row 2 there and back, then column 1 down: three moves, the last solves.
const move near_moves[] = {{true, 2, 1}, {true, 2, -1}, {false, 1, -1}};

outcome play_near_board(screen* mode, bool by_keys)
{
    open_game();
    go_to(mode);
    board* b = put_near_board(mode);
    outcome o;
    for (const move& m : near_moves) {
        if (by_keys)
            key_line(m.is_row, m.line, m.k);
        else
            drag_line(m.is_row, m.line, m.k);
        o.boards.push_back(b->tiles);
    }
    o.moves = level_moves;
    step_seconds(0.1);
    o.score = score;
    o.state = game_state;
    std::vector<int> solved = b->tiles;
    step_seconds(5);
    // The mode may have destroyed b, and the next board may have its address.
    o.next_board = current_board && current_board->tiles != solved && game_state == state_playing &&
                   !is_solved(current_board) && top_screen() == mode;
    close_game();
    return o;
}

TEST(KeyboardPlay, KeysReachWhatDragsReachInEveryMode)
{
    for (const mode_case& c : every_mode) {
        SCOPED_TRACE(c.name);
        outcome drags = play_near_board(c.mode, false);
        outcome keys = play_near_board(c.mode, true);
        ASSERT_EQ(drags.boards.size(), 3u);
        EXPECT_EQ(drags.moves, 3);
        EXPECT_EQ(drags.state, state_solved) << "solved";
        if (c.mode == &time_challenge_screen || c.mode == &move_challenge_screen) {
            EXPECT_GT(drags.score, 0u) << "the challenges score the board";
        }
        EXPECT_EQ(keys.boards, drags.boards);
        EXPECT_EQ(keys.moves, drags.moves);
        EXPECT_EQ(keys.score, drags.score);
        EXPECT_EQ(keys.state, drags.state);
        EXPECT_TRUE(keys.next_board) << "the ride ran and the next board came";
        EXPECT_EQ(keys.next_board, drags.next_board);
    }
}

// ---- undo ------------------------------------------------------------------

struct undo_case {
    const char* name;
    std::vector<move> moves;
};

TEST(KeyboardUndo, PracticeTakesMovesBackToTheStartBoard)
{
    const undo_case cases[] = {
        {"one", {{true, 2, 1}}},
        {"two on one row", {{true, 2, 1}, {true, 2, 1}}},
        {"row and column", {{true, 1, -1}, {false, 2, 1}, {true, 2, 1}}},
    };
    open_game();
    go_to(&practice_screen);
    board* b = put_near_board(&practice_screen);
    for (const undo_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> start = b->tiles;
        std::vector<std::vector<int>> seen = {start};
        for (const move& m : c.moves) {
            key_line(m.is_row, m.line, m.k);
            seen.push_back(b->tiles);
        }
        ASSERT_EQ(level_moves, (int)c.moves.size());
        for (int i = (int)c.moves.size() - 1; i >= 0; i--) {
            if (i % 2)
                ctrl_z();
            else
                send_key(hkey_backspace);
            EXPECT_EQ(b->tiles, seen[i]) << "back to the board before move " << i + 1;
            EXPECT_EQ(level_moves, i);
            step_seconds(0.2);
        }
        send_key(hkey_backspace);
        EXPECT_EQ(b->tiles, start) << "nothing more to take back";
        EXPECT_EQ(level_moves, 0);
    }

    // Solved: no taking back, neither during the ride nor in the fade.
    key_line(false, 1, -1);
    ASSERT_EQ(game_state, state_solved);
    std::vector<int> solved = b->tiles;
    ctrl_z();
    send_key(hkey_backspace);
    EXPECT_EQ(b->tiles, solved);
    EXPECT_EQ(level_moves, 1);
    close_game();
}

// ---- the key line ------------------------------------------------------------

// A player from a players.dat written by hand without the key line's flag,
// as every file from before it is, in Practice on near_board.
void practice_from_old_file()
{
    open_game(false);
    player_record r{1, 0, 0, 50, 0, 3, 0};
    ASSERT_TRUE(load_hand_written_player(r));
    go_to(&practice_screen);
    put_near_board(&practice_screen);
}

TEST(KeyLine, ComesUntilTheKeysAreKnownOncePerPlayer)
{
    struct {
        const char* name;
        void (*act)();
        bool learnt; // the line is gone for good
    } cases[] = {
        {"one key move", [] { key_line(true, 2, 1); }, true},
        {"the board solved by drags",
         [] {
             for (const move& m : near_moves)
                 drag_line(m.is_row, m.line, m.k);
         },
         true},
        {"a drag that leaves it unsolved", [] { drag_line(true, 2, 1); }, false},
        {"the cursor shown, no line moved", [] { send_key(hkey_right); }, false},
        {"Practice quit", [] { click_widget(&practice_quit); settle(); }, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        practice_from_old_file();
        ASSERT_TRUE(is_shown(&key_line_label)) << "an older file: the line still to come";
        EXPECT_EQ(key_line_label.text, "Arrows move the frame; Shift+arrow moves its line.");
        c.act();
        step();
        EXPECT_EQ(is_shown(&key_line_label), !c.learnt && top_screen() == &practice_screen);
        EXPECT_EQ((saved_player().more_flags & keys_line_done) != 0, c.learnt) << "saved at once";
        step_seconds(4); // to the next board, where there is one

        // The file read back, and Practice again.
        ASSERT_EQ(load_players(), 0);
        go_to(&practice_screen);
        EXPECT_EQ(is_shown(&key_line_label), !c.learnt);
        close_game();
    }
}

TEST(KeyLine, AHintOrTheTutorialsLessonTakesItsPlace)
{
    practice_from_old_file();
    ASSERT_TRUE(is_shown(&key_line_label));
    show_hint_line(blue_hint_text);
    EXPECT_FALSE(is_shown(&key_line_label));
    EXPECT_FALSE(key_line_shown());
    // The next board while that hint still stands: not over it.
    click_widget(&practice_skip);
    step_seconds(1);
    EXPECT_FALSE(is_shown(&key_line_label));
    hide_hint_line();
    click_widget(&practice_skip);
    step_seconds(1);
    EXPECT_TRUE(is_shown(&key_line_label)) << "the next free board has it again";
    EXPECT_EQ(saved_player().more_flags & keys_line_done, 0);

    current_player()->tutorial_step = 0;
    go_to(&tutorial_screen);
    EXPECT_FALSE(is_shown(&key_line_label));
    EXPECT_FALSE(key_line_shown());
    close_game();
}

TEST(KeyboardUndo, NotDuringTheFadeToTheNextBoard)
{
    open_game();
    go_to(&practice_screen);
    board* b = put_near_board(&practice_screen);
    key_line(true, 2, 1);
    // The board is told by what it holds: the next one may well be given
    // the freed board's memory.
    const std::vector<int> ground = b->ground, moved = b->tiles;
    auto played = [&] { return current_board->ground == ground && current_board->tiles == moved; };
    click_widget(&practice_skip);
    step(3);
    ASSERT_TRUE(played()) << "still fading out";
    ctrl_z();
    EXPECT_TRUE(played());
    step_seconds(0.6);
    EXPECT_FALSE(played()) << "the next board";
    EXPECT_EQ(level_moves, 0);
    close_game();
}

TEST(KeyboardUndo, NoOtherModeTakesMovesBack)
{
    for (const mode_case& c : every_mode) {
        if (c.mode == &practice_screen)
            continue;
        SCOPED_TRACE(c.name);
        open_game();
        go_to(c.mode);
        board* b = put_near_board(c.mode);
        key_line(true, 2, 1);
        std::vector<int> moved = b->tiles;
        ctrl_z();
        send_key(hkey_backspace);
        EXPECT_EQ(b->tiles, moved);
        EXPECT_EQ(level_moves, 1);
        EXPECT_EQ(top_screen(), c.mode);
        close_game();
    }
}

// ---- focus -----------------------------------------------------------------

struct focus_case {
    const char* name;
    screen* mode;
    bool pauses;
};

TEST(KeyboardFocus, LosingTheWindowPausesOnlyTheModesWithAPause)
{
    const focus_case cases[] = {
        {"Race", &race_screen, true},
        {"Time Challenge", &time_challenge_screen, true},
        {"Practice", &practice_screen, false},
        {"Move Challenge", &move_challenge_screen, false},
        {"tutorial", &tutorial_screen, false},
    };
    for (int iconify = 0; iconify < 2; iconify++)
        for (const focus_case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (iconify ? ", minimised" : ", focus lost"));
            open_game();
            go_to(c.mode);
            step_seconds(2);
            if (iconify)
                window_iconified(true);
            else
                window_focus_changed(false);
            EXPECT_EQ(game_state, c.pauses ? state_paused : state_playing);
            EXPECT_EQ(shown_text("- PAUSED -") != nullptr, c.pauses);
            int car_at = car.position;
            float time_at = time_left;
            step_seconds(12);
            if (c.mode == &race_screen) {
                EXPECT_EQ(car.position, car_at) << "the car stands still";
            }
            if (c.mode == &time_challenge_screen) {
                EXPECT_EQ(time_left, time_at) << "the timer stands still";
            }
            if (c.pauses) {
                // Back, and a second loss while paused changes nothing.
                window_focus_changed(true);
                window_focus_changed(false);
                EXPECT_EQ(game_state, state_paused);
                click_widget(&pause_resume);
                EXPECT_EQ(game_state, state_playing);
            }
            close_game();
        }
}

TEST(KeyboardFocus, NoPauseOnceThePauseButtonIsGone)
{
    open_game();
    go_to(&time_challenge_screen);
    put_near_board(&time_challenge_screen);
    key_line(false, 1, -1);
    ASSERT_EQ(game_state, state_solved) << "solved: the buttons are hidden";
    window_focus_changed(false);
    EXPECT_EQ(game_state, state_solved);
    close_game();
}

} // namespace

namespace {

// The focus taken away for real: a window of another client on the same
// display gets the keyboard focus, and GLFW tells the game as it would on
// a desktop.
TEST(KeyboardFocus, AnotherWindowTakingTheFocusPausesTheRace)
{
    open_game();
    go_to(&race_screen);
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    Window game = wait_for_window(d, "Quorrin", (long)getpid(), 5);
    ASSERT_NE(game, 0u);
    XSetInputFocus(d, game, RevertToParent, CurrentTime);
    XSync(d, False);
    step(5);
    ASSERT_EQ(game_state, state_playing);
    Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 64, 64, 0, 0, 0);
    XMapWindow(d, other);
    XSync(d, False);
    for (int i = 0; i < 100; i++) {
        XWindowAttributes a;
        XGetWindowAttributes(d, other, &a);
        if (a.map_state == IsViewable)
            break;
        usleep(10000);
    }
    XSetInputFocus(d, other, RevertToParent, CurrentTime);
    XSync(d, False);
    for (int i = 0; i < 50 && game_state != state_paused; i++) {
        usleep(10000);
        step();
    }
    EXPECT_EQ(game_state, state_paused);
    EXPECT_NE(shown_text("- PAUSED -"), nullptr);
    XDestroyWindow(d, other);
    XCloseDisplay(d);
    close_game();
}

} // namespace
