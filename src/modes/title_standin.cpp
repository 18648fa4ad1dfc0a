// The stand-in title screen (described in title_standin.h).
#include "modes/title_standin.h"

#include "shell/screen.h"

// A pop asked for during the fade onto the screen would be ignored, so it
// waits for the first frame after it.
static void standin_draw()
{
    if (!screen_transition_running())
        pop_screen();
}

screen title_screen = {nullptr, nullptr, standin_draw, nullptr, nullptr,
                       nullptr, nullptr, nullptr, nullptr};
