// The four profile slots in memory and the active one, apart from the file
// code: players.cpp reads and writes these slots as players.dat.
#include "save/players.h"

player_record players[player_slots];
int active_player = no_player;
player_record fallback_player = {0, 0, 0, 50, 0, 0, 0};

player_record* current_player()
{
    if (active_player >= 0 && active_player < player_slots)
        return &players[active_player];
    return &fallback_player;
}

void reset_player(player_record* r)
{
    *r = player_record{0, 0, 0, 50, 0, 0, 0};
}
