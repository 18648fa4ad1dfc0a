// The question before erasing a player and before resetting the high
// scores, in the real game: asked with the pointer and from the keyboard,
// "No" and Escape leave players.dat and scores.dat byte for byte as they
// were and the screen where it was, "Yes" erases or resets; while it is
// open nothing behind it answers; and its plate, words and buttons stand
// where they should and read well in all four layouts. Each frame looked
// at is written to build/screenshots/.
#include "menu_look.h"
#include "modes_kit.h"
#include "screen_steps.h"
#include "testkit.h"
#include "widget_table.h"

#include "gfx/font.h"
#include "gfx/vres.h"
#include "menus/players.h"
#include "menus/question.h"
#include "menus/scores.h"
#include "modes/flow.h"
#include "save/savefile.h"
#include "save/players.h"
#include "save/scores.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const layout_names[4] = {"480x320", "576x324", "480x360", "480x300"};

// What asks, and where.
struct asker {
    const char* name;
    screen* on;
    widget* button;   // the widget whose press asks
    widget* elsewhere; // another button of the screen, which must not answer meanwhile
    const char* words;
};

const asker erase = {"erase", &erase_player_screen, &slot_pictures[3], &slot_cancel,
                     "Erase this player and all their progress?"};
const asker reset = {"reset", &scores_screen, &scores_reset, &scores_done, "Reset every high score?"};

std::string file(const char* name)
{
    return std::string(save_folder()) + name;
}

// Slot k of scores.dat: its score and its player.
uint32_t stored_score(int k)
{
    std::vector<unsigned char> b = read_bytes(file("scores.dat"));
    uint32_t v = 0;
    if (b.size() == 128)
        std::memcpy(&v, &b[16 * k], 4);
    return v;
}
int32_t stored_player(int k)
{
    std::vector<unsigned char> b = read_bytes(file("scores.dat"));
    int32_t v = 0;
    if (b.size() == 128)
        std::memcpy(&v, &b[16 * k + 4], 4);
    return v;
}

// Tab until w has the focus; whether it came.
bool tab_to(const widget* w)
{
    for (int i = 0; i < 20 && focused_widget != w; i++)
        send_key(hkey_tab);
    return focused_widget == w;
}

class Question : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_game(false);
        fill_files();
    }
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }

    // Players in slots 0, 1 and 3 (1 active), two scores of theirs at the
    // top of the table, both files saved.
    static void fill_files()
    {
        for (int k : {0, 1, 3}) {
            if (!players[k].in_use) {
                ASSERT_EQ(create_player(k), 0);
            }
        }
        ASSERT_EQ(switch_player(1), 0);
        high_scores[0] = {900, 3, 1400000000};
        high_scores[1] = {800, 1, 1400000000};
        ASSERT_EQ(save_scores(), 0);
    }

    static void ask_by(const asker& a, bool keyboard)
    {
        if (keyboard) {
            ASSERT_TRUE(tab_to(a.button));
            send_key(hkey_enter);
        } else {
            click_widget(a.button);
        }
        step();
    }
};

// ---- table ---------------------------------------------------------------------

