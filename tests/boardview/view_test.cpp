// The board view drawn into the real window with the game's own pictures
// and read back: where the board sits and which land it shows, the dragged
// line with its wrap-around and clipping, the blue stations' base, and the
// engine at the start of the ride; the shortcuts the drawing takes (the
// backdrop mixed with white in the texture stage, pictures cut down to their
// visible parts) against the plain blended drawing; with marker pictures,
// every piece of the shorelines and a car's place and heading in a cell;
// the outline against its line strip; the lightened row and column of a
// press. QUORRIN_SHOTS=folder writes each
// checked frame there.
#include <gtest/gtest.h>

#include "board_screen.h"
#include "core/state.h"
#include "fixtures.h"
#include "testkit.h"

#include "board/play_globals.h"
#include "board/trace.h"
#include "boardview/view.h"
#include "boardview/view_batch.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "play/play.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <tuple>

// Which of two pictures' texels a pixel shows.
static bool nearer(rgba px, rgba want, rgba other)
{
    return colour_distance(px, want) < colour_distance(px, other);
}

TEST_F(BoardView, WaterAndLandCellsWhereTheOriginPutsThem)
{
    struct origin_case {
        int n;
        const char* ground;
        cell start; int s1;
        cell end; int s2;
        float x, y; // expected bottom-left corner, virtual pixels
        int theme = 0;
    } cases[] = {
        {2, "- " " -", {0, 0}, dir_left, {1, 1}, dir_right, 168, 112},
        {2, "- " " -", {0, 0}, dir_left, {1, 1}, dir_right, 168, 112, 1}, // the other land
        {3, "-  " " | " "  -", {0, 0}, dir_left, {2, 2}, dir_right, 144, 88},
        // Stations on the top and the bottom edge: the bottom at y = 52.
        {4, " |  " " |  " "  | " "  | ", {1, 0}, dir_down, {2, 3}, dir_up, 120, 52},
        // Only on the top edge: 24 lower than centred.
        {4, "    " "--- " "  | " "  | ", {0, 1}, dir_left, {2, 3}, dir_up, 120, 40},
        {5, "  |  " "  |  " "  L--" "     " "     ", {2, 0}, dir_down, {4, 2}, dir_right, 96, 50},
        {5, "     " "     " "--7  " "  |  " "  |  ", {0, 2}, dir_left, {2, 4}, dir_up, 96, 2},
        {5, "  |  " "  |  " "  |  " "  |  " "  |  ", {2, 0}, dir_down, {2, 4}, dir_up, 96, 12},
    };
    rgba water = atlas_texel(7, 0, 0.5f, 0.5f);
    for (const origin_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " x " << c.n << " origin (" << c.x << ", " << c.y << "), theme "
                                        << c.theme);
        // The land of theme 0 is atlas cell (0, 0), of theme 1 cell (1, 0).
        rgba land = atlas_texel(c.theme, 0, 0.5f, 0.5f), other_land = atlas_texel(1 - c.theme, 0, 0.5f, 0.5f);
        board* b = station_board(c.n, c.ground, std::string(c.n * c.n, ' ').c_str(), c.start, c.s1, c.end, c.s2,
                                 c.theme);
        show(b);
        vec2 o = board_origin(b);
        EXPECT_FLOAT_EQ(o.x, c.x);
        EXPECT_FLOAT_EQ(o.y, c.y);
        frame f = look(("origin_" + std::to_string(c.n) + "_" + std::to_string((int)c.y)).c_str());
        for (int row = 0; row < c.n; row++)
            for (int col = 0; col < c.n; col++) {
                bool is_land = conn_mask(b->ground[row * c.n + col]) != 0;
                rgba px = f.at(c.x + 48 * col + 24, c.y + 48 * row + 24);
                EXPECT_TRUE(is_land ? nearer(px, land, water) && nearer(px, land, other_land) : nearer(px, water, land))
                    << "cell (" << col << ", " << row << ") should be " << (is_land ? "land" : "water");
            }
        // Just outside the board's corner there is only the white backdrop.
        rgba out = f.at(c.x + 48 * c.n + 3, c.y + 48 * c.n + 3);
        EXPECT_GT(out.r + out.g + out.b, 3 * 200);
        // And beside its bottom row on the right (no station there).
        rgba beside = f.at(c.x + 48 * c.n + 24, c.y + 24);
        EXPECT_GT(beside.r + beside.g + beside.b, 3 * 200);
        if (c.n == 2) {
            // Before the solved highlight, the station squares show the land.
            solved_highlight = 0;
            frame g = look("origin_station_land");
            for (float u : {0.4f, 0.6f, 0.8f}) {
                rgba px = g.at(c.x - 48 + 48 * u, c.y + 42), want = atlas_texel(c.theme, 0, u, 42 / 48.f);
                EXPECT_TRUE(nearer(px, want, atlas_texel(1 - c.theme, 0, u, 42 / 48.f)) && nearer(px, want, out))
                    << "the start station's square at " << u;
            }
        }
    }
}

