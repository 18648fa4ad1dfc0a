// Sound files made to hurt the decoder: setup headers whose codebooks or
// residues ask libvorbis for more memory than a real encoder ever would,
// or for more stack than there is. Each file is a few hundred bytes to a
// few kilobytes; each is decoded in a child process, so a crash shows as
// a failed check, and the child's memory is measured. Then the real game
// gets each refused file in place of one of its sounds.

// gtest before Xlib: Xlib's macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include "audio/decode.h"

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

// A copy of the game whose snd/pop1.ogg is each refused file: it shows
// the notice once, plays on silently, and Escape still quits it cleanly.
TEST(HostileSound, TheGameRunsSilentlyAndQuitsOnEscape)
{
    namespace fs = std::filesystem;
    std::string bin = binary_dir();
    if (!getenv("DISPLAY") || !fs::exists(bin + "/quorrin"))
        GTEST_SKIP() << "needs the game and an X display: run under xvfb-run";
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr);
    // A press repeated just as the game closes its window meets no window:
    // not an error here.
    XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::string dir = make_temp_folder("hostilegame");
    fs::copy_file(bin + "/quorrin", dir + "quorrin");
    fs::create_directory_symlink(bin + "/img", dir + "img");
    fs::copy(bin + "/snd", dir + "snd");
    for (const hostile_case& c : cases) {
        if (c.status == 0)
            continue;
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_bytes(dir + "snd/pop1.ogg", c.make()));
        game_launch how;
        how.exe = dir + "quorrin";
        how.err_file = dir + "stderr.txt";
        game_process game;
        ASSERT_TRUE(game.start(how));
        Window w = wait_for_window(d, "Quorrin", game.pid, 30);
        EXPECT_NE(w, 0u) << read_file(how.err_file);
        // Keys count once the first fade-in is over; press again while one
        // is lost to it.
        ASSERT_TRUE(w && press_until(d, w, XK_Escape, [&] { return game.wait(0); }, 3, 90))
            << "still running after Escape";
        ASSERT_TRUE(WIFEXITED(game.status)) << "signal " << WTERMSIG(game.status);
        EXPECT_EQ(WEXITSTATUS(game.status), 0);
        std::string err = read_file(how.err_file);
        EXPECT_EQ(count_of(err, files_notice), 1) << err;
        EXPECT_EQ(count_of(err, "Fatal"), 0) << err;
    }
    XSetErrorHandler(before);
    XCloseDisplay(d);
}

} // namespace
