// The board view's quad batch (described in view_batch.h).
//
//   transform   vb_reset, vb_push, vb_pop, vb_translate, vb_scale, vb_rotate
//   colour      vb_colour
//   parts       the visible parts of a picture, found once per picture
//   drawing     vb_draw, vb_draw_shadowed, vb_flush, vb_rows, vb_forget_pictures
//   measuring   vb_measure_begin, vb_measure_end
//   draw list   vb_list_into
#include "boardview/view_batch.h"

#include "gfx/image.h"

#include <GL/glew.h>
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

// x' = a x + c y + tx, y' = b x + d y + ty
struct xform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

static xform current;
static std::vector<xform> stack;
static float colour[4] = {1, 1, 1, 1};

static std::vector<float> positions, texcoords, colours;
static unsigned texture = 0;
static std::vector<vb_item>* listed = nullptr;

// While measuring: the box around the vertices added so far.
static bool measuring = false;
static float box[4];

// ---- transform -----------------------------------------------------------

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
    xform m = current;
    current.a = m.a * cs + m.c * sn;
    current.b = m.b * cs + m.d * sn;
    current.c = -m.a * sn + m.c * cs;
    current.d = -m.b * sn + m.d * cs;
}

// ---- colour --------------------------------------------------------------

void vb_colour(float r, float g, float b, float a)
{
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
}

// ---- parts ---------------------------------------------------------------

/*
 * Most of the board's pictures are partly see-through: a bank overlay is a
 * strip along a side of its cell, a smoke puff a disc in the middle of it,
 * and one overlay is empty. Blended texels of alpha 0 leave the screen as
 * it was, yet a software renderer pays for every one. So each picture's
 * quad is cut down, once, to the octagon around its texels that are not
 * fully transparent (the rectangle around them with its corners cut at 45
 * degrees, which fits discs and curves far better), and an empty picture
 * is not drawn at all.
 *
 * The octagon is a piece of the picture's own quad: its corners' texture
 * coordinates come from the same linear map as the whole quad's, so every
 * pixel inside samples the texel it would have sampled in the whole quad.
 * It keeps a texel of margin around every visible texel where it can: a
 * pixel right on its edge, which the rasterizer and the texture lookup may
 * round to different sides, then only ever meets a transparent texel. It
 * is drawn as a fan of triangles from its first corner, whose shared edges
 * end in the same corners, so no pixel is left out or blended twice.
 */

// A corner of the octagon, in fractions 0..1 of the quad's width and height.
struct part {
    float x, y;
};

struct picture_parts {
    unsigned texture;
    float x, y, width, height; // the picture's rectangle in its texture
    std::vector<part> parts;
    bool opaque; // every texel of alpha 255
    int solid_rows;   // rows from the bottom whose texels are all of alpha 255
    int visible_rows; // rows from the bottom up to the highest with a texel above alpha 0
};

static std::unordered_map<const image*, picture_parts> known;
// The alpha of every texel of the textures read so far.
static std::unordered_map<unsigned, std::vector<unsigned char>> alphas;

static const std::vector<unsigned char>& texture_alpha(const image* img)
{
    auto it = alphas.find(img->texture);
    if (it != alphas.end())
        return it->second;
    std::vector<unsigned char>& a = alphas[img->texture];
    a.assign((size_t)img->tex_width * (size_t)img->tex_height, 255);
    glBindTexture(GL_TEXTURE_2D, img->texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, a.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return a;
}

static void find_parts(const image* img, picture_parts& p)
{
    p.texture = img->texture;
    const subimage* sub = dynamic_cast<const subimage*>(img);
    p.x = sub ? sub->x : 0;
    p.y = sub ? sub->y : 0;
    p.width = img->width;
    p.height = img->height;
    p.parts.clear();

    const std::vector<unsigned char>& alpha = texture_alpha(img);
    int tw = (int)img->tex_width, th = (int)img->tex_height;
    int x0 = (int)p.x, y0 = (int)p.y, w = (int)p.width, h = (int)p.height;
    // The quad's texture coordinates at its lower-left and upper-right
    // corners (vertices 2 and 1, see build_quad).
    float u0 = img->texcoords[4], v0 = img->texcoords[5];
    float u1 = img->texcoords[2], v1 = img->texcoords[3];
    auto fx = [&](int i) { return std::fmin(1.0f, std::fmax(0.0f, ((x0 + i) / (float)tw - u0) / (u1 - u0))); };
    auto fy = [&](int j) { return std::fmin(1.0f, std::fmax(0.0f, ((y0 + j) / (float)th - v0) / (v1 - v0))); };

    // Supports of the visible texels, each texel taken as its square
    // [i, i + 1] x [j, j + 1] grown by one texel all round.
    int left = w, right = -1, bottom = h, top = -1;
    int sum_min = w + h, sum_max = -1, diff_min = w, diff_max = -h;
    p.opaque = true;
    p.solid_rows = -1;
    p.visible_rows = 0;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            unsigned char a = x0 + i < tw && y0 + j < th ? alpha[(size_t)(y0 + j) * tw + x0 + i] : 0;
            if (a) {
                left = std::min(left, i);
                right = std::max(right, i);
                bottom = std::min(bottom, j);
                top = std::max(top, j);
                sum_min = std::min(sum_min, i + j);
                sum_max = std::max(sum_max, i + j);
                diff_min = std::min(diff_min, i - j);
                diff_max = std::max(diff_max, i - j);
            }
            if (a != 255) {
                p.opaque = false;
                if (p.solid_rows < 0)
                    p.solid_rows = j;
            }
            if (a)
                p.visible_rows = j + 1;
        }
    if (p.solid_rows < 0)
        p.solid_rows = h;
    if (right < 0)
        return;
    int l = std::max(0, left - 1), r = std::min(w, right + 2);
    int b = std::max(0, bottom - 1), t = std::min(h, top + 2);
    int s0 = sum_min - 2, s1 = sum_max + 4, d0 = diff_min - 3, d1 = diff_max + 3;
    // Counter-clockwise from the bottom edge; a cut that misses its corner
    // of the rectangle collapses onto the corner.
    const int corners[8][2] = {{s0 - b, b}, {b + d1, b}, {r, r - d1}, {r, s1 - r},
                               {s1 - t, t}, {t + d0, t}, {l, l - d0}, {l, s0 - l}};
    for (const auto& c : corners)
        p.parts.push_back({fx(std::clamp(c[0], l, r)), fy(std::clamp(c[1], b, t))});
}

