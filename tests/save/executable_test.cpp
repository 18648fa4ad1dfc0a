// The game itself, started with an empty save folder, writes the default
// players.dat and scores.dat before anything else; started with a damaged
// players.dat, it stops with the fatal error and leaves the file alone.
#include "savetest.h"

#include "game_process.h"

#include <chrono>
#include <ctime>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

typedef SaveTest Executable;

// The game with this test's save folder and its standard error in a file;
// with_display false hides the X display from it.
static game_launch launch(const std::string& home, const std::string& err_file,
                          bool with_display)
{
    game_launch how;
    how.saves = home;
    how.err_file = err_file;
    how.with_display = with_display;
    return how;
}

TEST_F(Executable, FirstStartCreatesBothFiles)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    ASSERT_EQ(rmdir(folder.c_str()), 0); // the game makes the folder itself
    int64_t t0 = time(nullptr);
    game_process game;
    ASSERT_TRUE(game.start(launch(home, home + "/stderr.txt", true)));

    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!(exists("players.dat") && exists("scores.dat")) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Still running a moment later: the files it wrote were good to load.
    bool still_running = game.runs_for(1.0);
    int64_t t1 = time(nullptr);
    EXPECT_TRUE(still_running) << "the game ended on its own";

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
    game_process game;
    ASSERT_TRUE(game.start(launch(home, err_file, false)));
    if (!game.wait(30.0)) {
        game.stop();
        FAIL() << "the game did not stop";
    }
    int status = game.status;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    std::string err = read_file(err_file);
    EXPECT_NE(err.find("Fatal Error: Essential game files are missing or corrupt. Please "
                       "re-install the game and try again.\n  " +
                       path("players.dat") + ": cannot be read, or is shorter than 88 bytes\n"),
              std::string::npos)
        << err;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(get("players.dat"), cut);
    EXPECT_FALSE(exists("scores.dat")); // step 2 never ran
}
