// The active list and the control tweens: chains handing over, groups,
// delays, function calls, and tweens started, stopped and deleted while
// the list is being updated.
#include "tween/tween.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every deletion of a tween made by these tests is counted.
int deleted = 0;
template <class B> struct counted : B {
    using B::B;
    ~counted() override { deleted++; }
};
using ftw = counted<tween<float>>;
using stw = counted<static_tween>;
using dtw = counted<delay_tween>;

std::string calls;
float x, y;
tween_base* victim = nullptr; // what a function below stops

struct list_test : ::testing::Test {
    void SetUp() override
    {
        deleted = 0;
        calls.clear();
        x = y = 0;
        victim = nullptr;
    }
    void TearDown() override { clear_tweens(); }
};

// Updates until the list is empty; the number of updates.
int run_out(float dt, int limit = 50)
{
    int n = 0;
    while (active_tween_count() > 0 && n < limit) {
        update_tweens(dt);
        n++;
    }
    return n;
}

} // namespace

// The second part starts from where the first ended, in the frame the
// first ends, and takes its time from the next frame on.
TEST_F(list_test, chain_hands_over_in_the_frame_its_first_part_ends)
{
    play_chain(new ftw(&x, 10, 0.5f), new ftw(&x, 20, 0.5f));
    const float after[] = {5, 10, 15, 20};
    for (int i = 0; i < 4; i++) {
        ASSERT_EQ(active_tween_count(), 1) << "update " << i + 1;
        update_tweens(0.25f);
        EXPECT_FLOAT_EQ(x, after[i]) << "update " << i + 1;
    }
    EXPECT_EQ(active_tween_count(), 0);
    EXPECT_EQ(deleted, 2); // both parts, with the chain

    // Frames of a whole part each: one update per part.
    play_chain(new ftw(&x, 0, 0.5f), new ftw(&x, 1, 0.5f));
    EXPECT_EQ(run_out(0.5f), 2);
}

// play_chain(step1, chain(step2, step3)), then a function call. The
// durations are whole numbers of frames in binary, so no rounding of t
// adds a frame.
TEST_F(list_test, nested_chains_run_in_sequence_and_end_with_the_call)
{
    play_chain(new ftw(&x, 1, 0.25f),
               chain(chain(new ftw(&x, 0.25f, 0.25f), new ftw(&x, 0.5f, 0.125f)),
                     new stw([] { calls += "done"; })));
    const float after[] = {0.5f, 1, 0.625f, 0.25f, 0.5f, 0.5f};
    for (int i = 0; i < 6; i++) {
        ASSERT_EQ(active_tween_count(), 1) << "update " << i + 1;
        update_tweens(0.125f);
        EXPECT_FLOAT_EQ(x, after[i]) << "update " << i + 1;
        EXPECT_EQ(calls, i == 5 ? "done" : "") << "update " << i + 1;
    }
    EXPECT_EQ(active_tween_count(), 0);
    EXPECT_EQ(deleted, 4);
}

TEST_F(list_test, static_and_delay_tweens)
{
    run_tween(new stw([] { calls += "s"; }, true));
    update_tweens(0);
    EXPECT_EQ(calls, "s");
    EXPECT_EQ(active_tween_count(), 0);
    EXPECT_EQ(deleted, 1);
    update_tweens(1);
    EXPECT_EQ(calls, "s");

    const struct {
        float dt;
        int updates;
    } delays[] = {{0.5f, 4}, {0.7f, 3}, {2, 1}, {3, 1}};
    for (const auto& d : delays) {
        run_tween(new dtw(2, true));
        EXPECT_EQ(run_out(d.dt), d.updates) << "dt = " << d.dt;
    }
}

