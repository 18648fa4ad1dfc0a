// The options screen in the real game, with real pointer events: the
// sliders' values stored at release, "Off" and "On" with the listener gain
// on OpenAL Soft's null device and the volume controls they show and hide,
// Escape saving, and the full-screen box restarting the whole game in the
// other display mode on the virtual display, back on this screen.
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
#include "gfx/vres.h"
#include "menus/options.h"
#include "menus/title.h"
#include "save/players.h"
#include "save/scores.h"
#include "shell/window.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <AL/al.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

namespace {

float gain()
{
    ALfloat g = -1;
    alGetListenerf(AL_GAIN, &g);
    return g;
}

bool same(const vec4& a, const vec4& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class Options : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_game(true);
        current_player()->volume = 40;
        apply_player_sound(*current_player());
        go_to(&options_screen);
    }
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        close_game();
    }

    // A real drag of the slider from its middle to x, released there.
    static void drag_slider(const slider& s, float x)
    {
        move_pointer(s.x + s.w / 2, s.y + s.h / 2);
        press_button();
        move_pointer(x, s.y + s.h / 2);
    }
};

// The screen as its layout table gives it, in every layout: entered with
// sound on, then after "Off" and "On" clicked as a player would.
widget_table options_table(const char* state, bool off)
{
    const char* chosen = "centred, dark red";
    const char* other = "centred, default ink";
    return {"options",
            state,
            {},
            {
                {"Options", &options_title, true, "Options", "W/2 - 128", "H - 0.75 * H/6", "256",
                 "centred, scale 1, dark blue"},
                {"Difficulty:", &difficulty_label, true, "Difficulty:", "64", "246", "108", "left-aligned, green"},
                {"Easier", &easier_label, true, "Easier", "88", "210", "64", "left-aligned, default ink"},
                {"difficulty slider", &difficulty_slider, true, {}, "156", "206", "128",
                 "height 32, range 0..4, ticks 1"},
                {"Harder", &harder_label, true, "Harder", "292", "210", "108", "left-aligned, default ink"},
                {"Sound:", &sound_label, true, "Sound:", "64", "174", "108", "left-aligned, green"},
                {"Off", &sound_off_button, true, "Off", "88", "138", "32", off ? chosen : other},
                {"On", &sound_on_button, true, "On", "124", "138", "32", off ? other : chosen},
                {"Volume:", &volume_label, !off, "Volume:", "164", "138", "76", "left-aligned, default ink"},
                // "Volume:"'s x plus its width plus 8.
                {"volume slider", &volume_slider, !off, {}, "164 + 76 + 8", "134", "128",
                 "height 32, range 1..100, ticks 0"},
                {"Graphics:", &graphics_label, true, "Graphics:", "64", "102", "108", "left-aligned, green"},
                {"Fullscreen", &fullscreen_label, true, "Fullscreen", "88", "66", "124", "left-aligned, default ink"},
                // "Fullscreen"'s x plus its width plus 4.
                {"full-screen box", &fullscreen_box, true, {}, "88 + 124 + 4", "70", "16", "height 16"},
                {"Done", &options_done, true, "Done", "W - 112", "66", "108", "centred, default ink"},
            }};
}

TEST_F(Options, TheTableInEveryLayout)
{
    for (int layout = 0; layout < 4; layout++) {
        use_layout(layout);
        move_pointer(virtual_width - 2, virtual_height - 2); // clear of every widget
        go_to(&options_screen);
        expect_table(options_table("sound on", false));
        EXPECT_FLOAT_EQ(volume_slider.value, 40);
        EXPECT_TRUE(same(fullscreen_box.border_colour, {0, 0, 0, 1}));
        EXPECT_FALSE(fullscreen_box.ticked);
        click_widget(&sound_off_button);
        expect_table(options_table("after \"Off\"", true));
        click_widget(&sound_on_button);
        expect_table(options_table("after \"Off\" and \"On\"", false));
    }
    use_layout(0);
    go_to(&options_screen);
    // The options picture, the whole screen under the widgets.
    EXPECT_LE(backdrop_difference("img/options_3_2.png"), 2);
}

