// The tutorial: the three built-in lessons in turn, each with its line of
// explanation beside the buttons, from the active player's tutorial_step
// (the lessons completed, kept in the players file, so a player who quits
// comes back to the same lesson). A solved lesson ends with "Well done!"
// ("You're ready to race!" after the last); "Skip" counts as solving it.
// Moving past the last lesson makes the Race available. "Quit" and Escape
// go to the title screen.
#pragma once

#include "ui/widget.h"

struct screen;

extern screen tutorial_screen;

constexpr int lesson_count = 3;

// Its two buttons at the bottom right and the lesson's line to their left.
extern button tutorial_skip;
extern button tutorial_quit;
extern msg lesson_label;
