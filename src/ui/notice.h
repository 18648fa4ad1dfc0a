// The timed notice: one centred label above every screen that hides itself
// after a while, and msghider, the task that hides a label.
#pragma once

#include "sched/sched.h"

struct msg;

// Shows a one-line message for a while (0 means 5 s, negative until hidden).
void show_notice(const char* text, float seconds);

// Hides its label when it runs, then deletes itself; it also deletes
// itself when it is cancelled or the scheduler is cleared before it ran.
// Always created with new.
class msghider final : public sched {
public:
    msg* label;
    explicit msghider(msg* m) : label(m) {}
    void run(float dt) override;
    void finish() override;
};

// The notice's label (created by the first show_notice).
msg& notice_label();
