// The painter's kit: palette, seeded randomness, wrapping noise, canvases
// and the shared strokes (see pic_kit.h).
#include "pic_kit.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include <png.h>
#include FT_FREETYPE_H

#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <vector>

// Supplies colours, repeatable random numbers, tiling noise, pixel canvases and Cairo drawing
// helpers. A caller makes a canvas, paints through its context or straight into its rows with
// blend_pixel, then calls save, which turns the premultiplied pixels into plain RGBA and writes
// the PNG. Random values depend only on the seed, so equal seeds give equal pictures. The outline,
// fill_lit and drop_shadow helpers leave the current path in place for the next step.
rgb hex(uint32_t v)
{
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}
rgb mix(rgb a, rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
// Up to 1 the colour is scaled toward black; above 1 it moves toward white by the excess. With f =
// 1.35 a channel of 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48. Factors from 0 to 2 keep the channels in
// range.
rgb shade(rgb c, double f)
{
    if (f <= 1.0)
        return {c.r * f, c.g * f, c.b * f};
    return mix(c, {1, 1, 1}, f - 1.0);
}
void set_rgb(cairo_t* cr, rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

const rgb grass = hex(0x7BBF4E), grass_light = hex(0x95D162), grass_dark = hex(0x5E9E3A);
const rgb savanna = hex(0xD9B86A), savanna_light = hex(0xE8CD86), savanna_dark = hex(0xB8954A);
const rgb water = hex(0x3E8FD1), water_ripple = hex(0x6FB3E8), water_deep = hex(0x2C6FAE);
const rgb sand = hex(0xE9D8A6), sand_edge = hex(0xB89A5E);
const rgb steel = hex(0x8A8F98), steel_light = hex(0xC9CED6), wood = hex(0x8B5A2B), wood_dark = hex(0x6B4420);
const rgb player_colour[4] = {hex(0x2F6FD6), hex(0xD64545), hex(0xE8C02E), hex(0x3FA34D)};
const rgb taxi = hex(0xF08A24);
const rgb flower_red = hex(0xE23B3B), flower_white = hex(0xF5F5F0), flower_blue = hex(0x3B6FE2),
          flower_heart = hex(0xF2D03B);
const rgb square_red = hex(0xC94A3A), square_white = hex(0xE8E4DA), square_blue = hex(0x3A62C9);
const rgb wall_cream = hex(0xF0E6D0), roof_terracotta = hex(0xB5523B), platform_grey = hex(0xBDB6A8);
const rgb outline_ink = hex(0x2B2B2B);
const double outline_alpha = 0.6;

// An xorshift step: changing a shift or their order changes every picture that uses it. A state of
// 0 would stay 0.
uint32_t prng::next()
{
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}
// Keeps the upper 24 bits, so the result is at least 0, below 1 and exact as a float.
double prng::unit() { return (next() >> 8) / 16777216.0; }
double prng::range(double a, double b) { return a + (b - a) * unit(); }

wrapnoise::wrapnoise(int p, uint32_t seed) : period(p > 64 ? 64 : p)
{
    prng r(seed);
    for (int i = 0; i < period * period; i++)
        lattice[i] = (float)r.unit();
}

// Blends the four lattice values round the point. The pattern repeats every period * cell pixels,
// so 4 points of 12 and 8 points of 6 both repeat after 48.
double wrapnoise::at(double x, double y, double cell) const
{
    double fx = x / cell, fy = y / cell;
    double ix = std::floor(fx), iy = std::floor(fy);
    double tx = fx - ix, ty = fy - iy;
    // In C++ a remainder keeps the sign, so the period is added and a second one taken: with
    // period 4, -1 becomes 3.
    int x0 = ((int)ix % period + period) % period, y0 = ((int)iy % period + period) % period;
    int x1 = (x0 + 1) % period, y1 = (y0 + 1) % period;
    // Smoothstep between lattice points hides the grid of the lattice.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = lattice[y0 * period + x0], b = lattice[y0 * period + x1];
    double c = lattice[y1 * period + x0], d = lattice[y1 * period + x1];
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

canvas::canvas(int w_, int h_) : w(w_), h(h_)
{
    surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surf);
}
canvas::~canvas()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
}
// Steps by Cairo's stride, which may exceed the width in bytes. Direct access needs a flush first
// and, after writing, a mark_dirty, or Cairo may work from stale pixels.
uint32_t* canvas::row(int y)
{
    return (uint32_t*)(cairo_image_surface_get_data(surf) + (size_t)y * cairo_image_surface_get_stride(surf));
}
// Cairo's own PNG writer stores an opaque picture as RGB without alpha, and
// the game accepts only RGBA; so the rows are un-premultiplied here and
// written with libpng as 8-bit RGBA. No time or text chunks: the bytes
// depend only on the pixels.
int canvas::save(const std::string& out, const char* name)
{
    cairo_surface_flush(surf);
    std::string path = out + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return -4;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<unsigned char> line((size_t)w * 4);
    int status = 0;
    if (!png || !info) {
        status = -4;
    } else if (setjmp(png_jmpbuf(png))) {
        status = -4;
    } else {
        png_init_io(png, f);
        png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < h; y++) {
            const uint32_t* src = row(y);
            for (int x = 0; x < w; x++) {
                uint32_t p = src[x];
                unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
                unsigned char* d = &line[(size_t)x * 4];
                if (a == 0) {
                    d[0] = d[1] = d[2] = d[3] = 0;
                    continue;
                }
                // Round to nearest when dividing the alpha back out.
                d[0] = (unsigned char)((r * 255 + a / 2) / a);
                // For example, a = 128 and g = 64 give (16320 + 64) / 128 = 128. Alpha 0 was
                // handled above, as it can't be divided by.
                d[1] = (unsigned char)((g * 255 + a / 2) / a);
                d[2] = (unsigned char)((b * 255 + a / 2) / a);
                d[3] = (unsigned char)a;
            }
            png_write_row(png, line.data());
        }
        png_write_end(png, nullptr);
    }
    if (png)
        png_destroy_write_struct(&png, info ? &info : nullptr);
    // Closing writes out what is still buffered, so a full disk may show only here.
    if (std::fclose(f) != 0)
        status = -4;
    if (status < 0)
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return status;
}

