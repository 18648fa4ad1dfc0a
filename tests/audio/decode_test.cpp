// The decoder against good files and against files that lie about their
// length, are cut short, damaged or not Vorbis at all. None of these may
// write past the sample buffer (the sanitizer build checks that); each is
// either decoded completely or refused with the right code.

#include "audio/decode.h"

#include "audiokit.h"
#include "testkit.h"
#include "vorbisgen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

struct DecodeTest : ::testing::Test {
    std::string dir = make_temp_folder("decode");
    std::string mono = dir + "mono.ogg";
    std::string stereo = dir + "stereo.ogg";
    void SetUp() override
    {
        ASSERT_TRUE(write_tone(mono, 1, 44100, 1.0, 440));
        ASSERT_TRUE(write_tone(stereo, 2, 22050, 8.0, 330));
    }
};

TEST_F(DecodeTest, GoodFilesDecodeCompletely)
{
    pcm_sound pcm;
    ASSERT_EQ(decode_ogg(mono.c_str(), pcm), 0);
    EXPECT_EQ(pcm.channels, 1);
    EXPECT_EQ(pcm.rate, 44100);
    EXPECT_EQ(pcm.bytes.size(), size_t(44100) * 2);

    ASSERT_EQ(decode_ogg(stereo.c_str(), pcm), 0);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.rate, 22050);
    EXPECT_EQ(pcm.bytes.size(), size_t(22050) * 8 * 4);

    // Real sound: the tone's amplitude 0.5 reaches about 16000.
    int16_t peak = 0;
    for (size_t i = 0; i + 1 < pcm.bytes.size(); i += 2)
        peak = std::max<int16_t>(peak, int16_t(uint8_t(pcm.bytes[i]) | pcm.bytes[i + 1] << 8));
    EXPECT_GT(peak, 14000);
    EXPECT_LT(peak, 18000);
}

// A stream whose last page claims fewer samples than it holds decodes to
// its real length: the buffer grows instead of overflowing.
TEST_F(DecodeTest, StreamLongerThanItsClaimGrowsTheBuffer)
{
    pcm_sound whole;
    ASSERT_EQ(decode_ogg(stereo.c_str(), whole), 0);
    for (int64_t claim : {int64_t(0), int64_t(1000), int64_t(30000)}) {
        std::string lie = dir + "short" + std::to_string(claim) + ".ogg";
        ASSERT_TRUE(set_last_granule(stereo, lie, claim));
        pcm_sound pcm;
        ASSERT_EQ(decode_ogg(lie.c_str(), pcm), 0) << claim;
        EXPECT_GT(pcm.bytes.size(), size_t(claim) * 4) << claim;
        EXPECT_LE(pcm.bytes.size(), whole.bytes.size() + 8192) << claim;
        EXPECT_EQ(pcm.bytes.size() % 4, 0u) << claim;
    }
}

// One sound decodes to max_decoded_bytes and no more, whatever its last
// page claims, and a caller's own smaller bound (what is left of the bound
// of all the sounds) holds the same way. Past it the sound is refused.
TEST_F(DecodeTest, ASoundPastItsBoundIsRefused)
{
    struct bound_case {
        const char* name;
        int packets;   // of 4096 samples each, after the first
        int64_t claim; // -1: the honest length
        size_t limit;
        int status;
    };
    const size_t two_mb = size_t(2) << 20;
    const bound_case cases[] = {
        {"at the bound", 2049, -1, max_decoded_bytes, 0},
        {"a packet past it", 2050, -1, max_decoded_bytes, -3},
        {"a packet past it, claiming a packet less", 2050, 2049 * 4096, max_decoded_bytes, -3},
        {"at a bound of the caller's", 257, -1, two_mb, 0},
        {"a packet past that", 258, -1, two_mb, -3},
        {"a packet past that, claiming a packet less", 258, 257 * 4096, two_mb, -3},
    };
    for (const bound_case& c : cases) {
        SCOPED_TRACE(c.name);
        gen_setup s;
        s.block_bits = 13;
        s.audio_packets = c.packets;
        s.claim = c.claim;
        std::string path = dir + "bound.ogg";
        ASSERT_TRUE(write_bytes(path, make_vorbis(s)));
        pcm_sound pcm;
        EXPECT_EQ(decode_ogg_within(path.c_str(), pcm, c.limit), c.status);
        EXPECT_EQ(pcm.bytes.size(), c.status == 0 ? c.limit : 0);
        if (c.limit == max_decoded_bytes)
            EXPECT_EQ(decode_ogg(path.c_str(), pcm), c.status);
    }
}

struct bad_case {
    const char* name;
    int status;
    std::function<bool(const std::string& dir, const std::string& mono, const std::string& out)> make;
};

