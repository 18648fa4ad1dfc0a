// The high-score table shared by the Time and Move Challenges, and its
// file, scores.dat.
//
// scores.dat is exactly 128 bytes: the eight entries in table order, 16
// bytes each, little-endian (score, player, time), with no header. A file
// that is missing or short is replaced by the default table.
#pragma once

#include <cstdint>

struct score_entry {
    uint32_t score; // points, 0..10000 after loading
    int32_t player; // profile slot 0..3 that made it; -1 for none
    int64_t time;   // Unix seconds when it was made; 0 ends the shown table
};

constexpr int score_rows = 8;
constexpr uint32_t max_score = 10000;

// Highest first. Valid from start-up on (loaded or defaulted).
extern score_entry high_scores[score_rows];

// Reads scores.dat: 0, or when it is missing or short, reset_scores()'s
// result. Entries with a player outside 0..3 get -1, scores above
// max_score become 0; the order is left as stored.
// The file's name in the save folder.
extern const char scores_file[];

int load_scores();

// The default table (750, 625, 500, 400, 300, 225, 150, 75, no players,
// all made now), written at once. 0, or -1 when the file cannot be opened.
int reset_scores();

// Writes the table. 0, or -1 when the file cannot be opened. A failed write
// also returns 0; both failures show the notice and leave the old file.
int save_scores();

// Puts final score s into the table below any equal score, for the active
// player, and writes the table. Returns the position 0..7 it took, or
// score_rows when it did not reach the table (nothing changes then).
int enter_high_score(uint32_t s);