TEST_F(Options, TheSlidersStoreTheirValueAtRelease)
{
    struct {
        slider* s;
        float x;
        int stored;
    } cases[] = {
        {&volume_slider, 0, 1},                     // beyond the left end
        {&volume_slider, 479, 100},                 // beyond the right end
        {&volume_slider, 248 + 128 * 0.5f, 51},     // 50.5 rounds up
        {&difficulty_slider, 156 + 128 * 2.6f / 4, 3},
        {&difficulty_slider, 156 + 128 * 1.4f / 4, 1},
        {&difficulty_slider, 100, 0},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " -> " << c.stored);
        current_player()->volume = 40;
        current_player()->difficulty = 2;
        apply_player_sound(*current_player());
        drag_slider(*c.s, c.x);
        // Nothing is stored, and the volume not heard, before the release.
        EXPECT_EQ(current_player()->volume, 40);
        EXPECT_EQ(current_player()->difficulty, 2);
        EXPECT_FLOAT_EQ(gain(), 0.4f);
        release_button();
        EXPECT_FLOAT_EQ(c.s->value, (float)c.stored);
        if (c.s == &volume_slider) {
            EXPECT_EQ(current_player()->volume, c.stored);
            EXPECT_FLOAT_EQ(gain(), c.stored / 100.0f);
            EXPECT_EQ(current_player()->difficulty, 2);
        } else {
            EXPECT_EQ(current_player()->difficulty, c.stored);
            EXPECT_EQ(current_player()->volume, 40);
            EXPECT_FLOAT_EQ(gain(), 0.4f);
        }
    }
    // Kept in memory until the screen is left.
    EXPECT_EQ(saved_player(0).difficulty, 0);
}

TEST_F(Options, OffAndOn)
{
    click_widget(&sound_off_button);
    EXPECT_EQ(current_player()->sound_off, 1);
    EXPECT_FLOAT_EQ(gain(), 0);
    EXPECT_FALSE(is_shown(&volume_label));
    EXPECT_FALSE(is_shown(&volume_slider));
    // The pointer still lies on "Off"; moving it away keeps the marking.
    move_pointer(sound_on_button.x + 16, sound_on_button.y + 8);
    move_pointer(400, 300);
    EXPECT_TRUE(same(sound_off_button.text_colour, dark_red));
    EXPECT_TRUE(same(sound_off_button.highlight_colour, dark_red));
    EXPECT_TRUE(same(sound_on_button.text_colour, default_text_colour));
    EXPECT_TRUE(same(sound_on_button.highlight_colour, default_text_colour));
    frame f = grab_frame();
    if (const char* dir = getenv("QUORRIN_SHOTS"))
        save_png(f, std::string(dir) + "/options_sound_off.png");

    // A volume changed elsewhere meanwhile is what "On" brings back.
    current_player()->volume = 70;
    click_widget(&sound_on_button);
    EXPECT_EQ(current_player()->sound_off, 0);
    EXPECT_FLOAT_EQ(gain(), 0.7f);
    EXPECT_TRUE(is_shown(&volume_label));
    EXPECT_TRUE(is_shown(&volume_slider));
    EXPECT_TRUE(same(sound_on_button.text_colour, dark_red));
    EXPECT_TRUE(same(sound_off_button.text_colour, default_text_colour));

    // "On" while on sets the gain again.
    alListenerf(AL_GAIN, 0.25f);
    click_widget(&sound_on_button);
    EXPECT_FLOAT_EQ(gain(), 0.7f);
    EXPECT_EQ(saved_player(0).sound_off, 0);
}

TEST_F(Options, EscapeLeavesAndSaves)
{
    drag_slider(difficulty_slider, 156 + 128);
    release_button();
    click_widget(&sound_off_button);
    send_key(hkey_escape);
    EXPECT_TRUE(reaches(&title_screen));
    player_record saved = saved_player(0);
    EXPECT_EQ(saved.difficulty, 4);
    EXPECT_EQ(saved.sound_off, 1);
    EXPECT_EQ(saved.volume, 40);
}