// The question's layout: its plate centred on (cx, cy), as wide as the
// words (their line boxes 8 wider) or the two 96-unit buttons 16 apart,
// whichever is more, 10 inside it all round, and as high as the words, 4,
// the buttons and that padding, or `tall`; the words wrap at the screen's
// width less 14 a side, over "Yes" (left) and "No" (right) either side of
// the middle. The screen's own widgets stay as they were. The values wl
// (the words' one line, in whole units, by the game's font), th and bh
// (the words' and a button's heights) come from the font.
widget_table question_table(const char* state, const char* words, std::vector<table_value> where,
                            const std::vector<widget*>& screen_widgets)
{
    font_scale = question_text.used_scale();
    float wl = std::floor(measure_text(game_font, words, (int)std::strlen(words)));
    std::vector<table_value> values = where;
    values.insert(values.end(), {{"wl", std::to_string(wl)},
                                 {"th", std::to_string(question_text.h)},
                                 {"bh", std::to_string(question_yes.h)},
                                 {"pw", "max(wl + 8, 2 * 96 + 16) + 2 * 10"},
                                 {"ph", "max(10 + th + 4 + bh + 10, tall)"},
                                 {"bottom", "cy - (th + 4 + bh) / 2"}});
    return {"question",
            state,
            values,
            {
                {"plate", &question_card, true, {}, "cx - pw/2", "cy - ph/2", "pw", "depth 0.5, height ph"},
                {"words", &question_text, true, words, "cx - (W - 28) / 2", "bottom + bh + 4", "W - 28",
                 "centred, depth 0.6"},
                {"Yes", &question_yes, true, "Yes", "cx - 8 - 96", "bottom", "96", "centred, depth 0.6"},
                {"No", &question_no, true, "No", "cx + 8", "bottom", "96", "centred, depth 0.6"},
            },
            screen_widgets};
}

// Asked on the erase-player screen by slot 3's picture, and by "Reset" on
// the high-score screen, in every layout.
TEST_F(Question, TheTableInEveryLayout)
{
    for (int layout = 0; layout < 4; layout++) {
        use_layout(layout);
        for (const asker* a : {&erase, &reset}) {
            go_to(a->on);
            std::vector<widget*> before(shown_widgets.begin(), shown_widgets.end());
            click_widget(a->button);
            step();
            ASSERT_TRUE(question_open());
            // Between "Cancel" and the pictures' boxes; over rows 2 to 5 of
            // the table, as high as they are.
            std::vector<table_value> where =
                a == &erase ? std::vector<table_value>{{"cx", "(W + 48) / 2"},
                                                       {"cy", "(4 + " + std::to_string(slot_cancel.h) + " + 140 - 4) / 2"},
                                                       {"tall", "0"}}
                            : std::vector<table_value>{{"y0", "H - H/6 - 48"},
                                                       {"top", "y0 - 2 * 22 + " + std::to_string(score_heading.h)},
                                                       {"bottom_row", "y0 - 5 * 22"},
                                                       {"cx", "W/2"},
                                                       {"cy", "(top + bottom_row) / 2"},
                                                       {"tall", "top - bottom_row"}};
            expect_table(question_table(a->name, a->words, where, before));
            click_widget(&question_no);
            step();
            EXPECT_FALSE(question_open());
        }
    }
}

// ---- the answers ---------------------------------------------------------------

enum answer { no_click, no_keys, escape, yes_click, yes_keys };
const char* const answer_names[] = {"No clicked", "No by Tab and Enter", "Escape", "Yes clicked",
                                    "Yes by Tab and Enter"};

void give(answer a)
{
    switch (a) {
    case no_click: click_widget(&question_no); break;
    case no_keys: {
        ASSERT_TRUE(tab_to(&question_no));
        send_key(hkey_enter);
        break;
    }
    case escape: send_key(hkey_escape); break;
    case yes_click: click_widget(&question_yes); break;
    case yes_keys: {
        ASSERT_TRUE(tab_to(&question_yes));
        send_key(hkey_enter);
        break;
    }
    }
}

