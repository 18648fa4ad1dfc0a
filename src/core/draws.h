// The random draws built on the game's one 15-bit generator (game_rand,
// random.h, 0..32767). Everything random about a puzzle (its size, its
// track, its scramble, its scenery) goes through these helpers in a fixed
// order, so one seed always replays the same puzzles; the tunes and the
// results scenes draw through them too.
#pragma once

// An integer in 0..m-1 (m >= 1). Values at the very top of the generator's
// range are drawn again, so that small m are not skewed towards low results.
int random_below(int m);

// A fraction in 0..1 inclusive: game_rand() / 32767.
float random_fraction();

// The number of events of a Poisson process with the given mean, counted by
// multiplying random fractions until the product falls to e^-mean.
int poisson(float mean);

// A normally distributed value, by the Box-Muller transform. Each transform
// yields two values; the second is cached and returned by the next call.
float normal(float mean, float sd);

// Forgets the cached normal value (a fresh program has none). Tests that
// replay a seed call it so the first normal() draws afresh.
void reset_normal_cache();

// Round half away from zero, the rounding of every size and count formula.
int round_half_away(float v);
