// The clocks: the real monotonic clock across a short sleep, and the seam
// that lets tests step the game clock by hand.
#include "platform/platform.h"

#include <gtest/gtest.h>

static double hand = 123.25;
static double hand_clock() { return hand; }

TEST(Clock, RealSecondsCountTheSleepAndTheGameClockFollowsItsSource)
{
    double before = real_seconds();
    sleep_seconds(0.03);
    double slept = real_seconds() - before;
    EXPECT_GE(slept, 0.03);
    EXPECT_LT(slept, 1.0);
    sleep_seconds(-1); // nothing to wait for
    sleep_seconds(0);
    EXPECT_LT(real_seconds() - before, 1.0);

    set_clock_source(hand_clock);
    EXPECT_EQ(sys_seconds(), 123.25);
    set_clock_source(nullptr);
    double now = sys_seconds();
    EXPECT_GE(now, before + slept);
    EXPECT_LT(now - before, 1.0);
}
