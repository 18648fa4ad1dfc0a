// The sound table and playback on a real OpenAL Soft device (its null
// backend, which mixes in real time into nothing): the source rotation,
// gains, pausing, the listener volume, the loading order's settings, and
// that everything is a no-op once sound is off.

#include "audio/decode.h"
#include "audio/sound.h"
#include "audio/tunes.h"
#include "save/players.h"
#include "sched/sched.h"

#include "audiokit.h"
#include "testkit.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

namespace {

ALint source_int(int index, ALenum what)
{
    ALint v = 0;
    alGetSourcei(sound_source(index), what, &v);
    return v;
}

float source_gain(int index)
{
    ALfloat g = -1;
    alGetSourcef(sound_source(index), AL_GAIN, &g);
    return g;
}

int playing_sources()
{
    int n = 0;
    for (int i = 0; i < sound_sources; i++)
        n += source_int(i, AL_SOURCE_STATE) == AL_PLAYING;
    return n;
}

float listener_gain()
{
    ALfloat g = -1;
    alGetListenerf(AL_GAIN, &g);
    return g;
}

// The device opened on its own thread (as start-up does while the window
// opens) is the one start_sound takes up: its eight sources are there. Shut
// down while that thread may still be opening it (a fatal ending early in
// start-up), nothing is left open.
TEST(SoundDevice, OpenedAheadIsTakenUpOrClosed)
{
    if (!use_backend("null"))
        GTEST_SKIP() << "another OpenAL backend is in use in this process; run through ctest";
    sound_available = true;
    open_sound_ahead();
    start_sound();
    EXPECT_TRUE(sound_available);
    ASSERT_NE(alcGetCurrentContext(), nullptr);
    for (int i = 0; i < sound_sources; i++)
        EXPECT_TRUE(alIsSource(sound_source(i))) << i;
    shutdown_sound();
    EXPECT_EQ(sound_source(0), 0u);

    open_sound_ahead();
    shutdown_sound();
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(sound_source(0), 0u);
    EXPECT_TRUE(sound_available);
}

struct NullSound : ::testing::Test {
    std::string dir;
    void SetUp() override
    {
        if (!use_backend("null"))
            GTEST_SKIP() << "another OpenAL backend is in use in this process; run through ctest";
        sound_available = true;
        ASSERT_EQ(init_sound(), 0);
        dir = make_temp_folder("sound");
        ASSERT_TRUE(write_tone(dir + "long.ogg", 1, 22050, 4.0, 440));
    }
    void TearDown() override
    {
        stop_all();
        free_sounds();
        shutdown_sound();
        sound_available = true;
        clear_scheduler();   // the hiders of the notices shown
    }
    // Records in slots 30.. holding the long tone.
    soundrec* load_long(int slot)
    {
        EXPECT_EQ(load_sound((dir + "long.ogg").c_str(), slot), 0);
        return sound(slot);
    }
};

TEST_F(NullSound, NinthPlayTakesTheOldestSource)
{
    soundrec* r[9];
    for (int i = 0; i < 9; i++) {
        r[i] = load_long(30 + i);
        ASSERT_NE(r[i], nullptr);
    }
    for (int i = 0; i < 9; i++)
        play(r[i]);
    EXPECT_EQ(playing_sources(), 8);
    EXPECT_EQ(r[0]->source, -1);
    EXPECT_EQ(r[8]->source, 0);
    EXPECT_EQ(ALuint(source_int(0, AL_BUFFER)), r[8]->buffer);
    for (int i = 1; i < 8; i++) {
        EXPECT_EQ(r[i]->source, i);
        EXPECT_EQ(ALuint(source_int(i, AL_BUFFER)), r[i]->buffer);
    }

    // The displaced record keeps its gain but reaches no source any more.
    set_gain(r[0], 0.3f);
    EXPECT_FLOAT_EQ(r[0]->gain, 0.3f);
    for (int i = 0; i < sound_sources; i++)
        EXPECT_FLOAT_EQ(source_gain(i), 1.0f) << "source " << i;
    set_gain(r[8], 0.6f);
    EXPECT_FLOAT_EQ(source_gain(0), 0.6f);

    // A source that has stopped is taken before the oldest playing one.
    alSourceStop(sound_source(2));
    play(r[0]);
    EXPECT_EQ(r[0]->source, 2);
    EXPECT_EQ(r[2]->source, -1);
    EXPECT_FLOAT_EQ(source_gain(2), 0.3f);
    play(r[2]);   // all eight play again: the one after the last start
    EXPECT_EQ(r[2]->source, 3);
    EXPECT_EQ(r[3]->source, -1);
}

TEST_F(NullSound, GainIsClampedAndReachesThePlayingSource)
{
    soundrec* s = load_long(40);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->gain, 1.0f);
    play(s);
    const float cases[][2] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.45f, 0.45f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        set_gain(s, c[0]);
        EXPECT_FLOAT_EQ(s->gain, c[1]) << c[0];
        EXPECT_FLOAT_EQ(source_gain(s->source), c[1]) << c[0];
    }
}

