// The game's own start-up with its real pictures and font: every slot of
// the manifest filled, and atlas cells and a line of text drawn into the
// window reading back as the source pictures.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>
#include <filesystem>
#include <string>

#include "drawing.h"
#include "harness.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "shell/assets.h"
#include "testkit.h"
#include "ui/screen.h"

static void draw_test() { if (test_draw) test_draw(); }
static screen drawing = {nullptr, nullptr, draw_test, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

class GameAssets : public ::testing::Test {
protected:
    std::string img = std::string(binary_dir()) + "/img/";
    bool opened = false;
    void SetUp() override
    {
        if (!std::filesystem::exists(img + "tiles.png") || !std::filesystem::exists(img + "bigfont.fnt"))
            GTEST_SKIP() << "the game's pictures are not built in " << img;
        harness_open(true, &drawing);
        opened = true;
        step_seconds(1.5); // the opening fade
    }
    void TearDown() override
    {
        test_draw = nullptr;
        if (opened)
            harness_close();
    }
};

// Every slot and what it shows: an atlas cell (column, row from the bottom)
// or a file, read back from its texture and compared with the file.
struct slot_source { int slot; int col, row; const char* file = nullptr; };
static const slot_source manifest[] = {
    {0, -1, -1, "title_3_2.png"}, {1, -1, -1, "options_3_2.png"}, {2, -1, -1, "scores_3_2.png"},
    {3, -1, -1, "players_3_2.png"}, {4, -1, -1, "playmenu_3_2.png"},
    {5, 7, 0}, {6, 4, 0}, {7, 6, 0}, {8, 5, 0}, {9, 7, 6},
    {10, 4, 5}, {11, 5, 5}, {12, 6, 5}, {13, 7, 5}, {14, 0, 5}, {15, 1, 5}, {16, 2, 5}, {17, 3, 5},
    {18, 1, 6}, {19, 2, 6}, {20, 3, 6}, {21, 4, 6},
    {22, -1, -1, "flred.png"}, {23, -1, -1, "flwhite.png"}, {24, -1, -1, "flblue.png"},
    {25, 2, 8}, {26, 0, 8}, {27, 1, 8}, {28, 6, 0}, {29, 3, 8}, {30, 5, 0}, {31, 4, 8}, {32, 5, 8},
    {33, -1, -1, "bg1.png"}, {34, -1, -1, "bg2.png"}, {35, -1, -1, "winsc_3_2.png"},
    {36, -1, -1, "title-blue.png"}, {37, -1, -1, "title-red.png"},
    {38, -1, -1, "title-yellow.png"}, {39, -1, -1, "title-green.png"},
    {40, 0, 0}, {41, 1, 0},
    {42, 0, 1}, {43, 1, 1}, {44, 2, 1}, {45, 3, 1}, {46, 4, 1}, {47, 5, 1}, {48, 6, 1}, {49, 7, 1},
    {50, 0, 2}, {51, 1, 2}, {52, 2, 2}, {53, 3, 2}, {54, 4, 2}, {55, 5, 2}, {56, 6, 2}, {57, 7, 2},
    {58, 0, 3}, {59, 1, 3}, {60, 2, 3}, {61, 3, 3}, {62, 4, 3}, {63, 5, 3}, {64, 6, 3}, {65, 7, 3},
    {66, 0, 4}, {67, 1, 4}, {68, 2, 4}, {69, 3, 4}, {70, 4, 4}, {71, 5, 4}, {72, 6, 4}, {73, 7, 4},
    {74, -1, -1, "acacia.png"}, {75, -1, -1, "bush.png"}, {76, -1, -1, "cactus.png"}, {77, -1, -1, "conifer.png"},
    {78, 2, 7}, {79, 3, 7}, {80, 5, 6}, {81, 6, 6}, {82, 0, 6}, {83, 4, 0}, {84, 0, 9}, {85, 4, 9},
    {86, 2, 1}, {87, 1, 1}, {88, 7, 7}, {89, 6, 7}, {90, 3, 0}, {91, 4, 7}, {92, 2, 0}, {93, 5, 7},
    {94, 0, 2}, {95, 1, 7}, {96, 6, 8}, {97, 7, 8}, {98, 4, 1}, {99, 1, 9}, {100, 2, 9}, {101, 3, 9},
    {102, 0, 7}, {103, 5, 9}, {104, 6, 9}, {105, 7, 9},
    {106, -1, -1, "hand.png"}, {107, -1, -1, "mouse.png"}, {108, -1, -1, "lock.png"},
};

// The backgrounds of the other screens and the board backdrops wait for
// the screen that draws them, neither decoded nor in a texture, while the
// title's background and every other slot are filled at start-up.
TEST_F(GameAssets, OnlyTheTitlesBackgroundIsLoadedOfTheBigPictures)
{
    const int waiting[] = {slot_options_backdrop, slot_scores_backdrop, slot_players_backdrop,
                           slot_playmenu_backdrop, slot_landscape, slot_play_backdrop,
                           slot_play_backdrop + 1};
    for (int slot = 0; slot <= 108; slot++) {
        bool waits = std::find(std::begin(waiting), std::end(waiting), slot) != std::end(waiting);
        EXPECT_EQ(image_waiting(slot), waits) << "slot " << slot;
        EXPECT_EQ(image_table[slot] == nullptr, waits) << "slot " << slot;
    }
}

// A backdrop whose header passed the start-up but whose pixels are damaged
// ends the game when a board asks for it, as a damaged picture does at
// start-up: the players' text, the file and its reason, status 1.
TEST_F(GameAssets, ABackdropDamagedInItsPixelsEndsTheGameWhenABoardAsks)
{
    std::string bytes = read_file(img + "bg1.png");
    std::string broken = make_temp_folder("assets") + "bg1.png";
    ASSERT_TRUE(write_file(broken, bytes.substr(0, bytes.size() / 2)));
    pixmap header;
    ASSERT_EQ(check_png(broken.c_str(), header), 0) << "the header alone passes";
    delete image_table[slot_play_backdrop];
    image_table[slot_play_backdrop] = nullptr;
    clear_image_table(); // forgets what waits; the start-up's failure hook stays
    ASSERT_EQ(defer_image(slot_play_backdrop, broken.c_str()), 0);
    // The child starts afresh (the window and the sound device's threads
    // do not survive a fork).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(quiet_death([] { get_image(slot_play_backdrop); }), ::testing::ExitedWithCode(1),
                std::string("Fatal Error: ") + essential_files_text +
                    "\n  /.*/bg1\\.png: is damaged, or not a PNG of 8-bit grey or RGBA pixels\n");
}

