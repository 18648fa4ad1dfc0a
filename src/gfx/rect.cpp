// Untextured rectangles (described in rect.h).
#include "gfx/rect.h"

#include <GL/gl.h>

// Both shapes are the same four corners, as one quad or a closed loop.
static void corners(GLenum mode, float x, float y, float w, float h, float r, float g, float b,
                    float a)
{
    // The colour stays current in OpenGL after the return, so later drawing that sets none
    // inherits it.
    glColor4f(r, g, b, a);
    glBegin(mode);
    // The corners must go round the edge, or the quad and the loop would cross themselves: 10, 20,
    // 30, 5 gives (10, 20), (40, 20), (40, 25), (10, 25).
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
}

void (*filled_rect_hook)(float x, float y, float w, float h, const vec4& c) = nullptr;

void fill_rect(float x, float y, float w, float h, float r, float g, float b, float a)
{
    // The vec4 built here lasts only for the call, so a hook must copy the colour to keep it.
    if (filled_rect_hook)
        filled_rect_hook(x, y, w, h, {r, g, b, a});
    corners(GL_QUADS, x, y, w, h, r, g, b, a);
}

void fill_rect(float x, float y, float w, float h, const vec4& c)
{
    if (filled_rect_hook)
        filled_rect_hook(x, y, w, h, c);
    corners(GL_QUADS, x, y, w, h, c.r, c.g, c.b, c.a);
}

void outline_rect(float x, float y, float w, float h, float r, float g, float b, float a)
{
    // Outlines bypass filled_rect_hook.
    corners(GL_LINE_LOOP, x, y, w, h, r, g, b, a);
}

void outline_rect(float x, float y, float w, float h, const vec4& c)
{
    corners(GL_LINE_LOOP, x, y, w, h, c.r, c.g, c.b, c.a);
}
