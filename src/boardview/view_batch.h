// The board view's quad batch: pictures drawn by the board view are
// collected, already transformed, into one vertex array with a colour per
// vertex, and sent to OpenGL in one draw call per run of quads that share a
// texture (most of the board is cells of the one tile atlas). Drawing every
// picture with its own matrix changes and draw call costs several times
// more on a software renderer.
//
//   transform   vb_reset, vb_push, vb_pop, vb_translate, vb_scale, vb_rotate
//   colour      vb_colour
//   drawing     vb_draw, vb_draw_shadowed, vb_flush, vb_opaque, vb_rows,
//               vb_forget_pictures
//   draw list   vb_item, vb_list_into
//
// Only the parts of a picture that hold visible texels are drawn, and
// nothing at all in a colour of alpha 0: with blending on, the rest would
// leave the screen unchanged at the full cost of filling it. The parts are
// found from the texture the first time a picture is drawn.
//
// The batch keeps its own 2D transform, relative to the OpenGL model-view
// matrix in effect when the quads are flushed. Anything drawn straight
// with OpenGL in between (lines, rectangles, the scissor test) must be
// preceded by vb_flush so that the order on screen stays the order drawn.
#pragma once

#include <vector>

struct image;

// The transform: push and pop (a small stack), and translate, scale and
// rotate (degrees, counter-clockwise) the current one, as glTranslatef and
// friends would.
void vb_reset();
void vb_push();
void vb_pop();
void vb_translate(float x, float y);
void vb_scale(float sx, float sy);
void vb_rotate(float degrees);

// The colour the next quads are tinted with.
void vb_colour(float r, float g, float b, float a);

// Adds the picture in the slot (nothing for an empty slot), or a picture
// itself, centred on the current origin.
void vb_draw(int slot);
void vb_draw(const image* img);
// The picture with its drop shadow (half the colour's alpha, in black,
// half a pixel of a 48-pixel cell down and to the right), turned by angle.
void vb_draw_shadowed(const image* img, float angle);

// Draws what has been collected. The caller has texturing and blending on.
void vb_flush();

// Between vb_measure_begin and vb_measure_end the quads are not collected
// but measured: vb_measure_end gives the box around every vertex added
// meanwhile, in the batch's units (x0 > x1 when there was none).
void vb_measure_begin();
void vb_measure_end(float* x0, float* y0, float* x1, float* y1);

// True when every texel of the picture is fully opaque (found from its
// texture the first time it is asked).
bool vb_opaque(const image* img);

// The picture's rows counted from its bottom: rows 0 .. *solid - 1 hold
// only texels of alpha 255, and rows from *visible up only texels of
// alpha 0 (found with the parts; both 0 for no picture). A
// backdrop covers what is under its solid rows and leaves what is under
// its clear rows as it was.
void vb_rows(const image* img, int* solid, int* visible);

// Forgets what was found out about the pictures; shutdown calls it when
// the pictures and their textures go (a new run makes new ones, possibly
// at the same addresses and with the same texture names).
void vb_forget_pictures();

// ---- draw list -----------------------------------------------------------
// Every picture vb_draw is handed, in order, as it was asked for: the
// picture, the colour (one of alpha 0 is listed too, though nothing of it
// reaches the screen) and the transform that placed its centre. What the
// board shows can then be read by picture and number (how many carriages,
// how faded a mark, how large a flower) rather than from pixels.
struct vb_item {
    const image* img;
    float r, g, b, a;
    float x, y;             // where the picture's centre lands
    // The transform's axes: a point (u, v) of the picture lands at
    // (x + xx u + yx v, y + xy u + yy v).
    float xx, xy, yx, yy;
};
// Appends to *list from now on; nullptr (the game's way) stops listing.
void vb_list_into(std::vector<vb_item>* list);
