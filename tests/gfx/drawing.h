// A window that draws whatever the test puts into `test_draw`, at the
// game's layouts, and read-back helpers in virtual pixels. The gfx tests
// open it with the window kit (drawing_window.cpp here), the shell's
// tests of the whole start-up with the game's harness (their own
// drawing_window.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "glkit.h"

// ---- layouts ---------------------------------------------------------------
// Monitors on which the drawing runs at every virtual resolution and at
// factors 1 to 4, windowed and full screen, with what the game must make of
// each, worked out by hand: the factor is the smaller of the whole factors
// of width and height, and the picture is centred.
struct layout_case {
    const char* what;
    int monitor_w, monitor_h;
    bool fullscreen;
    int index;              // the virtual resolution chosen
    int virt_w, virt_h;
    int k;                  // the whole factor
    int window_w, window_h; // the framebuffer
    int view_x, view_y;     // the centred picture's bottom-left corner
    float board_scale;
    const char* title_background;
};

extern const layout_case layouts[];
extern const int layout_count;

// Runs body once on each monitor of layouts, in a drawing window opened
// there (with the game, init_platform only or the whole start-up; anything
// body loads it frees itself), then opens the test's usual drawing window
// again.
void each_layout(const std::function<void(const layout_case&)>& body, bool full_startup = false);

// Called every frame to draw, identity model-view.
extern std::function<void()> test_draw;
void draw_test_picture();

// Opens the drawing window on the test's own display, and runs frames
// until any opening fade has finished.
void open_drawing_window(bool full_startup = false);
void close_drawing_window();
// The program's own way to open it, at layout c (null: the display's own)
// on the monitor of c: the window kit's bare window at that layout, or the
// game's start-up (init_platform only, or the whole start-up) on it.
void open_drawing_at(const layout_case* c, bool full_startup);

// The framebuffer, read once; pixel at a virtual position (its centre when
// the factor is 2: the framebuffer pixel at 2x + 1, 2y + 1).
struct frame : framebuffer_copy {
    rgba at(float vx, float vy) const;
};
frame grab_frame();
