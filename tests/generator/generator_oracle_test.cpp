// The generator against its oracle (oracle.h): games of puzzles for every
// difficulty, feature mask, mode and state of the player's progress (some
// thousands of seeds), each
// played twice from one seed, once by the game's generator and once by the
// oracle. Every puzzle and the state carried to the next must come out the
// same, down to the scenery.
//
// Index:
//   shapes     puzzle_shape, what is compared of a puzzle and the state
//   games      game_case, play_game (the player's side of a game)
//   tests      the oracle over all games; the comparison itself
#include "fixtures.h"
#include "oracle.h"

#include "board/trace.h"
#include "core/draws.h"
#include "core/random.h"
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- shapes ------------------------------------------------------------
struct puzzle_shape {
    int n, par, theme, coloured_count;
    bool has_blue;
    cell start1, end1, start2, end2;
    std::vector<int> ground, tiles;
    std::vector<cell> path1, path2;
    std::vector<float> scenery; // per cell: x, y, scale, kind of each item, then a -1
    bool route_empty;
    // the state left for the next puzzle
    float budget_carry;
    cell next_start;
    int next_side, blue_countdown;
};

puzzle_shape shape_of(const board* b, float carry, cell next_start, int next_side, int countdown)
{
    puzzle_shape s = {b->n, b->par, b->theme, b->coloured_count, b->has_blue, b->start1, b->end1, b->start2,
                      b->end2, b->ground, b->tiles, b->path1, b->path2, {}, b->route.empty(), carry,
                      next_start, next_side, countdown};
    for (scenery_item* item : b->scenery) {
        for (; item; item = item->next)
            s.scenery.insert(s.scenery.end(), {item->x, item->y, item->scale, (float)item->kind});
        s.scenery.push_back(-1);
    }
    return s;
}

std::string cell_text(cell c)
{
    return "(" + std::to_string(c.col) + ", " + std::to_string(c.row) + ")";
}

std::string cells_text(const std::vector<cell>& v)
{
    std::string t;
    for (cell c : v)
        t += cell_text(c);
    return t;
}

template <class T> std::string list_text(const std::vector<T>& v)
{
    std::ostringstream o;
    for (const T& x : v)
        o << x << ' ';
    return o.str();
}

// The first field in which the game's puzzle differs from the oracle's,
// with both values; empty when none does.
std::string first_difference(const puzzle_shape& game, const puzzle_shape& want)
{
    std::ostringstream o;
    auto field = [&](const char* name, const std::string& g, const std::string& w) {
        if (o.tellp() == 0 && g != w)
            o << name << ": game " << g << ", oracle " << w;
    };
    auto num = [](auto v) { return std::to_string(v); };
    field("n", num(game.n), num(want.n));
    field("has_blue", num(game.has_blue), num(want.has_blue));
    field("start1", cell_text(game.start1), cell_text(want.start1));
    field("end1", cell_text(game.end1), cell_text(want.end1));
    field("start2", cell_text(game.start2), cell_text(want.start2));
    field("end2", cell_text(game.end2), cell_text(want.end2));
    field("path1", cells_text(game.path1), cells_text(want.path1));
    field("path2", cells_text(game.path2), cells_text(want.path2));
    field("theme", num(game.theme), num(want.theme));
    field("ground", list_text(game.ground), list_text(want.ground));
    field("coloured_count", num(game.coloured_count), num(want.coloured_count));
    field("par", num(game.par), num(want.par));
    field("tiles", list_text(game.tiles), list_text(want.tiles));
    field("scenery", list_text(game.scenery), list_text(want.scenery));
    field("route empty", num(game.route_empty), num(want.route_empty));
    field("budget_carry", num(game.budget_carry), num(want.budget_carry));
    field("next_start", cell_text(game.next_start), cell_text(want.next_start));
    field("next_side", num(game.next_side), num(want.next_side));
    field("blue_countdown", num(game.blue_countdown), num(want.blue_countdown));
    return o.str();
}

