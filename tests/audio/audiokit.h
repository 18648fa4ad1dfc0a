// Helpers for the sound tests: small Ogg Vorbis files made on the spot,
// damaged copies of them, the choice of OpenAL Soft backend, and reading
// back what the wave backend captured.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testkit.h"

// ---- making files --------------------------------------------------------
// Writes a sine tone (the same on every channel) as Ogg Vorbis. false when
// the file cannot be written.
bool write_tone(const std::string& path, int channels, long rate, double seconds,
                double freq, double amplitude = 0.5, int serial = 7);
// Copies in to out with the last page's granule position set to granule
// (its checksum redone), so the stream claims another length.
bool set_last_granule(const std::string& in, const std::string& out, int64_t granule);

// The 28 files of the game (snd/...), in no particular order.
extern const char* const game_sound_files[28];
// A data folder whose snd/ holds a short tone under every game file name.
std::string make_tone_folder(const char* tag);

// ---- the OpenAL backend --------------------------------------------------
// OpenAL Soft reads its configuration once per process, at the first call.
// Chooses "null", "none" (no device at all) or "wave" (captured into
// wave_file) for this process; false when another one was chosen already
// (when the test programs run all tests in one process instead of one
// test per process as ctest does).
bool use_backend(const std::string& name, const std::string& wave_file = "");

// ---- what was captured -----------------------------------------------------
// The first channel of a 16-bit PCM .wav file, as values -1..1.
struct capture {
    long rate = 0;
    std::vector<float> samples;
};
bool read_wave(const std::string& path, capture& out);
// Strength of frequency f in samples[from, from + count) (Goertzel).
double tone_strength(const std::vector<float>& s, size_t from, size_t count, long rate, double f);
// The strongest frequency between lo and hi Hz, in steps of step Hz.
double peak_frequency(const std::vector<float>& s, size_t from, size_t count, long rate,
                      double lo, double hi, double step);

// ---- stderr --------------------------------------------------------------
// Times text occurs in haystack.
int count_of(const std::string& haystack, const std::string& text);

extern const char* const init_notice;
extern const char* const files_notice;
