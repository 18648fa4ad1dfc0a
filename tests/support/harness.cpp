// The test harness (described in harness.h): the game's own start-up,
// frame, drawing and shutdown as a session of the window kit.
#include "harness.h"

#include "core/state.h"
#include "testkit.h"

#include "gfx/vres.h"
#include "platform/platform.h"
#include "shell/input.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "ui/screen.h"

#include <cstdlib>

bool harness_fullscreen = false;

static std::string folder;

static void game_frame()
{
    run_frame();
}

static void close_game()
{
    shut_down_game();
    set_pointer_source(nullptr);
}

void harness_open(bool full_startup, screen* first)
{
    harness_close();
    keep_display_alive();
    error_dialogs = false;
    folder = make_temp_folder("harness");
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    // OpenAL on its null device, unless the test chose another backend.
    setenv("ALSOFT_DRIVERS", "null", 0);
    set_clock_source(hand_clock);
    set_pointer_source(harness_pointer);
    fullscreen_setting = harness_fullscreen;
    restart_requested = false;
    if (full_startup) {
        start_game(first);
    } else {
        init_platform(virtual_resolutions, 2.0f);
        if (first)
            push_screen(first);
    }
    begin_frames();
    session = {&game_window, game_frame, draw_frame, close_game};
}

const std::string& harness_folder()
{
    return folder;
}
