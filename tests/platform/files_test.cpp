// Files by their UTF-8 paths: written, read, replaced and removed through
// the platform's calls, with names in plain ASCII and with other letters,
// in folders made on the way.
#include "platform/platform.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstring>

static std::string read_through_platform(const std::string& path)
{
    FILE* f = open_file(path, "rb");
    if (!f)
        return "<none>";
    std::string text;
    char buf[256];
    size_t n;
    // Only the n bytes just read are appended, so zero bytes survive and a short last block adds
    // nothing stale from the buffer.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    std::fclose(f);
    return text;
}

static bool write_through_platform(const std::string& path, const std::string& text)
{
    FILE* f = open_file(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The close comes first in the condition so that it happens even after a short write; buffered
    // bytes may reach the disk only then, so its result counts too.
    return std::fclose(f) == 0 && ok;
}

// A folder and a file name each; "" is the temporary folder itself.
struct named_place {
    const char* folder;
    const char* file;
};
// The last name needs four UTF-8 bytes for one character, which becomes a surrogate pair where
// names are UTF-16.
static const named_place places[] = {
    {"", "players.dat"},
    {"Zo\xc3\xab", "scores.dat"},                       // Zoë
    {"Spiele/Zug \xc3\xbc", "\xc3\xa4\xc3\xb6.dat"},    // Spiele/Zug ü, äö.dat
    {"\xe5\x88\x97\xe8\xbb\x8a", "\xf0\x9f\x9a\x82.dat"}, // 列車, a steam engine
};

TEST(Files, WrittenReadAndRemovedByUtf8Paths)
{
    std::string top = make_temp_folder("files");
    for (const named_place& p : places) {
        SCOPED_TRACE(std::string(p.folder) + " / " + p.file);
        std::string folder = top + p.folder;
        // For the "" row the folder already exists, and that must count as success; the "Spiele"
        // row needs two levels made in one call.
        ASSERT_EQ(make_folder(folder), 0);
        std::string path = folder + "/" + p.file;
        EXPECT_TRUE(path_missing(path));
        ASSERT_TRUE(write_through_platform(path, std::string("bytes of ") + p.file));
        EXPECT_FALSE(path_missing(path));
        EXPECT_EQ(read_through_platform(path), std::string("bytes of ") + p.file);
        // The test kit's own streams name the same file.
        EXPECT_EQ(read_file(path), std::string("bytes of ") + p.file);

        std::fstream stream;
        ASSERT_TRUE(open_stream(stream, path, std::ios::in | std::ios::binary));
        std::string first;
        stream >> first;
        EXPECT_EQ(first, "bytes");
        // Closed before the removal, since Windows may refuse to delete an open file, and since an
        // fstream that is still open fails any further open, which would make the last check below
        // pass for the wrong reason.
        stream.close();

        EXPECT_EQ(remove_file(path.c_str()), 0);
        EXPECT_TRUE(path_missing(path));
        EXPECT_EQ(read_through_platform(path), "<none>");
        EXPECT_EQ(remove_file(path.c_str()), -1);
        EXPECT_FALSE(open_stream(stream, path, std::ios::in | std::ios::binary));
    }
}

TEST(Files, RenameReplacesInOneStepOrLeavesTheOldFile)
{
    std::string top = make_temp_folder("rename");
    ASSERT_EQ(make_folder(top + "Zo\xc3\xab"), 0);
    std::string to = top + "Zo\xc3\xab/players.dat";
    // The source sits in the target's own folder, so the rename never has to cross file systems.
    std::string from = to + ".tmp-1";
    ASSERT_TRUE(write_file(to, "old"));
    ASSERT_TRUE(write_file(from, "new"));
    EXPECT_EQ(rename_file(from.c_str(), to.c_str()), 0);
    EXPECT_EQ(read_file(to), "new");
    EXPECT_TRUE(path_missing(from));

    // Nothing to move: the file in place stays as it is.
    EXPECT_EQ(rename_file(from.c_str(), to.c_str()), -1);
    EXPECT_EQ(read_file(to), "new");
}

TEST(Files, WriteNewFileWritesAllOrSaysWhy)
{
    std::string top = make_temp_folder("newfile");
    std::string path = top + "\xc3\xbc.dat"; // ü.dat
    std::vector<unsigned char> bytes(100000);
    // The values run 3, 10, 17 and so on through all 256 bytes; the second is already a newline,
    // so a text-mode write that translates line ends would show.
    for (size_t i = 0; i < bytes.size(); i++)
        bytes[i] = (unsigned char)(i * 7 + 3);
    ASSERT_TRUE(write_file(path, "an older, longer file than the new one is not"));
    EXPECT_EQ(write_new_file(path, bytes.data(), (int)bytes.size(), path), 0);
    EXPECT_EQ(read_bytes(path), bytes);
    // Five bytes over 100000: any tail left from the longer file would fail the comparison.
    EXPECT_EQ(write_new_file(path, bytes.data(), 5, path), 0);
    EXPECT_EQ(read_bytes(path), std::vector<unsigned char>(bytes.begin(), bytes.begin() + 5));

    // No folder to make it in.
    std::string nowhere = top + "missing/players.dat";
    EXPECT_EQ(write_new_file(nowhere, bytes.data(), 5, nowhere), -1);
    EXPECT_TRUE(path_missing(nowhere));
}

TEST(Files, MakeFolderRefusesAFileInTheWay)
{
    std::string top = make_temp_folder("inway");
    ASSERT_TRUE(write_file(top + "Zug \xc3\xbc", "a file"));
    EXPECT_EQ(make_folder(top + "Zug \xc3\xbc"), -1);
    // Here the file stands where a parent folder is needed, not at the end of the path.
    EXPECT_EQ(make_folder(top + "Zug \xc3\xbc/below"), -1);
    EXPECT_EQ(make_folder(top + "Zo\xc3\xab/a/b"), 0);
    EXPECT_FALSE(path_missing(top + "Zo\xc3\xab/a/b"));
}
