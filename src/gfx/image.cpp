// Textured images, their quads, the picture table (with the pictures that
// wait to be asked for) and the shadowed draw.
#include "gfx/image.h"

#include <GL/glew.h>
#include <string>

image* image_table[image_slots];
void (*waiting_image_failed)(const char* path, int code) = nullptr;
bool pad_textures = true;

// ---- drawing -----------------------------------------------------------

void (*picture_drawn_hook)(const image* img) = nullptr;

void image::draw()
{
    if (picture_drawn_hook)
        picture_drawn_hook(this);
    glBindTexture(GL_TEXTURE_2D, texture);
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, texcoords);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// ---- texture and quad --------------------------------------------------

static float next_pow2(float size)
{
    float t = 1;
    while (size > t)
        t *= 2;
    return t;
}

/*
 * The quad is two triangles centred on the origin, the longer side 1 unit
 * long. Texture coordinates run from 0 at the left and bottom edges to a
 * quarter texel short of the right and top edges: with nearest filtering a
 * coordinate exactly on the edge can round into the next texel, which for a
 * picture in a larger power-of-two texture is padding, and for an atlas cell
 * is the neighbouring cell. Every coordinate is the picture's own texel
 * position over the texture size, so a texture of the picture's exact size
 * samples the same texels as a padded one.
 */
void build_quad(image& img)
{
    float umax = (img.width - 0.25f) / img.tex_width;
    float vmax = (img.height - 0.25f) / img.tex_height;
    float hx, hy;
    if (img.width > img.height) {
        hx = 0.5f;
        hy = img.height / (2 * img.width);
    } else {
        hy = 0.5f;
        hx = img.width / (2 * img.height);
    }
    const float v[12] = {hx, -hy, hx, hy, -hx, -hy, -hx, -hy, hx, hy, -hx, hy};
    const float t[12] = {umax, 0, umax, vmax, 0, 0, 0, 0, umax, vmax, 0, vmax};
    for (int i = 0; i < 12; i++) {
        img.vertices[i] = v[i];
        img.texcoords[i] = t[i];
    }
    if (subimage* sub = dynamic_cast<subimage*>(&img)) {
        for (int i = 0; i < 12; i += 2) {
            float u = img.texcoords[i] + sub->x / img.tex_width;
            float w = img.texcoords[i + 1] + sub->y / img.tex_height;
            img.texcoords[i] = u < 1 ? u : 1;
            img.texcoords[i + 1] = w < 1 ? w : 1;
        }
    }
}

image* make_image(pixmap& pm, bool exact)
{
    if (!pm.pixels || pm.width == 0 || pm.height == 0 || (pm.channels != 4 && pm.channels != 1))
        return nullptr;
    image* img = new image;
    img->width = (float)pm.width;
    img->height = (float)pm.height;
    bool pad = pad_textures || !exact;
    img->tex_width = pad ? next_pow2(img->width) : img->width;
    img->tex_height = pad ? next_pow2(img->height) : img->height;

    GLenum format = pm.channels == 4 ? GL_RGBA : GL_ALPHA;
    glGenTextures(1, &img->texture);
    glBindTexture(GL_TEXTURE_2D, img->texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    // Rows of a 1-byte or an odd-width picture are not 4-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A padded texture is made empty (zeros), then the picture goes into
    // its corner; one of the picture's size takes the pixels at once.
    glTexImage2D(GL_TEXTURE_2D, 0, format, (GLsizei)img->tex_width, (GLsizei)img->tex_height, 0,
                 format, GL_UNSIGNED_BYTE, pad ? nullptr : pm.pixels);
    if (pad)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, (GLsizei)pm.width, (GLsizei)pm.height, format,
                        GL_UNSIGNED_BYTE, pm.pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    pm.free_pixels();

    build_quad(*img);
    return img;
}

// ---- the picture table -------------------------------------------------

static bool slot_free(int slot)
{
    return slot >= 0 && slot < image_slots && !image_table[slot];
}

int load_image(int slot, const char* path, bool exact)
{
    // The slot is checked first, so a refused picture never makes a texture.
    if (!slot_free(slot))
        return -2;
    pixmap pm;
    int err = png_source(path, pm);
    if (err < 0)
        return err;
    image* img = make_image(pm, exact);
    if (!img)
        return -3;
    image_table[slot] = img;
    return 0;
}

int set_image(int slot, image* img)
{
    if (!slot_free(slot))
        return -2;
    image_table[slot] = img;
    return 0;
}

// The file of each waiting slot (empty: none) and its make_image exact.
static std::string waiting_path[image_slots];
static bool waiting_exact[image_slots];

image* get_image(int slot)
{
    if (slot < 0 || slot >= image_slots)
        return nullptr;
    if (!image_table[slot] && !waiting_path[slot].empty()) {
        std::string path = std::move(waiting_path[slot]);
        waiting_path[slot].clear();
        int err = load_image(slot, path.c_str(), waiting_exact[slot]);
        if (err < 0 && waiting_image_failed)
            waiting_image_failed(path.c_str(), err);
    }
    return image_table[slot];
}

void clear_image_table()
{
    for (image*& img : image_table) {
        delete img;
        img = nullptr;
    }
    for (std::string& path : waiting_path)
        path.clear();
}

// ---- waiting pictures --------------------------------------------------

int defer_image(int slot, const char* path, bool exact)
{
    if (!slot_free(slot) || !waiting_path[slot].empty() || !path || !*path)
        return -2;
    waiting_path[slot] = path;
    waiting_exact[slot] = exact;
    return 0;
}

bool image_waiting(int slot)
{
    return slot >= 0 && slot < image_slots && !image_table[slot] && !waiting_path[slot].empty();
}

// ---- shadowed draw -----------------------------------------------------

void draw_shadowed(image* img, float size, float angle, float r, float g, float b, float a)
{
    if (!img)
        return;
    float o = size * 0.5f / 48 / 48;
    glTranslatef(o, -o, 0);
    glColor4f(0, 0, 0, a * 0.5f);
    glRotatef(angle, 0, 0, 1);
    img->draw();
    glRotatef(-angle, 0, 0, 1);
    glTranslatef(-o, o, 0);
    glColor4f(r, g, b, a);
    glRotatef(angle, 0, 0, 1);
    img->draw();
    glRotatef(-angle, 0, 0, 1);
}
