// The widget layer (described in widget_layer.h).
//
//   record    drawing, the keys, installing the handlers
//   input     press, release, pointer move
//   keyboard  the focus order, Tab, the frame
//   focus     screen changes and shutdown
#include "ui/widget_layer.h"

#include "gfx/rect.h"
#include "gfx/vres.h"
#include "ui/keys.h"
#include "ui/widget.h"

#include <GL/gl.h>
#include <algorithm>
#include <functional>
#include <vector>

bool widget_order::operator()(const widget* a, const widget* b) const
{
    if (a->depth != b->depth)
        return a->depth < b->depth;
    return std::less<const widget*>()(a, b);
}

std::set<widget*, widget_order> shown_widgets;
widget* hovered_widget = nullptr;
widget* pressed_widget = nullptr;
slider* dragged_slider = nullptr;
widget* focused_widget = nullptr;
float input_floor = no_input_floor;

void (*click_hook)() = nullptr;
void (*enter_hook)() = nullptr;
void (*leave_hook)() = nullptr;

// ---- record ------------------------------------------------------------------

static void draw_focus_frame();

void draw_widgets()
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (widget* w : shown_widgets)
        w->draw();
    draw_focus_frame();
}

static void widget_layer_draw()
{
    draw_widgets();
    if (fade_colour.a != 0) {
        // The fade is pure colour, whatever texture a widget left bound.
        glDisable(GL_TEXTURE_2D);
        fill_rect(0, 0, virtual_width, virtual_height, fade_colour);
        glEnable(GL_TEXTURE_2D);
    }
}

// Whether w can be worked now: not behind a question.
static bool above_floor(const widget* w)
{
    return w->depth >= input_floor;
}

// The focused widget, or null when there is none or it was hidden.
static widget* live_focus()
{
    return focused_widget && is_shown(focused_widget) && focused_widget->focusable() &&
                   above_floor(focused_widget)
               ? focused_widget
               : nullptr;
}


bool widget_layer_key(int code)
{
    if (code == key_escape) {
        pop_screen();
        return true;
    }
    // A slider held by the pointer is the pointer's until it lets go.
    if (pressed_widget)
        return false;
    widget* f = live_focus();
    switch (code) {
    case key_tab:
        return move_widget_focus(key_modifiers() & key_mod_shift ? -1 : 1);
    case key_enter:
    case key_pad_enter:
    case key_space:
        if (!f)
            return false;
        f->activate();
        return true;
    case key_left:
    case key_right:
        return f && f->nudge(code == key_right ? 1 : -1);
    default:
        return false;
    }
}

screen widget_layer = {
    nullptr,           // enter
    nullptr,           // leave
    widget_layer_draw, // draw
    nullptr,           // lbutton_down: widget_press, from start-up
    nullptr,           // lbutton_up: widget_release while a widget has the capture
    nullptr,           // rbutton_down
    nullptr,           // rbutton_up
    widget_layer_key,  // key
    nullptr,           // mouse_move: widget_pointer_move, from start-up
};

void install_widget_handlers()
{
    widget_layer.lbutton_down = widget_press;
    widget_layer.mouse_move = widget_pointer_move;
}

// ---- input -------------------------------------------------------------------
// A widget's press or hover callbacks may show or hide widgets (a button
// that opens a panel, a check box that greys out others). The visits below
// therefore walk a copy of the shown set and skip any widget that an
// earlier callback hid, so a change to the set never invalidates the walk.

static std::vector<widget*> shown_copy()
{
    return std::vector<widget*>(shown_widgets.begin(), shown_widgets.end());
}

bool widget_press(float x, float y)
{
    set_widget_focus(nullptr);
    for (widget* w : shown_copy()) {
        if (!is_shown(w) || !w->clickable || !above_floor(w) || !w->contains(x, y))
            continue;
        int r = w->press();
        if (r == press_handled)
            return true;
        if (r == press_captured) {
            pressed_widget = w;
            w->drag(x, y);
            widget_layer.lbutton_up = widget_release;
        }
    }
    return false;
}

bool widget_release(float x, float y)
{
    widget* w = pressed_widget;
    pressed_widget = nullptr;
    widget_layer.lbutton_up = nullptr;
    if (w)
        w->release();
    return true;
}

