// The Windows build under Wine, as a player on Windows would meet it: the
// cross-built test programs pass there, and the real quorrin.exe from the
// unpacked zip opens its title, saves in the Wine user's roaming
// application-data folder, keeps a profile made by clicks across a
// restart, plays a Practice board by the keyboard, quits with status 0 on
// Escape, shows the fatal message box for a missing picture, and works for
// a user and an install folder whose names are not ASCII.
//
// Each Wine user has a prefix of its own under the build tree, made once
// and reused. Without Wine, the zip or the cross build these tests skip
// (fail in CI), saying which is missing.
//
// gtest before Xlib: Xlib's macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include "game_process.h"
#include "modes/tutorial.h"
#include "platform/platform.h"
#include "save/players.h"
#include "testkit.h"
#include "xclient.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

static const char* zoe = "Zo\xc3\xab";             // Zoë
static const char* zug = "Zug \xc3\xbc";           // Zug ü

// ---- where things are -------------------------------------------------

static std::string first_program(std::initializer_list<const char*> candidates)
{
    for (const char* c : candidates) {
        if (c[0] == '/') {
            if (access(c, X_OK) == 0)
                return c;
            continue;
        }
        const char* path = getenv("PATH");
        std::string dirs = path ? path : "";
        size_t at = 0;
        while (at <= dirs.size()) {
            size_t end = dirs.find(':', at);
            if (end == std::string::npos)
                end = dirs.size();
            std::string file = dirs.substr(at, end - at) + "/" + c;
            if (access(file.c_str(), X_OK) == 0)
                return file;
            at = end + 1;
        }
    }
    return "";
}

static std::string wine() { return first_program({"/usr/lib/wine/wine64", "wine64", "wine"}); }
static std::string wineserver()
{
    return first_program({"/usr/lib/wine/wineserver64", "/usr/lib/wine/wineserver", "wineserver"});
}

static std::string from_env(const char* name, const std::string& otherwise)
{
    const char* v = getenv(name);
    return v && v[0] ? v : otherwise;
}

static std::string zip_file()
{
    return from_env("QUORRIN_WINDOWS_ZIP", std::string(QUORRIN_SOURCE_DIR) + "/dist/quorrin-" +
                                               QUORRIN_VERSION_TEXT + "-windows-x86_64.zip");
}

static std::string cross_build()
{
    return from_env("QUORRIN_WINDOWS_BUILD", std::string(QUORRIN_SOURCE_DIR) + "/build-windows");
}

// ---- Wine -------------------------------------------------------------

// A program started with these arguments, from folder when one is given,
// standard output and error into files when named.
static game_launch program(const std::string& exe, std::vector<std::string> args,
                           const std::string& folder = "", const std::string& out = "",
                           const std::string& err = "")
{
    game_launch how;
    how.exe = exe;
    how.args = std::move(args);
    how.folder = folder;
    how.out_file = out;
    how.err_file = err;
    return how;
}

// The prefix of the Wine user, made on first use. The user's profile
// folder takes its name from USER.
static std::string prefix_for(const std::string& user)
{
    return std::string(binary_dir()) + "/wine/" + user;
}

static std::string roaming_folder(const std::string& user)
{
    return prefix_for(user) + "/drive_c/users/" + user + "/AppData/Roaming/Vantrell Games/Quorrin/";
}

// A window may go at any moment between finding it and sending it a key
// (the game ending): Xlib's own handler would end the test program.
static int ignore_x_errors(Display*, XErrorEvent*)
{
    return 0;
}

class Wine : public testing::Test {
protected:
    Display* d = nullptr;
    std::string user;

    void SetUp() override
    {
        if (wine().empty())
            MISSING("Wine is not installed (scripts/install-deps --windows)");
        d = XOpenDisplay(nullptr);
        ASSERT_NE(d, nullptr) << "no X display";
        XSetErrorHandler(ignore_x_errors);
    }
    void TearDown() override
    {
        if (!user.empty()) {
            game_process end;
            end.start(program(wineserver(), {"-k"}));
            end.wait(30);
        }
        if (d)
            XCloseDisplay(d);
    }

