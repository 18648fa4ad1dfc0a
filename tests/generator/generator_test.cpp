// The generator's parts: the first puzzles of a game, the chain of start
// stations, the Move Challenge's last move, the branch line, the coloured
// squares, the transposition and the scramble's checks. How often blue
// stations come is the oracle's and the odds tests' (generator_oracle_test,
// generator_odds_test).
#include "fixtures.h"

#include "board/trace.h"
#include "core/draws.h"
#include "core/random.h"
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

TEST(Generator, FirstPuzzleAtTheEasiestAndHardestLevels)
{
    for (int seed = 1; seed <= 40; seed++) {
        game_srand(seed);
        {
            const puzzle_request ask = {.mode = mode_race, .difficulty = 0};
            reset_generator(ask);
            board* b = generate(ask);
            EXPECT_EQ(b->n, 2); // B = 10: sqrt 5 at both ends of the draw
            EXPECT_EQ(b->par, 2);
            EXPECT_EQ((int)b->path1.size(), 4);
            EXPECT_FLOAT_EQ(gen.budget_carry, 10 - 2 * 4);
            destroy_board(b);
        }
        {
            const puzzle_request ask = {.mode = mode_race, .difficulty = 4};
            reset_generator(ask);
            board* b = generate(ask);
            EXPECT_TRUE(b->n == 4 || b->n == 5) << "n = " << b->n;
            EXPECT_GE(b->par, 2);
            EXPECT_LE(b->par, 6);
            destroy_board(b);
        }
    }
}

TEST(Generator, NextPuzzleStartsWhereTheLastEnded)
{
    const puzzle_request ask = {.mode = mode_race, .difficulty = 0}; // 2 x 2 boards only
    struct chain_case {
        cell end;
        int side;
        cell start;
    };
    const chain_case cases[] = {
        {{4, 1}, dir_right, {1, 1}}, // into the new last column
        {{3, 4}, dir_up, {1, 1}},    // into the last column and row
        {{0, 1}, dir_left, {0, 1}},
        {{1, 0}, dir_down, {1, 0}},
        {{4, 0}, dir_down, {1, 0}},
    };
    for (const chain_case& c : cases) {
        game_srand(c.end.col * 10 + c.end.row);
        reset_generator(ask);
        gen.next_start = c.end;
        gen.next_side = c.side;
        board* b = generate(ask);
        EXPECT_EQ(b->start1, c.start) << "from (" << c.end.col << ", " << c.end.row << ")";
        EXPECT_EQ(station_side(b, b->start1), c.side);
        EXPECT_EQ(gen.next_start, b->end1);
        EXPECT_EQ(gen.next_side, station_side(b, b->end1));
        destroy_board(b);
    }
}

TEST(Generator, BranchLineIsFourConnected)
{
    struct branch_case {
        cell a, b;
    };
    const branch_case cases[] = {{{0, 0}, {4, 1}}, {{4, 4}, {0, 2}}, {{1, 0}, {3, 4}}, {{0, 3}, {3, 0}}, {{2, 2}, {2, 0}}};
    for (const branch_case& c : cases) {
        board* b = create_board(5, false, 0);
        draw_branch(b, c.a, c.b);
        // Walk the branch from a: every cell but the ends has two links.
        cell at = c.a, prev = no_cell;
        int steps = 0;
        while (!(at == c.b) && steps < 25) {
            int m = b->ground[cell_index(b, at)];
            EXPECT_EQ(m, b->tiles[cell_index(b, at)]);
            int d = 0;
            for (int bit : {dir_left, dir_right, dir_up, dir_down}) {
                cell next = step_cell(at, bit);
                if ((m & bit) && !(next == prev))
                    d = bit;
            }
            ASSERT_NE(d, 0) << "the branch breaks off";
            prev = at;
            at = step_cell(at, d);
            EXPECT_TRUE(b->ground[cell_index(b, at)] & opposite(d));
            steps++;
        }
        EXPECT_EQ(steps, std::abs(c.a.col - c.b.col) + std::abs(c.a.row - c.b.row));
        destroy_board(b);
    }
}

TEST(Generator, ColouredSquaresOnlyOnWater)
{
    game_srand(5);
    reset_normal_cache();
    board* full = text_board(3, "+++++++++", "+++++++++");
    int before = game_rand();
    game_srand(5);
    place_coloured(full);
    EXPECT_EQ(full->coloured_count, 0);
    EXPECT_EQ(game_rand(), before) << "a board without water drew numbers";
    destroy_board(full);

    int placed_boards = 0;
    for (int round = 0; round < 200; round++) {
        board* b = text_board(3, "--- |    ", "--- |    "); // five water cells
        place_coloured(b);
        int squares = 0;
        for (int i = 0; i < 9; i++) {
            int c = colour_code(b->ground[i]);
            if (!c)
                continue;
            squares++;
            EXPECT_EQ(conn_mask(b->ground[i]), 0);
            EXPECT_EQ(b->tiles[i], b->ground[i]) << "the flower is not on its square";
        }
        EXPECT_EQ(squares, b->coloured_count);
        if (squares) {
            placed_boards++;
            EXPECT_GE(squares, 2); // at least a third of five
            EXPECT_LE(squares, 5);
        }
        destroy_board(b);
    }
    EXPECT_EQ(placed_boards, 200) << "five water cells always get squares";
}