TEST_F(NullSound, LoopingAndPause)
{
    soundrec* a = load_long(41);
    soundrec* b = load_long(42);
    ASSERT_TRUE(a && b);
    a->looping = 1;
    play(a);
    play(b);
    EXPECT_EQ(source_int(a->source, AL_LOOPING), AL_TRUE);
    EXPECT_EQ(source_int(b->source, AL_LOOPING), AL_FALSE);
    pause(a);
    EXPECT_EQ(source_int(a->source, AL_SOURCE_STATE), AL_PAUSED);
    EXPECT_EQ(source_int(b->source, AL_SOURCE_STATE), AL_PLAYING);
    stop_all();
    EXPECT_EQ(a->source, -1);
    EXPECT_EQ(b->source, -1);
    for (int i = 0; i < sound_sources; i++) {
        EXPECT_NE(source_int(i, AL_SOURCE_STATE), AL_PLAYING);
        EXPECT_EQ(source_int(i, AL_BUFFER), 0);
    }
    pause(a);   // no source any more: nothing to pause, nothing breaks
}

// A looping sound started again while it plays keeps one source: pausing
// it then silences it, instead of leaving its first start looping for good.
TEST_F(NullSound, ALoopStartedAgainLeavesNoLoopBehind)
{
    soundrec* a = load_long(43);
    soundrec* b = load_long(44);
    ASSERT_TRUE(a && b);
    a->looping = 1;
    play(a);
    play(b);
    play(a);
    EXPECT_EQ(playing_sources(), 2);
    pause(a);
    EXPECT_EQ(playing_sources(), 1);
    EXPECT_EQ(source_int(b->source, AL_SOURCE_STATE), AL_PLAYING);
    // A sound that does not loop still overlaps itself, as a quick second
    // click does.
    play(b);
    EXPECT_EQ(playing_sources(), 2);
}

TEST_F(NullSound, ListenerGainFromThePlayersSettings)
{
    struct { uint8_t off; int32_t volume; float gain; } cases[] = {
        {0, 50, 0.5f}, {1, 50, 0.0f}, {1, 100, 0.0f}, {0, 100, 1.0f},
        {0, 1, 0.01f}, {0, 250, 1.0f}, {0, -5, 0.0f},
    };
    for (const auto& c : cases) {
        player_record p = {};
        p.sound_off = c.off;
        p.volume = c.volume;
        alListenerf(AL_GAIN, 0.77f);
        apply_sound_settings(p.sound_off, p.volume);
        EXPECT_FLOAT_EQ(listener_gain(), c.gain) << int(c.off) << " " << c.volume;
    }
}

TEST_F(NullSound, SlotsOutOfRangeOrTaken)
{
    std::string f = dir + "long.ogg";
    EXPECT_EQ(load_sound(f.c_str(), 128), -2);
    EXPECT_EQ(load_sound(f.c_str(), -1), -2);
    EXPECT_EQ(load_sound(f.c_str(), 127), 0);
    EXPECT_EQ(load_sound(f.c_str(), 127), -2);
    EXPECT_EQ(load_sound((dir + "nothing.ogg").c_str(), 126), -1);
    EXPECT_EQ(sound(126), nullptr);
    EXPECT_EQ(sound(128), nullptr);
    EXPECT_EQ(sound(-1), nullptr);
    play(nullptr);
    set_gain(nullptr, 0.5f);
    pause(nullptr);
    EXPECT_EQ(playing_sources(), 0);
}

