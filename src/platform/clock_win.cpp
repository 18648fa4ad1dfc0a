// The monotonic clock on Windows (the performance counter), and a sleep
// that keeps the frame pacing's accuracy: the system timer ticks every
// millisecond while the game runs, instead of the default 15.6 ms.
#include "platform/platform.h"

#include <windows.h>

#include <cmath>

double real_seconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds and the rest apart, so a long uptime loses no precision.
    long long whole = now.QuadPart / frequency.QuadPart;
    long long rest = now.QuadPart % frequency.QuadPart;
    return (double)whole + (double)rest / (double)frequency.QuadPart;
}

void sleep_seconds(double seconds)
{
    if (!(seconds > 0))
        return;
    // One request for the process's life; Windows drops it at exit.
    static bool fine_timer = timeBeginPeriod(1) == TIMERR_NOERROR;
    (void)fine_timer;
    double end = real_seconds() + seconds;
    // Sleep may wake a little early; sleep on for what is left.
    for (double left = seconds; left > 0; left = end - real_seconds())
        Sleep((DWORD)std::ceil(left * 1000.0));
}
