// The framed widgets' hover without a window: what border the widget's own
// on_enter and on_leave find, and that the layer's hooks come last. The
// picture box and the check box call theirs before the border changes, the
// group after it (a menu group's on_enter finds its frame already lit).
#include <gtest/gtest.h>

#include <string>

#include "ui/widget.h"
#include "ui/widget_layer.h"

static const vec4 own = {1, 0, 0, 1};
static const vec4 lit = {0, 0, 1, 1};
static const vec4* watched = nullptr; // the border of the widget under test
static std::string seen;

static bool same(const vec4& a, const vec4& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

static const char* name_of(const vec4& c)
{
    if (same(c, own))
        return "own";
    if (same(c, lit))
        return "lit";
    return "other";
}

template <class W> static void hover_once(W& w)
{
    w.border_colour = own;
    w.hover_colour = lit;
    w.on_enter = [] { seen += std::string("enter:") + name_of(*watched) + " "; };
    w.on_leave = [] { seen += std::string("leave:") + name_of(*watched) + " "; };
    watched = &w.border_colour;
    seen.clear();
    w.pointer_enter();
    EXPECT_TRUE(same(w.border_colour, lit));
    w.pointer_leave();
    EXPECT_TRUE(same(w.border_colour, own));
}

class FrameHover : public ::testing::Test {
protected:
    void SetUp() override
    {
        enter_hook = [] { seen += "enter_hook "; };
        leave_hook = [] { seen += "leave_hook "; };
    }
    void TearDown() override
    {
        enter_hook = leave_hook = nullptr;
        watched = nullptr;
    }
};

TEST_F(FrameHover, PictureBoxAndCheckBoxCallBackFirst)
{
    const char* expected = "enter:own enter_hook leave:lit leave_hook ";
    imgbox box;
    hover_once(box);
    EXPECT_EQ(seen, expected);
    checkbox tick(0, 0);
    hover_once(tick);
    EXPECT_EQ(seen, expected);
}

TEST_F(FrameHover, GroupCallsBackAfterTheBorderChanged)
{
    compoundwidget group;
    hover_once(group);
    EXPECT_EQ(seen, "enter:lit enter_hook leave:own leave_hook ");
}

TEST_F(FrameHover, UnsetHoverColourLightsInTheDefault)
{
    checkbox tick(0, 0);
    tick.border_colour = own;
    tick.pointer_enter();
    EXPECT_TRUE(same(tick.border_colour, default_hover_colour));
    tick.pointer_leave();
    EXPECT_TRUE(same(tick.border_colour, own));
}
