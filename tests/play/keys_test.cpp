// Keyboard play on the engine through the harness's key events, as GLFW
// would deliver them: the cursor and its wrapping, rotations by Shift or
// Space with an arrow, the states that refuse them, the cursor's frame in
// the framebuffer, and undo_move.
#include <gtest/gtest.h>

#include "core/state.h"
#include "fixtures.h"
#include "play_kit.h"

#include "audio/sound.h"
#include "audio/tunes.h"
#include "board/play_globals.h"
#include "board/trace.h"
#include "boardview/view.h"
#include "gfx/vres.h"
#include "play/play.h"
#include "sched/sched.h"
#include "ui/screen.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// GLFW 3's codes of the keys the tests hold.
constexpr int gkey_space = 32, gkey_left_shift = 340, gkey_left_control = 341;

// A 4 x 4 board whose tiles differ along every row and column; no tile
// has a left arm, so no move completes it.
board* key_board(int theme = 0)
{
    board* b = station_board(4, "++++" "++++" "++++" "++++", "                ", {0, 0}, dir_left, {3, 3}, dir_right, theme);
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++)
            b->tiles[row * 4 + col] = 2 * ((col + 2 * row) % 7 + 1);
    return b;
}

void held(int gkey, int arrow)
{
    send_key(gkey);
    send_key(arrow);
    send_key(gkey, hrelease);
}

class Keys : public ::testing::Test {
protected:
    void SetUp() override
    {
        boards.push_back(key_board());
        boards.push_back(key_board());
        open_play(true);
        ASSERT_EQ(current_board, boards[0]);
    }
    void TearDown() override { close_play(); }
};

// ---- the cursor ------------------------------------------------------------

struct walk_case {
    const char* name;
    std::vector<int> arrows; // GLFW keys, pressed one after the other
    cell at;                 // where the cursor ends (the first only shows it)
};

TEST_F(Keys, ArrowsMoveTheCursorAndWrapAtTheEdges)
{
    const walk_case cases[] = {
        {"the first arrow only shows it", {hkey_right}, {1, 1}},
        {"right across the edge", {hkey_right, hkey_right, hkey_right, hkey_right}, {0, 1}},
        {"left across the edge", {hkey_left, hkey_left, hkey_left}, {3, 1}},
        {"up across the edge", {hkey_up, hkey_up, hkey_up, hkey_up}, {1, 0}},
        {"down across the edge", {hkey_down, hkey_down, hkey_down}, {1, 3}},
        {"both ways", {hkey_up, hkey_left, hkey_left, hkey_down, hkey_down}, {3, 3}},
    };
    std::vector<int> tiles = current_board->tiles;
    for (const walk_case& c : cases) {
        SCOPED_TRACE(c.name);
        key_cursor = {};
        EXPECT_FALSE(key_cursor.shown);
        for (int k : c.arrows)
            send_key(k);
        EXPECT_TRUE(key_cursor.shown);
        EXPECT_EQ(key_cursor.at.col, c.at.col);
        EXPECT_EQ(key_cursor.at.row, c.at.row);
    }
    EXPECT_EQ(current_board->tiles, tiles) << "moving the cursor moves nothing";
    EXPECT_EQ(level_moves, 0);
}

TEST_F(Keys, APressOnTheBoardAndANewBoardHideTheCursor)
{
    send_key(hkey_right);
    ASSERT_TRUE(key_cursor.shown);
    // A press while a key move's line still slides: the press's own.
    send_key(gkey_left_shift);
    send_key(hkey_right);
    send_key(gkey_left_shift, hrelease);
    ASSERT_EQ(drag.state, 2);
    move_pointer(cell_x(2.5f), cell_y(2.5f));
    press_button();
    step(3);
    EXPECT_EQ(drag.state, 1);
    EXPECT_EQ(drag.row, 2);
    EXPECT_EQ(drag.col, 2);
    EXPECT_FLOAT_EQ(drag.row_alpha, 0.5f);
    release_button();
    EXPECT_FALSE(key_cursor.shown);
    send_key(hkey_left);
    EXPECT_TRUE(key_cursor.shown);
    EXPECT_EQ(key_cursor.at.col, 1) << "shown again where a board's cursor starts";
    advance_level();
    step_seconds(0.6);
    ASSERT_EQ(current_board, boards[1]);
    EXPECT_FALSE(key_cursor.shown);
}

