// The game as a packager or a player installs it: `cmake --install` of this
// build into a staging folder (DESTDIR, prefix /usr) and into a plain
// prefix. The installed tree holds the game with its data beside the real
// executable, the bin/ link, the desktop entry, the AppStream metadata,
// the manual page and the icon in every theme size; both desktop
// validators accept the files; the installed game starts from another
// folder; install_manifest.txt lists exactly what was installed.
//
//   installing   cmake --install under a lock, commands and their output
//   the tree     files, link, data, icons
//   validators   desktop-file-validate, appstreamcli
//   running      the installed game from elsewhere
//   uninstall    by the manifest
// gtest before Xlib: Xlib's macros (None, Bool) clash with gtest's names.
#include <gtest/gtest.h>

#include "game_process.h"
#include "gfx/pixmap.h"
#include "platform/platform.h"
#include "testkit.h"
#include "xclient.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

static const std::string app_id = "io.github.quorrin.quorrin";
// The theme sizes the desktop looks in.
static const int icon_sizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

// ---- installing ---------------------------------------------------------------

// A shell command's exit status (-1 when it did not exit) and its output,
// standard error included.
struct ran {
    int status = -1;
    std::string out;
};

static ran run(const std::string& command)
{
    ran r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
        r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

static bool have_program(const char* name) { return run(std::string("command -v ") + name).status == 0; }

// The lines of a text.
static std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> v;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty())
            v.push_back(l);
    return v;
}

struct installed {
    ran result;                         // of cmake --install
    std::vector<std::string> manifest;  // install_manifest.txt, as written
};

// Installs this build with the given prefix, staged under destdir when it
// is not empty. The manifest is written into the build folder, so test
// programs running side by side take turns; the one a real install left
// there is put back, so that it still uninstalls that install.
static installed install_build(const std::string& destdir, const std::string& prefix)
{
    installed in;
    std::string build = binary_dir(), manifest = build + "/install_manifest.txt";
    int lock = open((build + "/install-test.lock").c_str(), O_RDWR | O_CREAT, 0644);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    bool had = fs::exists(manifest);
    std::vector<unsigned char> kept = read_bytes(manifest);
    std::string env = destdir.empty() ? "env -u DESTDIR " : "env DESTDIR='" + destdir + "' ";
    in.result = run(env + "'" QUORRIN_CMAKE "' --install '" + build + "' --prefix '" + prefix + "'");
    in.manifest = lines_of(read_file(manifest));
    if (had)
        write_bytes(manifest, kept);
    else
        fs::remove(manifest);
    if (lock >= 0)
        close(lock); // and unlocked
    return in;
}

// One staged install per test program: DESTDIR=<folder>/stage, prefix /usr,
// as a distribution's package is built.
class Installed : public testing::Test {
protected:
    static std::string stage; // the DESTDIR
    static std::string root;  // stage + "/usr": the installed tree
    static installed staged;
    static void SetUpTestSuite()
    {
        stage = make_temp_folder("install") + "stage";
        root = stage + "/usr";
        staged = install_build(stage, "/usr");
    }
    static void TearDownTestSuite() { fs::remove_all(fs::path(stage).parent_path()); }
    void SetUp() override
    {
        ASSERT_EQ(staged.result.status, 0) << staged.result.out;
    }
};
std::string Installed::stage, Installed::root;
installed Installed::staged;

// ---- the tree -----------------------------------------------------------------

// Every regular file under dir, as paths relative to it.
static std::set<std::string> files_under(const std::string& dir)
{
    std::set<std::string> s;
    for (auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file())
            s.insert(fs::relative(e.path(), dir).string());
    return s;
}

TEST_F(Installed, TheGameAndItsDataStayTogetherAndBinLinksToThem)
{
    std::string lib = root + "/lib/quorrin/";
    // A relative link, so the tree still works when moved as a whole.
    ASSERT_TRUE(fs::is_symlink(root + "/bin/quorrin"));
    EXPECT_EQ(fs::read_symlink(root + "/bin/quorrin").string(), "../lib/quorrin/quorrin");
    EXPECT_EQ(access((root + "/bin/quorrin").c_str(), X_OK), 0);
    EXPECT_TRUE(read_bytes(lib + "quorrin") == read_bytes(std::string(binary_dir()) + "/quorrin"));
    // The pictures, the font and the sounds: all of the build's, the same
    // bytes, nothing else.
    for (const char* data : {"img", "snd"}) {
        std::string built = std::string(binary_dir()) + "/" + data;
        std::set<std::string> want = files_under(built), got = files_under(lib + data);
        EXPECT_EQ(got, want) << data;
        for (const std::string& f : want)
            EXPECT_TRUE(read_bytes(lib + data + "/" + f) == read_bytes(built + "/" + f)) << f;
    }
    EXPECT_TRUE(fs::exists(lib + "img/tiles.png"));
    EXPECT_TRUE(fs::exists(lib + "img/bigfont.fnt"));
    // The desktop's files under share/, named after the application's id.
    std::set<std::string> share;
    for (const std::string& f : files_under(root + "/share"))
        if (f.rfind("icons/", 0) != 0)
            share.insert(f);
    EXPECT_EQ(share, (std::set<std::string>{"applications/" + app_id + ".desktop",
                                            "metainfo/" + app_id + ".metainfo.xml", "man/man6/quorrin.6"}));
    // The manual page, dated and versioned for this release.
    std::string man = read_file(root + "/share/man/man6/quorrin.6");
    EXPECT_EQ(man.substr(0, man.find('\n')), ".TH QUORRIN 6 2026-12-18 \"Quorrin 1.0\" \"Games\"");
    EXPECT_EQ(man.find('@'), std::string::npos) << "a placeholder left in the manual page";
}