    // Wine's environment for this user: a prefix of its own, no debug
    // output, no offer to install Mono or Gecko.
    void use_wine_as(const std::string& name)
    {
        user = name;
        setenv("WINEPREFIX", prefix_for(name).c_str(), 1);
        setenv("WINEDEBUG", "-all", 1);
        setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
        setenv("USER", name.c_str(), 1);
        setenv("LOGNAME", name.c_str(), 1);
        fs::create_directories(prefix_for(name));
        // Wine's server quits a few seconds after its last program ends, and
        // a program started just as it quits loses its connection ("recvmsg:
        // Connection reset by peer"), which a loaded machine makes likely
        // between the programs of one test. Kept running, it goes only at
        // TearDown's -k.
        game_process server;
        ASSERT_TRUE(server.start(program(wineserver(), {"-p"})));
        ASSERT_TRUE(server.wait(60)) << "wineserver -p did not start";
        if (fs::exists(prefix_for(name) + "/drive_c/users/" + name))
            return;
        game_process boot;
        ASSERT_TRUE(boot.start(program(wine(), {"wineboot", "-i"})));
        ASSERT_TRUE(boot.wait(180)) << "wineboot did not finish";
        ASSERT_TRUE(fs::exists(prefix_for(name) + "/drive_c/users/" + name));
    }

    // The zip unpacked (its one top folder renamed to folder), with a
    // clean save folder; the game's path.
    std::string unpack_game(const std::string& folder)
    {
        std::string zip = zip_file();
        std::string into = make_temp_folder("unzip");
        game_process unzip;
        unzip.start(program(first_program({"unzip"}), {"-q", "-o", zip, "-d", into}));
        EXPECT_TRUE(unzip.wait(60));
        EXPECT_TRUE(WIFEXITED(unzip.status) && WEXITSTATUS(unzip.status) == 0) << "unzip " << zip;
        std::string stem = fs::path(zip).stem().string();
        fs::rename(into + stem, fs::path((const char8_t*)folder.c_str()));
        fs::remove_all(fs::path((const char8_t*)roaming_folder(user).c_str()));
        return folder + "/quorrin.exe";
    }

    bool have_zip() { return fs::exists(zip_file()); }

    // Runs the game under Wine from its own folder.
    void start_game(game_process& game, const std::string& exe, const std::string& err = "")
    {
        std::string folder = exe.substr(0, exe.rfind('/'));
        ASSERT_TRUE(game.start(program(wine(), {exe}, folder, "", err)));
    }

    Window game_window(game_process& game, const char* title = "Quorrin")
    {
        Window w = wait_for_window(d, title, game.pid, 90);
        EXPECT_NE(w, 0u) << "no window titled " << title;
        return w;
    }

    // Waits until the window's pixel at (x, y) (window pixels) satisfies
    // wanted, for up to seconds; the last colour read.
    template <class F> unsigned long wait_for_pixel(Window w, int x, int y, F wanted, double seconds = 60)
    {
        unsigned long p = window_pixel(d, w, x, y);
        for (double start = real_seconds(); !wanted(p) && real_seconds() - start < seconds;) {
            sleep_seconds(0.2);
            p = window_pixel(d, w, x, y);
        }
        return p;
    }

    // A click as Wine takes it: from the server's own pointer (XTest), as
    // a mouse gives it. Wine takes no sent button event: it reads the
    // buttons from the child window it draws into.
    void click_at(Window w, int x, int y)
    {
        XWarpPointer(d, 0, w, 0, 0, 0, 0, x, y);
        XSync(d, False);
        sleep_seconds(0.3);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XSync(d, False);
        sleep_seconds(0.1);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XSync(d, False);
    }

    // Escape until the game ends (a press may be lost while a screen
    // fades); its exit status, or -1 when it did not end.
    int escape_until_it_ends(game_process& game, Window w)
    {
        for (int presses = 0; presses < 12; presses++) {
            send_key_to(d, w, XK_Escape);
            if (game.wait(4.0))
                return WIFEXITED(game.status) ? WEXITSTATUS(game.status) : -1;
        }
        return -1;
    }
};

static int red(unsigned long p) { return (int)(p >> 16 & 255); }
static int green(unsigned long p) { return (int)(p >> 8 & 255); }
static int blue(unsigned long p) { return (int)(p & 255); }

// The title's meadow at virtual (160, 180), clear of its buttons, logo and
// picture, at twice the size in the 960 x 640 window, whose y runs down.
static bool meadow(unsigned long p) { return green(p) > red(p) + 30 && green(p) > blue(p) + 30; }
static const int meadow_x = 320, meadow_y = 640 - 360;

// The title's play button ("Begin!" or "Play!") and the players screen's
// first slot; the play menu's Practice (its picture, in the upper row,
// where it stands whatever the player has opened); the title's "Players"
// button.
static const int play_x = 540, play_y = 640 - 350;
static const int slot0_x = 240, slot0_y = 640 - 350;
static const int practice_x = 640, practice_y = 640 - 460;
static const int players_x = 269, players_y = 640 - 236;

static std::vector<unsigned char> file_bytes(const std::string& path)
{
    return read_bytes(path);
}

