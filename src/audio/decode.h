// Decoding an Ogg Vorbis file completely into 16-bit samples, the way the
// sound loader needs it: the whole file at once, before it becomes an
// OpenAL buffer. Kept apart from OpenAL so it can be measured and tested on
// its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Upper bound on the decoded bytes of one sound (and on the size of its
// file). The game's longest sounds are tunes of a few seconds; anything
// that claims or decodes to more than about a minute and a half of
// 44.1 kHz stereo is treated as corrupt rather than allowed to take the
// memory.
constexpr size_t max_decoded_bytes = size_t(16) << 20;
// Upper bound on the decoded bytes of all the sounds the start-up loads,
// together. The game's own 28 sounds come to about 4.3 MB.
constexpr size_t max_all_sounds_bytes = size_t(32) << 20;

struct pcm_sound {
    int channels = 0;            // 1 or 2
    long rate = 0;               // samples per second
    std::vector<char> bytes;     // signed 16-bit little-endian, interleaved
};

// Decodes path into out. 0 on success; -1 the file cannot be opened or
// read; -2 not Ogg Vorbis, or not one or two channels; -3 the file is
// damaged (cut short, bad pages, links that change format, a length
// beyond max_decoded_bytes, or headers that check_vorbis_headers of
// vorbishead.h refuses); another negative value is the decoder's own
// error from the middle of the stream.
int decode_ogg(const char* path, pcm_sound& out);
// decode_ogg with a bound of its own on the decoded bytes (at most
// max_decoded_bytes counts): a sound that claims or decodes to more is
// refused with -3.
int decode_ogg_within(const char* path, pcm_sound& out, size_t limit);

// Where load_sound gets its samples: decode_ogg, or during start-up a
// source with the same results that hands over sounds decoded ahead on
// another thread.
extern int (*ogg_source)(const char* path, pcm_sound& out);
