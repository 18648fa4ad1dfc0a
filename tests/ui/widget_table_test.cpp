// The table kit the screens' tables stand on (tests/support/widget_table.h):
// its formulas worked out for the layout in use, and each kind of
// difference between a row and a real shown widget reported in a line that
// names the screen, the state, the layout and the widget.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/vres.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"
#include "uikit.h"
#include "widget_table.h"

namespace {

TEST(WidgetTableFormula, WorkedOutForTheLayoutInUse)
{
    set_virtual_resolution(1); // 576 x 324
    // The values are formulas too, worked out in the current layout: at 576 x 324, u is 324 / 6 =
    // 54 and cm is (576 + 48) / 2 = 312. A number set against a name or bracket multiplies it, so
    // H - 2.25u is 324 - 121.5 = 202.5.
    std::vector<table_value> values = {{"u", "H/6"}, {"cm", "(W + 48) / 2"}, {"k", "2"}};
    struct {
        const char* formula;
        float want;
    } cases[] = {
        {"66", 66},
        {"W - 112", 464},
        {"W/2 - 128", 160},
        {"H - 0.75 * H/6", 283.5f},
        {"H - 2.25u", 202.5f},
        {"cm - 168 + 96k", 336},
        {"(64 + W - 130) / 2", 255},
        {"-4 + 2(3 - 1)", 0},
        {"W / 3 - 71", 121},
        {"max(2u, 100) + min(W, H)", 432},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FLOAT_EQ(layout_value(c.formula, values, &error), c.want) << c.formula;
        EXPECT_EQ(error, "") << c.formula;
    }
    // The values are worked out again, not kept from the wide layout: cm is now (480 + 48) / 2 =
    // 264, and 264 - 168 + 192 = 288.
    set_virtual_resolution(0);
    EXPECT_FLOAT_EQ(layout_value("cm - 168 + 96k", values), 288) << "the same formula, 480 wide";
}

TEST(WidgetTableFormula, AFormulaItCannotReadIsSaidSo)
{
    set_virtual_resolution(0);
    // A value sees only the names before it: "a" cannot lean on "b".
    std::vector<table_value> values = {{"a", "b + 1"}, {"b", "2"}};
    // Multiplying without a sign needs the number in front, as in 96k, so "W 2" is refused.
    for (const char* bad : {"W +", "Q - 1", "(W - 1", "W ? 2", "W 2", "a", "max(W)", "min(1, 2"}) {
        std::string error;
        layout_value(bad, values, &error);
        // The message must quote the formula passed in: for "a" that is "a" itself, though the
        // trouble is the b inside its value.
        EXPECT_NE(error.find(std::string("cannot read \"") + bad + "\""), std::string::npos)
            << bad << ": " << error;
    }
}

class WidgetTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // gtest still calls TearDown after a skip here, so the widgets are then hidden without
        // having been shown.
        if (!open_ui(true))
            GTEST_SKIP() << "the game's font is not built";
        done = button("Done", 0, 66, 108, true);
        done.x = virtual_width - 112;
        done.text_colour = dark_blue;
        done.on_click = [] {};
        title = msg("Options", virtual_width / 2 - 128, 100, 256, true);
        title.scale = 1;
        note = msg("A notice", 10, 10, 100, false);
        // A 48-unit picture at (100, 140), its box 4 beyond on every side.
        pic.margin = 4;
        // The box starts at 100 - 4 = 96 and is 48 + 2 * 4 = 56 wide. The table's row gives the
        // picture's own corner, (100, 140), but the width of the whole box.
        pic.x = 96;
        pic.y = 136;
        pic.w = 56;
        volume = slider(248, 134, 128, 32, 1, 100);
        // pic is not shown by itself, which is what its row's "inside a group" asks for; hidden
        // stays unshown for the "Volume:" row.
        done.show();
        volume.show();
        title.show();
        note.show();
    }
    void TearDown() override
    {
        // The widgets are members and outlive this call, so they are hidden while the window is
        // still open.
        done.hide();
        title.hide();
        note.hide();
        volume.hide();
        close_ui();
    }
    // The table that agrees with the widgets above.
    widget_table agreeing()
    {
        // A row holds name, widget, shown, text, x, y, width, look and, last, k; the hidden row
        // stops at shown. The final list names widgets that may be on screen without a row. The
        // table points at the fixture's members, so it must not outlive the test.
        return {"options",
                "sound on",
                {{"u", "H/6"}},
                {{"Done", &done, true, "Done", "W - 112", "66", "108", "centred, dark blue, hover default"},
                 {"Options", &title, true, "Options", "W/2 - 128", "100", "256", "centred, scale 1"},
                 {"Volume:", &hidden, false},
                 {"volume slider", &volume, true, {}, "248", "134", "128", "height 32, range 1..100, ticks 0"},
                 {"slot picture", &pic, true, {}, "100", "140", "56", "margin 4, inside a group"}},
                {&note}};
    }
    button done;
    msg title, note, hidden;
    slider volume;
    imgbox pic;
};

