// The sound generator's small synthesiser: mono float buffers at one
// sample rate, seeded noise, a few filters and envelopes, the mallet voice
// every note and tune is played with, and the Ogg Vorbis writer.
//
//   wave, seconds, at            buffers and time
//   noise                        the seeded noise source (never rand())
//   onepole_lp, onepole_hp, svf  filters
//   mallet                       the marimba-like voice, added into a wave
//   finish, write_ogg            level, fades and silence; encoding
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

constexpr int snd_rate = 44100;
constexpr double snd_pi = 3.14159265358979323846;
// The peak every finished sound is scaled to: -3 dBFS.
constexpr double snd_peak = 0.7079;

typedef std::vector<float> wave;

inline int samples_of(double seconds) { return (int)(seconds * snd_rate + 0.5); }
inline wave silence(double seconds) { return wave(samples_of(seconds), 0.0f); }

// A small linear-congruential generator with its own seed, so every sound
// has its own reproducible noise.
struct noise {
    uint32_t state;
    explicit noise(uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    uint32_t next()
    {
        state = state * 1664525u + 1013904223u;
        return state;
    }
    double uniform() { return (next() >> 8) * (1.0 / 16777216.0); } // 0..1
    double white() { return uniform() * 2.0 - 1.0; }               // -1..1
};

// One-pole low-pass and high-pass filters with a cut-off in Hz.
struct onepole_lp {
    double a, y = 0;
    explicit onepole_lp(double hz);
    double step(double x) { return y += a * (x - y); }
};
struct onepole_hp {
    onepole_lp lp;
    explicit onepole_hp(double hz) : lp(hz) {}
    double step(double x) { return x - lp.step(x); }
};

// A state-variable filter whose centre can move every sample (whooshes,
// wind); band() gives the band-pass output.
struct svf {
    double low = 0, band_ = 0, q;
    explicit svf(double q_) : q(q_) {}
    double band(double x, double hz)
    {
        double f = 2.0 * std::sin(snd_pi * hz / snd_rate);
        double high = x - low - q * band_;
        band_ += f * high;
        low += f * band_;
        return band_;
    }
};

// Equal temperament with A4 = 440 Hz; midi 60 is c4.
double midi_hz(int midi);

// Adds a mallet stroke of the given frequency, starting at 'start' seconds,
// with peak amplitude about 'amp' and a natural ring of 'ring' seconds
// (cut off smoothly there).
void mallet(wave& w, double start, double hz, double amp, double ring);

// Makes a wave ready to write: scales its peak to snd_peak, applies raised-
// cosine fades of fade_in and fade_out seconds, and pads it with 'lead'
// and 'tail' seconds of silence.
void finish(wave& w, double fade_in, double fade_out, double lead, double tail);

// Encodes w as mono Ogg Vorbis at snd_rate with a fixed stream serial
// number, so the same wave always gives the same bytes. 0, or -1 the file
// cannot be written, -3 the encoder fails.
int write_ogg(const std::string& path, const wave& w);
