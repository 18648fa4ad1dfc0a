// The game's outer loop: start up, run frames until a quit is asked for,
// shut down, and start again when a restart was asked for (the player
// switched between windowed and full-screen display). A display chosen on
// the command line holds for the first run only: a restart is the player
// choosing the other display on the options screen.
#include "shell/cmdline.h"
#include "shell/loop.h"
#include "shell/shell.h"
#include "shell/startup.h"

int quorrin_main()
{
    do {
        if (start_game() < 0)
            return -1;
        run_main_loop();
        shut_down_game();
        display_choice = display_saved;
    } while (restart_requested);
    return 0;
}
