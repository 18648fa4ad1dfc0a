// scores.dat: the default table on a first start, entering scores, the
// corrections at load, short files and round trips.
#include "savetest.h"

#include <ctime>

// These tests drive the score functions through the two globals they share, high_scores and
// active_player, and through the bytes of scores.dat in the test's own folder. A test puts the
// file or resets the table, makes one call, then compares memory with literal values and the file
// with bytes built by the fixture's helper. Entry times come from the real clock, so they are
// checked against readings taken before and after the call.
typedef SaveTest Scores;

// Strictly falling, so a score's expected position is the number of entries that are at least as
// high.
static const uint32_t defaults[8] = {750, 625, 500, 400, 300, 225, 150, 75};

// Both bounds are inclusive, because the call under test may finish within the same second as the
// readings around it.
static void expect_defaults(int64_t from, int64_t to)
{
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(high_scores[i].score, defaults[i]);
        EXPECT_EQ(high_scores[i].player, -1);
        EXPECT_GE(high_scores[i].time, from);
        EXPECT_LE(high_scores[i].time, to);
        EXPECT_EQ(high_scores[i].time, high_scores[0].time); // one moment
    }
}

// Encodes the table in memory as the file should hold it: eight entries of 4 + 4 + 8 bytes, 128 in
// all.
static bytes table_bytes()
{
    raw_score e[8];
    for (int i = 0; i < 8; i++)
        e[i] = {high_scores[i].score, high_scores[i].player, high_scores[i].time};
    return scores_bytes(e);
}

TEST_F(Scores, FirstStartWritesTheDefaultTable)
{
    int64_t t0 = time(nullptr);
    ASSERT_EQ(load_scores(), 0);
    int64_t t1 = time(nullptr);
    expect_defaults(t0, t1);
    bytes file = get("scores.dat");
    EXPECT_EQ(file.size(), 128u);
    EXPECT_EQ(file, table_bytes());
}

TEST_F(Scores, ShortOrUnreadableFilesAreReplacedByTheDefaults)
{
    // No score here is a default one, so an entry kept from a partly read file would fail the
    // comparison.
    raw_score e[8] = {{9000, 1, 5}, {8000, 2, 5}, {1, 3, 5}, {1, 3, 5},
                      {1, 3, 5},    {1, 3, 5},    {1, 3, 5}, {1, 3, 5}};
    bytes full = scores_bytes(e);
    // An empty file, exactly one whole entry, and one byte less than the full table.
    for (size_t size : {0, 16, 127}) {
        SCOPED_TRACE(size);
        put("scores.dat", bytes(full.begin(), full.begin() + size));
        int64_t t0 = time(nullptr);
        EXPECT_EQ(load_scores(), 0);
        expect_defaults(t0, time(nullptr));
        EXPECT_EQ(get("scores.dat"), table_bytes());
    }
    // A FIFO is refused without waiting for a writer, and replaced.
    ASSERT_EQ(remove(path("scores.dat").c_str()), 0);
    // A value load_scores should not return, so a callback that never ran is noticed.
    int loaded = -9;
    int64_t t0 = time(nullptr);
    EXPECT_TRUE(refuses_fifo_in_time(path("scores.dat"), [&] { loaded = load_scores(); }));
    EXPECT_EQ(loaded, 0);
    expect_defaults(t0, time(nullptr));
    EXPECT_EQ(get("scores.dat"), table_bytes());

    // A folder in the way cannot be read nor replaced: the defaults stay in
    // memory, and since only the rename failed, the result is still 0.
    ASSERT_EQ(remove(path("scores.dat").c_str()), 0);
    ASSERT_EQ(make_folder(path("scores.dat")), 0);
    // The FIFO step left the defaults in memory; without this wipe they would pass even if the
    // load did nothing.
    for (auto& x : high_scores)
        x = score_entry{};
    EXPECT_EQ(load_scores(), 0);
    expect_defaults(0, time(nullptr));
}

