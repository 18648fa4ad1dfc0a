// Reading and atomically replacing the save files, the folder's lock and
// the clearing of temporaries that a killed save left (see savefile.h).
#include "save/savefile.h"

#include "platform/platform.h"
#include "shell/shell.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int (*save_rename)(const char* from, const char* to) = rename;

int read_save_file(const char* name, unsigned char* buf, int size)
{
    const char* folder = save_folder();
    if (!folder)
        return -1;
    std::string path = std::string(folder) + name;
    FILE* in = open_regular_file(path.c_str());
    if (!in)
        return -1;
    size_t n = std::fread(buf, 1, (size_t)size, in);
    bool failed = std::ferror(in) != 0;
    std::fclose(in);
    return failed ? -1 : (int)n;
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

// Where a save of path really goes. A player who keeps players.dat
// elsewhere and links to it expects the linked file to change, not the link
// to be replaced by a copy; so links are followed, to a file that need not
// exist yet. A chain that does not end is left as it stands.
static std::string save_target(const std::string& path)
{
    std::string at = path;
    for (int hops = 0; hops < 32; hops++) {
        char link[4096];
        ssize_t n = readlink(at.c_str(), link, sizeof link - 1);
        if (n < 0)
            return at;
        link[n] = 0;
        if (link[0] == '/')
            at = link;
        else
            at = at.substr(0, at.rfind('/') + 1) + link;
    }
    return path;
}

// The temporary sits beside the file it replaces, so that the rename stays
// on one file system. It is named after the file and the saving process.
static const char temp_mark[] = ".tmp-";

static std::string temp_path_for(const std::string& target)
{
    return target + temp_mark + std::to_string((long)getpid());
}

std::string save_temp_path(const char* name)
{
    const char* folder = save_folder();
    return folder ? temp_path_for(save_target(std::string(folder) + name)) : "";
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
    std::string path = save_target(std::string(found) + name);
    std::string folder = path.substr(0, path.rfind('/') + 1);
    std::string tmp = temp_path_for(path);

    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // The new file keeps the old one's permissions: a player who made
    // players.dat private keeps it private.
    struct stat old;
    bool ok = stat(path.c_str(), &old) != 0 || fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && write_all(fd, data, size) == 0;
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

int lock_save_folder()
{
    const char* folder = save_folder();
    if (!folder)
        return -1;
    return lock_for_life(std::string(folder) + save_lock_name);
}

int remove_save_leftovers(const char* name)
{
    const char* found = save_folder();
    if (!found)
        return -1;
    std::string folder = found;
    std::string own = temp_path_for(name);
    std::string prefix = std::string(name) + temp_mark;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return -1;
    int removed = 0;
    while (dirent* e = readdir(dir)) {
        std::string entry = e->d_name;
        if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
            entry == own ||
            entry.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        // Only a file: a folder or a link of that name is not a save's.
        std::string path = folder + entry;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0)
            removed++;
    }
    closedir(dir);
    return removed;
}
