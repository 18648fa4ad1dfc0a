// What the menu tests look at (described in menu_look.h).
#include "menu_look.h"

#include "restart_kit.h"
#include "testkit.h"

#include "gfx/image.h"
#include "gfx/vres.h"
#include "shell/assets.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

// ---- layouts -------------------------------------------------------------------

void use_layout(int index)
{
    set_virtual_resolution(index);
    // The window keeps its size; that size is passed on again once the new virtual resolution is
    // set.
    on_window_size((int)window_width, (int)window_height);
    static const struct {
        int slot;
        const char* base;
    } backgrounds[] = {{0, "img/title"},   {1, "img/options"},  {2, "img/scores"},
                       {3, "img/players"}, {4, "img/playmenu"}, {35, "img/winsc"}};
    for (auto& b : backgrounds) {
        // Deleting an empty slot does nothing. The slot is nulled before loading so that it never
        // keeps a pointer to the deleted picture.
        delete image_table[b.slot];
        image_table[b.slot] = nullptr;
        load_background(b.slot, b.base);
    }
}

// ---- pictures --------------------------------------------------------------------

std::string save_screen(const std::string& name)
{
    std::string dir = std::string(binary_dir()) + "/screenshots";
    std::filesystem::create_directories(dir);
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = read_pixels(&w, &h);
    std::string path = dir + "/" + name + ".png";
    save_framebuffer_png(pixels, w, h, path);
    return path;
}

// ---- contrast --------------------------------------------------------------------

// c in 0..1.
static double channel(double c)
{
    // Undoes the sRGB curve: a straight line near black, a power above it. A byte of 128 is about
    // 0.502 here and gives about 0.216.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

static double luminance(const float rgb[3])
{
    // The weights add up to 1, so black gives 0 and white gives 1.
    return 0.2126 * channel(rgb[0]) + 0.7152 * channel(rgb[1]) + 0.0722 * channel(rgb[2]);
}

double contrast_ratio(const float a[3], const float b[3])
{
    double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White on
    // black is 1.05 / 0.05 = 21, equal colours give 1, and the 0.05 keeps the divisor above zero.
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

double contrast_ratio(rgba a, rgba b)
{
    const float fa[3] = {a.r / 255.0f, a.g / 255.0f, a.b / 255.0f};
    const float fb[3] = {b.r / 255.0f, b.g / 255.0f, b.b / 255.0f};
    return contrast_ratio(fa, fb);
}

static uint8_t byte(float v)
{
    // Clamped before scaling, as a value outside 0..1 would wrap in the conversion to a byte.
    return (uint8_t)std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255);
}

// The text of a label covers its line boxes, each as wide as its text and
// one line high.
std::vector<label_contrast> measure_labels(const std::vector<widget*>& under)
{
    // The set is emptied directly and put back after the frame is taken, so no widget's own hide
    // or show runs. The copy also serves as the list of labels to measure.
    std::set<widget*, widget_order> shown = shown_widgets;
    shown_widgets.clear();
    // A plate that is not on screen is skipped, or it would appear in a frame the player never
    // sees.
    for (widget* w : under)
        if (shown.count(w))
            shown_widgets.insert(w);
    framebuffer_copy f;
    copy_framebuffer(f);
    shown_widgets = shown;

    std::vector<label_contrast> out;
    float sx = viewport_width / virtual_width, sy = viewport_height / virtual_height;
    for (widget* w : shown) {
        msg* m = dynamic_cast<msg*>(w);
        if (!m || m->text.empty() || m->line_widths.empty())
            continue;
        double r = 0, g = 0, b = 0;
        long n = 0;
        // Going line by line keeps the picture beside a short line out of the mean.
        for (unsigned k = 0; k < m->line_widths.size(); k++) {
            vec2 o = m->line_origin(k);
            int x0 = (int)(viewport_x + o.x * sx), x1 = (int)(viewport_x + (o.x + m->line_widths[k]) * sx);
            int y0 = (int)(viewport_y + o.y * sy), y1 = (int)(viewport_y + (o.y + m->line_height()) * sy);
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++) {
                    rgba p = f.px(x, y);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                    n++;
                }
        }
        // Without a pixel there is no mean; the label is left out of the result.
        if (n == 0)
            continue;
        // The ink comes from the label's colour, not from drawn pixels, so blended letter edges
        // cannot shift it.
        const vec4& c = colour_or(m->text_colour, default_text_colour);
        rgba ink = {byte(c.r), byte(c.g), byte(c.b), 255};
        rgba behind = {(uint8_t)std::lround(r / n), (uint8_t)std::lround(g / n), (uint8_t)std::lround(b / n), 255};
        out.push_back({m->text, ink, behind, contrast_ratio(ink, behind)});
    }
    return out;
}

// ---- backdrop --------------------------------------------------------------------

int backdrop_difference(const std::string& file)
{
    std::set<widget*, widget_order> shown = shown_widgets;
    shown_widgets.clear();
    framebuffer_copy f;
    copy_framebuffer(f);
    shown_widgets = shown;

    float sx = viewport_width / virtual_width, sy = viewport_height / virtual_height;
    const float side = 16;
    int worst = 0;
    // Six squares, given as fractions of the screen so that they lie inside it in every layout: at
    // 480 x 320 they start at x 24, 240 and 432, y 32 and 192.
    for (float fx : {0.05f, 0.5f, 0.9f})
        for (float fy : {0.1f, 0.6f}) {
            float x = fx * virtual_width, y = fy * virtual_height;
            float want[3];
            if (!picture_mean(file, x, y, side, side, want))
                return 255;
            double sum[3] = {0, 0, 0};
            long n = 0;
            for (int py = (int)(viewport_y + y * sy); py < (int)(viewport_y + (y + side) * sy); py++)
                for (int px = (int)(viewport_x + x * sx); px < (int)(viewport_x + (x + side) * sx); px++) {
                    rgba p = f.px(px, py);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
                    n++;
                }
            // The worst channel of any square counts, so one wrong area is not averaged away. A
            // drawn mean of 201 against 0.78 (198.9) gives 2.
            for (int c = 0; c < 3; c++)
                worst = std::max(worst, (int)std::lround(std::fabs(sum[c] / n - want[c] * 255)));
        }
    return worst;
}
