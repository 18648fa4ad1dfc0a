// The notice over the screens it can come up on, in all four layouts: the
// start-up's sound notices over the title and whatever the player opens
// next, a failed save's over the screen that saved. It covers no button
// there, and its text stands out from every pixel behind it (a WCAG
// contrast ratio of at least 4.5 : 1). The title's and the create-player
// screen's are written to build/screenshots/ for looking at.
#include "menu_look.h"
#include "restart_kit.h"
#include "screen_steps.h"

#include "gfx/vres.h"
#include "menus/credits.h"
#include "menus/options.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/practice.h"
#include "modes/race.h"
#include "save/players.h"
#include "ui/notice.h"
#include "ui/screen.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const char* const layout_names[4] = {"480x320", "576x324", "480x360", "480x300"};

const char* const notices[] = {
    "Sound initialization failed. No sounds will be played.",
    "Some sound files are missing or corrupt. No sounds will be played. "
    "Please re-install the game to repair the files.",
    "An error occurred while saving player data.",
};

struct screen_case {
    const char* name;
    screen* s;
    int players_in_use; // slots 0 .. n-1, slot 0 active; 0: nobody
    bool shot;          // written out for looking at
};

const screen_case cases[] = {
    {"title_new", &title_screen, 0, false},   {"title", &title_screen, 1, true},
    {"create", &create_player_screen, 1, true}, {"players", &players_screen, 4, false},
    {"playmenu", &playmenu_screen, 1, false},  {"options", &options_screen, 1, false},
    {"scores", &scores_screen, 1, false},      {"credits", &credits_screen, 1, false},
    {"race", &race_screen, 1, false},          {"practice", &practice_screen, 1, false},
};

void set_players(int in_use)
{
    for (int k = 0; k < player_slots; k++) {
        reset_player(&players[k]);
        if (k < in_use) {
            players[k].in_use = 1;
            players[k].tutorial_step = 3;
            players[k].progress = time_unlocked | moves_unlocked | scores_unlocked;
        }
    }
    active_player = in_use > 0 ? 0 : no_player;
}

bool overlaps(const widget& a, const widget& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The lowest contrast of the notice's ink against the pixels behind its
// text, and against their mean: the notice drawn with invisible ink, so
// the frame holds its plate and whatever shows through it.
void behind_text(msg& m, double* worst, double* of_mean)
{
    float tx, ty, tw, th;
    text_rect(m, &tx, &ty, &tw, &th);
    vec4 ink = colour_or(m.text_colour, default_text_colour);
    vec4 kept = m.text_colour;
    m.text_colour = {0, 0, 0, 0.001f};
    framebuffer_copy f;
    copy_framebuffer(f);
    m.text_colour = kept;

    const float fink[3] = {ink.r, ink.g, ink.b};
    float sx = viewport_width / virtual_width, sy = viewport_height / virtual_height;
    double sum[3] = {0, 0, 0};
    long n = 0;
    *worst = 21;
    for (int y = (int)(viewport_y + ty * sy); y < (int)(viewport_y + (ty + th) * sy); y++)
        for (int x = (int)(viewport_x + tx * sx); x < (int)(viewport_x + (tx + tw) * sx); x++) {
            rgba p = f.px(x, y);
            const float c[3] = {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f};
            *worst = std::min(*worst, contrast_ratio(fink, c));
            sum[0] += c[0], sum[1] += c[1], sum[2] += c[2];
            n++;
        }
    ASSERT_GT(n, 0);
    const float mean[3] = {(float)(sum[0] / n), (float)(sum[1] / n), (float)(sum[2] / n)};
    *of_mean = contrast_ratio(fink, mean);
}

class NoticeOverScreens : public ::testing::Test {
protected:
    void SetUp() override { open_game(false); }
    void TearDown() override
    {
        notice_label().hide();
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }
};

TEST_F(NoticeOverScreens, CoversNoButtonAndReadsOverEveryScreen)
{
    msg& m = notice_label();
    for (int layout = 0; layout < 4; layout++) {
        use_layout(layout);
        for (const screen_case& c : cases) {
            set_players(c.players_in_use);
            go_to(c.s);
            for (const char* text : notices) {
                SCOPED_TRACE(std::string(layout_names[layout]) + " " + c.name + ": " + text);
                show_notice(text, -1);
                step();
                EXPECT_GE(m.x, 0);
                EXPECT_GE(m.y, 0);
                EXPECT_LE(m.x + m.w, virtual_width);
                EXPECT_LE(m.y + m.h, virtual_height);
                for (widget* w : shown_widgets) {
                    if (w != &m && w->focusable()) {
                        EXPECT_FALSE(overlaps(m, *w))
                            << "over a button at " << w->x << ", " << w->y << " (" << w->w << " x " << w->h << ")";
                    }
                }
                double worst = 0, of_mean = 0;
                behind_text(m, &worst, &of_mean);
                EXPECT_GE(of_mean, 4.5);
                EXPECT_GE(worst, 4.5);
                if (c.shot && text == notices[0] && layout < 2)
                    save_screen(std::string("notice_") + c.name + "_" + layout_names[layout]);
                m.hide();
            }
        }
        go_to(&title_screen);
    }
}

} // namespace
