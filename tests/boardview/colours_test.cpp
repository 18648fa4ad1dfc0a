// Colours that carry meaning on the board, as every player sees them: the
// ordinary and the blue stations, the red, white and blue squares with and
// without their flowers, the three flowers, and the player's engine
// against the car, drawn by the real board view and read back, then seen
// through the three full colour-vision deficiencies and greyscale
// (colourvision.h). Each pair must stay 15 CIEDE2000 apart, or else carry
// a shape the other lacks: the studs of the red plots (ordinary stations,
// red squares), the dots of the red flower, the car's checker band. First
// the colour kit itself against published values.
//
//   the colour kit       CIEDE2000, CIELAB, the simulated visions
//   pixels and marks     mean_at, area, spot, studs, dots, marks_tell
//   the board            stations, squares and flowers
//   the engine and car   vehicle_draw, look_of, checkers_seen
#include "board_screen.h"
#include "colourvision.h"
#include "fixtures.h"

#include "board/trace.h"
#include "boardview/view.h"
#include "boardview/view_batch.h"
#include "gfx/slots.h"
#include "ui/screen.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// ---- the colour kit ------------------------------------------------------------

TEST(ColourKit, Ciede2000MatchesSharmaWuDalal)
{
    // Pairs of Sharma, Wu and Dalal's test data (2005), with their
    // differences: hue near 0 and 90 degrees on both sides, the blue
    // region's rotation term, large, and very dark.
    struct { lab x, y; double want; } pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        {{50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
        {{50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {56, -27, -3}, 31.9030},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << "L " << p.x.L << " a " << p.x.a << " b " << p.x.b << " against L "
                                        << p.y.L << " a " << p.y.a << " b " << p.y.b);
        EXPECT_NEAR(ciede2000(p.x, p.y), p.want, 0.00005);
        EXPECT_NEAR(ciede2000(p.y, p.x), p.want, 0.00005) << "not symmetric";
    }
}

TEST(ColourKit, LabOfKnownColours)
{
    struct { srgb c; lab want; } cases[] = {
        {{1, 1, 1}, {100, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1, 0, 0}, {53.24, 80.09, 67.20}},
        {{0, 0, 1}, {32.30, 79.19, -107.86}},
        {{0.5, 0.5, 0.5}, {53.39, 0, 0}},
    };
    for (auto& k : cases) {
        lab got = to_lab(k.c);
        EXPECT_NEAR(got.L, k.want.L, 0.02) << k.c.r << "," << k.c.g << "," << k.c.b;
        EXPECT_NEAR(got.a, k.want.a, 0.02) << k.c.r << "," << k.c.g << "," << k.c.b;
        EXPECT_NEAR(got.b, k.want.b, 0.02) << k.c.r << "," << k.c.g << "," << k.c.b;
    }
}

TEST(ColourKit, SimulatedVisionsOfKnownColours)
{
    // Pure red is the matrices' first column, clamped (in linear RGB, so
    // 0.152286 comes back as sRGB 0.4266); white stays white for the three
    // deficiencies (their rows sum to one); greyscale keeps luminance.
    struct { srgb c; vision v; srgb want; } cases[] = {
        {{1, 0, 0}, vision_protan, {0.4266, to_srgb(0.114503), 0}},
        {{1, 0, 0}, vision_deutan, {to_srgb(0.367322), to_srgb(0.280085), 0}},
        {{1, 0, 0}, vision_tritan, {1, 0, to_srgb(0.004733)}},
        {{0, 1, 0}, vision_protan, {1, to_srgb(0.786281), 0}},
        {{0, 0, 1}, vision_tritan, {0, to_srgb(0.147602), to_srgb(0.303900)}},
        {{1, 1, 1}, vision_protan, {1, 1, 1}},
        {{1, 1, 1}, vision_deutan, {1, 1, 1}},
        {{1, 1, 1}, vision_tritan, {1, 1, 1}},
        {{1, 0, 0}, vision_grey, {to_srgb(0.2126), to_srgb(0.2126), to_srgb(0.2126)}},
        {{0.3, 0.6, 0.9}, vision_normal, {0.3, 0.6, 0.9}},
    };
    for (auto& k : cases) {
        srgb got = seen_as(k.c, k.v);
        SCOPED_TRACE(testing::Message() << vision_name(k.v) << " of " << k.c.r << "," << k.c.g << "," << k.c.b);
        EXPECT_NEAR(got.r, k.want.r, 2e-4);
        EXPECT_NEAR(got.g, k.want.g, 2e-4);
        EXPECT_NEAR(got.b, k.want.b, 2e-4);
    }
    // Red and green, the pair a protanope and a deuteranope confuse, fall
    // close together for them and stay far apart for everyone else.
    srgb red = {0.8, 0.3, 0.1}, green = {0.45, 0.45, 0.1};
    EXPECT_GT(seen_difference(red, green, vision_normal), 15);
    EXPECT_LT(seen_difference(red, green, vision_deutan), 10);
}

// ---- pixels and marks ------------------------------------------------------------

static srgb as_srgb(rgba p) { return {p.r / 255.0, p.g / 255.0, p.b / 255.0}; }

// The mean colour of the frame over points given in cells of the board.
static srgb mean_at(const frame& f, const std::vector<vec2>& pts)
{
    double r = 0, g = 0, b = 0;
    for (vec2 p : pts) {
        srgb c = as_srgb(f.at(cell_x(p.x), cell_y(p.y)));
        r += c.r, g += c.g, b += c.b;
    }
    double n = pts.empty() ? 1 : (double)pts.size();
    return {r / n, g / n, b / n};
}

// A part of the frame: the points of one cell (u, v from its bottom-left
// corner, a grid inside the margin) where none of the pictures `over`
// (atlas cells drawn on it) covers the cell and, when hole, outside the
// middle box where a flower stands; or, for a flower, its petals (from 3
// to 8 pixels out from the middle of its 20-pixel picture, past its heart).
struct atlas_cell {
    int col, row;
};
enum area_kind { plot, plot_around_flower, flower };
static std::vector<vec2> area(int col, int row, std::vector<atlas_cell> over, area_kind kind)
{
    std::vector<vec2> pts;
    for (float v = 0.16f; v < 0.85f; v += 1 / 48.0f)
        for (float u = 0.16f; u < 0.85f; u += 1 / 48.0f) {
            float r = std::hypot(u - 0.5f, v - 0.5f) * 48;
            if (kind == flower && (r < 3.2f || r > 8))
                continue;
            if (kind == plot_around_flower && u > 0.27f && u < 0.73f && v > 0.27f && v < 0.73f)
                continue;
            bool clear = true;
            for (atlas_cell c : over)
                clear = clear && atlas_texel(c.col, c.row, u, v).a == 0;
            if (clear)
                pts.push_back({col + u, row + v});
        }
    return pts;
}

// A mark of the art: a spot of radius r pixels centred at (u, v) of the
// cell, and the ring at `ring` pixels around it to hold it against; when
// inward, only the half of the ring toward the cell's middle.
struct spot {
    float u, v, r, ring;
    bool inward;
};

// The red plots' studs: sixteen of radius 2.5 pixels on a square 6.5
// pixels inside the 48-pixel picture's edge, five a side, held against
// the plot on their inner side (the rim runs along the outer one).
static std::vector<spot> studs()
{
    std::vector<spot> all;
    const float in = 6.5f, step = (48 - 2 * in) / 4;
    for (int k = 0; k < 16; k++) {
        float t = in + (k % 4) * step, x, y; // pixels from the top-left corner
        switch (k / 4) {
        case 0: x = t, y = in; break;
        case 1: x = 48 - in, y = t; break;
        case 2: x = 48 - t, y = 48 - in; break;
        default: x = in, y = 48 - t; break;
        }
        all.push_back({x / 48, 1 - y / 48, 1.6f, 4, true});
    }
    return all;
}

// The red flower's dots: one on each of its five petals, 5.4 pixels out
// from the middle of its 20-pixel picture, radius 1.3, the first petal
// pointing up; drawn 20 pixels wide in the cell's middle.
static std::vector<spot> dots()
{
    std::vector<spot> all;
    for (int i = 0; i < 5; i++) {
        float a = (float)(M_PI / 2 - i * 2 * M_PI / 5);
        all.push_back({0.5f + std::cos(a) * 5.4f / 48, 0.5f + std::sin(a) * 5.4f / 48, 0.8f, 2.3f, false});
    }
    return all;
}

// How far the spot of the cell (col, row) stands out from what is around
// it, as that player sees it; -1 for a spot whose ring lies under one of
// the pictures `over`.
static double spot_contrast(const frame& f, int col, int row, spot s, const std::vector<atlas_cell>& over, vision v)
{
    float ring = s.ring / 48;
    for (float a = 0; a < 6.3f; a += 0.3f)
        for (atlas_cell c : over)
            if (atlas_texel(c.col, c.row, s.u + std::cos(a) * ring, s.v + std::sin(a) * ring).a != 0)
                return -1;
    std::vector<vec2> mid, around;
    for (float dx = -s.r; dx <= s.r; dx += 0.5f)
        for (float dy = -s.r; dy <= s.r; dy += 0.5f)
            if (dx * dx + dy * dy <= s.r * s.r)
                mid.push_back({col + s.u + dx / 48, row + s.v + dy / 48});
    float in = std::atan2(0.5f - s.v, 0.5f - s.u);
    for (float a = -1.2f; a <= 1.21f; a += 0.4f)
        around.push_back({col + s.u + std::cos(in + a) * ring, row + s.v + std::sin(in + a) * ring});
    if (!s.inward)
        for (float a = 2; a <= 4.3f; a += 0.4f)
            around.push_back({col + s.u + std::cos(in + a) * ring, row + s.v + std::sin(in + a) * ring});
    return seen_difference(mean_at(f, mid), mean_at(f, around), v);
}

// Whether the marks tell side a (col, row) from side b to that player:
// every spot in sight on a stands 15 apart from what is around it, and at
// two of them at least b shows nothing like it (less than 15) at the same
// place.
struct place {
    const frame* f;
    int col, row;
    const std::vector<atlas_cell>* over;
};
static bool marks_tell(const std::vector<spot>& marks, place a, place b, vision v, std::string* why)
{
    int telling = 0;
    bool all_seen = true;
    for (spot s : marks) {
        double da = spot_contrast(*a.f, a.col, a.row, s, *a.over, v);
        double db = spot_contrast(*b.f, b.col, b.row, s, *b.over, v);
        *why += " " + std::to_string((int)std::lround(da)) + "/" + std::to_string((int)std::lround(db));
        if (da >= 0 && da < 15)
            all_seen = false;
        if (da >= 15 && db >= 0 && db < 15)
            telling++;
    }
    return all_seen && telling >= 2;
}

// ---- the board ---------------------------------------------------------------------

namespace {

// What a pair of the board looks like: a part of one of the two frames
// (the blue line open, joined) each side, and the marks the first side
// has and the second lacks, if any.
struct side {
    bool joined;
    int col, row;
    std::vector<atlas_cell> over;
    area_kind kind;
};
struct pair_case {
    const char* name;
    side a, b;
    std::vector<spot> marks;
};

// The mark of a station left of the board, and the two corner pieces its
// straight track leaves.
const std::vector<atlas_cell> left_station = {{5, 5}, {2, 5}, {3, 5}};

// The bank drawn over a water cell with no land at its corners alone: a
// strip along each side that faces land or the board's edge (slot 58 +
// those sides, atlas cell (sides mod 8, 3 + sides / 8)).
std::vector<atlas_cell> bank_of(const board* b, int col, int row)
{
    int n = (int)b->n, sides = 0;
    auto land = [&](int c, int r) { return c < 0 || r < 0 || c >= n || r >= n || conn_mask(b->ground[r * n + c]) != 0; };
    if (land(col - 1, row)) sides |= dir_left;
    if (land(col + 1, row)) sides |= dir_right;
    if (land(col, row + 1)) sides |= dir_up;
    if (land(col, row - 1)) sides |= dir_down;
    return {{sides % 8, 3 + sides / 8}};
}

} // namespace

TEST_F(BoardView, StationsSquaresAndFlowersStayApartForEveryEye)
{
    // 5 x 5: the ordinary line along row 0, the blue line along row 4, and
    // between them water with a red, a white and a blue square (row 1),
    // the same three with their own flowers on them (row 2), and the
    // three flowers on plain water (row 3).
    board* b = station_board(5, "-----" "     " "     " "     " "-----", "-----" "     " "     " "     " "-----",
                             {0, 0}, dir_left, {4, 0}, dir_right);
    add_blue_stations(b, {0, 4}, dir_left, {4, 4}, dir_right);
    for (int k = 0; k < 3; k++) {
        b->ground[5 + k] = (k + 1) << 16;
        b->ground[10 + k] = (k + 1) << 16;
        b->tiles[10 + k] = (k + 1) << 16;
        b->tiles[15 + k] = (k + 1) << 16;
    }
    show(b);
    frame open = look("colours_blue_open");
    blue_link = true;
    frame joined = look("colours_blue_joined");

    const std::vector<spot> none;
    auto sq = [&](int col, int row, area_kind kind) { return side{false, col, row, bank_of(b, col, row), kind}; };
    const pair_case cases[] = {
        {"ordinary station, blue station", {false, -1, 0, left_station, plot}, {false, -1, 4, left_station, plot},
         studs()},
        {"ordinary station, joined blue station", {true, -1, 0, left_station, plot},
         {true, -1, 4, left_station, plot}, studs()},
        {"red square, white square", sq(0, 1, plot), sq(1, 1, plot), none},
        {"red square, blue square", sq(0, 1, plot), sq(2, 1, plot), studs()},
        {"white square, blue square", sq(1, 1, plot), sq(2, 1, plot), none},
        {"red square lit, white square lit", sq(0, 2, plot_around_flower),
         sq(1, 2, plot_around_flower), none},
        {"red square lit, blue square lit", sq(0, 2, plot_around_flower),
         sq(2, 2, plot_around_flower), studs()},
        {"white square lit, blue square lit", sq(1, 2, plot_around_flower),
         sq(2, 2, plot_around_flower), none},
        {"red flower, white flower", sq(0, 3, flower), sq(1, 3, flower), none},
        {"red flower, blue flower", sq(0, 3, flower), sq(2, 3, flower), dots()},
        {"white flower, blue flower", sq(1, 3, flower), sq(2, 3, flower), none},
        {"red flower on its square, blue flower on its", sq(0, 2, flower), sq(2, 2, flower),
         dots()},
    };
    for (const pair_case& c : cases) {
        const frame& fa = c.a.joined ? joined : open;
        const frame& fb = c.b.joined ? joined : open;
        srgb ma = mean_at(fa, area(c.a.col, c.a.row, c.a.over, c.a.kind));
        srgb mb = mean_at(fb, area(c.b.col, c.b.row, c.b.over, c.b.kind));
        for (vision v : all_visions) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << vision_name(v));
            double d = seen_difference(ma, mb, v);
            std::string why;
            bool by_shape = !c.marks.empty() && marks_tell(c.marks, {&fa, c.a.col, c.a.row, &c.a.over},
                                                            {&fb, c.b.col, c.b.row, &c.b.over}, v, &why);
            // The shape is there whatever the colours do.
            if (!c.marks.empty()) {
                EXPECT_TRUE(by_shape) << "the marks do not tell them apart (first side / second side):" << why;
            }
            EXPECT_TRUE(d >= 15 || by_shape) << "colours only " << d << " apart, and no shape between them";
        }
    }
}

