// The operating-system services the game needs, in one list. Everything that
// differs between systems sits behind these calls; a port supplies them.
//
//   clock      monotonic seconds, replaceable by tests
//   random     the game's one generator, 0..32767
//   folders    the data folder (beside the executable), the per-user base
//              folder that saves live under
//   errors     the fatal error box
#pragma once

// ---- clock -------------------------------------------------------------
// Seconds from an arbitrary start, never going backwards. Tests install a
// clock they step by hand with set_clock_source(); nullptr restores the
// system clock.
double sys_seconds();
void set_clock_source(double (*source)());

// ---- random ------------------------------------------------------------
// Every random formula of the game divides by 32767 and rejects values near
// it, so the generator must return exactly 0..32767. Nothing in the game
// calls the C library's rand(), whose range is far larger here.
constexpr int game_rand_max = 32767;
void game_srand(unsigned seed);
int game_rand();
