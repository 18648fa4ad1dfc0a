// Pictures made to hurt the decoder: chunks whose length fields claim
// gigabytes, text that inflates to megabytes, headers that claim pictures
// of a gigabyte. Each file is under 4 KB and is decoded in a child
// process whose memory is measured; beside them, honest pictures at the
// limits still decode.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "gfx/pixmap.h"
#include "inchild.h"
#include "testkit.h"

namespace {

using bytes = std::vector<unsigned char>;

// A 1 x 1 picture's own decoding takes about 0.4 MB (libpng and zlib's
// state), 1 MB with half a megabyte of text; the faults took 64 MB to 2 GB.
constexpr long long small_bound = 4ll << 20;

png_chunk one_pixel() { return {"IDAT", deflated({0, 10, 20, 30, 40})}; }
png_chunk end() { return {"IEND", {}}; }
bytes claims_2gb(const char* type) { return png_claiming_chunk(type, 0x7fffffff); }
bytes claims_size(uint32_t w, uint32_t h) { return png_claiming_size(w, h); }

// A good 1 x 1 picture with a zTXt whose text inflates to `size` bytes.
bytes with_text(size_t size)
{
    bytes text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    bytes z = deflated(bytes(size, 'a'));
    text.insert(text.end(), z.begin(), z.end());
    return png_of_chunks({png_header(1, 1, 6), {"zTXt", text}, one_pixel(), end()});
}

struct png_case {
    const char* name;
    std::function<bytes()> make;
    int result;
};

const png_case hostile[] = {
    {"tEXt of 2^31 - 1 bytes", [] { return claims_2gb("tEXt"); }, -3},
    {"iTXt of 2^31 - 1 bytes", [] { return claims_2gb("iTXt"); }, -3},
    {"zTXt of 2^31 - 1 bytes", [] { return claims_2gb("zTXt"); }, -3},
    {"sCAL of 2^31 - 1 bytes", [] { return claims_2gb("sCAL"); }, -3},
    {"zTXt inflating to 1.5 MB", [] { return with_text(3 << 19); }, -3},
    {"150 text chunks", [] {
         std::vector<png_chunk> chunks = {png_header(1, 1, 6)};
         for (int i = 0; i < 150; i++)
             chunks.push_back({"tEXt", {'N', 'o', 't', 'e', 0, 'a'}});
         chunks.push_back(one_pixel());
         chunks.push_back(end());
         return png_of_chunks(chunks);
     }, -3},
    {"16384 x 16384", [] { return claims_size(16384, 16384); }, -3},
    {"4097 x 1", [] { return claims_size(4097, 1); }, -3},
    {"4096 x 4096 in 100 bytes", [] { return claims_size(4096, 4096); }, -3},
    {"a good pixel with 0.5 MB of zTXt", [] { return with_text(1 << 19); }, 0},
    {"a good pixel with a short tEXt", [] {
         bytes text = {'T', 'i', 't', 'l', 'e', 0, 'h', 'i'};
         return png_of_chunks({png_header(1, 1, 6), {"tEXt", text}, one_pixel(), end()});
     }, 0},
};

TEST(HostilePng, EachFileGetsItsCodeWithinBoundedMemory)
{
    std::string dir = make_temp_folder("hostilepng");
    for (const png_case& c : hostile) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "case" + std::to_string(&c - hostile) + ".png";
        bytes file = c.make();
        EXPECT_LT(file.size(), 4096u);
        ASSERT_TRUE(write_bytes(path, file));
        child_result r = run_in_child([&] {
            pixmap pm;
            return decode_png(path.c_str(), pm);
        });
        EXPECT_TRUE(r.exited) << "signal " << r.signal;
        EXPECT_EQ(r.value, c.result);
        EXPECT_LT(r.peak_growth, small_bound);
        EXPECT_GT(r.peak_growth, 0);
    }
    // The good one, here: the pixel as written.
    pixmap pm;
    std::string good = dir + "case" + std::to_string(std::size(hostile) - 1) + ".png";
    ASSERT_EQ(decode_png(good.c_str(), pm), 0);
    ASSERT_EQ(pm.channels, 4);
    EXPECT_EQ(bytes(pm.pixels, pm.pixels + 4), bytes({10, 20, 30, 40}));
}

// Honest pictures at the limits: 4096 pixels a side, and a picture that
// compresses as well as any can (all one colour) is not taken for one too
// short for its pixels.
TEST(HostilePng, PicturesAtTheLimitsDecode)
{
    std::string dir = make_temp_folder("limitpng");
    struct { int w, h; unsigned char value; int result; } cases[] = {
        {4096, 256, 0, 0}, {256, 4096, 77, 0}, {4097, 2, 0, -3}, {2, 4097, 0, -3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        std::string path = dir + "p.png";
        ASSERT_TRUE(write_png(path, c.w, c.h, 4, bytes(size_t(c.w) * c.h * 4, c.value)));
        pixmap pm;
        ASSERT_EQ(decode_png(path.c_str(), pm), c.result);
        if (c.result != 0)
            continue;
        EXPECT_EQ(pm.width, uint32_t(c.w));
        EXPECT_EQ(pm.height, uint32_t(c.h));
        EXPECT_EQ(bytes(pm.pixels, pm.pixels + size_t(c.w) * c.h * 4), bytes(size_t(c.w) * c.h * 4, c.value));
    }
}

} // namespace
