// The mode's values on the play engine and the request built from them
// (see state.h).
#include "play/state.h"

#include "save/players.h"

int mode_id = mode_none;
int features = 0;
float moves_left = 0;

puzzle_request current_request()
{
    const player_record* p = current_player();
    puzzle_request r;
    r.mode = mode_id;
    r.features = features;
    r.difficulty = p->difficulty;
    r.blue_seen = (p->progress & blue_bonus_seen) != 0;
    r.flowers_seen = (p->progress & flower_bonus_seen) != 0;
    r.moves_left = moves_left;
    return r;
}
