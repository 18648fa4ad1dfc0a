// The virtual resolution: the small fixed coordinate space the game lays
// itself out in, and how it is enlarged by a whole factor and centred on
// the window. Origin at the bottom-left of the virtual screen, y upwards.
//
//   table      the four virtual resolutions, one per screen shape
//   choice     fit_score, best_virtual_resolution
//   display    the window-size callback (viewport and projection)
//   pointer    to_virtual and its inverse
#pragma once

#include "core/vec.h"

// ---- table -------------------------------------------------------------
// 480 x 320 (3:2, windowed play), 576 x 324 (16:9), 480 x 360 (4:3),
// 480 x 300 (16:10).
constexpr int virtual_resolution_count = 4;
extern const vec2 virtual_resolutions[virtual_resolution_count];

// ---- display state -----------------------------------------------------
extern int virtual_resolution_index;
extern float virtual_width, virtual_height;
extern float window_width, window_height;      // drawing area, in framebuffer pixels
extern float scale_factor;                     // whole number, at least 1
// The board's size factor for the current layout (1 except 480 x 300); start-up
// sets it once the layout is chosen.
extern float board_scale;
extern float viewport_x, viewport_y, viewport_width, viewport_height;

// Makes entry index of the table the virtual resolution in use.
void set_virtual_resolution(int index);

// ---- choice ------------------------------------------------------------
// The widest empty border, in pixels of the physical monitor, when a
// picture of the virtual size is enlarged by the largest whole factor that
// fits the mode and the monitor stretches the mode to its full size.
float fit_score(float mode_w, float mode_h, float phys_w, float phys_h, float virt_w, float virt_h);

// The entry of the table with the smallest fit score for the mode (ties
// keep the lower index); its score goes to *score when that is not null.
int best_virtual_resolution(float mode_w, float mode_h, float phys_w, float phys_h,
                            float* score = nullptr);

// ---- display -----------------------------------------------------------
// The window-size callback: stores the size, chooses the factor, centres
// the viewport and sets the projection so one unit is one virtual pixel.
// A window smaller than the virtual resolution still gets the factor 1
// (the picture is cropped) rather than 0 (nothing at all).
void on_window_size(int width, int height);

// ---- pointer -----------------------------------------------------------
// A pointer position in framebuffer pixels (origin top-left, y down) to
// virtual pixels, and back.
vec2 to_virtual(float x, float y);
vec2 from_virtual(float x, float y);
