// The player screens in the real game, driven by real pointer events and
// keys: what each shows for one, three and four players, switching,
// creating and erasing with the files they write, where Escape leads, and
// a new profile surviving a restart that follows at once.
#include "core/state.h"
#include "menu_look.h"
#include "modes_kit.h"
#include "play_kit.h"
#include "restart_kit.h"
#include "save/savefile.h"
#include "shell/hooks.h"
#include "testkit.h"
#include "widget_table.h"

#include "audio/sound.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "menus/pictures.h"
#include "menus/players.h"
#include "menus/question.h"
#include "menus/title.h"
#include "save/scores.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <AL/al.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Exercises the players, create and erase screens through clicks and keys, then compares what is
// shown with literal coordinates or with expectation tables, and what is stored with the save
// files read back. Widgets, the active player and the player records are globals shared with the
// game, so a test first makes its players, then goes to a screen, and reads results after settle()
// or reaches() has let the screen change finish. The fixture opens a game before a test and closes
// it afterwards. The table builders describe a screen for given slots, and one test runs them over
// four player sets and four layouts.
class PlayerScreens : public ::testing::Test {
protected:
    void SetUp() override { open_game(false); }
    void TearDown() override
    {
        // The layout index is a global, and a failed ASSERT can leave a test in the middle of its
        // layout loop. Going back to layout 0 here keeps that from reaching the next test.
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }

    // The slots in use, made and saved; the active one chosen and saved.
    static void make_players(std::initializer_list<int> slots, int active)
    {
        for (int k : slots)
            ASSERT_EQ(create_player(k), 0);
        // Switching comes after the whole creation loop, so the active slot is the one asked for,
        // whichever slot was created last.
        ASSERT_EQ(switch_player(active), 0);
    }

    // Writes a picture for a person to look at and checks nothing. Without QUORRIN_SHOTS in the
    // environment it does nothing; with it set to /tmp/s, "players_one" goes to
    // /tmp/s/players_one.png.
    static void shoot(const char* name)
    {
        if (const char* dir = getenv("QUORRIN_SHOTS"))
            save_png(grab_frame(), std::string(dir) + "/" + name + ".png");
    }
};

float listener_gain()
{
    // OpenAL gains are never negative, so a -1 that comes back means the query wrote nothing, and
    // a comparison with 0 cannot pass by accident.
    ALfloat g = -1;
    alGetListenerf(AL_GAIN, &g);
    return g;
}

// The 480 x 320 layout: u = 320 / 6, cm = (480 + 48) / 2 = 264.
const float u = 320.0f / 6, cm = 264;

