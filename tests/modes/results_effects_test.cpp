// The results scenes' effects on the hand-stepped clock: the fireworks
// counted out by the winning lead and their bursts, the stars and their
// one shooting star, the rain and its drops, the lightning bolt, and a
// scene entered again starting from nothing.
#include "results_kit.h"

#include "modes_kit.h"

#include "core/draws.h"
#include "core/random.h"
#include "gfx/vres.h"
#include "modes/particles.h"
#include "modes/results.h"
#include "modes/results_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

class ResultsEffects : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_results_game();
        game_srand(1234);
    }
    void TearDown() override { close_game(); }
};

// ---- fireworks ---------------------------------------------------------------

struct lead_case {
    int lead;
    int launches;
    int depth_limit;
    int deepest; // the deepest spark seen in the whole show
};

TEST_F(ResultsEffects, TheLeadCountsOutTheLaunchesAndHowDeepTheyBurst)
{
    // ceil(lead / 3) launches, at most 24; floor(sqrt(launches)) levels
    // of bursts, at most 2.
    const lead_case cases[] = {{1, 1, 1, 1}, {3, 1, 1, 1}, {4, 2, 1, 1}, {70, 24, 2, 2}, {95, 24, 2, 2}};
    for (const lead_case& c : cases) {
        SCOPED_TRACE("lead " + std::to_string(c.lead));
        enter_results(&race_won_screen, c.lead);
        // The train arrives 6.5 s after the enter; the first launch 2 s later.
        run_until(6.4, 1.0 / 30);
        EXPECT_EQ(scene.launches_left, 0);
        run_until(6.6, 1.0 / 30);
        EXPECT_EQ(scene.launches_left, c.launches);
        EXPECT_EQ(scene.burst_depth_limit, c.depth_limit);
        run_until(8.4, 1.0 / 30);
        EXPECT_EQ(firework_system.count, 0);

        // Every shell that rises, counted by the list node it lives in.
        std::set<const firework*> before;
        int shells = 0, deepest = 0, most_generations = 0;
        while (is_registered(&firework_system) || scene.launches_left > 0 || scene_time() < 9) {
            ASSERT_LT(scene_time(), 60) << "the fireworks never end";
            step(1, 1.0 / 30);
            std::set<const firework*> now;
            for (const firework& p : firework_system.particles) {
                deepest = std::max(deepest, p.depth);
                if (p.depth == 0) {
                    now.insert(&p);
                    if (!before.count(&p)) {
                        shells++;
                        most_generations = std::max(most_generations, p.generations);
                    }
                }
            }
            before = now;
        }
        EXPECT_EQ(shells, c.launches);
        EXPECT_EQ(most_generations, c.depth_limit);
        EXPECT_EQ(deepest, c.deepest);
        EXPECT_FALSE(is_registered(&firework_system));
    }
}

struct burst_case {
    int depth, generations;
    int sparks;
    float timer; // the sparks' timer before its random part
    float speed;
};

