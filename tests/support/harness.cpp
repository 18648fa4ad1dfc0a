// The test harness (described in harness.h): the game's own start-up,
// frame, drawing and shutdown as a session of the window kit.
#include "harness.h"

#include "core/state.h"
#include "testkit.h"

#include "boardview/view.h"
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
    // The game shuts down while it still reads the pointer from the kit; the source is cleared
    // afterwards.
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
    // Clock and pointer are replaced before the start-up below, so whatever it reads already comes
    // from the kit.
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
    // Filled in last, after start-up has returned. The address of game_window goes in, not its
    // value, so a window opened later is followed.
    session = {&game_window, game_frame, draw_frame, close_game};
}

const std::string& harness_folder()
{
    return folder;
}

// ---- frames --------------------------------------------------------------

std::string still_copy_mismatch()
{
    int w, h;
    // The declarators run left to right and each read draws the picture again, which makes these
    // the first, second and third frame.
    std::vector<uint8_t> found = read_pixels(&w, &h), making = read_pixels(&w, &h),
                         from_copy = read_pixels(&w, &h);
    // Asked before the layer-by-layer drawing below, which is a draw of its own and could change
    // the answer.
    bool copied = still_layer_copied();
    keep_still_layer = false;
    std::vector<uint8_t> plain = read_pixels(&w, &h);
    keep_still_layer = true;
    std::string wrong;
    const std::vector<uint8_t>* frames[3] = {&found, &making, &from_copy};
    const char* names[3] = {"the first frame", "the frame making the copy", "the frame from the copy"};
    for (int k = 0; k < 3; k++) {
        const std::vector<uint8_t>& f = *frames[k];
        for (size_t i = 0; i < f.size() && i < plain.size(); i++)
            if (f[i] != plain[i]) {
                // Four bytes a pixel: at width 960, byte 3850 belongs to pixel 962, reported as
                // (2, 1).
                size_t p = i / 4;
                wrong += std::string(names[k]) + " differs at pixel (" + std::to_string(p % w) + ", "
                       + std::to_string(p / w) + "); ";
                break;
            }
    }
    if (!copied)
        wrong += "the still layer was not taken from its copy";
    return wrong;
}
