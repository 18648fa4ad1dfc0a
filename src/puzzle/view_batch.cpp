// The board view's quad batch (described in view_batch.h).
#include "puzzle/view_batch.h"

#include "gfx/image.h"

#include <GL/glew.h>
#include <cmath>
#include <vector>

// x' = a x + c y + tx, y' = b x + d y + ty
struct xform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

static xform current;
static std::vector<xform> stack;
static float colour[4] = {1, 1, 1, 1};

// Parallel arrays holding 2, 2 and 4 floats per vertex; they must grow and be cleared together.
static std::vector<float> positions, texcoords, colours;
static unsigned texture = 0;

// Leaves the colour and the vertices already queued as they are.
void vb_reset()
{
    current = xform{};
    stack.clear();
}

void vb_push()
{
    stack.push_back(current);
}

void vb_pop()
{
    if (stack.empty())
        return;
    current = stack.back();
    stack.pop_back();
}

void vb_translate(float x, float y)
{
    // The offset passes through the current matrix, so it follows earlier scaling and turning:
    // after vb_scale(2, 2), a shift of (1, 0) moves tx by 2.
    current.tx += current.a * x + current.c * y;
    current.ty += current.b * x + current.d * y;
}

void vb_scale(float sx, float sy)
{
    current.a *= sx;
    current.b *= sx;
    current.c *= sy;
    current.d *= sy;
}

void vb_rotate(float degrees)
{
    float r = degrees * 3.14159265358979f / 180, cs = std::cos(r), sn = std::sin(r);
    // The copy is needed because a and b are overwritten before c and d are computed from them.
    xform m = current;
    current.a = m.a * cs + m.c * sn;
    current.b = m.b * cs + m.d * sn;
    current.c = -m.a * sn + m.c * cs;
    current.d = -m.b * sn + m.d * cs;
}

void vb_colour(float r, float g, float b, float a)
{
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
}

void vb_draw(const image* img)
{
    if (!img)
        return;
    // One draw call binds one texture, so vertices queued for the old one must go out before it is
    // replaced.
    if (img->texture != texture && !positions.empty())
        vb_flush();
    texture = img->texture;
    for (int i = 0; i < 6; i++) {
        float x = img->vertices[2 * i], y = img->vertices[2 * i + 1];
        // Position and colour are fixed here, so later transform or colour changes don't touch
        // queued vertices.
        positions.push_back(current.a * x + current.c * y + current.tx);
        positions.push_back(current.b * x + current.d * y + current.ty);
        texcoords.push_back(img->texcoords[2 * i]);
        texcoords.push_back(img->texcoords[2 * i + 1]);
        colours.insert(colours.end(), colour, colour + 4);
    }
}

void vb_draw(int slot)
{
    vb_draw(get_image(slot));
}

void vb_draw_shadowed(const image* img, float angle)
{
    if (!img)
        return;
    float keep[4] = {colour[0], colour[1], colour[2], colour[3]};
    const float o = 0.5f / 48;
    vb_push();
    // Shifting before rotating keeps the shadow falling the same way at every angle.
    vb_translate(o, -o);
    vb_rotate(angle);
    vb_colour(0, 0, 0, keep[3] * 0.5f);
    vb_draw(img);
    vb_pop();
    vb_push();
    vb_rotate(angle);
    // Also hands the caller's colour back after the shadow's black.
    vb_colour(keep[0], keep[1], keep[2], keep[3]);
    vb_draw(img);
    vb_pop();
}

// Call this after the last vb_draw, or the final texture's images stay queued. Only the colour
// array is enabled here; the vertex and texture coordinate arrays must already be on.
void vb_flush()
{
    if (positions.empty())
        return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, positions.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texcoords.data());
    glColorPointer(4, GL_FLOAT, 0, colours.data());
    glDrawArrays(GL_TRIANGLES, 0, (GLsizei)(positions.size() / 2));
    glDisableClientState(GL_COLOR_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Drawing from a colour array leaves the current colour undefined.
    glColor4fv(colour);
    positions.clear();
    texcoords.clear();
    colours.clear();
}
