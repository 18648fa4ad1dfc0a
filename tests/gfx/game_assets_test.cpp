// The game's own start-up with its real pictures and font: every slot of
// the manifest filled, and atlas cells and a line of text drawn into the
// window reading back as the source pictures.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "drawing.h"
#include "gfx/font.h"
#include "gfx/vres.h"
#include "shell/assets.h"
#include "shell/screen.h"
#include "testkit.h"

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

TEST_F(GameAssets, EverySlotOfTheManifestIsFilled)
{
    for (int slot = 0; slot < image_slots; slot++)
        EXPECT_EQ(get_image(slot) != nullptr, slot <= 105) << "slot " << slot;
    struct { int slot; float w, h; } sizes[] = {
        {0, virtual_width, virtual_height}, {35, virtual_width, virtual_height},
        {5, 48, 48}, {22, 20, 20}, {33, 960, 640}, {36, 368, 108}, {74, 32, 20}, {77, 13, 20}, {105, 48, 48},
    };
    for (auto& s : sizes) {
        image* p = get_image(s.slot);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, s.w) << "slot " << s.slot;
        EXPECT_EQ(p->height, s.h) << "slot " << s.slot;
    }
    // Slots showing the same cell have subimages of their own.
    EXPECT_NE(get_image(6), get_image(83));
    EXPECT_EQ(get_image(6)->texcoords[0], get_image(83)->texcoords[0]);
    EXPECT_EQ(tiles.picture->width, 384);
    EXPECT_GE(game_font, 0);
    EXPECT_NE(current_font, nullptr);
}

static bool near(int a, int b)
{
    return std::abs(a - b) <= 2;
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
