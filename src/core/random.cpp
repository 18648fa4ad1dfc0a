// The game's random generator: a 32-bit linear congruential generator whose
// high bits give 15-bit results. It is small, fast and the same on every
// host, so a seed always replays the same puzzles.
#include "core/random.h"

#include <cstdint>

static uint32_t rand_state = 1;

void game_srand(unsigned seed)
{
    rand_state = seed;
}

int game_rand()
{
    rand_state = rand_state * 1103515245u + 12345u;
    return (int)((rand_state >> 16) & 0x7fff);
}
