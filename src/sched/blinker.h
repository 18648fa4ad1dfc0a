// The studio logo's blink: a task that closes and reopens the eyelids
// through blink_value and queues itself again after a random pause.
// The screens that draw the logo start it in their enter with
//     schedule(&blink_task, blink_delay(), 0);
// and cancel(&blink_task) in their leave.
#pragma once

#include "sched/sched.h"

// How far the eyelids are closed: 0 open, 1 shut; blink_rest at rest.
constexpr float blink_rest = 0.3125f;
extern float blink_value;
// Called at the start of every blink when set (the title screen's).
extern void (*blink_hook)();

// One blink per run: to 1.0 in 0.15 s, to 0.2625 in 0.15 s, back to rest
// in 0.05 s; then the next one after blink_delay().
class blinker final : public sched {
public:
    void run(float dt) override;
};

extern blinker blink_task;

// A Poisson-distributed whole number of seconds with mean 5, drawn from
// game_rand().
float blink_delay();
