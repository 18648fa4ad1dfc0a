// The window's size and mode choices, which need no display.
#include "shell/window.h"

#include <gtest/gtest.h>

TEST(WindowChoice, WindowedSizeForDesktops)
{
    struct {
        int dw, dh, w, h;
    } cases[] = {
        {1920, 1080, 960, 640}, {960, 640, 960, 640},  {1600, 900, 960, 640},
        {1280, 600, 480, 320},  {959, 1200, 480, 320}, {1000, 639, 480, 320},
        {480, 320, 480, 320},   // the smallest desktop with a whole factor
        {400, 300, 480, 320},   // smaller still: factor 1, not 0
        {0, 0, 480, 320},       // no desktop mode at all
    };
    for (auto& c : cases) {
        int w = -1, h = -1;
        windowed_size(c.dw, c.dh, 2.0f, &w, &h);
        EXPECT_EQ(w, c.w) << c.dw << " x " << c.dh;
        EXPECT_EQ(h, c.h) << c.dw << " x " << c.dh;
    }
    // The factor is the upper bound; a big desktop does not grow the window.
    int w, h;
    windowed_size(3840, 2160, 3.0f, &w, &h);
    EXPECT_EQ(w, 1440);
    EXPECT_EQ(h, 960);
}

TEST(WindowChoice, FullscreenModeSearch)
{
    // GLFW's order: by colour depth, then by area.
    const video_mode modes[] = {
        {1920, 1080, 5, 6, 5, 60},  // 0: 16-bit colour, never taken
        {640, 480, 8, 8, 8, 60},    // 1: 4:3, wrong shape for 16:9
        {1280, 720, 8, 8, 8, 60},   // 2: 16:9, best score 192, as 3 and 4
        {1920, 1080, 8, 8, 8, 0},   // 3: 16:9, refresh unknown
        {1920, 1080, 8, 8, 8, 60},  // 4: the same score as 3: the later wins
    };
    EXPECT_EQ(choose_fullscreen_mode(modes, 5, 1920, 1080), 4);
    EXPECT_EQ(choose_fullscreen_mode(modes, 4, 1920, 1080), 3);
    // Only a mode of the desktop's shape qualifies.
    EXPECT_EQ(choose_fullscreen_mode(modes, 2, 1920, 1080), -1);
    EXPECT_EQ(choose_fullscreen_mode(modes, 2, 1024, 768), 1);
    EXPECT_EQ(choose_fullscreen_mode(modes, 0, 1920, 1080), -1);
    EXPECT_EQ(choose_fullscreen_mode(modes, 5, 0, 0), -1);
}

TEST(WindowChoice, BoardScale)
{
    struct {
        int index;
        float height, scale;
    } cases[] = {
        {3, 1200, 2.0f / 3}, {3, 900, 2.0f / 3}, {3, 899, 0.5f}, {3, 601, 0.5f},
        {3, 600, 1.0f},      {0, 1200, 1.0f},    {1, 1080, 1.0f}, {2, 768, 1.0f},
    };
    for (auto& c : cases)
        EXPECT_FLOAT_EQ(board_scale_for(c.index, c.height), c.scale) << c.index << " " << c.height;
}