// ---- rotations -------------------------------------------------------------

struct turn_case {
    const char* name;
    int hold, arrow;
    bool is_row;
    int line, k;
    cell cursor_after;
};

TEST_F(Keys, ShiftOrSpaceWithAnArrowRotatesTheCursorsLine)
{
    const turn_case cases[] = {
        {"shift right", gkey_left_shift, hkey_right, true, 1, 1, {2, 1}},
        {"shift left", gkey_left_shift, hkey_left, true, 1, -1, {0, 1}},
        {"shift up", gkey_left_shift, hkey_up, false, 1, 1, {1, 2}},
        {"shift down", gkey_left_shift, hkey_down, false, 1, -1, {1, 0}},
        {"space right", gkey_space, hkey_right, true, 1, 1, {2, 1}},
        {"space up", gkey_space, hkey_up, false, 1, 1, {1, 2}},
    };
    for (const turn_case& c : cases) {
        SCOPED_TRACE(c.name);
        board* want = key_board();
        std::vector<int> start = current_board->tiles;
        want->tiles = start;
        if (c.is_row)
            rotate_row(want, c.line, c.k);
        else
            rotate_column(want, c.line, c.k);
        key_cursor = {};
        level_moves = 0;
        send_key(hkey_right); // shows the cursor at (1, 1)
        int note = puzzle_tune_pos;
        stop_all(); // every source free: the two sounds get two
        soundrec* sound_click = sound(snd_click);
        if (sound_click)
            sound_click->source = -1;

        held(c.hold, c.arrow);
        EXPECT_EQ(current_board->tiles, want->tiles);
        EXPECT_EQ(level_moves, 1);
        EXPECT_EQ(hooks_seen.moves, 1);
        EXPECT_EQ(puzzle_tune_pos, (note + 1) % puzzle_tune_length) << "one tune note";
        if (sound_click) {
            EXPECT_GE(sound_click->source, 0) << "the click";
        }
        EXPECT_EQ(key_cursor.at.col, c.cursor_after.col) << "the cursor follows its cell";
        EXPECT_EQ(key_cursor.at.row, c.cursor_after.row);
        // The line slides into place as a drag of it is drawn, and settles.
        EXPECT_EQ(drag.state, 2);
        EXPECT_FLOAT_EQ(c.is_row ? drag.row_offset : drag.col_offset, (float)-c.k);
        // Half-way through its 0.15 s the line has eased half of the way
        // back, its highlight half faded.
        step(1, 0.075);
        EXPECT_NEAR(c.is_row ? drag.row_offset : drag.col_offset, -c.k * 0.5f, 1e-5);
        EXPECT_NEAR(c.is_row ? drag.row_alpha : drag.col_alpha, 0.5f, 1e-5);
        step_seconds(0.25);
        EXPECT_EQ(drag.state, 0);
        EXPECT_EQ(drag.row, -1);
        EXPECT_EQ(drag.col, -1);

        current_board->tiles = start;
        hooks_seen.moves = 0;
        destroy_board(want);
    }
    // Control is not a rotating key: the cursor only moves.
    std::vector<int> tiles = current_board->tiles;
    level_moves = 0;
    key_cursor = {true, {1, 1}};
    held(gkey_left_control, hkey_right);
    EXPECT_EQ(current_board->tiles, tiles);
    EXPECT_EQ(level_moves, 0);
    EXPECT_EQ(key_cursor.at.col, 2);
}

// ---- refusals --------------------------------------------------------------

struct refusal_case {
    const char* name;
    void (*into)();
    void (*out)();
};