static bool reddish(rgba p)
{
    return p.r > 150 && p.g < 120 && p.b < 120;
}

// Any red flower pixel in the box [x0, x1] x [y0, y1], in cells of the board.
static bool red_in(const frame& f, float x0, float x1, float y0, float y1)
{
    for (float y = y0; y <= y1; y += 0.5f / 48)
        for (float x = x0; x <= x1; x += 0.5f / 48)
            if (reddish(f.at(cell_x(x), cell_y(y))))
                return true;
    return false;
}

// Between puzzles the board fades: its ground is then mixed with the
// backdrop under it, which must still be drawn there.
TEST_F(BoardView, AFadingBoardShowsTheBackdropThroughItsGround)
{
    board* b = station_board(2, "- " " -", "    ", {0, 0}, dir_left, {1, 1}, dir_right, 0);
    show(b);
    current_board = nullptr;
    frame bare = look("fade_backdrop");
    current_board = b;
    board_opacity = 0.5f;
    frame f = look("fade_half");
    const rgba land = atlas_texel(0, 0, 0.5f, 0.5f), water = atlas_texel(7, 0, 0.5f, 0.5f);
    for (int row = 0; row < 2; row++)
        for (int col = 0; col < 2; col++) {
            float x = 168 + 48 * col + 24, y = 112 + 48 * row + 24;
            rgba t = conn_mask(b->ground[row * 2 + col]) ? land : water, under = bare.at(x, y), px = f.at(x, y);
            rgba want = {(uint8_t)((t.r + under.r + 1) / 2), (uint8_t)((t.g + under.g + 1) / 2),
                         (uint8_t)((t.b + under.b + 1) / 2), 255};
            EXPECT_LE(colour_distance(px, want), 3) << "cell (" << col << ", " << row << ")";
        }
}

TEST_F(BoardView, DraggedLinesShowTheirTileShiftedAndWrappedClippedToTheBoard)
{
    // All land open on every side (so no banks are drawn over the tiles);
    // one red flower in the middle of row 1.
    board* b = station_board(3, "+++" "+++" "+++", "-  " "   " "  -", {0, 0}, dir_left, {2, 2}, dir_right);
    b->tiles[1 * 3 + 1] = colour_red << 16;
    show(b);
    frame rest = look("drag_rest");
    EXPECT_TRUE(red_in(rest, 1.3f, 1.7f, 1.3f, 1.7f));
    // The grid: half-black lines between the cells darken the land under
    // them to about half.
    auto sum = [](rgba p) { return p.r + p.g + p.b; };
    for (auto [x, y, vertical] : {std::tuple<float, float, bool>{1, 1.25f, true}, {2, 1.8f, true},
                                  {0.4f, 1, false}, {2.6f, 2, false}}) {
        float lx = cell_x(x) + (vertical ? 0.1f : 0), ly = cell_y(y) + (vertical ? 0 : 0.1f);
        int line = sum(rest.at(lx, ly));
        int beside = vertical ? sum(rest.at(lx - 4, ly)) + sum(rest.at(lx + 4, ly))
                              : sum(rest.at(lx, ly - 4)) + sum(rest.at(lx, ly + 4));
        EXPECT_LT(line, 0.7 * beside / 2) << "no grid line at (" << x << ", " << y << ")";
    }

    drag.state = 2;
    drag.row = 1;
    drag.col = -1;
    drag.row_offset = 1.4f;
    drag.row_alpha = 0; // no highlight over the flower
    frame f = look("drag_row_1_4");
    // The flower (a fifth of a cell either side of its centre) now centres
    // on x = 2.9: mostly inside the board, the rest cut off at its edge...
    EXPECT_FALSE(red_in(f, 1.3f, 1.7f, 1.3f, 1.7f)) << "still at its own place";
    EXPECT_TRUE(red_in(f, 2.75f, 2.99f, 1.3f, 1.7f)) << "not 1.4 cells to the right";
    EXPECT_FALSE(red_in(f, 3.01f, 3.3f, 1.3f, 1.7f)) << "drawn past the right edge";
    // ...and the part that left comes back in on the left, one board width
    // back (centred on x = -0.1), again only inside the board.
    EXPECT_TRUE(red_in(f, 0.01f, 0.12f, 1.3f, 1.7f)) << "no wrapped part on the left";
    EXPECT_FALSE(red_in(f, -0.4f, -0.01f, 1.3f, 1.7f)) << "drawn past the left edge";
    // The other rows stay as they were.
    for (float y : {0.1f, 0.5f, 0.9f, 2.1f, 2.5f, 2.9f})
        for (float x = 0.05f; x < 3; x += 0.1f) {
            rgba was = rest.at(cell_x(x), cell_y(y)), now = f.at(cell_x(x), cell_y(y));
            EXPECT_EQ(colour_distance(was, now), 0) << "changed at (" << x << ", " << y << ")";
        }

    // Column 1 dragged up by 1.4: the flower centres on y = 2.9, cut off at
    // the top edge (a column gets no extra room above), and comes back in
    // at the bottom.
    drag.row = -1;
    drag.row_offset = 0;
    drag.col = 1;
    drag.col_offset = 1.4f;
    drag.col_alpha = 0;
    frame up = look("drag_col_1_4");
    EXPECT_TRUE(red_in(up, 1.3f, 1.7f, 2.75f, 2.99f)) << "not 1.4 cells up";
    EXPECT_FALSE(red_in(up, 1.3f, 1.7f, 3.01f, 3.3f)) << "drawn past the top edge";
    EXPECT_TRUE(red_in(up, 1.3f, 1.7f, 0.01f, 0.12f)) << "no wrapped part at the bottom";
    EXPECT_FALSE(red_in(up, 1.3f, 1.7f, -0.4f, -0.01f)) << "drawn past the bottom edge";
}

