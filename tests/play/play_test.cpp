// The play engine through the real window: pointer paths delivered by the
// harness as GLFW would, and the play cycle on the hand-stepped clock.
#include <gtest/gtest.h>

#include "core/state.h"
#include "fixtures.h"
#include "play_kit.h"

#include "audio/sound.h"
#include "audio/tunes.h"
#include "board/play_globals.h"
#include "board/score.h"
#include "board/trace.h"
#include "boardview/view.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "play/play.h"
#include "sched/sched.h"

#include <algorithm>
#include <cmath>

// ---- drag logic ------------------------------------------------------------

// A 4 x 4 board whose tiles differ along every row and column, with
// stations left of (0, 0) and right of (3, 3). No tile has a left arm, so
// the start tile never joins its station and no move can complete it.
static board* drag_board()
{
    board* b = station_board(4, "++++" "++++" "++++" "++++", "                ", {0, 0}, dir_left, {3, 3}, dir_right);
    for (int row = 0; row < 4; row++)
        for (int col = 0; col < 4; col++)
            b->tiles[row * 4 + col] = 2 * ((col + 2 * row) % 7 + 1);
    return b;
}

struct drag_case {
    const char* name;
    unsigned state;          // game_state at the press
    vec2 press;              // in cells of the board
    std::vector<vec2> path;  // pointer moves after the press, in cells
    bool handled;            // the press starts a drag
    int drag_state;          // after the moves, before the release
    int row, col;            // drag row and column then
    float offset;            // the dragged line's offset then
    bool is_row;             // the release rotates a row (else a column)
    int k;                   // by this much (0: nothing changes)
};

static void PrintTo(const drag_case& c, std::ostream* os)
{
    *os << c.name;
}

// One virtual pixel in cells of the 48-pixel board.
constexpr float px = 1.0f / 48;

