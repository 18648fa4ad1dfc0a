// Track tracing: does a continuous track join two stations over the current
// board, and which is the longest such route? The generator uses it to make
// sure a scramble really breaks a puzzle, the play engine after every
// counted move to detect completion and the blue connection.
#pragma once

#include "board/board.h"

// Whether a connected track runs from station cell from to station cell to.
// With route_wanted false it stops at the first track found. With
// route_wanted true it examines every track and leaves the longest in
// b->route (the first found among equally long ones). Not re-entrant: it
// uses the board's visited marks and one scratch sequence per thread, so
// two threads may trace two boards at once, never one board.
bool trace(board* b, bool route_wanted, cell from, cell to);

// The blue stations are joined (false when the board has none).
bool blue_connected(board* b);

// The ordinary stations are joined; fills b->route.
bool is_solved(board* b);