// A texel position inside a cell where every picture drawn over the base
// (atlas cells `over`) is clear and the two base pictures a and b differ
// most: there the screen shows which base is drawn.
struct atlas_cell {
    int col, row;
};
static vec2 telling_spot(std::initializer_list<atlas_cell> over, atlas_cell a, atlas_cell b)
{
    vec2 best = {0.5f, 0.5f};
    int most = -1;
    for (int ty = 2; ty < 46; ty++)
        for (int tx = 2; tx < 46; tx++) {
            float u = (tx + 0.5f) / 48, v = (ty + 0.5f) / 48;
            bool clear = true;
            for (atlas_cell c : over)
                clear = clear && atlas_texel(c.col, c.row, u, v).a == 0;
            rgba ta = atlas_texel(a.col, a.row, u, v), tb = atlas_texel(b.col, b.row, u, v);
            if (!clear || ta.a != 255 || tb.a != 255)
                continue;
            int d = colour_distance(ta, tb);
            if (d > most) {
                most = d;
                best = {u, v};
            }
        }
    return best;
}

TEST_F(BoardView, BlueStationBaseShowsTheLink)
{
    // Ordinary track along row 0, blue along row 2, water between; the
    // blue stations stand left of (0, 2) and right of (2, 2).
    board* b = station_board(3, "---" "   " "---", "---" "   " "---", {0, 0}, dir_left, {2, 0}, dir_right);
    add_blue_stations(b, {0, 2}, dir_left, {2, 2}, dir_right);
    show(b);

    // Slot 8 (joined) is atlas cell (5, 0), slot 5 (water) (7, 0). Over
    // them go the mark of a left station, (5, 5), and, as the station cell's
    // track runs along neither edge, the corner pieces 16 and 17, (2, 5) and
    // (3, 5).
    vec2 spot = telling_spot({{5, 5}, {2, 5}, {3, 5}}, {5, 0}, {7, 0});
    rgba joined = atlas_texel(5, 0, spot.x, spot.y), open = atlas_texel(7, 0, spot.x, spot.y);
    ASSERT_GT(colour_distance(joined, open), 40 * 40);
    float sx = -1 + spot.x, sy = 2 + spot.y; // in the square left of (0, 2)

    for (bool link : {false, true}) {
        blue_link = link;
        frame f = look(link ? "blue_joined" : "blue_open");
        rgba px = f.at(cell_x(sx), cell_y(sy));
        EXPECT_TRUE(link ? nearer(px, joined, open) : nearer(px, open, joined))
            << "blue link " << link << ": pixel " << (int)px.r << "," << (int)px.g << "," << (int)px.b;
    }
    // The view only reads the flag: the board itself does join them.
    EXPECT_TRUE(blue_connected(b));
}

