// players.dat: the header, the normalisation of records, short files, the
// first start, round trips and the profile operations.
#include "savetest.h"

#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

typedef SaveTest Players;

static const raw_record free4[4] = {};

TEST_F(Players, HeaderGivesActivePlayerAndFullScreen)
{
    struct { uint32_t header; bool fullscreen_before; int active; bool fullscreen; } cases[] = {
        {4, false, 4, false},
        {7, false, 4, false},          // beyond the slots: no player
        {1 | 1u << 20, false, 1, true},
        {1, false, 1, false},
        {1, true, 1, true},            // a clear bit leaves the setting alone
        {0, false, 0, false},
        {3 | 1u << 20, true, 3, true},
        {0xffffffffu, false, 4, true}, // bit 20 taken, the rest too large
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        put("players.dat", players_bytes(c.header, free4, 0));
        fullscreen_setting = c.fullscreen_before;
        active_player = no_player;
        ASSERT_EQ(load_players(), 0);
        EXPECT_EQ(active_player, c.active);
        EXPECT_EQ(fullscreen_setting, c.fullscreen);
    }
}

TEST_F(Players, RecordsInUseAreClampedAndFreeSlotsReset)
{
    struct { raw_record in; player_record out; } cases[] = {
        {{1, 0, 0, 0, 2, 1, 0}, {1, 0, 0, 1, 2, 1, 0}},            // volume 0 -> 1
        {{1, 1, 0, 250, 0, 0, 0}, {1, 1, 0, 100, 0, 0, 0}},        // 250 -> 100
        {{1, 0, 0, 101, 5, 4, 0}, {1, 0, 0, 100, 4, 3, 0}},        // one past each limit
        {{1, 0, 0, 0xfffffffbu, 0, 0, 0}, {1, 0, 0, 1, 0, 0, 0}},  // -5 -> 1
        {{1, 0, 0, 100, 0xffffffffu, 7, 0}, {1, 0, 0, 100, 4, 3, 0}},
        {{1, 0, 0, 1, 4, 3, 0}, {1, 0, 0, 1, 4, 3, 0}},            // limits kept
        {{1, 0, 0, 64, 3, 0xffffffffu, 0x80000000u | 0x2a},
         {1, 0, 0, 64, 3, 3, (int32_t)(0x80000000u | 0x2a)}},      // progress as is
        {{1, 0, 0xbeee, 50, 0, 0, 0}, {1, 0, 0, 50, 0, 0, 0}},     // unknown flags dropped
        {{1, 0, 0xbeef, 50, 0, 0, 0}, {1, 0, 1, 50, 0, 0, 0}},     // the key line's kept
        {{1, 0, 1, 50, 0, 0, 0}, {1, 0, 1, 50, 0, 0, 0}},
        {{0, 1, 7, 0, 3, 2, 0x3f}, {0, 0, 0, 50, 0, 0, 0}},        // free: reset, flags too
        {{0, 0, 0, 250, 0xffffffffu, 9, 0xffffffffu}, {0, 0, 0, 50, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        raw_record recs[4] = {};
        recs[2] = c.in;
        put("players.dat", players_bytes(2, recs, 0));
        ASSERT_EQ(load_players(), 0);
        const player_record& r = players[2];
        EXPECT_EQ(r.in_use, c.out.in_use);
        EXPECT_EQ(r.sound_off, c.out.sound_off);
        EXPECT_EQ(r.more_flags, c.out.more_flags);
        EXPECT_EQ(r.volume, c.out.volume);
        EXPECT_EQ(r.difficulty, c.out.difficulty);
        EXPECT_EQ(r.tutorial_step, c.out.tutorial_step);
        EXPECT_EQ(r.progress, c.out.progress);
    }
}

TEST_F(Players, ShortFilesFailAndKeepWhatWasRead)
{
    raw_record recs[4] = {};
    recs[1] = {1, 1, 0, 30, 2, 3, 0x48};
    bytes full = players_bytes(1 | 1u << 20, recs, 0x1234);
    struct { size_t size; int result; bool header_read; bool records_read; } cases[] = {
        {0, -1, false, false},  {3, -1, false, false}, {4, -1, true, false},
        {83, -1, true, false},  {84, -1, true, true},  {87, -1, true, true},
        {88, 0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        put("players.dat", bytes(full.begin(), full.begin() + c.size));
        active_player = no_player;
        fullscreen_setting = false;
        players[1] = player_record{};
        EXPECT_EQ(load_players(), c.result);
        EXPECT_EQ(active_player, c.header_read ? 1 : 4);
        EXPECT_EQ(fullscreen_setting, c.header_read);
        EXPECT_EQ(players[1].volume, c.records_read ? 30 : 0);
        EXPECT_EQ(get("players.dat").size(), c.size); // never replaced
    }
    // Bytes after the 88th are not the game's and do not stop it.
    bytes longer = full;
    longer.push_back(9);
    put("players.dat", longer);
    EXPECT_EQ(load_players(), 0);
    EXPECT_EQ(kept_word, 0x1234u);
}

TEST_F(Players, FirstStartWritesTheDefaultFile)
{
    ASSERT_FALSE(exists("players.dat"));
    ASSERT_EQ(load_players(), 0);
    raw_record defaults[4] = {};
    EXPECT_EQ(get("players.dat"), players_bytes(4, defaults, 0));
    EXPECT_EQ(active_player, no_player);
    EXPECT_EQ(current_player(), &fallback_player);
    EXPECT_FALSE(fullscreen_setting);
}

TEST_F(Players, AnUnreadableFileIsNotReplaced)
{
    // A folder where the file should be: it exists, but cannot be read.
    ASSERT_EQ(make_folder(path("players.dat")), 0);
    EXPECT_EQ(load_players(), -1);
    EXPECT_EQ(make_folder(path("players.dat")), 0); // still the folder

    // A FIFO: refused at once, not waited on, and left in place.
    ASSERT_EQ(rmdir(path("players.dat").c_str()), 0);
    int loaded = 0;
    EXPECT_TRUE(refuses_fifo_in_time(path("players.dat"), [&] { loaded = load_players(); }));
    EXPECT_EQ(loaded, -1);
    struct stat st;
    EXPECT_TRUE(lstat(path("players.dat").c_str(), &st) == 0 && S_ISFIFO(st.st_mode));

    // No save folder at all (a file stands where it would be made).
    std::string blocked = home + "/blocked";
    std::ofstream(blocked).put('x');
    setenv("XDG_DATA_HOME", blocked.c_str(), 1);
    EXPECT_EQ(load_players(), -1);
}

TEST_F(Players, SaveWritesEveryFieldAndKeepsTheKeptWord)
{
    raw_record recs[4] = {};
    recs[0] = {1, 0, 0, 77, 1, 2, 0x40 | 0x09};
    recs[3] = {1, 1, 0x5555, 12, 4, 3, 0xffffffc1u};
    put("players.dat", players_bytes(3 | 1u << 20, recs, 0xdeadbeef));
    ASSERT_EQ(load_players(), 0);
    ASSERT_EQ(save_players(), 0);
    recs[3].reserved = 0x5555 & keys_line_done; // only the flags the game knows
    EXPECT_EQ(get("players.dat"), players_bytes(3 | 1u << 20, recs, 0xdeadbeef));

    // Changes in memory reach the file and come back unchanged.
    players[0].difficulty = 3;
    set_practice_solved(&players[0], 31);
    players[0].progress |= time_unlocked;
    players[0].more_flags = keys_line_done;
    fullscreen_setting = false;
    active_player = 0;
    ASSERT_EQ(save_players(), 0);
    for (auto& r : players)
        r = player_record{};
    kept_word = 0;
    ASSERT_EQ(load_players(), 0);
    EXPECT_EQ(active_player, 0);
    EXPECT_EQ(players[0].difficulty, 3);
    EXPECT_EQ(practice_solved(&players[0]), 31);
    EXPECT_EQ(players[0].progress & progress_flag_bits, time_unlocked | 0x09);
    EXPECT_EQ(players[0].more_flags, keys_line_done);
    EXPECT_EQ(players[3].progress, (int32_t)0xffffffc1u);
    EXPECT_EQ(kept_word, 0xdeadbeefu);
    EXPECT_EQ(get("players.dat").size(), 88u);
}

TEST_F(Players, PracticeCounterIsSignedAboveTheFlags)
{
    // The flags' bits as the file holds them.
    EXPECT_EQ(blue_bonus_seen, 1);
    EXPECT_EQ(flower_bonus_seen, 2);
    EXPECT_EQ(race_hint_done, 4);
    EXPECT_EQ(time_unlocked, 8);
    EXPECT_EQ(moves_unlocked, 16);
    EXPECT_EQ(scores_unlocked, 32);
    player_record r{1, 0, 0, 50, 0, 0, moves_unlocked | blue_bonus_seen};
    set_practice_solved(&r, 30);
    EXPECT_EQ(r.progress, 30 * 64 | 16 | 1);
    set_practice_solved(&r, -1);
    EXPECT_EQ(practice_solved(&r), -1);
    EXPECT_EQ(r.progress & progress_flag_bits, moves_unlocked | blue_bonus_seen);
}

TEST_F(Players, NewPlayerInheritsTheSoundInEffect)
{
    ASSERT_EQ(load_players(), 0);

    // No active player: the fallback's sound on, volume 50.
    ASSERT_EQ(create_player(2), 0);
    EXPECT_EQ(active_player, 2);
    EXPECT_EQ(players[2].in_use, 1);
    EXPECT_EQ(players[2].sound_off, 0);
    EXPECT_EQ(players[2].volume, 50);
    // Kept at once: the file holds the new player as the active one.
    raw_record saved[4] = {};
    saved[2] = {1, 0, 0, 50, 0, 0, 0};
    EXPECT_EQ(get("players.dat"), players_bytes(2, saved, 0));

    // The active player switched sound off at volume 30.
    players[2].sound_off = 1;
    players[2].volume = 30;
    players[2].difficulty = 3;
    players[2].progress = scores_unlocked;
    ASSERT_EQ(create_player(0), 0);
    EXPECT_EQ(active_player, 0);
    const player_record& r = players[0];
    EXPECT_EQ(r.in_use, 1);
    EXPECT_EQ(r.sound_off, 1);
    EXPECT_EQ(r.volume, 30);
    EXPECT_EQ(r.difficulty, 0);
    EXPECT_EQ(r.tutorial_step, 0);
    EXPECT_EQ(r.progress, 0);
    EXPECT_EQ(current_player(), &players[0]);

    saved[0] = {1, 1, 0, 30, 0, 0, 0};
    saved[2] = {1, 1, 0, 30, 3, 0, (uint32_t)scores_unlocked};
    EXPECT_EQ(get("players.dat"), players_bytes(0, saved, 0));
    bytes before = get("players.dat");
    EXPECT_EQ(create_player(2), -2); // taken: nothing changes, nothing is written
    EXPECT_EQ(players[2].difficulty, 3);
    EXPECT_EQ(active_player, 0);
    EXPECT_EQ(get("players.dat"), before);
    EXPECT_EQ(create_player(4), -2);
    EXPECT_EQ(create_player(-1), -2);
}

// A file may name a free slot as the active one; its record is then the
// one in effect (the options screen changes it), and the player created
// in that very slot keeps those settings rather than a reset slot's.
TEST_F(Players, ANewPlayerInTheActiveFreeSlotKeepsItsSoundSettings)
{
    put("players.dat", players_bytes(1, free4, 9));
    ASSERT_EQ(load_players(), 0);
    ASSERT_EQ(current_player(), &players[1]);
    players[1].sound_off = 1;
    players[1].volume = 20;
    players[1].difficulty = 2;
    ASSERT_EQ(create_player(1), 0);
    EXPECT_EQ(players[1].in_use, 1);
    EXPECT_EQ(players[1].sound_off, 1);
    EXPECT_EQ(players[1].volume, 20);
    EXPECT_EQ(players[1].difficulty, 0);
    raw_record saved[4] = {};
    saved[1] = {1, 1, 0, 20, 0, 0, 0};
    EXPECT_EQ(get("players.dat"), players_bytes(1, saved, 9));
}

TEST_F(Players, SwitchingSavesTheNewActivePlayer)
{
    raw_record recs[4] = {};
    recs[1] = {1, 0, 0, 40, 0, 0, 0};
    recs[3] = {1, 0, 0, 60, 0, 0, 0};
    put("players.dat", players_bytes(1, recs, 5));
    ASSERT_EQ(load_players(), 0);
    ASSERT_EQ(switch_player(3), 0);
    EXPECT_EQ(current_player(), &players[3]);
    EXPECT_EQ(get("players.dat"), players_bytes(3, recs, 5));
    EXPECT_EQ(switch_player(5), -2);
    EXPECT_EQ(active_player, 3);
}

// Erasing: the search for the next active player starts after the erased
// slot and wraps; the erased slot's scores lose their player; both files
// are written.
TEST_F(Players, ErasingPicksTheNextPlayerAndClearsTheirScores)
{
    struct { std::vector<int> in_use; int active; int erase; int next; } cases[] = {
        {{0, 2, 3}, 2, 2, 3},
        {{0, 1, 3}, 3, 3, 0},
        {{1, 2}, 2, 2, 1},    // wraps all the way round to the slot before
        {{1}, 1, 1, 4},       // the last player
        {{0, 3}, 0, 3, 0},    // erasing someone else keeps the active player
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.erase);
        raw_record recs[4] = {};
        for (int k : c.in_use)
            recs[k] = {1, 0, 0, (uint32_t)(10 + k), 1, 1, 0};
        put("players.dat", players_bytes((uint32_t)c.active, recs, 0));
        ASSERT_EQ(load_players(), 0);
        raw_score table[8] = {{900, c.erase, 111}, {800, 1, 222}, {700, c.erase, 333},
                              {600, -1, 0},        {500, 0, 1},   {400, 3, 1},
                              {300, 2, 1},         {200, c.erase, 1}};
        put("scores.dat", scores_bytes(table));
        ASSERT_EQ(load_scores(), 0);

        ASSERT_EQ(erase_player(c.erase), 0);
        EXPECT_EQ(active_player, c.next);
        EXPECT_EQ(players[c.erase].in_use, 0);
        EXPECT_EQ(players[c.erase].volume, 50);
        for (auto& e : table)
            if (e.player == c.erase)
                e.player = -1;
        recs[c.erase] = raw_record{};
        EXPECT_EQ(get("players.dat"), players_bytes((uint32_t)c.next, recs, 0));
        EXPECT_EQ(get("scores.dat"), scores_bytes(table));
    }
    EXPECT_EQ(erase_player(4), -2);
}
