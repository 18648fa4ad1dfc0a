// Files by their UTF-8 paths on Windows: every path becomes UTF-16 for the
// wide-character call, so no name depends on the ANSI code page.
#include "platform/platform.h"
#include "platform/wide_win.h"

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
