// The play screens as a player reads them, in all four layouts, by the
// pixels of the real drawn frame: the centre messages and the challenges'
// amount on their plates, Practice's move count, hint buttons and
// message, "Done" over the whole darkening of the results
// scenes, and the route bar's pins (the destination whole on the screen,
// the towns apart from a bar of their own red). Contrast is the WCAG ratio
// (menu_look's contrast_ratio). QUORRIN_SHOTS=folder writes the frames.
#include "core/state.h"
#include "menu_look.h"
#include "modes_kit.h"
#include "results_kit.h"

#include "board/board.h"
#include "board/play_globals.h"
#include "gfx/font.h"
#include "gfx/vres.h"
#include "modes/challenge.h"
#include "modes/flow.h"
#include "modes/hint.h"
#include "modes/practice.h"
#include "modes/race.h"
#include "modes/results.h"
#include "modes/results_scene.h"
#include "play/play.h"
#include "boardview/view.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

const char* const layout_names[4] = {"3_2", "16_9", "4_3", "300"};

// ---- pixels ------------------------------------------------------------------

// A rectangle of virtual units.
struct area {
    float x, y, w, h;
};

// Every framebuffer pixel of the ring between `inner` and `outer` units
// outside a, or inside a itself (outer 0).
void for_pixels(const area& a, float inner, float outer, const std::function<void(int, int)>& fn)
{
    auto wx = [](float x) { return (int)std::lround(viewport_x + x * scale_factor); };
    auto wy = [](float y) { return (int)std::lround(viewport_y + y * scale_factor); };
    float grow = outer > 0 ? outer : 0;
    int x0 = wx(a.x - grow), x1 = wx(a.x + a.w + grow), y0 = wy(a.y - grow), y1 = wy(a.y + a.h + grow);
    int ix0 = wx(a.x - inner), ix1 = wx(a.x + a.w + inner), iy0 = wy(a.y - inner), iy1 = wy(a.y + a.h + inner);
    for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
            bool in_hole = x >= ix0 && x < ix1 && y >= iy0 && y < iy1;
            if (outer > 0 && in_hole)
                continue;
            fn(x, y);
        }
}

// The text colour as drawn over a pixel: ink at its alpha over it.
rgba over(const vec4& ink, rgba p)
{
    auto mix = [&](float c, uint8_t b) { return (uint8_t)std::lround(255 * (ink.a * c + (1 - ink.a) * b / 255.0f)); };
    return {mix(ink.r, p.r), mix(ink.g, p.g), mix(ink.b, p.b), 255};
}

struct reading {
    double worst;  // the lowest contrast of the text against a pixel around it
    double inked;  // the highest contrast of a pixel of the text against those around it
    rgba at_worst; // the pixel that gave the lowest
};

// How the text in block a (ink in colour ink) stands out from what is drawn
// 1 to 3 units around it.
reading read_text(const framebuffer_copy& f, const area& a, const vec4& ink)
{
    reading r = {100, 0, {0, 0, 0, 0}};
    double sum[3] = {0, 0, 0};
    long n = 0;
    for_pixels(a, 1, 3, [&](int x, int y) {
        rgba p = f.px(x, y);
        double c = contrast_ratio(over(ink, p), p);
        if (c < r.worst) {
            r.worst = c;
            r.at_worst = p;
        }
        sum[0] += p.r;
        sum[1] += p.g;
        sum[2] += p.b;
        n++;
    });
    if (n == 0)
        return {0, 0, {0, 0, 0, 0}};
    rgba mean = {(uint8_t)(sum[0] / n), (uint8_t)(sum[1] / n), (uint8_t)(sum[2] / n), 255};
    for_pixels(a, 0, 0, [&](int x, int y) { r.inked = std::max(r.inked, contrast_ratio(f.px(x, y), mean)); });
    return r;
}

// The block of a label's text: from its first line's left to its widest
// line's right, from the bottom of its last line to the top of its glyphs.
area text_block(const msg& m)
{
    float glyphs = m.line_height() - 3 * m.used_scale();
    area a = {1e9f, 1e9f, 0, 0};
    float right = -1e9f, top = -1e9f;
    for (unsigned k = 0; k < m.line_widths.size(); k++) {
        vec2 o = m.line_origin(k);
        a.x = std::min(a.x, o.x);
        a.y = std::min(a.y, o.y);
        right = std::max(right, o.x + m.line_widths[k]);
        top = std::max(top, o.y + glyphs);
    }
    a.w = right - a.x;
    a.h = top - a.y;
    return a;
}

// The colour a label's text is drawn in now.
vec4 ink_of(const msg& m)
{
    return colour_or(m.highlight_colour, colour_or(m.text_colour, default_text_colour));
}

// Frames until done() holds, at most `seconds`.
bool wait_for(const std::function<bool()>& done, double seconds = 20)
{
    for (double t = 0; t < seconds; t += 1.0 / 60) {
        if (done())
            return true;
        step();
    }
    return done();
}

void shot(const std::string& name)
{
    if (getenv("QUORRIN_SHOTS"))
        shoot(name);
}

