// Every text of the player and options screens stands out from the picture
// behind it, in all four virtual sizes: the screen is drawn without its
// texts, and the mean colour of that frame under each text is held against
// the text's colour (a contrast ratio of at least 4.5 : 1, the WCAG
// formula). QUORRIN_SHOTS=folder also writes each screen as drawn.
#include "menu_look.h"
#include "modes_kit.h"
#include "play_kit.h"
#include "restart_kit.h"

#include "gfx/image.h"
#include "gfx/vres.h"
#include "menus/options.h"
#include "menus/players.h"
#include "shell/assets.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

namespace {

const char* const aspect_names[4] = {"3_2", "16_9", "4_3", "300"};

struct screen_state {
    const char* name;
    screen* s;
    int slot; // its background's picture slot
    bool in_use[4];
    int active;
};

// The colour a label's text is drawn in.
vec4 text_colour_of(const msg& m)
{
    if (m.highlight_colour.a != 0)
        return m.highlight_colour;
    return colour_or(m.text_colour, default_text_colour);
}

// The mean colour of the frame over a rectangle of virtual pixels.
void frame_mean(const frame& f, float x, float y, float w, float h, float rgb[3])
{
    double sum[3] = {0, 0, 0};
    int n = 0;
    int x0 = (int)(viewport_x + x * scale_factor), x1 = (int)(viewport_x + (x + w) * scale_factor);
    int y0 = (int)(viewport_y + y * scale_factor), y1 = (int)(viewport_y + (y + h) * scale_factor);
    for (int py = y0; py < y1; py++)
        for (int px = x0; px < x1; px++) {
            if (px < 0 || py < 0 || px >= f.width || py >= f.height)
                continue;
            const uint8_t* p = &f.pixels[((size_t)py * f.width + px) * 4];
            for (int c = 0; c < 3; c++)
                sum[c] += p[c] / 255.0;
            n++;
        }
    for (int c = 0; c < 3; c++)
        rgb[c] = n ? (float)(sum[c] / n) : 0;
}

// What each check leaves its screen for.
screen nothing = {};

class Readability : public ::testing::Test {
protected:
    void SetUp() override { open_game(false); }
    void TearDown() override
    {
        set_virtual_resolution(0);
        close_game();
    }

    // The virtual size index made the current one, with its backgrounds.
    static void use_size(int index)
    {
        set_virtual_resolution(index);
        int w = 0, h = 0;
        read_pixels(&w, &h);
        on_window_size(w, h);
        const struct {
            int slot;
            const char* base;
        } pictures[] = {{1, "img/options"}, {3, "img/players"}};
        for (auto p : pictures) {
            delete image_table[p.slot];
            image_table[p.slot] = nullptr;
            load_background(p.slot, p.base);
        }
    }

    // Enters the screen in the given state and checks every text on it;
    // the lowest ratio goes to *lowest.
    static void check(const screen_state& st, int index, float* lowest)
    {
        for (int k = 0; k < 4; k++) {
            reset_player(&players[k]);
            players[k].in_use = st.in_use[k];
        }
        active_player = st.active;
        // The top screen, so that its own draw lays its picture down.
        go_to(st.s);
        std::vector<widget*> shown(shown_widgets.begin(), shown_widgets.end());
        if (const char* dir = getenv("QUORRIN_SHOTS"))
            save_png(grab_frame(), std::string(dir) + "/" + st.name + "_" + aspect_names[index] + ".png");
        std::vector<msg*> texts;
        for (widget* w : shown) {
            msg* m = dynamic_cast<msg*>(w);
            if (m && !m->text.empty())
                texts.push_back(m);
            if (w->depth >= 0)
                w->hide();
        }
        ASSERT_FALSE(texts.empty());
        frame behind = grab_frame();
        for (msg* m : texts) {
            float x, y, w, h, bg[3];
            text_rect(*m, &x, &y, &w, &h);
            frame_mean(behind, x, y, w, h, bg);
            vec4 c = text_colour_of(*m);
            const float ink[3] = {c.r, c.g, c.b};
            float ratio = (float)contrast_ratio(ink, bg);
            printf("contrast %-14s %-4s %5.2f  \"%s\"\n", st.name, aspect_names[index], ratio,
                   m->text.c_str());
            EXPECT_GE(ratio, 4.5f) << st.name << " " << aspect_names[index] << ": \"" << m->text << "\"";
            *lowest = std::min(*lowest, ratio);
        }
        for (widget* w : shown)
            w->show();
        go_to(&nothing);
    }
};

TEST_F(Readability, PlayerAndOptionsTextsStandOutInEverySize)
{
    const screen_state states[] = {
        {"players", &players_screen, 3, {1, 1, 1, 1}, 1},
        {"players_none", &players_screen, 3, {0, 0, 0, 0}, no_player},
        {"create", &create_player_screen, 3, {1, 0, 0, 0}, 0},
        {"create_full", &create_player_screen, 3, {1, 1, 1, 1}, 0},
        {"erase", &erase_player_screen, 3, {1, 1, 0, 1}, 0},
        {"erase_empty", &erase_player_screen, 3, {0, 0, 0, 0}, no_player},
        {"options", &options_screen, 1, {1, 0, 0, 0}, 0},
    };
    for (int index = 0; index < 4; index++) {
        use_size(index);
        for (const screen_state& st : states) {
            float lowest = 21;
            check(st, index, &lowest);
            printf("lowest   %-14s %-4s %5.2f\n", st.name, aspect_names[index], lowest);
        }
    }
}

} // namespace
