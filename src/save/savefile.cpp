// Reading and atomically replacing the save files, the folder's lock and
// the clearing of temporaries that a killed save left (see savefile.h).
#include "save/savefile.h"

#include "platform/platform.h"

// ---- the folder ----------------------------------------------------------
// The folder is built anew on every call, so a folder removed while the
// game runs is made again before the next save.
const char* save_folder()
{
    static std::string folder;
    std::string base = user_data_folder();
    if (base.empty())
        return nullptr;
    folder = base + "/Vantrell Games";
    if (make_folder(folder) < 0)
        return nullptr;
    folder += "/Quorrin";
    if (make_folder(folder) < 0)
        return nullptr;
    folder += "/";
    return folder.c_str();
}

int open_save_file(const char* name, std::fstream& stream, bool for_writing)
{
    const char* folder = save_folder();
    if (!folder)
        return -1;
    std::string path = std::string(folder) + name;
    return open_stream(stream, path, (for_writing ? std::ios::out : std::ios::in) | std::ios::binary)
               ? 0
               : -1;
}

// ---- the files -----------------------------------------------------------
int (*save_rename)(const char* from, const char* to) = rename_file;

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
    return path_missing(std::string(folder) + name);
}

// The temporary sits beside the file it replaces (a linked players.dat is
// changed where it really is), so that the rename stays on one file system.
// It is named after the file and the saving process.
static const char temp_mark[] = ".tmp-";

static std::string temp_path_for(const std::string& target)
{
    return target + temp_mark + std::to_string(process_id());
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
    int removed = 0;
    // Only regular files: a folder or a link of that name is not a save's.
    for (const std::string& entry : regular_files_in(folder)) {
        if (entry.size() <= prefix.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
            entry == own ||
            entry.find_first_not_of("0123456789", prefix.size()) != std::string::npos)
            continue;
        if (remove_file((folder + entry).c_str()) == 0)
            removed++;
    }
    return removed;
}