TEST_F(PlayerScreens, OnePlayerHasNoOneToSwitchTo)
{
    // Slot 2 rather than 0, so a picture chosen without regard to the slot would show up as the
    // wrong one.
    make_players({2}, 2);
    go_to(&players_screen);
    shoot("players_one");

    // The players picture, the whole screen under the widgets.
    EXPECT_LE(backdrop_difference("img/players_3_2.png"), 2);

    // Comparing the found widget with its address checks two things at once: the text is on
    // screen, and it is this widget that shows it.
    ASSERT_EQ(shown_text("Players"), &players_title);
    // The title is 256 wide, so starting 128 left of cm (at 136) centres it on 264.
    EXPECT_FLOAT_EQ(players_title.x, cm - 128);
    EXPECT_FLOAT_EQ(players_title.y, 320 - u);
    ASSERT_EQ(shown_text("The active player is "), &active_label);
    EXPECT_FLOAT_EQ(active_label.x, cm - 140);
    EXPECT_FLOAT_EQ(active_label.y, 320 - 2 * u);

    // The picture of slot 2 just after the label's text, centred on it.
    ASSERT_TRUE(is_shown(&active_picture));
    // A slot's pictures start at 90 + 4 * slot, which gives 98 for slot 2.
    EXPECT_EQ(active_picture.picture, get_image(98));
    // Measured from the label's laid-out first line, not from its box, which is wider than the
    // text. The tolerance allows for rounding in the text width.
    EXPECT_NEAR(active_picture.x, active_label.x + 4 + active_label.line_widths[0] + 4, 1.5f);
    EXPECT_FLOAT_EQ(active_picture.y + 24, active_label.y + active_label.h / 2);
    EXPECT_FLOAT_EQ(active_picture.w, 48);

    EXPECT_FALSE(shown_text("Switch players:"));
    for (const imgbox& b : switch_pictures)
        EXPECT_FALSE(is_shown(&b));
    EXPECT_FALSE(shown_text("There are no players yet. Begin the game to become one!"));

    struct {
        const char* text;
        // The middle button stands halfway between its neighbours: (64 + 350) / 2 = 207.
        float x;
    } buttons[] = {{"Add player", 64}, {"Erase player", (64 + 480 - 130) / 2.0f}, {"Done", 350}};
    for (auto b : buttons) {
        msg* m = shown_text(b.text);
        ASSERT_TRUE(m) << b.text;
        EXPECT_FLOAT_EQ(m->x, b.x) << b.text;
        EXPECT_FLOAT_EQ(m->y, 2) << b.text;
        EXPECT_FLOAT_EQ(m->w, 128) << b.text;
    }

    // The yellow train of slot 2 is drawn there in its own colours, over a
    // shadow: against the same picture drawn plainly, some pixels along its
    // lower right edges are darker and none is lighter.
    frame f = grab_frame();
    // The picture widget is a global, so its drawing function is swapped only for the second grab.
    // The shadowed frame has to be taken before this, and draw_white_shadowed put back afterwards,
    // or later screens would draw without the shadow.
    active_picture.draw_picture = [](image* p) {
        centre_side_view();
        p->draw();
    };
    frame plain = grab_frame();
    active_picture.draw_picture = draw_white_shadowed;
    int yellow = 0, darker = 0, lighter = 0;
    // Half-unit steps give 96 samples across the 48-unit picture, so the counts below are of
    // samples and not of screen pixels.
    for (float vy = active_picture.y; vy < active_picture.y + active_picture.h; vy += 0.5f)
        for (float vx = active_picture.x; vx < active_picture.x + 48; vx += 0.5f) {
            rgba p = f.at(vx, vy), q = plain.at(vx, vy);
            // Strong red and green with little blue counts as yellow; the comparison adds 0 or 1.
            yellow += p.r > 180 && p.g > 140 && p.b < 90;
            // Positive where the shadowed frame is the darker one. A plain pixel of 100, 100, 100
            // against 60, 60, 60 gives d = 120 and counts as darker; differences up to 60 either
            // way are ignored.
            int d = (q.r + q.g + q.b) - (p.r + p.g + p.b);
            darker += d > 60;
            lighter += d < -60;
        }
    EXPECT_GT(yellow, 40) << "no yellow train";
    EXPECT_GT(darker, 10) << "no shadow";
    EXPECT_EQ(lighter, 0);

    // The active player's picture does not react to the pointer.
    move_pointer(active_picture.x + 24, active_picture.y + 24);
    EXPECT_EQ(hovered_widget, nullptr);
}