// Waits up to seconds for the file to exist with size bytes; its bytes.
static std::vector<unsigned char> wait_for_file(const std::string& path, size_t size,
                                                double seconds = 60)
{
    std::vector<unsigned char> bytes = file_bytes(path);
    for (double start = real_seconds(); bytes.size() != size && real_seconds() - start < seconds;) {
        sleep_seconds(0.2);
        bytes = file_bytes(path);
    }
    return bytes;
}

// ---- the cross-built test programs -----------------------------------

TEST_F(Wine, CrossBuiltTestProgramsPass)
{
    std::string build = cross_build();
    if (!fs::exists(build + "/test_core.exe"))
        MISSING("no cross build with its test programs in " + build + " (scripts/windows-build)");
    // The platform's own tests also run for a user and from a folder whose
    // names are not ASCII: the data and roaming folders must name them.
    ASSERT_NO_FATAL_FAILURE(use_wine_as(zoe));
    std::string odd = make_temp_folder("wine") + zug;
    fs::create_directories(fs::path((const char8_t*)odd.c_str()));
    fs::copy_file(build + "/test_platform.exe", fs::path((const char8_t*)(odd + "/test_platform.exe").c_str()));
    const std::string programs[] = {build + "/test_core.exe", build + "/test_board.exe",
                                    build + "/test_generator.exe", build + "/test_platform.exe",
                                    odd + "/test_platform.exe"};
    for (const std::string& exe : programs) {
        SCOPED_TRACE(exe);
        std::string log = make_temp_folder("winelog") + "out.txt";
        game_process run;
        ASSERT_TRUE(run.start(program(wine(), {exe}, "", log)));
        ASSERT_TRUE(run.wait(600)) << "did not finish";
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << read_file(log);
        EXPECT_NE(read_file(log).find("[  PASSED  ]"), std::string::npos) << read_file(log);
    }
}

// ---- the game -----------------------------------------------------------

TEST_F(Wine, OpensTheTitleSavesInAppDataAndQuitsOnEscape)
{
    if (!have_zip())
        MISSING("no Windows zip at " + zip_file() + " (scripts/windows-build)");
    ASSERT_NO_FATAL_FAILURE(use_wine_as("player"));
    std::string exe = unpack_game(make_temp_folder("wingame") + "Quorrin");
    // The game loads OpenAL Soft by name and runs silently without it, so
    // a zip that lost the library would pass everything else here.
    std::string dll = exe.substr(0, exe.rfind('/')) + "/OpenAL32.dll";
    EXPECT_TRUE(fs::exists(fs::path((const char8_t*)dll.c_str()))) << "no sound library in the zip";
    game_process game;
    ASSERT_NO_FATAL_FAILURE(start_game(game, exe));
    Window w = game_window(game);
    ASSERT_NE(w, 0u);
    int width, height;
    window_size(d, w, &width, &height);
    EXPECT_EQ(width, 960);
    EXPECT_EQ(height, 640);
    unsigned long p = wait_for_pixel(w, meadow_x, meadow_y, meadow);
    EXPECT_TRUE(meadow(p)) << "not the title's meadow: " << std::hex << p;

    std::vector<unsigned char> saved =
        wait_for_file(roaming_folder(user) + "players.dat", players_file_size);
    EXPECT_EQ(saved.size(), 88u) << "no players.dat in " << roaming_folder(user);

    EXPECT_EQ(escape_until_it_ends(game, w), 0);
}

