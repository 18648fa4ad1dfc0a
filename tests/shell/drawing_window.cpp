// The shell's layout tests' drawing window: the game's own start-up
// (init_platform only, or the whole of it) with a screen that draws the
// test's picture, full screen for the layouts that are.
#include "drawing.h"
#include "harness.h"

#include "ui/screen.h"

static void draw_test_screen()
{
    draw_test_picture();
}

static screen drawing_screen = {nullptr, nullptr, draw_test_screen, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr};

void open_drawing_at(const layout_case* c, bool full_startup)
{
    harness_fullscreen = c && c->fullscreen;
    harness_open(full_startup, &drawing_screen);
    harness_fullscreen = false;
    step_seconds(1.5);
}
