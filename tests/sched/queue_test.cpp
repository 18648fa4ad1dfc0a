// The queue: order of runs and ties, tasks queued from inside a run, the
// drift of repeating tasks, stopping and cancelling, pause and resume, and
// the first tick of a run.
#include "clock.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A task that logs its runs and the dt each got, and may act in its run.
struct rec : sched {
    char name = '?';
    std::string* log = nullptr;
    std::function<void(rec&)> body;
    std::vector<float> dts;
    int finishes = 0;
    void run(float dt) override
    {
        dts.push_back(dt);
        if (log)
            *log += name;
        if (body)
            body(*this);
    }
    void finish() override
    {
        finishes++;
        sched::finish();
    }
};

class queue_test : public hand_clock_test {
protected:
    rec t[6];
    std::string log;
    void SetUp() override
    {
        hand_clock_test::SetUp();
        for (int i = 0; i < 6; i++) {
            t[i].name = (char)('a' + i);
            t[i].log = &log;
        }
    }
};

} // namespace

// Each plan schedules tasks a, b, c ... at clock 100 with the given
// delays; the clock then ticks at 100.15 and at 101. '|' separates what
// ran in the first tick from what ran in the second.
TEST_F(queue_test, runs_by_due_time_and_last_scheduled_first_among_equals)
{
    struct order_case {
        const char* what;
        std::vector<float> delays;
        const char* runs;
    };
    const order_case cases[] = {
        {"by due time", {0.3f, 0.1f, 0.2f}, "b|ca"},
        {"one due time: reverse order of scheduling", {0.5f, 0.5f, 0.5f}, "|cba"},
        {"ties among others", {0.2f, 0.1f, 0.2f, 0.1f, 0.0f}, "edb|ca"},
        {"overdue and not yet due", {0.0f, 2.0f, 0.1f}, "ac|"},
    };
    for (const order_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_scheduler();
        log.clear();
        hand_time = 100;
        for (size_t i = 0; i < c.delays.size(); i++)
            schedule(&t[i], c.delays[i], 0);
        tick_at(100.15);
        log += '|';
        tick_at(101);
        EXPECT_EQ(log, c.runs);
    }
}

// The run of a takes 5 ms of clock time, as a real run does, so b becomes
// due after the tick began: it still runs in that tick; c, 10 ms later,
// waits for the next.
TEST_F(queue_test, task_queued_with_delay_0_inside_a_run_runs_in_the_same_tick)
{
    t[0].body = [this](rec&) {
        hand_time = 101.005;
        schedule(&t[1], 0, 0);
        schedule(&t[2], 0.01f, 0);
    };
    schedule(&t[0], 1, 0);
    tick_at(101);
    EXPECT_EQ(log, "ab");
    EXPECT_EQ(t[1].dts, std::vector<float>{0.0f});
    tick_at(101.014);
    EXPECT_EQ(log, "ab");
    tick_at(101.016);
    EXPECT_EQ(log, "abc");
}

// The run takes 0.25 s of clock time; the next run is due one period after
// the run ended, and a late tick runs the task once, not once per period
// missed.
TEST_F(queue_test, repeating_task_drifts_by_its_running_time)
{
    rec& r = t[0];
    r.body = [](rec&) { hand_time += 0.25; };
    schedule(&r, 1, 1);
    tick_at(101);
    ASSERT_EQ(r.dts.size(), 1u);
    EXPECT_FLOAT_EQ(r.dts[0], 1.0f);
    tick_at(102.2);
    EXPECT_EQ(r.dts.size(), 1u);
    tick_at(102.25);
    ASSERT_EQ(r.dts.size(), 2u);
    EXPECT_FLOAT_EQ(r.dts[1], 1.0f); // since it was queued again at 101.25
    tick_at(110);
    EXPECT_EQ(r.dts.size(), 3u);
    EXPECT_EQ(scheduled_count(), 1);
    tick_at(111.2);
    EXPECT_EQ(r.dts.size(), 3u);
    tick_at(111.25);
    EXPECT_EQ(r.dts.size(), 4u);
}

