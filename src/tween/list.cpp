// The active list: every running tween, newest first, advanced once per
// frame by update_tweens.
//
// The walk keeps its place in two variables rather than on its stack, so
// that whatever a tween's update does to the list is safe: unlinking the
// tween the walk goes to next moves the walk past it, and a tween stopped
// (or cleared) while its own update runs -- a static_tween cutting its own
// chain short, say -- is unlinked at once but deleted only after that
// update has returned.
#include "tween/tween.h"

static tween_base* head = nullptr;

static tween_base* walk_next = nullptr; // the walk's next tween
static tween_base* updating = nullptr;  // the tween whose update runs
static bool updating_stopped = false;   // ... and it was stopped meanwhile

static void unlink(tween_base* t)
{
    if (walk_next == t)
        walk_next = t->next;
    if (t->prev)
        t->prev->next = t->next;
    else
        head = t->next;
    if (t->next)
        t->next->prev = t->prev;
    t->next = nullptr;
    t->prev = nullptr;
    t->active = false;
}

// Off the list already; deletes t if it is owned, or leaves that to the
// walk when t is the tween being updated.
static void release(tween_base* t)
{
    if (t == updating) {
        updating_stopped = true;
        return;
    }
    if (t->owned)
        delete t;
}

void run_tween(tween_base* t)
{
    if (!t)
        return;
    if (t->active)
        unlink(t);
    t->start();
    t->prev = nullptr;
    t->next = head;
    if (head)
        head->prev = t;
    head = t;
    t->active = true;
}

chain_tween* play_chain(tween_base* first, tween_base* second)
{
    chain_tween* c = new chain_tween(first, second, true);
    run_tween(c);
    return c;
}

void stop_tween(tween_base* t)
{
    if (!t || !t->active)
        return;
    unlink(t);
    release(t);
}

void update_tweens(float dt)
{
    tween_base* t = head;
    while (t) {
        walk_next = t->next;
        updating = t;
        updating_stopped = false;
        bool running = t->update(dt);
        updating = nullptr;
        if (updating_stopped) {
            // Stopped during its own update; unless it was started again.
            if (!t->active && t->owned)
                delete t;
        } else if (!running) {
            unlink(t);
            if (t->owned)
                delete t;
        }
        t = walk_next;
    }
    walk_next = nullptr;
}

void clear_tweens()
{
    while (head) {
        tween_base* t = head;
        unlink(t);
        release(t);
    }
}

int active_tween_count()
{
    int n = 0;
    for (tween_base* t = head; t; t = t->next)
        n++;
    return n;
}

tween_base* animate_float(float* var, float target, float seconds)
{
    tween_base* t = new tween<float>(var, target, seconds, true);
    run_tween(t);
    return t;
}

tween_base* animate_colour(vec4* var, vec4 target, float seconds)
{
    tween_base* t = new tween<vec4>(var, target, seconds, true);
    run_tween(t);
    return t;
}
