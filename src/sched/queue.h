// What a task class needs to know of the queue beyond sched.h: whether a
// task is the one being run by the tick right now, and how a task that
// deletes itself takes every trace of itself out of the queue first.
// For task classes that delete themselves (the function tasks here, a
// label's hider in src/ui); the rest of the game uses sched.h only.
//
// The pattern, as in tasks.cpp: finish() sets finished and, unless
// sched_running(this), calls sched_forget(this) and deletes the task; a
// run that ends the task's life does so last, after sched_forget or when
// !sched_queued(this), calling sched_end_current_repeat() first.
#pragma once

class sched;

// True while the tick is inside task's run().
bool sched_running(const sched* task);
// The run in progress will not be queued again, whatever its period.
void sched_end_current_repeat();
// True when the task has at least one queue entry.
bool sched_queued(const sched* task);
// Removes every queue entry of the task (before it deletes itself, so no
// entry is left pointing at freed memory).
void sched_forget(const sched* task);
