// The font table, text drawing and text measuring.
#include "gfx/font.h"

#include <cstring>
#include <GL/glew.h>

#include "platform/platform.h"

// Loads bitmap fonts into a small fixed table, then draws and measures text with them. Loading
// turns each grid character into texture coordinates and a width, and the other functions only
// read these. A font's id is its index in the table, which fills from 0 without holes, so the ids
// below font_count are the valid ones. Drawing uses current_font while measuring takes an id, and
// both apply font_scale.
static font* font_table[font_slots];
static int font_count;

font* current_font;
int default_font = -1;
int game_font = -1;
float font_scale = 1.0f;
vec4 font_colour = {0, 0, 0, 1};

// The glyph picture is named relative to the game's folder; an absolute
// path is taken as it is.
static std::string picture_path(const std::string& name)
{
    if (!name.empty() && name[0] == '/')
        return name;
    return asset_path(name.c_str());
}

int load_font(const char* path)
{
    fnt_grid grid;
    int err = read_fnt(path, grid);
    if (err < 0)
        return err;
    // Also protects the division by grid.columns further down.
    if (font_count >= font_slots || grid.columns <= 0 || grid.rows <= 0)
        return -2;

    pixmap pm;
    err = png_source(picture_path(grid.picture).c_str(), pm);
    if (err < 0)
        return err;
    // Until the table takes f this function owns it, and deleting it on an error also deletes its
    // picture.
    font* f = new font;
    err = measure_glyphs(pm, grid, *f);
    if (err == 0) {
        f->picture = make_image(pm);
        if (!f->picture)
            err = -3;
    }
    if (err < 0) {
        delete f;
        return err;
    }

    float tw = f->picture->tex_width, th = f->picture->tex_height;
    float cw = f->picture->width / grid.columns, ch = f->height;
    for (int code = 0; code < font_glyphs; code++) {
        if (grid.column[code] < 0)
            continue;
        glyph& g = f->glyphs[code];
        float c = (float)grid.column[code], r = (float)grid.row[code];
        // Pixel positions are divided by the texture's size, not the picture's. With cells 16 wide
        // and a texture 256 wide, a glyph 10 wide in column 3 spans 48/256 to 58/256.
        g.u_left = c * cw / tw;
        g.v_bottom = r * ch / th;
        g.u_right = (c * cw + g.width) / tw;
        // Stops a tenth of a pixel short of the band above.
        g.v_top = ((r + 1) * ch - 0.1f) / th;
    }

    int id = font_count++;
    font_table[id] = f;
    if (!current_font) {
        current_font = f;
        default_font = 0;
    }
    return id;
}

void select_font(int id)
{
    if (id >= 0 && id < font_count)
        current_font = font_table[id];
}

void free_fonts()
{
    for (int i = 0; i < font_count; i++) {
        delete font_table[i];
        font_table[i] = nullptr;
    }
    font_count = 0;
    current_font = nullptr;
    default_font = -1;
}

// Characters the grid lacks, and codes of 128 and above, have no glyph:
// they draw nothing and are 0 wide, though the gaps around them remain.
static const glyph* find_glyph(const font* f, char ch)
{
    static const glyph none;
    // Where char is signed, codes from 128 up would otherwise be negative and pass the range test.
    unsigned char code = (unsigned char)ch;
    return code < font_glyphs ? &f->glyphs[code] : &none;
}

void (*text_drawn_hook)(const char* text, int count, float x, float y) = nullptr;

float draw_text(const char* text, int count, float x, float y)
{
    font* f = current_font;
    if (!f)
        return -1;
    if (!text || count <= 0 || !text[0])
        return 0;
    // The text may lack a terminator within count characters, so the length is bounded.
    if (text_drawn_hook)
        text_drawn_hook(text, (int)strnlen(text, (size_t)count), x, y);

    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, f->picture->texture);
    glColor4f(font_colour.r, font_colour.g, font_colour.b, font_colour.a);
    glPushMatrix();
    // Puts the origin on the baseline. With baseline 4, scale 2 and y 100 it lies at 108, and the
    // cell bottom at -4 lands back on 100.
    glTranslatef(x, y + f->baseline * font_scale, 0);
    glScalef(font_scale, font_scale, 1);

    // A gap of 1 font pixel, but at least 1 virtual pixel at small scales.
    float gap = font_scale > 0 && 1 / font_scale > 1 ? 1 / font_scale : 1;
    float pen = 0, bottom = -f->baseline, top = f->height - f->baseline;
    glBegin(GL_QUADS);
    for (int i = 0; i < count && text[i]; i++) {
        const glyph* g = find_glyph(f, text[i]);
        if (g->width > 0) {
            glTexCoord2f(g->u_left, g->v_bottom);
            glVertex2f(pen, bottom);
            glTexCoord2f(g->u_right, g->v_bottom);
            glVertex2f(pen + g->width, bottom);
            glTexCoord2f(g->u_right, g->v_top);
            glVertex2f(pen + g->width, top);
            glTexCoord2f(g->u_left, g->v_top);
            glVertex2f(pen, top);
        }
        pen += g->width;
        // Testing i + 1 against count first keeps the look-ahead inside the caller's characters.
        if (i + 1 < count && text[i + 1])
            pen += gap;
    }
    glEnd();

    glPopMatrix();
    glBindTexture(GL_TEXTURE_2D, 0);
    return pen > 0 ? pen : 0;
}

float measure_text(int id, const char* text, int count)
{
    // Before any load default_font is itself -1, which the range check below turns into 0.
    if (id == -1)
        id = default_font;
    if (id < 0 || id >= font_count || !text)
        return 0;
    const font* f = font_table[id];
    float width = 0;
    for (int i = 0; i < count && text[i]; i++) {
        // At scale 0.5, widths 5 and 7 give 2.5 + 1 + 3.5 = 7.
        width += font_scale * find_glyph(f, text[i])->width;
        if (i + 1 < count && text[i + 1])
            width += 1;
    }
    return width;
}
