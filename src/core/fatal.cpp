// The fatal error (see fatal.h).
#include "core/fatal.h"

#include <cstdio>
#include <cstdlib>

void (*fatal_error_hook)(const std::string& message);
fatal_ending_hooks fatal_ending;

void fatal_error(const char* text, const std::string& detail)
{
    std::string message = std::string("Fatal Error: ") + text + "\n";
    if (!detail.empty())
        message += "  " + detail + "\n";
    fputs(message.c_str(), stderr);
    fflush(stderr);
    if (fatal_ending.close_devices)
        fatal_ending.close_devices();
    if (fatal_error_hook)
        fatal_error_hook(message);
    if (fatal_ending.show)
        fatal_ending.show(text);
    // A failure must not look like success to whoever started the game.
    exit(1);
}