// ---- the engine and the car ----------------------------------------------------------

namespace {

int vehicle_slot = -1; // the picture vehicle_draw puts on cell (1, 1), or none

// The board, then the vehicle as the Race drives the car on it: on its
// track through cell (1, 1), from left to right, as a sprite.
void vehicle_draw()
{
    draw_board_screen();
    if (vehicle_slot < 0)
        return;
    vec2 o = board_origin(current_board);
    float c = cell_size();
    glPushMatrix();
    glTranslatef(o.x, o.y, 0);
    glScalef(c, c, 1);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    vb_reset();
    vb_translate(1, 1);
    draw_on_path(dir_left, dir_right, vehicle_slot, true, {1, 1, 1, 1});
    vb_flush();
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
}

// What the vehicle on cell (1, 1) looks like to that player against the
// same frame without it: the mean colour of the pixels it changes (by 10
// or more as that player sees them) and how far they reach along the
// track, in virtual pixels.
struct vehicle_look {
    srgb colour;
    float length;
};
vehicle_look look_of(const frame& with, const frame& without, vision v)
{
    double r = 0, g = 0, b = 0;
    int n = 0;
    float x0 = 1e9f, x1 = -1e9f;
    for (float y = 1.05f; y < 1.96f; y += 0.5f / 48)
        for (float x = 1.0f; x < 2.0f; x += 0.5f / 48) {
            srgb p = as_srgb(with.at(cell_x(x), cell_y(y))), q = as_srgb(without.at(cell_x(x), cell_y(y)));
            if (seen_difference(p, q, v) < 10)
                continue;
            r += p.r, g += p.g, b += p.b, n++;
            x0 = std::min(x0, x), x1 = std::max(x1, x);
        }
    if (n == 0)
        return {{0, 0, 0}, 0};
    return {{r / n, g / n, b / n}, (x1 - x0) * 48};
}

// The car's checker band across its roof: 2 x 4 squares of 3 x 3.25
// pixels from (19, 17.5) of its picture, dark and cream in turn. Whether
// a vehicle drawn facing right on cell (1, 1) shows it to that player:
// every two neighbouring squares 15 apart, every two of one kind within 8.
bool checkers_seen(const frame& f, vision v, std::string* why)
{
    srgb sq[2][4];
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 4; j++) {
            float x = 19 + 3 * (i + 0.5f), y = 17.5f + 3.25f * (j + 0.5f);
            std::vector<vec2> pts;
            for (float d : {-0.5f, 0.0f, 0.5f})
                for (float e : {-0.5f, 0.0f, 0.5f})
                    pts.push_back({1 + (x + d) / 48, 2 - (y + e) / 48});
            sq[i][j] = mean_at(f, pts);
        }
    bool seen = true;
    for (int i = 0; i < 2; i++)
        for (int j = 0; j < 4; j++)
            for (int k = 0; k < 2; k++)
                for (int l = 0; l < 4; l++) {
                    int apart = std::abs(i - k) + std::abs(j - l);
                    if (apart == 0 || (k * 4 + l) < (i * 4 + j))
                        continue;
                    double d = seen_difference(sq[i][j], sq[k][l], v);
                    if (apart == 1 && d < 15)
                        seen = false, *why += " neighbours " + std::to_string((int)d);
                    if (apart % 2 == 0 && d >= 8)
                        seen = false, *why += " alike " + std::to_string((int)d);
                }
    return seen;
}

} // namespace

