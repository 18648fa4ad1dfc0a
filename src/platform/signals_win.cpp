// The console's requests to end the game (Ctrl+C, Break) turned into the
// quit flag, so that the game ends through its own shutdown and keeps what
// the player changed. Not the console's close: the system ends the process
// as soon as that handler returns, before the game could save anything.
#include "platform/platform.h"

#include <windows.h>

static std::atomic<bool>* end_flag = nullptr;
static std::atomic<bool> end_seen{false};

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

bool end_signalled()
{
    return end_seen;
}
