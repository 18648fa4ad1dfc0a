// The random draws on the game's generator: the normal draw's pairs, the
// Poisson draw's mean and the ranges of random_below.
#include "core/draws.h"
#include "core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

TEST(Draws, NormalCachesTheSecondValue)
{
    game_srand(4242);
    reset_normal_cache();
    float a = normal(10, 2);
    float b = normal(10, 2);
    float c = normal(10, 2);
    int after = game_rand();

    // The same draws by hand: one pair of uniforms gives both values of a
    // pair, and the next value takes a fresh pair.
    game_srand(4242);
    float u1 = random_fraction(), u2 = random_fraction();
    float g = std::sqrt(-2 * std::log(u1)), angle = 2 * std::numbers::pi_v<float> * u2;
    EXPECT_FLOAT_EQ(a, 10 + 2 * g * std::cos(angle));
    EXPECT_FLOAT_EQ(b, 10 + 2 * g * std::sin(angle));
    float u3 = random_fraction(), u4 = random_fraction();
    float g2 = std::sqrt(-2 * std::log(u3)), angle2 = 2 * std::numbers::pi_v<float> * u4;
    EXPECT_FLOAT_EQ(c, 10 + 2 * g2 * std::cos(angle2)) << "the cached value was used twice";
    EXPECT_EQ(game_rand(), after) << "the second value drew again";
}

TEST(Draws, PoissonAndRandomBelowKeepTheirRanges)
{
    game_srand(77);
    for (float mean : {0.5f, 4.0f, 18.0f}) {
        double sum = 0;
        const int draws = 20000;
        for (int i = 0; i < draws; i++) {
            int v = poisson(mean);
            ASSERT_GE(v, 0);
            sum += v;
        }
        EXPECT_NEAR(sum / draws, mean, 0.05 * mean + 0.05) << "mean " << mean;
    }
    for (int m : {1, 2, 3, 5, 24, 20000}) {
        int lo = m, hi = -1;
        for (int i = 0; i < 20000; i++) {
            int v = random_below(m);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, m);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (m <= 24) {
            EXPECT_EQ(lo, 0);
            EXPECT_EQ(hi, m - 1);
        }
    }
}
