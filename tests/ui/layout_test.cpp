// Label layout with the game's own font: where lines break, how wide each
// line counts, where it is drawn, and the label's height; the characters
// each line draws, a wrapped line drawn, and a button's hover highlight.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "gfx/font.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"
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

// A wrapped line is drawn from its first word: the space it was broken at
// is skipped, so the line looks like the same words set on their own.
TEST_F(Layout, AWrappedLineIsDrawnWithoutItsLeadingSpace)
{
    white_background = true;
    const char* text = "Move tiles to complete the tracks.";
    float width = 213.5f; // as in the "last space" case: room up to "the"
    float L = 0.5f * (current_font->height + 3);
    std::vector<rgba> wrapped, alone;
    auto bottom_line = [&](std::vector<rgba>& out) {
        ui_frame f = grab();
        for (float y = 24; y < 24 + L; y++)
            for (float x = 10; x < 10 + width; x++)
                out.push_back(f.at(x, y));
    };
    msg two(text, 10, 20, width, false);
    two.show();
    bottom_line(wrapped);
    two.hide();
    msg one("tracks.", 10, 20, width, false);
    one.show();
    bottom_line(alone);
    one.hide();
    white_background = false;

    size_t differ = 0, ink = 0;
    for (size_t i = 0; i < wrapped.size(); i++) {
        differ += wrapped[i].r != alone[i].r || wrapped[i].g != alone[i].g || wrapped[i].b != alone[i].b;
        ink += is_dark(alone[i]);
    }
    EXPECT_EQ(differ, 0u);
    EXPECT_GT(ink, 20u) << "the words show";
}

// What each line of a label hands the font, and where: every line draws
// its own characters and no more, without the space or the line feed it
// was broken at, from its own origin. An empty line draws nothing.
static std::vector<std::pair<std::string, vec2>> drawn_lines;

static void record_line(const char* text, int count, float x, float y)
{
    drawn_lines.push_back({std::string(text, (size_t)count), {x, y}});
}

TEST_F(Layout, EachLineDrawsOnlyItsOwnCharacters)
{
    const struct {
        const char* name;
        const char* text;
        float width;
        std::vector<std::pair<unsigned, std::string>> lines; // line index, characters
    } cases[] = {
        {"last space", "Move tiles to complete the tracks.", 213.5f, {{0, "Move tiles to complete the"}, {1, "tracks."}}},
        {"word split in three", "mmmmmmmmmm", 57.5f, {{0, "mmmm"}, {1, "mmmm"}, {2, "mm"}}},
        {"space then long word", "a mmmmmmmmm", 69.5f, {{0, "a"}, {1, "mmmmm"}, {2, "mmmm"}}},
        {"line feeds", "One\nTwo three", 200, {{0, "One"}, {1, "Two three"}}},
        {"empty line", "A\n\nB", 200, {{0, "A"}, {2, "B"}}},
    };
    white_background = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msg m(c.text, 10, 20, c.width, false);
        m.show();
        drawn_lines.clear();
        text_drawn_hook = record_line;
        grab();
        text_drawn_hook = nullptr;
        m.hide();
        ASSERT_EQ(drawn_lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); i++) {
            EXPECT_EQ(drawn_lines[i].first, c.lines[i].second) << "line " << c.lines[i].first;
            vec2 at = m.line_origin(c.lines[i].first);
            EXPECT_FLOAT_EQ(drawn_lines[i].second.x, at.x) << "line " << c.lines[i].first;
            EXPECT_FLOAT_EQ(drawn_lines[i].second.y, at.y) << "line " << c.lines[i].first;
        }
    }
    white_background = false;
}

static int red_pixels(const ui_frame& f, float x0, float y0, float x1, float y1)
{
    int n = 0;
    for (float y = y0; y <= y1; y++)
        for (float x = x0; x <= x1; x++) {
            rgba p = f.at(x, y);
            n += p.r > 200 && p.g < 90 && p.b < 90;
        }
    return n;
}

// The pointer over a button lights its text and frame in the hover colour;
// once the pointer leaves, they are as before.
TEST_F(Layout, AButtonIsLitOnlyWhileThePointerIsOverIt)
{
    white_background = true;
    button ok("OK", 100, 200, 80, true);
    ok.text_colour = {0, 0, 0, 1};
    ok.hover_colour = {1, 0, 0, 1};
    ok.show();
    move_pointer(20, 20);
    ui_frame before = grab();
    move_pointer(140, 210);
    ASSERT_EQ(hovered_widget, &ok);
    ui_frame lit = grab();
    move_pointer(20, 20);
    ui_frame after = grab();
    ok.hide();
    white_background = false;

    const float x1 = 180, y1 = 200 + ok.h;
    EXPECT_EQ(red_pixels(before, 96, 196, x1 + 4, y1 + 4), 0);
    // The text: red where it was black.
    int text_red = 0, text_dark = 0;
    for (float y = 204; y < y1 - 4; y++)
        for (float x = 104; x < x1 - 4; x++) {
            bool dark = is_dark(before.at(x, y));
            rgba p = lit.at(x, y);
            text_dark += dark;
            text_red += dark && p.r > 150 && p.g < 100 && p.b < 100;
        }
    EXPECT_GT(text_dark, 20);
    EXPECT_GT(text_red, text_dark * 3 / 4) << "the text takes the hover colour";
    // The frame: its left edge red.
    rgba edge = lit.on_line(100, 200 + ok.h / 2);
    EXPECT_TRUE(edge.r > 200 && edge.g < 200 && edge.b < 200) << (int)edge.r << " " << (int)edge.g << " " << (int)edge.b;
    // After the pointer left, the same pixels as before.
    EXPECT_EQ(before.pixels, after.pixels);
}
