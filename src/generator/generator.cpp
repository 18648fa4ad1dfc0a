// generate() and its tables: the budget, the board size, the chain of start
// stations, the features of the mode and the scramble (see generator.h).
//
// The budget is a target for the product of the scramble moves and the
// track length of each puzzle. It grows with the difficulty; what one
// puzzle under- or overshoots is carried to the next. The board size is
// drawn between sqrt(B / h) (the most moves on a short track) and sqrt(B / 2)
// (two moves on a long one).
#include "generator/generator.h"

#include "board/trace.h"
#include "core/draws.h"
#include "core/fatal.h"

#include <algorithm>
#include <cmath>

generator_state gen;
int most_rebuilds = 0;

// ---- tables ------------------------------------------------------------
const float base_budget[5] = {10, 15.5f, 25, 45, 75};
const int most_moves[5] = {2, 3, 4, 5, 6};
const int shortest_track[6] = {0, 0, 4, 6, 11, 18};
const int branch_minimum[6] = {0, 0, 5, 9, 12, 16};

// Puzzles between blue ones: low, high, mean.
static const int blue_time_challenge[5][3] = {{15, 30, 18}, {12, 20, 17}, {10, 14, 12}, {7, 11, 9}, {2, 6, 4}};
static const int blue_move_challenge_mean[5] = {7, 5, 6, 8, 8};

static int difficulty(const puzzle_request& r)
{
    return std::clamp(r.difficulty, 0, 4);
}

// ---- state -------------------------------------------------------------
int next_blue_countdown(const puzzle_request& r)
{
    int d = difficulty(r);
    int low = 3, high = 7, mean = 5;
    if (r.mode == mode_time_challenge) {
        low = blue_time_challenge[d][0];
        high = blue_time_challenge[d][1];
        mean = blue_time_challenge[d][2];
    } else if (r.mode == mode_move_challenge) {
        mean = blue_move_challenge_mean[d];
        low = mean - 2;
        high = mean + 2;
    }
    int v = poisson((float)mean);
    return std::max(low, std::min(v, high));
}

void reset_generator(const puzzle_request& r)
{
    gen.budget_carry = 0;
    gen.next_start = no_cell;
    gen.next_side = -1;
    gen.blue_countdown = next_blue_countdown(r);
}

// The stations that keep the flowers away from a player who has not yet
// seen the flower bonus: one on the top or the bottom edge.
static bool on_top_or_bottom(const board* b, cell c)
{
    if (c == no_cell)
        return false;
    int side = station_side(b, c);
    return (c.row == 0 && side == dir_down) || (c.row == b->n - 1 && side == dir_up);
}

static bool wants_coloured(const board* b, bool blue, const puzzle_request& r)
{
    if (!(r.features & feature_flowers) || b->n < 3 || difficulty(r) < 2)
        return false;
    if (r.flowers_seen)
        return true;
    if (blue && !r.blue_seen)
        return false;
    if (b->n >= 4 && on_top_or_bottom(b, b->start1))
        return false;
    return !on_top_or_bottom(b, b->end1) && !on_top_or_bottom(b, b->start2) &&
           !on_top_or_bottom(b, b->end2);
}

// Moves left in the Move Challenge, as whole moves.
static int whole_moves_left(const puzzle_request& r)
{
    return (int)r.moves_left;
}

board* generate(const puzzle_request& r)
{
    int d = difficulty(r);

    // Blue decision. In the Move Challenge the very last move cannot pay
    // for a blue puzzle, so the countdown waits there.
    bool blue = false;
    if (r.features & feature_blue) {
        gen.blue_countdown--;
        if (gen.blue_countdown == 0 && !(r.mode == mode_move_challenge && whole_moves_left(r) == 1)) {
            blue = true;
            gen.blue_countdown = next_blue_countdown(r);
        }
    }

    float base = base_budget[d];
    int h = most_moves[d];
    float budget = std::clamp(gen.budget_carry + base, 8.0f, 150.0f);

    float s1 = std::sqrt(budget / 2), s2 = std::sqrt(budget / h);
    float u = random_fraction();
    int n = std::clamp(round_half_away(s2 + (s1 - s2) * u), 2, 5);
    if (blue && !r.blue_seen)
        n = std::min(n, 3);
    if (blue && n == 2)
        n = 3;

    // The start: where the last puzzle ended, moved onto this board's edge
    // when this board is smaller.
    static const int sides[4] = {dir_left, dir_right, dir_up, dir_down};
    if (gen.next_side == -1) {
        gen.next_side = sides[random_below(4)];
        gen.next_start = random_edge_cell(n, gen.next_side);
    } else {
        if (gen.next_start.col >= n || (gen.next_side == dir_right && gen.next_start.col < n - 1))
            gen.next_start.col = n - 1;
        if (gen.next_start.row >= n || (gen.next_side == dir_up && gen.next_start.row < n - 1))
            gen.next_start.row = n - 1;
    }
    // A discarded board must not move the start: the train arrived at this
    // station, so the puzzle that is finally accepted starts there.
    const cell start = gen.next_start;
    const int start_side = gen.next_side;

    for (int rebuilds = 0;; rebuilds++) {
        most_rebuilds = std::max(most_rebuilds, rebuilds);
        if (rebuilds == rebuild_limit)
            fatal_error("Internal error: the puzzle generator could not make a board.");
        gen.next_start = start;
        gen.next_side = start_side;

        int theme = random_below(2);
        board* b = build_board(blue, n, theme, start, start_side);
        if (!b)
            continue;

        gen.next_start = b->end1;
        gen.next_side = station_side(b, b->end1);

        int length = (int)b->path1.size();
        if ((r.features & feature_branch) && length >= branch_minimum[n]) {
            if (random_below(blue ? 4 : 3) == 0) {
                int a = random_below(length - 3);
                int c = a + 3 + random_below(length - 3 - a);
                draw_branch(b, b->path1[a], b->path1[c]);
            }
        }

        if (wants_coloured(b, blue, r))
            place_coloured(b);

        int moves = std::max(2, std::min(round_half_away(budget / length), h));
        if (r.mode == mode_move_challenge)
            moves = std::min(moves, whole_moves_left(r));

        // Scramble, and scramble further while one move would undo it; a
        // board that stays that easy after three rounds is built anew.
        bool accepted = false;
        int k = moves;
        for (int tries = 1; tries <= 3; tries++) {
            if (!scramble(b, k))
                break;
            k = one_move_solvable(b) ? moves - 1 : 0;
            if (k == 0) {
                accepted = true;
                break;
            }
        }
        if (!accepted) {
            destroy_board(b);
            continue;
        }

        b->par = moves;
        b->route.clear();
        gen.budget_carry += base - moves * length;
        dress_scenery(b);
        return b;
    }
}
