// Practice's hint and move count in the real game: the arrow seen by its
// pixels on the line to move and pointing its way, asked for by H (either
// case), by a click on "Hint" and by Tab and Enter, in all four layouts;
// the arrow gone with the next move; the message when nothing is near;
// "Moves: N" counting moves and their taking back; nothing of it changing
// the players file; no hint in the other modes. QUORRIN_SHOTS=folder
// writes the frames.
#include "menu_look.h"
#include "modes_kit.h"
#include "results_kit.h"

#include "board/board.h"
#include "board/play_globals.h"
#include "boardview/view.h"
#include "core/state.h"
#include "gfx/vres.h"
#include "modes/challenge.h"
#include "modes/flow.h"
#include "modes/hint.h"
#include "modes/practice.h"
#include "modes/race.h"
#include "play/play.h"
#include "save/players.h"
#include "save/savefile.h"
#include "testkit.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

const char* const layout_names[4] = {"3_2", "16_9", "4_3", "300"};

// GLFW 3's codes of the keys the tests press.
constexpr int gkey_left_shift = 340, gkey_left_control = 341, gkey_z = 90;

// Practice in that layout, its first board there and taking moves.
bool open_practice(int layout)
{
    use_layout(layout);
    go_to(&practice_screen);
    return wait_wall([] { return game_state == state_playing && current_board && !is_shown(&centre_message); });
}

// Puts b on Practice in place of its own board; Practice destroys it.
void put_board(board* b)
{
    drop_hint();
    drop_current_board();
    current_board = b;
}

// The pixel at (u, v) cells from the board's bottom-left corner.
rgba board_pixel(float u, float v)
{
    vec2 o = board_origin(current_board);
    float c = cell_size();
    return read_virtual_pixel(o.x + u * c, o.y + v * c);
}

bool arrow_red(rgba p)
{
    return off(p, 154, 40, 28) <= 16;
}

// The arrow of the one move of near_board: down column 1. Its core runs
// along the column's middle, and its head, wider, is at the bottom.
void expect_arrow_down_column_1()
{
    EXPECT_TRUE(arrow_red(board_pixel(1.5f, 1.5f))) << "the shaft in the middle of column 1";
    EXPECT_TRUE(arrow_red(board_pixel(1.5f, 2.5f)));
    EXPECT_TRUE(arrow_red(board_pixel(1.68f, 0.5f))) << "the head, wide, at the bottom";
    EXPECT_FALSE(arrow_red(board_pixel(1.68f, 2.5f))) << "no head at the top";
    for (float u : {0.5f, 2.5f})
        for (float v : {0.5f, 1.5f, 2.5f})
            EXPECT_FALSE(arrow_red(board_pixel(u, v))) << "columns 0 and 2 stay clear";
}

void expect_no_arrow()
{
    for (float v : {0.5f, 1.5f, 2.5f})
        EXPECT_FALSE(arrow_red(board_pixel(1.5f, v)));
}

// One move by the keys, as a player makes it: Shift held with an arrow.
void key_move(int arrow)
{
    send_key(gkey_left_shift);
    send_key(arrow);
    send_key(arrow, hrelease);
    send_key(gkey_left_shift, hrelease);
    step();
}

void ctrl_z()
{
    send_key(gkey_left_control);
    send_key(gkey_z);
    send_key(gkey_z, hrelease);
    send_key(gkey_left_control, hrelease);
    step();
}

void shot(const std::string& name)
{
    if (getenv("QUORRIN_SHOTS"))
        shoot(name);
}

// Tab until the focus frame is on w; whether it got there.
bool tab_to(widget* w)
{
    for (int i = 0; i < 12 && focused_widget != w; i++)
        send_key(hkey_tab);
    return focused_widget == w;
}

class Hint : public ::testing::Test {
protected:
    void TearDown() override
    {
        set_virtual_resolution(0);
        close_game();
    }
};