// The profile is made by clicks for a user named Zoë, with the game in a
// folder named "Zug ü": saved, then read back by the next run.
TEST_F(Wine, AProfileMadeByClicksSurvivesARestartWithUnicodeNames)
{
    if (!have_zip())
        MISSING("no Windows zip at " + zip_file() + " (scripts/windows-build)");
    ASSERT_NO_FATAL_FAILURE(use_wine_as(zoe));
    std::string exe = unpack_game(make_temp_folder("wingame") + zug);
    std::string file = roaming_folder(user) + "players.dat";

    game_process game;
    ASSERT_NO_FATAL_FAILURE(start_game(game, exe));
    Window w = game_window(game);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(meadow(wait_for_pixel(w, meadow_x, meadow_y, meadow)));
    std::vector<unsigned char> fresh = wait_for_file(file, players_file_size);
    ASSERT_EQ(fresh.size(), 88u);
    unsigned long no_button = window_pixel(d, w, players_x, players_y);

    // "Begin!" until the title has gone, then the first free slot until
    // the profile is saved (making it saves it).
    for (int clicks = 0; clicks < 10 && meadow(window_pixel(d, w, meadow_x, meadow_y)); clicks++) {
        click_at(w, play_x, play_y);
        wait_for_pixel(w, meadow_x, meadow_y, [](unsigned long p) { return !meadow(p); }, 3);
    }
    ASSERT_FALSE(meadow(window_pixel(d, w, meadow_x, meadow_y))) << "still on the title";
    std::vector<unsigned char> made = fresh;
    for (int clicks = 0; clicks < 10 && made == fresh; clicks++) {
        sleep_seconds(1.0); // the slots fade in
        click_at(w, slot0_x, slot0_y);
        for (double start = real_seconds(); made == fresh && real_seconds() - start < 3;) {
            sleep_seconds(0.2);
            made = file_bytes(file);
        }
    }
    ASSERT_EQ(made.size(), 88u);
    ASSERT_NE(made, fresh) << "no profile was saved";
    send_close_to(d, w);
    ASSERT_TRUE(game.wait(60)) << "still running after the close request";
    EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0);

    // The next run reads it: the title offers "Players", and quitting
    // writes back the same profile.
    game_process again;
    ASSERT_NO_FATAL_FAILURE(start_game(again, exe));
    w = game_window(again);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(meadow(wait_for_pixel(w, meadow_x, meadow_y, meadow)));
    unsigned long button = wait_for_pixel(w, players_x, players_y,
                                          [&](unsigned long p) { return p != no_button; }, 10);
    EXPECT_NE(button, no_button) << "no Players button on the title";
    EXPECT_EQ(escape_until_it_ends(again, w), 0);
    EXPECT_EQ(file_bytes(file), made);
}

// A sample of the board's middle, where a row that moves changes tiles.
static std::vector<unsigned long> board_sample(Display* d, Window w)
{
    std::vector<unsigned long> sample;
    for (int y = 180; y <= 460; y += 20)
        for (int x = 340; x <= 620; x += 20)
            sample.push_back(window_pixel(d, w, x, y));
    return sample;
}

// A board is played by the keyboard: a Shift+arrow moves a row, and
// Backspace takes that move back, which only a move the board counted
// allows.
TEST_F(Wine, PlaysAPracticeBoardByTheKeyboard)
{
    if (!have_zip())
        MISSING("no Windows zip at " + zip_file() + " (scripts/windows-build)");
    ASSERT_NO_FATAL_FAILURE(use_wine_as("player"));
    std::string exe = unpack_game(make_temp_folder("wingame") + "Quorrin");

    // A player who has finished the tutorial, written by the game's own
    // save code into a folder of this test, then copied for Wine's user.
    std::string here = make_temp_folder("winsave");
    setenv("XDG_DATA_HOME", here.c_str(), 1);
    for (player_record& r : players)
        reset_player(&r);
    active_player = no_player;
    ASSERT_EQ(create_player(0), 0);
    players[0].tutorial_step = lesson_count;
    ASSERT_EQ(save_players(), 0);
    fs::create_directories(roaming_folder(user));
    fs::copy_file(here + "Vantrell Games/Quorrin/players.dat", roaming_folder(user) + "players.dat",
                  fs::copy_options::overwrite_existing);

    game_process game;
    ASSERT_NO_FATAL_FAILURE(start_game(game, exe));
    Window w = game_window(game);
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(meadow(wait_for_pixel(w, meadow_x, meadow_y, meadow)));

    // "Play!", then Practice: the title's meadow gives way to the board.
    // A click that misses Practice leaves the play menu up, which is no
    // board either.
    std::vector<unsigned long> title = board_sample(d, w);
    std::vector<unsigned long> before = title, menu = title;
    for (int clicks = 0; clicks < 10; clicks++) {
        click_at(w, play_x, play_y);
        sleep_seconds(1.0);
        menu = board_sample(d, w);
        click_at(w, practice_x, practice_y);
        sleep_seconds(2.0);
        before = board_sample(d, w);
        if (before != title && before != menu && !meadow(window_pixel(d, w, meadow_x, meadow_y)))
            break;
    }
    ASSERT_NE(before, title) << "no board came up";
    ASSERT_NE(before, menu) << "the play menu stayed: Practice was not clicked";
    // An arrow shows the cursor frame; then let the board's entrance
    // settle: two samples a second apart agree.
    send_key_to(d, w, XK_Right);
    for (int tries = 0; tries < 30; tries++) {
        sleep_seconds(1.0);
        std::vector<unsigned long> now = board_sample(d, w);
        if (now == before)
            break;
        before = now;
    }

    std::vector<unsigned long> moved = before;
    for (int presses = 0; presses < 5 && moved == before; presses++) {
        send_key_with(d, w, XK_Shift_L, XK_Right);
        for (double start = real_seconds(); moved == before && real_seconds() - start < 3;) {
            sleep_seconds(0.2);
            moved = board_sample(d, w);
        }
    }
    EXPECT_NE(moved, before) << "Shift+Right moved no row";

    // Backspace puts the tiles back; the cursor frame may stand elsewhere,
    // so the board comes closer to what it was than the move left it.
    auto differ = [](const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); i++)
            n += a[i] != b[i];
        return n;
    };
    send_key_to(d, w, XK_BackSpace);
    std::vector<unsigned long> back = moved;
    for (double start = real_seconds(); differ(back, before) >= differ(moved, before) &&
                                        real_seconds() - start < 10;) {
        sleep_seconds(0.2);
        back = board_sample(d, w);
    }
    EXPECT_LT(differ(back, before), differ(moved, before)) << "Backspace did not take the move back";

    EXPECT_EQ(escape_until_it_ends(game, w), 0);
}

