// The play menu in the real game window: which modes it offers for the
// player's progress and where they stand, the hover that frames a group
// and shows its description, the animated pictures, the player line, and
// the ways out.
#include "core/state.h"
#include "menu_look.h"
#include "screen_steps.h"

#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/title.h"
#include "modes/challenge.h"
#include "modes/practice.h"
#include "modes/race.h"
#include "save/players.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

namespace {

class PlayMenu : public ::testing::Test {
protected:
    void TearDown() override { close_game(); }
};

void enter_menu(int32_t flags, int slot = 0)
{
    open_game(false);
    create_player(slot);
    current_player()->tutorial_step = 3;
    current_player()->progress = flags;
    go_to(&playmenu_screen);
}

// At 480 x 320: u = 320 / 6, row 1 at 320 - 2.25 u = 200, row 2 108 lower;
// the columns at 480 / 3 - 71 and 2 x 480 / 3 - 71.
// Every mode stands in its place whatever the progress; a challenge not
// yet open is there locked.
TEST_F(PlayMenu, EveryModeStandsInItsPlaceOpenOrLocked)
{
    struct {
        int32_t flags;
        bool time, moves;
    } cases[] = {
        {0, false, false},
        {time_unlocked, true, false},
        {time_unlocked | moves_unlocked, true, true},
        {moves_unlocked, false, true}, // a file made by hand: each flag stands alone
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.flags);
        enter_menu(c.flags);
        const bool open[mode_entries] = {true, true, c.time, c.moves};
        const float xs[mode_entries] = {89, 249, 89, 249};
        const float ys[mode_entries] = {200, 200, 92, 92};
        for (int k = 0; k < mode_entries; k++) {
            mode_entry& e = mode_menu[k];
            SCOPED_TRACE(e.name.text);
            EXPECT_TRUE(is_shown(&e.group));
            EXPECT_EQ(e.locked, !open[k]);
            EXPECT_FALSE(is_shown(&e.name)) << "drawn by its group";
            EXPECT_FALSE(is_shown(&e.description));
            EXPECT_FLOAT_EQ(e.name.x, xs[k]);
            EXPECT_FLOAT_EQ(e.name.y, ys[k]);
            EXPECT_FLOAT_EQ(e.name.w, 142);
            EXPECT_FLOAT_EQ(e.picture.x, xs[k] + 47);
            EXPECT_FLOAT_EQ(e.picture.y, ys[k] + e.name.h + 2);
            EXPECT_FLOAT_EQ(e.picture.w, 48);
            EXPECT_FLOAT_EQ(e.picture.margin, 4);
            ASSERT_EQ(e.group.children.size(), 2u);
            EXPECT_EQ(e.group.children[0], &e.name);
            EXPECT_EQ(e.group.children[1], &e.picture);
            // The group covers its button and its picture.
            EXPECT_FLOAT_EQ(e.group.x, e.name.x);
            EXPECT_FLOAT_EQ(e.group.y, e.name.y);
            EXPECT_FLOAT_EQ(e.group.w, 142);
            EXPECT_FLOAT_EQ(e.group.h, e.name.h + 2 + 48);
        }
        int f = frame_task.frame; // it has been stepping since enter
        EXPECT_EQ(mode_menu[mode_entry_race].picture.picture, get_image(86 + f));
        EXPECT_EQ(mode_menu[mode_entry_practice].picture.picture, get_image(90 + f));
        EXPECT_EQ(mode_menu[mode_entry_time].picture.picture, get_image(31));
        EXPECT_EQ(mode_menu[mode_entry_moves].picture.picture, get_image(32));
        EXPECT_TRUE(shown_text("PLAY!"));
        EXPECT_FLOAT_EQ(playmenu_title.x, 112);
        EXPECT_FLOAT_EQ(playmenu_title.y, 320 - 0.75f * 320 / 6);
        EXPECT_FLOAT_EQ(playmenu_back.x, 362);
        EXPECT_FLOAT_EQ(playmenu_back.y, 2);
        close_game();
    }
    open_game();
}

TEST_F(PlayMenu, HoverFramesTheGroupAndShowsItsDescription)
{
    enter_menu(0);
    mode_entry& race = mode_menu[mode_entry_race];
    mode_entry& practice = mode_menu[mode_entry_practice];
    click(0, 0); // nothing there
    move_pointer(race.group.x + 20, race.group.y + race.group.h - 10); // over the picture
    EXPECT_EQ(hovered_widget, &race.group);
    EXPECT_TRUE(is_shown(&race.description));
    EXPECT_EQ(race.description.text, "Race the car to ORMELUNE!");
    EXPECT_FLOAT_EQ(race.description.x, 64);
    EXPECT_FLOAT_EQ(race.description.y, 42);
    EXPECT_FLOAT_EQ(race.description.w, 480 - 128);
    EXPECT_EQ(race.name.highlight_colour.a, 1);
    EXPECT_EQ(race.name.highlight_colour.r, 0);
    EXPECT_EQ(race.group.border_colour.a, 1) << "the frame round button and picture";
    EXPECT_EQ(race.group.border_colour.r, 0);

    move_pointer(practice.group.x + 70, practice.group.y + 5);
    EXPECT_FALSE(is_shown(&race.description));
    EXPECT_EQ(race.name.highlight_colour.r, default_text_colour.r);
    EXPECT_EQ(race.group.border_colour.a, 0);
    EXPECT_TRUE(is_shown(&practice.description));
    EXPECT_EQ(practice.description.text, "Perfect your track-building skills.");
}

