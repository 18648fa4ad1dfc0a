// Untextured rectangles (described in rect.h).
#include "gfx/rect.h"

#include <GL/gl.h>

static void corners(float x, float y, float w, float h)
{
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
}

void fill_rect(float x, float y, float w, float h, float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    corners(x, y, w, h);
    glEnd();
}

void fill_rect(float x, float y, float w, float h, const vec4& c)
{
    fill_rect(x, y, w, h, c.r, c.g, c.b, c.a);
}

void outline_rect(float x, float y, float w, float h, float r, float g, float b, float a)
{
    glColor4f(r, g, b, a);
    glBegin(GL_LINE_LOOP);
    corners(x, y, w, h);
    glEnd();
}

void outline_rect(float x, float y, float w, float h, const vec4& c)
{
    outline_rect(x, y, w, h, c.r, c.g, c.b, c.a);
}