static const drag_case drag_cases[] = {
    {"in place", state_playing, {1.5f, 1.5f}, {}, true, 1, 1, 1, 0, true, 0},
    {"0.6 right", state_playing, {1.5f, 1.5f}, {{1.8f, 1.5f}, {2.1f, 1.5f}}, true, 2, 1, -1, 0.6f, true, 1},
    {"0.4 right", state_playing, {1.5f, 1.5f}, {{1.9f, 1.5f}}, true, 2, 1, -1, 0.4f, true, 0},
    {"0.6 down", state_playing, {2.5f, 2.5f}, {{2.5f, 1.9f}}, true, 2, -1, 2, -0.6f, false, -1},
    {"3.7 right", state_playing, {0.25f, 2.5f}, {{1, 2.5f}, {3.95f, 2.5f}}, true, 2, 2, -1, 3.7f, true, 3},
    {"3.7 left", state_playing, {3.75f, 0.5f}, {{2, 0.5f}, {0.05f, 0.5f}}, true, 2, 0, -1, -3.7f, true, -3},
    {"3.7 up", state_playing, {1.5f, 0.25f}, {{1.5f, 3.95f}}, true, 2, -1, 1, 3.7f, false, 3},
    // Diagonals are decided when the pointer leaves the threshold circle.
    {"diagonal, x larger", state_playing, {1.5f, 1.5f}, {{1.8f, 1.7f}, {1.8f, 2.4f}}, true, 2, 1, -1, 0.3f, true, 0},
    {"diagonal, y larger", state_playing, {1.5f, 1.5f}, {{1.7f, 1.8f}, {2.4f, 1.8f}}, true, 2, -1, 1, 0.3f, false, 0},
    {"diagonal, equal", state_playing, {1.5f, 1.5f}, {{1.75f, 1.75f}, {2.5f, 1.75f}}, true, 2, -1, 1, 0.25f, false, 0},
    // Half a cell rounds away from zero, either way and along either line;
    // a pixel (1/48 cell) either side of the half rounds to the nearer.
    {"half right", state_playing, {1.25f, 1.5f}, {{1.75f, 1.5f}}, true, 2, 1, -1, 0.5f, true, 1},
    {"half left", state_playing, {1.75f, 1.5f}, {{1.25f, 1.5f}}, true, 2, 1, -1, -0.5f, true, -1},
    {"under half right", state_playing, {1.25f, 1.5f}, {{1.75f - px, 1.5f}}, true, 2, 1, -1, 0.5f - px, true, 0},
    {"over half right", state_playing, {1.25f, 1.5f}, {{1.75f + px, 1.5f}}, true, 2, 1, -1, 0.5f + px, true, 1},
    {"under half left", state_playing, {1.75f, 1.5f}, {{1.25f + px, 1.5f}}, true, 2, 1, -1, px - 0.5f, true, 0},
    {"over half left", state_playing, {1.75f, 1.5f}, {{1.25f - px, 1.5f}}, true, 2, 1, -1, -0.5f - px, true, -1},
    {"half up", state_playing, {1.5f, 1.25f}, {{1.5f, 1.75f}}, true, 2, -1, 1, 0.5f, false, 1},
    {"half down", state_playing, {1.5f, 1.75f}, {{1.5f, 1.25f}}, true, 2, -1, 1, -0.5f, false, -1},
    {"one and a half right", state_playing, {0.25f, 2.5f}, {{1, 2.5f}, {1.75f, 2.5f}}, true, 2, 2, -1, 1.5f, true, 2},
    {"one and a half down", state_playing, {2.5f, 2.75f}, {{2.5f, 2}, {2.5f, 1.25f}}, true, 2, -1, 2, -1.5f, false, -2},
    // A press on the board's left or bottom edge is on the board, one on its
    // right or top edge is not; a pixel in from each edge is, a pixel out is not.
    {"on the left edge", state_playing, {0, 1.5f}, {}, true, 1, 1, 0, 0, true, 0},
    {"on the bottom edge", state_playing, {1.5f, 0}, {}, true, 1, 0, 1, 0, true, 0},
    {"on the right edge", state_playing, {4, 1.5f}, {{3, 1.5f}}, false, 0, -1, -1, 0, true, 0},
    {"on the top edge", state_playing, {1.5f, 4}, {{1.5f, 3}}, false, 0, -1, -1, 0, true, 0},
    {"a pixel in from the right edge", state_playing, {4 - px, 1.5f}, {}, true, 1, 1, 3, 0, true, 0},
    {"a pixel in from the top edge", state_playing, {1.5f, 4 - px}, {}, true, 1, 3, 1, 0, true, 0},
    {"a pixel out from the left edge", state_playing, {-px, 1.5f}, {{1, 1.5f}}, false, 0, -1, -1, 0, true, 0},
    {"a pixel out from the bottom edge", state_playing, {1.5f, -px}, {{1.5f, 1}}, false, 0, -1, -1, 0, true, 0},
    // Pointer positions beyond the board are held at its edge.
    {"clamped right", state_playing, {1.5f, 1.5f}, {{2, 1.5f}, {9, 1.5f}}, true, 2, 1, -1, 2.5f, true, 3},
    {"clamped down", state_playing, {0.5f, 3.5f}, {{0.5f, 3}, {0.5f, -6}}, true, 2, -1, 0, -3.5f, false, -3},
    {"clamped while inside the threshold", state_playing, {0.125f, 0.125f}, {{-2, -2}}, true, 1, 0, 0, 0, true, 0},
    // Presses the engine does not take.
    {"press outside", state_playing, {-0.5f, 1.5f}, {{0.5f, 1.5f}}, false, 0, -1, -1, 0, true, 0},
    {"press above", state_playing, {1.5f, 4.1f}, {{1.5f, 3}}, false, 0, -1, -1, 0, true, 0},
    {"train running", state_solved, {1.5f, 1.5f}, {{2.5f, 1.5f}}, false, 0, -1, -1, 0, true, 0},
    {"paused", state_paused, {1.5f, 1.5f}, {{2.5f, 1.5f}}, false, 0, -1, -1, 0, true, 0},
    {"start-up state", state_running, {1.5f, 1.5f}, {{2.5f, 1.5f}}, false, 0, -1, -1, 0, true, 0},
};

