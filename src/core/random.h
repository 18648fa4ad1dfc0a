// The game's one random generator (random.cpp). The draws built on it are
// in draws.h.
#pragma once

// Every random formula of the game divides by 32767 and rejects values near
// it, so the generator must return exactly 0..32767. Nothing in the game
// calls the C library's rand(), whose range is far larger here.
constexpr int game_rand_max = 32767;
void game_srand(unsigned seed);
int game_rand();
