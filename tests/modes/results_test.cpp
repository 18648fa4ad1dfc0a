// The results screens in the harness window: what the won scene shows at
// night and the lost one in the storm, the landscape and the vehicles in
// each of the four layouts, "Done" and Escape with the Time Challenge
// announced after the first win only, nothing of a scene left running
// after it is left at any moment, and the gain of each scene sound as it
// starts and a second later.
#include "results_kit.h"

#include "modes_kit.h"

#include "audio/sound.h"
#include "core/random.h"
#include "gfx/vres.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/particles.h"
#include "modes/results.h"
#include "modes/results_scene.h"
#include "save/players.h"
#include "ui/screen.h"

#include <AL/al.h>
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

static std::string layout_name()
{
    return std::to_string((int)virtual_width) + "x" + std::to_string((int)virtual_height);
}

// The sky at the top edge, at the first place along it where busy() says
// nothing of the scene is drawn: within 2 of (r, g, b).
template <class F> static void expect_top_sky(int r, int g, int b, F busy)
{
    for (float x = 2; x < virtual_width; x += 7) {
        if (busy(x))
            continue;
        EXPECT_LE(off(read_virtual_pixel(x, virtual_height - 0.25f), r, g, b), 2) << x;
        return;
    }
    ADD_FAILURE() << "no clear place along the top";
}

// Every batch of quads closed again: a frame draws without GL errors.
static void expect_clean_frame()
{
    while (glGetError() != GL_NO_ERROR) {
    }
    read_virtual_pixel(0, 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

class ResultsScreens : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        open_results_game(GetParam());
        game_srand(4321);
    }
    void TearDown() override { close_game(); }
};

// ---- the won scene -----------------------------------------------------------

TEST_P(ResultsScreens, TheWonSceneAtNightHasStarsAndFireworks)
{
    float w = virtual_width, h = virtual_height;
    enter_results(&race_won_screen, 30);
    run_until(8.4);
    // The last particle drawn, bright, opaque and on screen.
    const firework* shown = nullptr;
    while (!shown) {
        ASSERT_LT(scene_time(), 20) << "no bright firework on screen";
        step();
        if (firework_system.particles.empty())
            continue;
        const firework& p = firework_system.particles.back();
        bool dark = std::lround(p.r * 255) == 12;
        if (!dark && p.alpha > 0.99f && p.x > 4 && p.x < w - 4 && p.y > 4 && p.y < h - 4)
            shown = &p;
    }
    ASSERT_NEAR(scene.daylight, 0.001f, 1e-6);
    EXPECT_LE(off(read_virtual_pixel(shown->x, shown->y), std::lround(shown->r * 255), std::lround(shown->g * 255),
                  std::lround(shown->b * 255)),
              3);

    // A star far from every firework: far brighter than the night sky.
    const star* lit = nullptr;
    for (const star& s : star_system.particles) {
        bool clear = s.alpha >= 0.6f && s.x > 4 && s.x < w - 4 && s.y < h - 4;
        for (const firework& p : firework_system.particles)
            clear = clear && std::hypot(p.x - s.x, p.y - s.y) > 12;
        if (clear)
            lit = &s;
    }
    ASSERT_NE(lit, nullptr);
    rgba sp = read_virtual_pixel(lit->x, lit->y);
    EXPECT_GT(sp.r, 100);
    EXPECT_GT(sp.g, 100);
    EXPECT_GT(sp.b, 100);

    // The night sky at the very top: (0.075, 0.05, 0.1) x 0.7, where no
    // star and no spark is.
    expect_top_sky(13, 9, 18, [&](float x) {
        for (const star& s : star_system.particles)
            if (std::hypot(s.x - x, s.y - h) <= 8)
                return true;
        for (const firework& p : firework_system.particles)
            if (std::hypot(p.x - x, p.y - h) <= 12)
                return true;
        return false;
    });
    expect_clean_frame();
    shoot("results_won_night_" + layout_name());
}

// ---- the lost scene ------------------------------------------------------------