class Drag : public ::testing::TestWithParam<drag_case> {
protected:
    void SetUp() override { open_play(true); }
    void TearDown() override { close_play(); }
};

static void point_at(vec2 c)
{
    move_pointer(cell_x(c.x), cell_y(c.y));
}

TEST_P(Drag, PointerPathMovesTheLine)
{
    const drag_case& c = GetParam();
    board* b = drag_board();
    boards.push_back(b);
    current_board = b;
    board* want = drag_board();
    if (c.k != 0) {
        if (c.is_row)
            rotate_row(want, (int)c.press.y, c.k);
        else
            rotate_column(want, (int)c.press.x, c.k);
    }

    game_state = c.state;
    int note_before = puzzle_tune_pos;
    soundrec* click = sound(snd_click);
    if (click)
        click->source = -1; // forget earlier clicks

    point_at(c.press);
    press_button();
    for (vec2 p : c.path)
        point_at(p);
    EXPECT_EQ(drag.state, c.drag_state);
    EXPECT_EQ(drag.row, c.row);
    EXPECT_EQ(drag.col, c.col);
    if (c.drag_state == 2) {
        EXPECT_NEAR(c.row != -1 ? drag.row_offset : drag.col_offset, c.offset, 1e-4);
    }
    if (click) {
        EXPECT_EQ(click->source >= 0, c.handled) << "the click sound";
    }
    release_button();

    EXPECT_EQ(drag.state, 0);
    EXPECT_EQ(drag.row, -1);
    EXPECT_EQ(drag.col, -1);
    EXPECT_EQ(b->tiles, want->tiles);
    EXPECT_EQ(level_moves, c.k != 0 ? 1 : 0);
    EXPECT_EQ(hooks_seen.moves, c.k != 0 ? 1 : 0);
    EXPECT_EQ((puzzle_tune_pos - note_before + puzzle_tune_length) % puzzle_tune_length, c.handled ? 1 : 0)
        << "one tune note per release after a press";
    // The pointer handlers are gone again: a stray move changes nothing.
    point_at({2.5f, 2.5f});
    EXPECT_EQ(drag.state, 0);
    destroy_board(want);
}

INSTANTIATE_TEST_SUITE_P(Paths, Drag, ::testing::ValuesIn(drag_cases),
                         [](const auto& info) {
                             std::string s = info.param.name;
                             for (char& ch : s)
                                 if (!isalnum((unsigned char)ch))
                                     ch = '_';
                             return s;
                         });

TEST(DragHighlight, CrossFadesInsideTheThreshold)
{
    open_play(false);
    board* b = drag_board();
    boards.push_back(b);
    current_board = b;
    point_at({1.5f, 1.5f});
    press_button();
    EXPECT_FLOAT_EQ(drag.row_alpha, 0.5f);
    EXPECT_FLOAT_EQ(drag.col_alpha, 0.5f);
    point_at({1.6f, 1.5f}); // leaning along the row: the row strengthens
    EXPECT_NEAR(drag.row_alpha, 0.5f + 0.5f * 0.1f * 3, 1e-3);
    EXPECT_NEAR(drag.col_alpha, 0.5f - 0.5f * 0.1f * 3, 1e-3);
    point_at({1.5f, 1.3f}); // now down the column
    EXPECT_NEAR(drag.row_alpha, 0.5f - 0.5f * 0.2f * 3, 1e-3);
    EXPECT_NEAR(drag.col_alpha, 0.5f + 0.5f * 0.2f * 3, 1e-3);
    point_at({1.5f, 1.0f}); // past it: the column alone, at full strength
    EXPECT_EQ(drag.state, 2);
    EXPECT_FLOAT_EQ(drag.col_alpha, 1);
    release_button();
    close_play();
}