// Each damaged file is refused with its code and leaves no samples.
TEST_F(DecodeTest, DamagedFilesAreRefused)
{
    auto cut = [](const std::string& src, const std::string& out, long keep) {
        std::vector<unsigned char> b = read_bytes(src);
        b.resize(keep < 0 ? b.size() + keep : size_t(keep));
        return write_bytes(out, b);
    };
    const bad_case cases[] = {
        {"missing", -1, [](auto&, auto&, auto&) { return true; }},
        {"empty", -2, [](auto&, auto&, auto& out) { return write_bytes(out, {}); }},
        {"not vorbis", -2, [](auto&, auto&, auto& out) {
             std::vector<unsigned char> b(5000);
             for (size_t i = 0; i < b.size(); i++)
                 b[i] = (unsigned char)(i * 7919 >> 3);
             return write_bytes(out, b);
         }},
        {"a png", -2, [](auto&, auto&, auto& out) {
             return write_bytes(out, {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
         }},
        {"headers cut", -2, [&](auto&, auto& m, auto& out) { return cut(m, out, 200); }},
        {"cut in half", -3, [&](auto&, auto&, auto& out) { return cut(stereo, out, long(read_bytes(stereo).size() / 2)); }},
        {"last bytes cut", -3, [&](auto&, auto&, auto& out) { return cut(stereo, out, -10); }},
        {"byte changed", -3, [](auto&, auto& m, auto& out) {
             std::vector<unsigned char> b = read_bytes(m);
             b[b.size() * 3 / 4] ^= 0x5a;
             return write_bytes(out, b);
         }},
        {"trailing junk", -3, [](auto&, auto& m, auto& out) {
             std::vector<unsigned char> b = read_bytes(m);
             b.insert(b.end(), 100, 0x41);
             return write_bytes(out, b);
         }},
        {"absurd length", -3, [&](auto&, auto&, auto& out) { return set_last_granule(stereo, out, int64_t(1) << 40); }},
        {"three channels", -2, [](auto&, auto&, auto& out) { return write_tone(out, 3, 22050, 0.2, 440); }},
        {"mono then stereo", -3, [](auto& d, auto& m, auto& out) {
             std::string st = d + "link2.ogg";
             if (!write_tone(st, 2, 44100, 0.3, 440, 0.5, 8))
                 return false;
             std::vector<unsigned char> a = read_bytes(m), b = read_bytes(st);
             a.insert(a.end(), b.begin(), b.end());
             return write_bytes(out, a);
         }},
    };
    for (const bad_case& c : cases) {
        std::string out = dir + "bad-" + std::to_string(&c - cases) + ".ogg";
        ASSERT_TRUE(c.make(dir, mono, out)) << c.name;
        pcm_sound pcm;
        EXPECT_EQ(decode_ogg(out.c_str(), pcm), c.status) << c.name;
        EXPECT_TRUE(pcm.bytes.empty()) << c.name;
        EXPECT_EQ(pcm.channels, 0) << c.name;
    }
}

// Files with random bytes changed, cut or repeated either decode or are
// refused; none may crash or write out of bounds (run under the sanitizer
// build to see the latter). Whatever decodes is whole frames.
TEST_F(DecodeTest, MutatedFilesNeverBreakTheDecoder)
{
    std::vector<unsigned char> good = read_bytes(stereo);
    ASSERT_FALSE(good.empty());
    uint32_t r = 12345;
    auto next = [&r] { return r = r * 1103515245u + 12345u, r >> 8; };
    std::string out = dir + "mutated.ogg";
    int refused = 0;
    for (int round = 0; round < 300; round++) {
        std::vector<unsigned char> b = good;
        int edits = 1 + int(next() % 8);
        for (int e = 0; e < edits; e++) {
            size_t at = next() % b.size();
            switch (next() % 3) {
            case 0: b[at] = (unsigned char)next(); break;
            case 1: b.resize(std::max<size_t>(at, 1)); break;
            default: b.insert(b.begin() + long(at), b.begin(), b.begin() + long(std::min<size_t>(at, 300))); break;
            }
        }
        ASSERT_TRUE(write_bytes(out, b));
        pcm_sound pcm;
        int status = decode_ogg(out.c_str(), pcm);
        if (status == 0) {
            EXPECT_TRUE(pcm.channels == 1 || pcm.channels == 2) << round;
            EXPECT_EQ(pcm.bytes.size() % size_t(pcm.channels * 2), 0u) << round;
        } else {
            EXPECT_TRUE(pcm.bytes.empty()) << round;
            refused++;
        }
    }
    EXPECT_GT(refused, 250);
}

// A FIFO in place of a sound is refused as a missing file is, at once:
// waiting for a writer would hang the loading for good.
TEST_F(DecodeTest, AFifoIsRefusedWithoutWaiting)
{
    std::string fifo = dir + "fifo.ogg";
    pcm_sound pcm;
    int status = 0;
    EXPECT_TRUE(refuses_fifo_in_time(fifo, [&] { status = decode_ogg(fifo.c_str(), pcm); }));
    EXPECT_EQ(status, -1);
    EXPECT_TRUE(pcm.bytes.empty());
}

} // namespace
