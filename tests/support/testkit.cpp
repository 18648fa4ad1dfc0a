#include "testkit.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

const char* testdata_dir()
{
    const char* other = getenv("QUORRIN_TESTDATA");
    return other && other[0] ? other : QUORRIN_TESTDATA;
}

bool in_ci()
{
    const char* ci = getenv("CI");
    return ci && std::string(ci) == "true";
}

std::string make_temp_folder(const char* tag)
{
    std::string path = std::string("/tmp/quorrin-") + tag + "-XXXXXX";
    if (!mkdtemp(path.data()))
        std::abort();
    return path + "/";
}

std::vector<unsigned char> read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

bool write_bytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}

