// The font's grid file and the marker pixels of its glyph picture, and the
// failures of load_font that come before any texture is made.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fixtures.h"
#include "gfx/font.h"
#include "testkit.h"

static fnt_grid parse(const std::string& text, int* result = nullptr)
{
    fnt_grid grid;
    FILE* f = fmemopen((void*)text.data(), text.size(), "rb");
    int r = parse_fnt(f, grid);
    fclose(f);
    if (result)
        *result = r;
    return grid;
}

TEST(FntGrid, LinesAreBandsFromTheBottom)
{
    int r = -9;
    fnt_grid g = parse("img/glyphs.png\nxyzw\nabc\n", &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g.picture, "img/glyphs.png");
    EXPECT_EQ(g.columns, 4);
    EXPECT_EQ(g.rows, 2);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(g.column['a' + k], k);
        EXPECT_EQ(g.row['a' + k], 1);
    }
    EXPECT_EQ(g.column['w'], 3);
    EXPECT_EQ(g.row['w'], 0);
    EXPECT_EQ(g.column['q'], -1);
}

TEST(FntGrid, LineEndsOfAnyKindAndEmptyLinesGiveTheSameGrid)
{
    const char* variants[] = {
        "p.png\nab\ncd",
        "p.png\r\nab\r\ncd\r\n",
        "p.png\r\n\r\nab\n\n\r\ncd\n\n",
        "p.png\rab\rcd\r",
    };
    for (const char* text : variants) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        fnt_grid g = parse(text);
        EXPECT_EQ(g.picture, "p.png");
        EXPECT_EQ(g.columns, 2);
        EXPECT_EQ(g.rows, 2);
        EXPECT_EQ(g.row['a'], 0);
        EXPECT_EQ(g.column['d'], 1);
        EXPECT_EQ(g.row['d'], 1);
        EXPECT_EQ(g.column['\r'], -1);
    }
}

TEST(FntGrid, LastPlaceOfARepeatedCharacterCounts)
{
    fnt_grid g = parse("p\nab a\nc\n");
    EXPECT_EQ(g.column['a'], 3);
    EXPECT_EQ(g.row['a'], 0);
    EXPECT_EQ(g.column[' '], 2);
}

TEST(FntGrid, HighCodesTakeACellButHaveNoGlyph)
{
    fnt_grid g = parse("p\na\xe9" "b\n");
    EXPECT_EQ(g.column['b'], 2);
    EXPECT_EQ(g.columns, 3);
}

TEST(FntGrid, EmptyGrid)
{
    for (const char* text : {"", "p.png", "p.png\n\n\r\n"}) {
        fnt_grid g = parse(text);
        EXPECT_EQ(g.columns, 0);
        EXPECT_EQ(g.rows, 0);
    }
}

// ---- markers -----------------------------------------------------------

