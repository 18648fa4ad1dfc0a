// The widget base, the colour defaults, the labels' default scale, and the
// hover and press that several widgets share.
#include "ui/widget.h"

#include "ui/widget_layer.h"

vec4 default_text_colour = {0.05f, 0.05f, 0.05f, 1};
vec4 default_box_colour = {1, 1, 1, 0};
vec4 default_hover_colour = {0, 0, 0, 1};
vec4 default_border_colour = {0, 0, 0, 0};
float default_label_scale = 0.5f;

void widget::show()
{
    shown_widgets.insert(this);
}

// The set finds a widget by its depth; one whose depth was changed while
// shown (which it must not be) is still found by a plain search, so no
// pointer to it is left behind.
void widget::hide()
{
    if (shown_widgets.erase(this))
        return;
    for (auto it = shown_widgets.begin(); it != shown_widgets.end(); ++it)
        if (*it == this) {
            shown_widgets.erase(it);
            return;
        }
}

bool widget::contains(float px, float py)
{
    return x <= px && px <= x + w && y <= py && py <= y + h;
}

int widget::press()
{
    if (click_hook)
        click_hook();
    return press_passed;
}

void widget::pointer_enter()
{
    if (enter_hook)
        enter_hook();
}

void widget::pointer_leave()
{
    if (leave_hook)
        leave_hook();
}

void frame_enter(vec4& border, vec4& saved, const vec4& hover, void (*on_enter)(),
                 bool callback_after)
{
    if (on_enter && !callback_after)
        on_enter();
    saved = border;
    border = colour_or(hover, default_hover_colour);
    if (on_enter && callback_after)
        on_enter();
    if (enter_hook)
        enter_hook();
}

void frame_leave(vec4& border, const vec4& saved, void (*on_leave)(), bool callback_after)
{
    if (on_leave && !callback_after)
        on_leave();
    border = saved;
    if (on_leave && callback_after)
        on_leave();
    if (leave_hook)
        leave_hook();
}

int press_if_clickable(void (*on_click)())
{
    if (click_hook)
        click_hook();
    if (!on_click)
        return press_passed;
    on_click();
    return press_handled;
}

bool focus_if_clickable(const widget& w, void (*on_click)())
{
    return w.clickable && on_click;
}

bool is_shown(const widget* w)
{
    for (widget* s : shown_widgets)
        if (s == w)
            return true;
    return false;
}
