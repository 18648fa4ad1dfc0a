// The generated pictures, read back from the build folder with the game's
// own PNG decoder: sizes and format, the atlas cells, seamless land and
// water, track ends at the edge midpoints, the title railway, the results
// landscape's clear sky and rail line, and byte-for-byte determinism.
//
// Pixmap rows count from the bottom of the picture, like the atlas rows, so
// cell (col, row) starts at pixel (48 col, 48 row).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/pixmap.h"
#include "testkit.h"

namespace fs = std::filesystem;

static std::string img(const std::string& name) { return std::string(binary_dir()) + "/img/" + name; }

static void load(const std::string& name, pixmap& pm)
{
    ASSERT_EQ(decode_png(img(name).c_str(), pm), 0) << name;
    ASSERT_EQ(pm.channels, 4) << name << " must be 8-bit RGBA";
}

static const char* const scene_names[6] = {"title", "options", "scores", "players", "playmenu", "winsc"};
struct aspect {
    const char* suffix;
    uint32_t w, h;
};
static const aspect aspects[4] = {{"_3_2.png", 480, 320}, {"_16_9.png", 576, 324}, {"_4_3.png", 480, 360},
                                  {"_300.png", 480, 300}};

TEST(Pictures, EveryFileHasItsSizeAndIsRgba)
{
    struct {
        std::string name;
        uint32_t w, h;
    } files[] = {
        {"tiles.png", 384, 480},        {"title-blue.png", 368, 108}, {"title-red.png", 368, 108},
        {"title-yellow.png", 368, 108}, {"title-green.png", 368, 108}, {"flred.png", 20, 20},
        {"flwhite.png", 20, 20},        {"flblue.png", 20, 20},       {"bg1.png", 960, 640},
        {"bg2.png", 960, 640},          {"acacia.png", 32, 20},       {"bush.png", 14, 9},
        {"cactus.png", 13, 15},         {"conifer.png", 13, 20},     {"hand.png", 28, 32},
        {"mouse.png", 32, 44}, {"lock.png", 48, 48},
    };
    for (auto& f : files) {
        pixmap pm;
        load(f.name, pm);
        EXPECT_EQ(pm.width, f.w) << f.name;
        EXPECT_EQ(pm.height, f.h) << f.name;
    }
    for (const char* s : scene_names)
        for (auto& a : aspects) {
            std::string name = std::string(s) + a.suffix;
            pixmap pm;
            load(name, pm);
            EXPECT_EQ(pm.width, a.w) << name;
            EXPECT_EQ(pm.height, a.h) << name;
        }
}

// The hand and the mouse of "How to play", point by point in the picture's
// own coordinates (top-left origin): the finger and the folded fingers in
// skin, the blue cuff, the mouse's red left button, its pale right button
// and body, the dark wheel, and clear corners around them.
TEST(Pictures, TheHandAndTheMouse)
{
    enum kind { clear, skin, cuff, red_button, pale, dark };
    struct {
        const char* file;
        int x, y;
        kind k;
        const char* what;
    } points[] = {
        {"hand.png", 11, 5, skin, "the pointing finger"},   {"hand.png", 20, 22, skin, "the fist"},
        {"hand.png", 17, 29, cuff, "the cuff"},             {"hand.png", 1, 1, clear, "the top left"},
        {"hand.png", 25, 3, clear, "the top right"},        {"hand.png", 2, 30, clear, "the bottom left"},
        {"mouse.png", 10, 14, red_button, "the left button"}, {"mouse.png", 22, 14, pale, "the right button"},
        {"mouse.png", 16, 32, pale, "the body"},            {"mouse.png", 16, 13, dark, "the wheel"},
        {"mouse.png", 2, 2, clear, "the top left"},         {"mouse.png", 1, 42, clear, "the bottom left"},
    };
    for (auto& p : points) {
        SCOPED_TRACE(std::string(p.file) + ", " + p.what);
        pixmap pm;
        load(p.file, pm);
        const unsigned char* c = pm.at(p.x, pm.height - 1 - p.y);
        int r = c[0], g = c[1], b = c[2], a = c[3];
        switch (p.k) {
        case clear: EXPECT_LT(a, 16); break;
        case skin: EXPECT_TRUE(a > 240 && r > 200 && r > g + 10 && g > b + 15) << r << " " << g << " " << b; break;
        case cuff: EXPECT_TRUE(a > 240 && b > r + 60) << r << " " << g << " " << b; break;
        case red_button: EXPECT_TRUE(a > 240 && r > g + 60 && r > b + 60) << r << " " << g << " " << b; break;
        case pale: EXPECT_TRUE(a > 240 && r > 180 && g > 180 && std::abs(r - b) < 30) << r << " " << g << " " << b; break;
        case dark: EXPECT_TRUE(a > 200 && r < 140 && g < 140 && b < 140) << r << " " << g << " " << b; break;
        }
    }
}