// The width, height, bit depth and colour type of a PNG file's header;
// zeros when the file does not start with a PNG signature and IHDR.
struct png_header {
    uint32_t w = 0, h = 0;
    int depth = 0, colour = 0;
};

static png_header header_of(const std::string& path)
{
    std::vector<unsigned char> b = read_bytes(path);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png_header h;
    if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin()) || std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return h;
    auto be32 = [&](size_t i) { return uint32_t(b[i]) << 24 | uint32_t(b[i + 1]) << 16 | uint32_t(b[i + 2]) << 8 | b[i + 3]; };
    h.w = be32(16);
    h.h = be32(20);
    h.depth = b[24];
    h.colour = b[25];
    return h;
}

static std::string icon_file(const std::string& root, int size)
{
    return root + "/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + app_id +
           ".png";
}

TEST_F(Installed, TheIconComesInEveryThemeSizeAtItsOwnPixelSize)
{
    std::set<std::string> want;
    for (int size : icon_sizes) {
        SCOPED_TRACE(size);
        std::string file = icon_file(root, size);
        want.insert(fs::relative(file, root + "/share/icons").string());
        png_header h = header_of(file);
        EXPECT_EQ(h.w, (uint32_t)size);
        EXPECT_EQ(h.h, (uint32_t)size);
        EXPECT_EQ(h.depth, 8);
        EXPECT_EQ(h.colour, 6); // RGBA: the corners must be able to be clear
    }
    EXPECT_EQ(files_under(root + "/share/icons"), want);
}

// A point of the icon given in 1/48ths of its side from the top left.
static const unsigned char* icon_at(const pixmap& pm, double x48, double y48)
{
    uint32_t s = pm.width;
    uint32_t x = (uint32_t)(x48 * s / 48), y = (uint32_t)(y48 * s / 48);
    return pm.at(x, s - 1 - y); // pixmap rows count from the bottom
}

// Every size shows the same picture: a rounded grass tile on a clear
// ground, the curve of track, the blue engine on it with its darker cab
// at the back and its lighter boiler at the front.
TEST_F(Installed, EverySizeIsTheGrassTileWithTheBlueEngineOnAClearGround)
{
    for (int size : icon_sizes) {
        SCOPED_TRACE(size);
        pixmap pm;
        ASSERT_EQ(decode_png(icon_file(root, size).c_str(), pm), 0);
        ASSERT_EQ(pm.width, (uint32_t)size);
        // The corners outside the rounded tile are clear.
        for (auto [x, y] : {std::pair{0u, 0u}, {0u, size - 1u}, {size - 1u, 0u}, {size - 1u, size - 1u}})
            EXPECT_EQ(pm.at(x, y)[3], 0) << "corner " << x << ", " << y;
        // Grass at the top left, away from the track: opaque and green
        // (#7BBF4E lightened toward the light).
        const unsigned char* g = icon_at(pm, 10, 10);
        EXPECT_EQ(g[3], 255);
        EXPECT_GT(g[1], g[0] + 40);
        EXPECT_GT(g[1], g[2] + 60);
        // The cab of the blue engine (#2F6FD6 darkened) at the back of the
        // engine, down and left along the curve from its middle.
        const unsigned char* c = icon_at(pm, 21.8, 31.7);
        EXPECT_EQ(c[3], 255);
        EXPECT_GT(c[2], c[0] + 60);
        EXPECT_GT(c[2], c[1] + 30);
        // Ahead of it the boiler, lighter, so the engine's front shows.
        const unsigned char* f = icon_at(pm, 26.79, 22.54);
        EXPECT_EQ(f[3], 255);
        EXPECT_GT(f[2], f[0] + 50);
        EXPECT_GT(f[0] + f[1] + f[2], c[0] + c[1] + c[2] + 40) << "the boiler is no lighter than the cab";
        // The outer rail at both ends of the curve (radius 38.75 round the
        // bottom-right corner, 9 degrees in from each end): light steel grey
        // (#8A8F98 to #C9CED6), neither grass nor wood nor outline.
        for (auto [x, y] : {std::pair{9.73, 41.94}, {41.94, 9.73}}) {
            const unsigned char* p = icon_at(pm, x, y);
            EXPECT_EQ(p[3], 255) << "rail at " << x << ", " << y;
            EXPECT_GE(std::min({p[0], p[1], p[2]}), 125) << "rail at " << x << ", " << y;
            EXPECT_LT(std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}), 40) << "rail at " << x << ", " << y;
        }
        // Below 48 pixels the tile's dark rim is painted on whole pixels:
        // the top row across the middle is the rim, nearly opaque and dark,
        // and the row under it grass. (A smaller copy of a bigger icon
        // would leave a faint, blurred edge there.)
        if (size < 48) {
            const unsigned char* rim = pm.at(size / 2, size - 1);
            const unsigned char* in = pm.at(size / 2, size - 2);
            EXPECT_GE(rim[3], 192);
            EXPECT_LT(std::max({rim[0], rim[1], rim[2]}), 110);
            EXPECT_EQ(in[3], 255);
            EXPECT_GT(in[1], 150);
            // The end sleepers between the rails, in plain wood (#8B5A2B).
            for (auto [x, y] : {std::pair{18.37, 43.31}, {43.31, 18.37}}) {
                const unsigned char* p = icon_at(pm, x, y);
                EXPECT_EQ(std::vector<int>(p, p + 4), (std::vector<int>{0x8B, 0x5A, 0x2B, 255}))
                    << "sleeper at " << x << ", " << y;
            }
        }
    }
}

