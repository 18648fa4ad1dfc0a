// The built-in boards of the tutorial, and the builder that turns such a
// hand-made record into a board (see board.h).
#include "board/board.h"

#include "board/trace.h"
#include "core/draws.h"
#include "core/fatal.h"

#include <cstring>

// Stores the hand-made boards as text and turns a record into a playable board. build_level fills
// both layers through track_code_mask, traces the solved track, then scrambles the tiles and adds
// scenery. The trace must come before the scramble, whose moves break the track that it checks and
// records.
const fixed_level fixed_levels[fixed_level_count] = {
    {2, "^/rT", "/ r-", {0, 0}, {1, 1}, "c11", "Move tiles to complete the tracks.", no_cell, no_cell, false},
    {2, "L/}T", "L/|r", {1, 1}, {0, 1}, "r11", "Moving a tile rotates a row or column.", no_cell, no_cell, false},
    {3, " L7 | L7 ", " L7 | L7 ", {0, 2}, {2, 0}, "c12r01", "The tracks cannot cross water.", no_cell, no_cell, false},
};

// Sets connection bits only, never a colour: '/' gives 1 | 4 = 5.
int track_code_mask(char c)
{
    switch (c) {
    case ' ': return 0;
    case '-': return dir_left | dir_right;
    case '|': return dir_up | dir_down;
    case '/': return dir_left | dir_up;
    case 'L': return dir_right | dir_up;
    case '7': return dir_left | dir_down;
    case 'r': return dir_right | dir_down;
    case '^': return dir_left | dir_right | dir_up;
    case 'T': return dir_left | dir_right | dir_down;
    case '{': return dir_left | dir_up | dir_down;
    case '}': return dir_right | dir_up | dir_down;
    case '+': return dir_left | dir_right | dir_up | dir_down;
    }
    fatal_error("Internal error: a built-in board holds an unknown track character.");
}

board* build_level(const fixed_level& level)
{
    int n = level.n;
    board* b = create_board(n, level.has_blue, random_below(2));
    b->start1 = level.start1;
    b->end1 = level.end1;
    b->start2 = level.start2;
    b->end2 = level.end2;
    // Must precede the loop, which reads n * n characters from each string.
    if ((int)std::strlen(level.ground) != n * n || (int)std::strlen(level.tiles) != n * n)
        fatal_error("Internal error: a built-in board's layers do not fit its size.");
    for (int i = 0; i < n * n; i++) {
        b->ground[i] |= track_code_mask(level.ground[i]);
        b->tiles[i] |= track_code_mask(level.tiles[i]);
    }

    if (!trace(b, true, b->start1, b->end1))
        fatal_error("Internal error: a built-in board's track is not complete.");
    // Copying leaves route the capacity that create_board reserved; the clear then drops the
    // solved track.
    b->path1 = b->route;
    b->route.clear();

    // "c12r01" moves column 1 up by 2, then row 0 right by 1. One or two leftover characters are
    // ignored.
    for (const char* m = level.scramble; m[0] && m[1] && m[2]; m += 3) {
        int line = m[1] - '0', k = m[2] - '0';
        if (m[0] == 'c')
            rotate_column(b, line, k);
        else
            rotate_row(b, line, k);
    }
    // Each tile's mask decides where scenery fits, so the tiles must be filled by now.
    dress_scenery(b);
    return b;
}

board* build_fixed_level(int index)
{
    if (index < 0 || index >= fixed_level_count)
        fatal_error("Internal error: there is no built-in board of that number.");
    return build_level(fixed_levels[index]);
}
