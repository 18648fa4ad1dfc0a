// The requests to end the game from outside (a terminal's Ctrl+C, a
// session's SIGTERM at logout) turned into the quit flag, so that the game
// ends through its own shutdown and keeps what the player changed. The
// handler only stores: nothing else is safe inside a signal handler.
#include "platform/platform.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#endif

static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");

static std::atomic<bool>* end_flag = nullptr;
static std::atomic<bool> end_seen{false};

#ifdef _WIN32
// Only Ctrl+C and Break: the system ends the process as soon as the handler
// of a console's close returns, before the game could save anything.
static BOOL WINAPI on_console_event(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
        return FALSE;
    end_seen = true;
    if (end_flag)
        *end_flag = true;
    return TRUE;
}

void catch_end_signals(std::atomic<bool>* flag)
{
    end_flag = flag;
    SetConsoleCtrlHandler(on_console_event, TRUE);
}
#else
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
#endif

bool end_signalled()
{
    return end_seen;
}
