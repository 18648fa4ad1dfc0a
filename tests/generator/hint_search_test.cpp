// The hint's search against a breadth-first search of every move order,
// written here on its own: on every 2 x 2 and 3 x 3 board the generator
// makes in a few hundred games (and on each of them moved a few cells
// further), the hint is the first move of a shortest solution, and it says
// "too far" exactly when no solution within its reach exists.
#include "fixtures.h"

#include "board/solve.h"
#include "core/random.h"
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <unordered_set>
#include <vector>

namespace {

using tiles_t = std::vector<int>;

// The tiles after one move of one cell: row or column `line` by k = +-1.
tiles_t moved(const tiles_t& t, int n, bool is_row, int line, int k)
{
    tiles_t out = t;
    for (int i = 0; i < n; i++) {
        int to = ((i + k) % n + n) % n;
        if (is_row)
            out[line * n + to] = t[line * n + i];
        else
            out[to * n + line] = t[i * n + line];
    }
    return out;
}

// Whether open steps lead from the start station to the end station over
// these tiles: a flood from the start cell, the station sides found in
// the ground.
bool stations_joined(const board* b, const tiles_t& t)
{
    int n = b->n;
    auto side_of = [&](cell c) {
        int g = b->ground[c.row * n + c.col];
        if (c.col == 0 && (g & dir_left))
            return (int)dir_left;
        if (c.col == n - 1 && (g & dir_right))
            return (int)dir_right;
        if (c.row == 0 && (g & dir_down))
            return (int)dir_down;
        return (int)dir_up;
    };
    auto both = [&](cell c) { return b->ground[c.row * n + c.col] & t[c.row * n + c.col]; };
    cell s = b->start1, e = b->end1;
    if (!(both(s) & side_of(s)) || !(t[e.row * n + e.col] & side_of(e)))
        return false;
    std::vector<char> seen(n * n, 0);
    std::vector<cell> todo = {s};
    seen[s.row * n + s.col] = 1;
    while (!todo.empty()) {
        cell c = todo.back();
        todo.pop_back();
        if (c == e)
            return true;
        for (int d : {dir_left, dir_right, dir_up, dir_down}) {
            cell next = {c.col + (d == dir_right) - (d == dir_left), c.row + (d == dir_up) - (d == dir_down)};
            if (next.col < 0 || next.col >= n || next.row < 0 || next.row >= n)
                continue;
            int back = d == dir_left ? dir_right : d == dir_right ? dir_left : d == dir_up ? dir_down : dir_up;
            if (!(both(c) & d) || !(both(next) & back) || seen[next.row * n + next.col])
                continue;
            seen[next.row * n + next.col] = 1;
            todo.push_back(next);
        }
    }
    return false;
}

// The fewest moves of one cell that join the stations from t, by layers of
// every tiles reached; -1 when more than `most`. Tiles only change places,
// so each tiles reached is kept as which of the board's at most nine kinds
// of tile stands where, 4 bits a cell.
int fewest_moves(const board* b, const tiles_t& t, int most = hint_reach)
{
    int n = b->n;
    std::vector<int> kinds;
    for (int v : t)
        if (std::find(kinds.begin(), kinds.end(), v) == kinds.end())
            kinds.push_back(v);
    auto pack = [&](const tiles_t& v) {
        uint64_t k = 0;
        for (int i = n * n - 1; i >= 0; i--)
            k = k << 4 | (uint64_t)(std::find(kinds.begin(), kinds.end(), v[i]) - kinds.begin());
        return k;
    };
    auto unpack = [&](uint64_t k, tiles_t& v) {
        for (int i = 0; i < n * n; i++, k >>= 4)
            v[i] = kinds[k & 15];
    };
    std::unordered_set<uint64_t> seen = {pack(t)};
    std::vector<uint64_t> layer = {pack(t)};
    tiles_t v(n * n);
    for (int depth = 0; depth <= most; depth++) {
        std::vector<uint64_t> next;
        for (uint64_t k : layer) {
            unpack(k, v);
            if (stations_joined(b, v))
                return depth;
            if (depth == most)
                continue;
            for (int is_row = 0; is_row < 2; is_row++)
                for (int line = 0; line < n; line++)
                    for (int step : {1, -1}) {
                        uint64_t w = pack(moved(v, n, is_row, line, step));
                        if (seen.insert(w).second)
                            next.push_back(w);
                    }
        }
        layer = std::move(next);
    }
    return -1;
}

// The generator's boards of side 2 and 3: the first puzzles of games at
// the two lowest difficulties, with every feature and with a new player's.
std::vector<board*> small_boards(int games)
{
    std::vector<board*> boards;
    for (int g = 0; g < games; g++) {
        bool every = g % 4 >= 2;
        const puzzle_request ask = {.mode = mode_practice,
                                    .features = every ? feature_flowers | feature_branch | feature_blue
                                                      : feature_branch,
                                    .difficulty = g % 2,
                                    .blue_seen = every,
                                    .flowers_seen = every};
        game_srand(9000 + g);
        reset_generator(ask);
        for (int i = 0; i < 3; i++) {
            board* b = generate(ask);
            if (b->n <= 3)
                boards.push_back(b);
            else
                destroy_board(b);
        }
    }
    return boards;
}

TEST(HintSearch, TheHintStartsAShortestSolutionOnEverySmallGeneratedBoard)
{
    std::vector<board*> boards = small_boards(200);
    ASSERT_GT(boards.size(), 400u);
    std::mt19937 pick(5);
    int seen_near = 0, sizes = 0;
    for (board* b : boards) {
        int n = b->n;
        sizes |= 1 << n;
        // As generated, then moved a few cells further by random moves.
        for (int further : {0, 4}) {
            for (int i = 0; i < further; i++)
                move_line(b, pick() % 2, (int)(pick() % n), pick() % 2 ? 1 : -1);
            SCOPED_TRACE(::testing::Message() << n << " x " << n << ", " << further << " further");
            tiles_t before = b->tiles;
            int fewest = fewest_moves(b, before);
            line_move first = {false, -1, 0};
            int found = find_hint(b, hint_reach, &first);
            EXPECT_EQ(b->tiles, before) << "the board itself stays";
            if (fewest < 0) {
                EXPECT_EQ(found, hint_too_far);
                continue;
            }
            ASSERT_EQ(found, fewest);
            if (fewest == 0)
                continue;
            seen_near++;
            // Just out of reach is too far.
            EXPECT_EQ(find_hint(b, fewest - 1, &first), hint_too_far);
            first = {false, -1, 0};
            find_hint(b, hint_reach, &first);
            ASSERT_TRUE(first.k == 1 || first.k == -1);
            ASSERT_TRUE(first.line >= 0 && first.line < n);
            EXPECT_EQ(fewest_moves(b, moved(before, n, first.is_row, first.line, first.k), fewest - 1), fewest - 1)
                << "the hinted move brings the board one move nearer";
        }
    }
    EXPECT_EQ(sizes, 12) << "both sizes met";
    EXPECT_GT(seen_near, 300);
    for (board* b : boards)
        destroy_board(b);
}

} // namespace
