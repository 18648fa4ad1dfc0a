// The virtual resolution and the viewport (described in vres.h).
#include "gfx/vres.h"

#include <GL/gl.h>
#include <math.h>

// Picks one of four small layouts, enlarges it by a whole factor centred in the window, and
// converts pointer positions to and from it. The functions share the globals below.
// set_virtual_resolution changes only the layout size, so on_window_size must run afterwards to
// bring the factor, viewport and projection into line.
const vec2 virtual_resolutions[virtual_resolution_count] = {
    {480, 320}, {576, 324}, {480, 360}, {480, 300}};

int virtual_resolution_index = 0;
float virtual_width = 480, virtual_height = 320;
float window_width = 0, window_height = 0;
float scale_factor = 1;
float board_scale = 1.0f;
float viewport_x = 0, viewport_y = 0, viewport_width = 480, viewport_height = 320;

void set_virtual_resolution(int index)
{
    if (index < 0 || index >= virtual_resolution_count)
        index = 0;
    virtual_resolution_index = index;
    virtual_width = virtual_resolutions[index].x;
    virtual_height = virtual_resolutions[index].y;
}

// Rounds each axis down and takes the smaller, so both sides fit; 0 when the outer area is too
// small.
static float whole_factor(float outer_w, float outer_h, float inner_w, float inner_h)
{
    return fminf(floorf(outer_w / inner_w), floorf(outer_h / inner_h));
}

float fit_score(float mode_w, float mode_h, float phys_w, float phys_h, float virt_w, float virt_h)
{
    // For a 1920 x 1080 mode and monitor, 576 x 324 gets k = 3 and borders of 192 and 108, so it
    // scores 192; 480 x 320 also gets 3 but scores 480.
    float k = whole_factor(mode_w, mode_h, virt_w, virt_h);
    float border_x = (mode_w - k * virt_w) * phys_w / mode_w;
    float border_y = (mode_h - k * virt_h) * phys_h / mode_h;
    return fmaxf(border_x, border_y);
}

int best_virtual_resolution(float mode_w, float mode_h, float phys_w, float phys_h, float* score)
{
    int best = 0;
    float best_score = 0;
    for (int i = 0; i < virtual_resolution_count; i++) {
        const vec2& v = virtual_resolutions[i];
        float s = fit_score(mode_w, mode_h, phys_w, phys_h, v.x, v.y);
        if (i == 0 || s < best_score) {
            best = i;
            best_score = s;
        }
    }
    if (score)
        *score = best_score;
    return best;
}

void on_window_size(int width, int height)
{
    window_width = (float)width;
    window_height = (float)height;
    scale_factor = fmaxf(1, whole_factor(window_width, window_height, virtual_width, virtual_height));
    viewport_width = scale_factor * virtual_width;
    viewport_height = scale_factor * virtual_height;
    // Negative when the window is smaller than the picture, which crops both sides equally.
    viewport_x = (window_width - viewport_width) / 2;
    viewport_y = (window_height - viewport_height) / 2;

    glViewport((GLint)viewport_x, (GLint)viewport_y, (GLsizei)viewport_width, (GLsizei)viewport_height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, viewport_width, 0, viewport_height, -10, 10);
    glScalef(viewport_width / virtual_width, viewport_height / virtual_height, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

vec2 to_virtual(float x, float y)
{
    // viewport_y is the bottom margin, yet serves for y measured from the top because centring
    // makes both margins equal. Positions in the border fall outside the virtual screen; nothing
    // is clamped.
    return {(x - viewport_x) * virtual_width / viewport_width,
            virtual_height - virtual_height * (y - viewport_y) / viewport_height};
}

vec2 from_virtual(float x, float y)
{
    return {viewport_x + x * viewport_width / virtual_width,
            viewport_y + (virtual_height - y) * viewport_height / virtual_height};
}
