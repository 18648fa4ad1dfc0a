// The game-state word and the global flags (described in core/state.h).
#include "core/state.h"

uint32_t game_state = 0;
std::atomic<bool> quit_requested{false};
bool restart_requested = false;
bool fullscreen_setting = false;