static const picture_parts& parts_of(const image* img)
{
    picture_parts& p = known[img];
    const subimage* sub = dynamic_cast<const subimage*>(img);
    float x = sub ? sub->x : 0, y = sub ? sub->y : 0;
    if (p.texture != img->texture || p.x != x || p.y != y || p.width != img->width || p.height != img->height)
        find_parts(img, p);
    return p;
}

bool vb_opaque(const image* img)
{
    return img && parts_of(img).opaque;
}

void vb_rows(const image* img, int* solid, int* visible)
{
    *solid = 0;
    *visible = img ? (int)img->height : 0;
    if (!img)
        return;
    const picture_parts& p = parts_of(img);
    *solid = p.solid_rows;
    *visible = p.visible_rows;
}

void vb_forget_pictures()
{
    known.clear();
    alphas.clear();
}

// ---- drawing -------------------------------------------------------------

static void add_vertex(float x, float y, float u, float v)
{
    float px = current.a * x + current.c * y + current.tx, py = current.b * x + current.d * y + current.ty;
    if (measuring) {
        box[0] = std::fmin(box[0], px);
        box[1] = std::fmin(box[1], py);
        box[2] = std::fmax(box[2], px);
        box[3] = std::fmax(box[3], py);
        return;
    }
    positions.push_back(px);
    positions.push_back(py);
    texcoords.push_back(u);
    texcoords.push_back(v);
    colours.insert(colours.end(), colour, colour + 4);
}

void vb_draw(const image* img)
{
    if (img && listed)
        listed->push_back({img, colour[0], colour[1], colour[2], colour[3], current.tx, current.ty,
                           current.a, current.b, current.c, current.d});
    // Fully transparent: blending would leave every pixel as it is.
    if (!img || colour[3] <= 0)
        return;
    if (img->texture != texture && !positions.empty() && !measuring)
        vb_flush();
    texture = img->texture;
    // The quad's lower-left and upper-right corners (vertices 2 and 1) and
    // their texture coordinates.
    float qx0 = img->vertices[4], qy0 = img->vertices[5], qx1 = img->vertices[2], qy1 = img->vertices[3];
    float u0 = img->texcoords[4], v0 = img->texcoords[5], u1 = img->texcoords[2], v1 = img->texcoords[3];
    const std::vector<part>& corners = parts_of(img).parts;
    auto corner = [&](const part& c) {
        add_vertex(qx0 + (qx1 - qx0) * c.x, qy0 + (qy1 - qy0) * c.y, u0 + (u1 - u0) * c.x, v0 + (v1 - v0) * c.y);
    };
    for (size_t k = 1; k + 1 < corners.size(); k++) {
        corner(corners[0]);
        corner(corners[k]);
        corner(corners[k + 1]);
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
    vb_translate(o, -o);
    vb_rotate(angle);
    vb_colour(0, 0, 0, keep[3] * 0.5f);
    vb_draw(img);
    vb_pop();
    vb_push();
    vb_rotate(angle);
    vb_colour(keep[0], keep[1], keep[2], keep[3]);
    vb_draw(img);
    vb_pop();
}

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

// ---- measuring -------------------------------------------------------------

void vb_measure_begin()
{
    vb_flush();
    measuring = true;
    box[0] = box[1] = 1e30f;
    box[2] = box[3] = -1e30f;
}

void vb_measure_end(float* x0, float* y0, float* x1, float* y1)
{
    measuring = false;
    *x0 = box[0];
    *y0 = box[1];
    *x1 = box[2];
    *y1 = box[3];
}

// ---- draw list -------------------------------------------------------------

void vb_list_into(std::vector<vb_item>* list)
{
    listed = list;
}
