// The generated sounds, decoded from the build folder with the game's own
// Ogg Vorbis decoder: every file decodes, lasts as long as its use needs,
// peaks near -3 dBFS without clipping and (but for the rain loop) starts and
// ends in silence; the notes are in equal temperament and equally loud; the
// rain joins end to start without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/decode.h"
#include "testkit.h"

struct decoded {
    long rate = 0;
    std::vector<float> x; // first channel, -1..1
    int clipped = 0;      // samples at full scale
};

static std::string snd_path(const char* name)
{
    return std::string(binary_dir()) + "/snd/" + name + ".ogg";
}

static bool decode(const char* name, decoded& d)
{
    pcm_sound pcm;
    if (decode_ogg(snd_path(name).c_str(), pcm) != 0)
        return false;
    d.rate = pcm.rate;
    const int16_t* s = (const int16_t*)pcm.bytes.data();
    size_t frames = pcm.bytes.size() / 2 / pcm.channels;
    for (size_t i = 0; i < frames; i++) {
        int16_t v = s[i * pcm.channels];
        d.x.push_back(v / 32768.0f);
        if (v >= 32767 || v <= -32767)
            d.clipped++;
    }
    return true;
}

static double db(double v) { return 20.0 * std::log10(std::max(v, 1e-12)); }

static double peak_of(const std::vector<float>& x, size_t from, size_t to)
{
    double p = 0;
    for (size_t i = from; i < to && i < x.size(); i++)
        p = std::max(p, (double)std::fabs(x[i]));
    return p;
}

static double rms_of(const std::vector<float>& x, size_t from, size_t to)
{
    double s = 0;
    to = std::min(to, x.size());
    for (size_t i = from; i < to; i++)
        s += (double)x[i] * x[i];
    return to > from ? std::sqrt(s / (to - from)) : 0.0;
}

struct sound_file {
    const char* name;
    double min_s, max_s; // length in seconds
};

static const sound_file files[] = {
    {"click", 0.02, 0.3},   {"good", 0.3, 1.5},     {"bad", 0.2, 1.0},
    {"launch", 0.5, 2.0},   {"pop1", 0.3, 2.0},     {"pop2", 0.3, 2.0},
    {"crackl1", 0.5, 3.0},  {"crackl2", 0.5, 3.0},  {"thunder1", 3.0, 5.0},
    {"thunder2", 3.0, 5.0}, {"rain", 2.0, 10.0},    {"wintune", 4.0, 6.0},
    {"losetune", 3.0, 5.0}, {"c3", 0.3, 1.5},       {"d3", 0.3, 1.5},
    {"e3", 0.3, 1.5},       {"f3", 0.3, 1.5},       {"g3", 0.3, 1.5},
    {"a3", 0.3, 1.5},       {"b3", 0.3, 1.5},       {"c4", 0.3, 1.5},
    {"d4", 0.3, 1.5},       {"e4", 0.3, 1.5},       {"f4", 0.3, 1.5},
    {"g4", 0.3, 1.5},       {"a4", 0.3, 1.5},       {"b4", 0.3, 1.5},
    {"c5", 0.3, 1.5},
};

static const char* const notes[15] = {"c3", "d3", "e3", "f3", "g3", "a3", "b3", "c4",
                                      "d4", "e4", "f4", "g4", "a4", "b4", "c5"};
static const int note_midi[15] = {48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67, 69, 71, 72};

class GeneratedSounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(snd_path("click")))
            MISSING(std::string("the sounds are not built in ") + binary_dir());
    }
};

TEST_F(GeneratedSounds, EveryFileDecodesWithItsLengthAndLevel)
{
    for (const sound_file& f : files) {
        SCOPED_TRACE(f.name);
        decoded d;
        ASSERT_TRUE(decode(f.name, d));
        ASSERT_GT(d.rate, 8000);
        double len = (double)d.x.size() / d.rate;
        EXPECT_GE(len, f.min_s);
        EXPECT_LE(len, f.max_s);
        double peak = db(peak_of(d.x, 0, d.x.size()));
        EXPECT_EQ(d.clipped, 0);
        EXPECT_GT(peak, -4.5);
        EXPECT_LT(peak, -1.5);
        if (std::strcmp(f.name, "rain") == 0)
            continue;
        // Silence (below -50 dBFS) over the first and last 2 ms: no click
        // when a sound starts or stops.
        size_t edge = (size_t)(d.rate * 0.002);
        EXPECT_LT(db(peak_of(d.x, 0, edge)), -50.0);
        EXPECT_LT(db(peak_of(d.x, d.x.size() - edge, d.x.size())), -50.0);
    }
}

