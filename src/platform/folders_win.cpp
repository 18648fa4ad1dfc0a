// Where the game's files are on Windows: its data beside the executable,
// its saves in the user's roaming application-data folder. The all-users
// folder is not writable by an ordinary user on current Windows, and a
// game that cannot save loses every player's progress.
#include "platform/platform.h"
#include "platform/wide_win.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

const std::string& data_folder()
{
    static std::string folder;
    static bool known = false;
    if (!known) {
        known = true;
        // The path may be longer than MAX_PATH; grow until it fits.
        std::wstring buf(MAX_PATH, L'\0');
        for (;;) {
            DWORD n = GetModuleFileNameW(nullptr, buf.data(), (DWORD)buf.size());
            if (n == 0)
                return folder;
            if (n < buf.size()) {
                buf.resize(n);
                break;
            }
            buf.resize(buf.size() * 2);
        }
        size_t slash = buf.find_last_of(L"\\/");
        if (slash != std::wstring::npos)
            folder = narrow(buf.substr(0, slash + 1).c_str());
    }
    return folder;
}

std::string user_data_folder()
{
    PWSTR path = nullptr;
    std::string folder;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &path) == S_OK)
        folder = narrow(path);
    CoTaskMemFree(path);
    while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

static bool is_folder(const std::wstring& path)
{
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int make_folder(const std::string& path)
{
    if (path.empty())
        return -1;
    std::wstring wide = widen(path);
    // Create each missing ancestor in turn, from the top down. The drive
    // or the share at the top cannot be made; they exist or the end fails.
    for (size_t i = 1; i <= wide.size(); i++) {
        if (i < wide.size() && wide[i] != L'\\' && wide[i] != L'/')
            continue;
        std::wstring part = wide.substr(0, i);
        if (!is_folder(part))
            CreateDirectoryW(part.c_str(), nullptr);
    }
    return is_folder(wide) ? 0 : -1;
}