// Asked for, every slot holds its picture, the waiting ones too.
TEST_F(GameAssets, EverySlotOfTheManifestHoldsItsPicture)
{
    for (int slot = 0; slot < image_slots; slot++)
        EXPECT_EQ(get_image(slot) != nullptr, slot <= 108) << "slot " << slot;
    ASSERT_EQ(std::size(manifest), 109u);
    std::vector<unsigned char> tex;
    for (int i = 0; i < 109; i++) {
        const slot_source& m = manifest[i];
        ASSERT_EQ(m.slot, i);
        image* p = get_image(m.slot);
        ASSERT_NE(p, nullptr) << "slot " << m.slot;
        if (!m.file) {
            subimage* cell = dynamic_cast<subimage*>(p);
            ASSERT_NE(cell, nullptr) << "slot " << m.slot;
            EXPECT_EQ(cell->texture, tiles.picture->texture) << "slot " << m.slot;
            EXPECT_EQ(cell->x, m.col * 48.f) << "slot " << m.slot;
            EXPECT_EQ(cell->y, m.row * 48.f) << "slot " << m.slot;
            EXPECT_EQ(cell->width, 48.f) << "slot " << m.slot;
            EXPECT_EQ(cell->height, 48.f) << "slot " << m.slot;
            continue;
        }
        EXPECT_EQ(dynamic_cast<subimage*>(p), nullptr) << "slot " << m.slot;
        pixmap src;
        ASSERT_EQ(decode_png((img + m.file).c_str(), src), 0) << m.file;
        ASSERT_EQ(src.channels, 4) << m.file;
        EXPECT_EQ(p->width, (float)src.width) << "slot " << m.slot;
        EXPECT_EQ(p->height, (float)src.height) << "slot " << m.slot;
        tex.assign((size_t)p->tex_width * (size_t)p->tex_height * 4, 0);
        glBindTexture(GL_TEXTURE_2D, p->texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.data());
        int wrong = 0;
        for (uint32_t y = 0; y < src.height; y++)
            for (uint32_t x = 0; x < src.width; x++)
                wrong += memcmp(src.at(x, y), &tex[((size_t)y * (size_t)p->tex_width + x) * 4], 4) != 0;
        EXPECT_EQ(wrong, 0) << "slot " << m.slot << " does not hold " << m.file;
    }
    // The file pictures have the sizes of the manifest.
    struct { int slot; float w, h; } sizes[] = {
        {0, 480, 320}, {35, 480, 320}, {22, 20, 20}, {33, 960, 640}, {36, 368, 108},
        {74, 32, 20}, {75, 14, 9}, {76, 13, 15}, {77, 13, 20}, {106, 28, 32}, {107, 32, 44},
    };
    for (auto& s : sizes) {
        EXPECT_EQ(get_image(s.slot)->width, s.w) << "slot " << s.slot;
        EXPECT_EQ(get_image(s.slot)->height, s.h) << "slot " << s.slot;
    }
    // Slots showing the same cell have subimages of their own.
    EXPECT_NE(get_image(6), get_image(83));
    EXPECT_EQ(get_image(6)->texcoords[0], get_image(83)->texcoords[0]);
    EXPECT_EQ(tiles.picture->width, 384);
    EXPECT_EQ(tiles.picture->height, 480);
    EXPECT_GE(game_font, 0);
    EXPECT_NE(current_font, nullptr);
}

