// Helpers for the sound tests: encoding tones with libvorbisenc, rewriting
// Ogg pages with libogg, choosing the OpenAL Soft backend, reading .wav
// captures and measuring tones in them.

#include "audiokit.h"

#include "testkit.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

// Builds sound files for the tests and measures what comes back from playing them. Tones are
// encoded page by page to disk, and a finished file can be read again and rewritten with a
// different claimed length. The backend choice lives in process-wide state and environment
// variables, so it must come before the first OpenAL call. A capture then goes through read_wave,
// whose samples and rate feed tone_strength, directly or through the scan in peak_frequency.
const char* const init_notice = "Sound initialization failed. No sounds will be played.";
// Tests search the game's stderr for this exact text with count_of, so a wording that differs from
// what the game prints counts as 0.
const char* const files_notice =
    "Some sound files are missing or corrupt. No sounds will be played. "
    "Please re-install the game to repair the files.";

// Paths are relative and already include snd/, so callers append them to a folder name ending in a
// slash.
const char* const game_sound_files[28] = {
    "snd/click.ogg", "snd/good.ogg", "snd/bad.ogg", "snd/launch.ogg", "snd/wintune.ogg",
    "snd/losetune.ogg", "snd/thunder1.ogg", "snd/thunder2.ogg", "snd/rain.ogg",
    "snd/pop1.ogg", "snd/pop2.ogg", "snd/crackl1.ogg", "snd/crackl2.ogg",
    "snd/c3.ogg", "snd/d3.ogg", "snd/e3.ogg", "snd/f3.ogg", "snd/g3.ogg", "snd/a3.ogg",
    "snd/b3.ogg", "snd/c4.ogg", "snd/d4.ogg", "snd/e4.ogg", "snd/f4.ogg", "snd/g4.ogg",
    "snd/a4.ogg", "snd/b4.ogg", "snd/c5.ogg",
};

// ---- making files --------------------------------------------------------

static void write_page(FILE* f, const ogg_page& pg)
{
    fwrite(pg.header, 1, size_t(pg.header_len), f);
    fwrite(pg.body, 1, size_t(pg.body_len), f);
}

// Runs the whole libvorbisenc chain: samples go to the analysis state, come out as blocks, become
// packets and leave as Ogg pages. Files that are to be joined into one chain need different
// serials.
bool write_tone(const std::string& path, int channels, long rate, double seconds,
                double freq, double amplitude, int serial)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, rate, 0.3f) != 0) {
        fclose(f);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block vb;
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    ogg_packet head, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page pg;
    // Flushing forces out the header packets even if their page is not full, because Vorbis audio
    // must begin on a fresh page.
    while (ogg_stream_flush(&os, &pg))
        write_page(f, pg);

    // The length is cut to whole samples: 0.05 s at 22050 Hz gives 1102, fed as blocks of 1024 and
    // 78.
    long total = long(seconds * rate), done = 0;
    bool eos = false;
    while (!eos) {
        if (done < total) {
            long n = std::min(total - done, 1024L);
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            // The phase counts from done + i, not i, so the sine runs on without a click between
            // blocks.
            for (long i = 0; i < n; i++)
                for (int c = 0; c < channels; c++)
                    buf[c][i] = float(amplitude * std::sin(2 * M_PI * freq * double(done + i) / double(rate)));
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        } else {
            // Zero samples tell the encoder that the input has ended. It then marks its last
            // packet as end of stream, and the page carrying that mark is what ends the outer
            // loop.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &pg)) {
                    write_page(f, pg);
                    eos = eos || ogg_page_eos(&pg);
                }
            }
        }
    }
    ogg_stream_clear(&os);
    // The block and the analysis state refer to vi, so vi is cleared last.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Buffered data may reach the disk only here, so a failing close also means a bad file.
    return fclose(f) == 0;
}

bool set_last_granule(const std::string& in, const std::string& out, int64_t granule)
{
    std::vector<unsigned char> data = read_bytes(in);
    ogg_sync_state oy;
    ogg_sync_init(&oy);
    char* buf = ogg_sync_buffer(&oy, long(data.size()));
    memcpy(buf, data.data(), data.size());
    ogg_sync_wrote(&oy, long(data.size()));
    // Collect the pages as copies, then rewrite the last one.
    std::vector<std::vector<unsigned char>> heads, bodies;
    ogg_page pg;
    while (ogg_sync_pageout(&oy, &pg) == 1) {
        // The page points into memory owned by oy, which later calls may reuse and ogg_sync_clear
        // frees.
        heads.emplace_back(pg.header, pg.header + pg.header_len);
        bodies.emplace_back(pg.body, pg.body + pg.body_len);
    }
    ogg_sync_clear(&oy);
    if (heads.empty())
        return false;
    std::vector<unsigned char> result;
    for (size_t i = 0; i < heads.size(); i++) {
        ogg_page p;
        p.header = heads[i].data();
        p.header_len = long(heads[i].size());
        p.body = bodies[i].data();
        p.body_len = long(bodies[i].size());
        if (i + 1 == heads.size()) {
            // The granule position is eight little-endian bytes at header offset 6: 1000 (0x3E8)
            // stores E8, 03 and six zeros. The unsigned cast keeps the shifts well defined for
            // negative values.
            for (int k = 0; k < 8; k++)
                p.header[6 + k] = (unsigned char)(uint64_t(granule) >> (8 * k));
            // The checksum covers the header too, so it must follow the granule change or readers
            // would reject the page.
            ogg_page_checksum_set(&p);
        }
        result.insert(result.end(), p.header, p.header + p.header_len);
        result.insert(result.end(), p.body, p.body + p.body_len);
    }
    return write_bytes(out, result);
}

