// Every sound of the game, synthesised from seeded noise and sines and
// written as snd/*.ogg: the interface sounds, the firework and weather
// effects, the two tunes and the fifteen notes c3..c5 the tunes of the
// puzzles are played with.
//
//   interface   click, good, bad
//   fireworks   launch, pop1, pop2, crackl1, crackl2
//   weather     thunder1, thunder2, rain (a seamless loop)
//   music       wintune, losetune, the notes
//   gen_sounds  the list of files
//
// Every sound but the rain loop starts and ends in silence and peaks at
// -3 dBFS (finish()); the rain is a loop, so it is scaled the same way but
// neither faded nor padded.
#include "assetgen.h"
#include "snd_synth.h"

#include <cmath>
#include <cstdio>

// ---- interface -----------------------------------------------------------

// A soft wooden tick, played whenever the pointer enters a widget.
static wave make_click()
{
    wave w = silence(0.06);
    noise rng(1);
    onepole_lp lp(2500.0);
    for (size_t i = 0; i < w.size(); i++) {
        double t = (double)i / snd_rate;
        double v = 0.6 * std::exp(-t / 0.006) * std::sin(2 * snd_pi * 950 * t) +
                   0.25 * std::exp(-t / 0.003) * std::sin(2 * snd_pi * 2100 * t) +
                   0.3 * std::exp(-t / 0.002) * lp.step(rng.white());
        w[i] = (float)v;
    }
    finish(w, 0.0008, 0.02, 0.01, 0.01);
    return w;
}

// A bright rising chime: four mallet strokes up the major triad.
static wave make_good()
{
    wave w;
    const int notes[] = {72, 76, 79, 84};
    for (int k = 0; k < 4; k++)
        mallet(w, 0.07 * k, midi_hz(notes[k]), 0.7 + 0.1 * k, 0.85);
    finish(w, 0, 0.05, 0.01, 0.02);
    return w;
}

// A low buzz that falls by most of an octave: a band-limited sawtooth with
// a quick tremolo, low-passed so it stays soft.
static wave make_bad()
{
    const double len = 0.55;
    wave w = silence(len);
    onepole_lp lp1(1400.0), lp2(1400.0);
    double phase = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = (double)i / snd_rate;
        double f = 170.0 * std::exp(-t * 1.1);
        phase += f / snd_rate;
        double v = 0;
        for (int h = 1; h <= 14 && h * f < 0.45 * snd_rate; h++)
            v += std::sin(2 * snd_pi * h * phase) / h;
        v *= 1.0 - 0.3 * (0.5 + 0.5 * std::sin(2 * snd_pi * 11 * t));
        double env = std::pow(1.0 - t / len, 1.3);
        w[i] = (float)(lp2.step(lp1.step(v)) * env);
    }
    finish(w, 0.012, 0.04, 0.01, 0.02);
    return w;
}

// ---- fireworks ------------------------------------------------------------

// A rocket's whoosh: noise through a band-pass whose centre sweeps up from
// 350 Hz to 4 kHz as it swells, then fades.
static wave make_launch()
{
    const double len = 1.1;
    wave w = silence(len);
    noise rng(3);
    svf band(0.7);
    for (size_t i = 0; i < w.size(); i++) {
        double t = (double)i / snd_rate, u = t / len;
        double hz = 350.0 * std::pow(4000.0 / 350.0, u);
        double env = u < 0.6 ? (u / 0.6) * (u / 0.6) : std::pow((1.0 - u) / 0.4, 1.5);
        w[i] = (float)(band.band(rng.white(), hz) * env);
    }
    finish(w, 0.02, 0.08, 0.01, 0.02);
    return w;
}

// A burst: a falling low thump, a sharp noise crack and a dull echoing
// tail. The two bursts differ in seed, pitch and brightness; the second has
// a small after-burst.
static wave make_pop(uint32_t seed, double thump_hz, double bright_hz, double echo)
{
    const double len = 1.2;
    wave w = silence(len);
    noise rng(seed);
    onepole_lp crack1(bright_hz), crack2(bright_hz), tail1(500.0), tail2(500.0);
    double phase = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = (double)i / snd_rate;
        double f = thump_hz * (0.5 + 0.5 * std::exp(-t / 0.08));
        phase += f / snd_rate;
        double n = rng.white();
        double v = 0.9 * std::exp(-t / 0.12) * std::sin(2 * snd_pi * phase) +
                   1.4 * std::exp(-t / 0.045) * crack2.step(crack1.step(n)) +
                   echo * std::exp(-t / 0.35) * tail2.step(tail1.step(n)) * 3.0;
        if (seed == 8 && t > 0.045) // the second burst's after-burst
            v += 0.5 * std::exp(-(t - 0.045) / 0.03) * crack1.y;
        w[i] = (float)v;
    }
    finish(w, 0.001, 0.15, 0.01, 0.02);
    return w;
}

