// The scheduler: timed tasks on the game clock, and the clock itself.
//
// A task is an object of a class derived from `sched`. schedule() queues it
// to run after a delay, once or every period seconds; the main loop calls
// tick_scheduler() once per frame (while bit 0 of game_state is set), which
// runs every task that has come due and returns the frame time that the
// tweens and particle systems advance by. Game time can be paused as a
// whole: queued tasks then become due later by exactly the time spent
// paused.
//
//   clock        now_seconds()
//   tasks        sched, and the three function tasks
//   queue        schedule, cancel, run_once, tick_scheduler, clear_scheduler,
//                next_due, limit_next_dt
//   pausing      pause_game_time, resume_game_time
//
// Order of runs: by due time; among tasks due at the same time, the one
// scheduled last runs first. A repeating task is queued again one period
// after its run *ended*, so it drifts by its own running time. A task may
// schedule or cancel itself and others while it runs; one scheduled with
// delay 0 from inside a run still runs in the same tick.
#pragma once

// ---- clock -------------------------------------------------------------
// Seconds on the game's clock (the platform's monotonic clock, which tests
// replace with set_clock_source()).
double now_seconds();

// ---- tasks -------------------------------------------------------------
// Base of every timed task. Tasks are not owned by the queue: static tasks
// live for the whole run; the function tasks below, created with `del`
// set, delete themselves.
class sched {
public:
    // True while the task is not queued or has been finished. Every task
    // starts finished; schedule() clears it.
    bool finished = true;

    // The tick: the task came due. dt = seconds since it was (re)queued.
    virtual void run(float dt) = 0;
    // cancel() and clear_scheduler(), or the task itself from run(): stop.
    // A repeating task that is finished is not queued again.
    virtual void finish();

protected:
    // Tasks are never deleted through a pointer to the base.
    ~sched() = default;
};

// Calls fn(dt) once. With `del` set it deletes itself after the run, or
// when it is cancelled (or the scheduler cleared) before it ran.
class fnschedonce final : public sched {
public:
    void (*fn)(float);
    bool del;
    explicit fnschedonce(void (*f)(float), bool delete_when_done = true) : fn(f), del(delete_when_done) {}
    void run(float dt) override;
    void finish() override;
};

// Calls fn() once; deletes itself like fnschedonce.
class voidfnschedonce final : public sched {
public:
    void (*fn)();
    bool del;
    explicit voidfnschedonce(void (*f)(), bool delete_when_done = true) : fn(f), del(delete_when_done) {}
    void run(float dt) override;
    void finish() override;
};

// Calls fn() on every run of a repeating schedule. With `del` set it
// deletes itself when it is finished (cancelled), also from inside its own
// function; the run in progress is then not queued again.
class voidfnschedrep final : public sched {
public:
    void (*fn)();
    bool del;
    explicit voidfnschedrep(void (*f)(), bool delete_when_done = true) : fn(f), del(delete_when_done) {}
    void run(float dt) override;
    void finish() override;
};

// ---- queue -------------------------------------------------------------
// Queues task to run delay seconds from now, then every period seconds
// unless period is 0. Clears its finished flag. A task already queued gets
// a second entry.
void schedule(sched* task, float delay, float period);

// Calls task->finish(), then removes the task's queue entry with the
// latest due time, if it has one. Others keep their order. (A function
// task deletes itself in finish(), taking all its entries with it.)
void cancel(sched* task);

// A self-deleting fnschedonce for fn, scheduled after delay; returns it.
// Whoever keeps the pointer must forget it inside fn (the task is gone
// after its run) or cancel it.
fnschedonce* run_once(float delay, void (*fn)(float));

// The main loop, once per frame while game time runs: runs every due task
// and returns the seconds since the previous tick (0 on the first tick).
float tick_scheduler();

// Shutdown: finishes every queued task (self-deleting tasks delete
// themselves) and empties the queue. The next tick counts as a first tick.
void clear_scheduler();

// Number of queue entries (tests and diagnostics).
int scheduled_count();

// The clock time at which the first queued task comes due (it may already
// have), or -1 with nothing queued. The main loop, with nothing to draw,
// sleeps until then rather than waking every frame to find nothing due.
double next_due();

// How many task runs the ticks have made so far (it only grows, wrapping
// around). The main loop compares it across a tick to learn whether any
// task ran, and so whether the picture may have changed.
unsigned task_runs();

// The main loop after waiting longer than a frame for events with nothing
// running: the next tick's dt counts at most `most` seconds of the wait,
// as when the game was ticked every frame meanwhile (a tween that the
// input ending the wait starts moves by one frame, not by the whole wait).
// Due times are not touched. During a pause the wait counts nothing: the
// gap is taken up to the moment of the pause.
void limit_next_dt(double most);

// ---- pausing -----------------------------------------------------------
// Saves game_state and writes state_paused (bit 0 clear: the main loop stops
// ticking the scheduler, the tweens and the particles). schedule() and
// cancel() work as usual meanwhile. While paused it does nothing more.
void pause_game_time();
// Puts the saved game_state back and moves every queued due time, and the
// previous tick, later by the time spent paused, so that the first tick
// after it counts none of the pause. Without a pause it does nothing.
void resume_game_time();