// Each train stands in the middle of its picture box, whose frame the
// pointer lights: the pixels that change when the box is drawn have their
// middle at the box's middle, on the create, erase and players screens.
TEST_F(PlayerScreens, EveryTrainStandsInTheMiddleOfItsFrame)
{
    // With these slots the create screen offers slot 2 alone, the erase screen offers 0, 1 and 3,
    // and the players screen shows 0 as active with 1 and 3 to switch to, so each screen has at
    // least one train.
    make_players({0, 1, 3}, 0);
    const struct {
        const char* name;
        screen* s;
    } screens[] = {{"create", &create_player_screen}, {"erase", &erase_player_screen}, {"players", &players_screen}};
    for (int layout : {0, 1}) {
        use_layout(layout);
        for (auto& sc : screens) {
            go_to(sc.s);
            save_screen(std::string("trains_") + sc.name + (layout ? "_576x324" : "_480x320"));
            // The boxes are gathered first, so the walk over shown_widgets is finished before
            // hide() and show() are called below.
            std::vector<imgbox*> boxes;
            for (widget* w : shown_widgets)
                if (imgbox* b = dynamic_cast<imgbox*>(w); b && b->picture)
                    boxes.push_back(b);
            // With no boxes the loop below would run zero times and the test would pass without
            // checking anything.
            ASSERT_FALSE(boxes.empty()) << sc.name;
            // Framebuffer pixels per virtual unit, used for both axes.
            float s = viewport_width / virtual_width;
            for (imgbox* b : boxes) {
                SCOPED_TRACE(std::string(sc.name) + " layout " + std::to_string(layout) + " box at " +
                             std::to_string(b->x) + ", " + std::to_string(b->y));
                framebuffer_copy with, without;
                copy_framebuffer(with);
                // The box is hidden just for the second copy, so the two copies differ only by
                // what this box draws. It is shown again before the next box is measured.
                b->hide();
                copy_framebuffer(without);
                b->show();
                int x0 = (int)(viewport_x + b->x * s), x1 = (int)(viewport_x + (b->x + b->w) * s);
                int y0 = (int)(viewport_y + b->y * s), y1 = (int)(viewport_y + (b->y + b->h) * s);
                // The bounds start inside out, left at the far right and right at the far left, so
                // the first differing pixel sets them all. If none differs, left stays above right
                // and the ASSERT_LT below reports it.
                int left = x1, right = x0, bottom = y1, top = y0;
                for (int y = y0; y < y1; y++)
                    for (int x = x0; x < x1; x++) {
                        rgba p = with.px(x, y), q = without.px(x, y);
                        // The summed channel difference must exceed 60, which keeps faint edge
                        // pixels from stretching the bounds.
                        if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60) {
                            left = std::min(left, x), right = std::max(right, x);
                            bottom = std::min(bottom, y), top = std::max(top, y);
                        }
                    }
                ASSERT_LT(left, right) << "no train drawn";
                // right and top are the indices of the last changed pixels, whose far edges lie
                // one further. Pixels 10 to 19 cover 10 to 20, and (10 + 19 + 1) / 2 gives their
                // middle, 15. Taking off the viewport offset and dividing by s returns to virtual
                // units.
                float mx = ((left + right + 1) / 2.0f - viewport_x) / s, my = ((bottom + top + 1) / 2.0f - viewport_y) / s;
                EXPECT_NEAR(mx, b->x + b->w / 2, 1.5f);
                EXPECT_NEAR(my, b->y + b->h / 2, 1.5f);
            }
        }
    }
    use_layout(0);
}

// ---- tables ------------------------------------------------------------------

