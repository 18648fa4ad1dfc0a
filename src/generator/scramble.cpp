// Scrambling a solved board, and the checks around it (see generator.h).
//
// Each scramble move is a random rotation of a random row or column that
// must leave the ordinary track broken; a rotation that keeps it connected
// is undone at once. No two consecutive moves use the same line, a line
// whose tiles are all equal is never chosen (rotating it changes nothing),
// and four failed attempts in a row give up.
#include "generator/generator.h"

#include "board/trace.h"
#include "core/draws.h"
#include "core/random.h"

// One attempt at a scramble move: up to three tries. True when a move
// stands.
static bool scramble_move(board* b, int& last_is_row, int& last_index)
{
    int n = b->n;
    for (int tries = 0; tries < 3; tries++) {
        int index = random_below(n);
        int k = random_below(n - 1) + 1;
        bool is_row = (game_rand() & 1) != 0;
        if ((int)is_row == last_is_row && index == last_index)
            continue;
        if (line_uniform(b, is_row, index))
            continue;
        move_line(b, is_row, index, k);
        bool connected = trace(b, true, b->start1, b->end1);
        b->route.clear();
        if (!connected) {
            last_is_row = is_row;
            last_index = index;
            return true;
        }
        move_line(b, is_row, index, n - k);
        return false;
    }
    return false;
}

bool scramble(board* b, int moves)
{
    int last_is_row = -1, last_index = b->n;
    int failures = 0;
    while (moves > 0) {
        if (scramble_move(b, last_is_row, last_index)) {
            moves--;
            failures = 0;
            continue;
        }
        if (failures == 3)
            return false;
        failures++;
    }
    return true;
}

bool line_uniform(const board* b, bool is_row, int index)
{
    int n = b->n;
    int stride = is_row ? 1 : n;
    int first = is_row ? index * n : index;
    for (int i = 1; i < n; i++)
        if (b->tiles[first + i * stride] != b->tiles[first])
            return false;
    return true;
}

bool one_move_solvable(board* b)
{
    int n = b->n;
    for (int index = 0; index < n; index++) {
        for (int is_row = 1; is_row >= 0; is_row--) {
            for (int k = 1; k < n; k++) {
                move_line(b, is_row, index, k);
                bool connected = trace(b, true, b->start1, b->end1);
                move_line(b, is_row, index, n - k);
                if (connected)
                    return true;
            }
        }
    }
    return false;
}
