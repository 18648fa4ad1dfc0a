// The game itself, started with an empty save folder, writes the default
// players.dat and scores.dat before anything else; started with a damaged
// players.dat, it stops with the fatal error and leaves the file alone. It
// keeps its folder to itself, clears what killed saves left there, and
// keeps what the player changed however it is ended.
#include "savetest.h"

#include "game_process.h"
#include "xclient.h"

#include <X11/keysym.h>
#include <chrono>
#include <csignal>
#include <ctime>
#include <sys/stat.h>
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

// ---- one copy per save folder ------------------------------------------

static const char already_running[] =
    "Fatal Error: Quorrin is already running. Please close the other copy of the game and "
    "try again.\n";

static bool running(game_process& g)
{
    return g.pid > 0 && !g.wait(0);
}

// The game started on home's folder with no dialog program (a fatal box
// would wait for a player): its exit status when it ended by itself within
// 30 seconds, -1 when it did not.
static int status_of_refused(const std::string& home, const std::string& err_file)
{
    game_launch how = launch(home, err_file, true);
    how.no_programs = true;
    game_process game;
    if (!game.start(how) || !game.wait(30))
        return -1;
    return WIFEXITED(game.status) ? WEXITSTATUS(game.status) : -1;
}

// A second copy on the same folder ends at once with the message and
// leaves the first running and the folder as it was (a leftover it finds
// is not its to remove); once the first is killed outright, the system has
// dropped its lock and a new copy starts.
TEST_F(Executable, ASecondCopyOnTheFolderIsRefusedUntilTheFirstIsGone)
{
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr) << "run under xvfb-run";
    game_process first;
    ASSERT_TRUE(first.start(launch(home, home + "/first.txt", true)));
    Window w = wait_for_window(d, "Quorrin", first.pid, 30);
    ASSERT_NE(w, 0u) << "the first copy opened no window";

    bytes leftover = {1, 2, 3};
    put("players.dat.tmp-1", leftover);
    std::string err_file = home + "/second.txt";
    EXPECT_EQ(status_of_refused(home, err_file), 1) << "the second copy was not refused";
    std::string err = read_file(err_file);
    EXPECT_EQ(err.find(already_running), 0u) << err;
    EXPECT_TRUE(running(first)) << "the first copy ended";
    EXPECT_EQ(get("players.dat.tmp-1"), leftover);

    kill(first.pid, SIGKILL);
    ASSERT_TRUE(first.wait(30));
    game_process third;
    ASSERT_TRUE(third.start(launch(home, home + "/third.txt", true)));
    EXPECT_NE(wait_for_window(d, "Quorrin", third.pid, 30), 0u)
        << "no new copy after the first was killed: " << read_file(home + "/third.txt");
    third.stop();
    XCloseDisplay(d);
}

// ---- files that are not files ---------------------------------------------

// A FIFO in place of players.dat: an open that waits for a writer would
// hang the game before its window; it is refused as a damaged file is.
TEST_F(Executable, AFifoForThePlayersFileIsFatalNotAHang)
{
    ASSERT_EQ(mkfifo(path("players.dat").c_str(), 0600), 0);
    std::string err_file = home + "/stderr.txt";
    EXPECT_EQ(status_of_refused(home, err_file), 1) << "the game hangs on the FIFO";
    std::string err = read_file(err_file);
    EXPECT_NE(err.find("Fatal Error: Essential game files are missing or corrupt."),
              std::string::npos) << err;
    EXPECT_NE(err.find(path("players.dat") + ": cannot be read"), std::string::npos) << err;
}

// ---- what killed saves left ------------------------------------------------