TEST_F(BoardView, EngineStandsAtTheStartStationOnTheFirstStep)
{
    // A straight route through row 1, from the left station to the right.
    board* b = station_board(3, "   " "---" "   ", "   " "---" "   ", {0, 1}, dir_left, {2, 1}, dir_right);
    show(b);
    ASSERT_TRUE(is_solved(b));
    ASSERT_EQ(b->route.size(), 3u);
    solved_highlight = 0;
    solution_glow = 0; // no smoke over the engine

    // Slot 82, the first player's engine, is atlas cell (0, 6); the spot
    // is one where it is opaque and unlike the land it stands on.
    vec2 spot = {0.5f, 0.5f};
    int most = -1;
    for (int ty = 8; ty < 40; ty++)
        for (int tx = 8; tx < 40; tx++) {
            float u = (tx + 0.5f) / 48, v = (ty + 0.5f) / 48;
            rgba e = atlas_texel(0, 6, u, v);
            int d = colour_distance(e, atlas_texel(0, 0, u, v));
            if (e.a == 255 && d > most) {
                most = d;
                spot = {u, v};
            }
        }
    rgba engine = atlas_texel(0, 6, spot.x, spot.y);

    struct ride_case {
        unsigned state;
        int step;     // solution step; the train is drawn at step - 1
        float cell_x; // where the engine should be, the cell's left edge
        bool there;
    } cases[] = {
        {state_playing, 0, -1, false}, // not solved: no train
        {state_solved, 0, -1, true},  // first step: in the start station's square
        {state_solved, 0, 0, false},
        {state_solved, 1, 0, true},   // then the first cell of the route
        {state_solved, 1, -1, false},
    };
    for (const ride_case& c : cases) {
        game_state = c.state;
        solution_step = c.step;
        frame f = look(("engine_" + std::to_string(c.state) + "_" + std::to_string(c.step)).c_str());
        rgba px = f.at(cell_x(c.cell_x + spot.x), cell_y(1 + spot.y));
        EXPECT_EQ(colour_distance(px, engine) < 12 * 12, c.there)
            << "state " << c.state << " step " << c.step << " at x " << c.cell_x << ": pixel "
            << (int)px.r << "," << (int)px.g << "," << (int)px.b;
    }
}

// ---- the drawing's shortcuts against plain blending --------------------

// The back buffer as drawn so far, without a swap.
static std::vector<uint8_t> back_buffer()
{
    std::vector<uint8_t> px((size_t)window_width * (size_t)window_height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, (GLsizei)window_width, (GLsizei)window_height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// The largest difference of one colour channel, how many pixels differ
// from the first picture's at all, and how many by more than 2 levels.
struct difference {
    int most = 0;
    size_t changed = 0, far = 0;
};
static difference compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    difference d;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        int m = 0;
        for (int k = 0; k < 3; k++)
            m = std::max(m, std::abs(a[i + k] - b[i + k]));
        d.most = std::max(d.most, m);
        d.changed += m > 0;
        d.far += m > 2;
    }
    return d;
}

static void clear_to(float r, float g, float b)
{
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
    glLoadIdentity();
}

TEST_F(BoardView, BackdropLooksLikeThePictureBlendedOverWhite)
{
    // One of the game's opaque pictures, and a made-up one whose alpha runs
    // from 0 to 255 across it, which takes the second texture stage.
    pixmap pm;
    pm.width = 96;
    pm.height = 64;
    pm.channels = 4;
    pm.pixels = (unsigned char*)malloc(96 * 64 * 4);
    for (uint32_t y = 0; y < pm.height; y++)
        for (uint32_t x = 0; x < pm.width; x++) {
            unsigned char* p = pm.at(x, y);
            p[0] = (unsigned char)(x * 2);
            p[1] = (unsigned char)(y * 4);
            p[2] = (unsigned char)(255 - x);
            p[3] = (unsigned char)(x * 255 / 95);
        }
    const int made_up = 127;
    ASSERT_EQ(set_image(made_up, make_image(pm)), 0);
    ASSERT_FALSE(vb_opaque(get_image(made_up)));
    ASSERT_TRUE(vb_opaque(get_image(33)));

    struct backdrop_case {
        int slot;
        vec2 centre;
    } cases[] = {
        {33, {0, 0}},       // covering the screen
        {34, {-240, -160}}, // the lowest, leftmost centre that still covers it
        {33, {900, 600}},   // off to the upper right: white shows below and left
        {made_up, {240, 160}},
    };
    for (const backdrop_case& c : cases) {
        background_picture.slot = c.slot;
        background_picture.centre = c.centre;
        image* pic = get_image(c.slot);

        clear_to(1, 1, 1);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 0.15f);
        glTranslatef(c.centre.x, c.centre.y, 0);
        glScalef(3 * virtual_width, 3 * virtual_width, 1);
        pic->draw();
        glDisable(GL_TEXTURE_2D);
        std::vector<uint8_t> blended = back_buffer();

        clear_to(0, 0, 0);
        draw_background();
        std::vector<uint8_t> mixed = back_buffer();

        difference d = compare(blended, mixed);
        EXPECT_LE(d.most, 2) << "slot " << c.slot << " centre " << c.centre.x << "," << c.centre.y;
        // Blending and texturing are left as the blended drawing left them.
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    }
}

