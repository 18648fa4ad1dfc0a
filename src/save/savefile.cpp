// Reading and atomically replacing the save files (see savefile.h).
#include "save/savefile.h"

#include "platform/platform.h"
#include "shell/shell.h"

int (*save_rename)(const char* from, const char* to) = rename_file;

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
    return path_missing(std::string(folder) + name);
}

// The temporary sits beside the file it replaces (a linked players.dat is
// changed where it really is), so that the rename stays on one file system.
static std::string temp_path_for(const std::string& target)
{
    return target + ".tmp-" + std::to_string(process_id());
}

std::string save_temp_path(const char* name)
{
    const char* folder = save_folder();
    return folder ? temp_path_for(link_target(std::string(folder) + name)) : "";
}

int write_save_file(const char* name, const unsigned char* data, int size)
{
    // The folder buffer is rebuilt by every save_folder() call; keep a copy.
    const char* found = save_folder();
    if (!found)
        return -1;
    std::string path = link_target(std::string(found) + name);
    std::string folder = path.substr(0, path.find_last_of("/\\") + 1);
    std::string tmp = temp_path_for(path);

    int written = write_new_file(tmp, data, size, path);
    if (written == -1)
        return -1;
    if (written < 0 || save_rename(tmp.c_str(), path.c_str()) != 0) {
        remove_file(tmp.c_str());
        return -4;
    }
    sync_folder(folder);
    return 0;
}