std::string make_tone_folder(const char* tag)
{
    std::string dir = make_temp_folder(tag);
    mkdir((dir + "snd").c_str(), 0755);
    // An empty string tells the caller that a tone could not be written.
    for (const char* f : game_sound_files)
        if (!write_tone(dir + f, 1, 22050, 0.05, 440))
            return "";
    return dir;
}

// ---- the OpenAL backend --------------------------------------------------

bool use_backend(const std::string& name, const std::string& wave_file)
{
    // OpenAL Soft reads its backend once, when the process first opens it:
    // a choice made here, or the null backend a game session set before
    // (tests/support/harness.cpp) when several tests share one process.
    static std::string chosen;
    // A driver already set in the environment counts as the choice, so a later request for another
    // one gets false.
    if (chosen.empty() && getenv("ALSOFT_DRIVERS"))
        chosen = getenv("ALSOFT_DRIVERS");
    if (!chosen.empty())
        return chosen == name;
    chosen = name;
    if (name == "wave") {
        std::string conf = make_temp_folder("alconf") + "alsoft.conf";
        std::ofstream c(conf);
        c << "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=44100\nhrtf=false\ndither=false\n"
          << "[wave]\nfile=" << wave_file << "\n";
        // Closing flushes the settings to disk before OpenAL Soft can look for them.
        c.close();
        unsetenv("ALSOFT_DRIVERS");
        setenv("ALSOFT_CONF", conf.c_str(), 1);
    } else {
        setenv("ALSOFT_DRIVERS", name.c_str(), 1);
    }
    return true;
}

// ---- what was captured -----------------------------------------------------

static uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
static uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// Walks the RIFF chunks until the data chunk. On false, out.samples is untouched, but out.rate may
// already have been set.
bool read_wave(const std::string& path, capture& out)
{
    std::vector<unsigned char> d = read_bytes(path);
    if (d.size() < 12 || memcmp(d.data(), "RIFF", 4) != 0 || memcmp(d.data() + 8, "WAVE", 4) != 0)
        return false;
    int channels = 0, bits = 0;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t len = le32(&d[pos + 4]);
        const unsigned char* body = &d[pos + 8];
        size_t avail = d.size() - pos - 8;
        if (memcmp(&d[pos], "fmt ", 4) == 0 && avail >= 16) {
            channels = le16(body + 2);
            out.rate = long(le32(body + 4));
            bits = le16(body + 14);
        } else if (memcmp(&d[pos], "data", 4) == 0) {
            // Channels are still 0 if no usable fmt chunk came first, so such a file is refused
            // here.
            if (channels < 1 || bits != 16)
                return false;
            // A capture still open has no size yet: take what is there.
            size_t n = (len == 0 || len == 0xffffffffu || len > avail) ? avail : len;
            size_t frame = size_t(channels) * 2;
            out.samples.clear();
            // Steps a whole frame but reads its first two bytes: in stereo, bytes 0-1 are kept and
            // 2-3 skipped. An incomplete last frame is dropped.
            for (size_t i = 0; i + frame <= n; i += frame)
                out.samples.push_back(int16_t(le16(body + i)) / 32768.0f);
            return true;
        }
        pos += 8 + len + (len & 1);
    }
    return false;
}

// A sine of amplitude 0.5 at f, over whole periods, gives about 0.25, half its amplitude. count
// must not be 0, and a range running past the end still divides by the full count, which lowers
// the result.
double tone_strength(const std::vector<float>& s, size_t from, size_t count, long rate, double f)
{
    double w = 2 * M_PI * f / double(rate), coeff = 2 * std::cos(w);
    double s1 = 0, s2 = 0;
    for (size_t i = from; i < from + count && i < s.size(); i++) {
        double s0 = s[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // Rounding can leave a tiny negative power, whose root would be NaN.
    return std::sqrt(std::max(power, 0.0)) / double(count);
}

// Each step costs a full pass over the range, and step must be positive for the scan to end. On a
// tie the lower frequency wins.
double peak_frequency(const std::vector<float>& s, size_t from, size_t count, long rate,
                      double lo, double hi, double step)
{
    double best = lo, best_strength = -1;
    for (double f = lo; f <= hi; f += step) {
        double st = tone_strength(s, from, count, rate, f);
        if (st > best_strength) {
            best_strength = st;
            best = f;
        }
    }
    return best;
}

// ---- stderr --------------------------------------------------------------

int count_of(const std::string& haystack, const std::string& text)
{
    int n = 0;
    // The search resumes one character on, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (size_t at = haystack.find(text); at != std::string::npos; at = haystack.find(text, at + 1))
        n++;
    return n;
}