TEST_F(WidgetTable, AnAgreeingTableReportsNothing)
{
    EXPECT_TRUE(expect_table(agreeing()));
}

TEST_F(WidgetTable, EachDifferenceIsOneLineNamingWhereAndWhat)
{
    const std::string where = "options screen, sound on, layout 0 (480 x 320): ";
    struct {
        const char* change;
        // Replacing look drops its other notes, and a note left out is not checked: "dark red"
        // alone brings no line about centring or hover.
        void (*spoil)(widget_table&);
        // Null where the change must go unreported. Putting the Done button in the picture's row
        // gives one line although x and width differ too: once the shown state is wrong, the place
        // is not compared.
        const char* line; // after where
    } cases[] = {
        {"text", [](widget_table& t) { t.rows[0].text = "Done!"; },
         "\"Done\": the text is \"Done\", the table says \"Done!\""},
        {"x", [](widget_table& t) { t.rows[0].x = "W - 110"; }, "\"Done\": x is 368, the table says W - 110 = 370"},
        {"y", [](widget_table& t) { t.rows[1].y = "H - u"; },
         "\"Options\": y is 100, the table says H - u = 266.667"},
        {"width", [](widget_table& t) { t.rows[1].width = "128"; },
         "\"Options\": width is 256, the table says 128 = 128"},
        {"shown", [](widget_table& t) { t.rows[2].shown = true; }, "\"Volume:\": hidden, the table shows it"},
        {"hidden", [](widget_table& t) { t.rows[0].shown = false; }, "\"Done\": shown, the table hides it"},
        {"alignment", [](widget_table& t) { t.rows[1].look = "left-aligned"; },
         "\"Options\": centred, the table says left-aligned"},
        {"scale", [](widget_table& t) { t.rows[1].look = "scale 0.8"; },
         "\"Options\": text scale 1, the table says 0.8"},
        {"colour", [](widget_table& t) { t.rows[0].look = "dark red"; },
         "\"Done\": text colour (26, 31, 136, 1), the table says dark red (154, 40, 28, 1)"},
        {"hover", [](widget_table& t) { t.rows[0].look = "hover dark red"; },
         "\"Done\": hover colour (0, 0, 0, 1), the table says dark red (154, 40, 28, 1)"},
        {"a slip", [](widget_table& t) { t.rows[0].look = "centered"; }, "\"Done\": unknown note \"centered\""},
        {"a bad formula", [](widget_table& t) { t.rows[0].x = "W - "; },
         "\"Done\": x: cannot read \"W - \": a value missing at \"\""},
        {"a picture's place", [](widget_table& t) { t.rows[4].x = "96"; },
         "\"slot picture\": x is 100, the table says 96 = 96"},
        {"a slider's range", [](widget_table& t) { t.rows[3].look = "range 0..4"; },
         "\"volume slider\": range 1..100, the table says 0..4"},
        {"a height", [](widget_table& t) { t.rows[3].look = "height 16"; },
         "\"volume slider\": height 32, the table says 16 = 16"},
        {"a member shown", [](widget_table& t) { t.rows[4].w = t.rows[0].w; },
         "\"slot picture\": shown by itself, the table has it inside a group"},
        {"a hidden one's place", [](widget_table& t) { t.rows[2].x = "1"; }, nullptr},
        {"a stray widget", [](widget_table& t) { t.others.clear(); },
         "shown but in no row of the table: label \"A notice\" at (10, 10), 100 wide"},
    };
    for (auto& c : cases) {
        // A fresh table for each case, or the changes would add up and bring more than one line.
        widget_table t = agreeing();
        c.spoil(t);
        std::vector<std::string> lines = table_mismatches(t);
        if (!c.line) {
            EXPECT_TRUE(lines.empty()) << c.change << ": nothing but being hidden is checked";
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.change;
        EXPECT_EQ(lines[0], where + c.line) << c.change;
    }
}

TEST_F(WidgetTable, RowsBuiltInALoopReadTheirOwnK)
{
    msg slots[3];
    // The fixture's four shown widgets go in others, or they would be reported as strays.
    widget_table t{"create player", "two free", {{"cm", "(W + 48) / 2"}}, {}, {&done, &title, &note, &volume}};
    for (int k = 0; k < 3; k++) {
        slots[k] = msg("", (virtual_width + 48) / 2 - 168 + 96 * k, 140, 56, false);
        slots[k].show();
        t.rows.push_back({"slot " + std::to_string(k), &slots[k], true, "", "cm - 168 + 96k", "140", "56", "", (float)k});
    }
    EXPECT_TRUE(table_mismatches(t).empty());
    // The label stays at 288 while its row now gives 264 - 168 + 96 = 192. Only x uses k, so one
    // line is expected.
    t.rows[2].k = 1;
    std::vector<std::string> lines = table_mismatches(t);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"slot 2\": x is 288, the table says cm - 168 + 96k = 192"), std::string::npos)
        << lines[0];
    // TearDown hides just the fixture's own members, so these local labels are hidden here.
    for (msg& m : slots)
        m.hide();
}

} // namespace