static bool near(int a, int b)
{
    return std::abs(a - b) <= 2;
}

// The backgrounds, drawn a texel to a virtual pixel, have textures of their
// own size here (the driver has non-power-of-two textures); every other
// picture keeps a padded one, since at other scales an exact-size texture
// can pick other texels (the board backdrops drawn at half size do).
TEST_F(GameAssets, OnlyTheBackgroundsHaveTexturesOfTheirOwnSize)
{
    struct { int slot; float tex_w, tex_h; } cases[] = {
        {0, 480, 320}, {1, 480, 320}, {2, 480, 320}, {3, 480, 320}, {4, 480, 320}, {35, 480, 320},
        {33, 1024, 1024}, {34, 1024, 1024}, {36, 512, 128}, {22, 32, 32}, {74, 32, 32},
        {77, 16, 32}, {5, 512, 512},
    };
    for (auto& c : cases) {
        image* p = get_image(c.slot);
        ASSERT_NE(p, nullptr) << "slot " << c.slot;
        EXPECT_EQ(p->tex_width, c.tex_w) << "slot " << c.slot;
        EXPECT_EQ(p->tex_height, c.tex_h) << "slot " << c.slot;
    }
    ASSERT_NE(current_font, nullptr);
    EXPECT_EQ(current_font->picture->tex_height, 256);
}

TEST_F(GameAssets, CellsAndTextReadBackAsTheirSources)
{
    pixmap atlas_px, glyph_px;
    ASSERT_EQ(decode_png((img + "tiles.png").c_str(), atlas_px), 0);
    ASSERT_EQ(decode_png((img + "bigfont.png").c_str(), glyph_px), 0);
    fnt_grid grid;
    ASSERT_EQ(read_fnt((img + "bigfont.fnt").c_str(), grid), 0);
    const int cw = (int)glyph_px.width / grid.columns, ch = (int)glyph_px.height / grid.rows;
    // The baseline marker is cleared before the font's texture is made.
    for (int y = 0; y < ch; y++) {
        unsigned char* m = glyph_px.at(0, (grid.rows - 1) * ch + y);
        if (m[0] == 0 && m[1] == 255 && m[2] == 0 && m[3] != 0)
            m[3] = 0;
    }

    // slot, its cell, where it is drawn
    struct { int slot, col, row; float x, y; } cells[] = {
        {5, 7, 0, 10, 10}, {42, 0, 1, 70, 10}, {86, 2, 1, 130, 10}, {105, 7, 9, 190, 10},
    };
    const char* text = "Quorrin 42!";
    const float tx = 10, ty = 100;
    select_font(game_font);
    test_draw = [&] {
        glEnable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        for (auto& c : cells) {
            glPushMatrix();
            glTranslatef(c.x + 24, c.y + 24, 0);
            glScalef(48, 48, 1);
            get_image(c.slot)->draw();
            glPopMatrix();
        }
        font_scale = 1;
        font_colour = {1, 1, 1, 1};
        draw_text(text, 99, tx, ty);
        glDisable(GL_TEXTURE_2D);
    };
    frame f = grab_frame();

    // Drawn over black: each channel is the source's times its alpha.
    auto over_black = [](const unsigned char* s, int k) { return s[k] * s[3] / 255; };
    for (auto& c : cells) {
        int wrong = 0;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++) {
                const unsigned char* s = atlas_px.at(c.col * 48 + x, c.row * 48 + y);
                rgba p = f.at(c.x + x, c.y + y);
                wrong += !near(p.r, over_black(s, 0)) || !near(p.g, over_black(s, 1)) || !near(p.b, over_black(s, 2));
            }
        EXPECT_EQ(wrong, 0) << "slot " << c.slot;
    }

    // The text in white shows each glyph's alpha, glyph after glyph with
    // one pixel between them; no marker pixel shows.
    int wrong = 0, ink = 0;
    float pen = tx;
    for (const char* p = text; *p; p++) {
        int code = (unsigned char)*p;
        int w = (int)current_font->glyphs[code].width;
        for (int y = 0; y < ch; y++)
            for (int x = 0; x < w; x++) {
                const unsigned char* s = glyph_px.at(grid.column[code] * cw + x, grid.row[code] * ch + y);
                rgba px = f.at(pen + x, ty + y);
                wrong += !near(px.r, s[3]) || !near(px.g, s[3]);
                ink += s[3] > 128;
            }
        pen += w + 1;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(ink, 200);
    for (int y = 0; y < ch; y++)
        EXPECT_EQ(f.at(pen - 1, ty + y).r, 0) << "past the text, row " << y;
}