TEST_F(PlayMenu, PicturesStepThroughTheirFramesEveryPointFifteenSeconds)
{
    enter_menu(0, 2); // slot 2's train frames are 98 .. 101
    imgbox& car = mode_menu[mode_entry_race].picture;
    imgbox& train = mode_menu[mode_entry_practice].picture;
    int f = frame_task.frame;
    EXPECT_EQ(train.picture, get_image(98 + f)) << "the frame left from the fades";
    double last_change = -1;
    for (int changes = 0; changes < 6;) {
        step(1, 0.01);
        if (frame_task.frame == f)
            continue;
        EXPECT_EQ(frame_task.frame, (f + 1) % 4);
        f = frame_task.frame;
        EXPECT_EQ(car.picture, get_image(86 + f));
        EXPECT_EQ(train.picture, get_image(98 + f));
        if (last_change >= 0) {
            EXPECT_NEAR(harness_time() - last_change, 0.15, 0.0101);
        }
        last_change = harness_time();
        changes++;
    }
    go_to(&title_screen);
    EXPECT_TRUE(frame_task.finished);

    // Entering starts from the first pictures but keeps the frame count.
    frame_task.frame = 2;
    replace_screen(&playmenu_screen);
    ASSERT_TRUE(reaches(&playmenu_screen));
    EXPECT_EQ(frame_task.frame, 2);
    EXPECT_EQ(car.picture, get_image(86));
    EXPECT_EQ(train.picture, get_image(98));
    step_seconds(0.16, 0.01);
    EXPECT_EQ(frame_task.frame, 3);
    EXPECT_EQ(car.picture, get_image(89));
    EXPECT_EQ(train.picture, get_image(101));
}

TEST_F(PlayMenu, ThePlayerLineNamesTheActivePlayer)
{
    enter_menu(0, 1);
    EXPECT_TRUE(is_shown(&active_line));
    EXPECT_EQ(active_line.text, "The active player is ");
    EXPECT_FLOAT_EQ(active_line.x, 54);
    EXPECT_FLOAT_EQ(active_line.y, 4);
    EXPECT_FLOAT_EQ(active_line.scale, 0.36f);
    EXPECT_FALSE(active_line.centred);
    font_scale = 0.36f;
    float tw = measure_text(game_font, "The active player is ", 21);
    EXPECT_GT(tw, 60);
    EXPECT_TRUE(is_shown(&player_icon));
    EXPECT_EQ(player_icon.picture, get_image(94));
    EXPECT_FLOAT_EQ(player_icon.w, 36);
    EXPECT_FLOAT_EQ(player_icon.x, 54 + tw + 4);
    EXPECT_FLOAT_EQ(player_icon.y, 4 + active_line.h / 2 - 18);
    EXPECT_FALSE(player_icon.hoverable);
    EXPECT_TRUE(is_shown(&switch_button));
    EXPECT_FLOAT_EQ(switch_button.x, 54 + tw + 8 + 36);
    EXPECT_FLOAT_EQ(switch_button.y, 4);
    EXPECT_FLOAT_EQ(switch_button.w, 64);
    EXPECT_FLOAT_EQ(switch_button.scale, 0.36f);
    click_widget(&switch_button);
    EXPECT_TRUE(reaches(&players_screen));
}

TEST_F(PlayMenu, BackAndEscapeGoToTheTitleAndLeaveNothingShown)
{
    for (int by_key = 0; by_key < 2; by_key++) {
        enter_menu(time_unlocked | moves_unlocked);
        move_pointer(mode_menu[0].group.x + 5, mode_menu[0].group.y + 5);
        if (by_key)
            send_key(hkey_escape);
        else
            click_widget(&playmenu_back);
        EXPECT_TRUE(reaches(&title_screen));
        settle();
        EXPECT_FALSE(quit_requested);
        for (mode_entry& e : mode_menu) {
            EXPECT_FALSE(is_shown(&e.group));
            EXPECT_FALSE(is_shown(&e.description));
            EXPECT_TRUE(e.group.children.empty());
        }
        for (widget* w : {(widget*)&playmenu_title, (widget*)&active_line, (widget*)&player_icon,
                          (widget*)&switch_button, (widget*)&playmenu_back})
            EXPECT_FALSE(is_shown(w));
        close_game();
    }
    open_game();
}

TEST_F(PlayMenu, EachGroupLeadsToItsMode)
{
    struct {
        int entry;
        screen* target;
    } cases[] = {{mode_entry_practice, &practice_screen},
                 {mode_entry_race, &race_screen},
                 {mode_entry_time, &time_challenge_screen},
                 {mode_entry_moves, &move_challenge_screen}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.entry);
        enter_menu(time_unlocked | moves_unlocked);
        click_widget(&mode_menu[c.entry].picture); // the picture belongs to the group
        EXPECT_TRUE(screen_transition_running());
        EXPECT_TRUE(reaches(c.target));
        settle();
        close_game();
    }
    open_game();
}

} // namespace
