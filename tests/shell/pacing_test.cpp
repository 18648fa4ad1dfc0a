// Frame pacing: sleep only once frames keep coming far faster than the
// refresh rate, never when the swap itself waited for the vertical blank.
#include "shell/loop.h"

#include <gtest/gtest.h>

// Each row: how long the frame's work and swap took; the sleep expected.
TEST(FramePacing, SleepsOnlyWhenVsyncIsNotHonoured)
{
    const double period = 1.0 / 60;
    struct {
        double took, sleep;
    } frames[] = {
        {0.002, 0},                 // fast, but one fast frame proves nothing
        {0.002, 0},
        {0.002, period - 0.002},    // the third fast frame in a row: pace
        {0.012, period - 0.012},    // 72 % of the period: still paced
        {0.016, 0},                 // the swap waited for vsync after all
        {0.017, 0},
        {0.001, 0},
        {0.001, 0},
        {0.001, period - 0.001},
        {0.050, 0},                 // a slow frame never sleeps
    };
    frame_pacer p;
    p.period = period;
    double now = 100;
    for (auto& f : frames) {
        pacer_begin(p, now);
        now += f.took;
        double s = pacer_end(p, now);
        EXPECT_NEAR(s, f.sleep, 1e-9) << "frame of " << f.took << " s";
        now += s;
    }
}
