// decode_png on the PNG test suite and on pictures broken on purpose.
#include <gtest/gtest.h>

#include <dirent.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "fixtures.h"
#include "gfx/pixmap.h"
#include "testkit.h"

static std::string suite_dir()
{
    return std::string(testdata_dir()) + "/pngsuite/";
}

#define REQUIRE_SUITE()                                                              \
    if (access((suite_dir() + "basn0g08.png").c_str(), R_OK) != 0)                  \
        MISSING("PngSuite not found in " + suite_dir());

// basn0g08 counts n = 32 * file_row + column up to 255 and back down again.
static int suite_grey(uint32_t x, uint32_t file_row)
{
    int t = (int)((file_row * 32 + x) % 510);
    return t <= 255 ? t : 510 - t;
}

TEST(DecodePng, SuiteGreyDecodesBottomRowFirst)
{
    REQUIRE_SUITE();
    // The interlaced twin must come out the same once merged.
    for (const char* name : {"basn0g08.png", "basi0g08.png"}) {
        SCOPED_TRACE(name);
        pixmap pm;
        ASSERT_EQ(decode_png((suite_dir() + name).c_str(), pm), 0);
        EXPECT_EQ(pm.width, 32u);
        EXPECT_EQ(pm.height, 32u);
        EXPECT_EQ(pm.channels, 1);
        int wrong = 0;
        for (uint32_t y = 0; y < 32; y++)
            for (uint32_t x = 0; x < 32; x++)
                wrong += *pm.at(x, y) != suite_grey(x, 31 - y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(DecodePng, SuiteRgbaDecodesToFourBytes)
{
    REQUIRE_SUITE();
    for (const char* name : {"basn6a08.png", "basi6a08.png"}) {
        SCOPED_TRACE(name);
        pixmap pm;
        ASSERT_EQ(decode_png((suite_dir() + name).c_str(), pm), 0);
        EXPECT_EQ(pm.width, 32u);
        EXPECT_EQ(pm.height, 32u);
        ASSERT_EQ(pm.channels, 4);
        // Alpha rises from the left edge to the right; the file's top row
        // is red, its bottom row blue.
        int wrong = 0;
        for (uint32_t y = 0; y < 32; y++)
            for (uint32_t x = 0; x < 32; x++)
                wrong += pm.at(x, y)[3] != x * 255 / 31;
        EXPECT_EQ(wrong, 0);
        const unsigned char* top = pm.at(0, 31);
        const unsigned char* bottom = pm.at(0, 0);
        EXPECT_EQ((int)top[0], 255);
        EXPECT_EQ((int)top[2], 8);
        EXPECT_EQ((int)bottom[0], 0);
        EXPECT_EQ((int)bottom[2], 255);
    }
}

TEST(DecodePng, OtherPixelKindsAreRefused)
{
    REQUIRE_SUITE();
    const char* refused[] = {
        "basn0g16.png", // 16-bit grey
        "basn2c08.png", // RGB
        "basn4a08.png", // grey with alpha
        "basn6a16.png", // 16-bit RGBA
        "basn3p08.png", // palette: an index is not an intensity
        "basn0g04.png", // 4-bit grey, two pixels a byte
        "basi0g01.png", // 1-bit grey, interlaced
    };
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        pixmap pm;
        EXPECT_EQ(decode_png((suite_dir() + name).c_str(), pm), -3);
        EXPECT_EQ(pm.pixels, nullptr);
        EXPECT_EQ(pm.width, 0u);
    }
}

TEST(DecodePng, BrokenSuiteFilesFailCleanly)
{
    REQUIRE_SUITE();
    DIR* dir = opendir(suite_dir().c_str());
    ASSERT_NE(dir, nullptr);
    int seen = 0;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name[0] != 'x' || name.size() < 4 || name.substr(name.size() - 4) != ".png")
            continue;
        SCOPED_TRACE(name);
        pixmap pm;
        EXPECT_EQ(decode_png((suite_dir() + name).c_str(), pm), -3);
        EXPECT_EQ(pm.pixels, nullptr);
        seen++;
    }
    closedir(dir);
    EXPECT_GT(seen, 0);
}

