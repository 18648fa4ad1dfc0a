// Check boxes: a framed square with a shadowed tick square inside while
// ticked. A press toggles it and is passed on to the widgets beneath.
#include "ui/widget.h"

#include "gfx/rect.h"
#include "ui/widget_layer.h"

#include <GL/gl.h>

checkbox::checkbox()
{
    w = h = 16;
    clickable = hoverable = true;
}

checkbox::checkbox(float x_, float y_) : checkbox()
{
    x = x_;
    y = y_;
}

void checkbox::draw()
{
    const vec4& frame = colour_or(border_colour, default_border_colour);
    glDisable(GL_TEXTURE_2D);
    fill_rect(x, y, w, h, colour_or(box_colour, default_box_colour));
    outline_rect(x, y, w, h, frame);
    if (ticked) {
        // The tick square in the frame's colour, over a half-black shadow
        // half a pixel to the right and below.
        fill_rect(x + 4.5f, y + 3.5f, w - 8, h - 8, 0, 0, 0, 0.5f);
        fill_rect(x + 4, y + 4, w - 8, h - 8, frame);
    }
    glEnable(GL_TEXTURE_2D);
}

int checkbox::press()
{
    ticked = !ticked;
    if (on_toggle)
        on_toggle();
    if (click_hook)
        click_hook();
    return press_passed;
}

void checkbox::pointer_enter()
{
    frame_enter(border_colour, saved_border, hover_colour, on_enter, false);
}

void checkbox::pointer_leave()
{
    frame_leave(border_colour, saved_border, on_leave, false);
}
