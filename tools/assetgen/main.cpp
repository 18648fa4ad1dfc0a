// assetgen OUT: writes the game's pictures, font and sounds into OUT/img and
// OUT/snd, creating the folders, and the desktop's application icons into
// OUT/icons (installed apart from the game's data).
#include "assetgen.h"
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_FOLDER\n");
        return 2;
    }
    std::string out = argv[1];
    std::filesystem::create_directories(out + "/img");
    std::filesystem::create_directories(out + "/snd");
    if (gen_pictures(out) < 0 || gen_font(out) < 0 || gen_sounds(out) < 0)
        return 1;
    return 0;
}
