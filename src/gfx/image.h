// Pictures: drawables, textured images, atlas cells and the table of 128
// numbered picture slots the rest of the game draws by.
//
// An image is a picture uploaded once into an OpenGL texture of its own size
// (or, where the driver needs it, padded to powers of two) and
// drawn as a quad centred on the current origin whose longer side is 1 unit
// long; the caller scales it to size. A subimage is a rectangle of another
// image's texture (a cell of the tile atlas) and draws the same way.
//
//   rnode, image, subimage   the drawables
//   make_image, build_quad   texture creation and the quad
//   image_table              load_image, set_image, get_image
//   waiting pictures         defer_image: loaded when first asked for
//   draw_shadowed            an image with its drop shadow
//   picture_drawn_hook       who wants to know what picture was drawn
#pragma once

#include "gfx/pixmap.h"

struct rnode {
    virtual ~rnode() = default;
    virtual void draw() {}
};

struct image : rnode {
    float width = 0, height = 0;         // picture size in pixels
    float tex_width = 1, tex_height = 1; // texture size (see pad_textures)
    float vertices[12] = {};             // two triangles, (x, y) per corner
    float texcoords[12] = {};            // matching (u, v)
    unsigned texture = 0;                // GL texture name

    // Binds the texture and draws the six vertices. The caller enables
    // texturing, blending and the vertex and texture-coordinate arrays, and
    // sets the colour (it multiplies the texels) and the transform.
    void draw() override;
    // The texture is not deleted: it goes with the GL context, which is
    // closed before the pictures are freed at shutdown.
};

struct subimage : image {
    float x = 0, y = 0; // origin of the rectangle in the parent texture, pixels
};

// Whether the driver needs textures of power-of-two sizes; init_platform
// sets it from the driver's extensions.
extern bool pad_textures;

// Uploads pm into a new texture (nearest filtering, clamped, no mipmaps;
// 4 bytes per pixel become RGBA, 1 byte alpha-only), builds the quad and
// frees pm's pixels. Needs a current GL context. nullptr when pm is empty or
// not of 1 or 4 bytes per pixel. The texture is padded to powers of two,
// except with exact set and a driver without that need: then it is the
// picture's own size, which for a 576 x 324 background is 0.7 MB instead
// of 2. Exact sizes are for pictures drawn a texel to a virtual pixel (the
// backgrounds), where every pixel samples well inside a texel. A picture
// drawn at another scale can sample exactly on a texel's edge, and there a
// padded texture (whose coordinates are exact binary fractions) and an
// exact one (whose coordinates are rounded) can pick neighbouring texels.
image* make_image(pixmap& pm, bool exact = false);

// Fills img's two arrays from its width, height and texture size. The quad
// stops a quarter texel short of the picture's right and top edges, so the
// nearest filter never samples the texture's unused padding. For a subimage
// the texture coordinates are then moved to its rectangle.
void build_quad(image& img);

// ---- the picture table -------------------------------------------------
// Slot numbers 0..127 are the picture identifiers used throughout the game
// (named in gfx/slots.h; which slot holds which picture is fixed by the
// asset manifest).
constexpr int image_slots = 128;
extern image* image_table[image_slots];

// Decodes path and puts the picture into an empty slot (exact as for
// make_image). The decoding error, -2 when the slot is out of range or
// already taken (the picture already there stays), else 0.
int load_image(int slot, const char* path, bool exact = false);
// Puts an image made elsewhere (an atlas cell) into an empty slot; -2 when
// out of range or taken, and the caller keeps ownership of img then.
int set_image(int slot, image* img);
// The slot's picture, or nullptr for an empty slot or a number out of range.
image* get_image(int slot);
// Deletes every picture in the table and empties it, waiting ones too.
void clear_image_table();

// ---- waiting pictures --------------------------------------------------
// A picture that few screens show (a board backdrop: 4 MB of texture each)
// need not take memory from the start. defer_image makes an empty slot
// wait for path (checked by the caller, e.g. with check_png); the first
// get_image of that slot loads it as load_image would (exact alike), so
// whichever screen asks first pays its decoding once. -2 when the slot is
// out of range or taken.
int defer_image(int slot, const char* path, bool exact = false);
// Whether the slot waits for its picture (not loaded yet).
bool image_waiting(int slot);
// Told when a waiting picture fails to load (the load_image error); the
// slot stays empty and get_image returns nullptr. Unset, nothing is told.
extern void (*waiting_image_failed)(const char* path, int code);

// Draws img at the current origin with a half-strength black shadow offset
// down and to the right (size is the drawn size in model units), then the
// picture itself in (r, g, b, a), both rotated by angle degrees.
void draw_shadowed(image* img, float size, float angle, float r, float g, float b, float a);

// ---- picture_drawn_hook ------------------------------------------------
// Called by image::draw for every picture it draws, before drawing it, in
// the transform and colour it is drawn with. Unset (null) in the game; the
// tests read the pictures of a real frame (the route bar's pins and
// vehicles, the challenges' icons) through it.
extern void (*picture_drawn_hook)(const image* img);
