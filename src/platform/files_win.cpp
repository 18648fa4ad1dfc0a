// Files by their UTF-8 paths on Windows: every path becomes UTF-16 for the
// wide-character call, so no name depends on the ANSI code page.
#include "platform/platform.h"
#include "platform/wide_win.h"

#include <io.h>
#include <windows.h>

#include <filesystem>

FILE* open_file(const std::string& path, const char* mode)
{
    return _wfopen(widen(path).c_str(), widen(mode).c_str());
}

bool open_stream(std::fstream& stream, const std::string& path, std::ios::openmode mode)
{
    stream.open(std::filesystem::path(widen(path)), mode);
    return stream.is_open();
}

int rename_file(const char* from, const char* to)
{
    // Write-through: the move is on the disk when the call returns.
    return MoveFileExW(widen(from).c_str(), widen(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : -1;
}

int remove_file(const char* path)
{
    return DeleteFileW(widen(path).c_str()) ? 0 : -1;
}

bool path_missing(const std::string& path)
{
    if (GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return false;
    DWORD err = GetLastError();
    return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
}

int write_new_file(const std::string& path, const unsigned char* data, int size,
                   const std::string&)
{
    HANDLE h = CreateFileW(widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    bool ok = true;
    while (ok && size > 0) {
        DWORD wrote = 0;
        ok = WriteFile(h, data, (DWORD)size, &wrote, nullptr) && wrote > 0;
        data += wrote;
        size -= (int)wrote;
    }
    ok = ok && FlushFileBuffers(h);
    ok = CloseHandle(h) && ok;
    return ok ? 0 : -4;
}

std::string link_target(const std::string& path)
{
    return path;
}

// MOVEFILE_WRITE_THROUGH has already put the rename on the disk.
void sync_folder(const std::string&)
{
}

long process_id()
{
    return (long)GetCurrentProcessId();
}

FILE* open_regular_file(const char* path)
{
    FILE* f = _wfopen(widen(path).c_str(), L"rb");
    if (!f)
        return nullptr;
    // A device name (CON, a pipe) opens too; only a disk file is read.
    if (GetFileType((HANDLE)_get_osfhandle(_fileno(f))) != FILE_TYPE_DISK) {
        fclose(f);
        return nullptr;
    }
    return f;
}

std::vector<std::string> regular_files_in(const std::string& folder)
{
    std::vector<std::string> names;
    std::string at = folder;
    if (!at.empty() && at.back() != '/' && at.back() != '\\')
        at += '\\';
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(widen(at + "*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        // Folders and links (reparse points) are not anyone's save.
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                        FILE_ATTRIBUTE_DEVICE)))
            names.push_back(narrow(found.cFileName));
    } while (FindNextFileW(h, &found));
    FindClose(h);
    return names;
}

// The lock is held on an open handle, never closed: the system drops it
// when the process ends, however it ends.
int lock_for_life(const std::string& path)
{
    HANDLE h = CreateFileW(widen(path).c_str(), GENERIC_READ | GENERIC_WRITE,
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
