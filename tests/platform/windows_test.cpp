// What only the Windows side of the platform layer does: names reach the
// file system as the letters they are (UTF-16, not the ANSI code page),
// the data folder is the executable's, saves live in the user's roaming
// application-data folder, and both separators make folders.
#include "platform/platform.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// The path as the system names it, converted by the C++ library rather
// than by the platform layer under test.
static std::filesystem::path system_path(const std::string& utf8)
{
    return std::filesystem::path((const char8_t*)utf8.c_str());
}

TEST(Windows, NamesReachTheFileSystemAsTheirLetters)
{
    std::string top = make_temp_folder("wide");
    ASSERT_EQ(make_folder(top + "Zug \xc3\xbc\\Zo\xc3\xab"), 0);
    FILE* f = open_file(top + "Zug \xc3\xbc/Zo\xc3\xab/\xc3\xa4.dat", "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::filesystem::path wide = system_path(top) / L"Zug \u00fc" / L"Zo\u00eb" / L"\u00e4.dat";
    EXPECT_TRUE(std::filesystem::is_regular_file(wide));
    EXPECT_TRUE(std::filesystem::is_directory(system_path(top) / L"Zug \u00fc"));
}

TEST(Windows, DataFolderHoldsThisProgram)
{
    std::string folder = data_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_TRUE(std::filesystem::is_regular_file(system_path(folder + "test_platform.exe")))
        << folder;
}

TEST(Windows, UserDataFolderIsTheRoamingAppDataFolder)
{
    const wchar_t* appdata = _wgetenv(L"APPDATA");
    ASSERT_NE(appdata, nullptr);
    std::u8string expected = std::filesystem::path(appdata).u8string();
    std::string folder = user_data_folder();
    EXPECT_EQ(folder, std::string(expected.begin(), expected.end()));
    EXPECT_TRUE(std::filesystem::is_directory(system_path(folder)));
}