// Children are updated in the order they were added; each is deleted as
// it ends; the group ends with its last child.
TEST_F(list_test, group_runs_children_side_by_side)
{
    tween_group* g = new counted<tween_group>(true);
    g->add(new ftw(&x, 1, 0.5f));
    g->add(new ftw(&y, 1, 1));
    g->add(new stw([] { calls += x == 0 ? "before" : "after"; }));
    run_tween(g);
    update_tweens(0.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_EQ(calls, "after");   // the x tween, added first, ran first
    EXPECT_EQ(deleted, 2);       // the x tween and the call
    EXPECT_EQ(active_tween_count(), 1);
    update_tweens(0.5f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(active_tween_count(), 0);
    EXPECT_EQ(deleted, 4);

    // Stopped early, a group deletes the children still running.
    g = new counted<tween_group>(true);
    g->add(new ftw(&x, 0, 1));
    g->add(new ftw(&y, 0, 2));
    run_tween(g);
    update_tweens(0.5f);
    stop_tween(g);
    EXPECT_EQ(deleted, 7);
    EXPECT_FLOAT_EQ(x, 0.5f); // left where it was
}

TEST_F(list_test, stop_and_clear_delete_only_owned_tweens)
{
    ftw kept(&y, 1, 1); // not owned: its maker keeps it
    tween_base* own = new ftw(&x, 1, 1, true);
    run_tween(own);
    run_tween(&kept);
    update_tweens(0.25f);
    stop_tween(own);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_EQ(active_tween_count(), 1);
    update_tweens(0.25f);
    EXPECT_FLOAT_EQ(x, 0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    run_tween(new ftw(&x, 1, 1, true));
    clear_tweens();
    EXPECT_EQ(active_tween_count(), 0);
    EXPECT_FALSE(kept.active);
    update_tweens(0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // Running a tween that is running starts it afresh, once.
    run_tween(&kept);
    run_tween(&kept);
    EXPECT_EQ(active_tween_count(), 1);
    update_tweens(0.25f);
    EXPECT_FLOAT_EQ(y, 0.625f);
    stop_tween(&kept);
    EXPECT_EQ(deleted, 2); // the two owned tweens, each once
}

// A tween's update acting on the list: the walk neither visits a freed
// tween nor frees one twice. The list runs newest first.
TEST_F(list_test, tweens_started_stopped_and_cleared_during_update)
{
    struct case_ {
        const char* what;
        void (*setup)();
        const char* calls;      // after the first update
        int deleted, left;      // after the first update
    };
    const case_ cases[] = {
        {"a call stops the next tween of the walk",
         [] {
             victim = new stw([] { calls += "victim"; }, true);
             run_tween(victim);
             run_tween(new stw([] { calls += "stop;"; stop_tween(victim); }, true));
         },
         "stop;", 2, 0},
        {"a call stops its own chain",
         [] {
             victim = play_chain(new stw([] { calls += "stop;"; stop_tween(victim); }),
                                 new stw([] { calls += "never"; }));
         },
         "stop;", 2, 0},
        {"a call clears the whole list",
         [] {
             run_tween(new stw([] { calls += "older"; }, true));
             play_chain(new stw([] { calls += "clear;"; clear_tweens(); }), new stw([] { calls += "never"; }));
             run_tween(new stw([] { calls += "newer;"; }, true));
         },
         "newer;clear;", 4, 0},
        {"a tween started during the update waits for the next frame",
         [] {
             run_tween(new stw([] {
                 calls += "start;";
                 run_tween(new stw([] { calls += "late"; }, true));
             }, true));
         },
         "start;", 1, 1},
        {"a call stops a tween already updated this frame",
         [] {
             run_tween(new stw([] { calls += "stop;"; stop_tween(victim); }, true));
             run_tween(victim = new ftw(&x, 1, 1, true));
         },
         "stop;", 2, 0},
    };
    for (const case_& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        deleted = 0;
        c.setup();
        update_tweens(0.25f);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(active_tween_count(), c.left);
        clear_tweens();
    }
    update_tweens(0.25f);
}
