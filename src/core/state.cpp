// The shell's global state words and flags (described in shell.h).
#include "shell/shell.h"

uint32_t game_state = 0;
std::atomic<bool> quit_requested{false};
bool restart_requested = false;
bool fullscreen_setting = false;
