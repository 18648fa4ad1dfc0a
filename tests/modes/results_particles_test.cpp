// The particle systems and their active list: a system's walk over its
// particles (the dead removed, the on-empty call, what a step appends),
// registering and unregistering also from inside an update, and the main
// loop advancing the registered systems only while game time runs.
#include "core/state.h"
#include "harness.h"

#include "modes/particles.h"
#include "shell/loop.h"

#include <gtest/gtest.h>

#include <vector>

// A particle that lives for `left` steps and logs what it was stepped by.
struct tick {
    int id;
    int left;
    bool step(float dt);
};
static std::vector<float> seen_dt;
static std::vector<int> stepped;
static particlesys<tick>* spawn_into = nullptr;

bool tick::step(float dt)
{
    seen_dt.push_back(dt);
    stepped.push_back(id);
    // Particle 99 gives birth to 100 as it dies.
    if (id == 99 && spawn_into)
        spawn_into->add({100, 1});
    return --left > 0;
}

static particlesys<tick> first_sys, second_sys;
static int emptied = 0;
static int each_calls = 0;

class Particles : public ::testing::Test {
protected:
    void SetUp() override
    {
        clear_systems();
        first_sys.clear();
        second_sys.clear();
        first_sys.on_empty = second_sys.on_empty = nullptr;
        first_sys.each = nullptr;
        seen_dt.clear();
        stepped.clear();
        emptied = each_calls = 0;
        spawn_into = nullptr;
    }
    void TearDown() override { clear_systems(); }
};

TEST_F(Particles, AnUpdateStepsEveryParticleAndDropsTheDead)
{
    first_sys.add({1, 1});
    first_sys.add({2, 3});
    first_sys.add({3, 2});
    first_sys.each = [](float, tick&) { each_calls++; };
    first_sys.update(0.25f);
    EXPECT_EQ(stepped, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(seen_dt, (std::vector<float>{0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(first_sys.count, 2);
    EXPECT_EQ(each_calls, 2); // only after those that stay alive
    stepped.clear();
    first_sys.update(0.25f);
    EXPECT_EQ(stepped, (std::vector<int>{2, 3}));
    EXPECT_EQ(first_sys.count, 1);
    EXPECT_EQ(first_sys.particles.front().id, 2);
}

TEST_F(Particles, TheLastRemovalCallsOnEmptyAndEndsTheWalk)
{
    first_sys.on_empty = [] { emptied++; };
    first_sys.add({1, 1});
    first_sys.add({2, 1});
    first_sys.update(0.1f);
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(first_sys.count, 0);
    // Not again while it stays empty, nor for a list that never was full.
    first_sys.update(0.1f);
    EXPECT_EQ(emptied, 1);
    // What a step appends is stepped in the same walk, and keeps the list
    // from running empty.
    spawn_into = &first_sys;
    first_sys.add({99, 1});
    first_sys.update(0.1f);
    EXPECT_EQ(stepped.back(), 100);
    EXPECT_EQ(emptied, 2);
}

TEST_F(Particles, RegisteredSystemsAreUpdatedOnceEachInOrder)
{
    first_sys.add({1, 5});
    second_sys.add({2, 5});
    register_system(&second_sys);
    register_system(&first_sys);
    register_system(&second_sys); // already there: not twice
    EXPECT_EQ(registered_systems(), 2);
    update_systems(0.5f);
    EXPECT_EQ(stepped, (std::vector<int>{2, 1}));
    unregister_system(&second_sys);
    EXPECT_FALSE(is_registered(&second_sys));
    EXPECT_TRUE(is_registered(&first_sys));
    update_systems(0.5f);
    EXPECT_EQ(stepped, (std::vector<int>{2, 1, 1}));
    clear_systems();
    EXPECT_EQ(registered_systems(), 0);
}

TEST_F(Particles, ASystemUnregisteredDuringTheWalkIsNotUpdatedAgain)
{
    // The first system's last particle dies and its on-empty takes both
    // systems off the list: the second is not updated in that walk.
    first_sys.add({1, 1});
    second_sys.add({2, 5});
    first_sys.on_empty = [] {
        unregister_system(&first_sys);
        unregister_system(&second_sys);
    };
    register_system(&first_sys);
    register_system(&second_sys);
    update_systems(0.1f);
    EXPECT_EQ(stepped, (std::vector<int>{1}));
    EXPECT_EQ(registered_systems(), 0);
    // Registered again, it is updated again.
    register_system(&second_sys);
    update_systems(0.1f);
    EXPECT_EQ(stepped, (std::vector<int>{1, 2}));
}

TEST_F(Particles, TheLoopAdvancesThemWhileTheClockRunsAndShutdownForgetsThem)
{
    harness_open(false);
    step(3);
    first_sys.add({1, 1000});
    register_system(&first_sys);
    step(2, 0.05);
    ASSERT_EQ(seen_dt.size(), 2u);
    EXPECT_NEAR(seen_dt[1], 0.05f, 1e-5);
    // A live system keeps the frames coming, like a running tween.
    int swapped = frames_swapped();
    step(5, 0.05);
    EXPECT_EQ(frames_swapped(), swapped + 5);
    // Paused: nothing moves.
    uint32_t saved = game_state;
    game_state = state_paused;
    step(4, 0.05);
    EXPECT_EQ(seen_dt.size(), 7u);
    game_state = saved;
    step(1, 0.05);
    EXPECT_EQ(seen_dt.size(), 8u);
    harness_close();
    EXPECT_EQ(registered_systems(), 0);
}
