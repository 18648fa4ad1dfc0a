// The requests to end the game from outside (a terminal's Ctrl+C, a
// session's SIGTERM at logout) turned into the quit flag, so that the game
// ends through its own shutdown and keeps what the player changed. The
// handler only stores: nothing else is safe inside a signal handler.
// Windows has its own twin, signals_win.cpp.
#include "platform/platform.h"

#include <signal.h>

static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

static std::atomic<bool>* end_flag = nullptr;
static std::atomic<bool> end_seen{false};

static void on_end_signal(int)
{
    end_seen = true;
    if (end_flag)
        *end_flag = true;
}

void catch_end_signals(std::atomic<bool>* flag)
{
    end_flag = flag;
    struct sigaction sa = {};
    sa.sa_handler = on_end_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool end_signalled()
{
    return end_seen;
}
