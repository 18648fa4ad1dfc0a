// The credits: who made the game, over the scores background, with the
// studio logo (its eyes follow the pointer, a click pokes it) and "Back"
// to the title. Reached by three quick clicks on the logo of the title.
#pragma once

#include "ui/widget.h"

struct screen;

extern screen credits_screen;

// "Credits", the four lines and "Back", in their order from the top.
extern msg credits_title, credits_game, credits_by, credits_author, credits_at;
extern button credits_back;