class Readable : public ::testing::Test {
protected:
    void TearDown() override
    {
        set_virtual_resolution(0);
        close_game();
    }
};

// ---- centre messages -------------------------------------------------------

TEST_F(Readable, CentreMessagesStandOutOverTheBoardInEveryLayout)
{
    const char* const texts[] = {
        "Welcome to OURO MODI!", "Well done!", "You're ready to race!", "You are out of time.",
        "You are out of moves.", "The car has arrived at ORMELUNE before you.",
    };
    open_game(true);
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&practice_screen);
        ASSERT_TRUE(wait_for([] { return game_state == state_playing && current_board && !is_shown(&centre_message); }));
        for (const char* text : texts) {
            SCOPED_TRACE(text);
            centre_message.text = text;
            centre_message.show();
            step();
            framebuffer_copy f;
            copy_framebuffer(f);
            reading r = read_text(f, text_block(centre_message), ink_of(centre_message));
            EXPECT_GE(r.worst, 4.5) << "against (" << (int)r.at_worst.r << ", " << (int)r.at_worst.g << ", "
                                    << (int)r.at_worst.b << ")";
            EXPECT_GE(r.inked, 3.0) << "the text itself is drawn";
            if (text == texts[5])
                shot(std::string("centre_message_") + layout_names[layout]);
        }
        centre_message.hide();
        go_to(&blank_screen);
    }
}

// ---- Practice's read-outs ------------------------------------------------------

TEST_F(Readable, PracticeMovesHintAndTooFarStandOutInEveryLayout)
{
    open_game(true);
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&practice_screen);
        ASSERT_TRUE(wait_for([] { return game_state == state_playing && current_board && !is_shown(&centre_message); }));
        drop_hint();
        drop_current_board();
        current_board = far_board();
        send_char('h');
        ASSERT_TRUE(wait_wall([] { return hint_state == hint_far; }));
        step();
        framebuffer_copy f;
        copy_framebuffer(f);
        const msg* const labels[] = {&practice_moves, &too_far_message, &practice_hint, &practice_skip,
                                     &practice_quit};
        for (const msg* m : labels) {
            SCOPED_TRACE(m->text);
            ASSERT_TRUE(is_shown(m));
            reading r = read_text(f, text_block(*m), ink_of(*m));
            EXPECT_GE(r.worst, 4.5) << "against (" << (int)r.at_worst.r << ", " << (int)r.at_worst.g << ", "
                                    << (int)r.at_worst.b << ")";
            EXPECT_GE(r.inked, 3.0) << "the text itself is drawn";
        }
        shot(std::string("practice_too_far_") + layout_names[layout]);
        go_to(&blank_screen);
    }
}

// ---- the key line ----------------------------------------------------------------

// Under a 3 x 3 and a 5 x 5 board (stations at their sides) in every
// layout: the line on its plate, whole on the screen, below the board and
// left of the buttons, standing out; and never where its plate would come
// within 2 units of the board.
TEST_F(Readable, TheKeyLineStandsOutUnderTheBoardInEveryLayout)
{
    open_game(true); // a new player: the line is due
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&practice_screen);
        ASSERT_TRUE(wait_for([] { return game_state == state_playing && current_board && !is_shown(&centre_message); }));
        for (int n : {3, 5}) {
            SCOPED_TRACE(n);
            drop_current_board();
            current_board = n == 3 ? near_board() : far_board();
            pick_tune_and_hint();
            ASSERT_TRUE(is_shown(&key_line_label));
            step();
            float x, y, w, h;
            key_line_label.plate_rect(&x, &y, &w, &h);
            EXPECT_GE(x, 0);
            EXPECT_GE(y, 0);
            EXPECT_LT(y + h, board_bottom(current_board)) << "clear of the board";
            EXPECT_LT(x + w, practice_skip.x) << "clear of the buttons";
            framebuffer_copy f;
            copy_framebuffer(f);
            reading r = read_text(f, text_block(key_line_label), ink_of(key_line_label));
            EXPECT_GE(r.worst, 4.5) << "against (" << (int)r.at_worst.r << ", " << (int)r.at_worst.g << ", "
                                    << (int)r.at_worst.b << ")";
            EXPECT_GE(r.inked, 3.0) << "the text itself is drawn";
            shot(std::string("key_line_") + std::to_string(n) + "_" + layout_names[layout]);
        }
        float top = key_line_label.y + key_line_label.h;
        EXPECT_FALSE(show_key_line_under(top + 1.5f));
        EXPECT_FALSE(is_shown(&key_line_label));
        EXPECT_TRUE(show_key_line_under(top + 2));
        go_to(&blank_screen);
    }
}

// ---- "Done" through the scenes ----------------------------------------------------

struct scene_case {
    const char* name;
    screen* s;
    int lead;
    double until; // seconds: past the whole turn to night
};

