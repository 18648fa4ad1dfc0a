// The widget layer (described in widget_layer.h).
#include "ui/widget_layer.h"

#include "gfx/rect.h"
#include "gfx/vres.h"

#include <GL/gl.h>

widget* hovered_widget = nullptr;
widget* pressed_widget = nullptr;

void (*click_hook)() = nullptr;
void (*enter_hook)() = nullptr;
void (*leave_hook)() = nullptr;

void (*draw_shown_widgets)() = nullptr;
void (*widget_pointer_leave)(widget* w) = nullptr;

static void widget_layer_draw()
{
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (draw_shown_widgets)
        draw_shown_widgets();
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
    nullptr,           // lbutton_down: the widgets' press
    nullptr,           // lbutton_up: the widgets' release
    nullptr,           // rbutton_down
    nullptr,           // rbutton_up
    widget_layer_key,  // key
    nullptr,           // mouse_move: the widgets' hover
};

void drop_widget_focus()
{
    if (hovered_widget && widget_pointer_leave)
        widget_pointer_leave(hovered_widget);
    hovered_widget = nullptr;
    pressed_widget = nullptr;
}
