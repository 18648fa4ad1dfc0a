// Saves that fail: a full disk, a rename that fails, a temporary that
// cannot be made, a read-only folder, no save folder. Each must leave the
// previous files byte for byte, remove its temporary and return the codes
// the callers know (players: -1 cannot open, -4 write failed; scores: -1
// cannot open, 0 after a failed write), while memory keeps the change.
// And however saves and loads go, none leaves a file descriptor open.
#include "savetest.h"
#include "ui/notice.h"
#include "ui/widget.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


static std::vector<std::string> listing(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class SaveFaults : public SaveTest {
protected:
    // Two valid files on disk and loaded, then a change in memory to save.
    void prepare();
};

void SaveFaults::prepare()
{
    raw_record recs[4] = {};
    recs[1] = {1, 0, 0, 40, 2, 3, 0x48};
    put("players.dat", players_bytes(1, recs, 99));
    raw_score e[8] = {{750, 1, 5}, {625, -1, 5}, {500, -1, 5}, {400, -1, 5},
                      {300, -1, 5}, {225, -1, 5}, {150, -1, 5}, {75, -1, 5}};
    put("scores.dat", scores_bytes(e));
    ASSERT_EQ(load_players(), 0);
    ASSERT_EQ(load_scores(), 0);
    players[1].progress |= moves_unlocked;
    players[1].difficulty = 4;
}

TEST_F(SaveFaults, AFailedSaveLeavesThePreviousFiles)
{
    rlimit saved_limit;
    getrlimit(RLIMIT_FSIZE, &saved_limit);
    std::string blocked = home + "/blocked";
    struct fault {
        const char* what;
        int players_rc, scores_rc;
        std::function<void()> arm, disarm;
    } faults[] = {
        {"the rename fails", -4, 0,
         [] { save_rename = [](const char*, const char*) { errno = EIO; return -1; }; },
         [] { save_rename = rename; }},
        {"the disk is full", -4, 0,
         [&] {
             // Writes past 40 bytes fail with EFBIG, as on a full disk.
             signal(SIGXFSZ, SIG_IGN);
             rlimit small = {40, saved_limit.rlim_max};
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] { setrlimit(RLIMIT_FSIZE, &saved_limit); }},
        {"the temporary cannot be made", -1, -1,
         [] {
             make_folder(save_temp_path("players.dat"));
             make_folder(save_temp_path("scores.dat"));
         },
         [] {
             rmdir(save_temp_path("players.dat").c_str());
             rmdir(save_temp_path("scores.dat").c_str());
         }},
        {"there is no save folder", -1, -1,
         [&] {
             std::ofstream(blocked).put('x');
             setenv("XDG_DATA_HOME", blocked.c_str(), 1);
         },
         [&] { setenv("XDG_DATA_HOME", home.c_str(), 1); }},
    };
    for (const fault& f : faults) {
        SCOPED_TRACE(f.what);
        prepare();
        bytes players_before = get("players.dat"), scores_before = get("scores.dat");

        notice_label().text.clear();
        f.arm();
        int p = save_players();
        std::string players_notice = notice_label().text;
        int s = save_scores();
        std::string scores_notice = notice_label().text;
        int pos = enter_high_score(9999);
        int sw = switch_player(1);
        f.disarm();

        EXPECT_EQ(p, f.players_rc);
        EXPECT_EQ(s, f.scores_rc);
        EXPECT_EQ(players_notice, "An error occurred while saving player data.");
        EXPECT_EQ(scores_notice, "An error occurred while saving the high score table.");
        EXPECT_EQ(sw, f.players_rc);
        EXPECT_EQ(pos, 0);
        EXPECT_EQ(high_scores[0].score, 9999u); // memory keeps the change
        EXPECT_EQ(players[1].difficulty, 4);
        EXPECT_EQ(get("players.dat"), players_before);
        EXPECT_EQ(get("scores.dat"), scores_before);
        EXPECT_EQ(listing(folder), (std::vector<std::string>{"players.dat", "scores.dat"}));

        // Once the fault is gone the same state saves, without a notice.
        notice_label().text.clear();
        EXPECT_EQ(save_players(), 0);
        EXPECT_EQ(save_scores(), 0);
        EXPECT_EQ(notice_label().text, "");
        EXPECT_NE(get("players.dat"), players_before);
    }
}

// A folder the game may not write to. Root writes anywhere, so then the
// save runs in a child process that has become an ordinary user.
TEST_F(SaveFaults, AReadOnlyFolderCannotBeSavedInto)
{
    prepare();
    bytes players_before = get("players.dat"), scores_before = get("scores.dat");
    for (std::string f = folder; f.size() > 1; f = f.substr(0, f.rfind('/', f.size() - 2) + 1))
        if (f.size() >= home.size())
            chmod(f.c_str(), 0755);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        int p = save_players();
        int s = save_scores();
        _exit((p + 8) | (s + 8) << 4);
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(folder.c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "could not become an ordinary user";
    EXPECT_EQ((WEXITSTATUS(status) & 15) - 8, -1);
    EXPECT_EQ((WEXITSTATUS(status) >> 4) - 8, -1);
    EXPECT_EQ(get("players.dat"), players_before);
    EXPECT_EQ(get("scores.dat"), scores_before);
    EXPECT_EQ(listing(folder), (std::vector<std::string>{"players.dat", "scores.dat"}));
}

// A player who made players.dat private, or keeps it elsewhere and links to
// it: a save replaces the contents and nothing else. The link stays a link,
// the file it points at gets the new bytes, its folder holds no temporary
// afterwards, and the permissions are the old ones.
TEST_F(SaveFaults, ASaveKeepsTheFilesModeAndItsLink)
{
    struct { const char* what; mode_t mode; bool linked, relative; } cases[] = {
        {"private file", 0600, false, false},
        {"group-readable file", 0640, false, false},
        {"linked private file", 0600, true, false},
        {"relative link", 0644, true, true},
    };
    std::string elsewhere = home + "/kept/";
    ASSERT_EQ(make_folder(elsewhere), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prepare();
        std::string file = path("players.dat");
        if (c.linked) {
            file = elsewhere + "players.dat";
            ASSERT_EQ(rename(path("players.dat").c_str(), file.c_str()), 0);
            const char* to = c.relative ? "../../kept/players.dat" : file.c_str();
            ASSERT_EQ(symlink(to, path("players.dat").c_str()), 0);
        }
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);

        ASSERT_EQ(save_players(), 0);

        struct stat st;
        ASSERT_EQ(lstat(path("players.dat").c_str(), &st), 0);
        EXPECT_EQ(S_ISLNK(st.st_mode), c.linked);
        ASSERT_EQ(lstat(file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        raw_record recs[4] = {};
        recs[1] = {1, 0, 0, 40, 4, 3, 0x48 | 0x10}; // moves unlocked, difficulty 4
        EXPECT_EQ(read_bytes(file), players_bytes(1, recs, 99));
        EXPECT_EQ(listing(folder), (std::vector<std::string>{"players.dat", "scores.dat"}));
        EXPECT_EQ(listing(elsewhere),
                  c.linked ? std::vector<std::string>{"players.dat"} : std::vector<std::string>{});
        unlink(path("players.dat").c_str());
        unlink(file.c_str());
    }
}

// What saves killed before their rename left: removed, whoever's process
// id they carry, save this copy's own; nothing that only looks alike.
TEST_F(SaveFaults, LeftoversOfKilledSavesAreRemoved)
{
    std::string own = "players.dat.tmp-" + std::to_string((long)getpid());
    bytes junk = {1, 2, 3};
    struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"players.dat.tmp-4242", true},  {"players.dat.tmp-1", true},
        {own, false},                    {"players.dat.tmp-", false},
        {"players.dat.tmp-12x", false},  {"players.dat.tmp-x12", false},
        {"players.dat", false},          {"players.dat.tmp", false},
        {"xplayers.dat.tmp-7", false},   {"notes.tmp-7", false},
    };
    for (const auto& c : cases)
        put(c.name.c_str(), junk);
    // Not a file: a folder and a link of such a name stay.
    ASSERT_EQ(make_folder(path("players.dat.tmp-55")), 0);
    ASSERT_EQ(symlink(path("players.dat").c_str(), path("players.dat.tmp-66").c_str()), 0);

    EXPECT_EQ(remove_save_leftovers("players.dat"), 2);
    for (const auto& c : cases)
        EXPECT_EQ(exists(c.name.c_str()), !c.removed) << c.name;
    struct stat st;
    EXPECT_EQ(lstat(path("players.dat.tmp-55").c_str(), &st), 0);
    EXPECT_EQ(lstat(path("players.dat.tmp-66").c_str(), &st), 0);

    // The scores' leftovers go by their own name.
    put("scores.dat.tmp-31", junk);
    EXPECT_EQ(remove_save_leftovers("scores.dat"), 1);
    EXPECT_FALSE(exists("scores.dat.tmp-31"));
}

// The descriptors open in this process, counted from /proc/self/fd.
static int open_descriptors()
{
    return (int)listing("/proc/self/fd").size();
}

// A thousand rounds of saving and loading both files, each way a save or a
// load can go, leave no file descriptor open: a game that leaked one per
// save would run out after a few thousand moves of progress.
TEST_F(SaveFaults, AThousandSavesLeaveNoDescriptorOpen)
{
    rlimit saved_limit;
    getrlimit(RLIMIT_FSIZE, &saved_limit);
    struct way {
        const char* what;
        int players_rc;
        bool loads;
        std::function<void()> arm, disarm;
    } ways[] = {
        {"all goes well", 0, true, [] {}, [] {}},
        {"the rename fails", -4, true,
         [] { save_rename = [](const char*, const char*) { errno = EIO; return -1; }; },
         [] { save_rename = rename; }},
        {"the disk is full", -4, true,
         [&] {
             signal(SIGXFSZ, SIG_IGN);
             rlimit small = {40, saved_limit.rlim_max};
             setrlimit(RLIMIT_FSIZE, &small);
         },
         [&] { setrlimit(RLIMIT_FSIZE, &saved_limit); }},
        {"the files are folders", -4, false,
         [this] {
             remove(path("players.dat").c_str());
             remove(path("scores.dat").c_str());
             make_folder(path("players.dat"));
             make_folder(path("scores.dat"));
         },
         [this] {
             rmdir(path("players.dat").c_str());
             rmdir(path("scores.dat").c_str());
         }},
    };
    for (const way& w : ways) {
        SCOPED_TRACE(w.what);
        prepare();
        int before = open_descriptors();
        ASSERT_GT(before, 0);
        w.arm();
        int players_rc = 0, loads_ok = 0;
        for (int i = 0; i < 1000; i++) {
            players_rc = save_players();
            save_scores();
            loads_ok += load_players() == 0;
            load_scores();
        }
        int after = open_descriptors();
        w.disarm();
        EXPECT_EQ(players_rc, w.players_rc);
        EXPECT_EQ(loads_ok, w.loads ? 1000 : 0);
        EXPECT_EQ(after, before);
        clear_scheduler(); // the notices' hiders
    }
}