// The game's 28 generated files load in their order with their settings.
TEST_F(NullSound, GameFilesGetTheirSettings)
{
    std::string data = std::string(binary_dir()) + "/";
    testing::internal::CaptureStderr();
    load_sounds(data);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count_of(err, files_notice), 0) << err;
    ASSERT_TRUE(sound_available);
    for (int slot = 0; slot < 28; slot++) {
        soundrec* s = sound(slot);
        ASSERT_NE(s, nullptr) << slot;
        float gain = slot == 0 ? 0.5f : slot == 3 ? 0.25f : slot >= 13 ? 0.4f : 1.0f;
        EXPECT_FLOAT_EQ(s->gain, gain) << slot;
        EXPECT_EQ(s->looping, slot == 4) << slot;
    }
    EXPECT_EQ(sound(28), nullptr);

    // Each slot's buffer holds its own file's samples, in its channels.
    const char* files[28] = {"click", "good", "bad", "launch", "rain", "wintune", "losetune",
                             "pop1", "pop2", "crackl1", "crackl2", "thunder1", "thunder2",
                             "c3", "d3", "e3", "f3", "g3", "a3", "b3", "c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"};
    for (int slot = 0; slot < 28; slot++) {
        pcm_sound pcm;
        ASSERT_EQ(decode_ogg((data + "snd/" + files[slot] + ".ogg").c_str(), pcm), 0) << files[slot];
        ALint size = 0, channels = 0, rate = 0;
        alGetBufferi(sound(slot)->buffer, AL_SIZE, &size);
        alGetBufferi(sound(slot)->buffer, AL_CHANNELS, &channels);
        alGetBufferi(sound(slot)->buffer, AL_FREQUENCY, &rate);
        EXPECT_EQ(size, (ALint)pcm.bytes.size()) << "slot " << slot << " does not hold " << files[slot];
        EXPECT_EQ(channels, pcm.channels) << files[slot];
        EXPECT_EQ(rate, pcm.rate) << files[slot];
    }
    // The names the game plays them by.
    const int named[][2] = {{snd_click, 0}, {snd_good, 1}, {snd_bad, 2}, {snd_launch, 3}, {snd_rain, 4},
                            {snd_wintune, 5}, {snd_losetune, 6}, {snd_pop1, 7}, {snd_pop2, 8},
                            {snd_crackle1, 9}, {snd_crackle2, 10}, {snd_thunder1, 11}, {snd_thunder2, 12},
                            {snd_first_note, 13}, {snd_last_note, 27}};
    for (auto& n : named)
        EXPECT_EQ(n[0], n[1]);
}

// Once sound is off nothing reaches OpenAL, and no record is handed out.
TEST_F(NullSound, EverythingIsANoOpWhileSoundIsOff)
{
    soundrec* a = load_long(50);
    soundrec* b = load_long(51);
    ASSERT_TRUE(a && b);
    play(a);
    player_record p = {};
    p.volume = 80;
    apply_sound_settings(p.sound_off, p.volume);

    sound_available = false;
    EXPECT_EQ(sound(50), nullptr);
    EXPECT_EQ(load_sound((dir + "long.ogg").c_str(), 52), 0);
    play(b);
    EXPECT_EQ(b->source, -1);
    EXPECT_EQ(playing_sources(), 1);
    set_gain(a, 0.2f);
    EXPECT_FLOAT_EQ(a->gain, 1.0f);
    EXPECT_FLOAT_EQ(source_gain(a->source), 1.0f);
    pause(a);
    stop_all();
    EXPECT_EQ(source_int(a->source, AL_SOURCE_STATE), AL_PLAYING);
    p.sound_off = 1;
    apply_sound_settings(p.sound_off, p.volume);
    EXPECT_FLOAT_EQ(listener_gain(), 0.8f);
    int pos = title_tune_pos;
    title_click();
    EXPECT_EQ(title_tune_pos, (pos + 1) % title_tune_length);
    EXPECT_EQ(playing_sources(), 1);

    sound_available = true;
    EXPECT_EQ(sound(52), nullptr);   // nothing was loaded while off
}

// A missing, a cut and a non-Vorbis file each switch sound off with one
// notice; the remaining files are skipped and loading returns.
TEST_F(NullSound, BadGameFileSwitchesSoundOffWithOneNotice)
{
    struct { const char* name; void (*damage)(const std::string& path); } cases[] = {
        {"missing", [](const std::string& p) { std::remove(p.c_str()); }},
        {"cut short", [](const std::string& p) {
             std::vector<unsigned char> b = read_bytes(p);
             b.resize(b.size() - 20);
             write_bytes(p, b);
         }},
        {"not vorbis", [](const std::string& p) {
             write_bytes(p, std::vector<unsigned char>(3000, 0x2a));
         }},
    };
    for (const auto& c : cases) {
        std::string data = make_tone_folder("badtones");
        ASSERT_FALSE(data.empty());
        c.damage(data + "snd/f3.ogg");
        sound_available = true;
        testing::internal::CaptureStderr();
        load_sounds(data);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(sound_available) << c.name;
        EXPECT_EQ(count_of(err, files_notice), 1) << c.name << ": " << err;
        EXPECT_EQ(sound(0), nullptr) << c.name;
        play(sound(20));
        title_click();
        EXPECT_EQ(playing_sources(), 0) << c.name;

        // What loaded before the bad file is released; nothing after it.
        sound_available = true;
        EXPECT_NE(sound(13), nullptr) << c.name;
        EXPECT_EQ(sound(16), nullptr) << c.name;
        EXPECT_EQ(sound(17), nullptr) << c.name;
        free_sounds();
        EXPECT_EQ(sound(13), nullptr) << c.name;
    }
}

} // namespace