TEST_P(ResultsScreens, TheLostSceneHasRainAndABolt)
{
    float w = virtual_width, h = virtual_height;
    enter_results(&race_lost_screen, 0);
    // The second bolt, in heavier rain, just as it has reached its target.
    while (scene.strike_count < 2) {
        ASSERT_LT(scene_time(), 30);
        step();
    }
    ASSERT_TRUE(scene.lightning_on);
    ASSERT_GT(rain_system.count, 50);
    bolt_cell t = bolt_target;
    ASSERT_TRUE(in_bolt(t.col, t.row));
    EXPECT_LE(off(read_virtual_pixel(t.col * 5 + 2.5f, t.row * 5 + 2.5f), 238, 248, 255), 12);

    // A falling drop away from the bolt, drawn last: the screens' dark blue.
    const raindrop* seen = nullptr;
    for (const raindrop& d : rain_system.particles) {
        bool clear = d.life == 1 && d.x > 3 && d.x < w - 3 && d.y > 3 && d.y < h - 3;
        for (const bolt_cell& c : bolt)
            clear = clear && std::hypot(c.col * 5 + 2.5f - d.x, c.row * 5 + 2.5f - d.y) > 10;
        for (const raindrop& e : rain_system.particles)
            clear = clear && (&e == &d || std::hypot(e.x - d.x, e.y - d.y) > 5);
        if (clear)
            seen = &d;
    }
    ASSERT_NE(seen, nullptr);
    EXPECT_LE(off(read_virtual_pixel(seen->x, seen->y), 26, 31, 136), 3);

    // The storm sky: the dark gradient's top under (0.2, 0.2, 0.2) at 0.2.
    expect_top_sky(20, 22, 24, [&](float x) {
        for (const raindrop& d : rain_system.particles)
            if (std::hypot(d.x - x, d.y - h) <= 6)
                return true;
        for (const bolt_cell& c : bolt)
            if (std::abs(c.col * 5 + 2.5f - x) <= 8)
                return true;
        return false;
    });
    expect_clean_frame();
    shoot("results_lost_storm_" + layout_name());
}

// ---- the layouts ------------------------------------------------------------------

// Pixels in the 48-unit square centred on (cx, 94) that pass the test.
template <class F> static int count_in_square(float cx, F test)
{
    framebuffer_copy f;
    copy_framebuffer(f);
    int n = 0;
    for (float y = 70; y < 118; y += 1)
        for (float x = cx - 24; x < cx + 24; x += 1) {
            int px = (int)(viewport_x + x * scale_factor), py = (int)(viewport_y + y * scale_factor);
            n += test(f.px(px, py));
        }
    return n;
}

static bool orange(rgba p)
{
    return p.r > 150 && p.r - p.b > 100 && p.r - p.g > 40;
}

static bool blue(rgba p)
{
    return p.b > 150 && p.b - p.r > 80;
}

TEST_P(ResultsScreens, TheLandscapeUnderTheDaySkyWithTheVehiclesOnItsRail)
{
    float w = virtual_width, h = virtual_height;
    // No lead, no sunset: the day stays, and the vehicles are easy to see.
    enter_results(&race_won_screen, 0);
    run_until(1.0);
    EXPECT_EQ(count_in_square(w / 2, orange), 0);
    EXPECT_EQ(count_in_square(w - 48, blue), 0);
    run_until(7.0);
    ASSERT_EQ(car_anim.x, w / 2);
    ASSERT_EQ(train_anim.x, w - 48);
    EXPECT_GT(count_in_square(w / 2, orange), 80);
    EXPECT_GT(count_in_square(w - 48, blue), 80);
    // Not drawn anywhere else along the rail.
    EXPECT_EQ(count_in_square(w / 4, orange), 0);
    EXPECT_EQ(count_in_square(w / 4, blue), 0);

    // The sky shows through the picture's clear top: the day colour at
    // 0.7 at the top edge, full at the bottom edge.
    EXPECT_LE(off(read_virtual_pixel(w / 2, h - 0.25f), 139, 148, 154), 2);
    EXPECT_LE(off(read_virtual_pixel(8, h - 20), std::lround(198 * (0.7 + 0.3 * 20 / h)),
                  std::lround(212 * (0.7 + 0.3 * 20 / h)), std::lround(220 * (0.7 + 0.3 * 20 / h))),
              2);
    // The meadow at the bottom is the picture's, not the sky's.
    rgba grass = read_virtual_pixel(w / 3, 12);
    EXPECT_GT(grass.g, grass.b + 30);
    EXPECT_GT(off(grass, 198, 212, 220), 40);
    // The title across the whole width a sixth from the top, the text
    // 300 wide in the middle, "Done" at the foot; both texts in full
    // daylight.
    msg* title = shown_text("CONGRATULATIONS!");
    msg* text = shown_text("You made it to ORMELUNE first, saving the day!");
    msg* done = shown_text("Done");
    ASSERT_TRUE(title && text && done);
    EXPECT_EQ(title->x, 0);
    EXPECT_EQ(title->y, h - h / 6);
    EXPECT_EQ(title->w, w);
    EXPECT_EQ(std::lround(title->text_colour.r * 255), 154);
    EXPECT_EQ(std::lround(title->text_colour.g * 255), 40);
    EXPECT_EQ(title->text_colour.a, 1);
    EXPECT_EQ(text->x, w / 2 - 150);
    EXPECT_EQ(text->y, h / 2);
    EXPECT_EQ(text->w, 300);
    EXPECT_EQ(text->text_colour.r, 0);
    EXPECT_EQ(text->text_colour.a, 1);
    EXPECT_EQ(done->x, w / 2 - 32);
    EXPECT_EQ(done->y, 2);
    EXPECT_EQ(done->w, 64);
    EXPECT_NEAR(done->text_colour.r, 0.1f, 1e-6);
    shoot("results_day_" + layout_name());
}

