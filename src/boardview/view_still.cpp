// The still layer in a texture (described in view_still.h).
//
//   the picture   still_key: everything the still layer is drawn from
//   the texture   copy_still, put_back
//   frames        keep_still_layer, draw_still_layer, still_layer_copied,
//                 forget_board_cache
#include "boardview/view_still.h"

#include "board/play_globals.h"
#include "boardview/view.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "play/play.h"

#include <GL/glew.h>
#include <string>

// ---- the picture -----------------------------------------------------------

template <class T> static void put(std::string& k, const T& v)
{
    k.append((const char*)&v, sizeof v);
}

/*
 * Two frames whose keys are equal draw the same still layer: the key holds
 * the board's layers, stations and scenery, everything of the play state
 * the still passes read (the board's strength, the stations' fade, the
 * blue link, the flowers' pose, which line is out of the still layer) and
 * where the backdrop and the board fall in the window (the layout, the
 * viewport, the transform). The pictures
 * themselves change only between runs, when forget_board_cache is called.
 */
static std::string still_key(const board* b)
{
    std::string k;
    put(k, b->n);
    put(k, b->theme);
    const cell stations[4] = {b->start1, b->end1, b->start2, b->end2};
    for (const cell& c : stations) {
        put(k, c.col);
        put(k, c.row);
    }
    k.append((const char*)b->ground.data(), b->ground.size() * sizeof(int));
    k.append((const char*)b->tiles.data(), b->tiles.size() * sizeof(int));
    for (const scenery_item* first : b->scenery) {
        for (const scenery_item* it = first; it; it = it->next) {
            put(k, it->x);
            put(k, it->y);
            put(k, it->scale);
            put(k, it->kind);
        }
        put(k, -1); // the end of a cell's list
    }
    put(k, board_opacity);
    put(k, solved_highlight);
    put(k, blue_link);
    put(k, flower_scale);
    put(k, flower_spin);
    put(k, drag.state);
    put(k, drag.row);
    put(k, drag.col);
    put(k, background_picture.slot);
    put(k, background_picture.centre.x);
    put(k, background_picture.centre.y);
    put(k, board_scale);
    put(k, virtual_width);
    put(k, virtual_height);
    put(k, viewport_x);
    put(k, viewport_y);
    put(k, viewport_width);
    put(k, viewport_height);
    put(k, blit_still_layer);
    // Whatever transform the screen draws the board under.
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    put(k, m);
    return k;
}

// ---- the texture -----------------------------------------------------------

bool blit_still_layer = false;

static unsigned texture = 0;
static unsigned frames = 0; // a framebuffer object around it, while blit_still_layer
static int tex_w = 0, tex_h = 0;   // the texture's size
static int copy_w = 0, copy_h = 0; // the part of it holding the copy
static std::string shown;          // the key of the picture it holds
static std::string last;           // the key of the previous frame's picture

static int texture_side(int n)
{
    if (!pad_textures)
        return n;
    int s = 1;
    while (s < n)
        s *= 2;
    return s;
}

/*
 * The viewport of the back buffer into the texture, texel for pixel. With
 * framebuffer objects both copies are framebuffer blits, and the texture
 * holds the picture upside down: a window's rows lie top row first in
 * memory and a texture's bottom row first, so a blit that turns the
 * picture over copies the rows as they lie, which a software renderer does
 * as a plain copy of memory instead of drawing a textured quad.
 */
static void copy_still()
{
    int w = (int)viewport_width, h = (int)viewport_height;
    if (!texture)
        glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (texture_side(w) != tex_w || texture_side(h) != tex_h) {
        tex_w = texture_side(w);
        tex_h = texture_side(h);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The window's own layout (blue, green, red, alpha in memory):
        // a copy between the two is then a plain copy of memory.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, tex_w, tex_h, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     nullptr);
        if (frames)
            glDeleteFramebuffers(1, &frames);
        frames = 0;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    if (blit_still_layer && !frames) {
        glGenFramebuffers(1, &frames);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frames);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    } else if (!blit_still_layer && frames) {
        glDeleteFramebuffers(1, &frames);
        frames = 0;
    }
    if (frames) {
        GLint x = (GLint)viewport_x, y = (GLint)viewport_y;
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frames);
        glBlitFramebuffer(x, y, x + w, y + h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    } else {
        glBindTexture(GL_TEXTURE_2D, texture);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, (GLint)viewport_x, (GLint)viewport_y, w, h);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    copy_w = w;
    copy_h = h;
}

/*
 * The copy back over the viewport, one texel to a pixel (turned over once
 * more by the blit). Without framebuffer objects it is a quad in window
 * pixels, unblended, sampled at the nearest texel and taken as it is, so
 * every pixel gets back exactly the bytes it was copied from.
 */
static void put_back()
{
    if (frames) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frames);
        GLint x = (GLint)viewport_x, y = (GLint)viewport_y;
        glBlitFramebuffer(0, 0, copy_w, copy_h, x, y + copy_h, x + copy_w, y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, copy_w, 0, copy_h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    float u = (float)copy_w / tex_w, v = (float)copy_h / tex_h;
    const float xy[8] = {0, 0, (float)copy_w, 0, (float)copy_w, (float)copy_h, 0, (float)copy_h};
    const float uv[8] = {0, 0, u, 0, u, v, 0, v};
    glVertexPointer(2, GL_FLOAT, 0, xy);
    glTexCoordPointer(2, GL_FLOAT, 0, uv);
    glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}

// ---- frames ----------------------------------------------------------------

bool keep_still_layer = true;
static bool copied = false; // the last frame's still layer came from the copy

bool draw_still_layer(const board* b, void (*still)())
{
    copied = false;
    if (!keep_still_layer) {
        last.clear();
        return false;
    }
    std::string k = still_key(b);
    if (texture && k == shown && copy_w == (int)viewport_width && copy_h == (int)viewport_height) {
        put_back();
        copied = true;
        last.swap(k);
        return true;
    }
    bool steady = k == last;
    last.swap(k);
    if (!steady)
        return false;
    still();
    copy_still();
    shown = last;
    return true;
}

bool still_layer_copied()
{
    return copied;
}

void forget_board_cache()
{
    // The texture went with the window's context.
    texture = 0;
    frames = 0;
    tex_w = tex_h = copy_w = copy_h = 0;
    shown.clear();
    last.clear();
}
