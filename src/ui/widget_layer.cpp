// The widget layer (described in widget_layer.h).
//
//   record    drawing, Escape, installing the handlers
//   input     press, release, pointer move
//   focus     screen changes and shutdown
#include "ui/widget_layer.h"

#include "gfx/rect.h"
#include "gfx/vres.h"
#include "ui/widget.h"

#include <GL/gl.h>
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

void (*click_hook)() = nullptr;
void (*enter_hook)() = nullptr;
void (*leave_hook)() = nullptr;

// ---- record ------------------------------------------------------------------

void draw_widgets()
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (widget* w : shown_widgets)
        w->draw();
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

bool widget_layer_key(int code)
{
    if (code != -1)
        return false;
    pop_screen();
    return true;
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
    for (widget* w : shown_copy()) {
        if (!is_shown(w) || !w->clickable || !w->contains(x, y))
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
        if (!is_shown(w) || !w->hoverable || !w->contains(x, y))
            continue;
        hovered_widget = w;
        w->pointer_enter();
    }
}

// ---- focus -------------------------------------------------------------------

// Hover and capture forgotten, no widget told.
static void forget_focus()
{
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
    forget_focus();
}

// At shutdown no widget is told the pointer left: its leave would start
// colour changes and set the cursor of a window about to close.
void clear_shown_widgets()
{
    forget_focus();
    shown_widgets.clear();
}
