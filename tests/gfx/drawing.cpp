// The drawing screen of the gfx tests.
#include "drawing.h"

#include <GL/glew.h>

#include "gfx/vres.h"
#include "shell/screen.h"

std::function<void()> test_draw;

static void draw_test_screen()
{
    if (test_draw)
        test_draw();
}

static screen drawing_screen = {nullptr, nullptr, draw_test_screen, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr};

void open_drawing_window(bool full_startup)
{
    harness_open(full_startup, &drawing_screen);
    step_seconds(1.5);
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
