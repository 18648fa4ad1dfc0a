// Label layout with the game's own font: where lines break, how wide each
// line counts, where it is drawn, and the label's height; a wrapped line
// drawn, and a button's hover highlight.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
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
            GTEST_SKIP() << "the game's font is not built";
        font_scale = 0.5f;
    }
};
bool Layout::have_font = false;

// A line's counted width as the layout adds it up: each character's
// advance at scale 0.5 and its gap, less the last gap.
static float counted(const std::string& s)
{
    font_scale = 0.5f;
    float t = 0;
    for (char c : s)
        t += measure_text(-1, &c, 1) + 1;
    return t;
}

struct layout_case {
    const char* name;
    const char* text;
    // The wrap width: a fixed one, or (when fit is set) 8 plus the counted
    // width of fit less half a pixel, so the limit is reached exactly at
    // fit's last character.
    float width;
    const char* fit;
    // The expected lines, each as the layout counts it (a line after a
    // break at a space begins with that space), and where each ends.
    std::vector<std::string> lines;
    std::vector<unsigned> ends;
};

static const layout_case cases[] = {
    {"one line", "Practice", 142, nullptr, {"Practice"}, {}},
    {"last space", "Move tiles to complete the tracks.", 0, "Move tiles to complete the tr",
     {"Move tiles to complete the", " tracks."}, {26}},
    {"word split", "mmmmmmmmmm", 0, "mmmm", {"mmmm", "mmmm", "mm"}, {4, 8}},
    // The second line starts at the space, so it has room for one more m
    // (an m is wider than an a) before the word has to be split.
    {"space then long word", "a mmmmmmmmm", 0, "a mmmm", {"a", " mmmmm", "mmmm"}, {1, 7}},
    {"line feeds", "One\nTwo three", 200, nullptr, {"One", "Two three"}, {3}},
    {"trailing line feed", "Done\n", 200, nullptr, {"Done"}, {4}},
    {"empty line", "A\n\nB", 200, nullptr, {"A", "", "B"}, {1, 2}},
    {"empty text", "", 200, nullptr, {}, {}},
};

TEST_F(Layout, BreaksWidthsAndHeight)
{
    for (const layout_case& c : cases) {
        SCOPED_TRACE(c.name);
        float width = c.fit ? 8 + counted(c.fit) - 0.5f : c.width;
        msg m(c.text, 10, 20, width, false);
        m.layout();
        EXPECT_EQ(m.line_ends, c.ends);
        ASSERT_EQ(m.line_widths.size(), c.lines.size());
        for (size_t k = 0; k < c.lines.size(); k++) {
            int whole = (int)counted(c.lines[k]) - 1;
            EXPECT_EQ(m.line_widths[k], (unsigned)(whole > 0 ? whole : 0)) << "line " << k;
        }
        EXPECT_EQ(m.w, width);
        float L = 0.5f * (current_font->height + 3);
        EXPECT_FLOAT_EQ(m.h, c.lines.size() * L + 8);
        EXPECT_EQ(font_scale, 0.5f);
    }
}

TEST_F(Layout, LinesAreDrawnTopDownFromTheirStart)
{
    const char* text = "Move tiles to complete the tracks.";
    float width = 8 + counted("Move tiles to complete the tr") - 0.5f;
    float L = 0.5f * (current_font->height + 3);

    msg left(text, 10, 20, width, false);
    left.layout();
    ASSERT_EQ(left.line_widths.size(), 2u);
    EXPECT_FLOAT_EQ(left.line_origin(0).x, 14);
    EXPECT_FLOAT_EQ(left.line_origin(0).y, 24 + L);
    EXPECT_FLOAT_EQ(left.line_origin(1).y, 24);

    msg centred("Practice", 100, 50, 142, true);
    centred.layout();
    float tw = (float)centred.line_widths[0];
    EXPECT_NEAR(tw, measure_text(-1, "Practice", 8), 1);
    EXPECT_FLOAT_EQ(centred.line_origin(0).x, 100 + (142 - tw) / 2);
    EXPECT_FLOAT_EQ(centred.line_origin(0).y, 54);
}

TEST_F(Layout, OwnScaleAndNoRoomStillEnd)
{
    msg big("Quorrin", 0, 0, 352, true);
    big.scale = 0.8f;
    big.layout();
    EXPECT_EQ(font_scale, 0.8f);
    ASSERT_EQ(big.line_widths.size(), 1u);
    EXPECT_NEAR(big.line_widths[0], measure_text(-1, "Quorrin", 7), 1);
    EXPECT_FLOAT_EQ(big.h, 0.8f * (current_font->height + 3) + 8);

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
    float width = 8 + counted("Move tiles to complete the tr") - 0.5f;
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