void widget_pointer_move(float x, float y)
{
    if (pressed_widget) {
        pressed_widget->drag(x, y);
        return;
    }
    if (hovered_widget) {
        if (hovered_widget->contains(x, y))
            return;
        widget* left = hovered_widget;
        hovered_widget = nullptr;
        left->pointer_leave();
    }
    for (widget* w : shown_copy()) {
        if (!is_shown(w) || !w->hoverable || !above_floor(w) || !w->contains(x, y))
            continue;
        hovered_widget = w;
        w->pointer_enter();
    }
}

// ---- keyboard ----------------------------------------------------------------

void set_widget_focus(widget* w)
{
    widget* was = focused_widget;
    if (w == was)
        return;
    focused_widget = w;
    if (was && was->on_blur)
        was->on_blur();
    if (w && w->on_focus)
        w->on_focus();
}

static float middle(const widget* w)
{
    return w->y + w->h / 2;
}

std::vector<widget*> focus_order()
{
    std::vector<widget*> order;
    for (widget* w : shown_widgets)
        if (w->focusable() && above_floor(w))
            order.push_back(w);
    auto by_x = [](const widget* a, const widget* b) { return a->x < b->x; };
    std::stable_sort(order.begin(), order.end(), [](const widget* a, const widget* b) {
        return middle(a) != middle(b) ? middle(a) > middle(b) : a->x < b->x;
    });
    for (size_t first = 0; first < order.size();) {
        size_t end = first + 1;
        while (end < order.size() && middle(order[end]) >= order[first]->y)
            end++;
        std::stable_sort(order.begin() + first, order.begin() + end, by_x);
        first = end;
    }
    return order;
}

bool move_widget_focus(int dir)
{
    std::vector<widget*> order = focus_order();
    if (order.empty())
        return false;
    int n = (int)order.size();
    auto at = std::find(order.begin(), order.end(), live_focus());
    int next;
    if (at == order.end())
        next = dir > 0 ? 0 : n - 1;
    else
        next = ((int)(at - order.begin()) + (dir > 0 ? 1 : -1) + n) % n;
    set_widget_focus(order[next]);
    return true;
}

static const vec4 frame_dark = {0, 0, 0, 1};
static const vec4 frame_bright = {1, 214 / 255.0f, 0, 1};

// A band of the given width just inside the rectangle's edges.
static void band(float x, float y, float w, float h, float width, const vec4& c)
{
    fill_rect(x, y, w, width, c);
    fill_rect(x, y + h - width, w, width, c);
    fill_rect(x, y + width, width, h - 2 * width, c);
    fill_rect(x + w - width, y + width, width, h - 2 * width, c);
}

static void draw_focus_frame()
{
    widget* f = live_focus();
    if (!f)
        return;
    // The frame's outer edge, 4 outside the widget, kept on the screen.
    float left = std::max(f->x - 4, 0.0f), bottom = std::max(f->y - 4, 0.0f);
    float right = std::min(f->x + f->w + 4, virtual_width), top = std::min(f->y + f->h + 4, virtual_height);
    float w = right - left, h = top - bottom;
    glDisable(GL_TEXTURE_2D);
    band(left, bottom, w, h, 1, frame_dark);
    band(left + 1, bottom + 1, w - 2, h - 2, 2, frame_bright);
    band(left + 3, bottom + 3, w - 6, h - 6, 1, frame_dark);
    glEnable(GL_TEXTURE_2D);
}

// ---- focus -------------------------------------------------------------------

// Hover, capture and the keyboard focus forgotten, no widget told.
static void forget_focus()
{
    focused_widget = nullptr;
    hovered_widget = nullptr;
    pressed_widget = nullptr;
    dragged_slider = nullptr;
    widget_layer.lbutton_up = nullptr;
}

void drop_widget_focus()
{
    widget* w = hovered_widget;
    hovered_widget = nullptr;
    if (w)
        w->pointer_leave();
    set_widget_focus(nullptr);
    forget_focus();
}

// At shutdown no widget is told the pointer left: its leave would start
// colour changes and set the cursor of a window about to close.
void clear_shown_widgets()
{
    forget_focus();
    shown_widgets.clear();
    input_floor = no_input_floor;
}