// The players screen's layout for the players in use and the active one
// (no_player: none). tw is the width of "The active player is " at its
// scale, measured with the game's font.
widget_table players_table(const std::vector<int>& in_use, int active)
{
    std::string state = std::to_string(in_use.size()) + " player(s)";
    // measure_text works at the global font_scale, so the label's own scale has to be set before
    // measuring.
    font_scale = active_label.used_scale();
    float tw = measure_text(game_font, active_label.text.c_str(), (int)active_label.text.size());
    bool any = active != no_player;
    // A row holds a name, the widget, whether it is shown, its text, then x, y and width as
    // formulas over W, H and the names defined in the first list, and a note. At 480 x 320, "cm -
    // 140" is 264 - 140 = 124 and "H - 2u" is about 213.3.
    widget_table t{"players",
                   state,
                   {{"u", "H/6"}, {"cm", "(W + 48) / 2"}, {"tw", std::to_string(tw)},
                    {"label_h", std::to_string(active_label.h)}},
                   {
                       {"Players", &players_title, true, "Players", "cm - 128", "H - u", "256",
                        "centred, scale 1, dark blue"},
                       {"no players", &no_players_label, !any,
                        "There are no players yet. Begin the game to become one!", "cm - 160", "H - 3u", "320",
                        "centred"},
                       {"The active player is ", &active_label, any, "The active player is ", "cm - 140", "H - 2u",
                        "256", "left-aligned"},
                       {"active picture", &active_picture, any, {}, "cm - 140 + tw + 8", "H - 2u + label_h / 2 - 24",
                        "48", "margin 0, not hoverable, picture " + std::to_string(90 + 4 * active)},
                       {"Switch players:", &switch_label, in_use.size() >= 2, "Switch players:", "64", "H - 3u", "280",
                        "left-aligned"},
                       {"Add player", &add_button, true, "Add player", "64", "2", "128"},
                       {"Erase player", &erase_button, true, "Erase player", "(64 + W - 130) / 2", "2", "128"},
                       {"Done", &players_done, true, "Done", "W - 130", "2", "128"},
                   }};
    for (int k = 0; k < 4; k++) {
        // A switch picture belongs to a slot that is in use and not active: with 0, 1 and 3 in use
        // and 1 active, slots 0 and 3 get one. The remaining rows stay in the table as not shown,
        // with empty formulas.
        bool other = k != active && std::count(in_use.begin(), in_use.end(), k);
        // The last value is the k of the formula. It places the 48-unit picture, while the
        // widget's box starts 4 further left and is 56 wide because of the margin: for k = 3 at W
        // = 480 the picture is at 384 and the box at 380.
        t.rows.push_back({"switch picture " + std::to_string(k), &switch_pictures[k], other, {},
                          other ? "W/2 - 144 + 96k" : "", other ? "H - 3u - 56" : "", other ? "56" : "",
                          other ? "margin 4, hoverable, picture " + std::to_string(90 + 4 * k) : "", (float)k});
    }
    return t;
}

// The create-player (create true) or erase-player screen: a picture for
// each slot it offers, or the apology and "OK" when it offers none.
widget_table slots_table(bool create, const std::vector<int>& offered)
{
    // Both screens share the slot_cancel button, and this decides whether it reads "Cancel" or
    // "OK" as well as whether the prompt or the apology is up.
    bool any = !offered.empty();
    widget_table t{create ? "create player" : "erase player",
                   std::to_string(offered.size()) + " slot(s) offered",
                   {{"u", "H/6"}, {"cm", "(W + 48) / 2"}},
                   {
                       {"Cancel / OK", &slot_cancel, true, any ? "Cancel" : "OK", "cm - 64", "4", "128"},
                   }};
    if (create) {
        // Each branch also lists the other screen's three texts as not shown, so a text left
        // behind by that screen fails the table.
        t.rows.insert(t.rows.end(), {
            {"Create Player", &create_title, true, "Create Player", "cm - 128", "H - u", "256",
             "centred, scale 1, dark blue"},
            {"prompt", &create_prompt, any, "Please choose a profile icon:", "cm - 140", "H - 2u", "280",
             "centred, green"},
            {"sorry", &create_sorry, !any, "Sorry, there are no free profiles. Please erase a player first.",
             "cm - 180", "140", "360", "centred, dark red"},
            {"erase title", &erase_title, false},
            {"erase prompt", &erase_prompt, false},
            {"erase sorry", &erase_sorry, false},
        });
    } else {
        t.rows.insert(t.rows.end(), {
            {"Erase Player", &erase_title, true, "Erase Player", "cm - 128", "H - u", "256",
             "centred, scale 1, dark blue"},
            {"prompt", &erase_prompt, any, "Please choose a player to erase:", "cm - 160", "H - 2u", "320",
             "centred, green"},
            {"sorry", &erase_sorry, !any, "Sorry, there are no occupied profiles. How did you even get here?",
             "cm - 180", "140", "360", "centred, dark red"},
            {"create title", &create_title, false},
            {"create prompt", &create_prompt, false},
            {"create sorry", &create_sorry, false},
        });
    }
    for (int k = 0; k < 4; k++) {
        bool on = std::count(offered.begin(), offered.end(), k);
        t.rows.push_back({"slot picture " + std::to_string(k), &slot_pictures[k], on, {}, on ? "cm - 168 + 96k" : "",
                          on ? "140" : "", on ? "56" : "",
                          on ? "margin 4, hoverable, picture " + std::to_string(90 + 4 * k) : "", (float)k});
    }
    return t;
}