// Pixels of a cell with alpha of at least 'min'.
static int inked(const pixmap& pm, int col, int row, int min = 64)
{
    int n = 0;
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++)
            n += pm.at(col * 48 + x, row * 48 + y)[3] >= min;
    return n;
}

TEST(Pictures, EveryAtlasCellIsDrawnButTheTwoEmptyPieces)
{
    pixmap pm;
    load("tiles.png", pm);
    // Track mask 0 (cell (0, 1)) and the bank with no sides (cell (0, 3))
    // show nothing: land or water shows through them.
    for (int row = 0; row < 10; row++)
        for (int col = 0; col < 8; col++) {
            bool empty = col == 0 && (row == 1 || row == 3);
            if (empty)
                EXPECT_EQ(inked(pm, col, row, 1), 0) << "cell (" << col << ", " << row << ")";
            else
                EXPECT_GE(inked(pm, col, row), 24) << "cell (" << col << ", " << row << ")";
        }
}

// Sum of absolute channel differences between two pixels.
static int diff(const unsigned char* a, const unsigned char* b)
{
    int d = 0;
    for (int i = 0; i < 4; i++)
        d += std::abs(a[i] - b[i]);
    return d;
}

TEST(Pictures, LandAndWaterTileSeamlessly)
{
    pixmap pm;
    load("tiles.png", pm);
    struct {
        const char* what;
        int col, row;
    } cells[] = {{"grass", 0, 0}, {"savanna", 1, 0}, {"water", 7, 0}};
    for (auto& c : cells) {
        auto px = [&](int x, int y) { return pm.at(c.col * 48 + x, c.row * 48 + y); };
        // Filled edge to edge.
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                ASSERT_EQ(px(x, y)[3], 255) << c.what << " at " << x << ", " << y;
        // The step across the wrap (last column to first, top row to bottom)
        // is no rougher than the steps just inside it on either side: a tuft
        // or ripple cut off at the edge, or shading that jumps, shows as a
        // seam step much larger than its neighbours.
        double seam_h = 0, near_h = 0, seam_v = 0, near_v = 0;
        for (int i = 0; i < 48; i++) {
            seam_h += diff(px(47, i), px(0, i));
            near_h += (diff(px(46, i), px(47, i)) + diff(px(0, i), px(1, i))) / 2.0;
            seam_v += diff(px(i, 47), px(i, 0));
            near_v += (diff(px(i, 46), px(i, 47)) + diff(px(i, 0), px(i, 1))) / 2.0;
        }
        EXPECT_LE(seam_h, 1.5 * near_h + 48) << c.what << ": left and right edges do not join";
        EXPECT_LE(seam_v, 1.5 * near_v + 48) << c.what << ": top and bottom edges do not join";
    }
}

// The pixels along one edge of a cell, 48 RGBA values; side bits as on the
// board (1 left, 2 right, 4 up = the picture's top, 8 down).
static std::vector<const unsigned char*> edge(const pixmap& pm, int col, int row, int side)
{
    std::vector<const unsigned char*> e(48);
    for (int i = 0; i < 48; i++) {
        int x = side == 1 ? 0 : side == 2 ? 47 : i;
        int y = side == 8 ? 0 : side == 4 ? 47 : i;
        e[i] = pm.at(col * 48 + x, row * 48 + y);
    }
    return e;
}

// Mean difference per pixel between two edges.
static double edge_diff(const std::vector<const unsigned char*>& a, const std::vector<const unsigned char*>& b)
{
    double d = 0;
    for (int i = 0; i < 48; i++)
        d += diff(a[i], b[i]);
    return d / 48;
}

static int opposite(int side) { return side == 1 ? 2 : side == 2 ? 1 : side == 4 ? 8 : 4; }

// Where track leaves a cell: two rails, 7 pixels either side of the edge's
// midpoint (the pixels whose centres lie 7.5 away are solid), and nothing
// at the corners.
static void expect_rails_at_midpoint(const std::vector<const unsigned char*>& e, const std::string& what)
{
    EXPECT_GE(e[16][3], 200) << what << ": no rail 7 pixels before the midpoint";
    EXPECT_GE(e[31][3], 200) << what << ": no rail 7 pixels after the midpoint";
    EXPECT_EQ(e[0][3], 0) << what << ": track reaches the cell's corner";
    EXPECT_EQ(e[47][3], 0) << what << ": track reaches the cell's corner";
}

