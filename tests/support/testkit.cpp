#include "testkit.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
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
