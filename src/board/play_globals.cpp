// The play engine's values the scoring shares (see play_globals.h).
#include "board/play_globals.h"

board* current_board = nullptr;
unsigned score = 0;
unsigned shown_score = 0;