/*
 * Crackling sparks: thousands of tiny events at random moments, thinning
 * out over time. Each spark is a damped sine between 2 and 6 kHz lasting a
 * millisecond or so, with a random loudness skewed towards quiet, so the
 * whole reads as a fizz of separate pops rather than as noise. A gentle
 * low-pass at 7 kHz keeps the highs from turning harsh.
 */
static wave make_crackle(uint32_t seed, double len, double rate0)
{
    wave w = silence(len);
    noise rng(seed);
    int n = (int)w.size();
    double t = 0.01;
    while (t < len - 0.05) {
        double density = rate0 * std::exp(-t / (0.45 * len));
        t += -std::log(1.0 - rng.uniform() * 0.999) / density;
        double hz = 2000.0 + 4000.0 * rng.uniform();
        double tau = 0.0004 + 0.0012 * rng.uniform();
        double a = std::pow(rng.uniform(), 2.0) * (rng.uniform() < 0.5 ? -1 : 1);
        int s0 = samples_of(t), m = samples_of(tau * 6);
        for (int i = 0; i < m && s0 + i < n; i++) {
            double u = (double)i / snd_rate;
            w[s0 + i] += (float)(a * std::exp(-u / tau) * std::sin(2 * snd_pi * hz * u));
        }
    }
    onepole_lp soft(7000.0);
    onepole_hp low_cut(400.0);
    for (float& v : w)
        v = (float)soft.step(low_cut.step(v));
    finish(w, 0.005, 0.2, 0.01, 0.02);
    return w;
}

// ---- weather --------------------------------------------------------------

/*
 * Thunder: a bright crack (loud for a near strike, faint for a far one),
 * then a rumble of deep brown noise (white noise through a leaky integrator
 * and two low-passes) shaped by a few overlapping swells at random moments
 * and a slow random wobble, so it rolls rather than hisses, and dies away
 * over the last second.
 */
static wave make_thunder(uint32_t seed, double len, double crack_amp)
{
    wave w = silence(len);
    noise rng(seed);
    double swell_at[5], swell_rise[5], swell_decay[5], swell_amp[5];
    for (int k = 0; k < 5; k++) {
        swell_at[k] = 0.05 + 0.45 * len * rng.uniform();
        swell_rise[k] = 0.1 + 0.25 * rng.uniform();
        swell_decay[k] = 0.4 + 0.7 * rng.uniform();
        swell_amp[k] = 0.5 + 0.5 * rng.uniform();
    }
    onepole_lp deep1(180.0), deep2(180.0), crack(2200.0), wobble(3.0);
    double brown = 0;
    for (size_t i = 0; i < w.size(); i++) {
        double t = (double)i / snd_rate;
        double n = rng.white();
        brown = brown * 0.995 + n * 0.1;
        double rumble = deep2.step(deep1.step(brown));
        double env = 0;
        for (int k = 0; k < 5; k++) {
            double u = t - swell_at[k];
            if (u > 0)
                env += swell_amp[k] * (1.0 - std::exp(-u / swell_rise[k])) * std::exp(-u / swell_decay[k]);
        }
        env *= 0.7 + 2.5 * std::fabs(wobble.step(rng.white()));
        double c = t > 0.02 ? crack_amp * std::exp(-(t - 0.02) / 0.15) * crack.step(n) : 0.0;
        w[i] = (float)(rumble * env + c);
    }
    finish(w, 0.01, 1.0, 0.01, 0.02);
    return w;
}

/*
 * Rain, as a loop of exactly three seconds. Two layers: a steady hiss
 * (band-limited noise) and a few hundred drops (tiny damped sines at random
 * pitches and moments). For the loop to join without a seam, everything is
 * computed on a circle: a drop near the end wraps its tail round to the
 * start, and the hiss filters run over the noise twice, keeping the second
 * pass, whose filter state at the start is the state the first pass left at
 * the end.
 */
static wave make_rain()
{
    wave w = silence(3.0);
    int n = (int)w.size();
    noise rng(11);
    std::vector<double> white(n);
    for (double& v : white)
        v = rng.white();
    onepole_lp lp1(4500.0), lp2(4500.0);
    onepole_hp hp(500.0);
    for (int pass = 0; pass < 2; pass++)
        for (int i = 0; i < n; i++) {
            double v = hp.step(lp2.step(lp1.step(white[i])));
            if (pass == 1)
                w[i] = (float)(0.8 * v);
        }
    int drops = 3 * 140;
    for (int k = 0; k < drops; k++) {
        int s0 = (int)(rng.uniform() * n);
        double hz = 1200.0 + 3800.0 * rng.uniform();
        double tau = 0.002 + 0.005 * rng.uniform();
        double a = 0.05 + 0.3 * std::pow(rng.uniform(), 3.0);
        int m = samples_of(tau * 6);
        for (int i = 0; i < m; i++) {
            double u = (double)i / snd_rate;
            w[(s0 + i) % n] += (float)(a * std::exp(-u / tau) * std::sin(2 * snd_pi * hz * u));
        }
    }
    finish(w, 0, 0, 0, 0);
    return w;
}