TEST_F(queue_test, repeating_task_stops_when_it_cancels_or_finishes_itself)
{
    struct stop_case {
        const char* what;
        void (*stop)(rec&);
        size_t runs;
    };
    const stop_case cases[] = {
        {"cancel in its run", [](rec& r) { cancel(&r); }, 1},
        {"finish in its run", [](rec& r) { r.finish(); }, 1},
        {"neither", [](rec&) {}, 5},
    };
    for (const stop_case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_scheduler();
        hand_time = 100;
        rec r;
        r.body = c.stop;
        schedule(&r, 1, 1);
        for (int s = 1; s <= 5; s++)
            tick_at(100 + s);
        EXPECT_EQ(r.dts.size(), c.runs);
        EXPECT_EQ(r.finished, c.runs == 1);
        clear_scheduler();
    }
}

// b at 0.1, a at 0.2, c at 0.3, a again at 0.4: cancel takes out a's
// later entry only, and leaves the others in order.
TEST_F(queue_test, cancel_removes_the_later_of_two_entries)
{
    rec &a = t[0], &b = t[1], &c = t[2];
    schedule(&b, 0.1f, 0);
    schedule(&a, 0.2f, 0);
    schedule(&c, 0.3f, 0);
    schedule(&a, 0.4f, 0);
    ASSERT_EQ(scheduled_count(), 4);
    cancel(&a);
    EXPECT_EQ(scheduled_count(), 3);
    EXPECT_EQ(a.finishes, 1);
    EXPECT_TRUE(a.finished);
    tick_at(101);
    EXPECT_EQ(log, "bac");
    ASSERT_EQ(a.dts.size(), 1u);
    EXPECT_NEAR(a.dts[0], 1.0f, 1e-5);

    cancel(&a); // not queued: only finished
    EXPECT_EQ(a.finishes, 2);
    EXPECT_EQ(scheduled_count(), 0);
}

// 10 s pass between pause and resume. Due times move on by exactly that;
// the first frame after the resume does not count it, but a task's own dt
// (since it was queued) still includes it.
TEST_F(queue_test, pause_and_resume_shift_due_times_by_the_paused_time)
{
    rec &once = t[0], &rep = t[1];
    game_state = state_playing;
    schedule(&once, 1, 0);      // due 101
    schedule(&rep, 0.5f, 0.5f); // due 100.5
    EXPECT_EQ(tick_at(100), 0.0f); // the first tick
    EXPECT_FLOAT_EQ(tick_at(100.25), 0.25f);

    pause_game_time();
    EXPECT_EQ(game_state, state_paused);
    hand_time = 110.25;
    resume_game_time();
    EXPECT_EQ(game_state, state_playing);

    EXPECT_EQ(tick_at(110.25), 0.0f);
    EXPECT_EQ(log, "");
    EXPECT_FLOAT_EQ(tick_at(110.49), 0.24f);
    EXPECT_EQ(log, "");
    tick_at(110.5);
    EXPECT_EQ(log, "b");
    ASSERT_EQ(rep.dts.size(), 1u);
    EXPECT_NEAR(rep.dts[0], 10.5f, 1e-4);
    tick_at(110.99);
    EXPECT_EQ(log, "b");
    tick_at(111);
    EXPECT_EQ(log, "bba"); // both due at 111: b, queued last, first
    ASSERT_EQ(once.dts.size(), 1u);
    EXPECT_NEAR(once.dts[0], 11.0f, 1e-4);
}

// While paused the loop sleeps between safety redraws, and after each wait
// it limits the next dt to one frame. However long the pause, and whether
// the loop waited in it or not, the first frame after the resume counts
// none of it (it used to count minus the pause, and every tween went back
// by that much), and a task due before the pause comes due the paused time
// later.
TEST_F(queue_test, a_pause_costs_nothing_after_it_however_long_it_lasts)
{
    for (double pause : {0.5, 30.0, 180.0})
        for (bool waited : {false, true}) {
            SCOPED_TRACE(testing::Message() << pause << " s paused, waits " << waited);
            clear_scheduler();
            log.clear();
            hand_time = 100;
            game_state = state_playing;
            schedule(&t[0], 1, 0); // due 101
            tick_at(100);
            tick_at(100.25);
            pause_game_time();
            if (waited)
                for (int i = 1; i <= 7; i++) {
                    hand_time = 100.25 + pause * i / 8;
                    limit_next_dt(1 / 60.0);
                }
            hand_time = 100.25 + pause;
            resume_game_time();
            EXPECT_EQ(game_state, state_playing);
            EXPECT_NEAR(tick_at(hand_time + 0.02), 0.02f, 1e-4);
            EXPECT_NEAR(tick_at(hand_time + 0.02), 0.02f, 1e-4);
            tick_at(101 + pause - 0.01);
            EXPECT_EQ(log, "");
            tick_at(101 + pause);
            EXPECT_EQ(log, "a");
        }
}

