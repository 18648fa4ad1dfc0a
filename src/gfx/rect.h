// Untextured rectangles: a filled quad and an outline, in the current
// transform (virtual pixels unless the caller moved the origin).
// Texturing is left as the caller set it.
//
// filled_rect_hook: called by fill_rect for every quad it fills, with its
// corner, size and colour, before filling it (in the caller's transform).
// Unset (null) in the game; the tests read the bars of a real frame through
// it.
#pragma once

#include "core/vec.h"

// One quad with corners (x, y), (x + w, y), (x + w, y + h), (x, y + h).
void fill_rect(float x, float y, float w, float h, float r, float g, float b, float a);
void fill_rect(float x, float y, float w, float h, const vec4& c);

// The same four corners as a closed line loop, in the current line width.
void outline_rect(float x, float y, float w, float h, float r, float g, float b, float a);
void outline_rect(float x, float y, float w, float h, const vec4& c);

extern void (*filled_rect_hook)(float x, float y, float w, float h, const vec4& c);
