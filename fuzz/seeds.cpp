// Writes the fuzz targets' seed corpora: the game's own files (the pictures,
// the font and the sounds of a build, players.dat and scores.dat as the
// game's own savers write them) and small hand-made cases, each built here
// by code with the test suite's generators.
//
//   usage: fuzz_seeds OUT BUILD    OUT/<target>/ gets the seeds of each
//                                  target; BUILD holds img/ and snd/
#include "core/state.h"
#include "fixtures.h"
#include "save/savefile.h"
#include "testkit.h"
#include "vorbisgen.h"

#include "platform/platform.h"
#include "save/players.h"
#include "save/scores.h"

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <string>
#include <vector>

typedef std::vector<unsigned char> bytes;

static std::string out;

static void seed(const char* target, const std::string& name, const bytes& b)
{
    std::string dir = out + "/" + target;
    make_folder(dir);
    if (!write_bytes(dir + "/" + name, b)) {
        fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), name.c_str());
        exit(1);
    }
}

// Every file of folder whose name ends in ext, as a seed of target.
static void seed_folder(const char* target, const std::string& folder, const char* ext)
{
    DIR* d = opendir(folder.c_str());
    if (!d) {
        fprintf(stderr, "no %s\n", folder.c_str());
        exit(1);
    }
    std::string e = ext;
    while (dirent* f = readdir(d)) {
        std::string n = f->d_name;
        if (n.size() > e.size() && n.compare(n.size() - e.size(), e.size(), e) == 0)
            seed(target, n, read_bytes(folder + "/" + n));
    }
    closedir(d);
}

// The font target's input: a two-byte length, the grid text, the picture.
static bytes font_input(const std::string& text, const bytes& png)
{
    bytes b = {(unsigned char)text.size(), (unsigned char)(text.size() >> 8)};
    b.insert(b.end(), text.begin(), text.end());
    b.insert(b.end(), png.begin(), png.end());
    return b;
}

static void save_seeds(const std::string& home)
{
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    std::string folder = save_folder();
    // players.dat and scores.dat as the game writes them: a fresh file, then
    // players with settings and progress, then a full set.
    active_player = no_player;
    for (auto& r : players)
        reset_player(&r);
    save_players();
    seed("players", "fresh.dat", read_bytes(folder + "players.dat"));
    players[1] = {1, 0, 0, 80, 2, 3, time_unlocked | moves_unlocked | 7 << 6};
    active_player = 1;
    fullscreen_setting = true;
    save_players();
    seed("players", "one.dat", read_bytes(folder + "players.dat"));
    for (int k = 0; k < player_slots; k++)
        players[k] = {1, (uint8_t)(k & 1), 0, 1 + 33 * k, k, k, progress_flag_bits | k << 6};
    active_player = 3;
    save_players();
    seed("players", "full.dat", read_bytes(folder + "players.dat"));

    reset_scores();
    seed("scores", "default.dat", read_bytes(folder + "scores.dat"));
    enter_high_score(max_score);
    enter_high_score(600);
    enter_high_score(1);
    seed("scores", "entered.dat", read_bytes(folder + "scores.dat"));
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: fuzz_seeds OUT BUILD\n");
        return 2;
    }
    out = argv[1];
    std::string build = argv[2];
    make_folder(out);

    save_seeds(make_temp_folder("fuzzseeds"));
    // Hand-made: empty, one byte short, and every byte set.
    seed("players", "empty", {});
    seed("players", "short", bytes(87, 1));
    seed("players", "ones", bytes(88, 0xff));
    seed("scores", "short", bytes(127, 0));
    seed("scores", "ones", bytes(128, 0xff));

    seed_folder("png", build + "/img", ".png");
    std::string tmp = make_temp_folder("fuzzpng");
    write_png(tmp + "g.png", 2, 2, 1, {0, 80, 160, 255});
    seed("png", "grey2x2", read_bytes(tmp + "g.png"));
    write_png(tmp + "rgb.png", 1, 1, 3, {1, 2, 3});
    seed("png", "rgb1x1", read_bytes(tmp + "rgb.png"));
    seed("png", "claims_text", png_claiming_chunk("tEXt", 1u << 30));
    seed("png", "claims_size", png_claiming_size(4096, 4096));

    seed_folder("sound", build + "/snd", ".ogg");
    gen_setup s;
    seed("sound", "gen_silence", make_vorbis(s));
    s.channels = 2;
    s.books = {gen_book{2, 16, 4, true}};
    seed("sound", "gen_stereo_lattice", make_vorbis(s));
    s.setup_type = 4;
    seed("sound", "gen_no_setup", make_vorbis(s));
    gen_setup claim;
    claim.claim = int64_t(1) << 23;
    seed("sound", "gen_long_claim", make_vorbis(claim));
    // Two good links, then two streams side by side that never get their
    // setup headers.
    gen_setup link2, x, y;
    link2.serial = 2;
    x.serial = 3;
    y.serial = 4;
    x.setup = y.setup = false;
    bytes links = make_vorbis(gen_setup()), more = make_vorbis(link2), pair = multiplex(make_vorbis(x), make_vorbis(y));
    links.insert(links.end(), more.begin(), more.end());
    links.insert(links.end(), pair.begin(), pair.end());
    seed("sound", "gen_links_then_no_setup", links);
    // Two links of headers only, then a page of a stream that never began.
    gen_setup head1, head2;
    head1.audio_packets = head2.audio_packets = 0;
    head2.serial = 2;
    bytes stray = make_vorbis(head1), second = make_vorbis(head2);
    stray.insert(stray.end(), second.begin(), second.end());
    bytes page = ogg_pages(make_vorbis(x))[1];
    stray.insert(stray.end(), page.begin(), page.end());
    seed("sound", "gen_stray_page", stray);
    // The same two links with junk after each, then a good link.
    gen_setup link3;
    link3.serial = 3;
    bytes junk(20, 'A'), third = make_vorbis(link3);
    bytes junked = make_vorbis(head1);
    junked.insert(junked.end(), junk.begin(), junk.end());
    junked.insert(junked.end(), second.begin(), second.end());
    junked.insert(junked.end(), junk.begin(), junk.end());
    junked.insert(junked.end(), third.begin(), third.end());
    seed("sound", "gen_junk_between_links", junked);

    // The game's font, and a two-band grid over a small picture of it.
    std::string fnt = read_file(build + "/img/bigfont.fnt");
    bytes glyphs = read_bytes(build + "/img/bigfont.png");
    if (fnt.empty() || glyphs.empty()) {
        fprintf(stderr, "no font in %s/img\n", build.c_str());
        return 1;
    }
    seed("font", "bigfont", font_input(fnt, glyphs));
    std::vector<unsigned char> px(4 * 4 * 2 * 4, 255);
    for (int x = 0; x < 3; x++) { // red width markers in the bottom row
        px[(3 * 4 + x) * 4 + 1] = 0;
        px[(3 * 4 + x) * 4 + 2] = 0;
    }
    write_png(tmp + "f.png", 4, 4, 4, px);
    seed("font", "small", font_input("img/f.png\r\nab\n\ncd\r", read_bytes(tmp + "f.png")));
    seed("font", "no_bands", font_input("img/f.png", read_bytes(tmp + "f.png")));
    return 0;
}
