// The Race's two results screens: the race won (the train ahead, the sky
// through sunset to night, stars and fireworks) and the race lost (the car
// ahead, darkness, rain, thunder and lightning). The race screen
// (modes/race.h) sets race_lead and replaces itself with one of them.
#pragma once

struct screen;

extern screen race_won_screen;
extern screen race_lost_screen;

// Steps the car still had to drive when the race was won; the Race writes
// it just before it opens race_won_screen, the won scene sizes its
// fireworks by it.
extern int race_lead;
