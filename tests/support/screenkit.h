// The screens kit: the screen stack and the widget layer on the window
// kit's window, for the widget tests, which link the widget layer and what
// is below it but nothing of the shell. It stands where the shell stands in
// the game: each frame runs the scheduler's tick and the tweens while game
// time runs and draws the top screen and the overlay; input from the kit's
// senders (glkit.h) goes to the top screen first and, when it is not
// handled there, to the overlay, pointer moves to both. Transitions detach
// that input for their fade, as in the game.
#pragma once

#include "glkit.h"

struct screen;

// Opens the kit's window at its default layout with the widget layer as
// the overlay (fading in from black), game time running and input
// attached, then pushes first. harness_close() ends it: the screens, the
// shown widgets, the queued tasks and the tweens are cleared.
void open_screens(screen* first);

// The kit draws every frame it steps, so a test that asks for the next
// frame to be drawn (the game's loop draws only when something asks) needs
// nothing more here.
void request_redraw();
