// The timed notice and its hider. The notice is a single label at depth 1,
// so it lies over the screen's own widgets; every show_notice replaces its
// text and queues one more hider, so a second notice shown while the first
// is up goes away with the first one's hider.
//
// It stands on a plate of its own (cream with a dark rim, its shadow
// falling down and to the right), so it reads over any picture, at the top
// of the screen where the headings are and no button stands; when a button
// does stand there (a long notice over the play menu's upper row in the
// lowest layout), it goes down to the first height at which it covers none.
#include "ui/notice.h"

#include "gfx/rect.h"
#include "gfx/vres.h"
#include "sched/queue.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>

void msghider::run(float dt)
{
    if (label)
        label->hide();
    if (!sched_queued(this)) {
        sched_end_current_repeat();
        delete this;
    }
}

void msghider::finish()
{
    finished = true;
    if (!sched_running(this)) {
        sched_forget(this);
        delete this;
    }
}

// ---- the plate -----------------------------------------------------------------

constexpr float edge_gap = 4;  // from the screen's edges
constexpr float side_pad = 10; // beside the widest line, within the plate
constexpr float clearance = 3; // between the plate and a button

// The plate: a light gradient, top lighter, with a thin dark rim.
constexpr vec4 plate_top = {0.976f, 0.953f, 0.898f, 1};
constexpr vec4 plate_bottom = {0.929f, 0.894f, 0.800f, 1};
constexpr vec4 plate_rim = {0.169f, 0.169f, 0.169f, 0.6f};
constexpr vec4 plate_shadow = {0, 0, 0, 0.3f};

struct noticeplate final : msg {
    noticeplate() : msg("", 0, 0, 0, true) {}
    void draw() override;
};

static bool near_button(const widget& n)
{
    for (widget* w : shown_widgets)
        if (w != &n && w->focusable() && n.x - clearance < w->x + w->w && w->x < n.x + n.w + clearance &&
            n.y - clearance < w->y + w->h && w->y < n.y + n.h + clearance)
            return true;
    return false;
}

// As wide as its widest line and the padding; centred; from the top down,
// the first height clear of every button, or the top when there is none.
static void place_notice(msg& m)
{
    unsigned widest = 0;
    for (unsigned lw : m.line_widths)
        widest = std::max(widest, lw);
    m.w = std::min(m.width, widest + 8 + 2 * side_pad);
    m.x = (virtual_width - m.w) / 2;
    float top = virtual_height - edge_gap - m.h;
    for (m.y = top; m.y >= edge_gap; m.y -= 1)
        if (!near_button(m))
            return;
    m.y = top;
}

// Placed again at every frame: the screen under it may have changed, and
// the font may have come since it was shown.
void noticeplate::draw()
{
    if (used_font() != layout_font)
        layout();
    place_notice(*this);

    glDisable(GL_TEXTURE_2D);
    fill_rect(x + 2, y - 2, w, h, plate_shadow);
    glBegin(GL_QUADS);
    glColor4f(plate_bottom.r, plate_bottom.g, plate_bottom.b, plate_bottom.a);
    glVertex2f(x, y);
    glVertex2f(x + w, y);
    glColor4f(plate_top.r, plate_top.g, plate_top.b, plate_top.a);
    glVertex2f(x + w, y + h);
    glVertex2f(x, y + h);
    glEnd();
    outline_rect(x, y, w, h, plate_rim);
    msg::draw();
}

msg& notice_label()
{
    static noticeplate label;
    return label;
}

void show_notice(const char* text, float seconds)
{
    // Also on standard error, for whoever started the game from a terminal.
    fprintf(stderr, "%s\n", text ? text : "");

    msg& label = notice_label();
    // Laid out anew each time: a restart may have changed the layout.
    label.hide();
    label.width = virtual_width - 2 * edge_gap;
    label.depth = 1.0f;
    label.text = text ? text : "";
    label.show();
    place_notice(label);
    if (seconds == 0)
        seconds = 5;
    if (seconds > 0)
        schedule(new msghider(&label), seconds, 0);
}
