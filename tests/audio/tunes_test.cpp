// The note code, the puzzle tunes and the title tune. The title clicks are
// checked on a real OpenAL Soft device (null backend): each click must put
// the right note's buffer on the source it played on.

#include "audio/tunes.h"

#include "audio/sound.h"
#include "core/draws.h"
#include "core/random.h"

#include "audiokit.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

// The note table as a player would read it off a score.
int table_slot(char c)
{
    // Written out apart from note_slot, so the two can disagree. The fifteen notes fill slots 13
    // to 27 without a gap: capitals are the lower octave, small letters the next, and '<' the C
    // above them.
    static const std::map<char, int> table = {
        {'C', 13}, {'D', 14}, {'E', 15}, {'F', 16}, {'G', 17}, {'A', 18}, {'B', 19},
        {'c', 20}, {'d', 21}, {'e', 22}, {'f', 23}, {'g', 24}, {'a', 25}, {'b', 26},
        {'<', 27},
    };
    auto it = table.find(c);
    return it == table.end() ? -1 : it->second;
}

TEST(Tunes, EveryNoteOfEveryTuneMapsToItsSample)
{
    for (int t = 0; t < puzzle_tune_count; t++) {
        // Fatal on a wrong length, because the loop below indexes the string up to
        // puzzle_tune_length and would run past a shorter one.
        ASSERT_EQ(std::strlen(puzzle_tunes[t]), size_t(puzzle_tune_length)) << t;
        for (int i = 0; i < puzzle_tune_length; i++) {
            char c = puzzle_tunes[t][i];
            // A character outside the table stops the test here, so -1 is never accepted as a
            // matching slot.
            ASSERT_NE(table_slot(c), -1) << "tune " << t << " note " << i;
            EXPECT_EQ(note_slot(c), table_slot(c)) << "tune " << t << " note " << i << " '" << c << "'";
        }
    }
    ASSERT_EQ(std::strlen(title_tune), size_t(title_tune_length));
    for (int i = 0; i < title_tune_length; i++) {
        ASSERT_NE(table_slot(title_tune[i]), -1) << i;
        EXPECT_EQ(note_slot(title_tune[i]), table_slot(title_tune[i])) << i;
    }
}

TEST(Tunes, BoardTuneIsDrawnAndWrapsAfter32Releases)
{
    for (unsigned seed : {1u, 77u, 4242u}) {
        // Seeding twice with the same value replays the draw: the first run gives the expected
        // tune, the second lets start_puzzle_tune make it.
        game_srand(seed);
        int expected = random_below(puzzle_tune_count);
        game_srand(seed);
        start_puzzle_tune();
        ASSERT_EQ(puzzle_tune, expected);
        const char* tune = puzzle_tunes[puzzle_tune];
        for (int i = 0; i < puzzle_tune_length; i++)
            EXPECT_EQ(next_puzzle_note(), note_slot(tune[i])) << i;
        EXPECT_EQ(next_puzzle_note(), note_slot(tune[0]));   // the 33rd release
        EXPECT_EQ(next_puzzle_note(), note_slot(tune[1]));
    }
}

TEST(Tunes, NewBoardStartsAFreshTuneFromItsFirstNote)
{
    game_srand(5);
    start_puzzle_tune();
    // Moves the position off 0, so the zero checked below can only come from the restart.
    for (int i = 0; i < 11; i++)
        next_puzzle_note();
    game_srand(9);
    int expected = random_below(puzzle_tune_count);
    game_srand(9);
    start_puzzle_tune();
    EXPECT_EQ(puzzle_tune, expected);
    EXPECT_EQ(puzzle_tune_pos, 0);
    EXPECT_EQ(next_puzzle_note(), note_slot(puzzle_tunes[expected][0]));
}

TEST(Tunes, TitleClicksPlayTheTitleTuneAndWrapAfter36)
{
    if (!use_backend("null"))
        GTEST_SKIP() << "another OpenAL backend is in use in this process; run through ctest";
    sound_available = true;
    ASSERT_EQ(init_sound(), 0);
    std::string data = make_tone_folder("titletones");
    ASSERT_FALSE(data.empty());
    load_sounds(data);
    ASSERT_TRUE(sound_available);

    // The position is a global that start_sound and load_sounds calls elsewhere don't matter to;
    // from 0, click k plays note k.
    title_tune_pos = 0;
    // One click more than the tune has notes: k = 36 plays note 0 again, on source 36 % 8 = 4.
    for (int k = 0; k <= title_tune_length; k++) {
        title_click();
        soundrec* note = sound(note_slot(title_tune[k % title_tune_length]));
        ASSERT_NE(note, nullptr);
        // Checked straight after the click, since a note that comes again later in the tune moves
        // to a newer source.
        EXPECT_EQ(note->source, k % sound_sources) << "click " << k + 1;
        ALint buffer = 0;
        alGetSourcei(sound_source(k % sound_sources), AL_BUFFER, &buffer);
        EXPECT_EQ(ALuint(buffer), note->buffer) << "click " << k + 1;
        EXPECT_FLOAT_EQ(note->gain, 0.4f);
    }
    EXPECT_EQ(title_tune_pos, 1);   // the 37th click played the first note again

    // Stopping detaches the buffers from their sources, as OpenAL won't delete a buffer still
    // attached; the device closes last because both steps need it.
    stop_all();
    free_sounds();
    shutdown_sound();
}

} // namespace
