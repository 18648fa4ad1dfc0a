// The console on Windows. quorrin.exe is a windowed program, so no console
// opens with it; started from one, it has no standard output unless the
// shell redirected it. Then it joins the shell's console and points the C
// streams at it. Output already going to a file or a pipe is left there.
#include "platform/platform.h"

#include <windows.h>

#include <cstdio>

static bool goes_somewhere(DWORD which)
{
    HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

void join_parent_console()
{
    bool out = goes_somewhere(STD_OUTPUT_HANDLE), err = goes_somewhere(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!out)
        std::freopen("CONOUT$", "w", stdout);
    if (!err)
        std::freopen("CONOUT$", "w", stderr);
}
