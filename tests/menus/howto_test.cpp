// "How to play" in the real game window: opened by the title's button (by
// mouse, and by Tab and Enter) and by F1 on every menu screen, back to that
// same screen by "Back" and by Escape, keeping what that screen had to show;
// its texts word for word, its drawn pictures at known points, its layout and
// the title's in every virtual size. (Its readability with the other menus:
// looks_test.cpp.)
#include "menu_look.h"
#include "screen_steps.h"

#include "core/state.h"
#include "gfx/vres.h"
#include "menus/credits.h"
#include "menus/howto.h"
#include "menus/logo.h"
#include "menus/options.h"
#include "menus/players.h"
#include "menus/playmenu.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/tutorial.h"
#include "save/players.h"
#include "save/scores.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

class HowTo : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_game();
        current_player()->tutorial_step = 3;
        current_player()->progress = scores_unlocked;
    }
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }
};

const char* const layout_names[4] = {"480x320", "576x324", "480x360", "480x300"};

// ---- opening -----------------------------------------------------------------

TEST_F(HowTo, TheTitlesButtonOpensItByMouseAndByKeyboard)
{
    for (bool by_keys : {false, true}) {
        SCOPED_TRACE(by_keys ? "Tab, Enter" : "click");
        go_to(&title_screen);
        ASSERT_TRUE(is_shown(&title_howto));
        EXPECT_EQ(shown_text("How to play"), &title_howto);
        if (by_keys) {
            send_key(hkey_tab);
            send_key(hkey_tab);
            ASSERT_EQ(focused_widget, &title_howto) << "the second stop, right of the play button";
            send_key(hkey_enter);
        } else {
            click_widget(&title_howto);
        }
        EXPECT_TRUE(reaches(&howto_screen));
        settle();
        EXPECT_EQ(howto_return, &title_screen);
        EXPECT_EQ(howto_page, 0);
        click_widget(&howto_back);
        EXPECT_TRUE(reaches(&title_screen));
        settle();
    }
}

// Each menu screen, F1 on it, then "Back" or Escape (in turn), and the same
// screen again.
TEST_F(HowTo, F1OpensItOnEveryMenuAndItReturnsThere)
{
    struct {
        const char* name;
        screen* s;
    } menus[] = {
        {"title", &title_screen},     {"play menu", &playmenu_screen},
        {"players", &players_screen}, {"create player", &create_player_screen},
        {"erase player", &erase_player_screen}, {"options", &options_screen},
        {"high scores", &scores_screen},        {"credits", &credits_screen},
    };
    for (auto& m : menus) {
        for (bool by_escape : {false, true}) {
            SCOPED_TRACE(std::string(m.name) + (by_escape ? ", Escape" : ", Back"));
            final_score = -1;
            go_to(m.s);
            send_key(hkey_f1);
            EXPECT_TRUE(reaches(&howto_screen));
            settle();
            EXPECT_EQ(howto_return, m.s);
            // F1 again has nothing more to open.
            send_key(hkey_f1);
            EXPECT_FALSE(screen_transition_running());
            if (by_escape)
                send_key(hkey_escape);
            else
                click_widget(&howto_back);
            EXPECT_TRUE(reaches(m.s));
            settle();
            EXPECT_FALSE(quit_requested);
        }
    }
}

// A score just entered is in the table once, still marked, when the player
// comes back from "How to play"; leaving the table then still unlocks the
// Move Challenge it earned.
TEST_F(HowTo, TheHighScoresComeBackWithTheScoreJustEntered)
{
    reset_scores();
    final_score = 5000;
    go_to(&scores_screen);
    ASSERT_EQ(marked_row, 0);
    ASSERT_EQ(scores_title.text, "New Record!");
    send_key(hkey_f1);
    ASSERT_TRUE(reaches(&howto_screen));
    settle();
    send_key(hkey_escape);
    ASSERT_TRUE(reaches(&scores_screen));
    settle();
    EXPECT_EQ(marked_row, 0);
    EXPECT_EQ(scores_title.text, "New Record!");
    int copies = 0;
    for (const score_entry& e : high_scores)
        copies += e.score == 5000;
    EXPECT_EQ(copies, 1) << "entered again on the way back";
    EXPECT_EQ(row_score[1].text, std::to_string(high_scores[1].score));
    send_key(hkey_escape);
    EXPECT_TRUE(reaches(&unlock_screen)) << "the score's unlock was lost";
    settle();
    EXPECT_EQ(final_score, -1);
}

