// The queue of timed tasks, the tick that runs them, and pausing.
//
// The queue is one array of entries sorted by due time, latest first, so
// the next task to run is always the last entry: the tick only ever looks
// at and pops the end. A new entry goes after every entry due at the same
// time or later, which makes the task scheduled last among equals run
// first.
#include "sched/sched.h"

#include "core/state.h"
#include "sched/queue.h"

#include "platform/platform.h"

#include <algorithm>
#include <vector>

struct sched_entry {
    sched* task;
    double due;       // clock time at which it becomes due
    float period;     // 0: run once
    double queued_at; // clock time of the schedule() call
};

static std::vector<sched_entry> queue;

// The entry being run by the tick (a copy; its own slot is already gone).
static sched_entry current;
static bool running = false;

static double last_tick = 0;
static bool ticked = false;
static unsigned runs = 0;

// While paused, game time stands at paused_at: whatever waits on the
// clock meanwhile (limit_next_dt) counts from there, and the resume moves
// the queue and the previous tick on by exactly the time spent paused.
static uint32_t saved_state = 0;
static double paused_at = 0;
static bool paused = false;

double now_seconds()
{
    return sys_seconds();
}

void sched::finish()
{
    finished = true;
}

void schedule(sched* task, float delay, float period)
{
    double now = now_seconds();
    task->finished = false;
    sched_entry e{task, now + delay, period, now};
    // First position whose due time is strictly earlier than the new one.
    auto at = std::upper_bound(queue.begin(), queue.end(), e.due,
                               [](double due, const sched_entry& x) { return due > x.due; });
    queue.insert(at, e);
}

void cancel(sched* task)
{
    task->finish();
    for (auto it = queue.begin(); it != queue.end(); ++it)
        if (it->task == task) {
            queue.erase(it);
            return;
        }
}

fnschedonce* run_once(float delay, void (*fn)(float))
{
    fnschedonce* t = new fnschedonce(fn, true);
    schedule(t, delay, 0);
    return t;
}

float tick_scheduler()
{
    double now = now_seconds();
    while (!queue.empty() && queue.back().due <= now) {
        current = queue.back();
        queue.pop_back();
        running = true;
        runs++;
        current.task->run((float)(now - current.queued_at));
        running = false;
        // A finished task, or a self-deleting one gone during its run, has
        // its period cleared or its flag set; either way it stays out.
        if (current.period != 0 && !current.task->finished)
            schedule(current.task, current.period, current.period);
        now = now_seconds();
    }
    current = sched_entry{};
    float dt = ticked ? (float)(now - last_tick) : 0.0f;
    last_tick = now;
    ticked = true;
    return dt;
}

void clear_scheduler()
{
    // One entry at a time from the end: a task that deletes itself takes
    // its other entries out of the queue as it goes.
    while (!queue.empty()) {
        sched* t = queue.back().task;
        queue.pop_back();
        t->finish();
    }
    ticked = false;
    last_tick = 0;
    paused = false;
    paused_at = 0;
}

int scheduled_count()
{
    return (int)queue.size();
}

double next_due()
{
    return queue.empty() ? -1 : queue.back().due;
}

void limit_next_dt(double most)
{
    // A wait during a pause is no game time at all: only the part of the
    // gap before the pause counts, and the resume adds the pause to it.
    double now = paused ? paused_at : now_seconds();
    if (ticked && now - last_tick > most)
        last_tick = now - most;
}

unsigned task_runs()
{
    return runs;
}

void pause_game_time()
{
    // Pausing again would save the paused state as the one to go back to.
    if (paused)
        return;
    saved_state = game_state;
    game_state = state_paused;
    paused_at = now_seconds();
    paused = true;
}

void resume_game_time()
{
    if (!paused)
        return;
    paused = false;
    game_state = saved_state;
    double gone = now_seconds() - paused_at;
    for (sched_entry& e : queue)
        e.due += gone;
    last_tick += gone;
}

bool sched_running(const sched* task)
{
    return running && current.task == task;
}

void sched_end_current_repeat()
{
    current.period = 0;
}

bool sched_queued(const sched* task)
{
    for (const sched_entry& e : queue)
        if (e.task == task)
            return true;
    return false;
}

void sched_forget(const sched* task)
{
    std::erase_if(queue, [task](const sched_entry& e) { return e.task == task; });
}
