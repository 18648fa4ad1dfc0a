// The play menu in the real game window: which modes it offers for the
// player's progress and where they stand, the closed challenges (what they
// say opens them, for players.dat files written by hand; their refusal;
// their grey and padlock in the pixels; their contrast), the hover and the
// keyboard focus that show a group's description, the animated pictures,
// the player line, and the ways out.
#include "core/state.h"
#include "menu_look.h"
#include "modes_kit.h"
#include "screen_steps.h"
#include "widget_table.h"

#include "audio/sound.h"

#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/title.h"
#include "modes/challenge.h"
#include "modes/practice.h"
#include "modes/race.h"
#include "play/state.h"
#include "save/players.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const char* const layout_names[4] = {"3_2", "16_9", "4_3", "300"};

class PlayMenu : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }
};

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
    font_scale = active_line.used_scale();
    float tw = measure_text(game_font, active_line.text.c_str(), (int)active_line.text.size());
    int f = frame_task.frame;
    widget_table t{"play menu",
                   state,
                   {{"u", "H/6"},
                    {"y1", "H - 2.25u"},
                    {"y2", "y1 - 108"},
                    {"left", "W/3 - 71"},
                    {"right", "2W/3 - 71"},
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
    const struct {
        const char* name;
        const char* x;
        const char* y;
        bool open;
        int picture;
        const char* description;
    } modes[mode_entries] = {
        {"Race", "left", "y1", true, 86 + f, "Race the car to ORMELUNE!"},
        {"Practice", "right", "y1", true, 90 + 4 * slot + f, "Perfect your track-building skills."},
        {"Time Challenge", "left", "y2", time, 31, "How far can you get in 5 minutes?"},
        {"Move Challenge", "right", "y2", moves, 32, "How far can you get with 60 moves?"},
    };
    for (int k = 0; k < mode_entries; k++) {
        mode_entry& e = mode_menu[k];
        auto& m = modes[k];
        std::string x = m.x, y = m.y, name = m.name;
        // A closed mode stands in its place too, its name grey (its own
        // test checks the grey and what its description says).
        t.rows.push_back({name + " group", &e.group, true, {}, x, y, "142", "hoverable, clickable"});
        t.rows.push_back({name, &e.name, true, name, x, y, "142",
                          !m.open        ? std::string("inside a group, centred")
                          : k == hovered ? std::string("inside a group, centred, black")
                                         : std::string("inside a group, centred, default ink")});
        t.rows.push_back({name + " picture", &e.picture, true, {}, x + " + 47", y + " + bh + 2", "56",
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
    struct {
        int32_t flags;
        bool time, moves;
        const char* state;
    } cases[] = {
        {0, false, false, "only Race and Practice"},
        {time_unlocked, true, false, "Time Challenge open"},
        {time_unlocked | moves_unlocked, true, true, "every mode open"},
        {moves_unlocked, false, true, "a file made by hand: Move Challenge alone"},
    };
    for (auto& c : cases) {
        enter_menu(c.flags, 1);
        for (int layout = 0; layout < 4; layout++) {
            use_layout(layout);
            move_pointer(virtual_width - 2, virtual_height - 2); // clear of every widget
            go_to(&playmenu_screen);
            expect_table(playmenu_table(c.state, c.time, c.moves, -1, 1));
            // Each group is its button and its picture, and covers both.
            const bool open[mode_entries] = {true, true, c.time, c.moves};
            for (int k = 0; k < mode_entries; k++) {
                mode_entry& e = mode_menu[k];
                EXPECT_EQ(e.locked, !open[k]) << e.name.text;
                EXPECT_EQ(e.group.children, (std::vector<widget*>{&e.name, &e.picture})) << e.name.text;
                if (is_shown(&e.group)) {
                    EXPECT_FLOAT_EQ(e.group.y + e.group.h, e.picture.y + e.picture.h) << e.name.text;
                }
            }
            for (int k = 0; k < mode_entries; k++) {
                compoundwidget& g = mode_menu[k].group;
                if (!open[k])
                    continue;
                move_pointer(g.x + g.w / 2, g.y + 4);
                std::string state = std::string(c.state) + ", pointer on " + mode_menu[k].name.text;
                expect_table(playmenu_table(state.c_str(), c.time, c.moves, k, 1));
                move_pointer(virtual_width - 4, virtual_height - 4);
            }
        }
        use_layout(0);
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

// A player who has finished the tutorial with this progress word, in a
// players.dat written byte by byte and read by the game's loader, in the
// play menu.
void enter_menu_from_file(uint32_t progress)
{
    open_game(false);
    player_record r{1, 0, 0, 50, 0, 3, (int32_t)progress};
    ASSERT_TRUE(load_hand_written_player(r));
    go_to(&playmenu_screen);
}

// The pointer over a group's picture, then away from every widget.
void hover(mode_entry& e)
{
    move_pointer(e.picture.x + 10, e.picture.y + 10);
}

TEST_F(PlayMenu, ClosedChallengesTellWhatOpensThemAndHowFarThePlayerIs)
{
    const std::string practice = "Win a Race, or solve 30 Practice puzzles: ";
    const std::string score = "Score more than 75 points in a Time Challenge: ";
    const uint32_t time = time_unlocked, moves = moves_unlocked, scores = scores_unlocked;
    struct {
        uint32_t progress;
        std::string time_text, moves_text; // empty: the mode is open
    } cases[] = {
        {0, practice + "none solved so far.", score + "open the Time Challenge first."},
        {1u << 6, practice + "1 solved so far.", score + "open the Time Challenge first."},
        {12u << 6 | blue_bonus_seen, practice + "12 solved so far.", score + "open the Time Challenge first."},
        {29u << 6, practice + "29 solved so far.", score + "open the Time Challenge first."},
        // The game closed in Practice after the 30th: quitting it opens.
        {30u << 6, practice + "30 solved; it opens as you next quit Practice.", score + "open the Time Challenge first."},
        {0xffffffc0u, practice + "none solved so far.", score + "open the Time Challenge first."}, // -1
        {time, "", score + "none played yet."},
        {time | 30u << 6, "", score + "none played yet."},
        {time | scores, "", score + "not done yet."},
        {time | moves | scores, "", ""},
        {moves, practice + "none solved so far.", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.progress);
        enter_menu_from_file(c.progress);
        const std::string* texts[2] = {&c.time_text, &c.moves_text};
        const char* blurbs[2] = {"How far can you get in 5 minutes?", "How far can you get with 60 moves?"};
        for (int i = 0; i < 2; i++) {
            mode_entry& e = mode_menu[mode_entry_time + i];
            SCOPED_TRACE(e.name.text);
            EXPECT_EQ(e.locked, !texts[i]->empty());
            hover(e);
            ASSERT_TRUE(is_shown(&e.description));
            EXPECT_EQ(e.description.text, texts[i]->empty() ? blurbs[i] : *texts[i]);
            EXPECT_EQ(e.group.border_colour.a, 1) << "hovered, a closed group is framed too";
            EXPECT_FLOAT_EQ(e.name.highlight_colour.r, texts[i]->empty() ? 0 : locked_grey.r);
            move_pointer(0, 0);
            EXPECT_FALSE(is_shown(&e.description));
        }
        close_game();
    }
    open_game();
}

TEST_F(PlayMenu, AClosedChallengeRefusesAClickOrEnterWithTheRefusalSound)
{
    for (int by_key = 0; by_key < 2; by_key++) {
        SCOPED_TRACE(by_key ? "Enter" : "click");
        enter_menu_from_file(time_unlocked); // the Move Challenge closed
        mode_entry& e = mode_menu[mode_entry_moves];
        ASSERT_FALSE(sound_playing(snd_bad));
        if (by_key) {
            for (int i = 0; i < 8 && focused_widget != &e.group; i++)
                send_key(hkey_tab);
            ASSERT_EQ(focused_widget, &e.group);
            send_key(hkey_enter);
        } else {
            click_widget(&e.group);
        }
        if (sound_available)
            EXPECT_TRUE(sound_playing(snd_bad));
        EXPECT_FALSE(screen_transition_running());
        step_seconds(0.5);
        EXPECT_EQ(top_screen(), &playmenu_screen);
        EXPECT_EQ(mode_id, 0);
        // The open challenge beside it still leads on.
        click_widget(&mode_menu[mode_entry_time].group);
        EXPECT_TRUE(reaches(&time_challenge_screen));
        settle();
        close_game();
    }
    open_game();
}

// Tab through the menu: the framed group's description shows, the
// others' do not; the pointer's hover wins while it lasts, and the focus's
// comes back after it.
TEST_F(PlayMenu, TheKeyboardFocusShowsTheDescriptionTheHoverShows)
{
    enter_menu_from_file(0);
    mode_entry* focused = nullptr;
    int groups_seen = 0;
    for (int i = 0; i < 10; i++) {
        send_key(hkey_tab);
        focused = nullptr;
        for (mode_entry& e : mode_menu)
            if (focused_widget == &e.group)
                focused = &e;
        for (mode_entry& e : mode_menu)
            EXPECT_EQ(is_shown(&e.description), &e == focused) << "Tab " << i + 1 << ": " << e.name.text;
        groups_seen += focused != nullptr;
    }
    EXPECT_GE(groups_seen, 4) << "every group, open or closed, takes the focus";

    // The focus on the closed Time Challenge, then the pointer over the Race.
    mode_entry& time = mode_menu[mode_entry_time];
    mode_entry& race = mode_menu[mode_entry_race];
    for (int i = 0; i < 10 && focused_widget != &time.group; i++)
        send_key(hkey_tab);
    ASSERT_EQ(focused_widget, &time.group);
    EXPECT_EQ(time.description.text, "Win a Race, or solve 30 Practice puzzles: none solved so far.");
    hover(race);
    EXPECT_TRUE(is_shown(&race.description));
    EXPECT_FALSE(is_shown(&time.description));
    move_pointer(0, 0);
    EXPECT_FALSE(is_shown(&race.description));
    EXPECT_TRUE(is_shown(&time.description));
    // A press of the pointer drops the focus, and its description with it.
    click(2, 2);
    EXPECT_EQ(focused_widget, nullptr);
    EXPECT_FALSE(is_shown(&time.description));
}

// The mean colour of a square of virtual units round (x, y) in a frame.
rgba mean_at(const framebuffer_copy& f, float x, float y, float half)
{
    long sum[3] = {0, 0, 0}, n = 0;
    for (int py = (int)(viewport_y + (y - half) * scale_factor); py < (int)(viewport_y + (y + half) * scale_factor); py++)
        for (int px = (int)(viewport_x + (x - half) * scale_factor); px < (int)(viewport_x + (x + half) * scale_factor); px++) {
            rgba p = f.px(px, py);
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
            n++;
        }
    return {(uint8_t)(sum[0] / n), (uint8_t)(sum[1] / n), (uint8_t)(sum[2] / n), 255};
}

// The Time Challenge's clock, open and closed: closed, its red ring is
// faded to grey and the brass padlock covers the lower right of the
// picture; open, neither.
TEST_F(PlayMenu, AClosedChallengeIsGreyedWithItsPadlockInThePixels)
{
    struct {
        uint32_t progress;
        bool locked;
    } cases[] = {{0, true}, {time_unlocked, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.locked ? "closed" : "open");
        enter_menu_from_file(c.progress);
        imgbox& pic = mode_menu[mode_entry_time].picture;
        step_seconds(0.2);
        framebuffer_copy f;
        copy_framebuffer(f);
        float cx = pic.x + pic.w / 2, cy = pic.y + pic.h / 2;
        // The icon's 48 pixels fill the s units inside the box's margin.
        // The clock's ring at its left, 15 pixels from the middle: red when
        // open.
        float s = pic.w - 2 * pic.margin;
        rgba ring = mean_at(f, cx - 15 * s / 48, cy - s / 48, 0.5f);
        // The padlock, half the picture's size over its lower right
        // quarter: its brass body left of the keyhole.
        rgba brass = mean_at(f, cx + s / 4 - s / 8, cy - s / 4 - s / 48, 1);
        if (c.locked) {
            EXPECT_LT(std::abs(ring.r - ring.g), 60) << "grey: " << (int)ring.r << ", " << (int)ring.g << ", " << (int)ring.b;
            EXPECT_GT(brass.r, 170);
            EXPECT_GT(brass.g, 130);
            EXPECT_LT(brass.b, 110) << (int)brass.r << ", " << (int)brass.g << ", " << (int)brass.b;
        } else {
            EXPECT_GT(ring.r, ring.g + 80) << "red: " << (int)ring.r << ", " << (int)ring.g << ", " << (int)ring.b;
            EXPECT_FALSE(brass.r > 170 && brass.g > 130 && brass.b < 110) << "no padlock on an open mode";
        }
        save_screen(std::string("playmenu_time_") + (c.locked ? "closed" : "open"));
        close_game();
    }
    open_game();
}

// Every text of the menu with both challenges closed, in all four
// layouts: the grey names, and each closed challenge's two lines along the
// bottom, stand out from the backdrop; the description stays clear of the
// groups above it.
TEST_F(PlayMenu, ClosedChallengesReadWellInEveryLayout)
{
    enter_menu_from_file(12u << 6);
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&playmenu_screen);
        for (int k : {mode_entry_time, mode_entry_moves}) {
            mode_entry& e = mode_menu[k];
            hover(e);
            ASSERT_TRUE(is_shown(&e.description));
            float top = e.description.y + e.description.h;
            for (mode_entry& g : mode_menu)
                EXPECT_LT(top, g.group.y) << "the description under " << g.name.text;
            EXPECT_LE(e.description.x + e.description.w, virtual_width);
            step();
            save_screen(std::string("playmenu_closed_") + std::to_string(k) + "_" + layout_names[layout]);
            bool measured = false;
            for (auto& l : measure_labels())
                if (l.text == e.description.text) {
                    measured = true;
                    EXPECT_GE(l.ratio, 4.5) << l.text;
                }
            EXPECT_TRUE(measured);
        }
        move_pointer(0, 0);
        // The names are drawn by their groups; shown on their own for a
        // moment they are measured as any label is.
        for (mode_entry& e : mode_menu) {
            e.group.hide();
            e.name.show();
        }
        for (auto& l : measure_labels())
            for (int k : {mode_entry_time, mode_entry_moves})
                if (l.text == mode_menu[k].name.text) {
                    EXPECT_EQ(l.ink.r, (int)std::lround(locked_grey.r * 255)) << "measured in the grey";
                    EXPECT_GE(l.ratio, 4.5) << l.text;
                }
        for (mode_entry& e : mode_menu) {
            e.name.hide();
            e.group.show();
        }
    }
    set_virtual_resolution(0);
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
