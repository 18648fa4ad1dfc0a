// Running one step of a test in a child process: a crash there is a
// result the test can check instead of the end of the test program, and
// the child's memory tells how much the step took.
//
// Memory is the rise of the child's peak resident set and of its peak
// address space over the step (VmHWM and VmPeak against VmRSS and VmSize
// when it started; a new process starts its peaks where the parent is).
// The address space counts what was allocated and never touched; the
// resident set counts what was touched within memory reserved earlier.
#pragma once

#include <functional>

struct child_result {
    bool exited = false;       // false: a signal ended it, or it ran too long
    int signal = 0;            // the signal, when one ended it
    int value = 0;             // what the step returned, when it exited
    long long peak_growth = 0; // bytes, the larger of the two rises
};

// Runs step in a child and waits for it up to seconds.
child_result run_in_child(const std::function<int()>& step, double seconds = 120);
