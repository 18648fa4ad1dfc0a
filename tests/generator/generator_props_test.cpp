// The generator's promises as the player meets them, over many thousands of
// generated puzzles: for every difficulty, the feature masks and the mode
// ids the modes use, and players with and without the blue and flower
// bonuses. Each puzzle is unsolved and made only by moving tiles over a
// real track; the rules that decide each puzzle exactly (its size, par,
// stations, features and the state carried on) are the oracle's
// (generator_oracle_test.cpp).
#include "fixtures.h"

#include "board/trace.h"
#include "core/draws.h"
#include "core/random.h"
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

struct game_case {
    int difficulty;
    int features;
    int mode;
    bool blue_seen, flowers_seen; // the player's bonuses so far
};

// Whether the steps along path are open on the board with its tiles in
// their solved places (before the scramble every tile equals its ground).
bool path_is_track(const board* b, const std::vector<cell>& path, cell from, cell to)
{
    if (path.empty() || !(path.front() == from) || !(path.back() == to))
        return false;
    const int side_from = station_side(b, from), side_to = station_side(b, to);
    if (!(b->ground[cell_index(b, from)] & side_from) || !(b->ground[cell_index(b, to)] & side_to))
        return false;
    std::vector<int> seen(b->n * b->n, 0);
    for (size_t i = 0; i < path.size(); i++) {
        cell c = path[i];
        if (!in_bounds(b, c.col, c.row) || seen[cell_index(b, c)]++)
            return false;
        if (i == 0)
            continue;
        cell p = path[i - 1];
        int d = 0;
        for (int bit : {dir_left, dir_right, dir_up, dir_down})
            if (step_cell(p, bit) == c)
                d = bit;
        if (!d || !(b->ground[cell_index(b, p)] & d) || !(b->ground[cell_index(b, c)] & opposite(d)))
            return false;
    }
    return true;
}

int stations_sides(const board* b)
{
    int used = station_side(b, b->start1) | station_side(b, b->end1);
    if (!(b->start2 == no_cell))
        used |= station_side(b, b->start2) | station_side(b, b->end2);
    return used;
}

// Plays one game of puzzles and checks each one.
void check_game(const game_case& g, int puzzles)
{
    puzzle_request ask = {.mode = g.mode,
                          .features = g.features,
                          .difficulty = g.difficulty,
                          .blue_seen = g.blue_seen,
                          .flowers_seen = g.flowers_seen,
                          .moves_left = 60};
    reset_generator(ask);

    for (int p = 0; p < puzzles; p++) {
        // The Move Challenge's player solves each puzzle in its par; once
        // the moves are used up, a new challenge begins.
        if (g.mode == mode_move_challenge && ask.moves_left < 1) {
            ask.moves_left = 60;
            reset_generator(ask);
        }
        board* b = generate(ask);
        ASSERT_NE(b, nullptr);
        const int n = b->n;
        SCOPED_TRACE(testing::Message() << "puzzle " << p << ", " << n << " x " << n << ", par " << b->par);

        ASSERT_GE(n, 2);
        ASSERT_LE(n, 5);
        EXPECT_TRUE(b->theme == 0 || b->theme == 1) << "theme " << b->theme;

        // Never solved, and not solvable in one move unless the par is 1.
        EXPECT_FALSE(trace(b, false, b->start1, b->end1));
        if (b->par != 1) {
            EXPECT_FALSE(one_move_solvable(b));
        }

        // The par lies within the level's bounds.
        EXPECT_GE(b->par, std::min(2, (int)ask.moves_left));
        EXPECT_LE(b->par, most_moves[g.difficulty]);
        EXPECT_EQ(b->has_blue, !(b->start2 == no_cell));
        EXPECT_EQ(gen.next_start, b->end1);
        EXPECT_EQ(gen.next_side, station_side(b, b->end1));

        if (n == 5) {
            int used = stations_sides(b);
            EXPECT_FALSE((used & dir_up) && (used & dir_down)) << "stations on the top and the bottom";
        }

        // Coloured squares lie on water, each with one flower of its colour
        // somewhere on the board; flowers carry no scenery.
        int squares = 0, flowers = 0;
        for (int i = 0; i < n * n; i++) {
            if (colour_code(b->ground[i])) {
                squares++;
                EXPECT_EQ(conn_mask(b->ground[i]), 0) << "a coloured square on land";
            }
            if (colour_code(b->tiles[i])) {
                flowers++;
                EXPECT_EQ(b->scenery[i], nullptr) << "a flower with scenery";
            }
        }
        EXPECT_EQ(squares, b->coloured_count);
        EXPECT_EQ(flowers, squares);

        // The scramble only moved tiles: put every tile back on its ground
        // and path1 is the ordinary track, the blue track joins too.
        std::vector<int> sorted_tiles = b->tiles, sorted_ground = b->ground;
        std::sort(sorted_tiles.begin(), sorted_tiles.end());
        std::sort(sorted_ground.begin(), sorted_ground.end());
        EXPECT_EQ(sorted_tiles, sorted_ground);
        board* solved = create_board(n, b->has_blue, b->theme);
        solved->ground = b->ground;
        solved->tiles = b->ground;
        EXPECT_TRUE(path_is_track(solved, b->path1, b->start1, b->end1)) << "path1 is no track";
        EXPECT_TRUE(trace(solved, false, b->start1, b->end1));
        if (b->has_blue) {
            EXPECT_TRUE(path_is_track(solved, b->path2, b->start2, b->end2)) << "path2 is no track";
        }
        destroy_board(solved);

        EXPECT_TRUE(b->route.empty());
        ask.moves_left -= b->par;
        destroy_board(b);
        if (testing::Test::HasFatalFailure())
            return;
    }
}

} // namespace

TEST(GeneratorProperties, PromisesHoldForEveryModeAndLevel)
{
    game_srand(20261218);
    reset_normal_cache();
    for (int difficulty = 0; difficulty <= 4; difficulty++) {
        for (int feats : {0, 2, 6, 7}) {
            for (int mode = mode_race; mode <= mode_move_challenge; mode++) {
                for (int seen : {0, 1, 2, 3}) { // no bonus, blue, flowers, both
                    const bool blue = seen & 1, flowers = seen & 2;
                    SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", features " << feats
                                                    << ", mode " << mode << ", blue seen " << blue
                                                    << ", flowers seen " << flowers);
                    check_game({difficulty, feats, mode, blue, flowers}, 150);
                    if (HasFatalFailure())
                        return;
                }
            }
        }
    }
    EXPECT_LT(most_rebuilds, rebuild_limit);
    RecordProperty("most_rebuilds", most_rebuilds);
}

TEST(GeneratorProperties, SameSeedSamePuzzles)
{
    const puzzle_request ask = {
        .mode = mode_time_challenge, .features = 7, .difficulty = 3, .blue_seen = true, .flowers_seen = true};
    std::vector<std::vector<int>> first;
    for (int pass = 0; pass < 2; pass++) {
        game_srand(31337);
        reset_normal_cache();
        reset_generator(ask);
        for (int p = 0; p < 30; p++) {
            board* b = generate(ask);
            std::vector<int> shape = b->tiles;
            shape.insert(shape.end(), b->ground.begin(), b->ground.end());
            shape.push_back(b->par);
            shape.push_back(b->start1.col * 8 + b->start1.row);
            for (scenery_item* s : b->scenery)
                shape.push_back(s ? s->kind : -1);
            if (pass == 0)
                first.push_back(shape);
            else {
                EXPECT_EQ(shape, first[p]) << "puzzle " << p;
            }
            destroy_board(b);
        }
    }
}
