// The board: moves, stations, scenery dressing and the built-in boards.
#include "fixtures.h"

#include "board/trace.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <vector>

// A 3 x 3 board whose tiles are the numbers 1..9 (row 0 first) and whose
// ground carries a coloured square and a station bit, with one scenery item
// on tile 1 marked by its kind.
static board* numbered_board()
{
    board* b = create_board(3, false, 0);
    for (int i = 0; i < 9; i++)
        b->tiles[i] = i + 1;
    b->ground[0] = dir_left;
    b->ground[4] = colour_white << 16;
    b->scenery[0] = new scenery_item{0.5f, 0.5f, 1, 2, nullptr};
    return b;
}

static std::vector<int> row_of(const board* b, int row)
{
    return {b->tiles[row * 3], b->tiles[row * 3 + 1], b->tiles[row * 3 + 2]};
}

static std::vector<int> column_of(const board* b, int col)
{
    return {b->tiles[col], b->tiles[3 + col], b->tiles[6 + col]};
}

TEST(Board, RotationsMoveTilesWithWrapAround)
{
    struct rotation_case {
        bool is_row;
        int k;
        std::vector<int> line; // row 0 or column 0 afterwards
        int scenery_at;        // where tile 1's scenery went
    };
    const rotation_case cases[] = {
        {true, 1, {3, 1, 2}, 1},  // [A, B, C] -> [C, A, B]
        {true, -1, {2, 3, 1}, 2}, // -> [B, C, A]
        {true, 2, {2, 3, 1}, 2},
        {true, 0, {1, 2, 3}, 0},
        {false, 1, {7, 1, 4}, 3}, // the bottom tile goes up, the top to row 0
        {false, -1, {4, 7, 1}, 6},
    };
    for (const rotation_case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.is_row ? "row" : "column") << " k=" << c.k);
        board* b = numbered_board();
        if (c.is_row)
            rotate_row(b, 0, c.k);
        else
            rotate_column(b, 0, c.k);
        EXPECT_EQ(c.is_row ? row_of(b, 0) : column_of(b, 0), c.line);
        // The other lines stay where they were.
        const std::vector<int> other = c.is_row ? std::vector<int>{4, 5, 6} : std::vector<int>{2, 5, 8};
        EXPECT_EQ(c.is_row ? row_of(b, 1) : column_of(b, 1), other);
        for (int i = 0; i < 9; i++)
            EXPECT_EQ(b->scenery[i] != nullptr, i == c.scenery_at) << "cell " << i;
        // The ground never moves.
        EXPECT_EQ(b->ground[0], dir_left);
        EXPECT_EQ(b->ground[4], colour_white << 16);
        destroy_board(b);
    }
}

TEST(Board, RotationIsUndoneByTheComplement)
{
    for (int n = 2; n <= 5; n++) {
        board* b = create_board(n, false, 0);
        for (int i = 0; i < n * n; i++)
            b->tiles[i] = i * 7 + 1;
        std::vector<int> before = b->tiles;
        for (int line = 0; line < n; line++) {
            for (int k = 1; k < n; k++) {
                rotate_row(b, line, k);
                EXPECT_NE(b->tiles, before);
                rotate_row(b, line, n - k);
                EXPECT_EQ(b->tiles, before) << "n=" << n << " row " << line << " k=" << k;
                rotate_column(b, line, -k);
                rotate_column(b, line, k);
                EXPECT_EQ(b->tiles, before) << "n=" << n << " column " << line << " k=" << k;
            }
        }
        destroy_board(b);
    }
}

TEST(Board, StationSideAndOutside)
{
    // A 3 x 3 board with station bits on chosen edge cells.
    board* b = create_board(3, false, 0);
    struct station_case {
        cell c;
        int ground;
        int side;
        cell outside;
    };
    const station_case cases[] = {
        {{0, 1}, dir_left | dir_right, dir_left, {-1, 1}},
        {{2, 0}, dir_right | dir_down, dir_right, {3, 0}}, // right is found before down
        {{1, 0}, dir_down | dir_up, dir_down, {1, -1}},
        {{1, 2}, dir_up | dir_left, dir_up, {1, 3}},
        {{0, 0}, dir_down | dir_right, dir_down, {0, -1}},
    };
    for (const station_case& c : cases) {
        b->ground[cell_index(b, c.c)] = c.ground;
        EXPECT_EQ(station_side(b, c.c), c.side);
        EXPECT_EQ(station_outside(b, c.c), c.outside);
    }
    EXPECT_TRUE(in_bounds(b, 2, 2));
    EXPECT_FALSE(in_bounds(b, -1, 0));
    EXPECT_FALSE(in_bounds(b, 0, 3));
    destroy_board(b);
}

TEST(BoardDeathTest, StationCellWithoutStationSideIsFatal)
{
    board* b = create_board(3, false, 0);
    b->ground[cell_index(b, {1, 1})] = 15; // an inner cell: every bit leads inside
    EXPECT_DEATH(quiet_death([&] { station_side(b, {1, 1}); }), "no station side");
    destroy_board(b);
}

