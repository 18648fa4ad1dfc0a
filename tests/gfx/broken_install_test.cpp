// The real game started from a copy of the build's quorrin, img/ and snd/
// in which one file is broken: it must stop with the fatal text and exit
// status 1. The build folder's own files are never touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "fixtures.h"
#include "game_process.h"
#include "testkit.h"

namespace fs = std::filesystem;

static const char* fatal_text =
    "Essential game files are missing or corrupt. Please re-install the game and try again.";

static void make_fifo(const std::string& path)
{
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

struct run_result {
    int status = -1; // exit status; 124 when still running at the time limit
    std::string err;
};

class BrokenInstall : public ::testing::Test {
protected:
    std::string dir = make_temp_folder("install");
    void SetUp() override
    {
        std::string bin = binary_dir();
        if (!fs::exists(bin + "/quorrin") || !fs::exists(bin + "/img/tiles.png"))
            MISSING("the game or its pictures are not built in " + bin);
        fs::copy_file(bin + "/quorrin", dir + "quorrin");
        fs::copy(bin + "/img", dir + "img", fs::copy_options::recursive);
        fs::copy(bin + "/snd", dir + "snd", fs::copy_options::recursive);
        fs::create_directory(dir + "data");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the copy for at most `seconds`. The error dialog is kept from
    // opening (no dialog program on PATH); the message still goes to
    // standard error. Sound uses OpenAL Soft's silent device.
    run_result run(int seconds)
    {
        game_launch how;
        how.exe = dir + "quorrin";
        how.saves = dir + "data";
        how.folder = dir;
        how.err_file = dir + "err.txt";
        how.out_file = dir + "out.txt";
        how.no_programs = true;
        game_process game;
        run_result r;
        if (game.start(how)) {
            if (game.runs_for(seconds))
                r.status = 124;
            else if (WIFEXITED(game.status))
                r.status = WEXITSTATUS(game.status);
        }
        r.err = read_file(dir + "err.txt");
        return r;
    }
};

// The intact copy gets past loading and is still running when stopped, so
// the failures below come from the broken file alone.
TEST_F(BrokenInstall, IntactCopyStarts)
{
    run_result r = run(4);
    EXPECT_EQ(r.status, 124);
    EXPECT_EQ(r.err.find(fatal_text), std::string::npos) << r.err;
}

// The player's text names no file; standard error does, with the reason,
// on the line below. The sound device is closed before the exit (OpenAL
// Soft complains of a device left open).
TEST_F(BrokenInstall, EachBrokenPictureIsFatal)
{
    std::vector<unsigned char> tall(384 * 528 * 4, 200), wide(14 * 20 * 4, 90);
    struct {
        const char* what;
        std::function<void()> do_break;
        std::string detail; // after the folder of the copy
    } cases[] = {
        {"no conifer.png", [&] { fs::remove(dir + "img/conifer.png"); },
         "img/conifer.png: cannot be opened"},
        {"no winsc_3_2.png", [&] { fs::remove(dir + "img/winsc_3_2.png"); },
         "img/winsc_3_2.png: cannot be opened"},
        {"tiles.png 384 x 528", [&] { ASSERT_TRUE(write_png(dir + "img/tiles.png", 384, 528, 4, tall)); },
         "img/tiles.png: is 384 x 528 pixels, not 384 x 480"},
        {"conifer.png 14 x 20", [&] { ASSERT_TRUE(write_png(dir + "img/conifer.png", 14, 20, 4, wide)); },
         "img/conifer.png: is 14 x 20 pixels, not 13 x 20"},
        {"bg1.png of garbage", [&] { write_file(dir + "img/bg1.png", std::string(5000, 'x')); },
         "img/bg1.png: is damaged, or not a PNG of 8-bit grey or RGBA pixels"},
        {"no bigfont.png", [&] { fs::remove(dir + "img/bigfont.png"); },
         "img/bigfont.fnt or its picture: cannot be opened"},
        // Files made to make the decoder take gigabytes: refused as well.
        {"conifer.png with a tEXt of 2^31 - 1 bytes",
         [&] { ASSERT_TRUE(write_bytes(dir + "img/conifer.png", png_claiming_chunk("tEXt", 0x7fffffff))); },
         "img/conifer.png: is damaged, or not a PNG of 8-bit grey or RGBA pixels"},
        {"conifer.png with an iTXt of 2^31 - 1 bytes",
         [&] { ASSERT_TRUE(write_bytes(dir + "img/conifer.png", png_claiming_chunk("iTXt", 0x7fffffff))); },
         "img/conifer.png: is damaged, or not a PNG of 8-bit grey or RGBA pixels"},
        {"conifer.png with a zTXt of 2^31 - 1 bytes",
         [&] { ASSERT_TRUE(write_bytes(dir + "img/conifer.png", png_claiming_chunk("zTXt", 0x7fffffff))); },
         "img/conifer.png: is damaged, or not a PNG of 8-bit grey or RGBA pixels"},
        {"conifer.png with an sCAL of 2^31 - 1 bytes",
         [&] { ASSERT_TRUE(write_bytes(dir + "img/conifer.png", png_claiming_chunk("sCAL", 0x7fffffff))); },
         "img/conifer.png: is damaged, or not a PNG of 8-bit grey or RGBA pixels"},
        // A FIFO waits for a writer when opened as a file: refused instead.
        {"conifer.png a FIFO", [&] { make_fifo(dir + "img/conifer.png"); },
         "img/conifer.png: cannot be opened"},
        {"winsc_3_2.png a FIFO", [&] { make_fifo(dir + "img/winsc_3_2.png"); },
         "img/winsc_3_2.png: cannot be opened"},
        {"bigfont.fnt a FIFO", [&] { make_fifo(dir + "img/bigfont.fnt"); },
         "img/bigfont.fnt or its picture: cannot be opened"},
        {"bg1.png claiming 16384 x 16384",
         [&] { ASSERT_TRUE(write_bytes(dir + "img/bg1.png", png_claiming_size(16384, 16384))); },
         "img/bg1.png: is damaged, or not a PNG of 8-bit grey or RGBA pixels"},
    };
    std::string bin = binary_dir();
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir + "img");
        fs::copy(bin + "/img", dir + "img", fs::copy_options::recursive);
        c.do_break();
        run_result r = run(30);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(std::string("Fatal Error: ") + fatal_text + "\n  " + dir + c.detail + "\n"),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("not closed"), std::string::npos) << r.err;
    }
}
