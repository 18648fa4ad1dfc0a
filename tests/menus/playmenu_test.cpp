// The play menu in the real game window: which modes it offers for the
// player's progress and where they stand, the hover that frames a group
// and shows its description, the animated pictures, the player line, and
// the ways out.
#include "core/state.h"
#include "menu_look.h"
#include "screen_steps.h"
#include "widget_table.h"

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

// Opens the play menu for a player with chosen progress and checks its layout, hover, animation
// and exits against the global mode_menu entries. enter_menu opens the game itself, because the
// progress has to be in place before the menu is entered; playmenu_table then builds the expected
// widgets from the open modes, the hovered one and the current animation frame. Tests that loop
// over cases close the game after each case and open one more at the end, which leaves TearDown a
// game to close.
class PlayMenu : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }
};

// The order matters: current_player() needs a player to exist, and the flags must be set before
// go_to, since the menu decides on entry which modes to offer.
void enter_menu(int32_t flags, int slot = 0)
{
    open_game(false);
    create_player(slot);
    current_player()->tutorial_step = 3;
    current_player()->progress = flags;
    go_to(&playmenu_screen);
}

// ---- table -------------------------------------------------------------------

// The menu for the modes open and the mode hovered (-1 none), with the
// player in slot `slot`. The button height bh and the player line's text
// width tw (at its scale, by the game's font) come from the font; f is the
// frame the two animated pictures have reached.
widget_table playmenu_table(const char* state, bool time, bool moves, int hovered, int slot)
{
    // The global font_scale has to match the line's own scale before measure_text is called, or tw
    // and the icon and button placed after it would come out wrong.
    font_scale = active_line.used_scale();
    float tw = measure_text(game_font, active_line.text.c_str(), (int)active_line.text.size());
    // Read when the table is built, so a table is good only until the next frame change and must
    // be compared at once.
    int f = frame_task.frame;
    // "top" is the row of Race and Practice. At H = 320, y1 is 200 and y2 is 92; with Time
    // Challenge open they stand at 200 above the second row, otherwise alone in the middle at 146.
    widget_table t{"play menu",
                   state,
                   {{"u", "H/6"},
                    {"y1", "H - 2.25u"},
                    {"y2", "y1 - 108"},
                    {"left", "W/3 - 71"},
                    {"right", "2W/3 - 71"},
                    {"top", time ? "y1" : "(y1 + y2) / 2"},
                    {"bh", std::to_string(mode_menu[0].name.h)},
                    {"tw", std::to_string(tw)},
                    {"lh", std::to_string(active_line.h)}},
                   {
                       {"PLAY!", &playmenu_title, true, "PLAY!", "W/2 - 128", "H - 0.75u", "256",
                        "centred, scale 1, dark blue"},
                       {"The active player is ", &active_line, true, "The active player is ", "54", "4", "148",
                        "left-aligned, scale 0.36"},
                       {"player icon", &player_icon, true, {}, "54 + tw + 4", "4 + lh / 2 - 36 / 2", "36",
                        "margin 0, not hoverable, picture " + std::to_string(90 + 4 * slot)},
                       {"Switch", &switch_button, true, "Switch", "54 + tw + 8 + 36", "4", "64", "scale 0.36"},
                       {"Back", &playmenu_back, true, "Back", "W - 118", "2", "64"},
                   }};
    // The rows follow the order of mode_menu, as both are indexed by k below. Race and Practice
    // add f because their pictures move, while 31 and 32 stay still: for slot 1 at frame 2,
    // Practice shows 90 + 4 + 2 = 96.
    const struct {
        const char* name;
        const char* x;
        const char* y;
        bool open;
        int picture;
        const char* description;
    } modes[mode_entries] = {
        {"Race", "left", "top", true, 86 + f, "Race the car to ORMELUNE!"},
        {"Practice", "right", "top", true, 90 + 4 * slot + f, "Perfect your track-building skills."},
        {"Time Challenge", "left", "y2", time, 31, "How far can you get in 5 minutes?"},
        {"Move Challenge", "right", "y2", moves, 32, "How far can you get with 60 moves?"},
    };
    for (int k = 0; k < mode_entries; k++) {
        mode_entry& e = mode_menu[k];
        auto& m = modes[k];
        std::string x = m.x, y = m.y, name = m.name;
        t.rows.push_back({name + " group", &e.group, m.open, {}, x, y, "142", "hoverable, clickable"});
        // A hovered value of -1 equals no k, so every name is then expected in the default ink and
        // no description is shown.
        t.rows.push_back({name, &e.name, m.open, name, x, y, "142",
                          std::string("inside a group, centred, ") + (k == hovered ? "black" : "default ink")});
        // The offset 47 centres the 48-unit picture in the 142-wide group, (142 - 48) / 2; the
        // width of 56 includes the margin of 4 on both sides.
        t.rows.push_back({name + " picture", &e.picture, m.open, {}, x + " + 47", y + " + bh + 2", "56",
                          "inside a group, margin 4, picture " + std::to_string(m.picture)});
        t.rows.push_back({name + " description", &e.description, k == hovered, m.description, "64", "42", "W - 128",
                          "centred"});
    }
    return t;
}

