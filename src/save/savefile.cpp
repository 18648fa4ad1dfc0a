// Reading and atomically replacing the save files (see savefile.h).
#include "save/savefile.h"

#include "shell/shell.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int (*save_rename)(const char* from, const char* to) = rename;

int read_save_file(const char* name, unsigned char* buf, int size)
{
    std::fstream in;
    if (open_save_file(name, in, false) < 0)
        return -1;
    in.read((char*)buf, size);
    return (int)in.gcount();
}

bool save_file_missing(const char* name)
{
    const char* folder = save_folder();
    if (!folder)
        return false;
    std::string path = std::string(folder) + name;
    struct stat st;
    return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

static std::string temp_path_in(const std::string& folder, const char* name)
{
    return folder + name + ".tmp-" + std::to_string((long)getpid());
}

std::string save_temp_path(const char* name)
{
    const char* folder = save_folder();
    return folder ? temp_path_in(folder, name) : "";
}

static int write_all(int fd, const unsigned char* data, int size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, (size_t)size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        data += n;
        size -= (int)n;
    }
    return 0;
}

// Flushes the folder itself, so that the rename survives a power loss. Not
// every file system can do this for a folder; the new file is in place
// either way, so a failure here is not reported.
static void sync_folder(const char* folder)
{
    int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

int write_save_file(const char* name, const unsigned char* data, int size)
{
    // The folder buffer is rebuilt by every save_folder() call; keep a copy.
    const char* found = save_folder();
    if (!found)
        return -1;
    std::string folder = found;
    std::string tmp = temp_path_in(folder, name);
    std::string path = folder + name;

    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    bool ok = write_all(fd, data, size) == 0;
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && save_rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(tmp.c_str());
        return -4;
    }
    sync_folder(folder.c_str());
    return 0;
}
