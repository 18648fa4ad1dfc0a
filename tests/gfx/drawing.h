// A test screen that draws whatever the test puts into `test_draw`, in the
// real harness window, and read-back helpers in virtual pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "harness.h"

// Called from the screen's draw slot every frame, identity model-view.
extern std::function<void()> test_draw;

// Opens the harness (init_platform only, or the whole start-up) with the
// drawing screen on top, and runs frames until the opening fade has
// finished.
void open_drawing_window(bool full_startup = false);
void close_drawing_window();

// The framebuffer, read once; pixel at a virtual position (its centre when
// the factor is 2: the framebuffer pixel at 2x + 1, 2y + 1).
struct frame : framebuffer_copy {
    rgba at(float vx, float vy) const;
};
frame grab_frame();
