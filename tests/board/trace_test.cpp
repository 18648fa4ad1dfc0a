// Tracing on small hand-made boards, and the scores of a solved board.
#include "fixtures.h"

#include "board/play_globals.h"
#include "board/score.h"
#include "board/trace.h"
#include "tween/tween.h"

#include <gtest/gtest.h>

#include <vector>

// Each case is a 3 x 3 board (rows from 0 upward) with an ordinary start
// at (0, 0) facing left and an end at (2, 0) facing right; the station bits
// are part of the pieces ("-" at both ends holds them).
struct trace_case {
    const char* name;
    const char* ground;
    const char* tiles;
    bool connected;
    std::vector<cell> route;
    cell start = {0, 0}, end = {2, 0};
};

TEST(Trace, HandMadeBoards)
{
    const std::vector<cell> straight = {{0, 0}, {1, 0}, {2, 0}};
    const trace_case cases[] = {
        {"straight", "---      ", "---      ", true, straight},
        {"water in the way", "- -      ", "---      ", false, {}},
        {"an extra arm over the water", "---      ", "-^-      ", true, straight},
        // The land bends up and back; a straight tile would leave it.
        {"tile leads off the land", "-/L r7   ", "---      ", false, {}},
        {"track along the land", "-/L r7   ", "-/L r7   ", true, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}}},
        {"end tile lacks its station bit", "---      ", "--7      ", false, {}},
        {"start tile lacks its station bit", "---      ", "r--      ", false, {}},
        {"a detour is longer", "^^-r7    ", "^^-r7    ", true, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}}},
        // Three routes of five cells. The search tries left, right, down,
        // up, so the one that leaves (0, 0) to the right and then turns up
        // is met first and kept.
        {"a tie keeps the first", "^^^rT7   ", "^^^rT7   ", true, {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 0}}},
        // Stations in the middle row: a ring of two five-cell routes, one
        // below and one above. Down is tried before up, so the lower is kept.
        {"down before up", "L-/{ }r-7", "L-/{ }r-7", true, {{0, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}}, {0, 1}, {2, 1}},
    };
    for (const trace_case& c : cases) {
        SCOPED_TRACE(c.name);
        board* b = text_board(3, c.ground, c.tiles);
        b->start1 = c.start;
        b->end1 = c.end;
        EXPECT_EQ(trace(b, false, b->start1, b->end1), c.connected);
        EXPECT_EQ(trace(b, true, b->start1, b->end1), c.connected);
        EXPECT_EQ(b->route, c.route);
        EXPECT_EQ(is_solved(b), c.connected);
        destroy_board(b);
    }
}

// The ordinary track runs along row 1, the blue one up column 1; they share
// the crossing at (1, 1).
TEST(Trace, TwoTracksShareACrossing)
{
    board* b = text_board(3, " | -+- | ", " | -+- | ");
    b->start1 = {0, 1};
    b->end1 = {2, 1};
    b->start2 = {1, 0};
    b->end2 = {1, 2};
    add_station(b, b->start1, dir_left);
    add_station(b, b->end1, dir_right);
    add_station(b, b->start2, dir_down);
    add_station(b, b->end2, dir_up);
    EXPECT_TRUE(is_solved(b));
    EXPECT_EQ(b->route, (std::vector<cell>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(blue_connected(b));

    // A plain straight on the crossing cell serves only one of them.
    b->tiles[cell_index(b, {1, 1})] = track_code_mask('-');
    EXPECT_TRUE(is_solved(b));
    EXPECT_FALSE(blue_connected(b));
    destroy_board(b);
}

TEST(Trace, NoBlueStationsMeansNoBlueLink)
{
    board* b = text_board(2, "----", "----");
    EXPECT_EQ(b->start2, no_cell);
    EXPECT_FALSE(blue_connected(b));
    destroy_board(b);
}

TEST(Score, PuzzlePointsPayUpToThePar)
{
    board* b = create_board(4, false, 0);
    b->par = 4;
    b->route.assign(10, cell{0, 0});
    struct points_case {
        int moves_made;
        unsigned points;
    };
    const points_case cases[] = {{0, 10}, {1, 10}, {2, 10}, {3, 30}, {4, 60}, {9, 60}};
    for (const points_case& c : cases)
        EXPECT_EQ(puzzle_points(b, c.moves_made), c.points) << c.moves_made << " moves";
    destroy_board(b);
}

TEST(Score, OnlyFlowersOnTheirOwnColourCount)
{
    board* b = create_board(2, false, 0);
    b->ground = {colour_red << 16, colour_white << 16, colour_blue << 16, 3};
    b->tiles = {colour_red << 16, colour_red << 16, 0, 3};
    EXPECT_EQ(matching_flowers(b), 1); // the second red flower is on white
    b->tiles[2] = colour_blue << 16;
    EXPECT_EQ(matching_flowers(b), 2);
    destroy_board(b);
}

// The count-up of the displayed score, on a 4 x 4 board whose route has 10
// cells: the train ride takes (10 + 1) * 0.25 = 2.75 s.
struct count_up_case {
    unsigned points;
    float duration; // expected length of the count-up
};

TEST(Score, AddScoreCountsUpOverTheRideOrFaster)
{
    board* b = create_board(4, false, 0);
    b->route.assign(10, cell{0, 0});
    board* saved = current_board;
    current_board = b;
    const count_up_case cases[] = {
        {140, 2.75f},     // 10 s at 14 a second: the ride is shorter
        {14, 1.0f},       // one second at 14 a second
        {7, 2.0f / 3.0f}, // never shorter than 2/3 s
    };
    for (const count_up_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " points");
        score = 1000;
        shown_score = 1000;
        add_score(c.points);
        EXPECT_EQ(score, 1000 + c.points);
        update_tweens(c.duration / 2);
        EXPECT_NEAR((double)shown_score, 1000 + c.points / 2.0, 1.0);
        update_tweens(c.duration / 2 * 0.98f);
        EXPECT_LT(shown_score, score) << "ended early";
        update_tweens(c.duration * 0.02f);
        EXPECT_EQ(shown_score, score);
        EXPECT_EQ(active_tween_count(), 0);
    }

    // A second gain cuts the running count-up short where it stands.
    score = 0;
    shown_score = 0;
    add_score(140);
    update_tweens(1.375f);
    EXPECT_EQ(shown_score, 70u);
    add_score(28); // 98 to go: 7 s at 14 a second, so the ride's 2.75 s
    EXPECT_EQ(shown_score, 70u);
    EXPECT_EQ(active_tween_count(), 1);
    update_tweens(1.375f);
    EXPECT_EQ(shown_score, 119u);
    update_tweens(1.375f);
    EXPECT_EQ(shown_score, 168u);
    EXPECT_EQ(active_tween_count(), 0);

    clear_tweens();
    current_board = saved;
    score = shown_score = 0;
    destroy_board(b);
}
