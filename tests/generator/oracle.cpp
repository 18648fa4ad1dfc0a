// The generator's rules, written out one function per rule so that each can
// be read against the rules line by line (see oracle.h). The numbers are
// all in the rules table; the draws are made in the order the rules give.
//
// Index:
//   draws        draw_below, draw_fraction, draw_poisson, draw_normal, round_away
//   countdown    blue_countdown_range, next_countdown
//   generate     blue_decision, budget_of, board_size, start_station,
//                scramble_moves, scramble_until_hard, accept
//   build        edge_cell, walk, blue_start, forbid_fourth_side,
//                turn_top_and_bottom, build
//   features     branch_line, draw_branch_line, coloured_gate, place_squares
//   scramble     line_is_uniform, scramble_move, scramble_board, one_move_solves
#include "oracle.h"

#include "board/trace.h"
#include "core/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

const oracle_rules rules;
oracle_state ostate;

namespace {

// ---- draws -------------------------------------------------------------
// r from rand() again while r >= 32767 - m and r >= m; r mod m.
int draw_below(int m)
{
    int r = game_rand();
    while (r >= 32767 - m && r >= m)
        r = game_rand();
    return r % m;
}

float draw_fraction()
{
    return (float)game_rand() / 32767.0f;
}

// L = e^-mean; k = 0; p = 1; repeat k += 1, p *= fraction while p > L.
int draw_poisson(float mean)
{
    float limit = std::exp(-mean);
    int k = 0;
    float p = 1;
    do {
        k++;
        p *= draw_fraction();
    } while (p > limit);
    return k - 1;
}

// Box-Muller with one cached value.
bool normal_cached = false;
float normal_cache = 0;
float draw_normal(float mean, float sd)
{
    if (normal_cached) {
        normal_cached = false;
        return mean + sd * normal_cache;
    }
    float u1 = draw_fraction(), u2 = draw_fraction();
    if (u1 == 0)
        u1 = 1.1754944e-38f;
    if (u2 == 0)
        u2 = 1.1754944e-38f;
    float g = std::sqrt(-2 * std::log(u1));
    float a = 2 * std::numbers::pi_v<float> * u2;
    normal_cache = g * std::sin(a);
    normal_cached = true;
    return mean + sd * g * std::cos(a);
}

// Half away from zero.
int round_away(float v)
{
    return (int)std::lround(v);
}

int difficulty_of(const puzzle_request& r)
{
    return std::clamp(r.difficulty, 0, 4);
}

int whole_moves_left(const puzzle_request& r)
{
    return (int)r.moves_left;
}

// ---- countdown ---------------------------------------------------------
struct countdown_range {
    int low, high, mean;
};

// Time Challenge and Move Challenge by difficulty; any other mode 3 / 7 / 5.
countdown_range blue_countdown_range(const puzzle_request& r)
{
    int d = difficulty_of(r);
    if (r.mode == mode_time_challenge)
        return {rules.blue_time_challenge[d][0], rules.blue_time_challenge[d][1], rules.blue_time_challenge[d][2]};
    if (r.mode == mode_move_challenge) {
        int mean = rules.blue_move_challenge_mean[d];
        return {mean - rules.blue_move_challenge_spread, mean + rules.blue_move_challenge_spread, mean};
    }
    return {rules.blue_other[0], rules.blue_other[1], rules.blue_other[2]};
}

// v = poisson(mean), kept within low..high.
int next_countdown(const puzzle_request& r)
{
    countdown_range c = blue_countdown_range(r);
    int v = draw_poisson((float)c.mean);
    return std::max(c.low, std::min(v, c.high));
}

// ---- scramble ----------------------------------------------------------
// Every tile of the line has the mask and colour of its first tile.
bool line_is_uniform(const board* b, bool is_row, int index)
{
    int n = b->n;
    auto at = [&](int i) { return is_row ? b->tiles[index * n + i] : b->tiles[i * n + index]; };
    for (int i = 1; i < n; i++)
        if (at(i) != at(0))
            return false;
    return true;
}

void rotate(board* b, bool is_row, int index, int k)
{
    if (is_row)
        rotate_row(b, index, k);
    else
        rotate_column(b, index, k);
}

bool ordinary_connected(board* b)
{
    bool joined = trace(b, true, b->start1, b->end1);
    b->route.clear();
    return joined;
}

struct last_line {
    int is_row = -1; // none yet
    int index = 0;
};

// Up to three tries at one move; a try on the last move's line or on a
// uniform line is rejected, a rotation that leaves the track connected is
// undone and ends the tries. True when a move stands.
bool scramble_move(board* b, last_line& last)
{
    int n = b->n;
    for (int t = 0; t < rules.scramble_tries; t++) {
        int index = draw_below(n);
        int k = draw_below(n - 1) + 1;
        bool is_row = (game_rand() % 2) == 1;
        if ((int)is_row == last.is_row && index == last.index)
            continue;
        if (line_is_uniform(b, is_row, index))
            continue;
        rotate(b, is_row, index, k);
        if (!ordinary_connected(b)) {
            last.is_row = is_row;
            last.index = index;
            return true;
        }
        rotate(b, is_row, index, n - k);
        return false;
    }
    return false;
}

// Moves stand one by one; four failed attempts in a row give up.
bool scramble_board(board* b, int moves)
{
    last_line last;
    last.index = b->n;
    int failures = 0;
    while (moves > 0) {
        if (scramble_move(b, last)) {
            moves--;
            failures = 0;
        } else if (failures == rules.scramble_failures)
            return false;
        else
            failures++;
    }
    return true;
}

// Some single rotation of a row or column connects the ordinary track.
bool one_move_solves(board* b)
{
    int n = b->n;
    for (int is_row = 0; is_row < 2; is_row++)
        for (int index = 0; index < n; index++)
            for (int k = 1; k < n; k++) {
                rotate(b, is_row, index, k);
                bool joined = ordinary_connected(b);
                rotate(b, is_row, index, n - k);
                if (joined)
                    return true;
            }
    return false;
}

// ---- build -------------------------------------------------------------
const int sides_in_order[4] = {dir_left, dir_right, dir_up, dir_down}; // random_below(4) picks

void add_bits(board* b, cell c, int bits)
{
    b->ground[cell_index(b, c)] |= bits;
    b->tiles[cell_index(b, c)] |= bits;
}

cell edge_cell(int n, int side)
{
    int r = draw_below(n);
    if (side == dir_left)
        return {0, r};
    if (side == dir_right)
        return {n - 1, r};
    if (side == dir_up)
        return {r, n - 1};
    return {r, 0};
}

cell neighbour(cell c, int d)
{
    if (d == dir_left)
        return {c.col - 1, c.row};
    if (d == dir_right)
        return {c.col + 1, c.row};
    if (d == dir_up)
        return {c.col, c.row + 1};
    return {c.col, c.row - 1};
}

int reverse(int d)
{
    return d == dir_left ? dir_right : d == dir_right ? dir_left : d == dir_up ? dir_down : dir_up;
}

// The randomised depth-first walk: unvisited neighbours in the order left,
// right, down, up; picked at random, a failed one removed; at the end, an
// edge exit once the path is long enough.
bool walk(board* b, std::vector<int>& seen, std::vector<cell>& path, cell c, cell& end)
{
    int n = b->n;
    seen[cell_index(b, c)] = 1;
    std::vector<int> candidates;
    for (int d : {dir_left, dir_right, dir_down, dir_up}) {
        cell next = neighbour(c, d);
        if (next.col >= 0 && next.col < n && next.row >= 0 && next.row < n && !seen[cell_index(b, next)])
            candidates.push_back(d);
    }
    path.push_back(c);
    while (!candidates.empty()) {
        int pick = draw_below((int)candidates.size());
        int d = candidates[pick];
        if (walk(b, seen, path, neighbour(c, d), end)) {
            add_bits(b, c, d);
            add_bits(b, neighbour(c, d), reverse(d));
            return true;
        }
        candidates.erase(candidates.begin() + pick);
    }
    std::vector<int> exits;
    if (c.col == 0)
        exits.push_back(dir_left);
    else if (c.col == n - 1)
        exits.push_back(dir_right);
    if (c.row == 0)
        exits.push_back(dir_down);
    else if (c.row == n - 1)
        exits.push_back(dir_up);
    if (!exits.empty() && (int)path.size() >= rules.shortest_track[n]) {
        add_bits(b, c, exits[draw_below((int)exits.size())]);
        end = c;
        return true;
    }
    seen[cell_index(b, c)] = 0;
    path.pop_back();
    return false;
}

// The blue start: a random side and edge cell, again until it is neither
// ordinary station.
void blue_start(board* b)
{
    int side;
    do {
        side = sides_in_order[draw_below(4)];
        b->start2 = edge_cell(b->n, side);
    } while (b->start2 == b->start1 || b->start2 == b->end1);
    add_bits(b, b->start2, side);
}

// On a 5 x 5 board whose first three stations use three sides, the outer
// line of the fourth side is closed to the blue walk.
void forbid_fourth_side(const board* b, std::vector<int>& seen)
{
    int n = b->n;
    if (n != rules.forbid_side_n)
        return;
    int used = station_side(b, b->start1) | station_side(b, b->end1) | station_side(b, b->start2);
    int count = 0;
    for (int d : sides_in_order)
        count += (used & d) != 0;
    if (count != 3)
        return;
    for (int i = 0; i < n; i++) {
        cell c = !(used & dir_left)    ? cell{0, i}
                 : !(used & dir_right) ? cell{n - 1, i}
                 : !(used & dir_down)  ? cell{i, 0}
                                       : cell{i, n - 1};
        seen[cell_index(b, c)] = 1;
    }
}

int turned_mask(int v)
{
    int m = v & 0xffff, out = 0;
    if (m & dir_left)
        out |= dir_down;
    if (m & dir_down)
        out |= dir_left;
    if (m & dir_right)
        out |= dir_up;
    if (m & dir_up)
        out |= dir_right;
    return (v & ~0xffff) | out;
}

// A 5 x 5 board with a station on the bottom edge and one on the top is
// mirrored in its diagonal.
void turn_top_and_bottom(board* b)
{
    int n = b->n;
    if (n != rules.transpose_n)
        return;
    int used = 0;
    for (cell s : {b->start1, b->end1, b->start2, b->end2})
        if (!(s == no_cell))
            used |= station_side(b, s);
    if (!((used & dir_down) && (used & dir_up)))
        return;
    std::vector<int> ground(n * n), tiles(n * n);
    for (int row = 0; row < n; row++)
        for (int col = 0; col < n; col++) {
            ground[col * n + row] = turned_mask(b->ground[row * n + col]);
            tiles[col * n + row] = turned_mask(b->tiles[row * n + col]);
        }
    b->ground = ground;
    b->tiles = tiles;
    auto turn = [](cell& c) {
        if (!(c == no_cell))
            c = {c.row, c.col};
    };
    turn(b->start1);
    turn(b->end1);
    turn(b->start2);
    turn(b->end2);
    for (cell& c : b->path1)
        turn(c);
    for (cell& c : b->path2)
        turn(c);
}

board* build(bool blue, int n, int theme, cell start, int side)
{
    board* b = create_board(n, blue, theme);
    b->start1 = start;
    add_bits(b, start, side);
    std::vector<int> seen(n * n, 0);
    if (!walk(b, seen, b->path1, b->start1, b->end1)) {
        destroy_board(b);
        return nullptr;
    }
    if (blue) {
        blue_start(b);
        std::fill(seen.begin(), seen.end(), 0);
        seen[cell_index(b, b->start1)] = 1;
        seen[cell_index(b, b->end1)] = 1;
        forbid_fourth_side(b, seen);
        if (!walk(b, seen, b->path2, b->start2, b->end2)) {
            destroy_board(b);
            return nullptr;
        }
    }
    turn_top_and_bottom(b);
    return b;
}

// ---- features ----------------------------------------------------------
struct branch_pen {
    board* b;
    bool has_prev = false;
    cell prev = no_cell;
    void connect(int x, int y)
    {
        cell c = {x, y};
        if (has_prev) {
            int d = 0;
            for (int bit : sides_in_order)
                if (neighbour(prev, bit) == c)
                    d = bit;
            add_bits(b, prev, d);
            add_bits(b, c, reverse(d));
        }
        prev = c;
        has_prev = true;
    }
};

// Bresenham along the longer axis, with a separate step for each move
// across.
void draw_branch_line(board* b, cell a, cell c)
{
    branch_pen pen{b};
    int dx = std::abs(c.col - a.col), dy = std::abs(c.row - a.row);
    if (dx > dy) {
        cell p = a.col < c.col ? a : c, q = a.col < c.col ? c : a;
        int step = q.row > p.row ? 1 : -1;
        int e = 0, x = p.col, y = p.row;
        while (x < q.col) {
            pen.connect(x, y);
            e += dy;
            if (e >= dx) {
                y += step;
                pen.connect(x, y);
                e -= dx;
            }
            x++;
        }
        pen.connect(x, y);
    } else {
        cell p = a.row < c.row ? a : c, q = a.row < c.row ? c : a;
        int step = q.col > p.col ? 1 : -1;
        int e = 0, x = p.col, y = p.row;
        while (y < q.row) {
            pen.connect(x, y);
            e += dx;
            if (e >= dy) {
                x += step;
                pen.connect(x, y);
                e -= dy;
            }
            y++;
        }
        pen.connect(x, y);
    }
}

// With the branch feature and a long enough track: one in three (one in
// four with blue stations) gets a line between two track cells at least
// three apart along it.
void branch_line(board* b, bool blue, const puzzle_request& r)
{
    int length = (int)b->path1.size();
    if (!(r.features & feature_branch) || length < rules.branch_minimum[b->n])
        return;
    if (draw_below(blue ? rules.branch_odds_blue : rules.branch_odds) != 0)
        return;
    int a = draw_below(length - rules.branch_gap);
    int c = a + rules.branch_gap + draw_below(length - rules.branch_gap - a);
    draw_branch_line(b, b->path1[a], b->path1[c]);
}

bool on_top_or_bottom(const board* b, cell c)
{
    if (c == no_cell)
        return false;
    int side = station_side(b, c);
    return (c.row == 0 && side == dir_down) || (c.row == b->n - 1 && side == dir_up);
}

// The gate of the coloured squares: the feature, n >= 3 and d >= 2; before
// the first flower bonus also no new blue stations and no station on the
// top or bottom edge (the start only from n = 4).
bool coloured_gate(const board* b, bool blue, const puzzle_request& r)
{
    if (!(r.features & feature_flowers) || b->n < rules.coloured_least_n ||
        difficulty_of(r) < rules.coloured_least_difficulty)
        return false;
    if (r.flowers_seen)
        return true;
    if (blue && !r.blue_seen)
        return false;
    if (b->n >= rules.coloured_start_checked_from_n && on_top_or_bottom(b, b->start1))
        return false;
    for (cell s : {b->end1, b->start2, b->end2})
        if (on_top_or_bottom(b, s))
            return false;
    return true;
}

// m water cells; placed with odds (m - 1) / 4 + 1 / 2; count between a
// third of m and m, about half; each a random cell and colour.
void place_squares(board* b)
{
    int n = b->n;
    std::vector<int> water;
    for (int i = 0; i < n * n; i++)
        if ((b->ground[i] & 0xffff) == 0)
            water.push_back(i);
    int m = (int)water.size();
    if (m == 0)
        return;
    if (!((m - 1) * rules.coloured_odds_step + rules.coloured_odds_base > draw_fraction()))
        return;
    int k1 = (m + 2) / 3;
    int k2 = round_away(draw_normal(m / 2.0f, rules.coloured_sd));
    int count = std::max(k1, k2 < 0 ? m : std::min(k2, m));
    b->coloured_count = count;
    for (int t = 0; t < count; t++) {
        int i = draw_below((int)water.size());
        int colour = draw_below(rules.colours) + 1;
        b->ground[water[i]] |= colour << 16;
        b->tiles[water[i]] |= colour << 16;
        water.erase(water.begin() + i);
    }
}

// ---- generate ----------------------------------------------------------
// With the blue feature the countdown falls by one; at 0 the puzzle is blue
// and a new countdown drawn, except on the Move Challenge's last move.
bool blue_decision(const puzzle_request& r)
{
    if (!(r.features & feature_blue))
        return false;
    ostate.blue_countdown--;
    if (ostate.blue_countdown != 0)
        return false;
    if (r.mode == mode_move_challenge && whole_moves_left(r) == 1)
        return false;
    ostate.blue_countdown = next_countdown(r);
    return true;
}

float budget_of(const puzzle_request& r)
{
    return std::clamp(ostate.budget_carry + rules.base_budget[difficulty_of(r)], rules.budget_low, rules.budget_high);
}

// n between sqrt(B / h) and sqrt(B / 2); blue boards at least 3, and at
// most 3 before the first blue bonus.
int board_size(float budget, bool blue, const puzzle_request& r)
{
    int h = rules.most_moves[difficulty_of(r)];
    float s1 = std::sqrt(budget / 2), s2 = std::sqrt(budget / h);
    float u = draw_fraction();
    int n = std::clamp(round_away(s2 + (s1 - s2) * u), rules.n_low, rules.n_high);
    if (blue && !r.blue_seen)
        n = std::min(n, rules.blue_n_before_blue_seen);
    if (blue)
        n = std::max(n, rules.blue_n_least);
    return n;
}

// The first puzzle's start is random; later ones start at the last end,
// moved into the last column or row when the board is smaller (and onto
// it for a right or top station).
void start_station(int n)
{
    if (ostate.next_side == -1) {
        ostate.next_side = sides_in_order[draw_below(4)];
        ostate.next_start = edge_cell(n, ostate.next_side);
        return;
    }
    cell& s = ostate.next_start;
    if (s.col >= n || (ostate.next_side == dir_right && s.col < n - 1))
        s.col = n - 1;
    if (s.row >= n || (ostate.next_side == dir_up && s.row < n - 1))
        s.row = n - 1;
}

// moves = round(B / L) within 2..h, and no more than the Move Challenge's
// whole moves left.
int scramble_moves(float budget, int length, const puzzle_request& r)
{
    int moves = round_away(budget / length);
    moves = std::max(rules.least_moves, std::min(moves, rules.most_moves[difficulty_of(r)]));
    if (r.mode == mode_move_challenge)
        moves = std::min(moves, whole_moves_left(r));
    return moves;
}

// Scramble by moves; while one move solves it, scramble moves - 1 more on
// top, three rounds at most. False: the board is to be built anew.
bool scramble_until_hard(board* b, int moves)
{
    int k = moves;
    for (int round = 1;; round++) {
        if (!scramble_board(b, k))
            return false;
        k = one_move_solves(b) ? moves - 1 : 0;
        if (k == 0)
            return true;
        if (round == rules.scramble_rounds)
            return false;
    }
}

void accept(board* b, int moves, int length, const puzzle_request& r)
{
    b->par = moves;
    b->route.clear();
    ostate.budget_carry = ostate.budget_carry + (rules.base_budget[difficulty_of(r)] - moves * length);
    dress_scenery(b);
}

} // namespace

void oracle_forget_normal()
{
    normal_cached = false;
}

void oracle_reset(const puzzle_request& r)
{
    ostate = oracle_state{};
    ostate.blue_countdown = next_countdown(r);
}

bool oracle_scramble(board* b, int moves)
{
    return scramble_board(b, moves);
}

board* oracle_generate(const puzzle_request& r)
{
    bool blue = blue_decision(r);
    float budget = budget_of(r);
    int n = board_size(budget, blue, r);
    start_station(n);
    // A board built anew starts at the same station: the train arrived
    // there.
    const cell start = ostate.next_start;
    const int side = ostate.next_side;
    for (;;) {
        int theme = draw_below(2);
        board* b = build(blue, n, theme, start, side);
        if (!b)
            continue;
        ostate.next_start = b->end1;
        ostate.next_side = station_side(b, b->end1);
        branch_line(b, blue, r);
        if (coloured_gate(b, blue, r))
            place_squares(b);
        int length = (int)b->path1.size();
        int moves = scramble_moves(budget, length, r);
        if (scramble_until_hard(b, moves)) {
            accept(b, moves, length, r);
            return b;
        }
        destroy_board(b);
        ostate.next_start = start;
        ostate.next_side = side;
    }
}