// "Begin!" with nobody in the slot asks for a profile, which then leads to
// the lessons; a look at "How to play" on the way keeps that.
TEST_F(HowTo, TheNewProfileStillLeadsToTheLessons)
{
    close_game();
    open_game(false);
    go_to(&title_screen);
    click_widget(&title_play);
    ASSERT_TRUE(reaches(&create_player_screen));
    settle();
    ASSERT_EQ(after_create, &tutorial_screen);
    send_key(hkey_f1);
    ASSERT_TRUE(reaches(&howto_screen));
    settle();
    click_widget(&howto_back);
    ASSERT_TRUE(reaches(&create_player_screen));
    settle();
    EXPECT_EQ(after_create, &tutorial_screen);
    // Leaving the create screen otherwise still forgets it.
    send_key(hkey_escape);
    ASSERT_TRUE(reaches(&title_screen));
    settle();
    EXPECT_EQ(after_create, nullptr);
}

// ---- texts -------------------------------------------------------------------

const std::vector<std::string> board_texts = {
    "Drag a tile to move its whole row or column. A tile pushed off one edge comes back at the other.",
    "Join the two stations with track; it cannot cross water. Then the train rides it.",
    "Join the blue stations as well: in the challenges that earns more time or more moves.",
    "A flower left on the square of its own colour when the track is done earns 10 bonus points.",
};
const std::vector<std::string> control_texts = {
    "Press on a tile and drag it sideways or up and down. Click the buttons of the menus.",
    "Arrows", "Move the cursor frame on the board.",
    "Shift+arrow, Space+arrow", "Move the cursor's row or column one cell.",
    "Ctrl+Z, Backspace", "Take back a move in Practice.",
    "H", "Show a hint in Practice.",
    "Tab, Shift+Tab", "Move the yellow focus frame in the menus.",
    "Enter, Space", "Press the framed button.",
    "Escape", "Leave the screen; on the title it quits.",
    "F1", "How to play, on any menu.",
};

// Every text shown, in drawing order.
std::vector<std::string> shown_texts()
{
    std::vector<std::string> out;
    for (widget* w : shown_widgets)
        if (msg* m = dynamic_cast<msg*>(w))
            out.push_back(m->text);
    return out;
}

bool has(const std::vector<std::string>& all, const std::string& t)
{
    for (const std::string& s : all)
        if (s == t)
            return true;
    return false;
}

