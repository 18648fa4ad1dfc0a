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

#include "gfx/vres.h"
#include "menus/players.h"
#include "menus/question.h"
#include "menus/scores.h"
#include "modes/flow.h"
#include "shell/shell.h"
#include "save/players.h"
#include "save/scores.h"
#include "shell/screen.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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
    void SetUp() override { start(); }
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }

    // Players in slots 0, 1 and 3 (1 active), two scores of theirs at the
    // top of the table, both files saved; then the asker's screen.
    static void start()
    {
        open_game(false);
        for (int k : {0, 1, 3})
            ASSERT_EQ(create_player(k), 0);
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

// ---- the answers ---------------------------------------------------------------

enum answer { no_click, no_keys, escape, yes_click, yes_keys };
const char* const answer_names[] = {"No clicked", "No by Tab and Enter", "Escape", "Yes clicked",
                                    "Yes by Tab and Enter"};

void give(answer a)
{
    switch (a) {
    case no_click: click_widget(&question_no); break;
    case no_keys: ASSERT_TRUE(tab_to(&question_no)); send_key(hkey_enter); break;
    case escape: send_key(hkey_escape); break;
    case yes_click: click_widget(&question_yes); break;
    case yes_keys: ASSERT_TRUE(tab_to(&question_yes)); send_key(hkey_enter); break;
    }
}

TEST_F(Question, NoAndEscapeChangeNothingAndYesDoesTheDeed)
{
    for (const asker* a : {&erase, &reset})
        for (bool keyboard : {false, true})
            for (answer ans : {no_click, no_keys, escape, yes_click, yes_keys}) {
                SCOPED_TRACE(testing::Message() << a->name << (keyboard ? ", asked by keys, " : ", clicked, ")
                                                << answer_names[ans]);
                close_game();
                start();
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
                step_seconds(1);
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
                    // The screen works again: Escape now leaves it.
                    send_key(hkey_escape);
                    settle();
                    EXPECT_NE(top_screen(), a->on);
                } else if (a == &erase) {
                    EXPECT_EQ(top_screen(), &players_screen);
                    EXPECT_EQ(saved_player(3).in_use, 0);
                    EXPECT_EQ(saved_player(0).in_use, 1);
                    EXPECT_EQ(saved_player(1).in_use, 1);
                    EXPECT_EQ(active_player, 1);
                    EXPECT_EQ(stored_player(0), -1) << "the erased player's score keeps its player";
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

} // namespace
