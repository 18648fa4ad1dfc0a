// The command line: its reading in this process (no window), and the real
// executable with --help, --version, an unknown option, and --windowed or
// --fullscreen, which choose the display of one run and leave the saved
// setting in players.dat as it was, even when the options screen saves.
// gtest before Xlib: Xlib's macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include "core/state.h"
#include "game_process.h"
#include "gfx/vres.h"
#include "platform/platform.h"
#include "save/players.h"
#include "save/savefile.h"
#include "shell/cmdline.h"
#include "testkit.h"
#include "xclient.h"

#include <X11/keysym.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <utime.h>
#include <vector>

namespace {

const std::string usage =
    "Usage: quorrin [--windowed | --fullscreen]\n"
    "       quorrin --help | --version\n"
    "A puzzle game about toy railways: slide the rows and columns of a tile\n"
    "board to join the track between two stations.\n"
    "\n"
    "  --windowed     play in a window this time (the saved setting stays)\n"
    "  --fullscreen   play full screen this time (the saved setting stays)\n"
    "  --help         show this help and exit\n"
    "  --version      show the version and exit\n";

// ---- reading -------------------------------------------------------------------

TEST(CommandLine, ReadsTheOptionsInOrder)
{
    struct {
        std::vector<const char*> args;
        int result;
        int choice;
        std::string out, err;
    } cases[] = {
        {{}, 0, display_saved, "", ""},
        {{"--windowed"}, 0, display_windowed, "", ""},
        {{"--fullscreen"}, 0, display_fullscreen, "", ""},
        {{"--windowed", "--fullscreen"}, 0, display_fullscreen, "", ""},
        {{"--fullscreen", "--windowed"}, 0, display_windowed, "", ""},
        {{"--help"}, 1, display_saved, usage, ""},
        {{"--version"}, 1, display_saved, "Quorrin 1.0\n", ""},
        {{"--windowed", "--version", "--bogus"}, 1, display_saved, "Quorrin 1.0\n", ""},
        {{"--bogus", "--help"}, -2, display_saved, "", "quorrin: unknown option '--bogus'\n" + usage},
        {{"-h"}, -2, display_saved, "", "quorrin: unknown option '-h'\n" + usage},
        {{"--windowed", "levels"}, -2, display_saved, "", "quorrin: unexpected argument 'levels'\n" + usage},
        {{"--Windowed"}, -2, display_saved, "", "quorrin: unknown option '--Windowed'\n" + usage},
    };
    for (auto& c : cases) {
        std::vector<const char*> argv = {"quorrin"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string line;
        for (const char* a : c.args)
            line += std::string(" ") + a;
        SCOPED_TRACE("quorrin" + line);
        char *out_text = nullptr, *err_text = nullptr;
        size_t out_size = 0, err_size = 0;
        FILE* out = open_memstream(&out_text, &out_size);
        FILE* err = open_memstream(&err_text, &err_size);
        display_choice = 99; // left alone unless the game is to run
        int r = read_command_line((int)argv.size(), argv.data(), out, err);
        fclose(out);
        fclose(err);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(display_choice, c.result == 0 ? c.choice : 99);
        EXPECT_EQ(std::string(out_text, out_size), c.out);
        EXPECT_EQ(std::string(err_text, err_size), c.err);
        free(out_text);
        free(err_text);
    }
    display_choice = display_saved;
}

TEST(CommandLine, TheChoiceOverridesTheSavedSettingForTheRun)
{
    struct {
        int choice;
        bool saved, fullscreen;
    } cases[] = {
        {display_saved, false, false},     {display_saved, true, true},
        {display_windowed, true, false},   {display_windowed, false, false},
        {display_fullscreen, false, true}, {display_fullscreen, true, true},
    };
    for (auto& c : cases) {
        display_choice = c.choice;
        fullscreen_setting = c.saved;
        EXPECT_EQ(run_fullscreen(), c.fullscreen) << c.choice << " over " << c.saved;
        EXPECT_EQ(fullscreen_setting, c.saved);
    }
    display_choice = display_saved;
    fullscreen_setting = false;
}

// ---- the executable --------------------------------------------------------------

TEST(CommandLineExecutable, PrintsAndExitsWithoutAWindow)
{
    struct {
        const char* arg;
        int status;
        std::string out, err;
    } cases[] = {
        {"--help", 0, usage, ""},
        {"--version", 0, "Quorrin 1.0\n", ""},
        {"--bogus", 2, "", "quorrin: unknown option '--bogus'\n" + usage},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.arg);
        std::string saves = make_temp_folder("cmdline");
        game_launch how;
        how.saves = saves;
        how.args = {c.arg};
        how.with_display = false; // a window could not open: it must not try
        how.out_file = saves + "out.txt";
        how.err_file = saves + "err.txt";
        game_process game;
        ASSERT_TRUE(game.start(how));
        ASSERT_TRUE(game.wait(30)) << "still running";
        ASSERT_TRUE(WIFEXITED(game.status));
        EXPECT_EQ(WEXITSTATUS(game.status), c.status);
        EXPECT_EQ(read_file(how.out_file), c.out);
        EXPECT_EQ(read_file(how.err_file), c.err);
        EXPECT_FALSE(std::filesystem::exists(saves + "Vantrell Games")) << "the save folder was made";
    }
}

// A default players.dat in a fresh save folder (the game's own first
// start, run here), with the full-screen bit as asked; its path.
std::string players_file_in(const std::string& saves, bool fullscreen)
{
    const char* old = getenv("XDG_DATA_HOME");
    std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", saves.c_str(), 1);
    EXPECT_EQ(load_players(), 0);
    std::string file = std::string(save_folder()) + "players.dat";
    if (old)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    fullscreen_setting = false;
    std::vector<unsigned char> b = read_bytes(file);
    EXPECT_EQ(b.size(), (size_t)players_file_size);
    if (b.size() == players_file_size && fullscreen)
        b[2] |= 0x10; // bit 20 of the little-endian header
    write_bytes(file, b);
    // An old time, so that the game's save shows.
    struct utimbuf t = {946684800, 946684800};
    utime(file.c_str(), &t);
    return file;
}

// The window row (y down) of virtual height y on the title, laid out as
// the game lays itself out in a window of that size: the virtual size
// that fits it best, enlarged by a whole factor and centred.
int window_row(int width, int height, float y)
{
    vec2 v = virtual_resolutions[best_virtual_resolution((float)width, (float)height, (float)width, (float)height)];
    float s = std::max(1.0f, std::floor(std::min(width / v.x, height / v.y)));
    return (int)std::lround((height - s * v.y) / 2 + s * (v.y - y));
}

TEST(CommandLineExecutable, DisplayOptionsLeaveTheSavedSetting)
{
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr) << "no X display (run under xvfb-run)";
    int screen_w = DisplayWidth(d, DefaultScreen(d)), screen_h = DisplayHeight(d, DefaultScreen(d));
    struct {
        const char* arg;
        bool saved;
        int w, h;
    } cases[] = {
        {"--windowed", true, 960, 640},
        {"--fullscreen", false, screen_w, screen_h},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.arg);
        std::string saves = make_temp_folder("cmdline");
        std::string file = players_file_in(saves, c.saved);
        std::vector<unsigned char> before = read_bytes(file);
        ASSERT_EQ(before.size(), 88u);
        ASSERT_EQ((before[2] & 0x10) != 0, c.saved);

