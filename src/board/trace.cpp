// Track tracing (see trace.h).
//
// A step from cell A to its neighbour B in direction d is open when d is in
// both A's ground and A's tile and the opposite of d is in both of B's. A
// track from S to E is a sequence of distinct cells joined by open steps,
// where S's ground and tile hold S's station side and E's tile holds E's.
//
// The search is a depth-first walk over simple paths that tries the
// directions left, right, down, up. Reaching the target ends a branch, so a
// track never passes through it; the start is marked first, so it is never
// revisited. Asking for the route makes the walk exhaustive, and it keeps
// the longest route it meets, the earliest among equals.
#include "board/trace.h"

#include <algorithm>

static const int trace_dirs[4] = {dir_left, dir_right, dir_down, dir_up};

struct trace_search {
    board* b;
    cell target;
    bool collecting;
};

// The cells of the track being followed; shared by every trace of one
// thread (the hint's search traces its own board on a thread of its own).
static thread_local std::vector<cell> current;

static bool visit(const trace_search& s, cell c, int entry)
{
    board* b = s.b;
    int i = cell_index(b, c);
    int g = b->ground[i], t = b->tiles[i];
    if (!(g & entry) || !(t & entry))
        return false;
    if (s.collecting)
        current.push_back(c);

    if (c == s.target) {
        bool connected = (t & station_side(b, s.target)) != 0;
        if (connected && s.collecting && current.size() > b->route.size())
            b->route = current;
        if (s.collecting)
            current.pop_back();
        return connected;
    }

    b->visited[i] = 1;
    for (int d : trace_dirs) {
        if (!(g & d) || !(t & d))
            continue;
        cell next = step_cell(c, d);
        if (!in_bounds(b, next.col, next.row) || b->visited[cell_index(b, next)])
            continue;
        // Marks left behind by an early answer do not matter: the next
        // trace clears them.
        if (visit(s, next, opposite(d)) && !s.collecting)
            return true;
    }
    b->visited[i] = 0;
    if (s.collecting)
        current.pop_back();
    return s.collecting && !b->route.empty();
}

bool trace(board* b, bool route_wanted, cell from, cell to)
{
    if (route_wanted)
        b->route.clear();
    std::fill(b->visited.begin(), b->visited.end(), 0);
    current.clear();
    trace_search s = {b, to, route_wanted};
    return visit(s, from, station_side(b, from));
}

bool blue_connected(board* b)
{
    if (b->start2 == no_cell)
        return false;
    return trace(b, false, b->start2, b->end2);
}

bool is_solved(board* b)
{
    return trace(b, true, b->start1, b->end1);
}
