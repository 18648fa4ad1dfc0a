// The menus from the keyboard, in the real game: the Tab order of the title
// and the play menu, Enter and Space doing what a click does (the same
// screen change and the same note of the title tune), the options screen's
// sliders stored by Left and Right as a drag stores them, and the focus
// frame whole and in its colours on every menu background at every size.
#include "menu_look.h"
#include "modes_kit.h"
#include "screen_steps.h"

#include "audio/tunes.h"
#include "gfx/vres.h"
#include "menus/credits.h"
#include "menus/howto.h"
#include "menus/options.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/practice.h"
#include "save/players.h"
#include "sched/blinker.h"
#include "ui/screen.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class MenuKeys : public ::testing::Test {
protected:
    void SetUp() override { open_game(); }
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }
    static void player(int step, int32_t flags)
    {
        current_player()->tutorial_step = step;
        current_player()->progress = flags;
    }
};

// The focus after each of n Tabs.
std::vector<widget*> tabs(int n)
{
    std::vector<widget*> seen;
    for (int i = 0; i < n; i++) {
        send_key(hkey_tab);
        seen.push_back(focused_widget);
    }
    return seen;
}

// ---- order ---------------------------------------------------------------------

TEST_F(MenuKeys, TabOrderOfTheTitle)
{
    player(3, scores_unlocked);
    go_to(&title_screen);
    std::vector<widget*> all = {&title_play,   &title_howto, &title_players, &title_options,
                                &title_scores, &title_quit,  &title_play};
    EXPECT_EQ(tabs(7), all) << "Play! and How to play, then the rows from the left, round to Play! again";

    // Without the high scores their button is no stop.
    player(3, 0);
    go_to(&title_screen);
    EXPECT_EQ(focused_widget, nullptr) << "a new screen starts without a focus";
    std::vector<widget*> fewer = {&title_play, &title_howto, &title_players, &title_options, &title_quit};
    EXPECT_EQ(tabs(5), fewer);
}

TEST_F(MenuKeys, TabOrderOfThePlayMenu)
{
    player(3, time_unlocked | moves_unlocked);
    go_to(&playmenu_screen);
    std::vector<widget*> all = {&mode_menu[0].group, &mode_menu[1].group, &mode_menu[2].group,
                                &mode_menu[3].group, &switch_button,      &playmenu_back};
    EXPECT_EQ(tabs(6), all);

    // The challenges not yet open take the focus too, where they stand.
    player(3, 0);
    go_to(&playmenu_screen);
    all.push_back(&mode_menu[0].group);
    EXPECT_EQ(tabs(7), all);
}

// ---- activation ----------------------------------------------------------------

TEST_F(MenuKeys, EnterAndSpaceDoWhatAClickDoes)
{
    struct {
        const char* name;
        screen* from;
        int tabs;
        int key; // 0: Space
        screen* target;
    } cases[] = {
        {"Enter on Options", &title_screen, 4, hkey_enter, &options_screen},
        {"Space on Play!", &title_screen, 1, 0, &playmenu_screen},
        {"Enter on Practice", &playmenu_screen, 2, hkey_enter, &practice_screen},
        {"Space on Back", &playmenu_screen, 6, 0, &title_screen},
    };
    player(3, 0);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        go_to(c.from);
        tabs(c.tabs);
        int note = title_tune_pos;
        if (c.key)
            send_key(c.key);
        else
            send_char(' ');
        EXPECT_EQ(title_tune_pos, (note + 1) % title_tune_length) << "the click's note";
        EXPECT_TRUE(screen_transition_running());
        EXPECT_TRUE(reaches(c.target));
        settle();
    }
    // The designed Escape: from the options screen to the title.
    go_to(&options_screen);
    tabs(2);
    send_key(hkey_escape);
    EXPECT_TRUE(reaches(&title_screen));
}

