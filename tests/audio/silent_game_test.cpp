// The game itself, started without a sound device, or with one damaged
// sound file, shows its notice once and runs on silently. Each test starts
// the real executable (under the test's X display), lets it run for a few
// seconds, reads its standard error and ends it.

#include "audiokit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Starts exe with the given OpenAL backend, saves in home, standard error
// into err_file.
pid_t start_game(const std::string& exe, const std::string& home, const std::string& err_file,
                 const char* backend)
{
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("ALSOFT_DRIVERS", backend, 1);
    unsetenv("ALSOFT_CONF");
    int fd = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0)
        dup2(fd, 2);
    execl(exe.c_str(), exe.c_str(), (char*)nullptr);
    _exit(127);
}

// Lets the game run for seconds; true when it is still running then. The
// game is ended either way.
bool still_runs_after(pid_t pid, double seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGTERM);
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return true;
}

std::string read_text(const std::string& path)
{
    std::vector<unsigned char> b = read_bytes(path);
    return std::string(b.begin(), b.end());
}

struct SilentGame : ::testing::Test {
    std::string home = make_temp_folder("silenthome");
    void SetUp() override
    {
        if (!getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display: run under xvfb-run";
        if (!fs::exists(std::string(binary_dir()) + "/quorrin"))
            GTEST_SKIP() << "the game is not built";
    }
};

TEST_F(SilentGame, RunsWithoutASoundDevice)
{
    std::string err = home + "stderr.txt";
    pid_t pid = start_game(std::string(binary_dir()) + "/quorrin", home, err, "none");
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(still_runs_after(pid, 3.0)) << read_text(err);
    std::string text = read_text(err);
    EXPECT_EQ(count_of(text, init_notice), 1) << text;
    EXPECT_EQ(count_of(text, files_notice), 0) << text;
    EXPECT_EQ(count_of(text, "Fatal"), 0) << text;
}

// A copy of the game whose snd/ has one cut file: one notice, and it runs.
TEST_F(SilentGame, RunsWithADamagedSoundFile)
{
    std::string dir = make_temp_folder("silentgame");
    fs::copy_file(std::string(binary_dir()) + "/quorrin", dir + "quorrin");
    fs::permissions(dir + "quorrin", fs::perms::owner_exec, fs::perm_options::add);
    fs::create_directory_symlink(std::string(binary_dir()) + "/img", dir + "img");
    std::string tones = make_tone_folder("silenttones");
    ASSERT_FALSE(tones.empty());
    fs::rename(tones + "snd", dir + "snd");
    std::vector<unsigned char> cut = read_bytes(dir + "snd/pop1.ogg");
    cut.resize(cut.size() / 2);
    ASSERT_TRUE(write_bytes(dir + "snd/pop1.ogg", cut));

    std::string err = home + "stderr.txt";
    pid_t pid = start_game(dir + "quorrin", home, err, "null");
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(still_runs_after(pid, 3.0)) << read_text(err);
    std::string text = read_text(err);
    EXPECT_EQ(count_of(text, files_notice), 1) << text;
    EXPECT_EQ(count_of(text, init_notice), 0) << text;
    EXPECT_EQ(count_of(text, "Fatal"), 0) << text;
}

} // namespace