TEST_F(ResultsEffects, AFireworkBurstsIntoEightFourOrThreeSparks)
{
    enter_results(&race_won_screen, 30);
    const burst_case cases[] = {
        {0, 1, 8, 2.5f, 32}, {0, 2, 8, 1.0f, 16}, {1, 1, 4, 2.5f, 32}, {1, 2, 4, 1.0f, 16}, {2, 1, 3, 2.5f, 32}};
    for (const burst_case& c : cases) {
        SCOPED_TRACE("depth " + std::to_string(c.depth) + ", generations " + std::to_string(c.generations));
        firework_system.clear();
        firework p;
        p.timer = 0.01f;
        p.x = 200, p.y = 250, p.vx = -20, p.vy = 40, p.ax = 0, p.ay = -64;
        p.r = 0.8f, p.g = 0.1f, p.b = 0.1f, p.gr = 0.9f, p.gg = 0.2f, p.gb = 0.3f;
        p.generations = c.generations;
        p.depth = c.depth;
        burst(p);
        ASSERT_EQ(firework_system.count, c.sparks);
        ASSERT_EQ((int)firework_system.particles.size(), c.sparks);
        for (const firework& s : firework_system.particles) {
            EXPECT_EQ(s.depth, c.depth + 1);
            EXPECT_EQ(s.generations, c.generations - 1);
            EXPECT_EQ(s.x, 200);
            EXPECT_EQ(s.y, 250);
            EXPECT_EQ(s.ax, 0);
            EXPECT_EQ(s.ay, -32);
            EXPECT_EQ(s.alpha, 1);
            EXPECT_EQ(s.r, 0.8f);
            EXPECT_EQ(s.b, 0.1f);
            EXPECT_EQ(s.gg, 0.2f);
            EXPECT_EQ(s.gb, 0.3f);
            EXPECT_GE(s.timer, c.timer - 0.1f - 1e-5f);
            EXPECT_LE(s.timer, c.timer + 0.25f + 1e-5f);
            // The spark's own speed on top of three quarters of the
            // parent's velocity, give or take 8 on each axis.
            float dx = s.vx - 0.75f * -20, dy = s.vy - 0.75f * 40;
            float own = std::sqrt(dx * dx + dy * dy);
            EXPECT_GE(own, c.speed - 8 * std::sqrt(2.0f) - 1e-3f);
            EXPECT_LE(own, c.speed + 8 * std::sqrt(2.0f) + 1e-3f);
        }
    }
    // A particle whose time runs out with no bursts to come just goes.
    firework_system.clear();
    firework last;
    last.timer = 0.01f;
    last.generations = 0;
    last.depth = 2;
    firework_system.add(last);
    firework_system.update(0.02f);
    EXPECT_EQ(firework_system.count, 0);
}

TEST_F(ResultsEffects, AFireworkMovesSlowsFallsAndFades)
{
    firework p;
    p.timer = 2;
    p.x = 100, p.y = 100, p.vx = 10, p.vy = 50, p.ax = 0, p.ay = -64;
    p.generations = 0;
    EXPECT_TRUE(p.step(0.5f));
    EXPECT_FLOAT_EQ(p.x, 105);
    EXPECT_FLOAT_EQ(p.y, 125);
    EXPECT_NEAR(p.vx, 8.944272f, 1e-4);   // 10 x 0.8^0.5
    EXPECT_NEAR(p.vy, 12.721360f, 1e-4);  // 50 x 0.8^0.5 - 32
    EXPECT_FLOAT_EQ(p.timer, 1.5f);
    EXPECT_EQ(p.alpha, 1);
    EXPECT_TRUE(p.step(0.75f));
    EXPECT_FLOAT_EQ(p.alpha, 0.75f);
    EXPECT_FALSE(p.step(0.75f));
}

TEST_F(ResultsEffects, ShellsRiseFromTheTownInTheLaunchColours)
{
    enter_results(&race_won_screen, 30);
    firework_system.clear();
    scene.burst_depth_limit = 1;
    scene.launches_left = 1;
    launch_firework();
    ASSERT_EQ(firework_system.count, 1);
    const firework& p = firework_system.particles.front();
    EXPECT_EQ(p.x, 480 - 38);
    EXPECT_EQ(p.y, 114);
    EXPECT_GE(p.vx, -24 - 1e-4);
    EXPECT_LE(p.vx, -8 + 1e-4);
    EXPECT_GE(p.vy, 0.4875f * 320 - 12 - 1e-4);
    EXPECT_LE(p.vy, 0.4875f * 320 + 12 + 1e-4);
    EXPECT_GE(p.timer, 0.9f - 1e-5);
    EXPECT_LE(p.timer, 1.25f + 1e-5);
    EXPECT_EQ(p.ay, -64);
    EXPECT_EQ(p.generations, 1);
    EXPECT_EQ(p.depth, 0);
    // One of red, blue, very dark and yellow.
    const int launch[4][3] = {{208, 18, 18}, {18, 84, 154}, {12, 18, 18}, {208, 208, 18}};
    bool known = false;
    for (const auto& c : launch)
        known |= std::lround(p.r * 255) == c[0] && std::lround(p.g * 255) == c[1] && std::lround(p.b * 255) == c[2];
    EXPECT_TRUE(known) << p.r * 255 << " " << p.g * 255 << " " << p.b * 255;
    EXPECT_TRUE(is_registered(&firework_system));
    EXPECT_EQ(scene.launches_left, 0);
    // Forty more: all four colours come up, and no other.
    int seen[4] = {};
    for (int i = 0; i < 40; i++) {
        scene.launches_left = 1;
        launch_firework();
        const firework& q = firework_system.particles.back();
        for (int c = 0; c < 4; c++)
            seen[c] += std::lround(q.r * 255) == launch[c][0] && std::lround(q.g * 255) == launch[c][1] &&
                       std::lround(q.b * 255) == launch[c][2];
    }
    EXPECT_EQ(seen[0] + seen[1] + seen[2] + seen[3], 40);
    for (int c = 0; c < 4; c++)
        EXPECT_GT(seen[c], 0) << c;
}