// Each stage of the player's progress in every layout, and the pointer
// over each open mode.
TEST_F(PlayMenu, TheTableInEveryLayout)
{
    // Moves are open only together with time here, so the second row holds nothing, one group or
    // two.
    struct {
        int32_t flags;
        bool time, moves;
        const char* state;
    } cases[] = {
        {0, false, false, "only Race and Practice"},
        {time_unlocked, true, false, "Time Challenge open"},
        {time_unlocked | moves_unlocked, true, true, "every mode open"},
    };
    for (auto& c : cases) {
        enter_menu(c.flags, 1);
        for (int layout = 0; layout < 4; layout++) {
            use_layout(layout);
            move_pointer(virtual_width - 2, virtual_height - 2); // clear of every widget
            go_to(&playmenu_screen);
            expect_table(playmenu_table(c.state, c.time, c.moves, -1, 1));
            // Each group is its button and its picture, and covers both.
            for (mode_entry& e : mode_menu) {
                // The comparison is by address and order, so a child added twice after several
                // visits to the menu would fail as well.
                EXPECT_EQ(e.group.children, (std::vector<widget*>{&e.name, &e.picture})) << e.name.text;
                if (is_shown(&e.group)) {
                    // The picture is on top of the button, so the group's upper edge has to meet
                    // the picture's.
                    EXPECT_FLOAT_EQ(e.group.y + e.group.h, e.picture.y + e.picture.h) << e.name.text;
                }
            }
            for (int k = 0; k < mode_entries; k++) {
                compoundwidget& g = mode_menu[k].group;
                if (!is_shown(&g))
                    continue;
                // Four units above the group's lower edge, which is on the button.
                move_pointer(g.x + g.w / 2, g.y + 4);
                std::string state = std::string(c.state) + ", pointer on " + mode_menu[k].name.text;
                expect_table(playmenu_table(state.c_str(), c.time, c.moves, k, 1));
                // Takes the pointer off the group again, so the next one starts with nothing
                // hovered.
                move_pointer(virtual_width - 4, virtual_height - 4);
            }
        }
        use_layout(0);
        close_game();
    }
    // The loop has closed its last game, and TearDown closes one more.
    open_game();
}