TEST_F(Readable, DoneStandsOutThroughTheWholeSceneInEveryLayout)
{
    const scene_case scenes[] = {
        {"lost", &race_lost_screen, 0, 6},
        {"won", &race_won_screen, 12, 9},
    };
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        open_results_game(layout);
        for (const scene_case& c : scenes) {
            SCOPED_TRACE(c.name);
            enter_results(c.s, c.lead);
            msg* done = shown_text("Done");
            ASSERT_NE(done, nullptr);
            ASSERT_TRUE(wait_for([] { return fade_colour.a == 0; })) << "the scene faded in";
            double lowest = 100;
            bool night = false;
            // Frames of 50 ms, a look every 100 ms: the turn of a fade
            // through mid-grey lasts half a second.
            for (double t = scene_time(); t < c.until; t += 0.1) {
                run_until(t, 0.05);
                framebuffer_copy f;
                copy_framebuffer(f);
                reading r = read_text(f, text_block(*done), ink_of(*done));
                lowest = std::min(lowest, r.worst);
                EXPECT_GE(r.worst, 4.5) << "at " << t << " s";
                EXPECT_GE(r.inked, 3.0) << "at " << t << " s";
                night = night || ink_of(*done).r > 0.5f;
                if (std::fabs(t - 3.5) < 0.05 || std::fabs(t - (c.until - 0.5)) < 0.05)
                    shot(std::string("done_") + c.name + "_" + std::to_string((int)(t * 10)) + "_" + layout_names[layout]);
            }
            EXPECT_TRUE(night) << "the label turned light for the night";
            printf("Done, %s scene, %s: lowest contrast %.2f\n", c.name, layout_names[layout], lowest);
            replace_screen(&blank_screen);
            settle();
        }
        close_game();
    }
    open_game(true); // for the fixture's close
}

// ---- the challenges' amount ------------------------------------------------------

TEST_F(Readable, TheChallengeAmountStandsOutAsTheBarRunsOut)
{
    const float left[] = {300, 150, 60, 20, 9, 1};
    open_game(true);
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&time_challenge_screen);
        ASSERT_TRUE(wait_for([] { return game_state == state_playing && current_board && !is_shown(&centre_message); }));
        for (float v : left) {
            SCOPED_TRACE(v);
            time_left = v;
            step();
            char text[16];
            snprintf(text, sizeof text, "%d:%02d", (int)v / 60, (int)v % 60);
            select_font(game_font);
            font_scale = 0.5f;
            float line = current_font->height * 0.5f;
            area a = {32, virtual_height - 16 - line / 2, measure_text(game_font, text, (int)strlen(text)), line};
            framebuffer_copy f;
            copy_framebuffer(f);
            reading r = read_text(f, a, default_text_colour);
            EXPECT_GE(r.worst, 4.5) << text;
            EXPECT_GE(r.inked, 3.0) << text;
            if (v == 20)
                shot(std::string("time_left_20_") + layout_names[layout]);
        }
        time_left = time_limit;
        go_to(&blank_screen);
    }
}

// ---- the route bar ---------------------------------------------------------------

TEST_F(Readable, TheRouteBarsPinsAreWholeAndStandOutFromTheBar)
{
    open_game(true);
    for (int layout = 0; layout < 4; layout++) {
        SCOPED_TRACE(layout_names[layout]);
        use_layout(layout);
        go_to(&race_screen);
        ASSERT_TRUE(wait_for([] { return game_state == state_playing && current_board && !is_shown(&centre_message); }));
        ASSERT_EQ(car.position, 0) << "the race is even";
        shot(std::string("route_bar_") + layout_names[layout]);

        // The destination: its whole picture on the screen.
        vec2 end = destination_pin();
        float half = destination_pin_size / 2;
        EXPECT_LE(end.y + half, virtual_height);
        EXPECT_LE(end.x + half, virtual_width);
        framebuffer_copy f;
        copy_framebuffer(f);
        // Its red head just below the top edge, where the picture has it.
        rgba head = f.px((int)(viewport_x + end.x * scale_factor),
                         (int)(viewport_y + (end.y + half - 6) * scale_factor));
        EXPECT_LT(off(head, 0xC0, 0x39, 0x2B), 40) << (int)head.r << ", " << (int)head.g << ", " << (int)head.b;

        // The towns' pins: beside each head, a light rim between its red and
        // the bar's. The first stands under the vehicles at the start.
        const rgba pin_red = {0xC0, 0x39, 0x2B, 255};
        float s = route_bar_scale();
        int x = 4 + (int)race_boards[0]->path1.size() + 1;
        for (size_t k = 1; k < race_boards.size(); k++) {
            SCOPED_TRACE(k);
            float cx = x * s, cy = virtual_height - 16 + 24 * 6 / 48.0f;
            for (float side : {-1.0f, 1.0f}) {
                rgba p = f.px((int)(viewport_x + (cx + side * 8) * scale_factor), (int)(viewport_y + cy * scale_factor));
                EXPECT_GE(contrast_ratio(p, pin_red), 3.0)
                    << "beside the pin: " << (int)p.r << ", " << (int)p.g << ", " << (int)p.b;
            }
            x += (int)race_boards[k]->path1.size() + 1;
        }
        go_to(&blank_screen);
    }
}

} // namespace