static const int track_masks[] = {3, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}; // 1, 2, 4, 8 hold side frames

TEST(Pictures, TrackPiecesEndAtTheEdgeMidpointsAndJoin)
{
    pixmap pm;
    load("tiles.png", pm);
    auto cell_col = [](int mask) { return mask % 8; };
    auto cell_row = [](int mask) { return 1 + mask / 8; };
    for (int a : track_masks)
        for (int side : {1, 2, 4, 8}) {
            auto ea = edge(pm, cell_col(a), cell_row(a), side);
            std::string what = "mask " + std::to_string(a) + " side " + std::to_string(side);
            if (!(a & side)) {
                for (int i = 0; i < 48; i++)
                    ASSERT_EQ(ea[i][3], 0) << what << ": track where the piece has no connection";
                continue;
            }
            expect_rails_at_midpoint(ea, what);
            // Every piece that can lie beside it meets it: its edge on the
            // facing side shows the same rails, sleepers' ends and bed.
            for (int b : track_masks)
                if (b & opposite(side)) {
                    double d = edge_diff(ea, edge(pm, cell_col(b), cell_row(b), opposite(side)));
                    EXPECT_LE(d, 20) << what << " against mask " << b;
                }
        }
}

TEST(Pictures, StationStubsPointIntoTheBoard)
{
    pixmap pm;
    load("tiles.png", pm);
    // Slots 10 to 13: a station on the right, left, bottom and top edge; its
    // stub meets the cell's edge that faces the board.
    const int facing[4] = {1, 2, 4, 8};
    for (int k = 0; k < 4; k++) {
        auto e = edge(pm, 4 + k, 5, facing[k]);
        expect_rails_at_midpoint(e, "station mark " + std::to_string(10 + k));
        // It joins the board's straight piece beside it.
        int straight = facing[k] <= 2 ? 3 : 12;
        EXPECT_LE(edge_diff(e, edge(pm, straight % 8, 1 + straight / 8, opposite(facing[k]))), 24)
            << "station mark " << 10 + k;
        // The far side, away from the board, has no track.
        EXPECT_LT(edge(pm, 4 + k, 5, opposite(facing[k]))[16][3], 200)
            << "station mark " << 10 + k << " has track on its far side";
    }
}

TEST(Pictures, SideFramesStandOnOneBaseline)
{
    pixmap pm;
    load("tiles.png", pm);
    // The car's frames (86 to 89) and every player's train frames.
    const int cells[20][2] = {{2, 1}, {1, 1}, {7, 7}, {6, 7}, {3, 0}, {4, 7}, {2, 0}, {5, 7}, {0, 2}, {1, 7},
                              {6, 8}, {7, 8}, {4, 1}, {1, 9}, {2, 9}, {3, 9}, {0, 7}, {5, 9}, {6, 9}, {7, 9}};
    int first = -1;
    for (auto& c : cells) {
        int lowest = -1; // lowest row (from the cell's bottom) with ink
        for (int y = 0; y < 48 && lowest < 0; y++)
            for (int x = 0; x < 48; x++)
                if (pm.at(c[0] * 48 + x, c[1] * 48 + y)[3] >= 128) {
                    lowest = y;
                    break;
                }
        ASSERT_GE(lowest, 0);
        if (first < 0)
            first = lowest;
        EXPECT_EQ(lowest, first) << "frame in cell (" << c[0] << ", " << c[1] << ")";
    }
}

static bool steel_grey(const unsigned char* p)
{
    // The rails' steel: nearly neutral, never the meadow's green.
    int r = p[0], g = p[1], b = p[2];
    return p[3] == 255 && std::abs(r - g) < 30 && std::abs(g - b) < 30 && r > 60;
}

TEST(Pictures, TitleRailwayRunsInTheTitleCells)
{
    for (auto& a : aspects) {
        pixmap pm;
        load(std::string("title") + a.suffix, pm);
        // Along the bottom row, the rails lie 17 and 31 pixels above the
        // bottom edge (the cell's midline plus and minus 7); up the left
        // column, 17 and 31 pixels from the left edge.
        int rail_rows = 0, rail_cols = 0, n_rows = 0, n_cols = 0;
        for (uint32_t x = 52; x < a.w; x++, n_rows++)
            rail_rows += steel_grey(pm.at(x, 16)) && steel_grey(pm.at(x, 30));
        for (uint32_t y = 52; y < a.h; y++, n_cols++)
            rail_cols += steel_grey(pm.at(16, y)) && steel_grey(pm.at(30, y));
        EXPECT_GE(rail_rows, n_rows * 8 / 10) << a.suffix << ": no rails along the bottom row";
        EXPECT_GE(rail_cols, n_cols * 8 / 10) << a.suffix << ": no rails up the left column";
    }
}