TEST_F(Question, NoAndEscapeChangeNothingAndYesDoesTheDeed)
{
    // Asked with the pointer and answered with it, or both from the
    // keyboard; Escape either way.
    struct way {
        bool keyboard;
        answer ans;
    } ways[] = {{false, no_click}, {false, escape}, {false, yes_click},
                {true, no_keys},   {true, escape},  {true, yes_keys}};
    for (const asker* a : {&erase, &reset})
        for (way wy : ways) {
            bool keyboard = wy.keyboard;
            answer ans = wy.ans;
            SCOPED_TRACE(testing::Message() << a->name << (keyboard ? ", asked by keys, " : ", clicked, ")
                                            << answer_names[ans]);
            fill_files();
            go_to(a->on);
            std::vector<unsigned char> players_before = read_bytes(file("players.dat"));
            std::vector<unsigned char> scores_before = read_bytes(file("scores.dat"));
            ASSERT_EQ(players_before.size(), 88u);
            ASSERT_EQ(scores_before.size(), 128u);

            ask_by(*a, keyboard);
            ASSERT_TRUE(question_open());
            EXPECT_TRUE(is_shown(&question_card));
            EXPECT_EQ(shown_text(a->words), &question_text);
            EXPECT_EQ(shown_text("Yes"), &question_yes);
            EXPECT_EQ(shown_text("No"), &question_no);
            // From the keyboard the focus waits on the harmless answer.
            EXPECT_EQ(focused_widget, keyboard ? &question_no : nullptr);

            // Nothing behind the question answers: Tab goes between
            // the two answers only, the screen's other button neither
            // lights up nor acts, and the asking one asks nothing more.
            for (int i = 0; i < 3; i++) {
                send_key(hkey_tab);
                EXPECT_TRUE(focused_widget == &question_yes || focused_widget == &question_no);
            }
            click_widget(a->elsewhere);
            EXPECT_NE(hovered_widget, a->elsewhere);
            click_widget(a->button);
            EXPECT_FALSE(screen_transition_running());
            EXPECT_EQ(top_screen(), a->on);
            ASSERT_TRUE(question_open());
            EXPECT_EQ(read_bytes(file("players.dat")), players_before);
            EXPECT_EQ(read_bytes(file("scores.dat")), scores_before);

            give(ans);
            settle();
            EXPECT_FALSE(question_open());
            EXPECT_FALSE(is_shown(&question_yes));
            EXPECT_FALSE(is_shown(&question_no));
            EXPECT_FALSE(is_shown(&question_text));
            if (ans == no_click || ans == no_keys || ans == escape) {
                EXPECT_EQ(top_screen(), a->on) << "the answer left the screen";
                EXPECT_EQ(read_bytes(file("players.dat")), players_before);
                EXPECT_EQ(read_bytes(file("scores.dat")), scores_before);
                EXPECT_EQ(players[3].in_use, 1);
                EXPECT_EQ(high_scores[0].score, 900u);
                if (ans == no_keys && keyboard) {
                    EXPECT_EQ(focused_widget, a->button) << "the focus is not back on what asked";
                }
                // What asked works again, and asks again.
                click_widget(a->button);
                EXPECT_TRUE(question_open());
                close_question();
            } else if (a == &erase) {
                EXPECT_EQ(top_screen(), &players_screen);
                EXPECT_EQ(saved_player(3).in_use, 0);
                EXPECT_EQ(saved_player(0).in_use, 1);
                EXPECT_EQ(saved_player(1).in_use, 1);
                EXPECT_EQ(active_player, 1);
                EXPECT_EQ(stored_player(0), -1) << "the erased player's score still names them";
                EXPECT_EQ(stored_player(1), 1);
                EXPECT_EQ(stored_score(0), 900u);
            } else {
                EXPECT_EQ(top_screen(), &scores_screen);
                EXPECT_EQ(read_bytes(file("players.dat")), players_before);
                const uint32_t defaults[8] = {750, 625, 500, 400, 300, 225, 150, 75};
                for (int k = 0; k < 8; k++) {
                    EXPECT_EQ(stored_score(k), defaults[k]) << k;
                    EXPECT_EQ(stored_player(k), -1) << k;
                }
                EXPECT_EQ(row_score[0].text, "750");
            }
        }
}

// "Yes" erases the player whose picture asked, and no other: with all four
// slots taken, each one in turn.
TEST_F(Question, YesErasesThePlayerWhosePictureAsked)
{
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        for (int j = 0; j < 4; j++) {
            if (!players[j].in_use) {
                ASSERT_EQ(create_player(j), 0);
            }
        }
        go_to(&erase_player_screen);
        click_widget(&slot_pictures[k]);
        ASSERT_TRUE(question_open());
        click_widget(&question_yes);
        settle();
        for (int j = 0; j < 4; j++)
            EXPECT_EQ(saved_player(j).in_use, j != k) << "slot " << j;
    }
}

