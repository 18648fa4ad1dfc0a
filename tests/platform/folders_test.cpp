// The data folder, the user's data folder and folder creation, and the
// shell's save-folder services built on them, on real files.
#include "core/fatal.h"
#include "platform/platform.h"
#include "save/savefile.h"
#include "testkit.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>

// Sets or unsets an environment variable for one test and restores it.
struct env_var {
    std::string name, old;
    bool had;
    env_var(const char* n, const char* value) : name(n)
    {
        const char* v = getenv(n);
        had = v != nullptr;
        if (had)
            old = v;
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~env_var()
    {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

static bool is_dir(const std::string& p)
{
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(Folders, DataFolderIsTheExecutablesFolder)
{
    // The test programs are built beside the game, in the top of the build tree.
    std::string expect = std::string(binary_dir()) + "/";
    EXPECT_EQ(data_folder(), expect);
    EXPECT_EQ(asset_path("img/tiles.png"), expect + "img/tiles.png");
}

TEST(Folders, UserDataFolderFollowsXdgThenHome)
{
    struct {
        const char* xdg;
        const char* home;
        const char* expect;
    } cases[] = {
        {"/data/x", "/home/u", "/data/x"},
        {nullptr, "/home/u", "/home/u/.local/share"},
        {"", "/home/u/", "/home/u/.local/share"},          // empty: ignored
        {"relative/dir", "/home/u", "/home/u/.local/share"}, // not absolute: ignored
        {nullptr, "/", "/.local/share"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (auto& c : cases) {
        env_var x("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(user_data_folder(), c.expect)
            << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
    }
}

TEST(Folders, MakeFolderCreatesParentsAndRefusesFiles)
{
    std::string root = make_temp_folder("folders");
    EXPECT_EQ(make_folder(root + "a/b/c"), 0);
    EXPECT_TRUE(is_dir(root + "a/b/c"));
    EXPECT_EQ(make_folder(root + "a/b/c"), 0);   // already there
    std::ofstream(root + "file") << "x";
    EXPECT_EQ(make_folder(root + "file"), -1);
    EXPECT_EQ(make_folder(root + "file/sub"), -1);
    EXPECT_EQ(make_folder(""), -1);
}

TEST(SaveFolder, CreatedUnderTheUsersDataFolder)
{
    // A fresh account has no ~/.local/share yet: it is made too.
    std::string home = make_temp_folder("home");
    env_var x("XDG_DATA_HOME", nullptr), h("HOME", home.c_str());
    const char* folder = save_folder();
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(std::string(folder), home + ".local/share/Vantrell Games/Quorrin/");
    EXPECT_TRUE(is_dir(folder));
}

TEST(SaveFolder, NoneWhenItCannotBeMade)
{
    std::string root = make_temp_folder("blocked");
    std::ofstream(root + "Vantrell Games") << "a file in the way";
    env_var x("XDG_DATA_HOME", root.c_str());
    EXPECT_EQ(save_folder(), nullptr);
    std::fstream f;
    EXPECT_EQ(open_save_file("players.dat", f, true), -1);

    env_var h("HOME", nullptr), x2("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(save_folder(), nullptr);
}

TEST(SaveFolder, OpenSaveFileWritesAndReadsBinary)
{
    std::string root = make_temp_folder("saves");
    env_var x("XDG_DATA_HOME", root.c_str());
    std::fstream in;
    EXPECT_EQ(open_save_file("scores.dat", in, false), -1);   // not there yet

    std::fstream out;
    ASSERT_EQ(open_save_file("scores.dat", out, true), 0);
    const char bytes[4] = {'\x01', '\x00', '\n', '\xff'};
    out.write(bytes, 4);
    out.close();

    ASSERT_EQ(open_save_file("scores.dat", in, false), 0);
    char back[8] = {};
    in.read(back, 8);
    EXPECT_EQ(in.gcount(), 4);
    EXPECT_EQ(std::string(back, 4), std::string(bytes, 4));
    EXPECT_TRUE(is_dir(root + "Vantrell Games/Quorrin"));
}

// The process ends with status 1 (a failure, not a success) after telling
// standard error. Without a display no dialog is tried, so nothing waits.
TEST(FatalError, ExitsWithStatusOne)
{
    EXPECT_EXIT(quiet_death([] { fatal_error("Essential game files are missing or corrupt."); }),
                testing::ExitedWithCode(1),
                "^Fatal Error: Essential game files are missing or corrupt\\.\n$");
    // With what went wrong, on a line of its own below.
    EXPECT_EXIT(quiet_death([] { fatal_error("Internal error.", "img/x.png: cannot be opened"); }),
                testing::ExitedWithCode(1),
                "^Fatal Error: Internal error\\.\n  img/x\\.png: cannot be opened\n$");
}