// Each screen in every layout, for no player, one, three and four, reached
// as a player reaches them: the players screen, then "Add player" and
// "Erase player" from it.
TEST_F(PlayerScreens, TheTablesInEveryLayout)
{
    // The first case has no player at all, which is where the "no players yet" text and the erase
    // screen's apology appear.
    struct {
        std::vector<int> in_use;
        int active;
    } cases[] = {{{}, no_player}, {{2}, 2}, {{0, 1, 3}, 1}, {{0, 1, 2, 3}, 3}};
    for (auto& c : cases) {
        // Each case needs a newly opened game, since the slots taken by the case before would
        // otherwise be in use. The first pass closes the game that SetUp opened.
        close_game();
        open_game(false);
        for (int k : c.in_use) {
            ASSERT_EQ(create_player(k), 0);
        }
        if (c.active != no_player) {
            ASSERT_EQ(switch_player(c.active), 0);
        }
        // The create screen offers exactly the slots not in use: with 0, 1 and 3 taken, free is
        // {2}.
        std::vector<int> free;
        for (int k = 0; k < 4; k++)
            if (!std::count(c.in_use.begin(), c.in_use.end(), k))
                free.push_back(k);
        for (int layout = 0; layout < 4; layout++) {
            use_layout(layout);
            move_pointer(virtual_width - 2, virtual_height - 2); // clear of every widget
            go_to(&players_screen);
            expect_table(players_table(c.in_use, c.active));
            click_widget(&add_button);
            settle();
            ASSERT_EQ(top_screen(), &create_player_screen);
            expect_table(slots_table(true, free));
            // The erase button is on the players screen, so the walk returns there from the create
            // screen first.
            go_to(&players_screen);
            click_widget(&erase_button);
            settle();
            ASSERT_EQ(top_screen(), &erase_player_screen);
            expect_table(slots_table(false, c.in_use));
        }
        use_layout(0);
    }
}

TEST_F(PlayerScreens, FourPlayersLeaveNoSlotFree)
{
    make_players({0, 1, 2, 3}, 1);
    go_to(&players_screen);
    shoot("players_four");
    ASSERT_EQ(shown_text("Switch players:"), &switch_label);
    EXPECT_FLOAT_EQ(switch_label.x, 64);
    // Three sixths of the height down from the top: 320 - 160 = 160.
    EXPECT_FLOAT_EQ(switch_label.y, 320 - 3 * u);
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        const imgbox& b = switch_pictures[k];
        EXPECT_EQ(is_shown(&b), k != 1);
        if (k == 1)
            continue;
        // The 48-unit picture at (96 + 96k, H - 3u - 56), its margin around.
        EXPECT_FLOAT_EQ(b.x, 240 - 144 + 96 * k - 4);
        // At k = 0 the box starts at x 92 and at k = 3 at 380; its y is 320 - 160 - 56 - 4 = 100.
        // The active slot 1 leaves a gap at 188, since the others do not close up.
        EXPECT_FLOAT_EQ(b.y, 320 - 3 * u - 56 - 4);
        EXPECT_FLOAT_EQ(b.w, 56);
        EXPECT_EQ(b.picture, get_image(90 + 4 * k));
    }

    click_widget(&add_button);
    settle();
    ASSERT_EQ(top_screen(), &create_player_screen);
    shoot("create_none_free");
    msg* sorry = shown_text("Sorry, there are no free profiles. Please erase a player first.");
    ASSERT_TRUE(sorry);
    EXPECT_FLOAT_EQ(sorry->x, cm - 180);
    EXPECT_FLOAT_EQ(sorry->y, 140);
    // Each of its lines centred on cm.
    ASSERT_FALSE(sorry->line_widths.empty());
    // The text can wrap, so centring is checked line by line from each line's own origin and
    // width, not from the box.
    for (unsigned k = 0; k < sorry->line_widths.size(); k++)
        EXPECT_NEAR(sorry->line_origin(k).x + sorry->line_widths[k] / 2.0f, cm, 1) << "line " << k;
    EXPECT_FALSE(shown_text("Please choose a profile icon:"));
    for (const imgbox& b : slot_pictures)
        EXPECT_FALSE(is_shown(&b));
    ASSERT_EQ(shown_text("OK"), &slot_cancel);
    EXPECT_FLOAT_EQ(slot_cancel.x, cm - 64);
    EXPECT_FLOAT_EQ(slot_cancel.y, 4);
    EXPECT_FALSE(shown_text("Cancel"));
    // The title, the sorry text and "OK": nothing else.
    EXPECT_EQ(shown_widgets.size(), 3u);

    click_widget(&slot_cancel);
    settle();
    EXPECT_EQ(top_screen(), &players_screen);
    // Leaving through "OK" must not change who is active.
    EXPECT_EQ(active_player, 1);
    // Nothing of the create screen stays behind.
    for (const widget* w : std::initializer_list<const widget*>{&slot_cancel, &create_title, sorry})
        EXPECT_FALSE(is_shown(w));
    EXPECT_TRUE(shown_text("Players"));
}

