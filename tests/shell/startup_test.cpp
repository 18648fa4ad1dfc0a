// The start-up's one seed of the random generator: the whole seconds of the
// game clock at start-up, so that every launch brings other puzzles; and
// the line width that keeps outlines one virtual pixel thick.
#include "harness.h"

#include "core/random.h"
#include "gfx/vres.h"
#include "ui/screen.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A first screen that draws no random numbers of its own.
screen inert = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

std::vector<int> draws(int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; i++)
        out.push_back(game_rand());
    return out;
}

TEST(StartUp, SeedsTheGeneratorWithTheClockSecondsAndThickensOutlines)
{
    std::vector<int> launches[2];
    double seconds[2];
    for (int launch = 0; launch < 2; launch++) {
        seconds[launch] = std::floor(harness_time());
        harness_open(true, &inert);
        // The harness window is twice the virtual size: outlines two
        // pixels wide keep one virtual pixel of thickness.
        ASSERT_EQ(scale_factor, 2);
        float line_width = 0;
        glGetFloatv(GL_LINE_WIDTH, &line_width);
        EXPECT_EQ(line_width, 2);
        launches[launch] = draws(4);
        step_seconds(1.5);
        harness_close();
    }
    for (int launch = 0; launch < 2; launch++) {
        SCOPED_TRACE(launch);
        game_srand((unsigned)seconds[launch]);
        EXPECT_EQ(launches[launch], draws(4));
    }
    EXPECT_NE(seconds[0], seconds[1]);
    EXPECT_NE(launches[0], launches[1]) << "two launches, the same puzzles";
}

} // namespace