TEST_F(ResultsEffects, TheDayReturnsTwoSecondsAfterTheLastSpark)
{
    enter_results(&race_won_screen, 1);
    while (is_registered(&firework_system) || scene_time() < 9) {
        ASSERT_LT(scene_time(), 30);
        step();
    }
    // Night until then, and still 2 s after.
    double out = scene_time();
    EXPECT_NEAR(scene.daylight, 0.001f, 1e-6);
    run_until(out + 1.9);
    EXPECT_NEAR(scene.daylight, 0.001f, 1e-6);
    EXPECT_TRUE(is_registered(&star_system));
    run_until(out + 3.0);
    EXPECT_NEAR(scene.daylight, 0.5f, 0.03f);
    run_until(out + 4.1);
    EXPECT_EQ(scene.daylight, 1);
    EXPECT_NEAR(scene.sky_colour.r, 198 / 255.0f, 1e-5);
    EXPECT_NEAR(scene.sky_colour.g, 212 / 255.0f, 1e-5);
    EXPECT_NEAR(scene.sky_colour.b, 220 / 255.0f, 1e-5);
    EXPECT_FALSE(is_registered(&star_system));
    EXPECT_EQ(registered_systems(), 0);
}

TEST_F(ResultsEffects, ASparkFliesOffAtARandomAngleWithThreeQuartersOfItsParentsSpeed)
{
    enter_results(&race_won_screen, 30);
    // The draws of each spark in turn: its timer, its angle, then the
    // noise on x and on y.
    game_srand(77);
    float f[8][4];
    for (auto& spark : f)
        for (float& v : spark)
            v = random_fraction();
    game_srand(77);
    firework_system.clear();
    firework p;
    p.timer = 0, p.x = 200, p.y = 250, p.vx = -20, p.vy = 40;
    p.generations = 1;
    p.depth = 0;
    burst(p);
    ASSERT_EQ(firework_system.count, 8);
    int k = 0;
    for (const firework& s : firework_system.particles) {
        float angle = 2 * (float)M_PI * f[k][1];
        EXPECT_NEAR(s.timer, 2.5f + 0.35f * f[k][0] - 0.1f, 1e-5);
        EXPECT_NEAR(s.vx, 32 * std::cos(angle) - 15 + (16 * f[k][2] - 8), 1e-3);
        EXPECT_NEAR(s.vy, 32 * std::sin(angle) + 30 + (16 * f[k][3] - 8), 1e-3);
        k++;
    }
}

// The background pixel, the glow colour g over it at alpha a, n times.
static int layered(int bg, float g, float a, int n)
{
    float v = bg / 255.0f;
    for (int i = 0; i < n; i++)
        v = g * a + v * (1 - a);
    return (int)std::lround(v * 255);
}

