// Decoding ahead: while it runs, the picture and sound loaders get exactly
// what decode_png and decode_ogg give for the same file (the pixels and the
// samples), in any order and for a file asked for twice, and the decoders'
// own error codes for files the worker was not given; the start-up ends
// it, and so does every fatal error on the way; once stopped, the loaders
// decode directly again.
#include "harness.h"
#include "inchild.h"
#include "platform/platform.h"
#include "testkit.h"

#include "audio/decode.h"
#include "gfx/pixmap.h"
#include "gfx/vres.h"
#include "shell/assets.h"
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/stat.h>

namespace {

bool same(const pixmap& a, const pixmap& b)
{
    return a.width == b.width && a.height == b.height && a.channels == b.channels &&
           a.pixels && b.pixels &&
           std::memcmp(a.pixels, b.pixels, (size_t)a.width * a.height * a.channels) == 0;
}

TEST(DecodeAhead, HandsOverWhatTheDecodersGive)
{
    std::string tiles = asset_path("img/tiles.png"), bg = asset_path("img/bg2.png");
    std::string tune = asset_path("snd/wintune.ogg");
    pixmap want_tiles, want_bg;
    ASSERT_EQ(decode_png(tiles.c_str(), want_tiles), 0);
    ASSERT_EQ(decode_png(bg.c_str(), want_bg), 0);
    pcm_sound want_tune;
    ASSERT_EQ(decode_ogg(tune.c_str(), want_tune), 0);

    decode_ahead();
    EXPECT_NE(png_source, decode_png);
    EXPECT_NE(ogg_source, decode_ogg);
    // Out of the worker's order, then twice the same file.
    pixmap got_bg, got_tiles, again;
    EXPECT_EQ(png_source(bg.c_str(), got_bg), 0);
    EXPECT_EQ(png_source(tiles.c_str(), got_tiles), 0);
    EXPECT_EQ(png_source(tiles.c_str(), again), 0);
    EXPECT_TRUE(same(got_bg, want_bg));
    EXPECT_TRUE(same(got_tiles, want_tiles));
    EXPECT_TRUE(same(again, want_tiles));
    pcm_sound got_tune;
    EXPECT_EQ(ogg_source(tune.c_str(), got_tune), 0);
    EXPECT_EQ(got_tune.channels, want_tune.channels);
    EXPECT_EQ(got_tune.rate, want_tune.rate);
    EXPECT_EQ(got_tune.bytes, want_tune.bytes);
    // Files the worker was not given: the decoders' own codes.
    pixmap none;
    pcm_sound silence;
    EXPECT_EQ(png_source(asset_path("img/no-such.png").c_str(), none), -1);
    EXPECT_EQ(ogg_source(asset_path("snd/no-such.ogg").c_str(), silence), -1);
    stop_decoding_ahead();
    EXPECT_EQ(png_source, decode_png);
    EXPECT_EQ(ogg_source, decode_ogg);
}

// The backgrounds of the window's aspect, spread over several workers,
// come back whole in any order they are asked for.
TEST(DecodeAhead, BackgroundsOfTheAspect)
{
    const char* names[] = {"img/winsc_16_9.png", "img/playmenu_16_9.png", "img/players_16_9.png",
                           "img/scores_16_9.png", "img/options_16_9.png", "img/title_16_9.png"};
    int before = virtual_resolution_index;
    set_virtual_resolution(1); // 576 x 324
    decode_ahead();
    decode_backgrounds_ahead();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string path = asset_path(name);
        pixmap want, got;
        ASSERT_EQ(decode_png(path.c_str(), want), 0);
        EXPECT_EQ(png_source(path.c_str(), got), 0);
        EXPECT_EQ(got.width, 576u);
        EXPECT_TRUE(same(got, want));
    }
    stop_decoding_ahead();
    set_virtual_resolution(before < 0 ? 0 : before);
}

// Once the start-up has loaded everything, no worker is left and the
// loaders decode directly: a picture or sound loaded later is never an
// old result of the start-up.
TEST(DecodeAhead, EndsWithTheStartUp)
{
    harness_open(true);
    EXPECT_EQ(png_source, decode_png);
    EXPECT_EQ(ogg_source, decode_ogg);
    harness_close();
}

// A fatal error of the start-up ends the game with exit, which destroys
// static objects that a worker still decoding may be using: the workers are
// stopped and joined before it, on every way the start-up can fail. Each
// row starts the game in a child process, whose fatal error the test
// programs turn into an exception; the child reports what it met.
TEST(DecodeAhead, EveryFatalErrorOfTheStartUpStopsItFirst)
{
    struct row {
        const char* what;
        const char* fatal;
        bool gl;                                    // the display has OpenGL
        void (*prepare)(const std::string& saves);  // in the child
    } rows[] = {
        {"no display", "(glfwInit)", true, [](const std::string&) { unsetenv("DISPLAY"); }},
        {"no OpenGL on the display", "(glfwOpenWindow)", false, [](const std::string&) {}},
        {"a players.dat too short", "Essential game files", true,
         [](const std::string& saves) {
             std::string folder = saves + "Vantrell Games/";
             mkdir(folder.c_str(), 0700);
             mkdir((folder + "Quorrin").c_str(), 0700);
             write_file(folder + "Quorrin/players.dat", "short");
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        if (!r.gl && !harness_monitor(960, 640, false)) {
            ADD_FAILURE() << "no X server without OpenGL could be started";
            continue;
        }
        child_result got = run_in_child([&] {
            std::string saves = make_temp_folder("fatalstart");
            setenv("XDG_DATA_HOME", saves.c_str(), 1);
            setenv("ALSOFT_DRIVERS", "null", 1);
            r.prepare(saves);
            try {
                start_game();
            } catch (const std::runtime_error& e) {
                if (!strstr(e.what(), r.fatal))
                    return 3;
                return png_source == decode_png && ogg_source == decode_ogg ? 0 : 1;
            }
            return 2;
        }, 60);
        if (!r.gl)
            harness_end_monitor();
        EXPECT_TRUE(got.exited) << "signal " << got.signal;
        EXPECT_EQ(got.value, 0) << "1: still decoding, 2: no fatal error, 3: another fatal error";
    }
}

} // namespace
