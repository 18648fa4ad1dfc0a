// The save tests' fixture: every test gets its own empty data folder
// (XDG_DATA_HOME points at a fresh temporary folder), the save state as at
// program start, and helpers that build and read the files byte by byte,
// independently of the game's own encoder.
#pragma once

#include "core/state.h"
#include "platform/platform.h"
#include "save/players.h"
#include "save/savefile.h"
#include "save/scores.h"
#include "sched/sched.h"
#include "testkit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

typedef std::vector<unsigned char> bytes;

inline void le32(bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b.push_back((unsigned char)(v >> 8 * i));
}

inline void le64(bytes& b, uint64_t v)
{
    le32(b, (uint32_t)v);
    le32(b, (uint32_t)(v >> 32));
}

// One record as raw file fields; reserved is what the two spare bytes hold.
struct raw_record {
    uint8_t in_use = 0, sound_off = 0;
    uint16_t reserved = 0;
    uint32_t volume = 50, difficulty = 0, tutorial_step = 0, progress = 0;
};

inline bytes players_bytes(uint32_t header, const raw_record (&r)[4], uint32_t kept)
{
    bytes b;
    le32(b, header);
    for (const raw_record& x : r) {
        b.push_back(x.in_use);
        b.push_back(x.sound_off);
        b.push_back((unsigned char)x.reserved);
        b.push_back((unsigned char)(x.reserved >> 8));
        le32(b, x.volume);
        le32(b, x.difficulty);
        le32(b, x.tutorial_step);
        le32(b, x.progress);
    }
    le32(b, kept);
    return b;
}

struct raw_score {
    uint32_t score;
    int32_t player;
    int64_t time;
};

inline bytes scores_bytes(const raw_score (&e)[8])
{
    bytes b;
    for (const raw_score& x : e) {
        le32(b, x.score);
        le32(b, (uint32_t)x.player);
        le64(b, (uint64_t)x.time);
    }
    return b;
}

class SaveTest : public ::testing::Test {
protected:
    std::string home;   // XDG_DATA_HOME
    std::string folder; // the save folder, ending in '/'

    void SetUp() override
    {
        home = make_temp_folder("save");
        home.pop_back();
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        folder = home + "/Vantrell Games/Quorrin/";
        ASSERT_EQ(make_folder(folder), 0);
        for (auto& r : players)
            r = player_record{};
        active_player = no_player;
        fallback_player = player_record{0, 0, 0, 50, 0, 0, 0};
        kept_word = 0;
        fullscreen_setting = false;
        for (auto& e : high_scores)
            e = score_entry{};
        save_rename = rename;
    }

    void TearDown() override
    {
        clear_scheduler(); // the notices' hiders
        save_rename = rename;
        std::string cmd = "rm -rf '" + home + "'";
        if (system(cmd.c_str()) != 0)
            ADD_FAILURE() << "could not remove " << home;
    }

    std::string path(const char* name) const { return folder + name; }

    void put(const char* name, const bytes& b) const
    {
        ASSERT_TRUE(write_bytes(path(name), b));
    }

    bytes get(const char* name) const
    {
        return read_bytes(path(name));
    }

    bool exists(const char* name) const
    {
        return std::ifstream(path(name)).good();
    }
};
