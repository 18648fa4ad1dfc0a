// Where the game's files are: its data beside the executable, its saves in
// the user's data folder. Linux has no all-users application-data folder
// that ordinary users may write to, so saves go to the per-user one that
// the XDG base-directory convention names.
#include "platform/platform.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

const std::string& data_folder()
{
    static std::string folder;
    static bool known = false;
    if (!known) {
        known = true;
        char buf[4096];
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        if (n > 0) {
            std::string exe(buf, (size_t)n);
            size_t slash = exe.rfind('/');
            if (slash != std::string::npos)
                folder = exe.substr(0, slash + 1);
        }
    }
    return folder;
}

std::string user_data_folder()
{
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = getenv("HOME");
    if (home && home[0] == '/') {
        std::string base = home;
        if (base.size() > 1 && base.back() == '/')
            base.pop_back();
        return (base == "/" ? "" : base) + "/.local/share";
    }
    return "";
}

static bool is_folder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int make_folder(const std::string& path)
{
    if (path.empty())
        return -1;
    // Create each missing ancestor in turn, from the top down.
    for (size_t i = 1; i <= path.size(); i++) {
        if (i < path.size() && path[i] != '/')
            continue;
        std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return -1;
    }
    return is_folder(path) ? 0 : -1;
}