// ---- asking ------------------------------------------------------------------

struct ask_case {
    const char* name;
    std::function<void()> ask;
};

TEST_F(Hint, HKeysButtonAndTabEnterShowTheArrowOnTheLineToMoveInEveryLayout)
{
    const ask_case asks[] = {
        {"h", [] { send_char('h'); }},
        {"H", [] { send_char('H'); }},
        {"the button clicked", [] { click_widget(&practice_hint); }},
        {"Tab to the button, Enter", [] {
             ASSERT_TRUE(tab_to(&practice_hint));
             send_key(hkey_enter);
         }},
    };
    open_game(true);
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        ASSERT_TRUE(open_practice(layout));
        for (const ask_case& a : asks) {
            SCOPED_TRACE(a.name);
            put_board(near_board());
            step();
            expect_no_arrow();
            a.ask();
            ASSERT_TRUE(wait_wall([] { return hint_state == hint_arrow; }));
            EXPECT_FALSE(hint_shown_move.is_row);
            EXPECT_EQ(hint_shown_move.line, 1);
            EXPECT_EQ(hint_shown_move.k, -1);
            expect_arrow_down_column_1();
            if (a.name[0] == 'h')
                shot(std::string("hint_arrow_") + layout_names[layout]);

            // The next move, whichever it is, takes the arrow away.
            send_key(hkey_right); // the cursor, in the middle: (1, 1)
            key_move(hkey_right); // row 1 right: not the hinted move
            EXPECT_EQ(hint_state, hint_idle);
            step_seconds(0.3);
            expect_no_arrow();
        }
        go_to(&blank_screen);
    }
}

TEST_F(Hint, TheButtonStandsClearOfTheOthersAndTheBoardInEveryLayout)
{
    open_game(true);
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        ASSERT_TRUE(open_practice(layout));
        for (int n : {3, 5}) {
            put_board(n == 3 ? near_board() : far_board());
            step();
            ASSERT_TRUE(is_shown(&practice_hint));
            const button& h = practice_hint;
            EXPECT_LE(h.x + h.w, virtual_width);
            EXPECT_LE(h.y + h.h, virtual_height);
            for (const msg* m : {(const msg*)&practice_skip, (const msg*)&practice_moves}) {
                bool apart = h.x + h.w <= m->x || m->x + m->w <= h.x || h.y + h.h <= m->y || m->y + m->h <= h.y;
                EXPECT_TRUE(apart) << m->text;
            }
            vec2 o = board_origin(current_board);
            float side = cell_size() * n;
            // The stations stand one cell outside the grid.
            EXPECT_GE(h.x, o.x + side + cell_size()) << n << " x " << n;
        }
        go_to(&blank_screen);
    }
}

// ---- too far -----------------------------------------------------------------

TEST_F(Hint, TooFarSaysSoOnItsPlateUntilTheNextMove)
{
    open_game(true);
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        ASSERT_TRUE(open_practice(layout));
        put_board(far_board());
        send_char('h');
        ASSERT_TRUE(wait_wall([] { return hint_state != hint_searching; }));
        EXPECT_EQ(hint_state, hint_far);
        EXPECT_EQ(shown_text("Too far to see: take back some moves."), &too_far_message);
        step();
        float px, py, pw, ph;
        too_far_message.plate_rect(&px, &py, &pw, &ph);
        rgba plate = read_virtual_pixel(px + 3, py + ph / 2);
        EXPECT_LE(off(plate, 246, 240, 226), 12) << "on the cream plate";
        EXPECT_GE(px, 0);
        EXPECT_LE(px + pw, practice_quit.x) << "left of the buttons";
        EXPECT_LE(py + ph, board_origin(current_board).y) << "below the board";
        shot(std::string("hint_too_far_") + layout_names[layout]);
        for (float v : {0.5f, 2.5f})
            EXPECT_FALSE(arrow_red(board_pixel(2.5f, v))) << "no arrow";

        send_key(hkey_up); // the cursor shown
        key_move(hkey_up);
        EXPECT_EQ(hint_state, hint_idle);
        EXPECT_FALSE(is_shown(&too_far_message));
        go_to(&blank_screen);
    }
}

