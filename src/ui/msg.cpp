// Labels and buttons: line layout and drawing of msg, the hover highlight
// of button.
#include "ui/widget.h"

#include "gfx/font.h"
#include "gfx/rect.h"
#include "ui/widget_layer.h"

#include <GL/gl.h>

msg::msg(const char* t, float x_, float y_, float width_, bool centred_)
    : text(t ? t : ""), width(width_), centred(centred_ ? 1u : 0u)
{
    x = x_;
    y = y_;
}

float msg::used_scale() const
{
    return scale != 0 ? scale : default_label_scale;
}

int msg::used_font() const
{
    return font != -1 ? font : default_font;
}

// The font table keeps its fonts to itself; the current font says the
// height of whichever one is selected.
static float font_height(int id)
{
    ::font* keep = current_font;
    select_font(id);
    float h = (id >= 0 && current_font) ? current_font->height : 0;
    current_font = keep;
    return h;
}

float msg::line_height() const
{
    return used_scale() * (font_height(used_font()) + 3);
}

/*
 * Line layout. Characters are taken into a line while its width (each
 * character's advance plus its 1-pixel gap) is below width - 8; the one
 * that reaches the limit still belongs to the line. If the text goes on,
 * the line is broken there: at a line feed it simply ends (and the feed is
 * skipped), otherwise it is moved back to the last space after the line's
 * first character. The next line then starts at that space, so the space's
 * advance counts towards the next line's width although drawing skips it.
 * A line without such a space is a word too long for the width, and is
 * split where the width ran out. The recorded width drops the final gap.
 */
void msg::layout()
{
    float s = used_scale();
    int f = used_font();
    layout_font = f;
    font_scale = s;
    line_ends.clear();
    line_widths.clear();

    auto adv = [f](char c) { return measure_text(f, &c, 1) + 1; };
    const unsigned n = (unsigned)text.size();
    const float limit = width - 8;
    unsigned i = 0;
    while (i < n) {
        unsigned start = i;
        float t = 0;
        if (limit > 0) {
            while (i < n && text[i] != '\n') {
                t += adv(text[i]);
                i++;
                if (t >= limit)
                    break;
            }
        } else if (text[i] != '\n') {
            // No room at all: one character a line, so the layout still
            // ends (taking none would loop for ever).
            t = adv(text[i]);
            i++;
        }
        if (i < n) {
            line_ends.push_back(i);
            if (text[i] == '\n') {
                i++;
            } else {
                float back = t;
                for (unsigned j = i - 1; j > start; j--) {
                    if (text[j] == ' ') {
                        line_ends.back() = j;
                        t = back - adv(' ');
                        i = j;
                        break;
                    }
                    back -= adv(text[j]);
                }
            }
        }
        // An empty line (two line feeds in a row) is 0 wide, not -1.
        int whole = (int)t - 1;
        line_widths.push_back(whole > 0 ? (unsigned)whole : 0u);
    }
    w = width;
    h = line_widths.size() * line_height() + 8;
}

vec2 msg::line_origin(unsigned k) const
{
    float lines = (float)line_widths.size();
    float lw = k < line_widths.size() ? (float)line_widths[k] : 0;
    return {centred ? x + (w - lw) / 2 : x + 4, y + 4 + (lines - 1 - k) * line_height()};
}

void msg::show()
{
    layout();
    widget::show();
}

void msg::draw()
{
    if (used_font() != layout_font)
        layout();
    float s = used_scale();
    select_font(used_font());

    glDisable(GL_TEXTURE_2D);
    fill_rect(x, y, w, h, colour_or(box_colour, default_box_colour));
    outline_rect(x, y, w, h, colour_or(border_colour, default_border_colour));

    font_colour = colour_or(highlight_colour, colour_or(text_colour, default_text_colour));
    font_scale = s;
    const unsigned n = (unsigned)text.size();
    const unsigned lines = (unsigned)line_widths.size();
    unsigned start = 0;
    for (unsigned k = 0; k < lines; k++) {
        // A last line ending at a line feed has its end recorded; the feed
        // itself is not drawn.
        unsigned end = k < line_ends.size() ? line_ends[k] : n;
        if (end > n)
            end = n; // the text was changed without a new layout
        if (start > end)
            start = end;
        vec2 at = line_origin(k);
        draw_text(text.c_str() + start, (int)(end - start), at.x, at.y);
        start = end;
        if (start < n && text[start] == '\n')
            start++;
        else
            while (start < n && text[start] == ' ')
                start++;
    }
    glEnable(GL_TEXTURE_2D);
}

// ---- button ------------------------------------------------------------------

button::button()
{
    clickable = hoverable = true;
}

button::button(const char* t, float x_, float y_, float width_, bool centred_)
    : msg(t, x_, y_, width_, centred_)
{
    clickable = hoverable = true;
}

bool button::focusable()
{
    return focus_if_clickable(*this, on_click);
}

int button::press()
{
    if (on_click)
        on_click();
    if (click_hook)
        click_hook();
    return press_handled;
}

void button::pointer_enter()
{
    if (on_enter)
        on_enter();
    saved_border = border_colour;
    highlight_colour = colour_or(hover_colour, default_hover_colour);
    border_colour = highlight_colour;
    if (enter_hook)
        enter_hook();
}

void button::pointer_leave()
{
    if (on_leave)
        on_leave();
    highlight_colour = text_colour;
    border_colour = saved_border;
    if (leave_hook)
        leave_hook();
}