// ---- games -------------------------------------------------------------
enum progress_kind {
    progress_none,
    progress_blue,    // has joined blue stations before
    progress_flowers, // has earned a flower bonus before
    progress_both,
    progress_earned, // starts with neither and earns each when its puzzle comes
    progress_kinds
};

struct game_case {
    int difficulty, features, mode, progress;
    unsigned seed;
};

std::string case_text(const game_case& g)
{
    std::ostringstream o;
    o << "difficulty " << g.difficulty << ", features " << g.features << ", mode " << g.mode << ", progress "
      << g.progress << ", seed " << g.seed;
    return o.str();
}

// One game of puzzles as a player plays it: the Move Challenge spends the
// par and now and then a move or two more, and starts again when fewer than
// one move is left; an earning player joins the first blue stations and
// earns the first flower bonus on the puzzles that offer them. start_game
// and make_puzzle are the game's generator or the oracle.
std::vector<puzzle_shape> play_game(const game_case& g, int puzzles,
                                    const std::function<void(const puzzle_request&)>& start_game,
                                    const std::function<puzzle_shape(const puzzle_request&)>& make_puzzle)
{
    puzzle_request ask = {.mode = g.mode,
                          .features = g.features,
                          .difficulty = g.difficulty,
                          .blue_seen = g.progress == progress_blue || g.progress == progress_both,
                          .flowers_seen = g.progress == progress_flowers || g.progress == progress_both};
    const float challenge_moves = g.seed % 2 ? 60 : 9.5f;
    ask.moves_left = challenge_moves;
    start_game(ask);
    std::vector<puzzle_shape> shapes;
    for (int p = 0; p < puzzles; p++) {
        if (g.mode == mode_move_challenge && ask.moves_left < 1) {
            ask.moves_left = challenge_moves;
            start_game(ask);
        }
        puzzle_shape s = make_puzzle(ask);
        shapes.push_back(s);
        ask.moves_left -= s.par + (g.seed + p) % 3 / 2;
        if (g.progress == progress_earned) {
            ask.blue_seen = ask.blue_seen || s.has_blue;
            ask.flowers_seen = ask.flowers_seen || s.coloured_count > 0;
        }
    }
    return shapes;
}

std::vector<puzzle_shape> game_puzzles(const game_case& g, int puzzles)
{
    game_srand(g.seed);
    reset_normal_cache();
    return play_game(
        g, puzzles, [](const puzzle_request& r) { reset_generator(r); },
        [](const puzzle_request& r) {
            board* b = generate(r);
            puzzle_shape s = shape_of(b, gen.budget_carry, gen.next_start, gen.next_side, gen.blue_countdown);
            destroy_board(b);
            return s;
        });
}

std::vector<puzzle_shape> oracle_puzzles(const game_case& g, int puzzles)
{
    game_srand(g.seed);
    oracle_forget_normal();
    return play_game(
        g, puzzles, [](const puzzle_request& r) { oracle_reset(r); },
        [](const puzzle_request& r) {
            board* b = oracle_generate(r);
            puzzle_shape s = shape_of(b, ostate.budget_carry, ostate.next_start, ostate.next_side,
                                      ostate.blue_countdown);
            destroy_board(b);
            return s;
        });
}

// The first puzzle of the game that differs, and how; empty when none.
std::string compare_game(const game_case& g, int puzzles)
{
    std::vector<puzzle_shape> game = game_puzzles(g, puzzles), want = oracle_puzzles(g, puzzles);
    for (int p = 0; p < puzzles; p++) {
        std::string d = first_difference(game[p], want[p]);
        if (!d.empty())
            return "puzzle " + std::to_string(p) + ": " + d;
    }
    return "";
}

} // namespace

