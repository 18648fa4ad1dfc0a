// The shell's small services: its part of the fatal error, the save folder
// and its files, and the path of the game's data files.
#include "core/fatal.h"
#include "shell/shell.h"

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

// The folder is built anew on every call, so a folder removed while the
// game runs is made again before the next save.
const char* save_folder()
{
    static std::string folder;
    std::string base = user_data_folder();
    if (base.empty())
        return nullptr;
    folder = base + "/Vantrell Games";
    if (make_folder(folder) < 0)
        return nullptr;
    folder += "/Quorrin";
    if (make_folder(folder) < 0)
        return nullptr;
    folder += "/";
    return folder.c_str();
}

int open_save_file(const char* name, std::fstream& stream, bool for_writing)
{
    const char* folder = save_folder();
    if (!folder)
        return -1;
    std::string path = std::string(folder) + name;
    return open_stream(stream, path, (for_writing ? std::ios::out : std::ios::in) | std::ios::binary)
               ? 0
               : -1;
}

std::string asset_path(const char* relative)
{
    return data_folder() + relative;
}
