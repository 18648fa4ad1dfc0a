// The play engine's shared values (see play_globals.h).
#include "board/play_globals.h"

int mode_id = mode_none;
int features = 0;
float moves_left = 0;

board* current_board = nullptr;
unsigned score = 0;
unsigned shown_score = 0;
