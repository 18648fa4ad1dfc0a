// The hint's search (see solve.h): iterative deepening over moves of one
// cell, the stations' connection traced at the depth being tried.
//
// Most move orders lead to the same tiles, so the search takes only one of
// each kind: moves of rows (or of columns) on different lines commute, so
// of two in a row the second may not be on a lower line; moves on one line
// add up, so a run on one line keeps one direction and stops at half the
// board (n / 2 cells, and then only in the direction of +1). Every shortest
// solution can be rewritten in that order with no more moves, so the
// shortest length is kept.
#include "board/solve.h"

#include "board/trace.h"

namespace {

struct search {
    board* b;
    line_move first;
    const std::atomic<bool>* stop;
    // The two station cells' indices and sides, checked before a trace.
    int start, start_side, end, end_side;
    long nodes = 0;
    bool stopped = false;
};

// The line moves of one search so far: the last move and how many moves
// in a row went that way on that line.
struct last_move {
    line_move m = {false, -1, 0};
    int run = 0;
};

// Whether move m may follow last in the canonical order.
bool may_follow(const last_move& last, const line_move& m, int n)
{
    int run = 1;
    if (last.run && m.is_row == last.m.is_row) {
        if (m.line < last.m.line)
            return false;
        if (m.line == last.m.line) {
            if (m.k != last.m.k)
                return false;
            run = last.run + 1;
        }
    }
    if (2 * run > n)
        return false;
    return 2 * run < n || m.k == 1;
}

// Most tiles reached lack a station's side on its cell; that much is
// cheaper to look at than a whole trace.
bool joined(const search& s)
{
    const std::vector<int>& t = s.b->tiles;
    if (!(t[s.start] & s.start_side) || !(t[s.end] & s.end_side))
        return false;
    return trace(s.b, false, s.b->start1, s.b->end1);
}

// At least how many moves the stations still need: each one whose cell's
// tile lacks its side needs a move of that cell's row or column, and one
// move serves both only when the two cells share a line.
int moves_needed(const search& s)
{
    const std::vector<int>& t = s.b->tiles;
    int need = !(t[s.start] & s.start_side) + !(t[s.end] & s.end_side);
    cell a = s.b->start1, c = s.b->end1;
    if (need == 2 && (a.row == c.row || a.col == c.col))
        return 1;
    return need;
}

// Depth-first to exactly `left` more moves; true when the stations are
// joined there.
bool deepen(search& s, int left, const last_move& last)
{
    if (left == 0)
        return joined(s);
    if (moves_needed(s) > left)
        return false;
    if (s.stop && (++s.nodes & 255) == 0 && s.stop->load(std::memory_order_relaxed)) {
        s.stopped = true;
        return false;
    }
    int n = s.b->n;
    for (int is_row = 1; is_row >= 0; is_row--) {
        for (int line = 0; line < n; line++) {
            for (int k = 1; k >= -1; k -= 2) {
                line_move m = {is_row != 0, line, k};
                if (!may_follow(last, m, n))
                    continue;
                move_line(s.b, m.is_row, line, k);
                last_move next = {m, last.m.is_row == m.is_row && last.m.line == line ? last.run + 1 : 1};
                bool found = deepen(s, left - 1, next);
                move_line(s.b, m.is_row, line, -k);
                if (found) {
                    if (!last.run)
                        s.first = m;
                    return true;
                }
                if (s.stopped)
                    return false;
            }
        }
    }
    return false;
}

} // namespace

int find_hint(const board* b, int most, line_move* first, const std::atomic<bool>* stop)
{
    board* copy = create_board(b->n, false, 0);
    copy->ground = b->ground;
    copy->tiles = b->tiles;
    copy->start1 = b->start1;
    copy->end1 = b->end1;
    search s = {copy, {false, -1, 0}, stop, cell_index(b, b->start1), station_side(b, b->start1),
                cell_index(b, b->end1), station_side(b, b->end1)};
    int result = hint_too_far;
    for (int depth = 0; depth <= most; depth++) {
        if (deepen(s, depth, last_move{})) {
            result = depth;
            break;
        }
        if (s.stopped) {
            result = hint_stopped;
            break;
        }
    }
    destroy_board(copy);
    if (result > 0 && first)
        *first = s.first;
    return result;
}
