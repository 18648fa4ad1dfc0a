// Groups: several widgets shown, hit-tested and highlighted as one. Only
// the group is in the shown set; it draws its children itself, between its
// fill and its frame.
#include "ui/widget.h"

#include "gfx/rect.h"
#include "ui/widget_layer.h"

#include <GL/gl.h>
#include <algorithm>

compoundwidget::compoundwidget()
{
    clickable = hoverable = true;
}

// Each child is shown once (a label lays itself out, a picture box takes
// its height) and hidden again; the group covers all their rectangles.
void compoundwidget::show()
{
    for (size_t i = 0; i < children.size(); i++) {
        widget* c = children[i];
        c->show();
        if (i == 0) {
            x = c->x;
            y = c->y;
            w = c->w;
            h = c->h;
        } else {
            float left = std::min(x, c->x), bottom = std::min(y, c->y);
            float right = std::max(x + w, c->x + c->w), top = std::max(y + h, c->y + c->h);
            x = left;
            y = bottom;
            w = right - left;
            h = top - bottom;
        }
        c->hide();
    }
    widget::show();
}

void compoundwidget::draw()
{
    glDisable(GL_TEXTURE_2D);
    fill_rect(x, y, w, h, colour_or(box_colour, default_box_colour));
    glEnable(GL_TEXTURE_2D);
    for (widget* c : children)
        c->draw();
    glDisable(GL_TEXTURE_2D);
    outline_rect(x, y, w, h, colour_or(border_colour, default_border_colour));
    glEnable(GL_TEXTURE_2D);
}

int compoundwidget::press()
{
    return press_if_clickable(on_click);
}

bool compoundwidget::focusable()
{
    return focus_if_clickable(*this, on_click);
}

void compoundwidget::pointer_enter()
{
    frame_enter(border_colour, saved_border, hover_colour, on_enter, true);
}

void compoundwidget::pointer_leave()
{
    frame_leave(border_colour, saved_border, on_leave, true);
}
