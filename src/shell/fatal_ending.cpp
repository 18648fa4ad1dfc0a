// The shell's part of the fatal error: what every fatal ending closes, and
// the dialog it shows.
#include "shell/fatal_ending.h"

#include "core/fatal.h"

#include "audio/sound.h"
#include "platform/platform.h"
#include "shell/assets.h"

// Whatever fails, the workers decoding pictures and sounds ahead are
// stopped and joined first: exit destroys static objects that a running
// worker may still use. The device is closed as at shutdown, so that
// OpenAL does not end the program with a complaint of its own.
static void close_devices()
{
    stop_decoding_ahead();
    stop_all();
    free_sounds();
    shutdown_sound();
}

static void show_fatal_dialog(const char* text)
{
    show_error_dialog("Fatal Error", text);
}

void install_fatal_ending()
{
    fatal_ending.close_devices = close_devices;
    fatal_ending.show = show_fatal_dialog;
}