TEST_F(BoardView, PicturesCutToTheirVisiblePartsLookWhole)
{
    // Smoke puffs, bank overlays (one of them empty), a flower and a tree,
    // turned and scaled as the train and the scenery are, over a land cell.
    const int slots[] = {19, 20, 21, 58, 59, 61, 63, 70, 73, 22, 74};
    for (int slot : slots) {
        image* pic = get_image(slot);
        ASSERT_NE(pic, nullptr) << slot;
        auto ground = [] {
            clear_to(1, 1, 1);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glEnable(GL_TEXTURE_2D);
            glColor4f(1, 1, 1, 1);
            glTranslatef(240, 160, 0);
            glScalef(200, 200, 1);
            get_image(40)->draw();
            glLoadIdentity();
        };
        ground();
        std::vector<uint8_t> bare = back_buffer();
        glTranslatef(231.3f, 150.6f, 0);
        glScalef(130, 130, 1);
        glRotatef(37, 0, 0, 1);
        glColor4f(1, 1, 1, 0.8f);
        pic->draw();
        std::vector<uint8_t> whole = back_buffer();

        ground();
        vb_reset();
        vb_translate(231.3f, 150.6f);
        vb_scale(130, 130);
        vb_rotate(37);
        vb_colour(1, 1, 1, 0.8f);
        vb_draw(slot);
        vb_flush();
        std::vector<uint8_t> parts = back_buffer();
        glDisable(GL_TEXTURE_2D);

        // A turned, enlarged picture cut into other triangles may pick the
        // neighbouring texel at a pixel lying right on a texel edge, so a
        // few single pixels may differ; nothing else may.
        EXPECT_LE(compare(whole, parts).far, 8u) << "slot " << slot;
        // The picture did show (except the empty overlay, slot 58).
        EXPECT_EQ(compare(bare, whole).changed > 1000, slot != 58) << "slot " << slot;
    }
}

// A 48 x 48 picture, clear but for one white texel at (tx, ty): where it
// lands on screen tells where and how a picture was drawn.
static image* marker_picture(int tx, int ty)
{
    pixmap pm;
    pm.width = pm.height = 48;
    pm.channels = 4;
    pm.pixels = (unsigned char*)calloc(48 * 48, 4);
    memset(pm.at(tx, ty), 255, 4);
    return make_image(pm);
}

