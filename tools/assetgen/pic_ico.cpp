// The Windows icon file, windows/quorrin.ico (apart from icons/, which is
// installed as it stands on Linux): the application icon's own
// PNG pictures of the sizes Windows asks for, packed as they are (an icon
// file may hold PNG pictures since Windows Vista), so each size is the one
// painted for it, never rescaled.
#include "pic_parts.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Explorer, the taskbar and the title bar use these.
static const int ico_sizes[] = {16, 24, 32, 48, 64, 128, 256};

static void put16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back((unsigned char)(v & 0xff));
    out.push_back((unsigned char)((v >> 8) & 0xff));
}

static void put32(std::vector<unsigned char>& out, uint32_t v)
{
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

int gen_windows_icon(const std::string& out)
{
    const int count = (int)(sizeof ico_sizes / sizeof ico_sizes[0]);
    std::vector<std::vector<unsigned char>> pictures;
    for (int size : ico_sizes) {
        char name[128];
        std::snprintf(name, sizeof name, "/icons/hicolor/%dx%d/apps/%s.png", size, size,
                      QUORRIN_APP_ID);
        std::ifstream in(out + name, std::ios::binary);
        if (!in)
            return -1;
        pictures.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The header, one directory entry per picture, then the pictures.
    std::vector<unsigned char> ico;
    put16(ico, 0);
    put16(ico, 1); // an icon, not a cursor
    put16(ico, (unsigned)count);
    uint32_t offset = 6 + 16 * (uint32_t)count;
    for (int i = 0; i < count; i++) {
        int size = ico_sizes[i];
        ico.push_back((unsigned char)(size >= 256 ? 0 : size)); // 0 means 256
        ico.push_back((unsigned char)(size >= 256 ? 0 : size));
        ico.push_back(0); // no palette
        ico.push_back(0);
        put16(ico, 1);  // planes
        put16(ico, 32); // bits per pixel
        put32(ico, (uint32_t)pictures[i].size());
        put32(ico, offset);
        offset += (uint32_t)pictures[i].size();
    }
    for (const auto& p : pictures)
        ico.insert(ico.end(), p.begin(), p.end());
    std::filesystem::create_directories(out + "/windows");
    std::ofstream file(out + "/windows/quorrin.ico", std::ios::binary | std::ios::trunc);
    file.write((const char*)ico.data(), (std::streamsize)ico.size());
    return file ? 0 : -4;
}