TEST_F(PlayMenu, HoverFramesTheGroupAndShowsItsDescription)
{
    enter_menu(0);
    mode_entry& race = mode_menu[mode_entry_race];
    mode_entry& practice = mode_menu[mode_entry_practice];
    click(0, 0); // nothing there
    move_pointer(race.group.x + 20, race.group.y + race.group.h - 10); // over the picture
    // The group takes the hover, not the picture or name inside it.
    EXPECT_EQ(hovered_widget, &race.group);
    EXPECT_TRUE(is_shown(&race.description));
    EXPECT_EQ(race.description.text, "Race the car to ORMELUNE!");
    EXPECT_FLOAT_EQ(race.description.x, 64);
    EXPECT_FLOAT_EQ(race.description.y, 42);
    EXPECT_FLOAT_EQ(race.description.w, 480 - 128);
    // Black needs both checks: an alpha of 1 for a colour that is drawn and a red of 0.
    EXPECT_EQ(race.name.highlight_colour.a, 1);
    EXPECT_EQ(race.name.highlight_colour.r, 0);
    EXPECT_EQ(race.group.border_colour.a, 1) << "the frame round button and picture";
    EXPECT_EQ(race.group.border_colour.r, 0);

    move_pointer(practice.group.x + 70, practice.group.y + 5);
    EXPECT_FALSE(is_shown(&race.description));
    // Moving on to another group has to undo all three effects on the first: description, text
    // colour and border, whose alpha returns to 0.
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
    // Negative means no change seen yet. The first one comes at an unknown point of the running
    // interval, so only the gaps between later changes are measured.
    double last_change = -1;
    // The loop counts frame changes, not steps, and goes on until six have been seen, enough to
    // pass the wrap from frame 3 to 0.
    for (int changes = 0; changes < 6;) {
        step(1, 0.01);
        if (frame_task.frame == f)
            continue;
        EXPECT_EQ(frame_task.frame, (f + 1) % 4);
        f = frame_task.frame;
        EXPECT_EQ(car.picture, get_image(86 + f));
        EXPECT_EQ(train.picture, get_image(98 + f));
        if (last_change >= 0) {
            // Time advances in steps of 0.01, so a change can be noticed up to one step off; the
            // extra 0.0001 absorbs rounding.
            EXPECT_NEAR(harness_time() - last_change, 0.15, 0.0101);
        }
        last_change = harness_time();
        changes++;
    }
    go_to(&title_screen);
    // Leaving the menu ends the animation task, so it does not keep running behind the title.
    EXPECT_TRUE(frame_task.finished);

    // Entering starts from the first pictures but keeps the frame count.
    frame_task.frame = 2;
    replace_screen(&playmenu_screen);
    ASSERT_TRUE(reaches(&playmenu_screen));
    EXPECT_EQ(frame_task.frame, 2);
    EXPECT_EQ(car.picture, get_image(86));
    EXPECT_EQ(train.picture, get_image(98));
    // Just over one interval of 0.15, so exactly one change falls in it.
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
    // The length of 21 includes the trailing space, which is part of the gap before the icon.
    float tw = measure_text(game_font, "The active player is ", 21);
    // Rules out a measurement of nothing, with which the positions below would say little.
    EXPECT_GT(tw, 60);
    EXPECT_TRUE(is_shown(&player_icon));
    EXPECT_EQ(player_icon.picture, get_image(94));
    EXPECT_FLOAT_EQ(player_icon.w, 36);
    EXPECT_FLOAT_EQ(player_icon.x, 54 + tw + 4);
    // Half of the icon's 36 is taken off, so its middle is level with the middle of the line.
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
        // The pointer rests on a group when the menu is left, so a description is up at that
        // moment and has to disappear too.
        move_pointer(mode_menu[0].group.x + 5, mode_menu[0].group.y + 5);
        if (by_key)
            send_key(hkey_escape);
        else
            click_widget(&playmenu_back);
        EXPECT_TRUE(reaches(&title_screen));
        settle();
        // Escape on the title quits the game, so this shows that the one key press was used up by
        // the menu and did not carry on to the title.
        EXPECT_FALSE(quit_requested);
        for (mode_entry& e : mode_menu) {
            EXPECT_FALSE(is_shown(&e.group));
            EXPECT_FALSE(is_shown(&e.description));
            // The groups let go of their children on leaving; entering again then starts from
            // empty groups.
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
        // Both flags are needed, as the time and move groups are not shown without them.
        enter_menu(time_unlocked | moves_unlocked);
        // Clicking the picture instead of the name shows that a click on a child counts for the
        // whole group.
        click_widget(&mode_menu[c.entry].picture); // the picture belongs to the group
        // The click has to start the change at once; reaches() below then waits for it to arrive.
        EXPECT_TRUE(screen_transition_running());
        EXPECT_TRUE(reaches(c.target));
        settle();
        close_game();
    }
    open_game();
}

} // namespace
