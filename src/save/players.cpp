// The player profiles in memory and in players.dat. (Loading and saving are
// being written; for now the game runs on the fallback record.)
#include "save/players.h"

player_record players[player_slots];
int active_player = no_player;
player_record fallback_player = {0, 0, 0, 50, 0, 0, 0};
uint32_t kept_word;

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