// Black, blending and texturing on, and the batch's origin at (x0, y0) with
// cells of the given size, for drawing through the quad batch.
static void start_batch(float x0, float y0, float cell)
{
    clear_to(0, 0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    vb_reset();
    vb_translate(x0, y0);
    vb_scale(cell, cell);
}

// A square of a shoreline test: a slot drawn there, and where.
struct shore_piece {
    int slot, col, row;
    bool operator<(const shore_piece& o) const
    {
        return std::tie(slot, col, row) < std::tie(o.slot, o.col, o.row);
    }
    bool operator==(const shore_piece& o) const { return slot == o.slot && col == o.col && row == o.row; }
};

// The board turned over: mirrored left to right (mx), bottom to top (my),
// or in its diagonal (t), with its connection bits and corner pieces (14
// lower left, 15 upper left, 16 upper right, 17 lower right) going along.
struct board_turn {
    bool mx, my, t;
    int bits(int m) const
    {
        if (mx)
            m = (m & ~3) | ((m & 1) << 1) | ((m & 2) >> 1);
        if (my)
            m = (m & ~12) | ((m & 4) << 1) | ((m & 8) >> 1);
        if (t)
            m = ((m & 1) << 3) | ((m & 8) >> 3) | ((m & 2) << 1) | ((m & 4) >> 1);
        return m;
    }
    shore_piece apply(shore_piece p, int n) const
    {
        if (mx) {
            p.col = n - 1 - p.col;
            p.slot = p.slot == 14 ? 17 : p.slot == 17 ? 14 : p.slot == 15 ? 16 : p.slot == 16 ? 15 : p.slot;
        }
        if (my) {
            p.row = n - 1 - p.row;
            p.slot = p.slot == 14 ? 15 : p.slot == 15 ? 14 : p.slot == 16 ? 17 : p.slot == 17 ? 16 : p.slot;
        }
        if (t) {
            std::swap(p.col, p.row);
            p.slot = p.slot == 15 ? 17 : p.slot == 17 ? 15 : p.slot;
        }
        if (p.slot >= 58)
            p.slot = 58 + bits(p.slot - 58);
        return p;
    }
};

// Which corner pieces (slots 14 to 17) and bank overlays (58 + mask) the
// shorelines put on which square, including the squares beyond the rim,
// on one board in each of its eight turns. Each of those slots is swapped
// for a marker picture with one opaque texel at a place of its own, so the
// read-back tells every piece on a square.
TEST_F(BoardView, ShorelinesPutTheirPiecesWhereTheRulesSay)
{
    std::vector<int> slots = {14, 15, 16, 17};
    for (int s = 58; s <= 73; s++)
        slots.push_back(s);
    auto texel = [](int k) { return std::pair<int, int>{4 + 9 * (k % 5), 4 + 9 * (k / 5)}; };
    std::vector<image*> kept;
    for (size_t k = 0; k < slots.size(); k++) {
        auto [tx, ty] = texel((int)k);
        kept.push_back(image_table[slots[k]]);
        image_table[slots[k]] = marker_picture(tx, ty);
    }

    // Rows from the bottom: a track coming up from below the rim, with an
    // arm off the left edge, and turning right at (0, 1); water at (1, 1);
    // a piece from (2, 1) up into the water; the rest is water.
    board* plain = text_board(3, "{  " "r /" "   ", "{  " "r /" "   ");
    const std::vector<shore_piece> pieces = {
        {16, 0, -1},                             // the straight's right bank ends at the rim
        {60, 0, 0},  {15, 0, 0}, {16, -1, 0},    // the arm meets the bend's left bank
        {67, 1, 0},  {16, 1, 0},                 // water with land above and right
        {72, 2, 0},  {17, 0, 1}, {63, 0, 1},     // the straight's right bank meets the bend's
        {61, 1, 1},  {68, 2, 1}, {71, 0, 2},
        {62, 1, 2},  {14, 1, 2}, {17, 1, 2},     // land diagonally below on both sides
        {72, 2, 2},
    };
    const float x0 = 96, y0 = 96;
    const float f = window_width / virtual_width;
    for (int turn = 0; turn < 8; turn++) {
        board_turn bt = {(turn & 1) != 0, (turn & 2) != 0, (turn & 4) != 0};
        SCOPED_TRACE(testing::Message() << "mirrored x " << bt.mx << ", y " << bt.my << ", diagonal " << bt.t);
        board* b = create_board(3, false, 0);
        std::vector<shore_piece> want;
        for (int row = 0; row < 3; row++)
            for (int col = 0; col < 3; col++) {
                shore_piece at = bt.apply({0, col, row}, 3);
                b->ground[at.row * 3 + at.col] = bt.bits(plain->ground[row * 3 + col]);
            }
        for (const shore_piece& p : pieces)
            want.push_back(bt.apply(p, 3));

        start_batch(x0, y0, 48);
        vb_colour(1, 1, 1, 1);
        draw_shorelines(b);
        vb_flush();
        glDisable(GL_TEXTURE_2D);
        std::vector<uint8_t> px = back_buffer();

        std::vector<shore_piece> drawn;
        for (int row = -1; row <= 3; row++)
            for (int col = -1; col <= 3; col++)
                for (size_t k = 0; k < slots.size(); k++) {
                    auto [tx, ty] = texel((int)k);
                    int x = (int)((x0 + col * 48 + tx + 0.5f) * f), y = (int)((y0 + row * 48 + ty + 0.5f) * f);
                    if (px[((size_t)y * (size_t)window_width + (size_t)x) * 4] > 128)
                        drawn.push_back({slots[k], col, row});
                }
        std::sort(drawn.begin(), drawn.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(drawn, want);
        destroy_board(b);
    }

    for (size_t k = 0; k < slots.size(); k++) {
        delete image_table[slots[k]];
        image_table[slots[k]] = kept[k];
    }
    vb_forget_pictures();
    destroy_board(plain);
}

// The outline around the grid and its station squares, with the notches
// between neighbouring squares, drawn in grey for a board at opacity 0.25:
// the same pixels as the line strip written out by hand.
TEST_F(BoardView, OutlineRunsAroundTheStationSquaresWithItsNotches)
{
    // Rows from the bottom. Below the rim: squares under each cell of row
    // 0, none joined; right: under (2, 1) and (2, 2), not joined; top: over
    // (0, 2) and (1, 2), not joined; left: beside (0, 0) and (0, 1), joined.
    board* b = text_board(3, "7||" "{ -" "|L-", "7||" "{ -" "|L-");
    const float e = 1.0f / 12;
    const float strip[][2] = {
        {0, 0},
        {0, -1}, {1, -1}, {1, -e}, {1, -1}, {2, -1}, {2, -e}, {2, -1}, {3, -1}, {3, 0},
        {3, 1}, {4, 1}, {4, 2}, {3 + e, 2}, {4, 2}, {4, 3}, {3, 3},
        {2, 3}, {2, 4}, {1, 4}, {1, 3 + e}, {1, 4}, {0, 4}, {0, 3},
        {0, 2}, {-1, 2}, {-1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {0, 0},
    };
    auto prepare = [] {
        clear_to(0, 0, 0);
        glDisable(GL_BLEND);
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_TEXTURE_2D);
        glTranslatef(96, 96, 0);
        glScalef(48, 48, 1);
    };
    prepare();
    glColor3f(0.75f, 0.75f, 0.75f);
    glBegin(GL_LINE_STRIP);
    for (auto& v : strip)
        glVertex2f(v[0], v[1]);
    glEnd();
    glLoadIdentity();
    std::vector<uint8_t> want = back_buffer();

    prepare();
    draw_outline(b, 0.25f);
    glLoadIdentity();
    std::vector<uint8_t> drawn = back_buffer();
    glEnable(GL_BLEND);

    difference d = compare(want, drawn);
    EXPECT_EQ(d.changed, 0u);
    EXPECT_GT(compare(std::vector<uint8_t>(want.size(), 0), want).changed, 800u) << "the strip shows";
    destroy_board(b);
}

// Where and which way a car stands in a cell for each way through it: half
// way between the sides it enters and leaves by, facing between its entry
// and exit headings (the curve's own way, never backwards). A marker
// picture with one texel right of its centre shows the heading.
TEST_F(BoardView, CarsFaceTheirWayThroughEveryPiece)
{
    const int marker = 126;
    ASSERT_EQ(set_image(marker, marker_picture(40, 24)), 0);

    struct way { int from, to; float x, y, angle; } ways[] = {
        {dir_left, dir_right, 0.5f, 0.5f, 0},     {dir_right, dir_left, 0.5f, 0.5f, 180},
        {dir_down, dir_up, 0.5f, 0.5f, 90},       {dir_up, dir_down, 0.5f, 0.5f, 270},
        {dir_left, dir_up, 0.25f, 0.75f, 45},     {dir_up, dir_left, 0.25f, 0.75f, 225},
        {dir_left, dir_down, 0.25f, 0.25f, 315},  {dir_down, dir_left, 0.25f, 0.25f, 135},
        {dir_right, dir_up, 0.75f, 0.75f, 135},   {dir_up, dir_right, 0.75f, 0.75f, 315},
        {dir_right, dir_down, 0.75f, 0.25f, 225}, {dir_down, dir_right, 0.75f, 0.25f, 45},
    };
    const float x0 = 192, y0 = 112, cell = 96;
    const float f = window_width / virtual_width;
    for (const way& w : ways) {
        SCOPED_TRACE(testing::Message() << "from " << w.from << " to " << w.to);
        start_batch(x0, y0, cell);
        draw_on_path(w.from, w.to, marker, false, {1, 1, 1, 1});
        vb_flush();
        glDisable(GL_TEXTURE_2D);
        std::vector<uint8_t> px = back_buffer();
        double sx = 0, sy = 0;
        int lit = 0;
        for (int y = 0; y < (int)window_height; y++)
            for (int x = 0; x < (int)window_width; x++)
                if (px[((size_t)y * (size_t)window_width + (size_t)x) * 4] > 128) {
                    sx += (x + 0.5) / f;
                    sy += (y + 0.5) / f;
                    lit++;
                }
        ASSERT_GT(lit, 0);
        // The texel's centre lies 16.5 texels right of the picture's centre
        // and half a texel above it, two virtual pixels a texel.
        const double a = w.angle * M_PI / 180, dx = 33, dy = 1;
        EXPECT_NEAR(sx / lit, x0 + cell * w.x + dx * std::cos(a) - dy * std::sin(a), 2.0);
        EXPECT_NEAR(sy / lit, y0 + cell * w.y + dx * std::sin(a) + dy * std::cos(a), 2.0);
    }
    delete image_table[marker];
    image_table[marker] = nullptr;
    vb_forget_pictures();
}

// The rows a backdrop covers and the rows it leaves alone, from an 8 x 6
// picture's alpha, one value a row (one texel of each row may differ).
TEST_F(BoardView, RowsOfAPictureFromItsAlpha)
{
    struct rows_case {
        const char* what;
        unsigned char alpha[6]; // rows bottom to top
        int odd_row;            // -1, or the row whose texel 5 is odd_alpha
        unsigned char odd_alpha;
        int solid, visible;
    } cases[] = {
        {"opaque", {255, 255, 255, 255, 255, 255}, -1, 0, 6, 6},
        {"clear", {0, 0, 0, 0, 0, 0}, -1, 0, 0, 0},
        {"ground, then sky", {255, 255, 128, 0, 0, 0}, 3, 1, 2, 4},
        {"a hole in the bottom row", {255, 255, 255, 255, 255, 255}, 0, 254, 0, 6},
        {"a hole higher up", {255, 255, 255, 255, 255, 255}, 4, 0, 4, 6},
        {"one visible texel on top", {0, 0, 0, 0, 0, 0}, 5, 1, 0, 6},
    };
    std::vector<image*> made;
    for (const rows_case& c : cases) {
        pixmap pm;
        pm.width = 8;
        pm.height = 6;
        pm.channels = 4;
        pm.pixels = (unsigned char*)malloc(8 * 6 * 4);
        for (uint32_t y = 0; y < 6; y++)
            for (uint32_t x = 0; x < 8; x++) {
                unsigned char* p = pm.at(x, y);
                p[0] = p[1] = p[2] = 200;
                p[3] = (int)y == c.odd_row && x == 5 ? c.odd_alpha : c.alpha[y];
            }
        image* img = make_image(pm);
        ASSERT_TRUE(img) << c.what;
        made.push_back(img);
        int solid = -9, visible = -9;
        vb_rows(img, &solid, &visible);
        EXPECT_EQ(solid, c.solid) << c.what;
        EXPECT_EQ(visible, c.visible) << c.what;
    }
    int solid = -9, visible = -9;
    vb_rows(nullptr, &solid, &visible);
    EXPECT_EQ(solid, 0);
    EXPECT_EQ(visible, 0);
    for (image* img : made)
        delete img;
}

// The pressed or dragged row and column are lightened: light grey (0.85)
// over them at 0.4 of their highlight's alpha, times the board's opacity;
// where they cross, twice. Read at the middle of a water cell of each
// kind (in the row, in the column, in both, in neither) against the
// frame without highlights.
TEST_F(BoardView, HighlightsLightenTheirRowAndColumn)
{
    struct highlight_case {
        int row, col;
        float row_alpha, col_alpha, opacity;
    } cases[] = {
        {1, -1, 1, 0, 1}, {-1, 2, 0, 1, 1}, {1, 2, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 0.25f, 0.5f},
    };
    board* b = station_board(3, "   " "   " "   ", "         ", {0, 0}, dir_left, {2, 2}, dir_right);
    show(b);
    vec2 o = board_origin(b);
    auto at = [&](const frame& f, int col, int row) { return f.at(o.x + 48 * col + 24, o.y + 48 * row + 30); };
    for (const highlight_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", column " << c.col << ", opacity " << c.opacity);
        board_opacity = c.opacity;
        reset_drag();
        frame plain = look("highlight_none");
        drag.state = 1;
        drag.row = c.row;
        drag.col = c.col;
        drag.row_alpha = c.row_alpha;
        drag.col_alpha = c.col_alpha;
        frame lit = look("highlight");
        for (int row = 0; row < 3; row++)
            for (int col = 0; col < 3; col++) {
                rgba was = at(plain, col, row), now = at(lit, col, row);
                float r = was.r / 255.0f;
                for (float a : {row == c.row ? c.row_alpha : 0.0f, col == c.col ? c.col_alpha : 0.0f})
                    r = r + (0.85f - r) * a * 0.4f * c.opacity;
                EXPECT_NEAR(now.r, r * 255, 2.5) << "cell (" << col << ", " << row << ")";
            }
    }
    reset_drag();
}
