// The logo's blink: one run closes and reopens the eyelids and queues the
// next blink after a whole number of seconds, Poisson-distributed.
#include "clock.h"
#include "core/random.h"
#include "sched/blinker.h"
#include "tween/tween.h"

#include <cmath>

namespace {
int hook_calls = 0;
}

TEST_F(hand_clock_test, blink_runs_its_chain_and_queues_the_next_blink)
{
    game_srand(7);
    hook_calls = 0;
    blink_hook = [] { hook_calls++; };
    blink_value = 0.3125f;
    schedule(&blink_task, 0, 0);
    tick_at(100);
    EXPECT_EQ(hook_calls, 1);
    EXPECT_EQ(scheduled_count(), 1);
    ASSERT_EQ(active_tween_count(), 1);
    const float after[] = {1.0f, 0.2625f, 0.3125f};
    update_tweens(0.15f);
    EXPECT_FLOAT_EQ(blink_value, after[0]);
    update_tweens(0.15f);
    EXPECT_FLOAT_EQ(blink_value, after[1]);
    update_tweens(0.05f);
    EXPECT_FLOAT_EQ(blink_value, after[2]);
    EXPECT_EQ(active_tween_count(), 0);
    cancel(&blink_task);
    EXPECT_EQ(scheduled_count(), 0);
    blink_hook = nullptr;
    clear_tweens();
}

TEST(blink_delay, whole_seconds_with_mean_5)
{
    game_srand(12345);
    const int n = 4000;
    double sum = 0, sq = 0;
    for (int i = 0; i < n; i++) {
        float d = blink_delay();
        ASSERT_GE(d, 0.0f);
        ASSERT_EQ(d, std::floor(d));
        sum += d;
        sq += (double)d * d;
    }
    double mean = sum / n, var = sq / n - mean * mean;
    EXPECT_NEAR(mean, 5.0, 0.25);
    EXPECT_NEAR(var, 5.0, 0.75); // a Poisson variable's variance is its mean
}
