// Reading only regular files, without waiting on anything else in their
// place, and the lock held for the life of the process, on real files.
#include "platform/platform.h"
#include "testkit.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

class RegularFiles : public ::testing::Test {
protected:
    std::string dir = make_temp_folder("files");
    void TearDown() override
    {
        std::string cmd = "rm -rf '" + dir + "'";
        if (system(cmd.c_str()) != 0)
            ADD_FAILURE() << "could not remove " << dir;
    }
};

// What the file holds, or "(refused)" when it was not opened.
static std::string read_through(const std::string& path)
{
    FILE* f = open_regular_file(path.c_str());
    if (!f)
        return "(refused)";
    std::string text;
    char buf[64];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    fclose(f);
    return text;
}

TEST_F(RegularFiles, OnlyRegularFilesAreOpened)
{
    ASSERT_TRUE(write_file(dir + "plain", "twelve bytes"));
    ASSERT_TRUE(write_file(dir + "empty", ""));
    ASSERT_EQ(mkdir((dir + "folder").c_str(), 0700), 0);
    ASSERT_EQ(symlink((dir + "plain").c_str(), (dir + "link").c_str()), 0);
    ASSERT_EQ(symlink("/dev/null", (dir + "device").c_str()), 0);
    struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"plain", "twelve bytes"}, {"empty", ""},          {"link", "twelve bytes"},
        {"folder", "(refused)"},   {"device", "(refused)"}, {"missing", "(refused)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_through(dir + c.name), c.expected) << c.name;

    // A FIFO, directly and through a link: refused at once, not waited on.
    ASSERT_EQ(symlink((dir + "fifo").c_str(), (dir + "to-fifo").c_str()), 0);
    std::string got;
    EXPECT_TRUE(refuses_fifo_in_time(dir + "fifo", [&] { got = read_through(dir + "to-fifo"); }));
    EXPECT_EQ(got, "(refused)");
}

// The first lock is taken and kept; a second one on the same file, as a
// second copy of the game would try, is refused as held. What cannot be a
// lock file at all is a failure of its own.
TEST_F(RegularFiles, ALockIsHeldUntilTheProcessEnds)
{
    EXPECT_EQ(lock_for_life(dir + "one.lock"), 0);
    EXPECT_EQ(lock_for_life(dir + "one.lock"), -2);
    EXPECT_EQ(lock_for_life(dir + "other.lock"), 0);
    ASSERT_EQ(mkdir((dir + "folder.lock").c_str(), 0700), 0);
    EXPECT_EQ(lock_for_life(dir + "folder.lock"), -1);
    EXPECT_EQ(lock_for_life(dir + "no/such/folder.lock"), -1);
    std::string fifo = dir + "fifo.lock";
    int got = 0;
    EXPECT_TRUE(refuses_fifo_in_time(fifo, [&] { got = lock_for_life(fifo); }));
    EXPECT_EQ(got, -1);
}