TEST_F(PlayerScreens, ErasingTheActiveOneOfThreeWrapsToTheNextInUse)
{
    make_players({0, 1, 3}, 3);
    // The second value is the player's slot. One score belongs to player 3, who is about to be
    // erased, and one to player 1, who stays, so the file can show both outcomes.
    high_scores[0] = {500, 3, 1};
    high_scores[1] = {400, 1, 1};
    go_to(&players_screen);
    click_widget(&erase_button);
    settle();
    ASSERT_EQ(top_screen(), &erase_player_screen);
    shoot("erase_three");
    ASSERT_EQ(shown_text("Erase Player"), &erase_title);
    ASSERT_EQ(shown_text("Please choose a player to erase:"), &erase_prompt);
    EXPECT_FLOAT_EQ(erase_prompt.x, cm - 160);
    EXPECT_FLOAT_EQ(erase_prompt.y, 320 - 2 * u);
    EXPECT_TRUE(shown_text("Cancel"));
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(is_shown(&slot_pictures[k]), k != 2);
        if (k == 2)
            continue;
        // At k = 0 this is 264 - 168 - 4 = 92, the 4 being the margin round the picture.
        EXPECT_FLOAT_EQ(slot_pictures[k].x, cm - 168 + 96 * k - 4);
        EXPECT_FLOAT_EQ(slot_pictures[k].y, 140 - 4);
    }

    // The pointer over a slot picture frames it in black.
    const imgbox& b = slot_pictures[3];
    // The point is halfway along the box's edge at b.y, 28 being half of 56. It is sampled before
    // the pointer arrives, because the frame shows only while the box is hovered.
    rgba before = grab_frame().at(b.x + 28, b.y);
    move_pointer(b.x + 28, b.y + 28);
    EXPECT_EQ(hovered_widget, &b);
    rgba edge = grab_frame().at(b.x + 28, b.y);
    EXPECT_GT(before.r + before.g + before.b, 450) << "a frame before the pointer came";
    EXPECT_LT(edge.r + edge.g + edge.b, 60) << "no black frame under the pointer";

    click_widget(&slot_pictures[3]);
    // Clicking a picture only asks; the erasure follows from the "yes" click.
    ASSERT_TRUE(question_open());
    click_widget(&question_yes);
    settle();
    EXPECT_EQ(top_screen(), &players_screen);
    // The search goes upwards from the erased slot and wraps past 3 to 0, which is in use.
    EXPECT_EQ(active_player, 0);
    // The record in memory and the one read back from disk are checked separately, so an erasure
    // that was not saved would be caught.
    EXPECT_EQ(players[3].in_use, 0);
    EXPECT_EQ(saved_player(3).in_use, 0);
    EXPECT_EQ(saved_player(0).in_use, 1);
    std::vector<unsigned char> file = read_bytes(std::string(save_folder()) + "players.dat");
    ASSERT_EQ(file.size(), 88u);
    EXPECT_EQ(file[0], 0); // the active slot
    std::vector<unsigned char> scores = read_bytes(std::string(save_folder()) + "scores.dat");
    ASSERT_EQ(scores.size(), 128u);
    // The player field of score k starts at byte 16k + 4: byte 4 for the first score and 20 for
    // the second. 0xff there marks a score whose player is gone.
    EXPECT_EQ(scores[4], 0xff) << "the erased player's score keeps no player";
    EXPECT_EQ(scores[20], 1) << "another player's score is kept";
    EXPECT_EQ(active_picture.picture, get_image(90));
    EXPECT_TRUE(is_shown(&switch_pictures[1]));
    EXPECT_FALSE(is_shown(&switch_pictures[3]));
}

