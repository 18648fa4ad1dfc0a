// The search behind Practice's hint: from the tiles as they stand, the
// first move of a shortest way to join the ordinary stations, in moves of
// one cell (a row left or right, a column up or down), as the keys move a
// line.
#pragma once

#include "board/board.h"

#include <atomic>

// How many moves ahead the hint looks.
constexpr int hint_reach = 6;

// What find_hint found.
enum {
    hint_stopped = -2, // *stop was set before it had an answer
    hint_too_far = -1, // no solution of at most `most` moves
    hint_solved = 0,   // the stations are joined already
    // 1..most: the length of the shortest solution, whose first move is
    // in *first (k is 1 or -1)
};

// Searches a copy of b's layers (b itself is only read), so it may run on
// another thread while b stays untouched. Among equally short solutions the
// one found first counts: rows before columns, lower lines first, k = 1
// before -1. stop, when given, is polled now and then.
int find_hint(const board* b, int most, line_move* first,
              const std::atomic<bool>* stop = nullptr);
