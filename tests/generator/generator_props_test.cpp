// The generator's promises, over many thousands of generated puzzles: for
// every difficulty, the feature masks and the mode ids the modes use, and
// players with and without the blue and flower bonuses.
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

// The start the next puzzle must have: the last end station, moved into the
// new board's last column or row when the new board is smaller.
cell expected_start(cell end, int side, int n)
{
    if (end.col >= n || (side == dir_right && end.col < n - 1))
        end.col = n - 1;
    if (end.row >= n || (side == dir_up && end.row < n - 1))
        end.row = n - 1;
    return end;
}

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

// A station that keeps the flowers away from a player who has not earned
// the flower bonus: in row 0 facing down or in the top row facing up.
bool on_top_or_bottom(const board* b, cell c)
{
    if (c == no_cell)
        return false;
    int side = station_side(b, c);
    return (c.row == 0 && side == dir_down) || (c.row == b->n - 1 && side == dir_up);
}

// Whether the solved ground holds track that neither path nor a station
// explains: a branch line.
bool has_branch(const board* b)
{
    std::vector<int> explained(b->n * b->n, 0);
    for (const std::vector<cell>* path : {&b->path1, &b->path2})
        for (size_t i = 1; i < path->size(); i++) {
            cell p = (*path)[i - 1], c = (*path)[i];
            for (int bit : {dir_left, dir_right, dir_up, dir_down})
                if (step_cell(p, bit) == c) {
                    explained[cell_index(b, p)] |= bit;
                    explained[cell_index(b, c)] |= opposite(bit);
                }
        }
    for (cell s : {b->start1, b->end1, b->start2, b->end2})
        if (!(s == no_cell))
            explained[cell_index(b, s)] |= station_side(b, s);
    for (int i = 0; i < b->n * b->n; i++)
        if (conn_mask(b->ground[i]) & ~explained[i])
            return true;
    return false;
}

// Puzzles that could have had a branch line and those that got one,
// without and with blue stations, over all the games played.
int branch_chances[2], branches_drawn[2];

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
    cell last_end = no_cell;
    int last_side = -1;
    int blue_seen = 0;

    for (int p = 0; p < puzzles; p++) {
        // The Move Challenge's player solves each puzzle in its par; once
        // the moves are used up, a new challenge begins.
        if (g.mode == mode_move_challenge && ask.moves_left < 1) {
            ask.moves_left = 60;
            reset_generator(ask);
            last_side = -1;
        }
        const float carry = gen.budget_carry;
        board* b = generate(ask);
        ASSERT_NE(b, nullptr);
        const int n = b->n;
        const int length = (int)b->path1.size();
        SCOPED_TRACE(testing::Message() << "puzzle " << p << ", " << n << " x " << n << ", par " << b->par);

        ASSERT_GE(n, 2);
        ASSERT_LE(n, 5);
        EXPECT_TRUE(b->theme == 0 || b->theme == 1) << "theme " << b->theme;

        // Never solved, and not solvable in one move unless the par is 1.
        EXPECT_FALSE(trace(b, false, b->start1, b->end1));
        if (b->par != 1) {
            EXPECT_FALSE(one_move_solvable(b));
        }

        // The par is the budget's share of this track, within the bounds.
        const float base = base_budget[g.difficulty];
        const float budget = std::clamp(carry + base, 8.0f, 150.0f);
        int par = std::max(2, std::min(round_half_away(budget / length), most_moves[g.difficulty]));
        if (g.mode == mode_move_challenge)
            par = std::min(par, (int)ask.moves_left);
        EXPECT_EQ(b->par, par);
        EXPECT_FLOAT_EQ(gen.budget_carry, carry + base - b->par * length);
        EXPECT_GE(length, n == 2 ? 4 : n == 3 ? 6 : n == 4 ? 11 : 18);

        // Blue puzzles.
        EXPECT_EQ(b->has_blue, !(b->start2 == no_cell));
        if (b->has_blue) {
            blue_seen++;
            EXPECT_TRUE(g.features & feature_blue);
            if (!g.blue_seen) {
                EXPECT_EQ(n, 3);
            } else {
                EXPECT_GE(n, 3);
            }
        }

        // The chain of stations: the start is the last end (a 5 x 5 board
        // that was transposed has it mirrored in the diagonal).
        if (last_side != -1) {
            cell want = expected_start(last_end, last_side, n);
            cell mirrored = {want.row, want.col};
            bool same = b->start1 == want && station_side(b, b->start1) == last_side;
            bool turned = n == 5 && b->start1 == mirrored;
            EXPECT_TRUE(same || turned) << "start (" << b->start1.col << ", " << b->start1.row << "), expected ("
                                        << want.col << ", " << want.row << ")";
        }
        last_end = b->end1;
        last_side = station_side(b, b->end1);
        EXPECT_EQ(gen.next_start, b->end1);
        EXPECT_EQ(gen.next_side, last_side);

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
        if (squares) {
            EXPECT_TRUE((g.features & feature_flowers) && n >= 3 && g.difficulty >= 2);
            // Before the first flower bonus: not with blue stations the
            // player has never joined, nor with a station on the top or
            // bottom edge (the start counts from 4 x 4 up).
            if (!g.flowers_seen) {
                EXPECT_FALSE(b->has_blue && !g.blue_seen) << "flowers beside new blue stations";
                EXPECT_FALSE(n >= 4 && on_top_or_bottom(b, b->start1)) << "flowers with the start on top or bottom";
                EXPECT_FALSE(on_top_or_bottom(b, b->end1) || on_top_or_bottom(b, b->start2) ||
                             on_top_or_bottom(b, b->end2))
                    << "flowers with a station on top or bottom";
            }
        }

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

        // Branch lines only in modes that ask for them, on tracks long
        // enough for one.
        if (has_branch(b) || ((g.features & feature_branch) && length >= branch_minimum[n])) {
            EXPECT_TRUE((g.features & feature_branch) && length >= branch_minimum[n]) << "an unasked branch";
            branch_chances[b->has_blue]++;
            branches_drawn[b->has_blue] += has_branch(b);
        }

        EXPECT_TRUE(b->route.empty());
        ask.moves_left -= b->par;
        destroy_board(b);
        if (testing::Test::HasFatalFailure())
            return;
    }
    if (g.features & feature_blue) {
        EXPECT_GT(blue_seen, 0) << "no blue puzzle in " << puzzles;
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
    // A branch line is drawn on one puzzle in three, one in four with blue
    // stations. Among the accepted puzzles it is rarer: a branch makes the
    // track easier to mend, so more of those boards are built anew (and one
    // that runs along the track adds nothing to see).
    const double plain = (double)branches_drawn[0] / branch_chances[0];
    const double blue = (double)branches_drawn[1] / branch_chances[1];
    EXPECT_GT(plain, 0.27) << branches_drawn[0] << " of " << branch_chances[0];
    EXPECT_LT(plain, 1 / 3.0) << branches_drawn[0] << " of " << branch_chances[0];
    EXPECT_GT(blue, 0.11) << branches_drawn[1] << " of " << branch_chances[1];
    EXPECT_LT(blue, 1 / 4.0) << branches_drawn[1] << " of " << branch_chances[1];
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
