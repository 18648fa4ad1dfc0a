// The board builder of the generator: the random walks that lay the tracks,
// the transposition that keeps 5 x 5 stations off the top and bottom edges,
// the branch line and the coloured squares (see generator.h).
//
// Every step ORs the same bits into a cell's ground and its tile, so a
// freshly built board is solved: its tiles equal its ground.
#include "generator/generator.h"

#include "core/draws.h"
#include "core/fatal.h"

#include <algorithm>
#include <cmath>

static void add_bits(board* b, cell c, int bits)
{
    int i = cell_index(b, c);
    b->ground[i] |= bits;
    b->tiles[i] |= bits;
}

static void clear_visited(board* b)
{
    std::fill(b->visited.begin(), b->visited.end(), 0);
}

cell random_edge_cell(int n, int side)
{
    int r = random_below(n);
    switch (side) {
    case dir_left: return {0, r};
    case dir_right: return {n - 1, r};
    case dir_up: return {r, n - 1};
    default: return {r, 0};
    }
}

// ---- the walk ----------------------------------------------------------
// A randomised depth-first search for a self-avoiding track. From each cell
// it tries the unvisited neighbours in random order and ends only at an edge
// cell where every continuation failed and the track is long enough, so
// tracks come out long and winding; a failed branch frees its cells for
// other branches. On success the links are laid on the way back up.
static bool walk(board* b, std::vector<cell>& path, cell c, cell& end)
{
    static const int order[4] = {dir_left, dir_right, dir_down, dir_up};
    int n = b->n;
    int here = cell_index(b, c);
    b->visited[here] = 1;
    int candidates[4], count = 0;
    for (int d : order) {
        cell next = step_cell(c, d);
        if (in_bounds(b, next.col, next.row) && !b->visited[cell_index(b, next)])
            candidates[count++] = d;
    }
    path.push_back(c);

    while (count > 0) {
        int pick = random_below(count);
        int d = candidates[pick];
        cell next = step_cell(c, d);
        if (walk(b, path, next, end)) {
            add_bits(b, c, d);
            add_bits(b, next, opposite(d));
            return true;
        }
        std::copy(candidates + pick + 1, candidates + count, candidates + pick);
        count--;
    }

    int sides[2], side_count = 0;
    if (c.col == 0)
        sides[side_count++] = dir_left;
    else if (c.col == n - 1)
        sides[side_count++] = dir_right;
    if (c.row == 0)
        sides[side_count++] = dir_down;
    else if (c.row == n - 1)
        sides[side_count++] = dir_up;
    if (side_count > 0 && (int)path.size() >= shortest_track[n]) {
        add_bits(b, c, sides[random_below(side_count)]);
        end = c;
        return true;
    }

    b->visited[here] = 0;
    path.pop_back();
    return false;
}

// ---- transposition -----------------------------------------------------
static int transpose_mask(int v)
{
    static const int swapped[4] = {dir_down, dir_up, dir_right, dir_left}; // for 1, 2, 4, 8
    int m = conn_mask(v), out = 0;
    for (int bit = 0; bit < 4; bit++)
        if (m & (1 << bit))
            out |= swapped[bit];
    return (v & ~0xffff) | out;
}

static void transpose_cell(cell& c)
{
    std::swap(c.col, c.row);
}

void transpose_board(board* b)
{
    int n = b->n;
    for (int j = 0; j < n; j++) {
        for (int i = 0; i <= j; i++) {
            int a = j * n + i, c = i * n + j;
            int ga = transpose_mask(b->ground[a]), gc = transpose_mask(b->ground[c]);
            int ta = transpose_mask(b->tiles[a]), tc = transpose_mask(b->tiles[c]);
            b->ground[a] = gc;
            b->ground[c] = ga;
            b->tiles[a] = tc;
            b->tiles[c] = ta;
        }
    }
    transpose_cell(b->start1);
    transpose_cell(b->end1);
    transpose_cell(b->start2);
    transpose_cell(b->end2);
    for (cell& c : b->path1)
        transpose_cell(c);
    // The blue track's cells are turned too, so that path2 keeps naming
    // the cells the blue track runs through.
    for (cell& c : b->path2)
        transpose_cell(c);
}