static std::string layout_param(const ::testing::TestParamInfo<int>& i)
{
    static const char* const names[] = {"w480x320", "w576x324", "w480x360", "w480x300"};
    return names[i.param];
}
INSTANTIATE_TEST_SUITE_P(Layouts, ResultsScreens, ::testing::Values(0, 1, 2, 3), layout_param);

// ---- leaving ------------------------------------------------------------------------

class ResultsLeave : public ::testing::Test {
protected:
    void SetUp() override { open_results_game(); }
    void TearDown() override { close_game(); }
};

static ALint source_state(int slot)
{
    soundrec* s = sound(slot);
    if (!s || s->source < 0)
        return 0;
    ALint state = 0;
    alGetSourcei(sound_source(s->source), AL_SOURCE_STATE, &state);
    return state;
}

// Frames until s is the top screen and its enter has run: the old screen
// was left in that frame.
static void leave_for(screen* s)
{
    replace_screen(s);
    while (top_screen() != s)
        step();
}

struct moment {
    bool won;
    double at; // seconds after the enter
    int sound; // a scene sound that has just begun then, or -1
};

TEST_F(ResultsLeave, LeavingAtAnyMomentLeavesNothingRunning)
{
    ASSERT_TRUE(sound_available);
    // The sounds play on in real time, which the hand clock outruns: only
    // those begun a moment ago are sure to be playing still.
    const moment moments[] = {{true, 0.5, -1},  {true, 2.5, snd_wintune},   {true, 7.8, -1},
                              {true, 11, -1},   {false, 0.5, -1}, {false, 1.7, snd_losetune},
                              {false, 2.7, snd_rain}, {false, 4.3, -1}, {false, 15, -1}};
    for (const moment& m : moments) {
        SCOPED_TRACE(std::string(m.won ? "won" : "lost") + " at " + std::to_string(m.at));
        enter_results(m.won ? &race_won_screen : &race_lost_screen, 50);
        run_until(m.at);
        EXPECT_GT(scene_running(), 0);
        if (m.sound >= 0) {
            EXPECT_EQ(source_state(m.sound), AL_PLAYING);
        }
        leave_for(&blank_screen);
        // Everything stopped at once; the sounds fade over half a second.
        EXPECT_EQ(scene_running(), 0);
        EXPECT_EQ(registered_systems(), 0);
        EXPECT_EQ(firework_system.count + star_system.count + rain_system.count, 0);
        if (m.sound >= 0) {
            step_seconds(0.25);
            EXPECT_NEAR(sound(m.sound)->gain, 0.5f, 0.05f);
            EXPECT_EQ(source_state(m.sound), AL_PLAYING);
            step_seconds(0.3);
            EXPECT_EQ(source_state(m.sound), AL_PAUSED);
            EXPECT_EQ(sound(m.sound)->gain, 1);
        }
        step_seconds(1);
        EXPECT_EQ(scene_running(), 0);
        EXPECT_FALSE(scene.lightning_on);
    }
}

