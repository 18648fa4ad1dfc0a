// The game itself, started with an empty save folder, writes the default
// players.dat and scores.dat before anything else; started with a damaged
// players.dat, it stops with the fatal error and leaves the file alone.
#include "savetest.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

typedef SaveTest Executable;

// Starts the game with this test's save folder and its standard error in
// a file; with_display false hides the X display from it.
static pid_t start_game_process(const std::string& home, const std::string& err_file,
                                bool with_display)
{
    std::string exe = std::string(binary_dir()) + "/quorrin";
    pid_t pid = fork();
    if (pid != 0)
        return pid;
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    if (!with_display)
        unsetenv("DISPLAY");
    int fd = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0)
        dup2(fd, 2);
    execl(exe.c_str(), exe.c_str(), (char*)nullptr);
    _exit(127);
}

// Waits up to seconds for the process to end; its wait status, or -1 when
// it still runs.
static int wait_for_exit(pid_t pid, double seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

TEST_F(Executable, FirstStartCreatesBothFiles)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    ASSERT_EQ(rmdir(folder.c_str()), 0); // the game makes the folder itself
    int64_t t0 = time(nullptr);
    pid_t pid = start_game_process(home, home + "/stderr.txt", true);
    ASSERT_GT(pid, 0);

    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(exists("players.dat") && exists("scores.dat")) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Still running a moment later: the files it wrote were good to load.
    int early = wait_for_exit(pid, 1.0);
    if (early == -1) {
        kill(pid, SIGTERM);
        wait_for_exit(pid, 10.0);
    }
    int64_t t1 = time(nullptr);
    EXPECT_EQ(early, -1) << "the game ended on its own";

    raw_record free4[4] = {};
    EXPECT_EQ(get("players.dat"), players_bytes(4, free4, 0));
    bytes scores = get("scores.dat");
    ASSERT_EQ(scores.size(), 128u);
    static const uint32_t defaults[8] = {750, 625, 500, 400, 300, 225, 150, 75};
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        const unsigned char* p = scores.data() + 16 * i;
        uint32_t score = p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
        uint32_t player = p[4] | p[5] << 8 | p[6] << 16 | (uint32_t)p[7] << 24;
        int64_t when = 0;
        for (int b = 7; b >= 0; b--)
            when = when << 8 | p[8 + b];
        EXPECT_EQ(score, defaults[i]);
        EXPECT_EQ(player, 0xffffffffu);
        EXPECT_GE(when, t0);
        EXPECT_LE(when, t1);
    }
}

TEST_F(Executable, ADamagedPlayersFileIsFatalAndKept)
{
    raw_record free4[4] = {};
    bytes cut = players_bytes(4, free4, 0);
    cut.pop_back(); // 87 bytes
    put("players.dat", cut);
    std::string err_file = home + "/stderr.txt";
    pid_t pid = start_game_process(home, err_file, false);
    ASSERT_GT(pid, 0);
    int status = wait_for_exit(pid, 30.0);
    if (status == -1) {
        kill(pid, SIGTERM);
        wait_for_exit(pid, 10.0);
        FAIL() << "the game did not stop";
    }
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::ifstream in(err_file);
    std::string err((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(err.find("Essential game files are missing or corrupt. Please re-install the "
                       "game and try again."),
              std::string::npos)
        << err;
    EXPECT_EQ(get("players.dat"), cut);
    EXPECT_FALSE(exists("scores.dat")); // step 2 never ran
}
