// The generator's odds, on fixed seeds: how often coloured squares come and
// how many, the spread of the blue countdown, the board sizes of a first
// puzzle and its theme. Each count must lie within four standard deviations
// of the binomial distribution around the probability the rules give (the
// numbers come from the oracle's table, oracle.h), so a wrong probability
// fails while a right one passes. The branch line's odds are pinned exactly
// by the oracle's replay.
#include "fixtures.h"
#include "oracle.h"

#include "core/draws.h"
#include "core/random.h"
#include "generator/generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

double normal_below(double x, double mean, double sd)
{
    return 0.5 * std::erfc(-(x - mean) / (sd * std::sqrt(2.0)));
}

double poisson_pmf(int k, double mean)
{
    return std::exp(k * std::log(mean) - mean - std::lgamma(k + 1.0));
}

double poisson_at_most(int k, double mean)
{
    double p = 0;
    for (int i = 0; i <= k; i++)
        p += poisson_pmf(i, mean);
    return p;
}

// A 3 x 3 board with the given number of water cells; the rest is land.
board* board_with_water(int water)
{
    board* b = create_board(3, false, 0);
    for (int i = water; i < 9; i++)
        b->ground[i] = b->tiles[i] = dir_left | dir_right;
    return b;
}

} // namespace

// With m water cells, squares come with odds (m - 1) / 4 + 1 / 2: a half
// with one water cell, three in four with two, always from three on.
TEST(GeneratorOdds, ColouredSquaresComeMoreOftenWithMoreWater)
{
    game_srand(5150);
    reset_normal_cache();
    const int trials = 4000;
    for (int water = 1; water <= 4; water++) {
        int placed = 0;
        for (int t = 0; t < trials; t++) {
            board* b = board_with_water(water);
            place_coloured(b);
            placed += b->coloured_count > 0;
            destroy_board(b);
        }
        double p = std::min(1.0, (double)(water - 1) * rules.coloured_odds_step + rules.coloured_odds_base);
        EXPECT_TRUE(binomial_fits(placed, trials, p)) << water << " water cells";
    }
}

// The count is round(normal(m / 2, 1)), at least ceil(m / 3), at most m.
TEST(GeneratorOdds, ColouredSquareCountFollowsTheNormalDraw)
{
    game_srand(8086);
    reset_normal_cache();
    const int trials = 4000;
    for (int water : {4, 8, 9}) {
        const int least = (water + 2) / 3;
        std::vector<int> counts(water + 1, 0);
        for (int t = 0; t < trials; t++) {
            board* b = board_with_water(water);
            place_coloured(b);
            ASSERT_GT(b->coloured_count, 0);
            ASSERT_LE(b->coloured_count, water);
            counts[b->coloured_count]++;
            destroy_board(b);
        }
        const double inf = std::numeric_limits<double>::infinity();
        for (int c = 1; c <= water; c++) {
            double low = c == least ? -inf : c - 0.5, high = c == water ? inf : c + 0.5;
            double p = c < least ? 0 : normal_below(high, water / 2.0, 1) - normal_below(low, water / 2.0, 1);
            EXPECT_TRUE(binomial_fits(counts[c], trials, p)) << water << " water cells, " << c << " squares";
        }
    }
}

// The countdown is a Poisson number of the mode's and level's mean, held
// between its low and high values: the ends gather the tails.
TEST(GeneratorOdds, BlueCountdownIsAPoissonNumberWithinItsRange)
{
    struct countdown_case {
        int mode, difficulty, low, high, mean;
    };
    const auto& tc = rules.blue_time_challenge;
    const auto& mc = rules.blue_move_challenge_mean;
    const int spread = rules.blue_move_challenge_spread;
    const countdown_case cases[] = {
        {mode_time_challenge, 0, tc[0][0], tc[0][1], tc[0][2]},
        {mode_time_challenge, 2, tc[2][0], tc[2][1], tc[2][2]},
        {mode_time_challenge, 4, tc[4][0], tc[4][1], tc[4][2]},
        {mode_move_challenge, 0, mc[0] - spread, mc[0] + spread, mc[0]},
        {mode_move_challenge, 1, mc[1] - spread, mc[1] + spread, mc[1]},
        {mode_move_challenge, 3, mc[3] - spread, mc[3] + spread, mc[3]},
        {mode_race, 4, rules.blue_other[0], rules.blue_other[1], rules.blue_other[2]},
        {mode_practice, 0, rules.blue_other[0], rules.blue_other[1], rules.blue_other[2]},
    };
    game_srand(1984);
    const int trials = 4000;
    for (const countdown_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", difficulty " << c.difficulty);
        const puzzle_request ask = {.mode = c.mode, .features = feature_blue, .difficulty = c.difficulty};
        std::vector<int> counts(c.high + 1, 0);
        for (int t = 0; t < trials; t++) {
            int v = next_blue_countdown(ask);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            counts[v]++;
        }
        for (int v = c.low; v <= c.high; v++) {
            double p = v == c.low    ? poisson_at_most(c.low, c.mean)
                       : v == c.high ? 1 - poisson_at_most(c.high - 1, c.mean)
                                     : poisson_pmf(v, c.mean);
            EXPECT_TRUE(binomial_fits(counts[v], trials, p)) << "countdown " << v;
        }
    }
}

// A first puzzle's size is round(s2 + (s1 - s2) u) for a uniform u, with
// s1 = sqrt(B / 2) and s2 = sqrt(B / h), kept within 2..5; its theme is
// either with a half each.
TEST(GeneratorOdds, FirstBoardSizeIsDrawnBetweenTheTwoRoots)
{
    game_srand(2718);
    reset_normal_cache();
    const int trials = 2000;
    for (int d = 0; d <= 4; d++) {
        const double budget = std::clamp(rules.base_budget[d], rules.budget_low, rules.budget_high);
        const double s1 = std::sqrt(budget / 2), s2 = std::sqrt(budget / rules.most_moves[d]);
        // The share of u in 0..1 below which the size is at most c.
        auto at_most = [&](int c) {
            if (c >= rules.n_high)
                return 1.0;
            return std::clamp((c + 0.5 - s2) / (s1 - s2), 0.0, 1.0);
        };
        const puzzle_request ask = {.mode = mode_race, .difficulty = d};
        int sizes[6] = {}, theme1 = 0;
        for (int t = 0; t < trials; t++) {
            reset_generator(ask);
            board* b = generate(ask);
            sizes[b->n]++;
            theme1 += b->theme == 1;
            destroy_board(b);
        }
        for (int c = rules.n_low; c <= rules.n_high; c++) {
            double p = at_most(c) - (c == rules.n_low ? 0 : at_most(c - 1));
            EXPECT_TRUE(binomial_fits(sizes[c], trials, p)) << "difficulty " << d << ", n = " << c;
        }
        EXPECT_TRUE(binomial_fits(theme1, trials, 0.5)) << "difficulty " << d << ", theme 1";
    }
}
