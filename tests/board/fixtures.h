// Small helpers for the puzzle tests: boards written as track-code text.
#pragma once

#include "board/board.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

// A board of side n whose layers are given in the track code, row 0 first,
// each row left to right (so a 3 x 3 board's text is "bottom" "middle"
// "top"). Off-board station bits are added with add_station.
inline board* text_board(int n, const char* ground, const char* tiles, int theme = 0)
{
    board* b = create_board(n, false, theme);
    for (int i = 0; i < n * n; i++) {
        b->ground[i] = track_code_mask(ground[i]);
        b->tiles[i] = track_code_mask(tiles[i]);
    }
    return b;
}

// ORs an off-board station bit into both layers of c.
inline void add_station(board* b, cell c, int side)
{
    b->ground[cell_index(b, c)] |= side;
    b->tiles[cell_index(b, c)] |= side;
}

// Whether hits in trials fits a probability of p: within four standard
// deviations of the binomial distribution, so a right probability passes
// on practically every seed and a wrong one by more than a few deviations
// fails.
inline testing::AssertionResult binomial_fits(int hits, int trials, double p)
{
    double mean = trials * p, sd = std::sqrt(trials * p * (1 - p));
    if (std::abs(hits - mean) <= 4 * sd)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << hits << " of " << trials << ", expected " << mean << " +- " << 4 * sd
                                       << " for p = " << p;
}
