// The function tasks: a plain function run once after a delay (with or
// without the elapsed time) or on every run of a repeating schedule.
//
// They live on the heap and delete themselves. A once-task goes after its
// run, unless its function queued it again; cancelled (or cleared at
// shutdown) before it ran, it goes at once. A repeating task goes when it
// is finished. Before deleting itself a task removes all of its queue
// entries, so a task scheduled twice leaves nothing dangling.
#include "sched/sched.h"
#include "sched/queue.h"

// Deletes a finished self-deleting task unless the tick is inside its run
// (the run then deletes it when the function returns).
template <class T> static void finish_once(T* t)
{
    t->finished = true;
    if (t->del && !sched_running(t)) {
        sched_forget(t);
        delete t;
    }
}

// After the run: gone unless the function queued the task again. The run
// in progress must then not be queued again either (a once-task given a
// period by mistake would otherwise be read after its deletion).
template <class T> static void after_once(T* t)
{
    if (t->del && !sched_queued(t)) {
        sched_end_current_repeat();
        delete t;
    }
}

void fnschedonce::run(float dt)
{
    if (fn)
        fn(dt);
    after_once(this);
}

void fnschedonce::finish()
{
    finish_once(this);
}

void voidfnschedonce::run(float dt)
{
    if (fn)
        fn();
    after_once(this);
}

void voidfnschedonce::finish()
{
    finish_once(this);
}

// Nothing may touch the task after fn() returns: fn may have cancelled it.
void voidfnschedrep::run(float dt)
{
    if (fn)
        fn();
}

void voidfnschedrep::finish()
{
    finished = true;
    if (!del)
        return;
    if (sched_running(this))
        sched_end_current_repeat();
    sched_forget(this);
    delete this;
}