// ---- pictures of our own -----------------------------------------------

class DecodeOwn : public ::testing::Test {
protected:
    std::string dir = make_temp_folder("png");
    // 3 x 2 RGBA, every byte distinct, file's top row first.
    std::vector<unsigned char> rgba = {
        1, 2, 3, 4,     5, 6, 7, 8,     9, 10, 11, 12,
        13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
    };
    std::string good = dir + "good.png";
    void SetUp() override { ASSERT_TRUE(write_png(good, 3, 2, 4, rgba)); }
};

TEST_F(DecodeOwn, LastFileRowComesFirst)
{
    pixmap pm;
    ASSERT_EQ(decode_png(good.c_str(), pm), 0);
    ASSERT_EQ(pm.channels, 4);
    std::vector<unsigned char> got(pm.pixels, pm.pixels + 24);
    std::vector<unsigned char> want(rgba.begin() + 12, rgba.end());
    want.insert(want.end(), rgba.begin(), rgba.begin() + 12);
    EXPECT_EQ(got, want);
}

TEST_F(DecodeOwn, BadFilesGiveTheirCodes)
{
    std::string bytes = read_file(good);
    write_file(dir + "truncated.png", bytes.substr(0, bytes.size() / 2));
    write_file(dir + "noend.png", bytes.substr(0, bytes.size() - 12)); // IEND cut off
    write_file(dir + "garbage.png", std::string(300, '\x5a'));
    write_file(dir + "empty.png", "");
    // Wider than any texture can be: refused before anything is allocated.
    ASSERT_TRUE(write_png(dir + "huge.png", 20000, 1, 1, std::vector<unsigned char>(20000, 7)));
    struct { const char* name; int result; } cases[] = {
        {"truncated.png", -3}, {"noend.png", -3}, {"garbage.png", -3},
        {"empty.png", -3},     {"huge.png", -3},      {"missing.png", -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        pixmap pm;
        EXPECT_EQ(decode_png((dir + c.name).c_str(), pm), c.result);
        EXPECT_EQ(pm.pixels, nullptr);
    }
}

// check_png refuses what decode_png refuses before the pixels, with the
// same code, and passes a file whose fault lies in its pixel data (which
// only decoding finds); it never makes a buffer.
TEST_F(DecodeOwn, CheckFindsWhatTheHeaderShows)
{
    std::string bytes = read_file(good);
    write_file(dir + "noend.png", bytes.substr(0, bytes.size() - 12)); // IEND cut off
    write_file(dir + "garbage.png", std::string(300, '\x5a'));
    write_file(dir + "short.png", bytes.substr(0, 20)); // cut inside the header
    ASSERT_TRUE(write_png(dir + "huge.png", 20000, 1, 1, std::vector<unsigned char>(20000, 7)));
    ASSERT_TRUE(write_png(dir + "grey.png", 5, 7, 1, std::vector<unsigned char>(35, 9)));
    // A header claiming a 4000 x 4000 picture over a few bytes of data.
    std::string big = read_file(dir + "grey.png");
    for (int i : {16, 20})
        big.replace(i, 4, std::string("\0\0\x0f\xa0", 4));
    write_file(dir + "claims.png", big);
    struct { const char* name; int check, decode; uint32_t w, h; int channels; } cases[] = {
        {"good.png", 0, 0, 3, 2, 4},    {"grey.png", 0, 0, 5, 7, 1},  {"noend.png", 0, -3, 3, 2, 4},
        {"garbage.png", -3, -3, 0, 0, 0}, {"short.png", -3, -3, 0, 0, 0}, {"huge.png", -3, -3, 0, 0, 0},
        {"claims.png", -3, -3, 0, 0, 0}, {"missing.png", -1, -1, 0, 0, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + c.name;
        pixmap header, pixels;
        EXPECT_EQ(check_png(path.c_str(), header), c.check);
        EXPECT_EQ(header.pixels, nullptr);
        EXPECT_EQ(header.width, c.w);
        EXPECT_EQ(header.height, c.h);
        EXPECT_EQ(header.channels, c.channels);
        EXPECT_EQ(decode_png(path.c_str(), pixels), c.decode);
    }
    pixmap full;
    ASSERT_EQ(decode_png(good.c_str(), full), 0);
    EXPECT_EQ(check_png(good.c_str(), full), -2) << "a pixmap with a buffer";
}

TEST_F(DecodeOwn, FillsAnExistingBufferOnlyWhenTheShapeMatches)
{
    pixmap pm;
    ASSERT_EQ(decode_png(good.c_str(), pm), 0);
    unsigned char* buffer = pm.pixels;
    buffer[0] = 99;
    ASSERT_EQ(decode_png(good.c_str(), pm), 0);
    EXPECT_EQ(pm.pixels, buffer);
    EXPECT_EQ(buffer[0], 13);

    // Same pixel count, other shape: refused, buffer untouched.
    ASSERT_TRUE(write_png(dir + "tall.png", 2, 3, 4, rgba));
    buffer[0] = 99;
    EXPECT_EQ(decode_png((dir + "tall.png").c_str(), pm), -2);
    EXPECT_EQ(pm.width, 3u);
    EXPECT_EQ(buffer[0], 99);

    std::vector<unsigned char> grey = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(write_png(dir + "grey.png", 3, 2, 1, grey));
    EXPECT_EQ(decode_png((dir + "grey.png").c_str(), pm), -2);
    EXPECT_EQ(pm.channels, 4);
}

// A good file with bytes changed at random decodes or fails with a result
// code, and a decoded picture always has the file's shape.
TEST_F(DecodeOwn, MutatedFilesDecodeOrFail)
{
    std::string bytes = read_file(good);
    std::mt19937 gen(7);
    int failed = 0;
    for (int n = 0; n < 500; n++) {
        std::string bad = bytes;
        int changes = 1 + (int)(gen() % 4);
        for (int k = 0; k < changes; k++)
            bad[gen() % bad.size()] = (char)gen();
        write_file(dir + "m.png", bad);
        pixmap pm;
        int r = decode_png((dir + "m.png").c_str(), pm);
        ASSERT_TRUE(r == 0 || r == -3) << r;
        if (r == 0) {
            ASSERT_NE(pm.pixels, nullptr);
            ASSERT_EQ(pm.width, 3u);
            ASSERT_EQ(pm.height, 2u);
        } else {
            ASSERT_EQ(pm.pixels, nullptr);
            failed++;
        }
    }
    EXPECT_GT(failed, 0);
}

// Without the suite a developer's run skips the tests that need it; a CI
// run (CI=true) fails instead, so that a checkout without the data cannot
// pass having tested nothing. The test program runs itself on one of them.
TEST(DecodePng, WithoutTheSuiteACiRunFails)
{
    std::string out = make_temp_folder("nosuite") + "out.txt";
    struct { const char* ci; int status; const char* says; } cases[] = {
        {"env -u CI", 0, "[  SKIPPED ] DecodePng.SuiteGreyDecodesBottomRowFirst"},
        {"env CI=true", 1, "[  FAILED  ] DecodePng.SuiteGreyDecodesBottomRowFirst"},
        {"env CI=false", 0, "[  SKIPPED ] DecodePng.SuiteGreyDecodesBottomRowFirst"},
    };
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ci);
        std::string cmd = std::string(c.ci) + " QUORRIN_TESTDATA=/nonexistent '" + self +
                          "' --gtest_filter=DecodePng.SuiteGreyDecodesBottomRowFirst > '" + out +
                          "' 2>&1";
        int status = system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.status);
        std::string said = read_file(out);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_NE(said.find("PngSuite not found in /nonexistent/pngsuite/"), std::string::npos) << said;
    }
}
