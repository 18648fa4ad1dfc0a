// Opening files whose path the player's folders decide: a read that cannot
// hang on something that is not a file, and the lock that keeps a second
// copy of the game off a save folder in use. Each call has a POSIX and a
// Windows form.
#include "platform/platform.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>

#ifdef _WIN32
static std::wstring wide(const char* utf8)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring w((size_t)n, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, &w[0], n);
    w.resize((size_t)n - 1);
    return w;
}
#endif

// ---- reading -------------------------------------------------------------

#ifdef _WIN32
FILE* open_regular_file(const char* path)
{
    FILE* f = _wfopen(wide(path).c_str(), L"rb");
    if (!f)
        return nullptr;
    // A device name (CON, a pipe) opens too; only a disk file is read.
    if (GetFileType((HANDLE)_get_osfhandle(_fileno(f))) != FILE_TYPE_DISK) {
        fclose(f);
        return nullptr;
    }
    return f;
}
#else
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
#endif

// ---- the lock --------------------------------------------------------------
// The lock is held on an open file, never closed: the system drops it when
// the process ends, however it ends.

#ifdef _WIN32
int lock_for_life(const std::string& path)
{
    HANDLE h = CreateFileW(wide(path.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    OVERLAPPED at = {};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        bool held = GetLastError() == ERROR_LOCK_VIOLATION;
        CloseHandle(h);
        return held ? -2 : -1;
    }
    return 0;
}
#else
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
#endif