// ---- music ----------------------------------------------------------------

struct stroke {
    double at;  // seconds
    int midi;
    double amp, ring;
};

static wave play_strokes(const stroke* s, int count, double fade_out)
{
    wave w;
    for (int i = 0; i < count; i++)
        mallet(w, s[i].at, midi_hz(s[i].midi), s[i].amp, s[i].ring);
    finish(w, 0, fade_out, 0.01, 0.02);
    return w;
}

// A cheerful run up and down C major over a I - IV - V - I bass, ending on
// a full chord.
static wave make_wintune()
{
    const double b = 0.18;
    const stroke s[] = {
        {0 * b, 67, 0.7, 0.6},  {1 * b, 72, 0.7, 0.6},  {2 * b, 76, 0.7, 0.6},
        {3 * b, 79, 0.8, 0.9},  {5 * b, 76, 0.7, 0.6},  {6 * b, 79, 0.8, 0.9},
        {8 * b, 81, 0.8, 0.6},  {9 * b, 79, 0.7, 0.6},  {10 * b, 77, 0.7, 0.6},
        {11 * b, 74, 0.7, 0.6}, {12 * b, 76, 0.7, 0.6}, {13 * b, 72, 0.7, 0.6},
        {14 * b, 74, 0.7, 0.6}, {15 * b, 71, 0.7, 0.6},
        {16 * b, 72, 0.8, 1.4}, {16 * b, 76, 0.6, 1.4}, {16 * b, 79, 0.6, 1.4},
        {16 * b, 84, 0.5, 1.4},
        // the bass, an octave or two below
        {0 * b, 48, 0.5, 0.9},  {4 * b, 53, 0.5, 0.9},  {8 * b, 55, 0.5, 0.9},
        {12 * b, 55, 0.45, 0.9}, {16 * b, 48, 0.55, 1.4},
    };
    return play_strokes(s, (int)(sizeof s / sizeof s[0]), 0.3);
}

// A slow, slightly dragging fall down A minor to a low, long A.
static wave make_losetune()
{
    const stroke s[] = {
        {0.00, 64, 0.7, 0.9}, {0.44, 62, 0.7, 0.9}, {0.90, 60, 0.7, 0.9},
        {1.40, 59, 0.7, 0.9}, {1.95, 57, 0.8, 1.6},
        {0.00, 45, 0.5, 1.3}, {0.90, 41, 0.5, 1.3}, {1.40, 40, 0.5, 0.9},
        {1.95, 45, 0.55, 1.6},
    };
    return play_strokes(s, (int)(sizeof s / sizeof s[0]), 0.4);
}

// One note of the puzzles' scale: a single stroke, 1.3 s long.
static wave make_note(int midi)
{
    wave w;
    mallet(w, 0, midi_hz(midi), 1.0, 1.3);
    finish(w, 0, 0.05, 0.01, 0.02);
    return w;
}

// ---- the files ------------------------------------------------------------

static int put(const std::string& out, const char* name, const wave& w)
{
    return write_ogg(out + "/snd/" + name + ".ogg", w);
}

int gen_sounds(const std::string& out)
{
    int r = 0;
    r |= put(out, "click", make_click());
    r |= put(out, "good", make_good());
    r |= put(out, "bad", make_bad());
    r |= put(out, "launch", make_launch());
    r |= put(out, "pop1", make_pop(7, 75.0, 1800.0, 0.5));
    r |= put(out, "pop2", make_pop(8, 95.0, 2600.0, 0.35));
    r |= put(out, "crackl1", make_crackle(9, 1.6, 900.0));
    r |= put(out, "crackl2", make_crackle(10, 2.0, 700.0));
    r |= put(out, "thunder1", make_thunder(12, 4.0, 2.0));
    r |= put(out, "thunder2", make_thunder(13, 4.6, 0.4));
    r |= put(out, "rain", make_rain());
    r |= put(out, "wintune", make_wintune());
    r |= put(out, "losetune", make_losetune());

    // c3 .. c5 in C major, the names the game loads them by
    static const char* const names[15] = {"c3", "d3", "e3", "f3", "g3", "a3", "b3", "c4",
                                          "d4", "e4", "f4", "g4", "a4", "b4", "c5"};
    static const int steps[7] = {0, 2, 4, 5, 7, 9, 11};
    for (int k = 0; k < 15; k++)
        r |= put(out, names[k], make_note(48 + 12 * (k / 7) + steps[k % 7]));
    return r < 0 ? -1 : 0;
}