TEST_F(MenuKeys, OptionsSlidersStoreTheirValueAtEachKey)
{
    current_player()->difficulty = 2;
    current_player()->volume = 40;
    go_to(&options_screen);
    std::vector<widget*> order = {&difficulty_slider, &sound_off_button, &sound_on_button,
                                  &volume_slider,     &fullscreen_box,   &options_done};
    EXPECT_EQ(focus_order(), order);

    send_key(hkey_tab);
    int note = title_tune_pos;
    send_key(hkey_right);
    EXPECT_EQ(current_player()->difficulty, 3) << "stored at the key, as at a drag's release";
    EXPECT_EQ(difficulty_slider.value, 3);
    send_key(hkey_right);
    send_key(hkey_right);
    EXPECT_EQ(current_player()->difficulty, 4) << "held at Harder";
    EXPECT_EQ(title_tune_pos, (note + 3) % title_tune_length) << "a note for each, as for each release";

    tabs(3);
    ASSERT_EQ(focused_widget, &volume_slider);
    send_key(hkey_left);
    EXPECT_EQ(current_player()->volume, 30);
    EXPECT_EQ(volume_slider.value, 30);

    // Leaving saves what the keys stored, as it saves a drag's value.
    send_key(hkey_escape);
    ASSERT_TRUE(reaches(&title_screen));
    EXPECT_EQ(saved_player(0).difficulty, 4);
    EXPECT_EQ(saved_player(0).volume, 30);
}

// ---- the frame -----------------------------------------------------------------

const char* const layout_names[4] = {"480x320", "576x324", "480x360", "480x300"};

// The frame's three bands beside the widget's middle: on its left, or on
// its right where the screen's edge leaves no room on the left.
void check_frame(const char* where, const widget* w)
{
    SCOPED_TRACE(where);
    const rgba black = {0, 0, 0, 255}, yellow = {255, 214, 0, 255};
    int fw, fh;
    std::vector<uint8_t> px = read_pixels(&fw, &fh);
    auto at = [&](float vx, float vy) {
        int x = (int)(viewport_x + vx * scale_factor), y = (int)(viewport_y + vy * scale_factor);
        const uint8_t* p = &px[4 * ((size_t)y * fw + x)];
        return rgba{p[0], p[1], p[2], 255};
    };
    float y = w->y + w->h / 2;
    bool left = w->x >= 4;
    // Band centres: outer black 3.5 out, yellow 2, inner black 0.5.
    float outer = left ? w->x - 3.5f : w->x + w->w + 3.5f, mid = left ? w->x - 2 : w->x + w->w + 2,
          inner = left ? w->x - 0.5f : w->x + w->w + 0.5f;
    EXPECT_EQ(colour_distance(at(outer, y), black), 0) << "outer line";
    EXPECT_EQ(colour_distance(at(mid, y), yellow), 0) << "yellow band";
    EXPECT_EQ(colour_distance(at(inner, y), black), 0) << "inner line";
}

void check_every_stop(const std::string& name)
{
    settle();
    cancel(&blink_task);
    std::vector<widget*> order = focus_order();
    EXPECT_FALSE(order.empty()) << name;
    for (size_t i = 0; i < order.size(); i++) {
        send_key(hkey_tab);
        ASSERT_EQ(focused_widget, order[i]);
        check_frame((name + " stop " + std::to_string(i)).c_str(), order[i]);
        if (i == 0)
            save_screen("focus_" + name);
    }
}

TEST_F(MenuKeys, TheFrameIsWholeOnEveryMenuBackground)
{
    player(3, time_unlocked | moves_unlocked | scores_unlocked);
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        std::string size = layout_names[layout];
        struct {
            const char* name;
            screen* s;
        } screens[] = {
            {"title", &title_screen},        {"credits", &credits_screen},
            {"playmenu", &playmenu_screen},  {"players", &players_screen},
            {"create", &create_player_screen}, {"options", &options_screen},
            {"scores", &scores_screen},      {"howto", &howto_screen},
        };
        for (auto& s : screens) {
            final_score = -1;
            go_to(s.s);
            check_every_stop(std::string(s.name) + "_" + size);
        }
    }
}

} // namespace