TEST_F(Keys, RefusedWhereAPressIsRefused)
{
    const refusal_case cases[] = {
        {"the ride", [] { game_state = state_solved; }, [] { game_state = state_playing; }},
        {"a pause", [] { pause_game_time(); }, [] { resume_game_time(); }},
        {"the screen takes no press",
         [] { play_host->lbutton_down = nullptr; },
         [] { play_host->lbutton_down = on_press; }},
        {"a press held",
         [] {
             move_pointer(cell_x(0.5f), cell_y(3.5f));
             press_button();
         },
         [] { release_button(); }},
    };
    send_key(hkey_right);
    ASSERT_TRUE(key_cursor.shown);
    std::vector<int> tiles = current_board->tiles;
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.name);
        key_cursor = {true, {1, 1}};
        int note = puzzle_tune_pos;
        c.into();
        held(gkey_left_shift, hkey_right);
        send_key(hkey_up);
        EXPECT_EQ(current_board->tiles, tiles);
        EXPECT_EQ(level_moves, 0);
        EXPECT_EQ(puzzle_tune_pos, note);
        EXPECT_EQ(key_cursor.at.col, 1) << "nor does the cursor move";
        EXPECT_EQ(key_cursor.at.row, 1);
        EXPECT_FALSE(undo_move());
        c.out();
    }
    // And the fade to the next board (which hides the cursor: shown again).
    advance_level();
    step(3);
    key_cursor = {true, {1, 1}};
    ASSERT_EQ(current_board, boards[0]);
    held(gkey_left_shift, hkey_right);
    EXPECT_EQ(current_board->tiles, tiles);
    step_seconds(0.6);
    ASSERT_EQ(current_board, boards[1]);
    send_key(hkey_right);
    held(gkey_left_shift, hkey_right);
    EXPECT_EQ(level_moves, 1) << "the new board takes key moves";
}

// ---- undo ------------------------------------------------------------------

struct undo_case {
    const char* name;
    std::vector<line_move> moves; // made by keys from the cursor's start
};

TEST_F(Keys, UndoTakesMovesBackToTheStartCellForCell)
{
    const undo_case cases[] = {
        {"one row", {{true, 1, 1}}},
        {"row then column", {{true, 1, 1}, {false, 2, 1}}},
        {"three ways", {{false, 2, -1}, {true, 1, -1}, {true, 1, -1}}},
    };
    for (const undo_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> start = current_board->tiles;
        key_cursor = {true, {1, 1}};
        for (const line_move& m : c.moves) {
            // The cursor onto the line (the row follows the column moves).
            key_cursor.at = m.is_row ? cell{key_cursor.at.col, m.line} : cell{m.line, key_cursor.at.row};
            int arrow = m.is_row ? (m.k > 0 ? hkey_right : hkey_left) : (m.k > 0 ? hkey_up : hkey_down);
            held(gkey_left_shift, arrow);
        }
        ASSERT_EQ(level_moves, (int)c.moves.size());
        EXPECT_NE(current_board->tiles, start);
        for (int left = (int)c.moves.size() - 1; left >= 0; left--) {
            EXPECT_TRUE(undo_move());
            EXPECT_EQ(level_moves, left);
            // It slides back the way it came.
            const line_move& m = c.moves[left];
            EXPECT_EQ(drag.state, 2);
            EXPECT_FLOAT_EQ(m.is_row ? drag.row_offset : drag.col_offset, (float)m.k);
        }
        EXPECT_EQ(current_board->tiles, start);
        EXPECT_FALSE(undo_move()) << "nothing more to take back";
        step_seconds(0.25);
    }
}

// The cursor stays on the cell it framed: when the move of its line is
// taken back, it goes back with that cell; on another line it stays put.
struct undo_cursor_case {
    const char* name;
    std::vector<int> arrows; // after the cursor is shown at (1, 1); -k: Shift held with k
    cell at;                 // the cursor after one undo
};

TEST_F(Keys, UndoTakesTheCursorBackWithItsCell)
{
    const undo_cursor_case cases[] = {
        {"row moved right", {-hkey_right}, {1, 1}},
        {"column moved down", {-hkey_down}, {1, 1}},
        {"row moved left across the edge", {hkey_left, -hkey_left}, {0, 1}},
        {"moved along its row after the move", {-hkey_right, hkey_right}, {2, 1}},
        {"column moved up across the edge", {hkey_up, hkey_up, -hkey_up}, {1, 3}},
        {"off the moved row", {-hkey_right, hkey_up}, {2, 2}},
        {"off the moved column", {-hkey_up, hkey_left}, {0, 2}},
    };
    for (const undo_cursor_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> start = current_board->tiles;
        key_cursor = {true, {1, 1}};
        for (int a : c.arrows) {
            if (a < 0)
                held(gkey_left_shift, -a);
            else
                send_key(a);
        }
        ASSERT_TRUE(undo_move());
        EXPECT_EQ(current_board->tiles, start);
        EXPECT_TRUE(key_cursor.shown);
        EXPECT_EQ(key_cursor.at.col, c.at.col);
        EXPECT_EQ(key_cursor.at.row, c.at.row);
        step_seconds(0.25);
    }
}

