// The modal error box. Linux has no system message box, so this runs the
// first dialog program it finds, with the text as one argument (never
// through a shell, so no character of the text is interpreted), and waits
// for the player to close it.
#include "platform/platform.h"

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

extern char** environ;

bool error_dialogs = true;

int show_error_dialog(const char* title, const char* text)
{
    if (!error_dialogs)
        return -1;
    const char* display = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    if (!(display && display[0]) && !(wayland && wayland[0]))
        return -1;

    std::string title_arg = std::string("--title=") + title;
    std::string text_arg = std::string("--text=") + text;
    const char* zenity[] = {"zenity", "--error", "--no-markup", title_arg.c_str(),
                            text_arg.c_str(), nullptr};
    const char* kdialog[] = {"kdialog", "--title", title, "--error", text, nullptr};
    const char* xmessage[] = {"xmessage", "-center", "-title", title,
                              "-buttons", "OK:0", "-default", "OK", text, nullptr};
    const char* const* programs[] = {zenity, kdialog, xmessage};

    for (const char* const* argv : programs) {
        pid_t pid;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, (char* const*)argv, environ) != 0)
            continue;
        int status = 0;
        if (waitpid(pid, &status, 0) < 0)
            return -1;
        // 127 is the child's "could not run it"; try the next program.
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            continue;
        return 0;
    }
    return -1;
}
