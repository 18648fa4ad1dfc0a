// What really comes out: OpenAL Soft's wave backend mixes into a .wav file
// in real time, and the tests read that file back after closing the
// device. A note played through play() must appear at its pitch, a player
// whose sound is off must hear silence, and two sounds must overlap.

#include "audio/sound.h"
#include "audio/tunes.h"
#include "save/players.h"

#include "audiokit.h"
#include "testkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sys/stat.h>
#include <thread>

namespace {

const std::string& wave_file()
{
    static const std::string path = make_temp_folder("wave") + "out.wav";
    return path;
}

struct WaveCapture : ::testing::Test {
    std::string dir;
    void SetUp() override
    {
        if (!use_backend("wave", wave_file()))
            GTEST_SKIP() << "another OpenAL backend is in use in this process; run through ctest";
        dir = make_temp_folder("wavesnd");
        sound_available = true;
    }
    void TearDown() override { sound_available = true; }

    // Opens the device, runs what plays for the given time of sound,
    // closes the device and reads back what was mixed. The mixer writes
    // the file as it goes, and on a busy machine falls behind the clock:
    // the test waits until the file holds that much sound.
    template <class F>
    capture record(double seconds, F&& what)
    {
        capture c;
        EXPECT_EQ(init_sound(), 0);
        what();
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(read_wave(wave_file(), c) && c.rate > 0 && c.samples.size() >= seconds * c.rate) &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        stop_all();
        free_sounds();
        shutdown_sound();
        EXPECT_TRUE(read_wave(wave_file(), c));
        return c;
    }
    soundrec* load(const std::string& file, int slot)
    {
        EXPECT_EQ(load_sound(file.c_str(), slot), 0) << file;
        return sound(slot);
    }
};

// Index of the first sample louder than level, or the size when none is.
size_t sound_start(const capture& c, float level = 0.01f)
{
    for (size_t i = 0; i < c.samples.size(); i++)
        if (std::fabs(c.samples[i]) > level)
            return i;
    return c.samples.size();
}

float loudest(const capture& c)
{
    float m = 0;
    for (float s : c.samples)
        m = std::max(m, std::fabs(s));
    return m;
}

TEST_F(WaveCapture, NoteSampleIsHeardAtItsPitch)
{
    // Middle C at half the device's rate, so the mixer has to resample it.
    std::string note = dir + "c4.ogg";
    ASSERT_TRUE(write_tone(note, 1, 22050, 0.6, 261.63));
    capture c = record(0.8, [&] { play(load(note, 20)); });
    ASSERT_EQ(c.rate, 44100);
    size_t start = sound_start(c);
    ASSERT_LT(start + 12000, c.samples.size()) << "nothing was heard";
    double f = peak_frequency(c.samples, start + 2000, 8192, c.rate, 80, 1200, 0.25);
    EXPECT_NEAR(f, 261.63, 261.63 * 0.01);
}

// The game's own note sample, when the generated sounds are there.
TEST_F(WaveCapture, GameNoteA4IsHeardAtItsPitch)
{
    std::string a4 = std::string(binary_dir()) + "/snd/a4.ogg";
    struct stat st;
    if (stat(a4.c_str(), &st) != 0)
        MISSING("no generated snd/a4.ogg in the build folder");
    capture c = record(0.8, [&] { play(load(a4, note_slot('a'))); });
    size_t start = sound_start(c, 0.002f);
    ASSERT_LT(start + 12000, c.samples.size()) << "nothing was heard";
    double f = peak_frequency(c.samples, start + 1000, 8192, c.rate, 80, 1200, 0.25);
    EXPECT_NEAR(f, 440.0, 440.0 * 0.01);
}

TEST_F(WaveCapture, PlayerWithSoundOffHearsSilence)
{
    std::string tone = dir + "tone.ogg";
    ASSERT_TRUE(write_tone(tone, 1, 44100, 0.3, 523.25));
    player_record p = {};
    p.volume = 100;

    capture on = record(0.5, [&] { apply_sound_settings(p.sound_off, p.volume); play(load(tone, 21)); });
    EXPECT_GT(loudest(on), 0.1f);

    p.sound_off = 1;
    capture off = record(0.5, [&] { apply_sound_settings(p.sound_off, p.volume); play(load(tone, 21)); });
    EXPECT_GT(off.samples.size(), size_t(44100 / 4));
    EXPECT_EQ(loudest(off), 0.0f);
}

TEST_F(WaveCapture, TwoSoundsOverlap)
{
    std::string low = dir + "low.ogg", high = dir + "high.ogg";
    ASSERT_TRUE(write_tone(low, 1, 44100, 0.8, 440, 0.3));
    ASSERT_TRUE(write_tone(high, 2, 44100, 0.8, 660, 0.3));
    capture c = record(1.0, [&] {
        play(load(low, 22));
        play(load(high, 23));
    });
    size_t start = sound_start(c);
    ASSERT_LT(start + 20000, c.samples.size()) << "nothing was heard";
    size_t at = start + 4000;
    double a = tone_strength(c.samples, at, 8192, c.rate, 440);
    double b = tone_strength(c.samples, at, 8192, c.rate, 660);
    double none = tone_strength(c.samples, at, 8192, c.rate, 550);
    EXPECT_GT(a, 0.05);
    EXPECT_GT(b, 0.05);
    EXPECT_GT(a, 20 * none);
    EXPECT_GT(b, 20 * none);
}

} // namespace