TEST_F(PlayerScreens, ErasingTheOnlyPlayerReturnsToTheTitle)
{
    make_players({1}, 1);
    go_to(&erase_player_screen);
    click_widget(&slot_pictures[1]);
    click_widget(&question_yes);
    // With nobody left to switch to, the way leads to the title instead of back to the players
    // screen.
    EXPECT_TRUE(reaches(&title_screen));
    EXPECT_EQ(active_player, no_player);
    EXPECT_EQ(saved_player(1).in_use, 0);
}

TEST_F(PlayerScreens, EscapeGoesWhereCancelGoes)
{
    // The destination depends on whether a player exists, not only on the screen left: with none,
    // both slot screens lead to the title.
    struct {
        screen* from;
        bool with_player;
        screen* to;
    } cases[] = {
        {&create_player_screen, true, &players_screen},
        {&erase_player_screen, true, &players_screen},
        {&create_player_screen, false, &title_screen},
        {&erase_player_screen, false, &title_screen},
        {&players_screen, true, &title_screen},
    };
    for (auto c : cases) {
        for (bool escape : {true, false}) {
            // The players screen has no cancel button, so only Escape is tried there.
            if (c.from == &players_screen && !escape)
                continue;
            SCOPED_TRACE(testing::Message() << (escape ? "Escape" : "Cancel") << " with player "
                                            << c.with_player);
            close_game();
            open_game(false);
            if (c.with_player)
                make_players({0}, 0);
            // Set on purpose before leaving: the create and erase screens must clear it, and the
            // players screen must leave it alone. Without a player, cancelling still leads to the
            // title although this names the players screen.
            after_create = &players_screen;
            go_to(c.from);
            if (escape)
                send_key(hkey_escape);
            else
                click_widget(&slot_cancel);
            EXPECT_TRUE(reaches(c.to));
            EXPECT_EQ(after_create, c.from == &players_screen ? &players_screen : nullptr);
            settle();
        }
    }
}