TEST_F(ResultsEffects, ASparkGlowsInThreeTurnedSquaresAroundItsCore)
{
    float w = virtual_width;
    enter_results(&race_won_screen, 0);
    run_until(1.0);
    // A spark of the first burst in the middle of the empty day sky,
    // with a pure green glow and a red core.
    float cx = std::floor(w / 2) + 0.25f, cy = 260.25f;
    rgba bg = read_virtual_pixel(cx + 6, cy);
    firework p;
    p.timer = 5;
    p.x = cx, p.y = cy;
    p.r = 1, p.g = 0, p.b = 0, p.alpha = 1;
    p.gr = 0, p.gg = 1, p.gb = 0;
    p.depth = 1;
    firework_system.add(p);
    register_system(&firework_system);
    // Squares of side 5 at alpha 1/3 (pixel centres every half unit from
    // the spark): 2 units out along x all three overlap, 2 out along the
    // diagonal only the upright one reaches.
    EXPECT_LE(off(read_virtual_pixel(cx, cy), 255, 0, 0), 1);
    rgba side = read_virtual_pixel(cx + 2, cy);
    EXPECT_LE(std::abs(side.g - layered(bg.g, 1, 1 / 3.0f, 3)), 2);
    EXPECT_LE(std::abs(side.r - layered(bg.r, 0, 1 / 3.0f, 3)), 2);
    rgba corner = read_virtual_pixel(cx + 2, cy + 2);
    EXPECT_LE(std::abs(corner.g - layered(bg.g, 1, 1 / 3.0f, 1)), 2);
    EXPECT_LE(std::abs(corner.r - layered(bg.r, 0, 1 / 3.0f, 1)), 2);
    // Outside all three.
    EXPECT_LE(off(read_virtual_pixel(cx + 3.5f, cy), bg.r, bg.g, bg.b), 1);
    // The rising shell has no glow.
    firework_system.particles.back().depth = 0;
    EXPECT_LE(off(read_virtual_pixel(cx + 2, cy), bg.r, bg.g, bg.b), 1);
    EXPECT_LE(off(read_virtual_pixel(cx, cy), 255, 0, 0), 1);
    firework_system.particles.back().depth = 1;
    // A fading spark's glow goes with the fourth power of its alpha.
    firework_system.particles.back().alpha = 0.5f;
    rgba faded = read_virtual_pixel(cx + 2, cy + 2);
    EXPECT_LE(std::abs(faded.g - layered(bg.g, 1, 0.0625f / 3, 1)), 2);
}

// ---- stars -------------------------------------------------------------------

TEST_F(ResultsEffects, TheNightHasTwentyToThirtyStarsAboveTheHills)
{
    enter_results(&race_won_screen, 30);
    // Nothing draws a random number before the stars come out: their
    // number is the first draw after the seed.
    game_srand(31);
    int n = 20 + random_below(11);
    game_srand(31);
    run_until(1.6);
    ASSERT_TRUE(is_registered(&star_system));
    EXPECT_EQ(star_system.count, n);
    for (const star& s : star_system.particles) {
        EXPECT_GE(s.x, 0);
        EXPECT_LE(s.x, 480);
        EXPECT_GE(s.y, 148);
        EXPECT_LE(s.y, 320);
        EXPECT_TRUE(s.size == 1 || s.size == 1.75f || s.size == 2.5f) << s.size;
        // White, pink, blue or yellow.
        bool white = s.r == 1 && s.g == 1 && s.b == 1, pink = s.r == 1 && s.g == 0.85f && s.b == 0.85f,
             blue = s.r == 0.85f && s.g == 0.85f && s.b == 1, yellow = s.r == 1 && s.g == 1 && s.b == 0.85f;
        EXPECT_TRUE(white || pink || blue || yellow) << s.r << " " << s.g << " " << s.b;
        EXPECT_NEAR(s.alpha, 0.7f, 0.02f);
        EXPECT_GE(s.timer, 2.8f);
        EXPECT_LE(s.timer, 8);
    }
    // The sunset: after 1, 2 and 3 s the sky has each of its colours,
    // then it is night 3 s later.
    run_until(1.5 + 3 + 3 + 0.1);
    EXPECT_NEAR(scene.sky_colour.r, 0.075f, 1e-5);
    EXPECT_NEAR(scene.sky_colour.g, 0.05f, 1e-5);
    EXPECT_NEAR(scene.sky_colour.b, 0.1f, 1e-5);
    EXPECT_NEAR(scene.daylight, 0.001f, 1e-6);
}

