// Where the menus lead that is not built yet: the screens of the player
// profiles, the options, the Race, the two challenges and the high scores.
// Each target is one line in targets.cpp; until its screen exists it leads
// back to the title, so every button returns safely.
#pragma once

struct screen;

extern screen* const players_target;        // the players screen
extern screen* const options_target;        // the options screen
extern screen* const race_target;           // the Race
extern screen* const time_challenge_target; // the Time Challenge
extern screen* const move_challenge_target; // the Move Challenge
extern screen* const scores_target;         // the high-score screen (enters final_score)

// "Begin!" with nobody in the active slot: the profile is chosen on the
// create-player screen, and the tutorial follows it.
void create_player_then_tutorial();
