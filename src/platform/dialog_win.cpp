// The modal error box on Windows: the system's own message box, in front
// of every window of the game, with its error icon.
#include "platform/platform.h"
#include "platform/wide_win.h"

#include <windows.h>

bool error_dialogs = true;

int show_error_dialog(const char* title, const char* text)
{
    if (!error_dialogs)
        return -1;
    int answer = MessageBoxW(nullptr, widen(text).c_str(), widen(title).c_str(),
                             MB_OK | MB_ICONERROR | MB_TASKMODAL | MB_SETFOREGROUND);
    return answer != 0 ? 0 : -1;
}