TEST_F(BoardView, EachPlayersEngineStaysApartFromTheCar)
{
    // The car carries a checker band no engine has (the yellow engine is
    // nearly taxi orange even to normal eyes), and it is shorter: its body
    // stops well inside the cell, where the engine runs from edge to edge.
    board* b = station_board(3, "   " "---" "   ", "   " "---" "   ", {0, 1}, dir_left, {2, 1}, dir_right);
    show(b);
    void (*saved)() = test_mode.draw;
    test_mode.draw = vehicle_draw;
    vehicle_slot = -1;
    frame bare = look("vehicle_none");
    vehicle_slot = slot_car_sprite;
    frame car = look("vehicle_car");
    for (vision v : all_visions) {
        std::string why;
        EXPECT_TRUE(checkers_seen(car, v, &why)) << vision_name(v) << ": no checker band on the car:" << why;
    }
    for (int p = 0; p < 4; p++) {
        vehicle_slot = slot_engine + p;
        frame engine = look(("vehicle_engine_" + std::to_string(p)).c_str());
        for (vision v : all_visions) {
            SCOPED_TRACE(testing::Message() << "player " << p << "'s engine, " << vision_name(v));
            vehicle_look e = look_of(engine, bare, v), k = look_of(car, bare, v);
            ASSERT_GT(e.length, 0) << "no engine";
            ASSERT_GT(k.length, 0) << "no car";
            double d = seen_difference(e.colour, k.colour, v);
            std::string why;
            EXPECT_FALSE(checkers_seen(engine, v, &why)) << "a checker band on the engine";
            bool by_shape = e.length >= k.length + 6 && checkers_seen(car, v, &why) && !checkers_seen(engine, v, &why);
            EXPECT_TRUE(d >= 15 || by_shape) << "colours " << d << " apart, lengths " << e.length << " and "
                                             << k.length;
            EXPECT_GE(e.length, 40) << "an engine runs nearly the whole cell";
            EXPECT_LE(k.length, 36) << "the car stops well inside it";
        }
    }
    test_mode.draw = saved;
    vehicle_slot = -1;
}