// ---- the play cycle --------------------------------------------------------

// Drags the line through cell `from` by `by` cells (one of the two zero)
// with real pointer events.
static void drag_cells(vec2 from, vec2 by)
{
    point_at(from);
    press_button();
    point_at({from.x + by.x / 2, from.y + by.y / 2});
    point_at({from.x + by.x, from.y + by.y});
    release_button();
}

// Ordinary track along row 0, blue track along row 2, water between.
// Column 1 holds, from the bottom, nothing, a straight and a straight: the
// blue stations are joined and the ordinary ones not. Moving column 1 up
// completes row 0 and keeps row 2; moving it down completes row 0 and
// breaks row 2.
static board* two_track_board()
{
    board* b = station_board(3, "---" "   " "---", "- -" " - " "---", {0, 0}, dir_left, {2, 0}, dir_right);
    add_blue_stations(b, {0, 2}, dir_left, {2, 2}, dir_right);
    return b;
}

class Cycle : public ::testing::Test {
protected:
    void TearDown() override { close_play(); }
};

// A board after the full start-up decodes the backdrop it shows, whole,
// and leaves the other waiting.
TEST_F(Cycle, ABoardLoadsOnlyTheBackdropItShows)
{
    player_scope who(0, 0);
    boards.push_back(two_track_board());
    open_play(true);
    step_seconds(0.1);
    int shown = background_picture.slot;
    ASSERT_TRUE(shown == slot_play_backdrop || shown == slot_play_backdrop + 1) << shown;
    int other = 2 * slot_play_backdrop + 1 - shown;
    ASSERT_NE(image_table[shown], nullptr);
    EXPECT_EQ(image_table[shown]->width, 960);
    EXPECT_EQ(image_table[shown]->height, 640);
    EXPECT_FALSE(image_waiting(shown));
    EXPECT_TRUE(image_waiting(other));
    EXPECT_EQ(image_table[other], nullptr);
}

TEST_F(Cycle, CompletingMoveIsCountedAndOnMoveSeesTheRide)
{
    player_scope who(0, 0);
    boards.push_back(two_track_board());
    open_play(false);
    ASSERT_EQ(current_board, boards[0]);
    EXPECT_TRUE(blue_link);

    drag_cells({1.5f, 1.5f}, {0.4f, 0}); // a row drag of 0 changes nothing
    EXPECT_EQ(level_moves, 0);
    drag_cells({1.5f, 1.5f}, {0, 1});
    EXPECT_EQ(level_moves, 1);
    EXPECT_EQ(hooks_seen.solved, 1);
    EXPECT_EQ(hooks_seen.moves_at_solved, 1) << "the completing move counts before on_solved";
    EXPECT_EQ(hooks_seen.moves, 1);
    EXPECT_EQ(hooks_seen.state_at_move, state_solved) << "on_move runs after level_solved";
    EXPECT_EQ(game_state, state_solved);
    EXPECT_EQ(current_board->route.size(), 3u);

    // While the train runs, presses do nothing.
    std::vector<int> tiles = current_board->tiles;
    step_seconds(0.5);
    drag_cells({0.5f, 0.5f}, {1, 0});
    EXPECT_EQ(current_board->tiles, tiles);
    EXPECT_EQ(level_moves, 1);
}

TEST_F(Cycle, BlueBonusOnlyWhileTheLinkHoldsAtCompletion)
{
    struct { float by; bool bonus; } cases[] = {{1, true}, {-1, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.by > 0 ? "column up" : "column down");
        player_scope who(0, 0);
        boards.push_back(two_track_board());
        open_play(false);
        EXPECT_TRUE(blue_link) << "joined before the move";
        drag_cells({1.5f, 1.5f}, {0, c.by});
        EXPECT_EQ(hooks_seen.solved, 1);
        EXPECT_EQ(blue_link, c.bonus);
        EXPECT_EQ(hooks_seen.blue_bonus, c.bonus ? 1 : 0);
        EXPECT_EQ((current_player()->progress & blue_bonus_seen) != 0, c.bonus);
        close_play();
    }
}