TEST_F(ResultsEffects, OnlyOneStarShootsAndItEndsOutsideTheScreen)
{
    enter_results(&race_won_screen, 30);
    run_until(1.6);
    // A sky crowded with stars all due to twinkle at once: one of them
    // shoots, the rest only twinkle, now and every time after.
    star_system.clear();
    scene.shooting_star = nullptr;
    for (int i = 0; i < 1500; i++) {
        star s;
        s.x = 10 + (i % 46) * 10;
        s.y = 150 + (i / 46) * 5;
        s.timer = 0;
        star_system.add(s);
    }
    step();
    ASSERT_NE(scene.shooting_star, nullptr);
    const star* shot = scene.shooting_star;
    vec2 from = scene.shooting_start;
    EXPECT_EQ(from.x, shot->x);
    // The others twinkled and wait 3 to 8 s for the next time.
    for (const star& s : star_system.particles)
        if (&s != shot) {
            EXPECT_GE(s.timer, 3 - 1e-4f);
            EXPECT_LE(s.timer, 8 + 1e-4f);
        }
    std::vector<vec2> rest;
    for (const star& s : star_system.particles)
        if (&s != shot)
            rest.push_back({s.x, s.y});

    for (int round = 0; round < 3; round++) {
        for (star& s : star_system.particles)
            s.timer = 0;
        step_seconds(1.5);
        EXPECT_EQ(scene.shooting_star, shot);
    }
    size_t k = 0;
    for (const star& s : star_system.particles)
        if (&s != shot) {
            EXPECT_EQ(s.x, rest[k].x);
            EXPECT_EQ(s.y, rest[k].y);
            k++;
        }
    // It has flown to 48 beyond the edge it was farther from, and stays.
    float end_x = from.x > 240 ? -48.0f : 480 + 48.0f;
    EXPECT_FLOAT_EQ(shot->x, end_x);
    EXPECT_GE(shot->y, 144);
    EXPECT_LE(shot->y, 320);
    vec2 end = {shot->x, shot->y};
    step_seconds(2);
    EXPECT_EQ(shot->x, end.x);
    EXPECT_EQ(shot->y, end.y);
}

// A sky of stars all at (100, 200) and due to twinkle; the seed decides
// which one shoots, and where to.
static const star* one_shoots(unsigned seed)
{
    star_system.clear();
    stop_scene_tweens();
    scene.shooting_star = nullptr;
    for (int i = 0; i < 1500; i++) {
        star s;
        s.x = 100, s.y = 200, s.timer = 0;
        star_system.add(s);
    }
    game_srand(seed);
    step(1, 0.001);
    return scene.shooting_star;
}

TEST_F(ResultsEffects, AShootingStarFliesItsCurveAt192UnitsASecond)
{
    enter_results(&race_won_screen, 30);
    run_until(1.6);
    const star* s = one_shoots(7);
    ASSERT_NE(s, nullptr);
    step_seconds(4);
    vec2 end = {s->x, s->y};
    ASSERT_EQ(end.x, 528); // left of the middle: off the right edge

    // The same flight again: the chord over 192 is its time; halfway it
    // is at the curve's middle, 12 units off the chord's middle (the
    // control point is 24 off it, to the chord's left).
    s = one_shoots(7);
    ASSERT_NE(s, nullptr);
    float dx = end.x - 100, dy = end.y - 200, len = std::sqrt(dx * dx + dy * dy);
    float seconds = len / 192;
    step(1, seconds / 2);
    EXPECT_NEAR(s->x, (100 + end.x) / 2 - 12 * dy / len, 1e-2);
    EXPECT_NEAR(s->y, (200 + end.y) / 2 + 12 * dx / len, 1e-2);
    step(1, seconds / 2 + 0.001);
    EXPECT_EQ(s->x, end.x);
    EXPECT_EQ(s->y, end.y);
}

// ---- rain ----------------------------------------------------------------------

TEST_F(ResultsEffects, ARaindropFallsLandsBouncesAndFades)
{
    raindrop d;
    d.x = 10, d.y = 50, d.vx = 0, d.vy = -96, d.ax = 0, d.ay = -64, d.life = 1, d.ground = 40;
    EXPECT_TRUE(d.step(0.05f));
    EXPECT_FLOAT_EQ(d.y, 45.2f);
    EXPECT_FLOAT_EQ(d.vy, -99.2f);
    EXPECT_EQ(d.life, 1);
    // Below its ground: back on it, a tenth of the speed upwards, and
    // the fading begun.
    EXPECT_TRUE(d.step(0.1f));
    EXPECT_EQ(d.y, 40);
    EXPECT_FLOAT_EQ(d.vy, 9.92f - 6.4f);
    EXPECT_FLOAT_EQ(d.life, 0.9f);
    EXPECT_TRUE(d.step(0.1f));
    EXPECT_FLOAT_EQ(d.y, 40.352f);
    EXPECT_FLOAT_EQ(d.life, 0.8f);
    EXPECT_EQ(d.x, 10);
    d.life = 0.05f;
    d.y = 45;
    EXPECT_FALSE(d.step(0.1f));
}