// A 2 x 2 grid of 8 x 6 cells, transparent but for the markers.
class Markers : public ::testing::Test {
protected:
    pixmap pm;
    fnt_grid grid = parse("p\nab\ncd\n");
    font f;
    void SetUp() override
    {
        pm.width = 16;
        pm.height = 12;
        pm.channels = 4;
        pm.pixels = (unsigned char*)calloc(16 * 12, 4);
    }
    void put(uint32_t x, uint32_t y, unsigned char r, unsigned char g, unsigned char b,
             unsigned char a = 255)
    {
        unsigned char* p = pm.at(x, y);
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
};

TEST_F(Markers, WidthsAndBaseline)
{
    put(5, 0, 255, 0, 0);      // 'a' (column 0, band 0): 5 wide
    put(8 + 7, 0, 255, 0, 0);  // 'b': 7 wide
    put(3, 0, 255, 0, 0, 0);   // a red pixel without alpha is no marker
    put(8 + 0, 6, 255, 0, 0);  // 'd' (column 1, band 1): 0 wide
    put(8 + 2, 7, 255, 0, 0);  // not on the bottom row of 'd': ignored
    put(0, 6 + 2, 0, 255, 0);  // baseline 2, in the top band's first cell
    ASSERT_EQ(measure_glyphs(pm, grid, f), 0);
    EXPECT_EQ(f.height, 6);
    EXPECT_EQ(f.baseline, 2);
    EXPECT_EQ(f.glyphs['a'].width, 5);
    EXPECT_EQ(f.glyphs['b'].width, 7);
    EXPECT_EQ(f.glyphs['c'].width, 8); // no marker: the whole cell
    EXPECT_EQ(f.glyphs['d'].width, 0);
    EXPECT_EQ(f.glyphs['e'].width, 0);
    // The baseline marker is cleared; width markers stay.
    EXPECT_EQ(pm.at(0, 8)[1], 0);
    EXPECT_EQ(pm.at(0, 8)[3], 0);
    EXPECT_EQ(pm.at(5, 0)[0], 255);
}

TEST_F(Markers, NoBaselineMarkerMeansZero)
{
    put(0, 0, 0, 255, 0); // green, but in the bottom band
    ASSERT_EQ(measure_glyphs(pm, grid, f), 0);
    EXPECT_EQ(f.baseline, 0);
}

TEST_F(Markers, PicturesThatDoNotFitTheGridAreRefused)
{
    fnt_grid three = parse("p\nabc\n");   // 16 does not divide by 3
    EXPECT_EQ(measure_glyphs(pm, three, f), -2);
    fnt_grid empty = parse("p\n");
    EXPECT_EQ(measure_glyphs(pm, empty, f), -2);
    fnt_grid wide = parse("p\n" + std::string(17, 'x') + "\n"); // cells 0 wide
    EXPECT_EQ(measure_glyphs(pm, wide, f), -2);
    pm.channels = 1;
    EXPECT_EQ(measure_glyphs(pm, grid, f), -2);
}

// ---- load_font, up to the texture ---------------------------------------

TEST(LoadFont, FailuresBeforeTheTexture)
{
    std::string dir = make_temp_folder("fnt");
    std::vector<unsigned char> grey(16 * 12, 255);
    ASSERT_TRUE(write_png(dir + "grey.png", 16, 12, 1, grey));
    std::vector<unsigned char> rgb(16 * 12 * 3, 255);
    ASSERT_TRUE(write_png(dir + "rgb.png", 16, 12, 3, rgb));
    write_file(dir + "empty.fnt", dir + "grey.png\n\n");
    write_file(dir + "grey.fnt", dir + "grey.png\nab\ncd\n");
    write_file(dir + "rgb.fnt", dir + "rgb.png\nab\ncd\n");
    write_file(dir + "nopic.fnt", dir + "none.png\nab\n");
    struct { const char* name; int result; } cases[] = {
        {"missing.fnt", -1}, {"empty.fnt", -2}, {"grey.fnt", -2},
        {"rgb.fnt", -3},     {"nopic.fnt", -1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load_font((dir + c.name).c_str()), c.result);
    }
    EXPECT_EQ(current_font, nullptr);
    EXPECT_EQ(default_font, -1);
    EXPECT_EQ(draw_text("ab", 2, 0, 0), -1);
    EXPECT_EQ(measure_text(-1, "ab", 2), 0);
}

// Random grid files against one picture: every outcome is a result code,
// and a grid that is accepted keeps every glyph inside its cell.
TEST(FntGrid, AnyBytesParseAndMeasureSafely)
{
    std::mt19937 gen(5);
    const char pool[] = "ab\r\n\n \x80\xff\x01z";
    pixmap pm;
    pm.width = 64;
    pm.height = 32;
    pm.channels = 4;
    pm.pixels = (unsigned char*)calloc(64 * 32, 4);
    int accepted = 0;
    for (int n = 0; n < 2000; n++) {
        std::string text = "p\n";
        int len = (int)(gen() % 40);
        for (int i = 0; i < len; i++)
            text += pool[gen() % (sizeof pool - 1)];
        int r = -9;
        fnt_grid g = parse(text, &r);
        ASSERT_EQ(r, 0);
        font f;
        int m = measure_glyphs(pm, g, f);
        ASSERT_TRUE(m == 0 || m == -2) << m;
        if (m != 0)
            continue;
        accepted++;
        for (int c = 0; c < font_glyphs; c++) {
            ASSERT_LT(g.column[c], g.columns);
            ASSERT_LT(g.row[c], g.rows);
            ASSERT_LE(f.glyphs[c].width, 64.f / g.columns);
        }
    }
    EXPECT_GT(accepted, 0);
}
