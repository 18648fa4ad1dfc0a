// The drawing window of the gfx tests and the shell's layout tests: the
// layouts, each_layout and the read-back (drawing_window.cpp opens it).
#include "drawing.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include "gfx/vres.h"

std::function<void()> test_draw;

const layout_case layouts[] = {
    {"small desktop, windowed", 800, 600, false, 0, 480, 320, 1, 480, 320, 0, 0, 1,
     "img/title_3_2.png"},
    {"windowed", 1280, 800, false, 0, 480, 320, 2, 960, 640, 0, 0, 1, "img/title_3_2.png"},
    {"16:10 desktop, full screen", 1680, 1050, true, 0, 480, 320, 3, 1680, 1050, 120, 45, 1,
     "img/title_3_2.png"},
    {"16:9, full screen", 1920, 1080, true, 1, 576, 324, 3, 1920, 1080, 96, 54, 1,
     "img/title_16_9.png"},
    {"4:3 VGA, full screen", 640, 480, true, 1, 576, 324, 1, 640, 480, 32, 78, 1,
     "img/title_16_9.png"},
    {"4:3, full screen", 1024, 768, true, 2, 480, 360, 2, 1024, 768, 32, 24, 1,
     "img/title_4_3.png"},
    {"16:10, full screen", 1440, 900, true, 3, 480, 300, 3, 1440, 900, 0, 0, 2.0f / 3,
     "img/title_300.png"},
    {"16:10 large, full screen", 1920, 1200, true, 3, 480, 300, 4, 1920, 1200, 0, 0, 2.0f / 3,
     "img/title_300.png"},
    // The width alone would give 4 and crop the picture's top and bottom.
    {"21:9, full screen", 2560, 1080, true, 1, 576, 324, 3, 2560, 1080, 416, 54, 1,
     "img/title_16_9.png"},
};
const int layout_count = sizeof layouts / sizeof layouts[0];

void each_layout(const std::function<void(const layout_case&)>& body, bool full_startup)
{
    for (const layout_case& c : layouts) {
        SCOPED_TRACE(c.what);
        close_drawing_window();
        if (!harness_monitor(c.monitor_w, c.monitor_h)) {
            ADD_FAILURE() << "no X server of " << c.monitor_w << " x " << c.monitor_h;
            continue;
        }
        open_drawing_at(&c, full_startup);
        body(c);
        close_drawing_window();
        harness_end_monitor();
    }
    open_drawing_window();
}

void draw_test_picture()
{
    if (test_draw)
        test_draw();
}

void open_drawing_window(bool full_startup)
{
    open_drawing_at(nullptr, full_startup);
}

void close_drawing_window()
{
    test_draw = nullptr;
    harness_close();
}

rgba frame::at(float vx, float vy) const
{
    // The centre of the virtual pixel's top-right quarter keeps clear of
    // texel boundaries that fall on the pixel's edges.
    float s = scale_factor;
    return px((int)(viewport_x + vx * s + s * 0.75f), (int)(viewport_y + vy * s + s * 0.75f));
}

frame grab_frame()
{
    frame f;
    copy_framebuffer(f);
    return f;
}
