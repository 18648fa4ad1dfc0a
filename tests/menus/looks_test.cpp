// How the menus look in the real window at each layout: the title's train
// drawn over the railway painted on its background, and every label and
// button readable on the picture behind it (a WCAG contrast ratio of at
// least 4.5 between the text colour and the mean colour under the text).
// Each screen is also written to build/screenshots/ for looking at.
#include "menu_look.h"
#include "restart_kit.h"
#include "screen_steps.h"

#include "gfx/vres.h"
#include "menus/credits.h"
#include "menus/howto.h"
#include "menus/playmenu.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "save/players.h"
#include "sched/blinker.h"
#include "ui/screen.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <cstdio>
#include <string>

namespace {

class Looks : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_game();
        current_player()->tutorial_step = 3;
        current_player()->progress = time_unlocked | moves_unlocked | scores_unlocked;
    }
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }
};

const char* const layout_names[4] = {"480x320", "576x324", "480x360", "480x300"};

int distance(rgba a, rgba b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// The engine at the far end of the track: its cell changes where the car
// is drawn and nowhere outside the train's cells, and the painted rails
// (the only grey in the meadow) run through the cell under it.
TEST_F(Looks, TheTitleTrainRidesThePaintedTrack)
{
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&title_screen);
        track_range r = title_track_range(layout);
        train_pos = r.end - 1;
        train_step = 1;
        train_alpha = 0;
        framebuffer_copy bare;
        copy_framebuffer(bare);
        train_alpha = 1;
        framebuffer_copy with;
        copy_framebuffer(with);
        save_screen(std::string("title_train_") + layout_names[layout]);

        track_cell c = title_track[train_pos];
        float s = viewport_width / virtual_width;
        auto fb = [&](float v, float origin) { return (int)(origin + v * s); };
        int x0 = fb(48 * c.cx, viewport_x), y0 = fb(48 * c.cy, viewport_y), size = (int)(48 * s);
        int changed = 0, steel = 0;
        long sum_x = 0, sum_y = 0;
        for (int y = y0; y < y0 + size; y++)
            for (int x = x0; x < x0 + size; x++) {
                rgba a = bare.px(x, y), b = with.px(x, y);
                if (distance(a, b) > 60) {
                    changed++;
                    sum_x += x;
                    sum_y += y;
                }
                int hi = std::max({a.r, a.g, a.b}), lo = std::min({a.r, a.g, a.b});
                if (hi - lo < 22 && hi > 90) // grey: the rails, never grass or gravel
                    steel++;
            }
        EXPECT_GT(steel, size * 2) << "no rails painted in the engine's cell";
        // The engine is the player's blue one; the carriage behind it is not.
        auto blue_in = [&](int cx0, const framebuffer_copy& f) {
            int n = 0;
            for (int y = y0; y < y0 + size; y++)
                for (int x = cx0; x < cx0 + size; x++) {
                    rgba p = f.px(x, y);
                    n += p.b > p.r + 80 && p.b > p.g + 40;
                }
            return n;
        };
        int engine_blue = blue_in(x0, with), carriage_blue = blue_in(x0 - size, with);
        EXPECT_GT(engine_blue, size * size / 8);
        EXPECT_GT(engine_blue, 3 * carriage_blue);
        ASSERT_GT(changed, size * size / 5) << "no engine drawn in its cell";
        EXPECT_NEAR((double)sum_x / changed, x0 + size / 2.0, 3 * s);
        EXPECT_NEAR((double)sum_y / changed, y0 + size / 2.0, 3 * s);

        // Nothing changes away from the five cars (the row's first cells
        // and the column).
        int outside = 0;
        for (int y = fb(48, viewport_y); y < fb(virtual_height, viewport_y); y++)
            for (int x = fb(0, viewport_x); x < fb(48, viewport_x); x++)
                outside += distance(bare.px(x, y), with.px(x, y)) > 0;
        EXPECT_EQ(outside, 0);
    }
}

