// Scoring (see score.h).
#include "puzzle/score.h"

#include "puzzle/play_globals.h"

#include <algorithm>

// Reads the board without changing it to give its step time, flower count and points.
float step_time(int n)
{
    switch (n) {
    case 2: return 0.35f;
    case 3: return 0.3f;
    case 4: return 0.25f;
    default: return 0.22f;
    }
}

int matching_flowers(const board* b)
{
    int count = 0;
    for (int i = 0; i < b->n * b->n; i++) {
        int t = b->tiles[i], g = b->ground[i];
        if (t >= 65536 && g >= 65536 && colour_code(t) == colour_code(g))
            count++;
    }
    return count;
}

unsigned puzzle_points(const board* b, int moves_made)
{
    // Moves beyond par earn nothing more, and the floor of 2 keeps the product above zero: route
    // 10, par 5, 8 moves give 10*5*4/2 = 100.
    unsigned a = (unsigned)std::max(2, std::min(moves_made, b->par));
    return (unsigned)b->route.size() * a * (a - 1) / 2;
}