TEST_F(PlayerScreens, AddingAndSwitchingASecondPlayer)
{
    make_players({0}, 0);
    // Player 0 gets settings that differ from a new profile's volume of 50, so the copied values
    // can be told from the defaults. apply_player_sound puts them into effect, as the new player
    // takes over what is in effect.
    current_player()->sound_off = 0;
    current_player()->volume = 30;
    ASSERT_EQ(save_players(), 0);
    apply_player_sound(*current_player());
    go_to(&players_screen);

    click_widget(&add_button);
    settle();
    ASSERT_EQ(top_screen(), &create_player_screen);
    shoot("create_three_free");
    // Nothing of the players screen stays behind.
    for (const widget* w : std::initializer_list<const widget*>{
             &players_title, &active_label, &active_picture, &add_button, &erase_button, &players_done})
        EXPECT_FALSE(is_shown(w));
    ASSERT_EQ(shown_text("Create Player"), &create_title);
    ASSERT_EQ(shown_text("Please choose a profile icon:"), &create_prompt);
    // Slot 0 is taken, so it is not offered.
    EXPECT_FALSE(is_shown(&slot_pictures[0]));
    for (int k = 1; k < 4; k++)
        EXPECT_TRUE(is_shown(&slot_pictures[k])) << k;

    click_widget(&slot_pictures[2]);
    settle();
    ASSERT_EQ(top_screen(), &players_screen);
    // Creating a player uses up after_create; a later visit to the create screen must not inherit
    // it.
    EXPECT_EQ(after_create, nullptr);
    EXPECT_EQ(active_player, 2);
    // The new player has the sound settings in effect, kept at once.
    EXPECT_EQ(players[2].volume, 30);
    player_record saved = saved_player(2);
    EXPECT_EQ(saved.in_use, 1);
    EXPECT_EQ(saved.volume, 30);
    EXPECT_EQ(saved.sound_off, 0);
    // The gain is the volume in hundredths: 30 gives 0.3.
    EXPECT_FLOAT_EQ(listener_gain(), 0.3f);
    EXPECT_EQ(active_picture.picture, get_image(98));
    EXPECT_TRUE(shown_text("Switch players:"));
    ASSERT_TRUE(is_shown(&switch_pictures[0]));

    // Back to the first player, by its picture.
    players[0].volume = 80;
    click_widget(&switch_pictures[0]);
    settle();
    EXPECT_EQ(top_screen(), &players_screen);
    EXPECT_EQ(active_player, 0);
    EXPECT_FLOAT_EQ(listener_gain(), 0.8f);
    // The first byte of players.dat is the active slot, so the switch itself was saved.
    EXPECT_EQ(read_bytes(std::string(save_folder()) + "players.dat")[0], 0);
    EXPECT_EQ(active_picture.picture, get_image(90));
    EXPECT_TRUE(is_shown(&switch_pictures[2]));
    EXPECT_FALSE(is_shown(&switch_pictures[0]));
}

TEST_F(PlayerScreens, ANewPlayerWithSoundOffKeepsItOff)
{
    make_players({3}, 3);
    players[3].sound_off = 1;
    // The volume is set although sound is off, to check that the two are carried over separately:
    // the new player keeps 64 while the gain is 0.
    players[3].volume = 64;
    apply_player_sound(players[3]);
    after_create = &players_screen;
    go_to(&create_player_screen);
    click_widget(&slot_pictures[0]);
    settle();
    EXPECT_EQ(active_player, 0);
    player_record saved = saved_player(0);
    EXPECT_EQ(saved.sound_off, 1);
    EXPECT_EQ(saved.volume, 64);
    EXPECT_FLOAT_EQ(listener_gain(), 0.0f);
}

// A profile picked and the game quit before anything else was saved: the
// next start finds it.
TEST_F(PlayerScreens, ANewProfileSurvivesAnImmediateQuit)
{
    // With nothing set here, creating a player leads to the title instead of the players screen.
    after_create = nullptr;
    go_to(&create_player_screen);
    for (int k = 0; k < 4; k++)
        EXPECT_TRUE(is_shown(&slot_pictures[k])) << k;
    click_widget(&slot_pictures[1]);
    // The title follows; Escape there quits the game.
    ASSERT_TRUE(reaches(&title_screen));
    // The screen change has to finish first, so that Escape is handled by the title.
    settle();
    send_key(hkey_escape);
    ASSERT_TRUE(runs_until_quit());
    // A plain quit and not a restart asked for by the game; the harness does the restart itself in
    // the next step.
    EXPECT_FALSE(restart_requested);
    restart_game_in_harness();
    EXPECT_EQ(active_player, 1);
    EXPECT_EQ(players[1].in_use, 1);
    // Nobody was active when the profile was made, so it has the starting volume of 50.
    EXPECT_EQ(players[1].volume, 50);
    for (int k : {0, 2, 3})
        EXPECT_EQ(players[k].in_use, 0) << k;
}

} // namespace