// Shows the screen and checks every label on it; the figures are printed.
void check_readable(const char* name, int layout)
{
    settle();
    cancel(&blink_task); // the logo's eyes stay open for the picture
    step_seconds(0.5);
    save_screen(std::string(name) + "_" + layout_names[layout]);
    std::vector<label_contrast> labels = measure_labels();
    EXPECT_FALSE(labels.empty());
    for (auto& l : labels) {
        printf("  %-8s %-8s %-36s ink %3d %3d %3d  behind %3d %3d %3d  ratio %5.2f\n", name,
               layout_names[layout], ("\"" + l.text + "\"").c_str(), l.ink.r, l.ink.g, l.ink.b, l.behind.r,
               l.behind.g, l.behind.b, l.ratio);
        EXPECT_GE(l.ratio, 4.5) << name << " " << layout_names[layout] << ": \"" << l.text << "\"";
    }
}

TEST_F(Looks, EveryMenuLabelIsReadableOnItsPicture)
{
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&title_screen);
        check_readable("title", layout);
        go_to(&credits_screen);
        check_readable("credits", layout);
        go_to(&playmenu_screen);
        check_readable("playmenu", layout);
        // Hovered, each description shows along the bottom.
        for (mode_entry& e : mode_menu) {
            move_pointer(e.group.x + 4, e.group.y + 4);
            ASSERT_TRUE(is_shown(&e.description));
            std::vector<label_contrast> labels = measure_labels();
            for (auto& l : labels)
                if (l.text == e.description.text) {
                    printf("  %-8s %-8s %-36s ratio %5.2f\n", "playmenu", layout_names[layout],
                           ("\"" + l.text + "\"").c_str(), l.ratio);
                    EXPECT_GE(l.ratio, 4.5) << l.text;
                }
        }
        move_pointer(0, 0);
        show_unlock(time_unlock);
        check_readable("unlock", layout);
        // Both pages of "How to play", the key caps included.
        go_to(&howto_screen);
        check_readable("howto", layout);
        howto_turn.press();
        check_readable("howto_keys", layout);
    }
}

// The rows of the framebuffer in which a label's letters have ink, and the
// columns they span: where the frame with the widgets differs from the
// frame without them, inside the label's text rectangle.
struct ink_span {
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;
};
ink_span find_ink(const msg& m, const framebuffer_copy& with, const framebuffer_copy& bare)
{
    float tx, ty, tw, th;
    text_rect(m, &tx, &ty, &tw, &th);
    float sx = viewport_width / virtual_width, sy = viewport_height / virtual_height;
    ink_span k;
    for (int y = (int)(viewport_y + ty * sy); y < (int)(viewport_y + (ty + th) * sy); y++)
        for (int x = (int)(viewport_x + tx * sx); x < (int)(viewport_x + (tx + tw) * sx); x++)
            if (distance(with.px(x, y), bare.px(x, y)) > 90) {
                k.left = std::min(k.left, x), k.right = std::max(k.right, x);
                k.bottom = std::min(k.bottom, y), k.top = std::max(k.top, y);
            }
    return k;
}

// The plates of the notice board (the scores picture, under the credits
// and the score table) have dark rims: no text stands across a rim. Within
// the columns of each label's letters, no row of the picture from just
// below its ink to just above it is mostly dark.
TEST_F(Looks, NoTextStandsAcrossTheRimOfAPlate)
{
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        for (screen* s : {&credits_screen, &scores_screen}) {
            go_to(s);
            cancel(&blink_task);
            step();
            save_screen(std::string(s == &credits_screen ? "plates_credits_" : "plates_scores_") +
                        layout_names[layout]);
            framebuffer_copy with, bare;
            copy_framebuffer(with);
            std::set<widget*, widget_order> shown = shown_widgets;
            shown_widgets.clear();
            copy_framebuffer(bare);
            shown_widgets = shown;

            int margin = (int)std::lround(2 * viewport_height / virtual_height);
            for (widget* w : shown) {
                msg* m = dynamic_cast<msg*>(w);
                if (!m || m->text.empty())
                    continue;
                ink_span k = find_ink(*m, with, bare);
                ASSERT_GE(k.top, 0) << "no ink for \"" << m->text << "\"";
                for (int y = k.bottom - margin; y <= k.top + margin; y++) {
                    int dark = 0;
                    for (int x = k.left; x <= k.right; x++) {
                        rgba p = bare.px(x, y);
                        dark += p.r + p.g + p.b < 400;
                    }
                    EXPECT_LT(dark, (k.right - k.left + 1) / 2)
                        << "\"" << m->text << "\" stands across a rim at framebuffer row " << y << " (ink rows "
                        << k.bottom << " to " << k.top << ")";
                }
            }
        }
    }
}

} // namespace
