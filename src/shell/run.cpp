// The game's outer loop: start up, run frames until a quit is asked for,
// shut down, and start again when a restart was asked for (the player
// switched between windowed and full-screen display).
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
    } while (restart_requested);
    return 0;
}