// Scenery dressing, over many random tiles: no flower gets any, a track
// keeps the centre and its own sides free, the kinds fit the theme and the
// position, and each list runs in descending y.
TEST(Board, ScenerySitsWhereTheTrackLeavesRoom)
{
    game_srand(99);
    int centre_items = 0, items = 0;
    for (int round = 0; round < 200; round++) {
        board* b = create_board(4, false, round % 2);
        for (int i = 0; i < 16; i++)
            b->tiles[i] = i == 5 ? colour_red << 16 : i; // every mask once, one flower
        dress_scenery(b);
        for (int i = 0; i < 16; i++) {
            int m = conn_mask(b->tiles[i]);
            float last_y = 2;
            if (i == 5) {
                EXPECT_EQ(b->scenery[i], nullptr) << "a flower tile got scenery";
            }
            for (scenery_item* s = b->scenery[i]; s; s = s->next) {
                items++;
                int w = scenery_image_size[s->kind][0], h = scenery_image_size[s->kind][1];
                float ay = s->y - h / 192.0f;
                EXPECT_LE(s->y, last_y);
                last_y = s->y;
                EXPECT_FLOAT_EQ(s->scale, std::max(w, h) / 48.0f);
                EXPECT_TRUE(round % 2 == 0 ? s->kind != 2 : s->kind == 1 || s->kind == 2);
                bool centre = s->x == 0.5f && std::abs(ay - 0.5f) < 1e-6f;
                if (centre) {
                    centre_items++;
                    EXPECT_EQ(m, 0) << "the centre of a track tile got scenery";
                }
                // A side anchor only where no track leaves on that side.
                if (s->x == 0.25f && std::abs(ay - 0.5f) < 1e-6f) {
                    EXPECT_FALSE(m & dir_left);
                }
                if (s->x == 0.75f && std::abs(ay - 0.5f) < 1e-6f) {
                    EXPECT_FALSE(m & dir_right);
                }
                if (s->x == 0.5f && std::abs(ay - 0.75f) < 1e-6f) {
                    EXPECT_FALSE(m & dir_up);
                }
                if (s->x == 0.5f && std::abs(ay - 0.25f) < 1e-6f) {
                    EXPECT_FALSE(m & dir_down);
                    EXPECT_TRUE(s->kind == 1 || s->kind == 2) << "only bushes and cacti fit low";
                }
            }
        }
        destroy_board(b);
    }
    // About half of the 15 tiles get an item each round.
    EXPECT_GT(items, 200 * 15 * 4 / 10);
    EXPECT_LT(items, 200 * 15 * 8 / 10);
    EXPECT_GT(centre_items, 0) << "the empty tile never used its centre";
}

// Each tile gets a first item with odds 1/2; after each item the odds are
// squared: a second with 1/4, a third with 1/16, a fourth with 1/256.
TEST(Board, SceneryItemsGrowRarerBySquaredOdds)
{
    game_srand(4711);
    int reached[5] = {}; // tiles with at least i items
    const int rounds = 800;
    for (int round = 0; round < rounds; round++) {
        board* b = create_board(5, false, round % 2); // every tile empty: all nine anchors free
        dress_scenery(b);
        for (scenery_item* first : b->scenery) {
            int items = 0;
            for (scenery_item* s = first; s; s = s->next)
                items++;
            for (int i = 0; i <= std::min(items, 4); i++)
                reached[i]++;
        }
        destroy_board(b);
    }
    const double odds[4] = {1 / 2.0, 1 / 4.0, 1 / 16.0, 1 / 256.0};
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(binomial_fits(reached[i + 1], reached[i], odds[i])) << "item " << i + 1;
}

TEST(Board, BuiltInBoardsAreConnectedOnlyBeforeTheirScramble)
{
    const std::vector<cell> board0_track = {{0, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < fixed_level_count; i++) {
        SCOPED_TRACE(testing::Message() << "board " << i);
        const fixed_level& level = fixed_levels[i];
        board* b = build_fixed_level(i);
        EXPECT_EQ(b->n, level.n);
        EXPECT_EQ(b->par, 0);
        EXPECT_EQ(b->start1, level.start1);
        EXPECT_EQ(b->end1, level.end1);
        EXPECT_EQ(b->start2, no_cell);
        ASSERT_FALSE(b->path1.empty());
        EXPECT_EQ(b->path1.front(), level.start1);
        EXPECT_EQ(b->path1.back(), level.end1);
        EXPECT_TRUE(b->route.empty());
        EXPECT_FALSE(is_solved(b)) << "the scramble left the board solved";

        // Undoing the scramble, in reverse, solves it again.
        std::vector<const char*> moves;
        for (const char* m = level.scramble; *m; m += 3)
            moves.push_back(m);
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            int line = (*it)[1] - '0', k = (*it)[2] - '0';
            if ((*it)[0] == 'c')
                rotate_column(b, line, -k);
            else
                rotate_row(b, line, -k);
        }
        EXPECT_TRUE(is_solved(b));
        EXPECT_EQ(b->route, b->path1);
        if (i == 0) {
            EXPECT_EQ(b->path1, board0_track);
        }
        destroy_board(b);
    }
    EXPECT_STREQ(fixed_levels[2].hint, "The tracks cannot cross water.");
}

TEST(BoardDeathTest, BadBuiltInBoardsAreFatal)
{
    fixed_level unknown = {2, "^/rT", "/ rX", {0, 0}, {1, 1}, "", "", no_cell, no_cell, false};
    EXPECT_DEATH(quiet_death([&] { build_level(unknown); }), "unknown track character");
    fixed_level broken = {2, "^/rT", "/ r ", {0, 0}, {1, 1}, "", "", no_cell, no_cell, false};
    EXPECT_DEATH(quiet_death([&] { build_level(broken); }), "not complete");
}