// ---- tests -------------------------------------------------------------
TEST(GeneratorOracle, EveryPuzzleIsTheOnesTheRulesMake)
{
    // Levels one past each end are taken as the nearest level.
    const int seeds_per_case = 4, puzzles = 24;
    int games = 0, differing = 0;
    for (int d = -1; d <= 5; d++)
        for (int features = 0; features <= 7; features++)
            for (int mode = mode_none; mode <= mode_move_challenge; mode++)
                for (int progress = 0; progress < progress_kinds; progress++)
                    for (int s = 0; s < seeds_per_case; s++) {
                        game_case g = {d, features, mode, progress, 0};
                        g.seed = 1000003u * (unsigned)games + 7919u;
                        games++;
                        std::string d = compare_game(g, puzzles);
                        if (d.empty())
                            continue;
                        if (++differing <= 5)
                            ADD_FAILURE() << case_text(g) << ": " << d;
                    }
    EXPECT_EQ(differing, 0) << "games that differ from the rules, of " << games;
}

// Boards that a game rarely meets: every line uniform, so that every try is
// rejected and the scramble gives up after its four attempts of three
// tries; every line but one uniform; a real track. The game's scramble must
// draw what the rules draw, move what they move and give up when they do.
TEST(GeneratorOracle, ScrambleDrawsAndGivesUpAsTheRulesDo)
{
    struct scramble_case {
        int n;
        const char *ground, *tiles;
        cell start, end;
        int start_side, end_side; // 0: no station bits (nothing is ever traced)
        int moves;
    };
    const scramble_case cases[] = {
        {2, "++++", "++++", {0, 0}, {1, 1}, dir_left, dir_right, 2},       // all uniform: gives up
        {3, "         ", "         ", {0, 0}, {2, 2}, 0, 0, 1},             // all water: gives up
        {3, "---      ", "---      ", {0, 0}, {2, 0}, dir_left, dir_right, 3}, // only columns change
        {3, "-/  |  r-", "-/  |  r-", {0, 0}, {2, 2}, dir_left, dir_right, 4},
    };
    for (const scramble_case& c : cases) {
        for (unsigned seed = 1; seed <= 40; seed++) {
            SCOPED_TRACE(testing::Message() << c.tiles << ", seed " << seed);
            board* game = text_board(c.n, c.ground, c.tiles);
            board* want = text_board(c.n, c.ground, c.tiles);
            for (board* b : {game, want}) {
                b->start1 = c.start;
                b->end1 = c.end;
                if (c.start_side) {
                    add_station(b, c.start, c.start_side);
                    add_station(b, c.end, c.end_side);
                }
            }
            game_srand(seed);
            bool game_done = scramble(game, c.moves);
            int game_next = game_rand();
            game_srand(seed);
            bool want_done = oracle_scramble(want, c.moves);
            EXPECT_EQ(game_done, want_done);
            EXPECT_EQ(game_next, game_rand()) << "the scramble drew more or fewer numbers";
            EXPECT_EQ(game->tiles, want->tiles);
            destroy_board(game);
            destroy_board(want);
        }
    }
}

// The comparison notices a puzzle that differs by one move of one row.
TEST(GeneratorOracle, ComparisonSeesOneMovedRow)
{
    game_srand(99);
    oracle_forget_normal();
    const puzzle_request ask = {.mode = mode_race, .difficulty = 3};
    oracle_reset(ask);
    board* b = oracle_generate(ask);
    puzzle_shape s = shape_of(b, ostate.budget_carry, ostate.next_start, ostate.next_side, ostate.blue_countdown);
    EXPECT_EQ(first_difference(s, s), "");
    rotate_row(b, 0, 1);
    puzzle_shape moved =
        shape_of(b, ostate.budget_carry, ostate.next_start, ostate.next_side, ostate.blue_countdown);
    EXPECT_EQ(first_difference(moved, s).rfind("tiles:", 0), 0u) << first_difference(moved, s);
    destroy_board(b);
}