// ---- validators ---------------------------------------------------------------

// The key's value in the desktop entry's text ("" when it has none).
static std::string entry_value(const std::string& entry, const std::string& key)
{
    for (const std::string& l : lines_of(entry))
        if (l.rfind(key + "=", 0) == 0)
            return l.substr(key.size() + 1);
    return "";
}

TEST_F(Installed, DesktopFileValidateAcceptsTheEntry)
{
    if (!have_program("desktop-file-validate"))
        MISSING("desktop-file-validate is not installed (desktop-file-utils, scripts/install-deps)");
    std::string desktop = root + "/share/applications/" + app_id + ".desktop";
    ran r = run("desktop-file-validate '" + desktop + "'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "") << "it has something to say";
    std::string entry = read_file(desktop);
    EXPECT_EQ(entry_value(entry, "Exec"), "quorrin");
    EXPECT_EQ(entry_value(entry, "Icon"), app_id);
    EXPECT_EQ(entry_value(entry, "Categories"), "Game;LogicGame;");
}

// AppStream's verdict lines start with a letter for the severity and a
// colon: E error, W warning, I info, P pedantic.
static std::vector<std::string> issues_in(const std::string& out)
{
    std::vector<std::string> v;
    for (const std::string& l : lines_of(out))
        if (l.size() > 2 && l[1] == ':' && std::string("EWIP").find(l[0]) != std::string::npos)
            v.push_back(l);
    return v;
}

TEST_F(Installed, AppstreamAcceptsTheMetadataWithoutAnyRemark)
{
    if (!have_program("appstreamcli"))
        MISSING("appstreamcli is not installed (appstream, scripts/install-deps)");
    std::string meta = root + "/share/metainfo/" + app_id + ".metainfo.xml";
    ran file = run("appstreamcli validate --no-net --pedantic '" + meta + "'");
    EXPECT_EQ(file.status, 0) << file.out;
    EXPECT_EQ(issues_in(file.out), std::vector<std::string>{}) << file.out;
    // The whole tree: the metadata next to the desktop entry it launches.
    ran tree = run("appstreamcli validate-tree --no-net --pedantic '" + stage + "'");
    EXPECT_EQ(tree.status, 0) << tree.out;
    EXPECT_EQ(issues_in(tree.out), std::vector<std::string>{}) << tree.out;
}

// The text between <tag ...> (or <tag>) and </tag>, the first one; or
// the value of attr="..." in that tag when attr is given.
static std::string xml_item(const std::string& xml, const std::string& tag, const std::string& attr = "")
{
    size_t open = 0;
    for (;; open++) {
        open = xml.find("<" + tag, open);
        if (open == std::string::npos)
            return "";
        char after = xml[open + 1 + tag.size()];
        if (after == '>' || after == ' ')
            break;
    }
    size_t end = xml.find('>', open);
    if (!attr.empty()) {
        size_t a = xml.find(attr + "=\"", open);
        if (a == std::string::npos || a > end)
            return "";
        a += attr.size() + 2;
        return xml.substr(a, xml.find('"', a) - a);
    }
    size_t close = xml.find("</" + tag + ">", end);
    return close == std::string::npos ? "" : xml.substr(end + 1, close - end - 1);
}

// The metadata names what is installed: the entry it launches, the
// program it provides, the version the program reports.
TEST_F(Installed, TheMetadataNamesTheInstalledEntryProgramAndVersion)
{
    std::string xml = read_file(root + "/share/metainfo/" + app_id + ".metainfo.xml");
    EXPECT_EQ(xml_item(xml, "id"), app_id);
    std::string launchable = xml_item(xml, "launchable");
    EXPECT_EQ(launchable, app_id + ".desktop");
    EXPECT_TRUE(fs::exists(root + "/share/applications/" + launchable)) << launchable;
    EXPECT_EQ(xml_item(xml, "binary"), "quorrin");
    EXPECT_EQ(xml_item(xml, "content_rating", "type"), "oars-1.1");
    EXPECT_EQ(xml_item(xml, "metadata_license"), "CC0-1.0");
    EXPECT_EQ(xml_item(xml, "image"), "https://quorrin.github.io/screenshots/title.png");
    EXPECT_EQ(xml_item(xml, "release", "date"), "2026-12-18");
    // The release is the version the installed program reports.
    ran v = run("'" + root + "/bin/quorrin' --version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "Quorrin " + xml_item(xml, "release", "version") + "\n");
    EXPECT_NE(xml_item(xml, "release", "version"), "");
}

// ---- running ------------------------------------------------------------------

// Started by its link from an empty folder with a fresh save folder, the
// installed game opens its window on the title, the desktop can match the
// window to the entry (WM_CLASS), it writes its player file, and Escape
// ends it with status 0 and nothing on standard error.
TEST_F(Installed, TheInstalledGameStartsFromAnotherFolder)
{
    Display* d = XOpenDisplay(nullptr);
    ASSERT_NE(d, nullptr) << "no X display (run under xvfb-run)";
    std::string away = make_temp_folder("install-run");
    game_launch how;
    how.exe = root + "/bin/quorrin";
    how.folder = away;
    how.saves = away + "saves";
    fs::create_directory(how.saves);
    how.err_file = away + "err.txt";
    game_process game;
    ASSERT_TRUE(game.start(how));
    Window w = wait_for_window(d, "Quorrin", game.pid, 30);
    ASSERT_NE(w, 0u) << "no window titled Quorrin; standard error: " << read_file(how.err_file);
    XClassHint hint = {};
    ASSERT_TRUE(XGetClassHint(d, w, &hint));
    EXPECT_STREQ(hint.res_class, entry_value(read_file(root + "/share/applications/" + app_id + ".desktop"),
                                             "StartupWMClass").c_str());
    XFree(hint.res_name);
    XFree(hint.res_class);

    // The title's meadow once the first fade-in has ended: its pictures
    // were found.
    EXPECT_TRUE(title_shown(d, w)) << "not the title's meadow";
    EXPECT_EQ(read_bytes(how.saves + "/Vantrell Games/Quorrin/players.dat").size(), 88u);

    bool ended = press_until(d, w, XK_Escape, [&] { return game.wait(0); }) > 0;
    XCloseDisplay(d);
    ASSERT_TRUE(ended) << "still running after Escape";
    ASSERT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
    EXPECT_EQ(read_file(how.err_file), "");
    // Nothing was written into the folder it was started from.
    std::set<std::string> left;
    for (auto& e : fs::directory_iterator(away))
        left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"saves", "err.txt"}));
    fs::remove_all(away);
}

// ---- uninstall ----------------------------------------------------------------

// Into a plain prefix, no DESTDIR: the manifest lists every file and the
// link, and removing what it lists leaves no file behind.
TEST(Uninstall, RemovingWhatTheManifestListsLeavesNoFile)
{
    std::string prefix = make_temp_folder("install-prefix") + "games";
    installed in = install_build("", prefix);
    ASSERT_EQ(in.result.status, 0) << in.result.out;
    ASSERT_TRUE(fs::is_symlink(prefix + "/bin/quorrin"));
    ASSERT_TRUE(fs::exists(prefix + "/lib/quorrin/img/tiles.png"));
    std::set<std::string> listed(in.manifest.begin(), in.manifest.end()), found;
    for (auto& e : fs::recursive_directory_iterator(prefix))
        if (!e.is_directory() || e.is_symlink())
            found.insert(e.path().string());
    ASSERT_EQ(listed, found) << "removing by the manifest would miss or overreach";
    for (const std::string& f : in.manifest)
        fs::remove(f);
    int left = 0;
    for (auto& e : fs::recursive_directory_iterator(prefix))
        left += !e.is_directory();
    EXPECT_EQ(left, 0);
    fs::remove_all(fs::path(prefix).parent_path());
}
