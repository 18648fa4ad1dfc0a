// The font loaded whole, measured, and drawn into the real window.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <string>
#include <vector>

#include "drawing.h"
#include "fixtures.h"
#include "gfx/font.h"
#include "gfx/rect.h"
#include "testkit.h"

/*
 * A glyph picture of 4 x 2 cells of 16 x 16 pixels:
 *   band 1 (top):    x y
 *   band 0 (bottom): A B C <space>
 * Widths: A 10, B 12 (red markers), C none (16), space 5, x 7, y 0.
 * Every glyph is opaque white up to its width except one hole in A, near
 * its top-left, that shows the picture is not upside down. The baseline
 * marker sits 3 pixels up the leftmost column of x's cell.
 */
static const int cell = 16;

static std::string make_font(const std::string& dir, const char* name = "test.fnt")
{
    const int w = 4 * cell, h = 2 * cell;
    std::vector<unsigned char> px(w * h * 4, 0); // rows bottom first here
    auto put = [&](int x, int y, unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
        unsigned char* p = &px[(y * w + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    };
    struct { int col, row, width; bool marker; } glyphs[] = {
        {0, 0, 10, true}, {1, 0, 12, true}, {2, 0, 16, false},
        {3, 0, 5, true},  {0, 1, 7, true},  {1, 1, 0, true},
    };
    for (auto& g : glyphs) {
        for (int y = 0; y < cell; y++)
            for (int x = 0; x < g.width; x++)
                put(g.col * cell + x, g.row * cell + y, 255, 255, 255, 255);
        if (g.marker)
            put(g.col * cell + g.width, g.row * cell, 255, 0, 0, 255);
    }
    put(2, 12, 0, 0, 0, 0);            // the hole in A
    put(0, cell + 3, 0, 255, 0, 255);  // baseline marker
    std::vector<unsigned char> file_order;
    for (int fy = 0; fy < h; fy++) {
        const unsigned char* row = &px[(h - 1 - fy) * w * 4];
        file_order.insert(file_order.end(), row, row + w * 4);
    }
    EXPECT_TRUE(write_png(dir + "glyphs.png", w, h, 4, file_order));
    std::string path = dir + name;
    write_file(path, dir + "glyphs.png\r\nABC \r\nxy\r\n");
    return path;
}

class Fonts : public ::testing::Test {
protected:
    std::string dir = make_temp_folder("font");
    void SetUp() override
    {
        open_drawing_window();
        font_scale = 1;
        font_colour = {1, 0, 0, 1};
    }
    void TearDown() override
    {
        free_fonts();
        font_scale = 1;
        font_colour = {0, 0, 0, 1};
        close_drawing_window();
    }
};

TEST_F(Fonts, LoadsTheGridAndMarkers)
{
    ASSERT_EQ(load_font(make_font(dir).c_str()), 0);
    ASSERT_NE(current_font, nullptr);
    EXPECT_EQ(default_font, 0);
    EXPECT_EQ(current_font->height, 16);
    EXPECT_EQ(current_font->baseline, 3);
    struct { char ch; float width; int col, row; } want[] = {
        {'A', 10, 0, 0}, {'B', 12, 1, 0}, {'C', 16, 2, 0}, {' ', 5, 3, 0}, {'x', 7, 0, 1}, {'y', 0, 1, 1},
    };
    for (auto& w : want) {
        SCOPED_TRACE(w.ch);
        const glyph& g = current_font->glyphs[(int)w.ch];
        EXPECT_EQ(g.width, w.width);
        EXPECT_FLOAT_EQ(g.u_left, w.col * 16 / 64.f);
        EXPECT_FLOAT_EQ(g.u_right, (w.col * 16 + w.width) / 64.f);
        EXPECT_FLOAT_EQ(g.v_bottom, w.row * 16 / 32.f);
        EXPECT_FLOAT_EQ(g.v_top, ((w.row + 1) * 16 - 0.1f) / 32.f);
    }
    EXPECT_EQ(current_font->glyphs['q'].width, 0);

    // A second font gets the next id; the first stays current until chosen.
    font* first = current_font;
    ASSERT_EQ(load_font(make_font(dir, "two.fnt").c_str()), 1);
    EXPECT_EQ(current_font, first);
    select_font(1);
    font* second = current_font;
    EXPECT_NE(second, first);
    select_font(5); // no such font: nothing changes
    EXPECT_EQ(current_font, second);
    select_font(-1);
    EXPECT_EQ(current_font, second);
    free_fonts();
    EXPECT_EQ(current_font, nullptr);
    EXPECT_EQ(default_font, -1);
}

TEST_F(Fonts, MeasureAndDrawWidths)
{
    ASSERT_EQ(load_font(make_font(dir).c_str()), 0);
    struct { const char* text; int count; float scale, measured, drawn; } cases[] = {
        {"AB", 2, 0.5f, 12, 24},          // 0.5 x 10 + 1 + 0.5 x 12; 10 + 2 + 12
        {"AB", 2, 1, 23, 23},
        {"AB", 99, 2, 45, 23},            // the gap is 1 font pixel when enlarged
        {"ABC", 2, 1, 23, 23},            // count cuts the text
        {"A", 1, 1, 10, 10},
        {"", 5, 1, 0, 0},
        {"AB", 0, 1, 0, 0},
        {"A\xffy?\x80" "B", 6, 1, 27, 27}, // no glyph: zero-width, gaps stay
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " scale " + std::to_string(c.scale));
        font_scale = c.scale;
        EXPECT_FLOAT_EQ(measure_text(-1, c.text, c.count), c.measured);
        EXPECT_FLOAT_EQ(measure_text(0, c.text, c.count), c.measured);
        EXPECT_FLOAT_EQ(draw_text(c.text, c.count, 10, 10), c.drawn);
    }
    EXPECT_EQ(measure_text(3, "AB", 2), 0); // no such font
}

// "AB" at scale 1: A's 10 columns, a gap, B's 12, all in font_colour, the
// hole in A where it belongs, and nothing past the returned width.
// At every layout and factor: each glyph texel is one virtual pixel.
TEST_F(Fonts, DrawnTextReadBack)
{
    std::string fnt = make_font(dir);
    each_layout([&](const layout_case&) {
        ASSERT_EQ(load_font(fnt.c_str()), 0);
        const float x0 = 40, y0 = 50;
        float width = 0;
        test_draw = [&] {
            font_colour = {1, 0, 0, 1};
            width = draw_text("AB", 2, x0, y0);
            glDisable(GL_TEXTURE_2D);
        };
        frame f = grab_frame();
        EXPECT_EQ(width, 23);
        int wrong = 0;
        for (int y = -4; y < 20; y++)
            for (int x = -4; x < 40; x++) {
                bool ink = y >= 0 && y < 16 && ((x >= 0 && x < 10 && !(x == 2 && y == 12)) || (x >= 11 && x < 23));
                rgba p = f.at(x0 + x, y0 + y);
                bool red = p.r == 255 && p.g == 0 && p.b == 0;
                bool black = p.r == 0 && p.g == 0 && p.b == 0;
                if (ink ? !red : !black) {
                    if (wrong++ < 5)
                        ADD_FAILURE() << "at " << x << ", " << y << ": " << (int)p.r << " " << (int)p.g << " " << (int)p.b;
                }
            }
        EXPECT_EQ(wrong, 0);
        test_draw = nullptr;
        free_fonts();
    });
}

TEST_F(Fonts, ColourAndScaleApplyToTheGlyphs)
{
    ASSERT_EQ(load_font(make_font(dir).c_str()), 0);
    test_draw = [&] {
        font_scale = 0.5f;
        font_colour = {0, 1, 0, 1};
        draw_text("BA", 2, 100, 100);
        glDisable(GL_TEXTURE_2D);
    };
    frame f = grab_frame();
    // B is 6 virtual pixels wide at half size, the gap 1, A 5; 8 high.
    EXPECT_EQ(f.at(100, 100).g, 255);
    EXPECT_EQ(f.at(105, 107).g, 255);
    EXPECT_EQ(f.at(106, 104).g, 0);
    EXPECT_EQ(f.at(107, 104).g, 255);
    EXPECT_EQ(f.at(111, 104).g, 255);
    EXPECT_EQ(f.at(112, 104).g, 0);
    EXPECT_EQ(f.at(103, 108).g, 0);
    EXPECT_EQ(f.at(105, 107).r, 0);
}

// Whatever a screen draws after a line of text lands where it asked, at
// every size text is drawn: the text's own move and scale are undone.
TEST_F(Fonts, DrawingAfterTextIsNotMovedByIt)
{
    ASSERT_EQ(load_font(make_font(dir).c_str()), 0);
    for (float scale : {1.0f, 0.5f, 0.36f}) {
        SCOPED_TRACE(scale);
        test_draw = [&] {
            font_scale = scale;
            draw_text("AB", 2, 120, 90);
            glDisable(GL_TEXTURE_2D);
            fill_rect(20, 30, 6, 4, 0, 0, 1, 1);
        };
        frame f = grab_frame();
        EXPECT_EQ(f.at(20, 30).b, 255);
        EXPECT_EQ(f.at(25, 33).b, 255);
        EXPECT_EQ(f.at(26, 33).b, 0);
        EXPECT_EQ(f.at(25, 34).b, 0);
        EXPECT_EQ(f.at(120, 90).r, 255);
    }
}