// ---- build_board -------------------------------------------------------
// When three stations of a 5 x 5 board use three different sides, the
// outer line of the fourth side is kept free of the blue track, so that its
// end station cannot use that side: the transposition below can then always
// move the stations off either the top or the bottom edge.
static void forbid_fourth_side(board* b, int used)
{
    int n = b->n;
    for (int i = 0; i < n; i++) {
        cell c;
        if (!(used & dir_left))
            c = {0, i};
        else if (!(used & dir_right))
            c = {n - 1, i};
        else if (!(used & dir_down))
            c = {i, 0};
        else
            c = {i, n - 1};
        b->visited[cell_index(b, c)] = 1;
    }
}

static int count_bits(int v)
{
    int c = 0;
    for (; v; v &= v - 1)
        c++;
    return c;
}

board* build_board(bool blue, int n, int theme, cell start, int side)
{
    static const int sides[4] = {dir_left, dir_right, dir_up, dir_down};
    board* b = create_board(n, blue, theme);
    b->start1 = start;
    add_bits(b, start, side);
    clear_visited(b);
    if (!walk(b, b->path1, b->start1, b->end1)) {
        destroy_board(b);
        return nullptr;
    }

    if (blue) {
        int s2, tries = 0;
        do {
            if (++tries > rebuild_limit)
                fatal_error("Internal error: the puzzle generator found no place for the blue station.");
            s2 = sides[random_below(4)];
            b->start2 = random_edge_cell(n, s2);
        } while (b->start2 == b->start1 || b->start2 == b->end1);
        add_bits(b, b->start2, s2);
        // The blue track may cross the ordinary one anywhere but at its
        // stations.
        clear_visited(b);
        b->visited[cell_index(b, b->start1)] = 1;
        b->visited[cell_index(b, b->end1)] = 1;
        if (n == 5) {
            int used = station_side(b, b->start1) | station_side(b, b->end1) | station_side(b, b->start2);
            if (count_bits(used) == 3)
                forbid_fourth_side(b, used);
        }
        if (!walk(b, b->path2, b->start2, b->end2)) {
            destroy_board(b);
            return nullptr;
        }
    }

    if (n == 5) {
        int used = station_side(b, b->start1) | station_side(b, b->end1);
        if (blue)
            used |= station_side(b, b->start2) | station_side(b, b->end2);
        if ((used & dir_down) && (used & dir_up))
            transpose_board(b);
    }
    return b;
}

// ---- branch line -------------------------------------------------------
// Lays track between consecutive cells of a line; the first cell is only
// remembered.
struct branch_pen {
    board* b;
    cell prev = no_cell;
    bool has_prev = false;

    void connect(int x, int y)
    {
        cell c = {x, y};
        if (has_prev) {
            int d = 0;
            if (c.col == prev.col - 1 && c.row == prev.row)
                d = dir_left;
            else if (c.col == prev.col + 1 && c.row == prev.row)
                d = dir_right;
            else if (c.row == prev.row + 1 && c.col == prev.col)
                d = dir_up;
            else if (c.row == prev.row - 1 && c.col == prev.col)
                d = dir_down;
            if (!d)
                fatal_error("Internal error: a step of the branch line is not one direction.");
            add_bits(b, prev, d);
            add_bits(b, c, opposite(d));
        }
        prev = c;
        has_prev = true;
    }
};

// A Bresenham line along the longer axis that makes a separate step
// whenever it moves across, so the line stays four-connected.
void draw_branch(board* b, cell a, cell c)
{
    branch_pen pen = {b};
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

// ---- coloured squares --------------------------------------------------
// With m water cells: none with some chance when there is little water
// (certainly some from three water cells on), otherwise about half of them,
// at least a third.
void place_coloured(board* b)
{
    std::vector<int> water;
    for (int i = 0; i < b->n * b->n; i++)
        if (conn_mask(b->ground[i]) == 0)
            water.push_back(i);
    int m = (int)water.size();
    if (m == 0)
        return;
    if (!((m - 1) * 0.25f + 0.5f > random_fraction()))
        return;
    int k1 = (m + 2) / 3;
    int k2 = round_half_away(normal(m / 2.0f, 1));
    int count = k2 < 0 ? m : std::max(k1, std::min(k2, m));
    b->coloured_count = count;
    for (int t = 0; t < count; t++) {
        int i = random_below((int)water.size());
        int colour = random_below(3) + 1;
        b->ground[water[i]] |= colour << 16;
        b->tiles[water[i]] |= colour << 16;
        water.erase(water.begin() + i);
    }
}
