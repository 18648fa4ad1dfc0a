// Picture boxes: a picture drawn to the box's size, with a fill, a frame
// and a hover highlight on the frame.
#include "ui/widget.h"

#include "gfx/image.h"
#include "gfx/rect.h"
#include "ui/widget_layer.h"

#include <GL/gl.h>
#include <algorithm>

void draw_own_picture(image* picture)
{
    picture->draw();
}

imgbox::imgbox() : draw_picture(draw_own_picture)
{
    clickable = hoverable = true;
}

imgbox::imgbox(float size, float margin_, float left, float bottom) : margin(margin_), draw_picture(draw_own_picture)
{
    x = left - margin_;
    y = bottom - margin_;
    w = size + 2 * margin_;
    clickable = hoverable = true;
}

// A box without a picture (which a screen should not show) keeps its
// height and draws only its fill and frame.
static void fit_height(imgbox& b)
{
    if (b.picture && b.picture->width > 0)
        b.h = b.w * b.picture->height / b.picture->width;
}

void imgbox::show()
{
    fit_height(*this);
    widget::show();
}

void imgbox::draw()
{
    fit_height(*this);
    glDisable(GL_TEXTURE_2D);
    fill_rect(x, y, w, h, colour_or(box_colour, default_box_colour));
    if (picture && draw_picture) {
        float size = std::max(w, h) - 2 * margin;
        glEnable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
        glPushMatrix();
        glTranslatef(x + w / 2, y + h / 2, 0);
        glScalef(size, size, 1);
        draw_picture(picture);
        glPopMatrix();
        glDisable(GL_TEXTURE_2D);
    }
    outline_rect(x, y, w, h, colour_or(border_colour, default_border_colour));
    glEnable(GL_TEXTURE_2D);
}

int imgbox::press()
{
    return press_if_clickable(on_click);
}

bool imgbox::focusable()
{
    return focus_if_clickable(*this, on_click);
}

void imgbox::pointer_enter()
{
    frame_enter(border_colour, saved_border, hover_colour, on_enter, false);
}

void imgbox::pointer_leave()
{
    frame_leave(border_colour, saved_border, on_leave, false);
}