TEST_F(Scores, LoadCorrectsPlayersAndScoresButKeepsTheOrder)
{
    // Values on both sides of each limit: players 3 and 4, -1 and -2; scores 10000 and 10001. A
    // bad player becomes -1 and a bad score 0, each without touching the entry's other fields, and
    // the zeros stay where they are, unsorted.
    raw_score e[8] = {{100, 7, 11},  {10001, 4, 12}, {10000, 3, 13},        {0xffffffffu, 0, 14},
                      {5000, -1, 0}, {200, -2, 16},  {300, 0x7fffffff, 17}, {7, 2, -5}};
    put("scores.dat", scores_bytes(e));
    bytes before = get("scores.dat");
    ASSERT_EQ(load_scores(), 0);
    struct { uint32_t score; int32_t player; int64_t time; } want[8] = {
        {100, -1, 11}, {0, -1, 12}, {10000, 3, 13}, {0, 0, 14},
        {5000, -1, 0}, {200, -1, 16}, {300, -1, 17}, {7, 2, -5}};
    for (int i = 0; i < 8; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(high_scores[i].score, want[i].score);
        EXPECT_EQ(high_scores[i].player, want[i].player);
        EXPECT_EQ(high_scores[i].time, want[i].time);
    }
    EXPECT_EQ(get("scores.dat"), before); // not rewritten until a change
}

TEST_F(Scores, ScoresEnterBelowEqualOnes)
{
    // Position 8 means not entered: 75 only ties with the last entry, while 76 passes it and takes
    // 7. 500 goes below 750, 625 and the equal 500, so 3.
    struct { uint32_t s; int pos; } cases[] = {
        {75, 8}, {0, 8}, {76, 7}, {751, 0}, {750, 1}, {500, 3}, {0xffffffffu, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.s);
        ASSERT_EQ(reset_scores(), 0);
        bytes before = get("scores.dat");
        active_player = 2;
        int64_t t0 = time(nullptr);
        EXPECT_EQ(enter_high_score(c.s), c.pos);
        if (c.pos == 8) {
            for (int i = 0; i < 8; i++)
                EXPECT_EQ(high_scores[i].score, defaults[i]);
            EXPECT_EQ(get("scores.dat"), before);
            continue;
        }
        // Nine scores after the insertion; only the first eight are compared, as the lowest drops
        // out of the table.
        std::vector<uint32_t> want(defaults, defaults + 8);
        want.insert(want.begin() + c.pos, c.s);
        for (int i = 0; i < 8; i++)
            EXPECT_EQ(high_scores[i].score, want[i]);
        EXPECT_EQ(high_scores[c.pos].player, 2);
        EXPECT_GE(high_scores[c.pos].time, t0);
        EXPECT_LE(high_scores[c.pos].time, (int64_t)time(nullptr));
        EXPECT_EQ(get("scores.dat"), table_bytes());
    }
}

// Four defaults are at least 400, so the first entry lands at 4, and the second, now below five,
// at 5.
TEST_F(Scores, TheLaterOfTwoEqualScoresGoesBelow)
{
    ASSERT_EQ(reset_scores(), 0);
    active_player = 0;
    EXPECT_EQ(enter_high_score(400), 4);
    active_player = 1;
    EXPECT_EQ(enter_high_score(400), 5);
    EXPECT_EQ(high_scores[3].player, -1); // the default 400
    EXPECT_EQ(high_scores[4].player, 0);
    EXPECT_EQ(high_scores[5].player, 1);
    EXPECT_EQ(high_scores[7].score, 225u); // 150 and 75 dropped
}

TEST_F(Scores, WithoutAnActivePlayerTheEntryHasNoPlayer)
{
    ASSERT_EQ(reset_scores(), 0);
    active_player = no_player;
    EXPECT_EQ(enter_high_score(1000), 0);
    EXPECT_EQ(high_scores[0].player, -1);
}

TEST_F(Scores, TablesSurviveARoundTrip)
{
    // Each entry is within the limits applied at load, so the bytes must come back unchanged,
    // including the extreme and negative times and the order of the equal zeros.
    raw_score e[8] = {{10000, 0, INT64_MAX}, {9000, 1, INT64_MIN}, {8000, 2, -1}, {7000, 3, 1},
                      {6000, -1, 0},         {0, 3, 1365206400},   {0, 0, 0},     {0, -1, 42}};
    put("scores.dat", scores_bytes(e));
    ASSERT_EQ(load_scores(), 0);
    ASSERT_EQ(save_scores(), 0);
    EXPECT_EQ(get("scores.dat"), scores_bytes(e));
}