TEST_F(ResultsEffects, TheRainThickensOverTwentySecondsThenLevelsOff)
{
    enter_results(&race_lost_screen, 0);
    run_until(2.4, 1.0 / 30);
    EXPECT_FALSE(is_registered(&rain_system));
    // Rain from 1 s after the resetter (2.5 s), the generator 0.1 s later.
    run_until(2.7, 1.0 / 30);
    EXPECT_TRUE(is_registered(&rain_system));
    run_until(7.6, 1.0 / 30);
    int early = rain_system.count;
    EXPECT_NEAR(scene.rain_rate, 5, 0.2);
    run_until(28, 1.0 / 30);
    EXPECT_EQ(scene.rain_rate, 20);
    int counts[3];
    for (int i = 0; i < 3; i++) {
        run_until(28 + 4 * (i + 1), 1.0 / 30);
        counts[i] = rain_system.count;
    }
    // About 200 drops a second, each alive for two to three seconds.
    for (int c : counts) {
        EXPECT_GT(c, 350);
        EXPECT_LT(c, 750);
        EXPECT_LT(std::abs(c - counts[0]), counts[0] / 5);
    }
    EXPECT_LT(early, counts[0] / 2);
    EXPECT_EQ(rain_system.count, (int)rain_system.particles.size());
    for (const raindrop& d : rain_system.particles) {
        EXPECT_GT(d.life, 0);
        EXPECT_GE(d.x, 0);
        EXPECT_LE(d.x, 480);
        EXPECT_GE(d.ground, 0);
        EXPECT_LE(d.ground, 128);
        EXPECT_GE(d.y, d.ground);
        EXPECT_LE(d.y, 320 + 8);
    }
}

// ---- lightning -------------------------------------------------------------------

// Whether the bolt's cells hang together, each but the first beside an
// earlier one.
static bool connected()
{
    for (size_t i = 1; i < bolt.size(); i++) {
        bool beside = false;
        for (size_t j = 0; j < i && !beside; j++)
            beside = std::abs(bolt[i].col - bolt[j].col) + std::abs(bolt[i].row - bolt[j].row) == 1;
        if (!beside)
            return false;
    }
    return true;
}

TEST_F(ResultsEffects, TheFirstBoltStrikesTheTrainFromTheMiddleOfTheSky)
{
    enter_results(&race_lost_screen, 0);
    // 2.75 s after the resetter.
    run_until(4.2);
    EXPECT_FALSE(scene.lightning_on);
    EXPECT_TRUE(bolt.empty());
    // The strike is due on a frame's very time, 4.25 s: rounding of the
    // clock lets it come in that frame or the next, while the train moves
    // on. It aims at where the train is in its frame.
    while (!scene.lightning_on && scene_time() < 4.3)
        step();
    ASSERT_TRUE(scene.lightning_on);
    EXPECT_EQ(bolt_cols, 96);
    EXPECT_EQ(bolt_rows, 64);
    ASSERT_FALSE(bolt.empty());
    EXPECT_EQ(bolt[0].col, 48);
    EXPECT_EQ(bolt[0].row, 64);
    EXPECT_EQ(bolt_target.row, 18); // 94 / 5
    // The target cell's middle within a cell of the train, which may have
    // driven on a little in this frame after the task took its place.
    EXPECT_NEAR(bolt_target.col + 0.5, train_anim.x / 5, 1);
    EXPECT_FALSE(in_bolt(bolt_target.col, bolt_target.row));

    while (scene.strike_count == 0) {
        ASSERT_LT(scene_time(), 8) << "the bolt never reaches its target";
        step();
    }
    EXPECT_TRUE(in_bolt(bolt_target.col, bolt_target.row));
    EXPECT_TRUE(connected());
    for (const bolt_cell& c : bolt) {
        EXPECT_GE(c.col, 0);
        EXPECT_LT(c.col, 96);
        EXPECT_GE(c.row, 0);
        EXPECT_LE(c.row, 64);
    }
    // Shown 0.4 s more, then gone; the next one 2 to 8 s later.
    double ended = scene_time();
    size_t cells = bolt.size();
    run_until(ended + 0.35);
    EXPECT_TRUE(scene.lightning_on);
    EXPECT_EQ(bolt.size(), cells);
    run_until(ended + 0.45);
    EXPECT_FALSE(scene.lightning_on);
    while (scene.strike_count == 1) {
        ASSERT_LT(scene_time(), ended + 9) << "no second strike";
        step();
    }
    EXPECT_TRUE(in_bolt(bolt_target.col, bolt_target.row));
    EXPECT_TRUE(connected());
    EXPECT_GE(bolt_target.row, 32 / 5);
    EXPECT_LE(bolt_target.row, 240 / 5);
}

