// The game's outer loop: start up, run frames until a quit is asked for,
// shut down, and start again when a restart was asked for (the player
// switched between windowed and full-screen display). A display chosen on
// the command line holds for the first run only: a restart is the player
// choosing the other display on the options screen.
//
// Before all that, the game takes its save folder for itself (a second copy
// on it is refused) and clears what killed saves left there; SIGTERM and
// SIGINT then end it as the close button does.
#include "core/fatal.h"
#include "core/state.h"
#include "menus/options.h"
#include "platform/platform.h"
#include "save/players.h"
#include "save/savefile.h"
#include "save/scores.h"
#include "shell/cmdline.h"
#include "shell/fatal_ending.h"
#include "shell/loop.h"
#include "shell/startup.h"

static const char* const already_running_text =
    "Quorrin is already running. Please close the other copy of the game and try again.";

// Without a lock (no save folder, a file system that has no locks) the
// game runs as it always did; the players file then decides.
static void claim_save_folder()
{
    int locked = lock_save_folder();
    if (locked == -2) {
        const char* folder = save_folder();
        fatal_error(already_running_text,
                    std::string(folder ? folder : "") + save_lock_name + ": held by another copy");
    }
    if (locked == 0) {
        remove_save_leftovers(players_file);
        remove_save_leftovers(scores_file);
    }
}

int quorrin_main()
{
    install_fatal_ending();
    claim_save_folder();
    catch_end_signals(&quit_requested);
    do {
        if (start_game() < 0)
            return -1;
        // Start-up clears the quit flag; a signal that came meanwhile holds.
        if (end_signalled())
            quit_requested = true;
        run_main_loop();
        keep_option_changes();
        // A signal ends the game even when a restart was asked for.
        if (end_signalled())
            restart_requested = false;
        shut_down_game();
        display_choice = display_saved;
    } while (restart_requested);
    return 0;
}