// ---- the move count ----------------------------------------------------------

TEST_F(Hint, MovesCountsTheMovesOnTheBoardAndTheirTakingBack)
{
    open_game(true);
    ASSERT_TRUE(open_practice(0));
    put_board(near_board());
    step();
    EXPECT_EQ(shown_text("Moves: 0"), &practice_moves);
    send_key(hkey_right);
    key_move(hkey_right); // row 1 right
    step();
    EXPECT_EQ(shown_text("Moves: 1"), &practice_moves);
    drag_line(true, 2, 1);
    step();
    EXPECT_EQ(shown_text("Moves: 2"), &practice_moves) << "a drag counts as a key move does";
    ctrl_z();
    step();
    EXPECT_EQ(shown_text("Moves: 1"), &practice_moves) << "a move taken back is off the count";
    ctrl_z();
    drag_line(false, 1, -1); // the solving move
    step();
    EXPECT_EQ(shown_text("Moves: 1"), &practice_moves);
    // The next board starts from nothing.
    ASSERT_TRUE(wait_wall([] { return game_state == state_playing && level_moves == 0 && !is_shown(&centre_message); }));
    step();
    EXPECT_EQ(shown_text("Moves: 0"), &practice_moves);
}

TEST_F(Hint, TheMoveCountReadsOverTheBoardInEveryLayout)
{
    open_game(true);
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        ASSERT_TRUE(open_practice(layout));
        put_board(far_board());
        step();
        const plate_msg& m = practice_moves;
        EXPECT_LE(m.x + m.w, virtual_width);
        EXPECT_LE(m.y + m.h, virtual_height);
        float px, py, pw, ph;
        m.plate_rect(&px, &py, &pw, &ph);
        EXPECT_LE(off(read_virtual_pixel(px + 2, py + 2), 246, 240, 226), 12) << "on its plate";
        vec2 o = board_origin(current_board);
        EXPECT_GE(py, o.y + cell_size() * 5) << "above the board";
        shot(std::string("hint_moves_") + layout_names[layout]);
        go_to(&blank_screen);
    }
}

// ---- nothing else changes ----------------------------------------------------------

TEST_F(Hint, AHintChangesNoProgressFlagOrFile)
{
    open_game(true);
    player_record* p = current_player();
    p->progress = 5 << 6; // five Practice puzzles solved, no flag
    save_players();
    std::string file = std::string(save_folder()) + "players.dat";
    std::vector<unsigned char> before = read_bytes(file);
    ASSERT_TRUE(open_practice(0));
    for (board* b : {near_board(), far_board()}) {
        put_board(b);
        send_char('h');
        ASSERT_TRUE(wait_wall([] { return hint_state == hint_arrow || hint_state == hint_far; }));
        step_seconds(0.5);
    }
    EXPECT_EQ(read_bytes(file), before);
    EXPECT_EQ(current_player()->progress, 5u << 6);
    EXPECT_EQ(level_moves, 0) << "a hint is no move";
}

TEST_F(Hint, NoOtherModeGivesOne)
{
    screen* const modes[] = {&race_screen, &time_challenge_screen, &move_challenge_screen};
    open_game(true);
    for (screen* s : modes) {
        go_to(s);
        ASSERT_TRUE(wait_wall([] { return game_state == state_playing && current_board; }));
        std::vector<int> tiles = current_board->tiles;
        send_char('h');
        send_char('H');
        step_seconds(0.5);
        EXPECT_EQ(hint_state, hint_idle);
        EXPECT_FALSE(is_shown(&practice_hint));
        EXPECT_EQ(current_board->tiles, tiles);
    }
}

} // namespace
