// Label layout with the game's own font: where lines break, how wide each
// line counts, where it is drawn, and the label's height.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gfx/font.h"
#include "ui/widget.h"
#include "uikit.h"

class Layout : public ::testing::Test {
protected:
    static bool have_font;
    static void SetUpTestSuite() { have_font = open_ui(true); }
    static void TearDownTestSuite() { close_ui(); }
    void SetUp() override
    {
        if (!have_font)
            MISSING("the game's font is not built");
        font_scale = 0.5f;
    }
};
bool Layout::have_font = false;

// The game font's advances at scale 0.5, in virtual pixels (its glyph
// widths halved): P 8.5, r 6, a 7, c 7, t 5.5, i 3.5, e 7.5, M 10, o 7.5,
// v 7.5, l 3.5, s 6.5, m 11.5, p 8, h 7.5, '.' 3.5, T 8, w 10.5, D 8.5,
// n 7.5, A 9, B 8.5, space 3; its height is 32, so a line is
// 0.5 x (32 + 3) = 17.5 high. A line counts each advance and a gap of 1,
// and its width is the whole part of that, less 1: "Practice" counts
// 52 + 8 = 60 and is 59 wide.
struct layout_case {
    const char* name;
    const char* text;
    float width; // the label's width; 8 of it is margin
    // Where each line but the last ends, and each line's width (a line
    // after a break at a space begins with that space).
    std::vector<unsigned> ends;
    std::vector<unsigned> widths;
};

static const layout_case cases[] = {
    {"one line", "Practice", 142, {}, {59}},
    // "Move tiles to complete the tr" counts 206, reaching 213.5 - 8 at
    // its last character; the line goes back to the last space.
    {"last space", "Move tiles to complete the tracks.", 213.5f, {26},
     {187 /* "Move tiles to complete the" 188.5 */, 53 /* " tracks." 54.5 */}},
    // Four m count 50, reaching 57.5 - 8.
    {"word split", "mmmmmmmmmm", 57.5f, {4, 8}, {49, 49, 24}},
    // "a mmmm" counts 62, reaching 69.5 - 8. The second line starts at
    // the space, so it has room for one more m before the word is split.
    {"space then long word", "a mmmmmmmmm", 69.5f, {1, 7},
     {7 /* "a" 8 */, 65 /* " mmmmm" 66.5 */, 49}},
    {"line feeds", "One\nTwo three", 200, {3}, {25 /* 26.5 */, 71 /* 72 */}},
    {"trailing line feed", "Done\n", 200, {4}, {34}},
    {"empty line", "A\n\nB", 200, {1, 2}, {9, 0, 8 /* 9.5 */}},
    {"empty text", "", 200, {}, {}},
};

TEST_F(Layout, BreaksWidthsAndHeight)
{
    for (const layout_case& c : cases) {
        SCOPED_TRACE(c.name);
        msg m(c.text, 10, 20, c.width, false);
        m.layout();
        EXPECT_EQ(m.line_ends, c.ends);
        EXPECT_EQ(m.line_widths, c.widths);
        EXPECT_EQ(m.w, c.width);
        EXPECT_FLOAT_EQ(m.h, c.widths.size() * 17.5f + 8);
        EXPECT_EQ(font_scale, 0.5f);
    }
}

TEST_F(Layout, LinesAreDrawnTopDownFromTheirStart)
{
    msg left("Move tiles to complete the tracks.", 10, 20, 213.5f, false);
    left.layout();
    ASSERT_EQ(left.line_widths.size(), 2u);
    EXPECT_FLOAT_EQ(left.line_origin(0).x, 14);
    EXPECT_FLOAT_EQ(left.line_origin(0).y, 24 + 17.5f);
    EXPECT_FLOAT_EQ(left.line_origin(1).x, 14);
    EXPECT_FLOAT_EQ(left.line_origin(1).y, 24);

    // 59 wide in 142: (142 - 59) / 2 = 41.5 from the left edge.
    msg centred("Practice", 100, 50, 142, true);
    centred.layout();
    EXPECT_EQ(centred.line_widths, std::vector<unsigned>{59});
    EXPECT_FLOAT_EQ(centred.line_origin(0).x, 141.5f);
    EXPECT_FLOAT_EQ(centred.line_origin(0).y, 54);
}

TEST_F(Layout, OwnScaleAndNoRoomStillEnd)
{
    msg big("Quorrin", 0, 0, 352, true);
    big.scale = 0.8f;
    big.layout();
    EXPECT_EQ(font_scale, 0.8f);
    // At 0.8: Q 13.6, u 12, o 12, r 9.6, i 5.6, n 12 count 74.4 + 7 = 81.4,
    // so 80 wide; a line is 0.8 x 35 = 28 high.
    EXPECT_EQ(big.line_widths, std::vector<unsigned>{80});
    EXPECT_FLOAT_EQ(big.h, 28 + 8);

    // A width without room for any character: one character a line rather
    // than a layout that never ends.
    msg narrow("abc", 0, 0, 8, false);
    narrow.layout();
    EXPECT_EQ(narrow.line_ends, (std::vector<unsigned>{1, 2}));
    EXPECT_EQ(narrow.line_widths.size(), 3u);
}