TEST(Generator, TransposeMirrorsTheDiagonal)
{
    const char* ground = "-L7  |   ";
    const char* tiles = "r^+{ }T  ";
    board* b = text_board(3, ground, tiles);
    b->tiles[8] = colour_blue << 16;
    board* t = text_board(3, ground, tiles);
    t->tiles[8] = colour_blue << 16;
    t->start1 = {1, 0};
    t->end1 = {2, 1};
    t->path1 = {{1, 0}, {2, 0}, {2, 1}};
    transpose_board(t);

    // Left and down swap, right and up swap.
    const int swap_bits[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++) {
            int v = b->tiles[row * 3 + col], w = t->tiles[col * 3 + row];
            EXPECT_EQ(colour_code(w), colour_code(v));
            EXPECT_EQ(conn_mask(w), swap_bits[conn_mask(v)]);
            EXPECT_EQ(t->ground[col * 3 + row], swap_bits[b->ground[row * 3 + col]]);
        }
    }
    EXPECT_EQ(t->start1, (cell{0, 1}));
    EXPECT_EQ(t->end1, (cell{1, 2}));
    EXPECT_EQ(t->path1, (std::vector<cell>{{0, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(t->start2, no_cell);

    transpose_board(t);
    EXPECT_EQ(t->tiles, b->tiles);
    EXPECT_EQ(t->ground, b->ground);
    destroy_board(b);
    destroy_board(t);
}

TEST(Generator, UniformLinesAreRecognised)
{
    board* b = text_board(3, "---      ", "--- - -  ");
    b->tiles[6] = colour_red << 16;
    b->tiles[7] = colour_white << 16;
    b->tiles[8] = colour_red << 16;
    EXPECT_TRUE(line_uniform(b, true, 0));   // three straights
    EXPECT_FALSE(line_uniform(b, true, 1));  // a straight among empty tiles
    EXPECT_FALSE(line_uniform(b, true, 2));  // flowers of two colours
    EXPECT_FALSE(line_uniform(b, false, 0)); // straight, empty, flower
    b->tiles[7] = colour_red << 16;
    EXPECT_TRUE(line_uniform(b, true, 2));
    destroy_board(b);
}

// A board whose track runs along row 0 and whose other rows are water: no
// row can change anything (row 0 is all straights, the others all water),
// so the first scramble move is always a column.
TEST(Generator, ScrambleMovesOnlyLinesThatChange)
{
    int finished = 0;
    for (int seed = 1; seed <= 50; seed++) {
        game_srand(seed);
        board* b = text_board(3, "---      ", "---      ");
        b->start1 = {0, 0};
        b->end1 = {2, 0};
        if (scramble(b, 1)) {
            finished++;
            EXPECT_FALSE(trace(b, false, b->start1, b->end1));
            int moved_columns = 0;
            for (int col = 0; col < 3; col++)
                moved_columns += b->tiles[col] == 0;
            EXPECT_EQ(moved_columns, 1) << "seed " << seed;
        }
        EXPECT_TRUE(b->route.empty());
        destroy_board(b);
    }
    EXPECT_GE(finished, 45);
}

TEST(Generator, OneMoveSolvableFindsTheSingleMove)
{
    board* b = text_board(3, "---      ", "---      ");
    b->start1 = {0, 0};
    b->end1 = {2, 0};
    rotate_column(b, 1, 1);
    std::vector<int> before = b->tiles;
    EXPECT_TRUE(one_move_solvable(b));
    EXPECT_EQ(b->tiles, before) << "the check moved the board";
    rotate_column(b, 2, 2);
    before = b->tiles;
    EXPECT_FALSE(one_move_solvable(b)) << "two columns are out of place";
    EXPECT_EQ(b->tiles, before);
    destroy_board(b);
}

// A countdown that runs out when the Move Challenge has one whole move left
// brings no blue stations (that move could not join them); it stays spent.
TEST(Generator, NoBlueStationsForTheMoveChallengesLastMove)
{
    struct last_case {
        int mode;
        float moves_left;
        bool blue;
    };
    const last_case cases[] = {
        {mode_move_challenge, 1, false},
        {mode_move_challenge, 1.9f, false},
        {mode_move_challenge, 2, true},
        {mode_time_challenge, 1, true},
    };
    for (const last_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.moves_left << " moves left");
        game_srand(77);
        const puzzle_request ask = {
            .mode = c.mode, .features = feature_blue, .difficulty = 2, .blue_seen = true, .moves_left = c.moves_left};
        reset_generator(ask);
        gen.blue_countdown = 1;
        board* b = generate(ask);
        EXPECT_EQ(b->has_blue, c.blue);
        if (c.blue) {
            EXPECT_GE(gen.blue_countdown, 2);
        } else {
            EXPECT_EQ(gen.blue_countdown, 0);
            destroy_board(b);
            b = generate(ask);
            EXPECT_FALSE(b->has_blue);
            EXPECT_EQ(gen.blue_countdown, -1);
        }
        destroy_board(b);
    }
}
