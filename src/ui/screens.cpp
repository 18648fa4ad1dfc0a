// The screen stack and its transitions (described in screen.h).
//
// A transition is a chain of tweens: fade_colour moves to opaque black,
// then a static tween runs the switch (the old screen's leave, the stack
// change, the new screen's enter), then a second chain fades back to
// transparent and reattaches input. Input is detached for the whole time,
// and `transition` stays set until the fade-in has ended, so a second
// request in between (say a timed task firing during the fade) is ignored
// instead of starting a second chain that would fight over fade_colour
// and the pending screen.
#include "ui/screen.h"

#include "core/state.h"
#include "tween/tween.h"
#include "ui/widget_layer.h"

#include <deque>

static std::deque<screen*> stack;
static screen* pending = nullptr;
static bool transition = false;

screen* overlay_screen = nullptr;
void (*focus_lost_hook)() = nullptr;
screen_input_hooks screen_input = {};
vec4 fade_colour = {0, 0, 0, 1};

static const vec4 opaque_black = {0, 0, 0, 1};
static const vec4 transparent = {1, 1, 1, 0};

screen* top_screen()
{
    return stack.empty() ? nullptr : stack.back();
}

int screen_count()
{
    return (int)stack.size();
}

bool screen_transition_running()
{
    return transition;
}

void clear_screens()
{
    stack.clear();
    pending = nullptr;
    transition = false;
}

// Fades fade_colour to target over the given time, then calls then().
// The shell's input dispatch, when it has installed one.
static void call(void (*hook)())
{
    if (hook)
        hook();
}

static void fade(const vec4& target, float seconds, void (*then)())
{
    tween<vec4>* f = new tween<vec4>(&fade_colour, target, seconds);
    play_chain(f, new static_tween(then));
}

// The end of every transition: input back, and the hover state recomputed
// at once at the pointer's current place.
static void reattach()
{
    transition = false;
    call(screen_input.attach);
    call(screen_input.deliver_pointer);
}

// The old top stops being the top.
static void leave_top()
{
    screen* top = top_screen();
    if (!top)
        return;
    drop_widget_focus();
    if (top->leave)
        top->leave();
}

static void finish()
{
    if (!pending) {
        transition = false;
        call(screen_input.attach);
        return;
    }
    screen* s = pending;
    pending = nullptr;
    stack.push_back(s);
    if (s->enter)
        s->enter();
    fade(transparent, 0.35f, reattach);
}

static void cover()
{
    leave_top();
    finish();
}

static void remove_top()
{
    leave_top();
    if (!stack.empty())
        stack.pop_back();
    finish();
}

static void unstack()
{
    if (stack.empty()) {
        quit_requested = true;
        return;
    }
    leave_top();
    stack.pop_back();
    if (stack.empty()) {
        quit_requested = true;
        return;
    }
    screen* s = top_screen();
    if (s && s->enter)
        s->enter();
    fade(transparent, 0.5f, reattach);
}

void push_screen(screen* s)
{
    if (transition)
        return;
    transition = true;
    pending = s;
    call(screen_input.detach);
    if (!top_screen())
        cover();
    else
        fade(opaque_black, 0.5f, cover);
}

void replace_screen(screen* s)
{
    if (transition)
        return;
    transition = true;
    call(screen_input.detach);
    pending = s;
    if (!top_screen())
        remove_top();
    else
        fade(opaque_black, 0.35f, remove_top);
}

void pop_screen()
{
    if (transition)
        return;
    screen* top = top_screen();
    call(screen_input.detach);
    if (!top)
        return;
    transition = true;
    fade(opaque_black, 0.5f, unstack);
}
