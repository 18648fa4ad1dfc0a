// The function tasks: each is called as often as it should be, and is
// deleted exactly once, whether it ran, was cancelled, cancelled itself,
// was queued twice or was cleared at shutdown.
#include "allocs.h"
#include "clock.h"

namespace {

int calls = 0;
// No run passes a negative dt, so -1 means that no run has set it yet.
float last_dt = -1;
sched* self = nullptr; // the scenario's task, for functions that act on it

void count() { calls++; }
void count_dt(float dt)
{
    calls++;
    last_dt = dt;
}
// The count goes up before the test, so the cancelling run is counted too: calls 1 and 2 leave the
// task queued, and call 3 ends it.
void cancel_at_third() { if (++calls == 3) cancel(self); }
void finish_at_second() { if (++calls == 2) self->finish(); }
void queue_again_once()
{
    // Only the first call queues the task again, from inside its own run, so the task must outlive
    // that run: two calls in all.
    if (++calls == 1)
        schedule(self, 0.1f, 0);
}

struct fntask_case {
    const char* what;
    void (*setup)();
    // Calls expected by the end of the 20 ticks.
    int calls;
};

const fntask_case cases[] = {
    {"run_once after 0.5 s", [] { self = run_once(0.5f, count_dt); }, 1},
    {"run_once cancelled before it ran", [] { cancel(self = run_once(0.5f, count_dt)); }, 0},
    {"run_once queued twice, cancelled before it ran", [] {
         self = run_once(0.5f, count_dt);
         schedule(self, 0.7f, 0);
         // Takes out only the later entry, at 0.7 s. The one at 0.5 s still points to the task, so
         // the task must not be deleted before that entry is gone, nor call its function when it
         // comes due.
         cancel(self);
     }, 0},
    {"void once-task", [] { schedule(self = new voidfnschedonce(count), 0.3f, 0); }, 1},
    {"void once-task queued again by its function", [] { schedule(self = new voidfnschedonce(queue_again_once), 0.3f, 0); }, 2},
    {"void once-task given a period by mistake", [] { schedule(self = new voidfnschedonce(count), 0.3f, 0.3f); }, 1},
    {"repeating task cancelling itself in its third run", [] { schedule(self = new voidfnschedrep(cancel_at_third), 0.1f, 0.1f); }, 3},
    {"repeating task finishing itself in its second run", [] { schedule(self = new voidfnschedrep(finish_at_second), 0.1f, 0.1f); }, 2},
    {"repeating task with two entries cancelled from outside", [] {
         self = new voidfnschedrep(count);
         schedule(self, 0.5f, 0.5f);
         schedule(self, 0.7f, 0.5f);
         cancel(self);
     }, 0},
};

class fntask_test : public hand_clock_test {
protected:
    struct idle : sched {
        void run(float) override {}
    } filler;
    void SetUp() override
    {
        hand_clock_test::SetUp();
        // Give the queue its room first, so that only the tasks themselves
        // show in the count of live blocks.
        for (int i = 0; i < 16; i++)
            schedule(&filler, 1, 0);
        // The tests below queue at most four entries at once, well within these 16.
        clear_scheduler();
        calls = 0;
        last_dt = -1;
        self = nullptr;
    }
};

} // namespace

TEST_F(fntask_test, runs_as_often_as_asked_and_deletes_itself_once)
{
    for (const fntask_case& c : cases) {
        SCOPED_TRACE(c.what);
        hand_time = 100;
        calls = 0;
        // Taken before setup, so that the task's own block counts as new.
        long before = live_allocs;
        c.setup();
        for (int s = 1; s <= 20; s++)
            tick_at(100 + 0.1 * s);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(scheduled_count(), 0);
        // A higher count means a task was left alive, a lower one that too much was deleted.
        EXPECT_EQ(live_allocs, before);
        clear_scheduler();
    }
}

TEST_F(fntask_test, run_once_passes_the_elapsed_time)
{
    run_once(0.5f, count_dt);
    tick_at(100.75);
    EXPECT_EQ(calls, 1);
    // Due at 100.5 but ticked at 100.75: dt runs from the queueing at 100, so it is 0.75, not the
    // delay of 0.5.
    EXPECT_FLOAT_EQ(last_dt, 0.75f);
}

TEST_F(fntask_test, clear_scheduler_deletes_pending_function_tasks)
{
    long before = live_allocs;
    run_once(1, count_dt);
    schedule(new voidfnschedonce(count), 1, 0);
    sched* rep = new voidfnschedrep(count);
    schedule(rep, 1, 1);
    schedule(rep, 2, 1);
    // Four entries but three blocks, as both entries of rep share one task.
    EXPECT_EQ(live_allocs, before + 3);
    clear_scheduler();
    EXPECT_EQ(live_allocs, before);
    EXPECT_EQ(scheduled_count(), 0);
    // Past both due times, 101 and 102, so an entry left behind would show as a call.
    tick_at(110);
    EXPECT_EQ(calls, 0);
}