TEST_F(Options, ASoundOffPlayerStartsWithoutSoundAndEntersMarkedOff)
{
    click_widget(&sound_off_button);
    click_widget(&options_done);
    // The title follows; Escape there quits the game.
    ASSERT_TRUE(reaches(&title_screen));
    settle();
    send_key(hkey_escape);
    ASSERT_TRUE(runs_until_quit());
    restart_game_in_harness();
    EXPECT_FLOAT_EQ(gain(), 0);
    go_to(&options_screen);
    EXPECT_TRUE(same(sound_off_button.text_colour, dark_red));
    EXPECT_FALSE(is_shown(&volume_slider));
    EXPECT_FALSE(is_shown(&volume_label));
}

// Windowed to full screen on the virtual display and back, twice: each time
// the game restarts in the other mode, opens on this screen with the box
// showing the new state, and the two files keep everything else.
TEST_F(Options, TheFullScreenBoxRestartsTheGameInTheOtherMode)
{
    std::string folder = save_folder();
    high_scores[0] = {1234, 0, 1700000000};
    ASSERT_EQ(save_scores(), 0);
    current_player()->difficulty = 3;
    current_player()->progress = time_unlocked;
    ASSERT_EQ(save_players(), 0);
    std::vector<unsigned char> scores = read_bytes(folder + "scores.dat");
    std::vector<unsigned char> players_file = read_bytes(folder + "players.dat");
    ASSERT_EQ(players_file.size(), 88u);

    for (int round = 0; round < 4; round++) {
        bool full = round % 2 == 0;
        SCOPED_TRACE(full ? "to full screen" : "to windowed");
        click_widget(&fullscreen_box);
        EXPECT_EQ(fullscreen_setting, full);
        EXPECT_TRUE(restart_requested);
        ASSERT_TRUE(runs_until_quit());

        // The file has the new choice in bit 20 of its header and nothing
        // else changed.
        std::vector<unsigned char> now = read_bytes(folder + "players.dat");
        players_file[2] = full ? 0x10 : 0;
        EXPECT_EQ(now, players_file);
        EXPECT_EQ(read_bytes(folder + "scores.dat"), scores);

        restart_game_in_harness();
        EXPECT_FALSE(restart_requested);
        ASSERT_EQ(top_screen(), &options_screen);
        EXPECT_EQ(fullscreen_box.ticked, full);
        EXPECT_EQ(glfwGetWindowMonitor(game_window) != nullptr, full);
        int w = 0, h = 0;
        glfwGetWindowSize(game_window, &w, &h);
        if (full) {
            const GLFWvidmode* desk = glfwGetVideoMode(glfwGetPrimaryMonitor());
            ASSERT_NE(desk, nullptr);
            EXPECT_EQ(w, desk->width);
            EXPECT_EQ(h, desk->height);
        } else {
            EXPECT_EQ(w, 960);
            EXPECT_EQ(h, 640);
        }
        // Everything came back: the player, the scores, the pictures.
        EXPECT_EQ(active_player, 0);
        EXPECT_EQ(current_player()->difficulty, 3);
        EXPECT_EQ(current_player()->progress, time_unlocked);
        EXPECT_EQ(high_scores[0].score, 1234u);
        EXPECT_FLOAT_EQ(difficulty_slider.value, 3);
        EXPECT_FLOAT_EQ(gain(), 0.4f);
        frame f = grab_frame();
        rgba paper = f.at(60, 80); // the sheet under the controls
        EXPECT_GT(paper.r, 230);
        EXPECT_GT(paper.g, 225);
        if (const char* dir = getenv("QUORRIN_SHOTS"))
            save_png(f, std::string(dir) + "/options_restart_" + std::to_string(round) + ".png");
    }
}

// Clicking the box that already shows the setting (nothing to change)
// is impossible by hand, but the box also flips when the setting was
// changed under it: then no restart happens.
TEST_F(Options, TheBoxAgreeingWithTheSettingRestartsNothing)
{
    fullscreen_setting = true;
    click_widget(&fullscreen_box);
    EXPECT_TRUE(fullscreen_box.ticked);
    EXPECT_FALSE(restart_requested);
    step_seconds(1);
    EXPECT_EQ(top_screen(), &options_screen);
    EXPECT_FALSE(quit_requested);
    fullscreen_setting = false;
}

} // namespace
