// The game clock, stepped by hand, with the scheduler emptied around each
// test. Tasks used by a test live in the fixture, so they outlive the
// clearing in TearDown.
#pragma once

#include "core/state.h"
#include "platform/platform.h"
#include "sched/sched.h"

#include <gtest/gtest.h>

inline double hand_time = 0;
inline double hand_clock() { return hand_time; }

class hand_clock_test : public ::testing::Test {
protected:
    void SetUp() override
    {
        hand_time = 100;
        set_clock_source(hand_clock);
        clear_scheduler();
        game_state = state_running;
    }
    void TearDown() override
    {
        clear_scheduler();
        set_clock_source(nullptr);
    }
    // Moves the clock to t and ticks.
    float tick_at(double t)
    {
        hand_time = t;
        return tick_scheduler();
    }
};