// The ride depends only on the route's length and the board's size, so a
// route of 10 cells (longer than any real track on 3 x 3) is written in.
static void ride_board(int length)
{
    board* b = station_board(3, "---" "   " "   ", "---" "   " "   ", {0, 0}, dir_left, {2, 0}, dir_right);
    boards.push_back(b);
    for (int i = 0; i < length; i++)
        b->route.push_back({i % 3, 0});
}

TEST_F(Cycle, RideOfTenCellsTakesTwelveStepsThenNextLevel)
{
    ride_board(10);
    ride_board(0); // the next board
    open_play(false);
    board* first = current_board;
    const double dt = 0.004;
    double t0 = harness_time();
    level_solved();
    EXPECT_EQ(game_state, state_solved);
    EXPECT_EQ(solution_step, 0);

    std::vector<double> steps;
    int last = 0;
    while (harness_time() - t0 < 6) {
        step(1, dt);
        if (solution_step != last) {
            EXPECT_EQ(solution_step, last + 1);
            last = solution_step;
            steps.push_back(harness_time() - t0);
        }
    }
    ASSERT_EQ(steps.size(), 12u);
    // Each run is queued a period after the frame it ran in, so every step
    // may come up to one frame late.
    for (size_t i = 0; i < steps.size(); i++)
        EXPECT_NEAR(steps[i], 0.25 + 0.3 * (i + 1), (i + 2) * dt) << "step " << i + 1;
    EXPECT_EQ(hooks_seen.next_levels, 1);
    EXPECT_NEAR(hooks_seen.next_level_time - t0, steps.back() + 0.25, 2 * dt);
    // next_level advanced: the board faded out and the next one came.
    EXPECT_NE(current_board, first);
    EXPECT_EQ(game_state, state_playing);
    EXPECT_FLOAT_EQ(board_opacity, 1);
    EXPECT_FLOAT_EQ(solved_highlight, 1);
}

TEST_F(Cycle, WithoutNextLevelTheRideStopsAndTheGlowStays)
{
    with_next_level = false;
    ride_board(10);
    open_play(false);
    level_solved();
    step_seconds(8);
    EXPECT_EQ(solution_step, 12);
    EXPECT_FLOAT_EQ(solution_glow, 1);
    EXPECT_FLOAT_EQ(solved_highlight, 0);
    EXPECT_EQ(game_state, state_solved);
    EXPECT_TRUE(solnincrement.finished);
}

TEST_F(Cycle, RideStandsStillWhilePaused)
{
    ride_board(10);
    open_play(false);
    level_solved();
    step_seconds(1.0);
    int at = solution_step;
    EXPECT_GT(at, 0);
    pause_game_time();
    step_seconds(3);
    EXPECT_EQ(solution_step, at);
    // Escape while paused lets time run again before on_quit.
    send_key(hkey_escape);
    EXPECT_EQ(hooks_seen.quits, 1);
    EXPECT_EQ(game_state, state_solved);
    step_seconds(1.0);
    EXPECT_GT(solution_step, at);
}

TEST_F(Cycle, NoPressDuringTheFadeToTheNextBoard)
{
    boards.push_back(drag_board());
    boards.push_back(drag_board());
    open_play(false);
    advance_level();
    step(3);
    EXPECT_LT(board_opacity, 1);
    EXPECT_EQ(current_board, boards[0]);
    std::vector<int> tiles = current_board->tiles;
    drag_cells({1.5f, 1.5f}, {1, 0});
    EXPECT_EQ(current_board->tiles, tiles);
    step_seconds(0.6);
    EXPECT_EQ(current_board, boards[1]);
    drag_cells({1.5f, 1.5f}, {1, 0});
    EXPECT_EQ(level_moves, 1);
}

