// The fuzz targets' temporary folder and file writing (see fuzzkit.h).
#include "fuzzkit.h"

#include "save/savefile.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// Makes one temporary folder per process on first use and builds the loaders' input files and save
// home under it.
const std::string& fuzz_folder()
{
    static std::string folder;
    if (folder.empty()) {
        // A writable array, since mkdtemp replaces the X's in place.
        char tmpl[] = "/tmp/quorrin-fuzz-XXXXXX";
        if (!mkdtemp(tmpl))
            abort();
        folder = std::string(tmpl) + "/";
    }
    return folder;
}

bool put_file(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(data, 1, size, f) == size;
    // Closes even after a short write; buffered bytes may fail only at this flush.
    return fclose(f) == 0 && ok;
}

std::string use_save_home()
{
    std::string home = fuzz_folder() + "home";
    // Must come before save_folder(), or the user's own saves could be used.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const char* folder = save_folder();
    if (!folder)
        abort();
    return folder;
}
