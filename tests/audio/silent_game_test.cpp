// The game itself, started without a sound device, or with one damaged
// sound file, shows its notice once and runs on silently. Each test starts
// the real executable (under the test's X display), waits for its notice,
// lets it run a second more, reads its standard error and ends it.

#include "audiokit.h"
#include "game_process.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct SilentGame : ::testing::Test {
    std::string home = make_temp_folder("silenthome");
    void SetUp() override
    {
        if (!getenv("DISPLAY"))
            MISSING("needs an X display: run under xvfb-run");
        if (!fs::exists(std::string(binary_dir()) + "/quorrin"))
            MISSING("the game is not built");
    }
};

// Whether the game's standard error (the file err) came to hold the
// notice, within a minute however busy the machine, and the game still ran
// a second later; it is stopped then.
bool shows_then_runs(game_process& game, const std::string& err, const char* notice)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (count_of(read_file(err), notice) == 0 && std::chrono::steady_clock::now() < until && !game.wait(0.02)) {
    }
    return count_of(read_file(err), notice) > 0 && game.runs_for(1.0);
}

TEST_F(SilentGame, RunsWithoutASoundDevice)
{
    std::string err = home + "stderr.txt";
    game_launch how;
    how.saves = home;
    how.backend = "none";
    how.err_file = err;
    game_process game;
    ASSERT_TRUE(game.start(how));
    EXPECT_TRUE(shows_then_runs(game, err, init_notice)) << read_file(err);
    std::string text = read_file(err);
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
    game_launch how;
    how.exe = dir + "quorrin";
    how.saves = home;
    how.err_file = err;
    game_process game;
    ASSERT_TRUE(game.start(how));
    EXPECT_TRUE(shows_then_runs(game, err, files_notice)) << read_file(err);
    std::string text = read_file(err);
    EXPECT_EQ(count_of(text, files_notice), 1) << text;
    EXPECT_EQ(count_of(text, init_notice), 0) << text;
    EXPECT_EQ(count_of(text, "Fatal"), 0) << text;
}

} // namespace
