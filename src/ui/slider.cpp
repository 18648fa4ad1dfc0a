// Sliders: a track with optional ticks and a knob. The knob follows the
// pointer smoothly while dragged; the value becomes whole only at release,
// which is also the one moment on_change hears of it. With the keyboard
// focus each Left or Right is such a moment.
#include "ui/widget.h"

#include "gfx/rect.h"
#include "ui/widget_layer.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

static const vec4 track_colour = {0.5f, 0.5f, 0.5f, 1};
static const vec4 knob_colour = {0.75f, 0.75f, 0.75f, 1};
static const vec4 knob_idle = {0.2f, 0.2f, 0.2f, 1};

slider::slider()
{
    clickable = hoverable = true;
}

slider::slider(float x_, float y_, float w_, float h_, int min_, int max_) : min(min_), max(max_)
{
    x = x_;
    y = y_;
    w = w_;
    h = h_;
    value = (float)min_;
    clickable = hoverable = true;
}

// The range as a divisor; an empty range (min = max) keeps the knob and
// the one tick at the left end instead of dividing by zero.
static float span(const slider& s)
{
    return s.max != s.min ? (float)(s.max - s.min) : 1.0f;
}

void slider::draw()
{
    float cy = y + h / 2;
    glDisable(GL_TEXTURE_2D);
    fill_rect(x, cy - 1, w, 2, track_colour);
    if (tick_step != 0 && max > min) {
        unsigned n = (unsigned)(max - min) / tick_step;
        for (unsigned i = 0; i <= n; i++) {
            float tx = x + i * tick_step * w / span(*this);
            fill_rect(tx - 1, cy - 4, 2, 8, track_colour);
        }
    }
    float kx = x + (value - min) / span(*this) * w;
    fill_rect(kx - 4, y, 8, h, knob_colour);
    outline_rect(kx - 4, y, 8, h, dragged_slider == this ? dark_blue : knob_border);
    glEnable(GL_TEXTURE_2D);
}

bool slider::contains(float px, float py)
{
    return x - 4 <= px && px <= x + w + 4 && y <= py && py <= y + h;
}

int slider::press()
{
    dragged_slider = this;
    return press_captured;
}

void slider::drag(float px, float py)
{
    if (px < x)
        px = x;
    if (px > x + w)
        px = x + w;
    if (w > 0)
        value = (px - x) / w * (max - min) + min;
}

// The one moment the value is stored: whole, told to on_change, and
// heard as a click.
static void store(slider& s)
{
    s.value = std::round(s.value); // halves away from zero
    if (s.on_change)
        s.on_change((int)s.value);
    if (click_hook)
        click_hook();
}

void slider::release()
{
    if (dragged_slider == this)
        dragged_slider = nullptr;
    store(*this);
}

bool slider::nudge(int dir)
{
    int step = tick_step != 0 ? (int)tick_step : std::max(1, (max - min + 5) / 10);
    value = (float)std::clamp((int)std::round(value) + dir * step, std::min(min, max), max);
    store(*this);
    return true;
}

void slider::pointer_enter()
{
    knob_border = dark_blue;
    if (enter_hook)
        enter_hook();
}

void slider::pointer_leave()
{
    knob_border = knob_idle;
    if (leave_hook)
        leave_hook();
}
