// Sound files made to hurt the decoder: setup headers whose codebooks or
// residues ask libvorbis for more memory than a real encoder ever would,
// or for more stack than there is. Each file is a few hundred bytes to a
// few kilobytes; each is decoded in a child process, so a crash shows as
// a failed check, and the child's memory is measured. Then the real game
// gets each refused file in place of one of its sounds.

// gtest before Xlib: Xlib's macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include "audio/decode.h"
#include "audio/sound.h"

#include "audiokit.h"
#include "game_process.h"
#include "inchild.h"
#include "platform/platform.h"
#include "testkit.h"
#include "vorbisgen.h"
#include "xclient.h"

#include <X11/keysym.h>
#include <vorbis/vorbisfile.h>
#include <filesystem>
#include <functional>
#include <malloc.h>
#include <sys/wait.h>

namespace {

// The dearest honest file here, the one at the entry bound, takes 2.5 MB
// to decode (3.7 MB in the sanitizer build); the faults took from 150 MB
// to 1.2 GB, or the whole stack.
constexpr long long memory_bound = 12ll << 20;

std::vector<unsigned char> chain(std::vector<unsigned char> a, const std::vector<unsigned char>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

gen_setup with_books(int count, gen_book bk)
{
    gen_setup s;
    s.books.insert(s.books.end(), size_t(count), bk);
    return s;
}

gen_setup with_claim(int64_t samples, int packets)
{
    gen_setup s;
    s.claim = samples;
    s.audio_packets = packets;
    return s;
}

std::vector<unsigned char> two_links()
{
    gen_setup second;
    second.serial = 2;
    return chain(make_vorbis(gen_setup()), make_vorbis(second));
}

struct hostile_case {
    const char* name;
    std::function<std::vector<unsigned char>()> make;
    int status;
    size_t samples; // when decoded: all of them silent
};

const hostile_case cases[] = {
    {"within bounds", [] { return make_vorbis(gen_setup()); }, 0, 1024},
    {"one book of 65,536 entries", [] { return make_vorbis(with_books(1, {1, 65536, 16})); }, 0, 1024},
    {"books with values, one of a single entry", [] {
         gen_setup s;
         s.books.push_back({2, 16, 4, true}); // a 4 x 4 lattice
         s.books.push_back({1, 1, 1, true});
         return make_vorbis(s);
     }, 0, 1024},
    {"8,388,608 entries of no dimension", [] { return make_vorbis(with_books(1, {0, 1 << 23, 23})); }, -3, 0},
    {"65,537 entries", [] { return make_vorbis(with_books(1, {1, 65537, 17})); }, -3, 0},
    {"255 books of 524,288 entries", [] { return make_vorbis(with_books(255, {1, 1 << 19, 19})); }, -3, 0},
    {"255 books of 65,536 entries", [] { return make_vorbis(with_books(255, {1, 65536, 16})); }, -3, 0},
    {"a book of no dimension", [] { return make_vorbis(with_books(1, {0, 2, 1})); }, -3, 0},
    {"64 residues of 65,536 classes each", [] {
         gen_setup s;
         s.books[0] = {16, 65536, 16};
         s.residues = 64;
         s.residue_classes = 2;
         return make_vorbis(s);
     }, -3, 0},
    {"two good links", [] {
         gen_setup second;
         second.serial = 2;
         return chain(make_vorbis(gen_setup()), make_vorbis(second));
     }, 0, 2048},
    {"a good link, then 255 books of 524,288 entries", [] {
         gen_setup second = with_books(255, {1, 1 << 19, 19});
         second.serial = 2;
         return chain(make_vorbis(gen_setup()), make_vorbis(second));
     }, -3, 0},
    // vorbisfile refuses this one itself, leaving a few small buffers of
    // the failed link behind (its own leak, kept out of the leak reports).
    {"a good link, then one without a setup header", [] {
         gen_setup second;
         second.serial = 2;
         second.setup_type = 7;
         return chain(make_vorbis(gen_setup()), make_vorbis(second));
     }, -2, 0},
    // A few bytes of the last page claim any length; the buffer is sized
    // from what is decoded.
    {"a claim of 33,554,432 samples", [] { return make_vorbis(with_claim(1 << 25, 9)); }, -3, 0},
    {"a claim of 8,388,608 samples", [] { return make_vorbis(with_claim(1 << 23, 9)); }, 0, 1024},
    {"a claim of 8,388,608 samples and none decoded", [] { return make_vorbis(with_claim(1 << 23, 1)); }, 0, 0},
    // After two good links, vorbisfile refuses a link without a whole set
    // of Vorbis headers but loses the tables of the link before.
    {"two good links, then two streams of no setup header", [] {
         gen_setup x, y;
         x.serial = 3;
         y.serial = 4;
         x.setup = y.setup = false;
         return chain(two_links(), multiplex(make_vorbis(x), make_vorbis(y)));
     }, -2, 0},
    {"two good links, then one whose third header is no setup", [] {
         gen_setup x;
         x.serial = 3;
         x.setup_type = 7;
         return chain(two_links(), make_vorbis(x));
     }, -2, 0},
    {"two good links, then a stream of another kind", [] { return chain(two_links(), make_other_stream(3)); }, -2, 0},
    {"two links of headers only, then a page of a stream that never began", [] {
         gen_setup a, b, x;
         a.audio_packets = b.audio_packets = 0;
         b.serial = 2;
         x.serial = 3;
         std::vector<unsigned char> stray = ogg_pages(make_vorbis(x))[1];
         return chain(chain(make_vorbis(a), make_vorbis(b)), stray);
     }, -3, 0},
    {"two links of headers only and junk between the links, then a good one", [] {
         gen_setup a, b, x;
         a.audio_packets = b.audio_packets = 0;
         b.serial = 2;
         x.serial = 3;
         std::vector<unsigned char> junk(20, 'A');
         return chain(chain(chain(chain(make_vorbis(a), junk), make_vorbis(b)), junk), make_vorbis(x));
     }, -3, 0},
};

TEST(HostileSound, EachFileGetsItsCodeWithinBoundedMemory)
{
    std::string dir = make_temp_folder("hostile");
    for (const hostile_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir + "case" + std::to_string(&c - cases) + ".ogg";
        std::vector<unsigned char> bytes = c.make();
        EXPECT_LT(bytes.size(), 4096u);
        ASSERT_TRUE(write_bytes(path, bytes));
        child_result r = run_in_child([&] {
            pcm_sound pcm;
            return decode_ogg(path.c_str(), pcm);
        });
        EXPECT_TRUE(r.exited) << "signal " << r.signal;
        if (!r.exited)
            continue;
        EXPECT_EQ(r.value, c.status);
        EXPECT_LT(r.peak_growth, memory_bound);
        EXPECT_GT(r.peak_growth, 0);

        // Safe now to decode here as well, where the leak checker of the
        // sanitizer build looks at what the refusal left behind.
        pcm_sound pcm;
        EXPECT_EQ(decode_ogg(path.c_str(), pcm), c.status);
        EXPECT_EQ(pcm.bytes.size(), c.samples * 2);
        EXPECT_EQ(pcm.bytes, std::vector<char>(c.samples * 2, 0));
        if (c.status == 0) {
            EXPECT_EQ(pcm.channels, 1);
            EXPECT_EQ(pcm.rate, 22050);
        }
        // What is kept is what was decoded, and loading the file again and
        // again leaves nothing behind (beyond the few blocks the allocator
        // keeps cached: a leak of tables is kilobytes every time).
        EXPECT_EQ(pcm.bytes.capacity(), pcm.bytes.size());
        auto decode_times = [&](int n) {
            for (int i = 0; i < n; i++) {
                pcm_sound again;
                decode_ogg(path.c_str(), again);
            }
            return (long long)mallinfo2().uordblks;
        };
        long long before = decode_times(4);
        EXPECT_LT(decode_times(32) - before, 64 << 10);
    }
}

// The checks refuse nothing real: every sound of the game decodes to the
// very samples vorbisfile gives on its own.
TEST(HostileSound, TheGameSoundsDecodeAsVorbisfileAloneDecodesThem)
{
    for (const char* f : game_sound_files) {
        SCOPED_TRACE(f);
        std::string path = std::string(binary_dir()) + "/" + f;
        std::vector<char> plain;
        OggVorbis_File vf;
        ASSERT_EQ(ov_fopen(path.c_str(), &vf), 0);
        char buf[4096];
        int link = 0;
        long n;
        while ((n = ov_read(&vf, buf, sizeof buf, 0, 2, 1, &link)) > 0)
            plain.insert(plain.end(), buf, buf + n);
        ov_clear(&vf);
        ASSERT_EQ(n, 0);
        pcm_sound pcm;
        ASSERT_EQ(decode_ogg(path.c_str(), pcm), 0);
        EXPECT_GT(plain.size(), 1000u);
        EXPECT_TRUE(pcm.bytes == plain) << pcm.bytes.size() << " bytes against " << plain.size();
    }
}

// A copy of the game in a folder of its own: its sounds copied, its
// pictures linked.
struct game_copy {
    Display* d = nullptr;
    XErrorHandler before = nullptr;
    std::string dir;

    bool make(const char* name)
    {
        namespace fs = std::filesystem;
        std::string bin = binary_dir();
        if (!getenv("DISPLAY") || !fs::exists(bin + "/quorrin"))
            return false;
        d = XOpenDisplay(nullptr);
        // A press repeated just as the game closes its window meets no
        // window: not an error here.
        before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        dir = make_temp_folder(name);
        fs::copy_file(bin + "/quorrin", dir + "quorrin");
        fs::create_directory_symlink(bin + "/img", dir + "img");
        fs::copy(bin + "/snd", dir + "snd");
        return d != nullptr;
    }
    ~game_copy()
    {
        // Closing flushes the last presses, and the error of one that met
        // no window arrives then: the handler goes back only after it.
        if (d) {
            XCloseDisplay(d);
            XSetErrorHandler(before);
        }
    }

    // Starts the copy, presses Escape on its title until it ends, and
    // checks that it ended well; false when it did not end. err gets its
    // standard error.
    bool run_and_quit(std::string& err, long long* peak = nullptr)
    {
        game_launch how;
        how.exe = dir + "quorrin";
        how.err_file = dir + "stderr.txt";
        game_process game;
        EXPECT_TRUE(game.start(how));
        Window w = wait_for_window(d, "Quorrin", game.pid, 30);
        EXPECT_NE(w, 0u) << read_file(how.err_file);
        // Keys count once the first fade-in is over; press again while one
        // is lost to it.
        bool ended = w && press_until(d, w, XK_Escape, [&] { return game.wait(0); }, 3, 90);
        EXPECT_TRUE(ended) << "still running after Escape";
        if (!ended)
            return false;
        err = read_file(how.err_file);
        EXPECT_TRUE(WIFEXITED(game.status)) << "signal " << WTERMSIG(game.status) << "\n" << err;
        EXPECT_EQ(WEXITSTATUS(game.status), 0) << err;
        if (peak)
            *peak = game.peak_resident;
        return true;
    }
};

// A copy of the game whose snd/pop1.ogg is each refused file: it shows
// the notice once, plays on silently, and Escape still quits it cleanly.
TEST(HostileSound, TheGameRunsSilentlyAndQuitsOnEscape)
{
    game_copy copy;
    if (!copy.make("hostilegame"))
        GTEST_SKIP() << "needs the game and an X display: run under xvfb-run";
    for (const hostile_case& c : cases) {
        if (c.status == 0)
            continue;
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_bytes(copy.dir + "snd/pop1.ogg", c.make()));
        std::string err;
        ASSERT_TRUE(copy.run_and_quit(err));
        EXPECT_EQ(count_of(err, files_notice), 1) << err;
        EXPECT_EQ(count_of(err, "Fatal"), 0) << err;
    }
}

// What the game may take beyond its own sounds when each is a long one:
// the samples held for the loader, OpenAL's copy of them and a buffer
// growing as it decodes. The sanitizer build keeps freed blocks a while and
// adds its shadow memory, so it gets more room. Without a bound of all the
// sounds together the game took some 340 MB more.
#if defined(__SANITIZE_ADDRESS__)
constexpr long long all_sounds_room = 6ll * max_all_sounds_bytes;
#else
constexpr long long all_sounds_room = 2ll * max_all_sounds_bytes;
#endif

// Every sound of a copy of the game is a file of long silence that
// decodes honestly to 12 MB, within the bound of one sound: all of them
// would take some 340 MB. The sounds together stay within their bound:
// the game switches sound off with its notice at the one that crosses it,
// and its peak memory stays within that bound of a copy with its own
// sounds.
TEST(HostileSound, AllTheSoundsTogetherStayWithinTheirBound)
{
    game_copy copy;
    if (!copy.make("hugesounds"))
        GTEST_SKIP() << "needs the game and an X display: run under xvfb-run";
    long long own = 0, huge = 0;
    std::string err;
    ASSERT_TRUE(copy.run_and_quit(err, &own));
    EXPECT_EQ(count_of(err, files_notice), 0) << err;

    gen_setup s;
    s.block_bits = 13; // 4096 samples a packet
    s.audio_packets = 6 * 256 + 1;
    std::vector<unsigned char> silence = make_vorbis(s);
    pcm_sound pcm;
    std::string one = copy.dir + "one.ogg";
    ASSERT_TRUE(write_bytes(one, silence));
    ASSERT_EQ(decode_ogg(one.c_str(), pcm), 0);
    ASSERT_EQ(pcm.bytes.size(), size_t(12) << 20);
    for (const std::string& path : sound_paths(copy.dir))
        ASSERT_TRUE(write_bytes(path, silence));
    ASSERT_TRUE(copy.run_and_quit(err, &huge));
    EXPECT_EQ(count_of(err, files_notice), 1) << err;
    EXPECT_GT(own, 0);
    EXPECT_LT(huge - own, all_sounds_room);
}

} // namespace