TEST_F(ResultsLeave, DoneAfterTheFirstWinAnnouncesTheTimeChallengeOnce)
{
    enter_results(&race_won_screen, 12);
    run_until(10);
    ASSERT_GT(firework_system.count + star_system.count, 0);
    msg* done = shown_text("Done");
    ASSERT_NE(done, nullptr);
    // Light on the night sky, and white under the pointer.
    EXPECT_NEAR(done->text_colour.r, 0.8f, 1e-5);
    move_pointer(done->x + done->w / 2, done->y + done->h / 2);
    step();
    EXPECT_EQ(done->highlight_colour.r, 1);
    EXPECT_EQ(done->highlight_colour.b, 1);
    click_widget(done);
    ASSERT_TRUE(reaches(&unlock_screen));
    EXPECT_EQ(scene_running(), 0);
    EXPECT_EQ(registered_systems(), 0);
    EXPECT_TRUE(saved_player().progress & time_unlocked);
    EXPECT_NE(shown_text("Time Challenge"), nullptr);
    EXPECT_NE(shown_text("How far can you get in 5 minutes?"), nullptr);
    settle();

    // The second win: straight on to the title screen, by Escape this time.
    enter_results(&race_won_screen, 12);
    run_until(3);
    send_key(hkey_escape);
    EXPECT_TRUE(reaches(&title_screen));
    EXPECT_EQ(scene_running(), 0);
    EXPECT_EQ(saved_player().progress & time_unlocked, time_unlocked);
}

TEST_F(ResultsLeave, DoneAfterALossGoesToTheTitleScreen)
{
    enter_results(&race_lost_screen, 0);
    EXPECT_NE(shown_text("CATASTROPHE!"), nullptr);
    EXPECT_NE(shown_text("The car beat you to ORMELUNE, leading to disaster."), nullptr);
    run_until(6);
    click_widget(shown_text("Done"));
    EXPECT_TRUE(reaches(&title_screen));
    EXPECT_EQ(scene_running(), 0);
    EXPECT_FALSE(saved_player().progress & time_unlocked);
}

// ---- the scene's sounds ---------------------------------------------------------

// The gain of the source playing the sound in that slot; -1 when none does.
static float source_gain(int slot)
{
    soundrec* s = sound(slot);
    if (!s || s->source < 0)
        return -1;
    ALfloat g = -1;
    alGetSourcef(sound_source(s->source), AL_GAIN, &g);
    return g;
}

struct scene_sound {
    bool won;
    std::vector<int> slots; // the sound, or the ones of which it is one
    double near;            // seconds after the enter at which it starts, about
    // The source's gain at moments after the frame it started in.
    std::vector<std::pair<double, float>> gains;
};

// Each sound a scene starts, at its start and one second later: the rain
// rises from silence to full gain in that second; the tunes and the
// thunder start at full gain. Both when the scene is entered afresh and
// when it comes while the last scene's sounds are still fading out.
TEST_F(ResultsLeave, SceneSoundsAtTheirStartAndASecondIn)
{
    ASSERT_TRUE(sound_available);
    const scene_sound sounds[] = {
        {false, {snd_rain}, 2.5, {{0, 0}, {0.499, 0.5f}, {0.999, 1}, {2.999, 1}}},
        {false, {snd_losetune}, 1.5, {{0, 1}, {0.999, 1}}},
        {false, {snd_thunder1, snd_thunder2}, 4.25, {{0, 1}, {0.999, 1}}},
        {true, {snd_wintune}, 2.25, {{0, 1}, {0.999, 1}}},
    };
    for (const scene_sound& c : sounds)
        for (bool after_a_scene : {false, true}) {
            SCOPED_TRACE(testing::Message() << "sound " << c.slots[0] << (after_a_scene ? " after a scene" : ""));
            if (after_a_scene) {
                // The other scene, left with its sounds playing: they fade
                // out over half a second, and this scene comes in the middle.
                enter_results(c.won ? &race_lost_screen : &race_won_screen, 50);
                run_until(c.won ? 4.5 : 3);
                replace_screen(c.won ? &race_won_screen : &race_lost_screen);
            }
            for (int s : c.slots)
                sound(s)->source = -1; // forget earlier plays
            enter_results(c.won ? &race_won_screen : &race_lost_screen, 50);
            run_until(c.near - 0.1);
            int started = -1;
            for (int i = 0; i < 400 && started < 0; i++) {
                step(1, 0.001);
                for (int s : c.slots)
                    if (sound(s)->source >= 0)
                        started = s;
            }
            ASSERT_GE(started, 0) << "the sound did not start";
            EXPECT_EQ(source_state(started), AL_PLAYING);
            double at = 0;
            for (auto [when, gain] : c.gains) {
                if (when > at)
                    step(1, when - at);
                at = when;
                EXPECT_NEAR(source_gain(started), gain, 0.002) << when << " s in";
            }
            leave_for(&blank_screen);
            step_seconds(1);
        }
}
