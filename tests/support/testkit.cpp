#include "testkit.h"

#include <cstdlib>
#include <string>

std::string make_temp_folder(const char* tag)
{
    std::string path = std::string("/tmp/quorrin-") + tag + "-XXXXXX";
    if (!mkdtemp(path.data()))
        std::abort();
    return path + "/";
}