// "Next" turns to the controls, "Previous" back; Enter on the framed page
// button does the same as a click. Each page shows its own texts and none
// of the other's.
TEST_F(HowTo, EachPageShowsItsTextsWordForWord)
{
    go_to(&howto_screen);
    struct {
        int page;
        const char* turn;
        const std::vector<std::string>* mine;
        const std::vector<std::string>* other;
    } pages[] = {{0, "Next", &board_texts, &control_texts}, {1, "Previous", &control_texts, &board_texts},
                 {0, "Next", &board_texts, &control_texts}};
    for (int i = 0; i < 3; i++) {
        auto& p = pages[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(howto_page, p.page);
        std::vector<std::string> all = shown_texts();
        for (const char* fixed : {"How to play", "Back"})
            EXPECT_TRUE(has(all, fixed)) << fixed;
        EXPECT_EQ(howto_turn.text, p.turn);
        EXPECT_TRUE(shown_text(p.turn));
        for (const std::string& t : *p.mine)
            EXPECT_TRUE(shown_text(t)) << "missing: \"" << t << "\"";
        for (const std::string& t : *p.other)
            EXPECT_FALSE(has(all, t)) << "from the other page: \"" << t << "\"";
        EXPECT_EQ(all.size(), p.mine->size() + 3) << "nothing else is written on the page";
        if (i == 0) {
            click_widget(&howto_turn);
        } else {
            send_key(hkey_tab);
            send_key(hkey_tab);
            ASSERT_EQ(focused_widget, &howto_turn) << "Back first, then the page button";
            send_key(hkey_enter);
        }
        EXPECT_FALSE(screen_transition_running()) << "a page turns without a change of screen";
    }
}

// ---- pictures ----------------------------------------------------------------

// The mean colour of a square of virtual pixels.
rgba mean_colour(const framebuffer_copy& f, float x, float y, float side)
{
    float s = viewport_width / virtual_width;
    long sum[3] = {0, 0, 0}, n = 0;
    for (int py = (int)(viewport_y + y * s); py < (int)(viewport_y + (y + side) * s); py++)
        for (int px = (int)(viewport_x + x * s); px < (int)(viewport_x + (x + side) * s); px++) {
            rgba p = f.px(px, py);
            sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, n++;
        }
    if (n == 0)
        return {0, 0, 0, 0};
    return {(uint8_t)(sum[0] / n), (uint8_t)(sum[1] / n), (uint8_t)(sum[2] / n), 255};
}

int spread(rgba a, rgba b)
{
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct box {
    float x0, y0, x1, y1;
};
box box_of(const widget* w)
{
    return {w->x, w->y, w->x + w->w, w->y + w->h};
}
bool overlap(box a, box b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// What a cell of a picture shows, by its mean colour: mostly grass green,
// red or blue, the hand's skin, or the bare sheet the pages are written on.
enum hue { green, red, blue, skin, sheet };
bool looks(rgba p, hue h)
{
    switch (h) {
    case green: return p.g > p.r + 15 && p.g > p.b + 25;
    case red: return p.r > p.g + 40 && p.r > p.b + 40;
    case blue: return p.b > p.r + 40 && p.b > p.g + 10;
    case skin: return p.r > 190 && p.r > p.g + 10 && p.g > p.b + 15;
    case sheet: return p.r > 225 && p.g > 220 && p.b > 200 && p.r - p.b < 30;
    }
    return false;
}

// The cells of each picture (their bottom-left corners in virtual pixels
// from the picture's, and their side) and what they show; the same places
// show the bare sheet on the other page, so it is the pictures that are
// drawn there.
TEST_F(HowTo, ThePicturesAreDrawnWhereTheyStand)
{
    const float c = howto_cell, s = 22, strip_y = 24 - s / 2, after = 3 * c + 16;
    struct {
        const char* what;
        int picture;
        float x, y, side;
        hue h;
    } cells[] = {
        {"the empty land in the ring after the drag", 0, after + c, c, c, green},
        {"the hand's finger, pointing up at the middle of the lit row", 0, 1.5f * c - 2, c, 4, skin},
        {"a track cell between the stations", 1, s, strip_y, s, green},
        {"the last one before the right station", 1, 3 * s, strip_y, s, green},
        {"the blue line's first track cell", 2, s, strip_y, s, green},
        {"its second", 2, 2 * s, strip_y, s, green},
        {"the red square under its flower", 3, 0, strip_y, s, red},
        {"the empty blue square", 3, s, strip_y, s, blue},
        {"the blue flower on the water", 3, 2 * s, strip_y, s, blue},
    };
    // Cells inset by a pixel, off the grid lines.
    auto mean_of = [](const framebuffer_copy& f, vec2 at, float x, float y, float side) {
        return mean_colour(f, at.x + x + 1, at.y + y + 1, side - 2);
    };
    for (int layout : {0, 3}) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&howto_screen);
        framebuffer_copy board_page;
        copy_framebuffer(board_page);
        for (auto& k : cells) {
            rgba m = mean_of(board_page, board_picture_at[k.picture], k.x, k.y, k.side);
            EXPECT_TRUE(looks(m, k.h)) << k.what << ": " << (int)m.r << " " << (int)m.g << " " << (int)m.b;
        }
        // The stations: the blue pair on blue plots, the other on red ones;
        // the engine on the middle of the line is the first player's blue.
        auto blueness = [&](int picture, float x) {
            rgba m = mean_of(board_page, board_picture_at[picture], x, strip_y, s);
            return m.b - m.r;
        };
        EXPECT_GT(blueness(2, 0), blueness(1, 0) + 40) << "the left stations";
        EXPECT_GT(blueness(2, 3 * s), blueness(1, 4 * s) + 40) << "the right stations";
        EXPECT_GT(blueness(1, 2 * s), blueness(1, s) + 15) << "no engine on the line";
        // The arrows: the drag's, pointing right between the two boards, and
        // the flower's, pointing left over the squares; each by a pixel of
        // its shaft and one of its head beside the shaft.
        struct {
            const char* what;
            int picture;
            float tip, y, dir;
        } arrows[] = {{"the drag's arrow", 0, 3 * c + 13, 1.5f * c, 1},
                      {"the flower's arrow", 3, 1.5f * s + 3, strip_y + s + 5, -1}};
        for (auto& a : arrows) {
            vec2 at = board_picture_at[a.picture];
            float x = at.x + a.tip, y = at.y + a.y;
            rgba shaft = mean_colour(board_page, x - a.dir * 8.5f, y - 0.5f, 1);
            rgba head = mean_colour(board_page, x - a.dir * 4.5f - 0.5f, y + 1.6f, 1);
            rgba above = mean_colour(board_page, x - a.dir * 4.5f - 0.5f, y + 5.5f, 1);
            EXPECT_TRUE(looks(shaft, red)) << a.what << ": no shaft";
            EXPECT_TRUE(looks(head, red)) << a.what << ": no head";
            EXPECT_FALSE(looks(above, red)) << a.what << ": too tall";
        }

        // The grid lines of both boards, as the board view draws them: each
        // darker than the grass on either side of it (along the top of the
        // top row, above its track).
        for (float board : {0.0f, after})
            for (int i = 1; i < 3; i++) {
                vec2 at = board_picture_at[0];
                float lx = at.x + board + i * c, ly = at.y + 3 * c - 3;
                auto lum = [](rgba p) { return p.r + p.g + p.b; };
                int line = lum(mean_colour(board_page, lx - 0.5f, ly, 1));
                int left = lum(mean_colour(board_page, lx - 3, ly, 1));
                int right = lum(mean_colour(board_page, lx + 2, ly, 1));
                EXPECT_LT(line + 60, std::min(left, right)) << "no grid line " << i << " at " << board;
            }

        // The drag of the middle row: before it the empty cell is on the
        // left and the two vertical tracks right of it; after it the track
        // that left the right edge has come back on the left, and the empty
        // cell is in the middle.
        auto row_cell = [&](float board, int col) {
            return mean_of(board_page, board_picture_at[0], board + col * c, c, c);
        };
        struct {
            float board;
            int empty, track1, track2;
        } rows[] = {{0, 0, 1, 2}, {after, 1, 0, 2}};
        for (auto& r : rows) {
            SCOPED_TRACE(r.board == 0 ? "before the drag" : "after it");
            EXPECT_LT(spread(row_cell(r.board, r.track1), row_cell(r.board, r.track2)), 8);
            EXPECT_GT(spread(row_cell(r.board, r.empty), row_cell(r.board, r.track1)), 15);
            EXPECT_GT(spread(row_cell(r.board, r.empty), row_cell(r.board, r.track2)), 15);
        }

        click_widget(&howto_turn);
        framebuffer_copy controls_page;
        copy_framebuffer(controls_page);
        for (auto& k : cells) {
            vec2 at = board_picture_at[k.picture];
            // The mouse's picture and the widgets may stand there.
            bool under_text = overlap({mouse_picture_at.x, mouse_picture_at.y, mouse_picture_at.x + 32,
                                       mouse_picture_at.y + 44},
                                      {at.x + k.x, at.y + k.y, at.x + k.x + k.side, at.y + k.y + k.side});
            for (widget* w : shown_widgets) {
                box b = {w->x, w->y, w->x + w->w, w->y + w->h};
                under_text |= overlap(b, {at.x + k.x, at.y + k.y, at.x + k.x + k.side, at.y + k.y + k.side});
            }
            rgba m = mean_of(controls_page, at, k.x, k.y, k.side);
            if (!under_text)
                EXPECT_TRUE(looks(m, sheet)) << k.what << " is still drawn on the controls";
        }
        // The mouse: its left button red, its right one pale.
        rgba left_button = mean_colour(controls_page, mouse_picture_at.x + 8, mouse_picture_at.y + 27, 4);
        rgba right_button = mean_colour(controls_page, mouse_picture_at.x + 20, mouse_picture_at.y + 27, 4);
        EXPECT_TRUE(looks(left_button, red)) << (int)left_button.r << " " << (int)left_button.g;
        EXPECT_GT(right_button.r + right_button.g + right_button.b, 600);
        EXPECT_LT(std::abs(right_button.r - right_button.b), 30) << "the right button is lit too";
        save_screen(std::string("howto_pictures_") + layout_names[layout]);
    }
}

// ---- layout ------------------------------------------------------------------

// No two shown widgets overlap, and each but `free` stands inside `inside`.
void expect_apart(box inside, const widget* free = nullptr)
{
    std::vector<widget*> shown(shown_widgets.begin(), shown_widgets.end());
    for (size_t i = 0; i < shown.size(); i++) {
        const msg* m = dynamic_cast<const msg*>(shown[i]);
        std::string name = m ? m->text : "a picture";
        box b = box_of(shown[i]);
        EXPECT_TRUE(shown[i] == free ||
                    (b.x0 >= inside.x0 && b.y0 >= inside.y0 && b.x1 <= inside.x1 && b.y1 <= inside.y1))
            << "\"" << name << "\" at " << b.x0 << ", " << b.y0 << " to " << b.x1 << ", " << b.y1;
        for (size_t k = i + 1; k < shown.size(); k++) {
            const msg* o = dynamic_cast<const msg*>(shown[k]);
            EXPECT_FALSE(overlap(b, box_of(shown[k])))
                << "\"" << name << "\" and \"" << (o ? o->text : "a picture") << "\"";
        }
    }
}

// The title's six buttons stay clear of one another, of the painted
// railway (the left column and the bottom row of 48-pixel cells), of the
// logo and its words, and of the title picture; the new one stands right
// of the play button, over "Options".
TEST_F(HowTo, TheTitleKeepsItsLayoutInEverySize)
{
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&title_screen);
        float w = virtual_width, h = virtual_height;
        EXPECT_FLOAT_EQ(title_howto.x, title_options.x);
        EXPECT_FLOAT_EQ(title_howto.y, title_play.y);
        EXPECT_FLOAT_EQ(title_howto.w, 116);
        EXPECT_TRUE(title_howto.centred);
        EXPECT_EQ(title_howto.hover_colour.a, 0) << "the default colours, as the other small buttons";
        expect_apart({48, 48, w, h});
        box logo = {logo_pos.x - 40, logo_pos.y - 48, logo_pos.x + 40, logo_pos.y + 20};
        // The title picture: 108 high, centred between the play button's
        // top and the top of the screen.
        float picture_mid = (title_play.y + title_play.h + h) / 2;
        box picture = {(w + 48) / 2 - 184, picture_mid - 54, (w + 48) / 2 + 184, picture_mid + 54};
        for (button* b : {&title_play, &title_players, &title_options, &title_scores, &title_quit, &title_howto}) {
            SCOPED_TRACE(b->text);
            EXPECT_FALSE(overlap(box_of(b), logo));
            EXPECT_FALSE(overlap(box_of(b), picture));
        }
    }
}

