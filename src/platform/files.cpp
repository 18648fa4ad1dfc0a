// Files by their paths on POSIX systems, where a path is already the bytes
// the system takes: the opens, the replacing rename, the pieces of a save
// that must reach the disk, a read that cannot hang on something that is
// not a file, and the lock that keeps a second copy of the game off a save
// folder in use.
#include "platform/platform.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

FILE* open_file(const std::string& path, const char* mode)
{
    return std::fopen(path.c_str(), mode);
}

bool open_stream(std::fstream& stream, const std::string& path, std::ios::openmode mode)
{
    // A path made from UTF-8 bytes: the same bytes here, UTF-16 on Windows.
    stream.open(std::filesystem::path((const char8_t*)path.c_str()), mode);
    return stream.is_open();
}

int rename_file(const char* from, const char* to)
{
    return std::rename(from, to) == 0 ? 0 : -1;
}

int remove_file(const char* path)
{
    return unlink(path) == 0 ? 0 : -1;
}

bool path_missing(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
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

int write_new_file(const std::string& path, const unsigned char* data, int size,
                   const std::string& like)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    // A player who made players.dat private keeps it private.
    struct stat old;
    bool ok = stat(like.c_str(), &old) != 0 || fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && write_all(fd, data, size) == 0;
    ok = ok && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    return ok ? 0 : -4;
}

// A player who keeps players.dat elsewhere and links to it expects the
// linked file to change, not the link to be replaced by a copy.
std::string link_target(const std::string& path)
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

// Not every file system can flush a folder; the new file is in place
// either way, so a failure here is not reported.
void sync_folder(const std::string& folder)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

long process_id()
{
    return (long)getpid();
}

FILE* open_regular_file(const char* path)
{
    // Without O_NONBLOCK the open of a FIFO waits for a writer that never
    // comes; with it, the open returns and fstat tells what it is.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st;
    int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        errno = EINVAL;
        return nullptr;
    }
    FILE* f = fdopen(fd, "rb");
    if (!f)
        close(fd);
    return f;
}

std::vector<std::string> regular_files_in(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return names;
    std::string at = folder;
    if (!at.empty() && at.back() != '/')
        at += '/';
    while (dirent* e = readdir(dir)) {
        struct stat st;
        if (lstat((at + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(e->d_name);
    }
    closedir(dir);
    return names;
}

// The lock is held on an open file, never closed: the system drops it when
// the process ends, however it ends.
int lock_for_life(const std::string& path)
{
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    // flock, not fcntl: an fcntl lock would go the moment any other
    // descriptor of the file in this process is closed.
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? -2 : -1;
    }
    return 0;
}
