#include "testkit.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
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

#ifdef _WIN32
// Windows has no mkdtemp: a new name until one is free, in the user's own
// temporary folder (whose path may hold any letters: kept as UTF-8).
std::string make_temp_folder(const char* tag)
{
    std::filesystem::path base = std::filesystem::temp_directory_path();
    std::random_device seed;
    for (int tries = 0; tries < 100; tries++) {
        std::filesystem::path path = base / (std::string("quorrin-") + tag + "-" +
                                             std::to_string(seed() % 1000000000u));
        std::error_code failed;
        if (std::filesystem::create_directory(path, failed)) {
            std::u8string name = path.u8string();
            return std::string(name.begin(), name.end()) + "/";
        }
    }
    std::abort();
}
#else
std::string make_temp_folder(const char* tag)
{
    std::string path = std::string("/tmp/quorrin-") + tag + "-XXXXXX";
    if (!mkdtemp(path.data()))
        std::abort();
    return path + "/";
}
#endif

// Paths are UTF-8, as in the game: on Windows that is not the code page a
// narrow stream would take.
static std::filesystem::path utf8_path(const std::string& path)
{
    return std::filesystem::path((const char8_t*)path.c_str());
}

std::vector<unsigned char> read_bytes(const std::string& path)
{
    std::ifstream in(utf8_path(path), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

bool write_bytes(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::ofstream out(utf8_path(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

std::string read_file(const std::string& path)
{
    std::ifstream in(utf8_path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(utf8_path(path), std::ios::binary | std::ios::trunc);
    out << text;
    return bool(out);
}


#ifndef _WIN32
bool refuses_fifo_in_time(const std::string& path, const std::function<void()>& read,
                          double seconds)
{
    if (mkfifo(path.c_str(), 0600) != 0)
        return false;
    std::atomic<bool> done{false};
    std::thread reader([&] {
        read();
        done = true;
    });
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    bool in_time = done;
    // A reader that waits in open is let go by a writer that comes and
    // leaves at once; it then reads the end of the stream.
    while (!done) {
        int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            close(fd);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    reader.join();
    return in_time;
}
#endif
