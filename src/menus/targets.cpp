// The menus' targets (described in targets.h).
#include "menus/targets.h"

#include "menus/options.h"
#include "menus/players.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/challenge.h"
#include "modes/race.h"
#include "modes/tutorial.h"
#include "shell/screen.h"

// Address constants, set before any constructor runs.
screen* const players_target = &players_screen;
screen* const options_target = &options_screen;
screen* const race_target = &race_screen;
screen* const time_challenge_target = &time_challenge_screen;
screen* const move_challenge_target = &move_challenge_screen;
// Opening it enters final_score into the table unless that is -1, so a visit just to look must set
// -1 first.
screen* const scores_target = &scores_screen;

void create_player_then_tutorial()
{
    // Stored before the switch, so it is in place however soon the next screen reads it.
    after_create = &tutorial_screen;
    replace_screen(&create_player_screen);
}