// A second pause keeps the first one's state and time, and a resume
// without a pause changes nothing: neither may leave the game stopped for
// good or move the queue twice.
TEST_F(queue_test, pausing_twice_or_resuming_twice_counts_one_pause)
{
    game_state = state_playing;
    schedule(&t[0], 1, 0); // due 101
    tick_at(100);
    resume_game_time(); // nothing to resume
    EXPECT_EQ(game_state, state_playing);
    pause_game_time();
    hand_time = 102;
    pause_game_time();
    EXPECT_EQ(game_state, state_paused);
    hand_time = 104;
    resume_game_time();
    EXPECT_EQ(game_state, state_playing);
    EXPECT_NEAR(tick_at(104.99), 0.99f, 1e-4);
    EXPECT_EQ(log, "");
    hand_time = 105.5;
    resume_game_time();
    EXPECT_EQ(game_state, state_playing);
    EXPECT_NEAR(tick_at(105.5), 0.51f, 1e-4);
    EXPECT_EQ(log, "a");
}

TEST_F(queue_test, clear_scheduler_finishes_every_queued_task)
{
    schedule(&t[0], 1, 1);
    schedule(&t[1], 2, 0);
    schedule(&t[1], 3, 0);
    clear_scheduler();
    EXPECT_EQ(scheduled_count(), 0);
    EXPECT_TRUE(t[0].finished && t[1].finished);
    EXPECT_EQ(t[1].finishes, 2);
    tick_at(110);
    EXPECT_EQ(log, "");
}

// The first due time, whatever order the tasks were queued in; -1 once
// nothing is queued.
TEST_F(queue_test, next_due_is_the_first_queued_due_time)
{
    EXPECT_EQ(next_due(), -1);
    schedule(&t[0], 3, 0);
    schedule(&t[1], 0.5f, 0);
    schedule(&t[2], 2, 0);
    EXPECT_DOUBLE_EQ(next_due(), 100.5);
    tick_at(100.5);
    EXPECT_DOUBLE_EQ(next_due(), 102);
    cancel(&t[2]);
    cancel(&t[0]);
    EXPECT_EQ(next_due(), -1);
}

// After a long wait the next dt counts one frame of it; a shorter gap, and
// the first tick, keep their own dt; due times stay where they were.
TEST_F(queue_test, limit_next_dt_shortens_only_a_long_gap)
{
    limit_next_dt(1 / 60.0);
    EXPECT_EQ(tick_at(100), 0.0f); // still the first tick
    schedule(&t[0], 3, 0);
    hand_time = 102.5;
    limit_next_dt(0.25);
    EXPECT_FLOAT_EQ(tick_at(102.5), 0.25f);
    EXPECT_EQ(log, "");
    hand_time = 102.6;
    limit_next_dt(0.25);
    EXPECT_FLOAT_EQ(tick_at(102.6), 0.1f);
    tick_at(103);
    EXPECT_EQ(log, "a");
}

// Shutdown clears the scheduler before a restart, paused or not: the next
// tick counts as the first of a new run (dt 0, not the time the restart
// took), and a resume finds no pause left to undo.
TEST_F(queue_test, a_cleared_scheduler_starts_a_new_run)
{
    game_state = state_playing;
    EXPECT_EQ(tick_at(100), 0.0f);
    EXPECT_FLOAT_EQ(tick_at(100.5), 0.5f);
    pause_game_time();
    clear_scheduler();
    game_state = state_running; // start-up's word
    EXPECT_EQ(tick_at(130), 0.0f);
    resume_game_time();
    EXPECT_EQ(game_state, state_running);
    EXPECT_FLOAT_EQ(tick_at(130.25), 0.25f);
}

// The very first tick of the game, before anything cleared the scheduler,
// counts no time (not the clock's whole reading): the test program runs
// this test again, alone, in a fresh process of its own.
TEST(first_tick, of_the_process_counts_no_time)
{
    if (getenv("QUORRIN_FIRST_TICK")) {
        EXPECT_EQ(tick_scheduler(), 0.0f);
        return;
    }
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    std::string cmd = std::string("QUORRIN_FIRST_TICK=1 '") + self +
                      "' --gtest_filter=first_tick.of_the_process_counts_no_time >/dev/null 2>&1";
    EXPECT_EQ(system(cmd.c_str()), 0);
}