TEST_F(ResultsEffects, LaterBoltsAimWithin256UnitsOfWhereTheyStart)
{
    enter_results(&race_lost_screen, 0);
    run_until(2);
    scene.strike_count = 1;
    int left = 0, right = 0;
    for (int i = 0; i < 40; i++) {
        strike();
        cancel(&bolt_task);
        ASSERT_FALSE(bolt.empty());
        int x0 = bolt[0].col * 5;
        EXPECT_GE(x0, 48 - 5);
        EXPECT_LE(x0, 480 - 48);
        EXPECT_EQ(bolt[0].row, 64);
        int dx = bolt_target.col * 5 - x0;
        EXPECT_LE(std::abs(dx), 256 + 5);
        EXPECT_GE(bolt_target.col, 1);
        EXPECT_LE(bolt_target.col, 95);
        left += dx < -5;
        right += dx > 5;
    }
    EXPECT_GT(left, 5);
    EXPECT_GT(right, 5);
}

// ---- entering again ---------------------------------------------------------------

TEST_F(ResultsEffects, EnteringAgainStartsFromAnEmptySky)
{
    enter_results(&race_won_screen, 40);
    run_until(10);
    ASSERT_GT(firework_system.count, 0);
    ASSERT_GT(star_system.count, 0);
    enter_results(&race_won_screen, 40);
    EXPECT_EQ(firework_system.count, 0);
    EXPECT_EQ(star_system.count, 0);
    EXPECT_EQ(scene.shooting_star, nullptr);
    EXPECT_EQ(registered_systems(), 0);
    EXPECT_EQ(scene_tween_count(), 0);
    EXPECT_EQ(scene.daylight, 1);
    EXPECT_EQ(scene.sky_colour.r, 198 / 255.0f);
    EXPECT_EQ(train_anim.x, -24);
    EXPECT_EQ(car_anim.x, -24);
    // The last show's fireworks still to launch are gone with it.
    EXPECT_EQ(scene.launches_left, 0);
    EXPECT_EQ(scene.burst_depth_limit, 1);
    run_until(1.4);
    EXPECT_EQ(star_system.count, 0);
    EXPECT_EQ(train_anim.x, -24);
    // And the scene runs as the first time did.
    run_until(7);
    EXPECT_EQ(train_anim.x, 480 - 48);
    EXPECT_EQ(scene.launches_left, 14);

    enter_results(&race_lost_screen, 0);
    run_until(8);
    ASSERT_GT(rain_system.count, 0);
    enter_results(&race_lost_screen, 0);
    EXPECT_EQ(rain_system.count, 0);
    EXPECT_EQ(registered_systems(), 0);
    EXPECT_FALSE(scene.lightning_on);
    EXPECT_TRUE(bolt.empty());
    EXPECT_EQ(scene.strike_count, 0);
    EXPECT_EQ(scene.daylight, 1);
    run_until(4.2);
    EXPECT_EQ(scene.strike_count, 0);
    EXPECT_FALSE(scene.lightning_on);
}