// Lays c over p with coverage a, capped at 1; 0 or less leaves p alone. White at 0.5 on a clear
// pixel gives 0x80808080, as colours are stored multiplied by alpha.
void blend_pixel(uint32_t& p, rgb c, double a)
{
    if (a <= 0)
        return;
    if (a > 1)
        a = 1;
    double pa = (p >> 24) / 255.0, pr = ((p >> 16) & 255) / 255.0, pg = ((p >> 8) & 255) / 255.0,
           pb = (p & 255) / 255.0;
    // Premultiplied "over".
    double na = a + pa * (1 - a);
    double nr = c.r * a + pr * (1 - a), ng = c.g * a + pg * (1 - a), nb = c.b * a + pb * (1 - a);
    auto q = [](double v) { return (uint32_t)std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255.0); };
    p = (q(na) << 24) | (q(nr) << 16) | (q(ng) << 8) | q(nb);
}

void outline(cairo_t* cr, double width)
{
    set_rgb(cr, outline_ink, outline_alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

// The plain colour sits 45 percent of the way along the line between the two points. Beyond its
// ends Cairo carries on the end shades, so the box may be smaller than the shape.
void fill_lit(cairo_t* cr, rgb c, double x0, double y0, double x1, double y1, double light, double dark)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    rgb a = shade(c, light), b = shade(c, dark);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

void drop_shadow(cairo_t* cr, double d, double alpha)
{
    cairo_save(cr);
    cairo_path_t* p = cairo_copy_path(cr);
    cairo_new_path(cr);
    // Down and to the right on the picture, however the shape is turned.
    double dx = 1, dy = 1;
    cairo_device_to_user_distance(cr, &dx, &dy);
    double len = std::hypot(dx, dy);
    // Dividing by the length and multiplying by the root of 2 makes d the shift on each axis:
    // unrotated, d = 2 moves the shadow 2 right and 2 down.
    cairo_translate(cr, dx / len * d * M_SQRT2, dy / len * d * M_SQRT2);
    cairo_append_path(cr, p);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill used up the path and cairo_restore doesn't bring it back, so the copy is put back
    // for the caller's own fill.
    cairo_new_path(cr);
    cairo_append_path(cr, p);
    cairo_path_destroy(p);
}

// Only adds to the current path, so several can be gathered into one shape. r should be at most
// half the shorter side; a width of 3 with r = 1.5 gives fully round ends.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Cairo may keep the face cached after the picture is done; it closes the
// FreeType face and library when it lets the face go.
struct ft_pair {
    FT_Library lib;
    FT_Face face;
};
static cairo_user_data_key_t ft_pair_key;
static void release_pair(void* p)
{
    ft_pair* o = (ft_pair*)p;
    // The face goes first, because closing the library also frees the faces it still holds.
    FT_Done_Face(o->face);
    FT_Done_FreeType(o->lib);
    delete o;
}

// Call this before measuring or tracing text. Returns 0, -3 if FreeType can't start or -1 if the
// font can't be opened.
int set_font_file(cairo_t* cr, const char* path)
{
    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "assetgen: FreeType cannot start\n");
        return -3;
    }
    if (FT_New_Face(lib, path, 0, &face) != 0) {
        FT_Done_FreeType(lib);
        std::fprintf(stderr, "assetgen: cannot open the font %s\n", path);
        return -1;
    }
    cairo_font_face_t* ff = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairo_font_face_set_user_data(ff, &ft_pair_key, new ft_pair{lib, face}, release_pair);
    cairo_set_font_face(cr, ff);
    cairo_font_face_destroy(ff); // the context holds its own reference
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
    return 0;
}