// Both pages in every size: nothing overlaps, everything stands on the
// screen above its foot, and the texts keep to the right of the pictures.
TEST_F(HowTo, BothPagesFitEverySize)
{
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&howto_screen);
        for (int page = 0; page < howto_pages; page++) {
            SCOPED_TRACE(page);
            ASSERT_EQ(howto_page, page);
            // The heading stands where every menu's does, its box reaching
            // past the top.
            expect_apart({0, 0, virtual_width, virtual_height}, &howto_title);
            EXPECT_LT(howto_title.y + howto_title.line_height(), virtual_height);
            const std::vector<std::string>& texts = page == 0 ? board_texts : control_texts;
            for (const std::string& t : texts) {
                msg* m = shown_text(t);
                ASSERT_TRUE(m) << t;
                EXPECT_GT(m->y, howto_back.y + howto_back.h) << t;
                EXPECT_LT(m->y + m->h, howto_title.y) << t;
            }
            if (page == 0) {
                for (int k = 0; k < board_tips; k++) {
                    vec2 at = board_picture_at[k];
                    EXPECT_GT(board_tip[k].x, at.x + 6 * howto_cell + 16) << "over picture " << k;
                    EXPECT_GT(at.y, howto_back.y + howto_back.h);
                    EXPECT_LT(at.y + 48, howto_title.y);
                }
            } else {
                EXPECT_GT(mouse_tip.x, mouse_picture_at.x + 32);
                EXPECT_LT(mouse_picture_at.y + 44, howto_title.y);
                EXPECT_GT(mouse_picture_at.y, key_name[0].y + key_name[0].h);
            }
            save_screen(std::string("howto_") + std::to_string(page) + "_" + layout_names[layout]);
            click_widget(&howto_turn);
        }
    }
}

} // namespace
