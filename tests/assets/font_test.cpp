// The generated font, read back from the build folder without a window:
// the .fnt grid and glyph picture go through the game's own parser and
// marker reader, then every glyph's cell is checked against what the text
// drawing relies on, and the game's fixed texts are laid out the way labels
// lay them out, with the measured glyph widths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "gfx/pixmap.h"
#include "testkit.h"

class GeneratedFont : public ::testing::Test {
protected:
    fnt_grid grid;
    pixmap pm;
    font f;
    int cw = 0, ch = 0;
    void SetUp() override
    {
        std::string fnt = std::string(binary_dir()) + "/img/bigfont.fnt";
        if (!std::filesystem::exists(fnt))
            MISSING("the font is not built: " + fnt);
        ASSERT_EQ(read_fnt(fnt.c_str(), grid), 0);
        std::string picture = std::string(binary_dir()) + "/" + grid.picture;
        ASSERT_EQ(decode_png(picture.c_str(), pm), 0) << picture;
        ASSERT_EQ(pm.channels, 4);
        ASSERT_EQ(measure_glyphs(pm, grid, f), 0);
        cw = (int)pm.width / grid.columns;
        ch = (int)pm.height / grid.rows;
    }
    // Pixel (x, y) of the cell of character c, y = 0 its bottom row.
    unsigned char* cell_px(int c, int x, int y) const
    {
        return pm.at(grid.column[c] * cw + x, grid.row[c] * ch + y);
    }
};

// The number of lines a label of the given width and scale breaks text
// into: the labels' own stepping, with adv(c) = scale x glyph width and one
// unit after each character, breaking at the last space that fits.
static int count_lines(const font& f, const char* text, float scale, float width)
{
    auto adv = [&](char c) { return scale * f.glyphs[(unsigned char)c].width; };
    int n = (int)strlen(text), i = 0, lines = 0;
    while (i < n) {
        int start = i;
        float t = 0;
        if (width - 8 > 0)
            while (i < n && text[i] != '\n') {
                t += adv(text[i]) + 1;
                i++;
                if (t >= width - 8)
                    break;
            }
        if (i < n) {
            if (text[i] == '\n')
                i++;
            else
                for (int j = i - 1; j > start; j--)
                    if (text[j] == ' ') {
                        i = j;
                        break;
                    }
        }
        lines++;
        if (i == start) // no progress: the label is too narrow for any character
            return 1000;
    }
    return lines;
}

TEST_F(GeneratedFont, CellsAreAboutThirtyTwoPixelsHighWithABaseline)
{
    EXPECT_EQ(ch, 32);
    EXPECT_GE(cw, 16);
    EXPECT_EQ(f.height, (float)ch);
    // Descenders need a few rows; the marker row sits below them.
    EXPECT_GE(f.baseline, 4.0f);
    EXPECT_LE(f.baseline, ch / 3.0f);
    // The reader cleared the green marker it found.
    int top = grid.rows - 1;
    unsigned char* m = pm.at(0, top * ch + (int)f.baseline);
    EXPECT_EQ(m[0] + m[1] + m[2] + m[3], 0);
}

TEST_F(GeneratedFont, EveryPrintableGlyphHasAMarkedWidthAndWhiteInkInside)
{
    for (int c = 32; c <= 126; c++) {
        ASSERT_GE(grid.column[c], 0) << "missing '" << (char)c << "'";
        int w = (int)f.glyphs[c].width;
        EXPECT_GT(w, 0) << (char)c;
        ASSERT_LT(w, cw) << "no width marker for '" << (char)c << "'";
        unsigned char* red = cell_px(c, w, 0);
        EXPECT_TRUE(red[0] == 255 && red[1] == 0 && red[2] == 0 && red[3] != 0) << (char)c;
        int ink = 0;
        for (int y = 0; y < ch; y++)
            for (int x = 0; x < cw; x++) {
                unsigned char* p = cell_px(c, x, y);
                if (p[3] == 0 || (y == 0 && x == w))
                    continue;
                ink++;
                // White, so the game's colour tints it; on the quad, so
                // nothing is cut off; above the marker row.
                EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255)
                    << (char)c << " pixel " << x << "," << y;
                EXPECT_LT(x, w) << (char)c << " has ink outside its width";
                EXPECT_GT(y, 0) << (char)c << " has ink in the marker row";
            }
        if (c == ' ')
            EXPECT_EQ(ink, 0);
        else
            EXPECT_GT(ink, 8) << (char)c;
    }
}

struct fixed_text {
    const char* text;
    float scale;
    float width;
    int lines; // the most lines the screen has room for
};

// Texts whose labels have a fixed width, with the lines they may take.
static const fixed_text texts[] = {
    {"Continue", 0.8f, 128, 1},
    {"Begin!", 0.8f, 128, 1},
    {"Time Challenge", 0.5f, 142, 1},
    {"Move Challenge", 0.5f, 142, 1},
    {"High Scores", 0.5f, 116, 1},
    {"The active player is ", 0.36f, 148, 1},
    {"Switch", 0.36f, 64, 1},
    {"Erase player", 0.5f, 128, 1},
    {"Please choose a player to erase:", 0.5f, 320, 1},
    {"Sound initialization failed. No sounds will be played.", 0.5f, 384, 1},
    {"Some sound files are missing or corrupt. No sounds will be played. "
     "Please re-install the game to repair the files.",
     0.5f, 384, 3},
    {"There are no players yet. Begin the game to become one!", 0.5f, 320, 2},
    {"Sorry, there are no free profiles. Please erase a player first.", 0.5f, 360, 2},
};

TEST_F(GeneratedFont, FixedTextsFitTheirLabels)
{
    for (const fixed_text& t : texts) {
        int lines = count_lines(f, t.text, t.scale, t.width);
        EXPECT_LE(lines, t.lines) << '"' << t.text << "\" at " << t.scale << " in " << t.width;
    }
    // A one-line text must also be drawn inside the label: its measured
    // width (glyphs times scale plus one unit per gap) within the padding.
    for (const fixed_text& t : texts) {
        if (t.lines != 1)
            continue;
        float w = -1;
        for (const char* p = t.text; *p; p++)
            w += t.scale * f.glyphs[(unsigned char)*p].width + 1;
        EXPECT_LE(w, t.width - 8) << t.text;
    }
}

// The layout stepping itself must be able to fail: a word far wider than
// its label is split over several lines.
TEST_F(GeneratedFont, LayoutStepsBreakNarrowLabels)
{
    EXPECT_GE(count_lines(f, "Time Challenge", 0.5f, 40), 3);
    EXPECT_EQ(count_lines(f, "Time\nChallenge", 0.5f, 142), 2);
}
