// Both loaders fed random and mutated files: every load must end in one of
// the results the files allow, with the values in range, and nothing may
// read out of bounds (this test earns its keep under the sanitizers).
#include "save/dates.h"
#include "savetest.h"

#include <cstring>
#include <random>

typedef SaveTest Fuzz;

// A random file of 0..200 bytes, or a valid one with a few bytes changed,
// cut short or lengthened.
static bytes fuzz_file(std::mt19937& rng, const bytes& valid)
{
    std::uniform_int_distribution<int> byte(0, 255);
    bytes b;
    if (rng() % 3 == 0) {
        b.resize(rng() % 201);
        for (auto& x : b)
            x = (unsigned char)byte(rng);
        return b;
    }
    b = valid;
    int flips = 1 + (int)(rng() % 8);
    for (int i = 0; i < flips; i++) {
        size_t at = rng() % b.size();
        if (rng() % 2)
            b[at] ^= (unsigned char)(1u << (rng() % 8));
        else
            b[at] = (unsigned char)byte(rng);
    }
    switch (rng() % 6) {
    case 0: b.resize(rng() % b.size()); break;
    case 1: b.resize(b.size() + rng() % 16, (unsigned char)byte(rng)); break;
    default: break;
    }
    return b;
}

TEST_F(Fuzz, PlayersLoaderAcceptsOnlyWhatItCanUse)
{
    std::mt19937 rng(20261218);
    raw_record recs[4] = {};
    recs[0] = {1, 0, 0, 50, 2, 3, 0x7f};
    recs[2] = {1, 1, 0, 100, 4, 1, 0};
    bytes valid = players_bytes(2 | 1u << 20, recs, 77);
    for (int i = 0; i < 3000; i++) {
        bytes file = fuzz_file(rng, valid);
        put("players.dat", file);
        int rc = load_players();
        ASSERT_TRUE(rc == 0 || rc == -1);
        ASSERT_EQ(rc == 0, file.size() >= players_file_size) << "iteration " << i;
        if (rc < 0)
            continue;
        ASSERT_GE(active_player, 0);
        ASSERT_LE(active_player, 4);
        for (const player_record& r : players) {
            if (!r.in_use) {
                ASSERT_EQ(r.volume, 50);
                ASSERT_EQ(r.sound_off | r.difficulty | r.tutorial_step | r.progress, 0);
                continue;
            }
            ASSERT_GE(r.volume, 1);
            ASSERT_LE(r.volume, 100);
            ASSERT_GE(r.difficulty, 0);
            ASSERT_LE(r.difficulty, 4);
            ASSERT_GE(r.tutorial_step, 0);
            ASSERT_LE(r.tutorial_step, 3);
        }
        ASSERT_NE(current_player(), nullptr);
        // What was loaded saves and loads back the same.
        uint32_t kept = kept_word;
        ASSERT_EQ(save_players(), 0);
        bytes saved = get("players.dat");
        ASSERT_EQ(load_players(), 0);
        ASSERT_EQ(kept_word, kept);
        ASSERT_EQ(save_players(), 0);
        ASSERT_EQ(get("players.dat"), saved);
    }
}

TEST_F(Fuzz, ScoresLoaderCorrectsOrReplacesEverything)
{
    std::mt19937 rng(1812);
    raw_score e[8] = {{750, 0, 1365206400}, {625, 1, 1}, {500, 2, 2}, {400, 3, 3},
                      {300, -1, 4},         {225, 0, 5}, {150, 1, 6}, {75, 2, 7}};
    bytes valid = scores_bytes(e);
    char date[32];
    for (int i = 0; i < 3000; i++) {
        bytes file = fuzz_file(rng, valid);
        put("scores.dat", file);
        ASSERT_EQ(load_scores(), 0);
        if (file.size() < 128) {
            ASSERT_EQ(get("scores.dat").size(), 128u) << "iteration " << i;
        }
        for (const score_entry& s : high_scores) {
            ASSERT_LE(s.score, 10000u);
            ASSERT_GE(s.player, -1);
            ASSERT_LE(s.player, 3);
            format_date(s.time, date, sizeof date);
            ASSERT_TRUE(strcmp(date, "-") == 0 || strchr(date, '-') != strrchr(date, '-'))
                << date;
            score_date(&s, date, sizeof date);
        }
        ASSERT_LE(enter_high_score(rng() % 12000), 8);
    }
}
