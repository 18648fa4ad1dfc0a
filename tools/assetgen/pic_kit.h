// The painter's kit shared by the picture generators: canvases that write
// themselves as 8-bit RGBA PNG files, the palette, a seeded random source,
// wrapping value noise for textures that tile, and the outline and shadow
// strokes every piece uses.
//
// Coordinates are cairo's: origin at the top-left of a picture, y downward.
// So "up" in the game (direction bit 4) is toward smaller y here.
#pragma once
#include <cairo.h>
#include <cstdint>
#include <string>

struct rgb {
    double r, g, b;
};

// An sRGB colour written as 0xRRGGBB.
rgb hex(uint32_t v);
rgb mix(rgb a, rgb b, double t);    // a + (b - a) * t
rgb shade(rgb c, double f);         // f < 1 darker, f > 1 lighter (toward white)
void set_rgb(cairo_t* cr, rgb c, double alpha = 1.0);

// The art direction's palette.
extern const rgb grass, grass_light, grass_dark;
extern const rgb savanna, savanna_light, savanna_dark;
extern const rgb water, water_ripple, water_deep;
extern const rgb sand, sand_edge;
extern const rgb steel, steel_light, wood, wood_dark;
extern const rgb player_colour[4]; // blue, red, yellow, green
extern const rgb taxi;
extern const rgb flower_red, flower_white, flower_blue, flower_heart;
extern const rgb square_red, square_white, square_blue;
extern const rgb wall_cream, roof_terracotta, platform_grey;
extern const rgb outline_ink; // drawn at outline_alpha
extern const double outline_alpha;

// A seeded generator of our own, so the pictures never depend on the C
// library (xorshift32; a seed of 0 is replaced).
struct prng {
    uint32_t s;
    explicit prng(uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    uint32_t next();
    double unit();                   // 0 <= u < 1
    double range(double a, double b); // a <= v < b
};

// Smooth value noise on a lattice of period x period points, so it wraps
// exactly: noise(x + period * cell, y) == noise(x, y) when the picture
// size is period * cell. Values 0..1.
struct wrapnoise {
    int period;
    float lattice[64 * 64];
    wrapnoise(int period, uint32_t seed);
    double at(double x, double y, double cell) const;
};

// A picture being painted.
struct canvas {
    int w = 0, h = 0;
    cairo_surface_t* surf = nullptr;
    cairo_t* cr = nullptr;
    canvas(int w, int h); // transparent
    ~canvas();
    canvas(const canvas&) = delete;
    canvas& operator=(const canvas&) = delete;
    // Premultiplied ARGB words, for painting pixel by pixel; call
    // cairo_surface_flush before and cairo_surface_mark_dirty after.
    uint32_t* row(int y);
    // Writes out/name as 8-bit straight RGBA; 0, or -4 after printing
    // what failed.
    int save(const std::string& out, const char* name);
};

// Blends straight colour c with alpha a over the premultiplied pixel p.
void blend_pixel(uint32_t& p, rgb c, double a);

// Strokes the current path with the thin dark outline, keeping the path.
void outline(cairo_t* cr, double width = 1.2);
// Fills the current path with a gradient lit from the top left, from
// light at (x0, y0) to dark at (x1, y1), keeping the path.
void fill_lit(cairo_t* cr, rgb c, double x0, double y0, double x1, double y1,
              double light = 1.25, double dark = 0.82);
// Fills the current path in black at the given alpha, moved down and to the
// right by d pixels (the shadow of the shape), keeping the path.
void drop_shadow(cairo_t* cr, double d = 1.5, double alpha = 0.3);
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

// Sets a face loaded from a font file straight through FreeType, so no font
// configuration of the machine changes the letters, unhinted (a caller may
// set other font options after it). 0; -1 when the file does not open, -3
// when FreeType cannot start.
int set_font_file(cairo_t* cr, const char* path);
