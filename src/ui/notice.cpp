// The timed notice and its hider. The notice is a single label at depth 1,
// so it lies over the screen's own widgets; every show_notice replaces its
// text and queues one more hider, so a second notice shown while the first
// is up goes away with the first one's hider.
#include "ui/notice.h"

#include "gfx/vres.h"
#include "sched/queue.h"
#include "shell/shell.h"
#include "ui/widget.h"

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

msg& notice_label()
{
    static msg label("", 0, 0, 384, true);
    return label;
}

void show_notice(const char* text, float seconds)
{
    // Also on standard error, for whoever started the game from a terminal.
    fprintf(stderr, "%s\n", text ? text : "");

    msg& label = notice_label();
    // Placed anew each time: a restart may have changed the layout.
    label.hide();
    label.x = (virtual_width - 384) / 2;
    label.y = virtual_height / 2;
    label.depth = 1.0f;
    label.text = text ? text : "";
    label.show();
    if (seconds == 0)
        seconds = 5;
    if (seconds > 0)
        schedule(new msghider(&label), seconds, 0);
}