        game_launch how;
        how.saves = saves;
        how.args = {c.arg};
        game_process game;
        ASSERT_TRUE(game.start(how));
        Window w = wait_for_window(d, "Quorrin", game.pid, 30);
        ASSERT_NE(w, 0u) << "no window titled Quorrin";
        int width = 0, height = 0;
        window_size(d, w, &width, &height);
        EXPECT_EQ(width, c.w);
        EXPECT_EQ(height, c.h);

        // With nobody playing the title's stops are "Begin!", "Options" and
        // "Quit": Tab until the focus frame's yellow crosses the middle row
        // of "Options" (a Tab lost to the opening fade is pressed again),
        // and Enter, to the options screen, whose leaving saves players.dat.
        int options_row = window_row(width, height, 118);
        auto on_options = [&] { return row_shows(d, w, options_row, 255, 214, 0); };
        ASSERT_TRUE(press_until(d, w, XK_Tab, on_options, 1.5)) << "no focus on Options";
        send_key_to(d, w, XK_Return);
        auto saved = [&] {
            struct stat st = {};
            return stat(file.c_str(), &st) == 0 && st.st_mtime > 946684800;
        };
        EXPECT_TRUE(press_until(d, w, XK_Escape, saved)) << "the options screen did not save";
        ASSERT_TRUE(press_until(d, w, XK_Escape, [&] { return game.wait(0); }))
            << "still running after Escape on the title";
        ASSERT_TRUE(WIFEXITED(game.status));
        EXPECT_EQ(WEXITSTATUS(game.status), 0);

        EXPECT_EQ(read_bytes(file), before) << "the saved display setting changed";
    }
    XCloseDisplay(d);
}

} // namespace