// The strongest frequency between lo and hi Hz in a Hann-windowed stretch
// of x: a coarse scan in 1 Hz steps, refined to 0.02 Hz around the best.
static double strongest_hz(const std::vector<float>& x, long rate, size_t from, size_t to,
                           double lo, double hi)
{
    to = std::min(to, x.size());
    size_t n = to - from;
    std::vector<double> w(n);
    for (size_t i = 0; i < n; i++)
        w[i] = x[from + i] * (0.5 - 0.5 * std::cos(2 * M_PI * i / n));
    auto power = [&](double hz) {
        // The phasor turns by one complex multiplication per sample.
        double step = 2 * M_PI * hz / rate, c = std::cos(step), s = std::sin(step);
        double re = 0, im = 0, pr = 1, pi = 0;
        for (size_t i = 0; i < n; i++) {
            re += w[i] * pr;
            im += w[i] * pi;
            double t = pr * c - pi * s;
            pi = pr * s + pi * c;
            pr = t;
        }
        return re * re + im * im;
    };
    double best = -1, best_hz = lo;
    for (double hz = lo; hz < hi; hz += 1.0)
        if (double p = power(hz); p > best)
            best = p, best_hz = hz;
    double centre = best_hz;
    for (double hz = centre - 1.0; hz <= centre + 1.0; hz += 0.02)
        if (double p = power(hz); p > best)
            best = p, best_hz = hz;
    return best_hz;
}

TEST_F(GeneratedSounds, NotesAreInEqualTemperamentAndEquallyLoud)
{
    std::vector<double> loudness;
    for (int k = 0; k < 15; k++) {
        SCOPED_TRACE(notes[k]);
        decoded d;
        ASSERT_TRUE(decode(notes[k], d));
        double want = 440.0 * std::pow(2.0, (note_midi[k] - 69) / 12.0);
        // Skip the strike, keep the ring: 20 ms to 400 ms.
        double got = strongest_hz(d.x, d.rate, d.rate / 50, d.rate * 2 / 5, 60, 1200);
        EXPECT_NEAR(got, want, want * 0.01);
        loudness.push_back(db(rms_of(d.x, 0, d.rate * 3 / 10)));
    }
    auto [lo, hi] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*hi - *lo, 3.0) << "the loudest and the softest note differ too much";
}

// The rain loops: the step from its last sample back to its first is no
// bigger than the steps inside it, its ends are not faded, and its level
// at the end matches its level at the start.
TEST_F(GeneratedSounds, RainJoinsItsEndToItsStart)
{
    decoded d;
    ASSERT_TRUE(decode("rain", d));
    const std::vector<float>& x = d.x;
    std::vector<float> steps;
    for (size_t i = 1; i < x.size(); i++)
        steps.push_back(std::fabs(x[i] - x[i - 1]));
    std::sort(steps.begin(), steps.end());
    float typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(x.front() - x.back()), typical);

    size_t span = d.rate / 20; // 50 ms
    double head = db(rms_of(x, 0, span)), tail = db(rms_of(x, x.size() - span, x.size()));
    double whole = db(rms_of(x, 0, x.size()));
    EXPECT_GT(head, whole - 3.0);
    EXPECT_GT(tail, whole - 3.0);
    EXPECT_NEAR(head, tail, 2.0);
}

// Running the generator again gives the same bytes for the font and every
// sound.
TEST_F(GeneratedSounds, TheGeneratorRepeatsItsBytes)
{
    std::string gen = std::string(binary_dir()) + "/assetgen";
    if (!std::filesystem::exists(gen))
        MISSING("no generator at " + gen);
    std::string dir = make_temp_folder("assetgen");
    ASSERT_EQ(std::system(("\"" + gen + "\" \"" + dir + "\" >/dev/null").c_str()), 0);
    std::vector<std::string> names = {"img/bigfont.fnt", "img/bigfont.png"};
    for (const sound_file& f : files)
        names.push_back(std::string("snd/") + f.name + ".ogg");
    for (const std::string& n : names) {
        std::vector<unsigned char> a = read_bytes(std::string(binary_dir()) + "/" + n),
                                   b = read_bytes(dir + n);
        EXPECT_FALSE(a.empty()) << n;
        EXPECT_TRUE(a == b) << n << " differs between two runs";
    }
    std::filesystem::remove_all(dir);
}