// The temporaries of saves that never reached their rename go when the game
// starts; nothing else of the folder does.
TEST_F(Executable, LeftoversOfKilledSavesGoAtStart)
{
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    bytes junk = {7, 7, 7};
    put("players.dat.tmp-4242", junk);
    put("scores.dat.tmp-17", junk);
    put("notes.txt.tmp-4242", junk);
    game_process game;
    ASSERT_TRUE(game.start(launch(home, home + "/stderr.txt", true)));
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((exists("players.dat.tmp-4242") || exists("scores.dat.tmp-17")) &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(exists("players.dat.tmp-4242"));
    EXPECT_FALSE(exists("scores.dat.tmp-17"));
    EXPECT_EQ(get("notes.txt.tmp-4242"), junk);
    EXPECT_TRUE(game.runs_for(0.5)) << read_file(home + "/stderr.txt");
}

// ---- the options kept, however the game ends ---------------------------------

// The window's pixels over a rectangle of the virtual screen (origin at the
// bottom-left, drawn at twice the size in the 960 x 640 window).
static std::vector<unsigned long> pixels_over(Display* d, Window w, int x, int y, int width,
                                              int height)
{
    std::vector<unsigned long> out;
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 12; i++)
            out.push_back(window_pixel(d, w, 2 * x + width * (2 * i + 1) / 12,
                                       640 - 2 * y - height * (2 * j + 1) / 3));
    return out;
}

// Clicks at window pixel (x, y) until the rectangle shows something other
// than before and holds still (a fade has ended); again should a click be
// lost while a screen fades in. False when it never changed.
static bool click_until_changed(Display* d, Window w, int x, int y, const int (&rect)[4])
{
    std::vector<unsigned long> before = pixels_over(d, w, rect[0], rect[1], rect[2], rect[3]);
    for (int clicks = 0; clicks < 5; clicks++) {
        send_click_to(d, w, x, y);
        for (double start = real_seconds(); real_seconds() - start < 5;) {
            sleep_seconds(0.25);
            auto now = pixels_over(d, w, rect[0], rect[1], rect[2], rect[3]);
            if (now == before)
                continue;
            sleep_seconds(0.5);
            if (pixels_over(d, w, rect[0], rect[1], rect[2], rect[3]) == now)
                return true;
        }
    }
    return false;
}

// Sound switched off on the options screen, then the game ended with the
// screen still open: the choice is in players.dat all the same.
TEST_F(Executable, AnOptionChangedIsKeptHoweverTheGameEnds)
{
    enum ending { close_button, escape, sigterm, sigint };
    static const struct {
        ending how;
        const char* name;
    } cases[] = {{close_button, "close button"}, {escape, "Escape"},
                 {sigterm, "SIGTERM"}, {sigint, "SIGINT"}};
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr) << "run under xvfb-run";
    // The volume slider, shown on the options screen while sound is on.
    static const int volume_slider[4] = {248, 134, 128, 32};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        raw_record one[4] = {};
        one[0].in_use = 1;
        put("players.dat", players_bytes(0, one, 0));
        game_launch how = launch(home, home + "/stderr.txt", true);
        how.no_programs = true;
        game_process game;
        ASSERT_TRUE(game.start(how));
        Window w = wait_for_window(d, "Quorrin", game.pid, 30);
        ASSERT_NE(w, 0u) << "no window";
        ASSERT_TRUE(title_shown(d, w)) << "no title";
        // "Options" on the title at virtual (393.6, 118); "Off" at (104, 148).
        ASSERT_TRUE(click_until_changed(d, w, 787, 640 - 236, volume_slider))
            << "no options screen";
        ASSERT_TRUE(click_until_changed(d, w, 208, 640 - 296, volume_slider))
            << "sound still on";
        switch (c.how) {
        case close_button: send_close_to(d, w); break;
        case sigterm: kill(game.pid, SIGTERM); break;
        case sigint: kill(game.pid, SIGINT); break;
        case escape:
            for (int presses = 0; presses < 10 && !game.wait(0); presses++) {
                send_key_to(d, w, XK_Escape);
                game.wait(2);
            }
            break;
        }
        ASSERT_TRUE(game.wait(30)) << "still running";
        EXPECT_TRUE(WIFEXITED(game.status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(game.status), 0);
        one[0].sound_off = 1;
        EXPECT_EQ(get("players.dat"), players_bytes(0, one, 0));
    }
    XCloseDisplay(d);
}
