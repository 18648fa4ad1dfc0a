// The virtual-resolution choice and the pointer mapping.
#include "gfx/vres.h"

#include <gtest/gtest.h>

struct fit_case {
    float w, h;
    float scores[4];
    int chosen;
};

// A mode equal to the monitor's own size: the widest border of each layout
// and the layout that wastes least (ties keep the lower index).
TEST(VirtualResolution, FitScoresAndChoice)
{
    const fit_case cases[] = {
        {1920, 1080, {480, 192, 480, 480}, 1},
        {1280, 800, {320, 152, 320, 320}, 1},
        {1680, 1050, {240, 528, 720, 240}, 0},
        {1920, 1200, {480, 228, 480, 0}, 3},
        {1024, 768, {128, 448, 64, 168}, 2},
    };
    for (const fit_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        for (int i = 0; i < virtual_resolution_count; i++) {
            const vec2& v = virtual_resolutions[i];
            EXPECT_FLOAT_EQ(fit_score(c.w, c.h, c.w, c.h, v.x, v.y), c.scores[i]) << "entry " << i;
        }
        float score = -1;
        EXPECT_EQ(best_virtual_resolution(c.w, c.h, c.w, c.h, &score), c.chosen);
        EXPECT_FLOAT_EQ(score, c.scores[c.chosen]);
    }
}

// A mode the monitor stretches: borders are counted in the monitor's pixels.
TEST(VirtualResolution, FitScoreScalesToThePhysicalMonitor)
{
    // 1024 x 768 on a 2048 x 1536 monitor: every border doubles.
    EXPECT_FLOAT_EQ(fit_score(1024, 768, 2048, 1536, 480, 360), 128);
    EXPECT_FLOAT_EQ(fit_score(1024, 768, 2048, 1536, 480, 320), 256);
}
