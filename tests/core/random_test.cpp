#include "core/random.h"

#include <gtest/gtest.h>

// The game's formulas divide by 32767 and reject values near it, so the
// generator must cover exactly 0..32767 and reach both ends.
TEST(GameRandom, CoversExactlyFifteenBits)
{
    game_srand(12345);
    int lo = game_rand_max, hi = 0;
    for (int i = 0; i < 1 << 20; i++) {
        int r = game_rand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, game_rand_max);
        lo = r < lo ? r : lo;
        hi = r > hi ? r : hi;
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, game_rand_max);
}

TEST(GameRandom, SameSeedSameSequence)
{
    game_srand(7);
    int a[16];
    for (int& v : a) v = game_rand();
    game_srand(7);
    for (int v : a) EXPECT_EQ(game_rand(), v);
}