TEST(KeysSolve, ASolvedBoardCannotBeUndoneAndItsRideRuns)
{
    // The ordinary track along row 0 lacks its middle straight, which
    // column 1 holds one cell up.
    boards.push_back(station_board(3, "---" "   " "   ", "- -" " - " "   ", {0, 0}, dir_left, {2, 0}, dir_right));
    boards.push_back(key_board());
    open_play(true);
    send_key(hkey_right); // the cursor at (1, 1)
    held(gkey_left_shift, hkey_down);
    EXPECT_EQ(hooks_seen.solved, 1);
    EXPECT_EQ(game_state, state_solved);
    EXPECT_EQ(level_moves, 1);
    std::vector<int> solved = current_board->tiles;
    EXPECT_FALSE(undo_move());
    EXPECT_EQ(current_board->tiles, solved);
    EXPECT_EQ(level_moves, 1);
    step_seconds(4);
    EXPECT_EQ(hooks_seen.next_levels, 1);
    EXPECT_EQ(current_board, boards[1]);
    close_play();
}

// ---- the frame -------------------------------------------------------------

struct frame_case {
    int player, theme;
    rgba colour; // the band, by hand from the player's engine colour
};

TEST(KeysFrame, DrawnInThePlayersColourOnEveryTheme)
{
    const frame_case cases[] = {
        {0, 0, {38, 89, 229, 255}}, {1, 0, {216, 31, 26, 255}}, {2, 1, {255, 204, 13, 255}},
        {3, 1, {38, 166, 38, 255}}, {0, 1, {38, 89, 229, 255}}, {3, 0, {38, 166, 38, 255}},
        {no_player, 0, {38, 89, 229, 255}}, // nobody active: blue
    };
    const rgba rim = {13, 13, 13, 255};
    for (const frame_case& c : cases) {
        SCOPED_TRACE("player " + std::to_string(c.player) + ", theme " + std::to_string(c.theme));
        boards.push_back(key_board(c.theme));
        open_play(true);
        player_scope who(0, 0);
        active_player = c.player;
        // The left side of cell (1, 1) at mid height: the outer rim, the
        // band, the inner rim, and the tile beyond.
        float y = cell_y(1.5f), c48 = cell_size();
        auto at = [&](float inset) { return grab_frame().at(cell_x(1) + inset * c48, y); };
        rgba before = at(0.09f);
        EXPECT_GT(colour_distance(before, c.colour), 2000) << "no frame before an arrow";
        send_key(hkey_down);
        EXPECT_LE(colour_distance(at(0.09f), c.colour), 12);
        EXPECT_LE(colour_distance(at(0.03f), rim), 12);
        EXPECT_LE(colour_distance(at(0.15f), rim), 12);
        // The other three sides too, and nothing around the next cell.
        frame f = grab_frame();
        EXPECT_LE(colour_distance(f.at(cell_x(1.5f), cell_y(2) - 0.09f * c48), c.colour), 12);
        EXPECT_LE(colour_distance(f.at(cell_x(1.5f), cell_y(1) + 0.09f * c48), c.colour), 12);
        EXPECT_LE(colour_distance(f.at(cell_x(2) - 0.09f * c48, y), c.colour), 12);
        EXPECT_GT(colour_distance(grab_frame().at(cell_x(2) + 0.09f * c48, y), c.colour), 2000);
        if (const char* dir = getenv("QUORRIN_SHOTS")) {
            std::string name = std::string(dir) + "/keys_cursor_p" + std::to_string(c.player) + "_t" +
                               std::to_string(c.theme);
            save_png(grab_frame(), name + "_480x320.png");
            set_virtual_resolution(1);
            on_window_size((int)window_width, (int)window_height);
            save_png(grab_frame(), name + "_576x324.png");
            set_virtual_resolution(0);
            on_window_size((int)window_width, (int)window_height);
        }
        // Hidden during the ride.
        game_state = state_solved;
        EXPECT_GT(colour_distance(at(0.09f), c.colour), 2000);
        game_state = state_playing;
        close_play();
    }
}

} // namespace