// A fresh board tells a player of the bonus it offers that they have not
// earned yet: the blue stations first, then the flowers; nothing once both
// are known or when the board offers neither.
static std::string hint_shown;
static int hints = 0;
static void record_hint(const char* text)
{
    hint_shown = text ? text : "";
    hints++;
}

TEST_F(Cycle, AFreshBoardHintsAtABonusNotYetEarned)
{
    const char* blue = "Connecting blue stations gives you a bonus.";
    const char* flowers = "Place flowers on the coloured tiles for bonus points.";
    const struct {
        const char* name;
        bool has_blue, has_flowers;
        int progress;
        const char* hint; // null: none shown
    } cases[] = {
        {"blue and flowers, nothing earned", true, true, 0, blue},
        {"blue earned", true, true, blue_bonus_seen, flowers},
        {"flowers only", false, true, 0, flowers},
        {"blue only, blue earned", true, false, blue_bonus_seen, nullptr},
        {"both earned", true, true, blue_bonus_seen | flower_bonus_seen, nullptr},
        {"flowers earned, no blue", false, true, flower_bonus_seen, nullptr},
        {"neither on the board", false, false, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player_scope who(0, c.progress);
        board* b = c.has_blue ? two_track_board()
                              : station_board(3, "---" "   " "   ", "- -" " - " "   ", {0, 0}, dir_left, {2, 0}, dir_right);
        if (c.has_flowers) {
            b->ground[1 * 3 + 0] = colour_red << 16;
            b->coloured_count = 1;
        }
        boards.push_back(b);
        hint_shown.clear();
        hints = 0;
        show_hint = record_hint;
        open_play(false);
        show_hint = nullptr;
        EXPECT_EQ(hints, c.hint ? 1 : 0);
        EXPECT_EQ(hint_shown, c.hint ? c.hint : "");
        close_play();
    }
}

// ---- a whole puzzle through the window -------------------------------------

TEST_F(Cycle, BuiltInBoardZeroPlayedWithThePointer)
{
    boards.push_back(build_fixed_level(0));
    boards.push_back(build_fixed_level(1));
    open_play(true);
    ASSERT_EQ(current_board, boards[0]);
    EXPECT_FALSE(is_solved(current_board));

    // Press on column 1, move up one cell, release: "c11" undone.
    point_at({1.5f, 0.3f});
    press_button();
    step(1);
    point_at({1.5f, 0.8f});
    step(1);
    point_at({1.5f, 1.25f});
    step(1);
    if (const char* dir = getenv("QUORRIN_SHOTS"))
        save_png(grab_frame(), std::string(dir) + "/play_drag_2x2.png");
    release_button();
    EXPECT_EQ(level_moves, 1);
    EXPECT_EQ(hooks_seen.solved, 1);
    EXPECT_EQ(game_state, state_solved);

    step_seconds(1.0);
    EXPECT_GT(solution_step, 0) << "the ride runs";
    if (const char* dir = getenv("QUORRIN_SHOTS"))
        save_png(grab_frame(), std::string(dir) + "/play_ride_2x2.png");
    step_seconds(3);
    EXPECT_EQ(hooks_seen.next_levels, 1);
    EXPECT_EQ(current_board, boards[1]) << "the next board arrived";
    EXPECT_EQ(game_state, state_playing);
    EXPECT_EQ(level_moves, 0);
}

// Row 0 is the track; column 1 holds, from the bottom, nothing, a red
// flower and a straight, above it a red square in the water. Moving the
// column up completes the track and puts the flower on its square. A white
// square at the top left stays without its flower (that one is in the water
// at the right): only the one flower on its colour is paid.
TEST_F(Cycle, FlowerOnItsSquareAtCompletionPaysAndCelebrates)
{
    player_scope who(0, 0);
    board* b = station_board(3, "---" "   " "   ", "- -" "   " " - ", {0, 0}, dir_left, {2, 0}, dir_right);
    b->tiles[1 * 3 + 1] = colour_red << 16;
    b->ground[2 * 3 + 1] = colour_red << 16;
    b->tiles[1 * 3 + 2] = colour_white << 16;
    b->ground[2 * 3 + 0] = colour_white << 16;
    b->coloured_count = 2;
    boards.push_back(b);
    open_play(false);

    drag_cells({1.5f, 1.5f}, {0, 1});
    ASSERT_EQ(game_state, state_solved);
    EXPECT_EQ(matching_flowers(b), 1);
    EXPECT_EQ(score, 10u);
    EXPECT_NE(current_player()->progress & flower_bonus_seen, 0);
    float most = 0;
    for (int i = 0; i < 60; i++) {
        step(1);
        most = std::max(most, flower_scale);
    }
    EXPECT_NEAR(most, 1.3f, 0.03f) << "the celebration swells to 1.3";
    EXPECT_FLOAT_EQ(flower_scale, 1);
    EXPECT_FLOAT_EQ(flower_spin, 360);
    EXPECT_EQ(shown_score, 10u) << "the count-up has finished";
}


// The play screen's fades end on their targets exactly when their time is
// up, not a frame sooner or later. Frames of 1/64 s, so that every time is
// a whole number of frames: the stations fade in 16 frames after the
// completing move, the smoke in 64 frames after the ride's last step (the
// frame of that step counts as its first), and the board fades out in 16
// frames from the frame next_level runs in and in again in the 16 frames
// after the new board came (a frame after the fade-out ended).
TEST_F(Cycle, FadesEndOnTheirTargetsWhenTheirTimeIsUp)
{
    board* b = station_board(4, "----" "    " "    " "    ", "----" "    " "    " "    ", {0, 0}, dir_left,
                             {3, 0}, dir_right);
    boards.push_back(b);
    b->route = {{0, 0}, {1, 0}};
    ride_board(0); // the next board
    open_play(false);
    const double dt = 1.0 / 64;
    level_solved();
    step(15, dt);
    EXPECT_FLOAT_EQ(solved_highlight, 1.0f / 16);
    step(1, dt);
    EXPECT_EQ(solved_highlight, 0.0f) << "0.25 s after the completing move";

    int frames = 16;
    while (!solnincrement.finished && frames < 400) {
        step(1, dt);
        frames++;
    }
    ASSERT_TRUE(solnincrement.finished);
    EXPECT_EQ(solution_step, 4);
    // Frames after the one of the last step: the smoke's glow, the board's
    // opacity, and whether the next board has come.
    struct moment {
        int frame;
        float glow, opacity;
        bool next_board;
    };
    const moment moments[] = {
        {15, 1 - 16.0f / 64, 1, false},    // next_level is due in the next frame
        {16, 1 - 17.0f / 64, 15.0f / 16, false},
        {30, 1 - 31.0f / 64, 1.0f / 16, false},
        {31, 1 - 32.0f / 64, 0, false},    // faded out
        {32, 1 - 33.0f / 64, 0, true},     // the new board, not yet fading in
        {47, 1 - 48.0f / 64, 15.0f / 16, true},
        {48, 1 - 49.0f / 64, 1, true},     // faded in
        {62, 1.0f / 64, 1, true},
        {63, 0, 1, true},                  // the smoke gone
    };
    int at = 0;
    for (const moment& m : moments) {
        SCOPED_TRACE(testing::Message() << m.frame << " frames after the last step");
        step(m.frame - at, dt);
        at = m.frame;
        EXPECT_FLOAT_EQ(solution_glow, m.glow);
        EXPECT_FLOAT_EQ(board_opacity, m.opacity);
        EXPECT_EQ(current_board != b, m.next_board);
    }
    EXPECT_EQ(solution_glow, 0.0f);
    EXPECT_EQ(board_opacity, 1.0f);
}