TEST_F(Wine, AMissingPictureShowsTheFatalMessageBoxAndEndsWithStatusOne)
{
    if (!have_zip())
        MISSING("no Windows zip at " + zip_file() + " (scripts/windows-build)");
    ASSERT_NO_FATAL_FAILURE(use_wine_as("player"));
    std::string exe = unpack_game(make_temp_folder("wingame") + "Quorrin");
    fs::remove(exe.substr(0, exe.rfind('/')) + "/img/tiles.png");
    std::string err = make_temp_folder("winerr") + "err.txt";

    game_process game;
    ASSERT_NO_FATAL_FAILURE(start_game(game, exe, err));
    Window box = game_window(game, "Fatal Error");
    ASSERT_NE(box, 0u);
    // The player answers the box with Return.
    bool ended = false;
    for (int presses = 0; presses < 10 && !ended; presses++) {
        send_key_to(d, box, XK_Return);
        ended = game.wait(3.0);
    }
    ASSERT_TRUE(ended) << "still running after the box was answered";
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 1);
    EXPECT_NE(read_file(err).find("tiles.png"), std::string::npos) << read_file(err);
}

// A windowed program, yet --version and --help still print where its
// output goes.
TEST_F(Wine, VersionAndHelpPrintFromTheWindowedProgram)
{
    if (!have_zip())
        MISSING("no Windows zip at " + zip_file() + " (scripts/windows-build)");
    ASSERT_NO_FATAL_FAILURE(use_wine_as("player"));
    std::string exe = unpack_game(make_temp_folder("wingame") + "Quorrin");
    const struct {
        const char* option;
        std::string shows;
    } cases[] = {{"--version", std::string("Quorrin ") + QUORRIN_VERSION_TEXT}, {"--help", "--windowed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        std::string out = make_temp_folder("winout") + "out.txt";
        game_process run;
        ASSERT_TRUE(run.start(program(wine(), {exe, c.option}, "", out)));
        ASSERT_TRUE(run.wait(60));
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
        EXPECT_NE(read_file(out).find(c.shows), std::string::npos) << read_file(out);
    }
}

// What Explorer shows of quorrin.exe: the game's own version information
// (not that of a runtime linked into it, which once took its place) and
// its icon. The cross binutils read the resources out of the executable.
TEST_F(Wine, TheExecutableCarriesTheGamesVersionAndIcon)
{
    if (!have_zip())
        MISSING("no Windows zip at " + zip_file() + " (scripts/windows-build)");
    std::string windres = first_program({"x86_64-w64-mingw32-windres"});
    if (windres.empty())
        MISSING("no x86_64-w64-mingw32-windres (scripts/install-deps --windows)");
    ASSERT_NO_FATAL_FAILURE(use_wine_as("player"));
    std::string exe = unpack_game(make_temp_folder("wingame") + "Quorrin");
    std::string rc = make_temp_folder("winres") + "quorrin.rc";
    game_process dump;
    ASSERT_TRUE(dump.start(program(windres, {"-i", exe, "-J", "coff", "-O", "rc"}, "", rc)));
    ASSERT_TRUE(dump.wait(60));
    std::string text = read_file(rc);
    EXPECT_NE(text.find("\"FileDescription\", \"Quorrin\""), std::string::npos) << text.substr(0, 2000);
    EXPECT_NE(text.find("\"CompanyName\", \"Vantrell Games\""), std::string::npos);
    EXPECT_NE(text.find(std::string("\"ProductVersion\", \"") + QUORRIN_VERSION_TEXT),
              std::string::npos);
    EXPECT_NE(text.find("RT_GROUP_ICON"), std::string::npos);
}