// ---- the look ------------------------------------------------------------------

struct box {
    float x, y, w, h;
};
box rect_of(const widget* w)
{
    return {w->x, w->y, w->w, w->h};
}
bool overlap(box a, box b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The framebuffer pixel at a virtual position.
rgba at(const framebuffer_copy& f, float x, float y)
{
    return f.px((int)std::floor(viewport_x + x * scale_factor), (int)std::floor(viewport_y + y * scale_factor));
}

int channel_gap(rgba a, rgba b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The darkest pixel of the frame within a widget's text lines.
int darkest_in(const framebuffer_copy& f, const msg& m)
{
    int least = 255 * 3;
    for (unsigned k = 0; k < m.line_widths.size(); k++) {
        vec2 o = m.line_origin(k);
        for (float y = o.y; y < o.y + m.line_height(); y += 1.0f / scale_factor)
            for (float x = o.x; x < o.x + m.line_widths[k]; x += 1.0f / scale_factor) {
                rgba p = at(f, x, y);
                least = std::min(least, p.r + p.g + p.b);
            }
    }
    return least;
}

// In every layout, on both screens: the plate where the screen has room
// for it (between the pictures and "Cancel"; over the table, below its
// headings and above the buttons), centred on what asked; the frame
// outside the plate and its shadow exactly as it was before the question;
// the plate's cream at its four sides and between the buttons, ink in the
// words and on both buttons; and every text on the plate at 4.5 : 1 or
// more against it.
TEST_F(Question, ThePlateStandsClearAndReadsInEveryLayout)
{
    const rgba cream = {246, 240, 226, 255};
    for (int layout = 0; layout < 4; layout++) {
        use_layout(layout);
        for (const asker* a : {&erase, &reset}) {
            SCOPED_TRACE(testing::Message() << layout_names[layout] << " " << a->name);
            go_to(a->on);
            click_widget(a->button);
            step();
            ASSERT_TRUE(question_open());
            framebuffer_copy with, before;
            copy_framebuffer(with);
            // The same frame without the question.
            std::set<widget*, widget_order> shown = shown_widgets;
            for (widget* w : {(widget*)&question_card, (widget*)&question_text, (widget*)&question_yes,
                              (widget*)&question_no})
                shown_widgets.erase(w);
            copy_framebuffer(before);
            shown_widgets = shown;
            save_screen(std::string("question_") + a->name + "_" + layout_names[layout]);

            box card = rect_of(&question_card);
            float W = virtual_width, H = virtual_height;
            EXPECT_GE(card.x, 0);
            EXPECT_GE(card.y, 0);
            EXPECT_LE(card.x + card.w + 2, W);
            EXPECT_LE(card.y + card.h, H);
            for (const widget* w : {(const widget*)&question_text, (const widget*)&question_yes,
                                    (const widget*)&question_no}) {
                const msg* m = static_cast<const msg*>(w);
                for (unsigned k = 0; k < m->line_widths.size(); k++) {
                    vec2 o = m->line_origin(k);
                    EXPECT_GE(o.x, card.x + 4) << m->text;
                    EXPECT_LE(o.x + m->line_widths[k], card.x + card.w - 4) << m->text;
                }
                EXPECT_GE(w->y, card.y) << m->text;
                EXPECT_LE(w->y + w->h, card.y + card.h) << m->text;
            }
            EXPECT_FALSE(overlap(rect_of(&question_yes), rect_of(&question_no)));
            EXPECT_LT(question_yes.x, question_no.x) << "\"Yes\" stands left of \"No\"";
            // The words and the buttons in the middle of the plate: the
            // buttons either side of its middle, as much room above the
            // words as below the buttons.
            float middle = card.x + card.w / 2;
            EXPECT_NEAR(middle - (question_yes.x + question_yes.w), question_no.x - middle, 0.5f);
            EXPECT_NEAR(question_yes.y - card.y, card.y + card.h - (question_text.y + question_text.h), 0.5f);
            EXPECT_GE(question_yes.y - card.y, 8);
            if (a == &erase) {
                EXPECT_NEAR(card.x + card.w / 2, (W + 48) / 2, 0.5f);
                for (const widget* w : {(const widget*)&slot_pictures[0], (const widget*)&slot_pictures[1],
                                        (const widget*)&slot_pictures[3], (const widget*)&slot_cancel,
                                        (const widget*)&erase_prompt, (const widget*)&erase_title})
                    EXPECT_FALSE(overlap(card, rect_of(w))) << "the plate covers a widget at " << w->x << ", " << w->y;
            } else {
                EXPECT_NEAR(card.x + card.w / 2, W / 2, 0.5f);
                // It covers the lines of the table's rows whole, or not at all.
                int covered = 0;
                for (int k = 0; k < 8; k++) {
                    box row = {row_score[k].x, row_score[k].y + 4, row_score[k].w, row_score[k].line_height()};
                    bool inside = row.y >= card.y - 0.5f && row.y + row.h <= card.y + card.h + 0.5f;
                    EXPECT_TRUE(inside || !overlap({card.x, card.y + 0.5f, card.w, card.h - 1}, row)) << "row " << k << " half covered";
                    covered += inside;
                }
                EXPECT_EQ(covered, 4);
                for (const widget* w : {(const widget*)&scores_title, (const widget*)&score_heading,
                                        (const widget*)&date_heading, (const widget*)&scores_done,
                                        (const widget*)&scores_reset})
                    EXPECT_FALSE(overlap(card, rect_of(w))) << "the plate covers a widget at " << w->x << ", " << w->y;
            }

            // Nothing changes outside the plate, its rim (a smoothed line
            // may reach a unit beyond) and its shadow.
            int changed = 0;
            for (int py = 0; py < with.height; py++)
                for (int px = 0; px < with.width; px++) {
                    float vx = (px + 0.5f - viewport_x) / scale_factor, vy = (py + 0.5f - viewport_y) / scale_factor;
                    if (vx >= card.x - 2 && vx < card.x + card.w + 4 && vy >= card.y - 4 && vy < card.y + card.h + 2)
                        continue;
                    changed += channel_gap(before.px(px, py), with.px(px, py)) > 0;
                }
            EXPECT_EQ(changed, 0) << "pixels changed outside the plate";

            // The plate's cream at its sides and between the buttons.
            float mid_y = card.y + card.h / 2, button_y = question_yes.y + question_yes.h / 2;
            const struct {
                const char* where;
                float x, y;
            } points[] = {{"left", card.x + 4, mid_y},
                          {"right", card.x + card.w - 4, mid_y},
                          {"bottom", card.x + card.w / 2, card.y + 3},
                          {"top", card.x + card.w / 2, card.y + card.h - 3},
                          {"between the buttons", (question_yes.x + question_yes.w + question_no.x) / 2, button_y}};
            for (auto p : points)
                EXPECT_LE(channel_gap(at(with, p.x, p.y), cream), 14) << p.where;
            for (const msg* m : {(const msg*)&question_text, (const msg*)&question_yes, (const msg*)&question_no})
                EXPECT_LT(darkest_in(with, *m), 150) << "no ink in \"" << m->text << "\"";

            std::vector<label_contrast> labels = measure_labels({&question_card});
            int read = 0;
            for (const label_contrast& l : labels) {
                if (l.text != a->words && l.text != "Yes" && l.text != "No")
                    continue;
                read++;
                printf("  %-6s %-8s %-44s behind %3d %3d %3d  ratio %5.2f\n", a->name, layout_names[layout],
                       ("\"" + l.text + "\"").c_str(), l.behind.r, l.behind.g, l.behind.b, l.ratio);
                EXPECT_GE(l.ratio, 4.5) << l.text;
            }
            EXPECT_EQ(read, 3);
            close_question();
        }
    }
}

} // namespace
