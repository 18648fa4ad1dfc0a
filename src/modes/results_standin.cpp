// A stand-in, replaced by the results screens: two empty screens in their place and the lead they read, so that the Race links and its tests can see which one it opened.
#include "modes/results.h"

#include "shell/screen.h"

screen race_won_screen = {};
screen race_lost_screen = {};
int race_lead = 0;