// The gravel bed under the title railway (40 wide along the track's middle
// line, wider than the track's own ballast) runs on without a gap round the
// corner cell: walking down the column, round the curve and along the row,
// 16 pixels to either side of the middle line, every step is on gravel,
// greyer than the meadow beside the bed.
TEST(Pictures, TitleRailwayBedTurnsTheCornerWithoutAGap)
{
    for (auto& a : aspects) {
        pixmap pm;
        load(std::string("title") + a.suffix, pm);
        auto gravel = [&](double x, double y) {
            const unsigned char* p = pm.at((uint32_t)std::lround(x), (uint32_t)std::lround(y));
            return p[1] < p[0] * 1.32;
        };
        // The meadow just off the bed reads as meadow.
        EXPECT_FALSE(gravel(54, 54)) << a.suffix;
        EXPECT_FALSE(gravel(50, 70)) << a.suffix;
        for (double side : {-16.0, 16.0}) {
            double r = 24 + side; // from the curve's centre, the corner cell's top right
            std::vector<std::pair<double, double>> walk;
            for (double y = 72; y > 48; y -= 0.5)
                walk.push_back({24 - side, y});
            for (double t = 0; t <= 1; t += 1 / 64.0) {
                double an = M_PI + t * M_PI / 2;
                walk.push_back({48 + r * std::cos(an), 48 + r * std::sin(an)});
            }
            for (double x = 48; x < 72; x += 0.5)
                walk.push_back({x, 24 - side});
            for (auto& [x, y] : walk)
                ASSERT_TRUE(gravel(x, y)) << a.suffix << ": meadow in the bed at " << x << ", " << y
                                          << " (from the picture's bottom left)";
        }
    }
}

TEST(Pictures, BackgroundsAreOpaqueButTheResultsSky)
{
    for (const char* s : scene_names)
        for (auto& a : aspects) {
            std::string name = std::string(s) + a.suffix;
            pixmap pm;
            load(name, pm);
            bool winsc = std::string(s) == "winsc";
            // The results landscape: clear above its hills (180 rows up and
            // higher), solid from the rail line down.
            for (uint32_t y = 0; y < a.h; y++)
                for (uint32_t x = 0; x < a.w; x++) {
                    int alpha = pm.at(x, y)[3];
                    if (winsc && y >= 180) {
                        ASSERT_EQ(alpha, 0) << name << " sky at " << x << ", " << y;
                    } else if (!winsc || y <= 94) {
                        ASSERT_EQ(alpha, 255) << name << " at " << x << ", " << y;
                    }
                }
        }
}

TEST(Pictures, ResultsRailHeadIsCentredOnItsLine)
{
    for (auto& a : aspects) {
        pixmap pm;
        load(std::string("winsc") + a.suffix, pm);
        // The rail head spans rows 93 to 95 above the bottom; the rows just
        // above it are ballast or meadow, not steel.
        for (uint32_t x = 0; x < a.w; x += 37) {
            EXPECT_TRUE(steel_grey(pm.at(x, 94))) << a.suffix << " x " << x;
            EXPECT_FALSE(steel_grey(pm.at(x, 98)) && steel_grey(pm.at(x, 99))) << a.suffix << " x " << x;
        }
    }
}

TEST(Pictures, TheGeneratorWritesTheSameBytesEveryRun)
{
    std::string a = make_temp_folder("pictures-a"), b = make_temp_folder("pictures-b");
    std::string gen = std::string(binary_dir()) + "/assetgen";
    ASSERT_EQ(std::system((gen + " " + a + " > /dev/null").c_str()), 0);
    ASSERT_EQ(std::system((gen + " " + b + " > /dev/null").c_str()), 0);
    // The game's pictures in img/ and the desktop icons in icons/.
    int pictures = 0, icons = 0;
    for (auto& e : fs::recursive_directory_iterator(a)) {
        if (e.path().extension() != ".png")
            continue;
        std::string rel = fs::relative(e.path(), a).string();
        (rel.rfind("icons/", 0) == 0 ? icons : pictures)++;
        fs::path other = fs::path(b) / rel;
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_TRUE(read_bytes(e.path()) == read_bytes(other)) << rel << " differs between runs";
        // And the build's own copy is the same picture.
        fs::path built = fs::path(binary_dir()) / rel;
        EXPECT_TRUE(read_bytes(e.path()) == read_bytes(built)) << built;
    }
    EXPECT_GE(pictures, 39); // 38 of ours and the font's glyph picture
    EXPECT_EQ(icons, 9);     // 16 to 512 pixels
    fs::remove_all(a);
    fs::remove_all(b);
}
