// What the board view draws, read by picture from the quad batch's draw
// list rather than from pixels: how many carriages follow the engine for a
// route's length and where they stand, how the stations' bases and an
// unjoined blue station's mark fade with the stations, which corner pieces
// stand on a station's square, and the flowers' size and turn through the
// pop a release gives and the celebration at completion.
#include <gtest/gtest.h>

#include "board_screen.h"
#include "core/state.h"
#include "fixtures.h"
#include "play_kit.h"

#include "board/play_globals.h"
#include "boardview/view.h"
#include "boardview/view_batch.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "play/play.h"
#include "tween/tween.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>

namespace {

class ViewList : public BoardView {
protected:
    void SetUp() override
    {
        BoardView::SetUp();
        // A frame put back from the still layer's copy asks the batch for
        // only what moves; the list is to hold the whole board.
        keep_still_layer = false;
    }
    void TearDown() override
    {
        keep_still_layer = true;
        vb_list_into(nullptr);
        BoardView::TearDown();
    }
    // As the board view's own, with the smoke's glow on.
    void show(board* b)
    {
        show_fresh_board(b, 1);
    }
};

// The pictures the play screen's board drawing asks for, in order.
std::vector<vb_item> listed()
{
    std::vector<vb_item> list;
    vb_list_into(&list);
    draw_board_screen();
    vb_list_into(nullptr);
    return list;
}

// The slot among [first, first + count) whose picture the item shows, or -1.
int slot_of(const vb_item& it, int first, int count)
{
    for (int s = first; s < first + count; s++)
        if (it.img == get_image(s))
            return s;
    return -1;
}

cell cell_under(const vb_item& it)
{
    return {(int)std::floor(it.x), (int)std::floor(it.y)};
}

// ---- carriages -----------------------------------------------------------

// A route of len cells snaking over a 5 x 5 board from (0, 0), left to right
// on even rows and back on odd ones; the stations beside its two ends.
board* snake_board(int len)
{
    board* b = station_board(5, "+++++" "+++++" "+++++" "+++++" "+++++", "                         ", {0, 0},
                             dir_left, {4, 4}, dir_right);
    for (int i = 0; i < len; i++) {
        int row = i / 5, col = row % 2 ? 4 - i % 5 : i % 5;
        b->route.push_back({col, row});
    }
    return b;
}

// The middle of a square's side, from its bottom-left corner.
vec2 side_point(int side)
{
    return side == dir_left ? vec2{0, 0.5f} : side == dir_right ? vec2{1, 0.5f}
         : side == dir_up ? vec2{0.5f, 1} : vec2{0.5f, 0};
}

// The side of a that faces its neighbour c.
int facing(cell a, cell c)
{
    return c.col < a.col ? dir_left : c.col > a.col ? dir_right : c.row > a.row ? dir_up : dir_down;
}

// Where a car stands at route index k: the start station's square before
// the route, the end station's after it, else the route's cell, entered
// from the side facing the cell before and left by the side facing the
// cell after (the stations' sides at the ends).
route_place place_on(const board* b, int k)
{
    int len = (int)b->route.size();
    route_place p;
    if (k < 0) {
        p.from = station_side(b, b->start1);
        p.to = opposite(p.from);
        p.at = step_cell(b->start1, p.from);
    } else if (k >= len) {
        p.to = station_side(b, b->end1);
        p.from = opposite(p.to);
        p.at = step_cell(b->end1, p.to);
    } else {
        p.at = b->route[k];
        p.from = k == 0 ? station_side(b, b->start1) : facing(p.at, b->route[k - 1]);
        p.to = k == len - 1 ? station_side(b, b->end1) : facing(p.at, b->route[k + 1]);
    }
    return p;
}

struct carriage_case {
    int len, step;
    std::vector<int> at; // route indices the carriages stand on, the first carriage first
};

// A quarter of the route's length, rounded up, in carriages one cell apart
// behind the engine; those that would stand further back than the start
// station's square wait unseen.
const carriage_case carriage_cases[] = {
    {1, 1, {0}},
    {3, 3, {2}},
    {4, 4, {3}},
    {5, 5, {4, 3}},
    {8, 8, {7, 6}},
    {9, 9, {8, 7, 6}},
    {12, 12, {11, 10, 9}},
    {13, 13, {12, 11, 10, 9}},
    {25, 25, {24, 23, 22, 21, 20, 19, 18}},
    {9, 10, {8, 7, 6}},  // at the end station the train stays whole
    {9, 1, {0, -1}},     // leaving: one on the board, one in the station
    {9, 0, {-1}},
    {9, -1, {}},         // before the first step nothing has left
};

TEST_F(ViewList, CarriagesForARouteLength)
{
    for (int s = slot_carriage; s < slot_carriage + 4; s++)
        for (int t = s + 1; t < slot_carriage + 4; t++)
            ASSERT_NE(get_image(s), get_image(t)) << "the carriage pictures must tell apart";
    for (const carriage_case& c : carriage_cases) {
        SCOPED_TRACE(testing::Message() << "route of " << c.len << " at step " << c.step);
        board* b = snake_board(c.len);
        show(b);
        game_state = state_solved;
        solution_step = c.step + 1; // the view draws the train at step - 1

        // Each carriage midway between the sides of its square it enters and
        // leaves by, in quarter cells.
        std::vector<std::tuple<int, int, int>> want, drawn;
        for (size_t i = 0; i < c.at.size(); i++) {
            route_place p = place_on(b, c.at[i]);
            vec2 in = side_point(p.from), out = side_point(p.to);
            want.push_back({slot_carriage + ((c.len ^ (int)(i + 1)) & 3),
                            (int)std::lround(4 * (p.at.col + (in.x + out.x) / 2)),
                            (int)std::lround(4 * (p.at.row + (in.y + out.y) / 2))});
        }
        for (const vb_item& it : listed()) {
            int s = slot_of(it, slot_carriage, 4);
            // The sprite itself, not its black shadow.
            if (s >= 0 && it.r == 1)
                drawn.push_back({s, (int)std::lround(4 * it.x), (int)std::lround(4 * it.y)});
        }
        std::sort(want.begin(), want.end());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, want);
    }
}

// ---- the blue stations' marks -----------------------------------------------

struct mark_case {
    bool blue_joined;
    float highlight, opacity;
    float ordinary_alpha, blue_alpha;
};

// Ordinary marks show with the board; an unjoined blue station's mark fades
// out with the stations as the puzzle is solved (and with the board between
// puzzles), a joined one stays.
const mark_case mark_cases[] = {
    {false, 1, 1, 1, 1},
    {false, 0.4f, 1, 1, 0.4f},
    {false, 0, 1, 1, 0},
    {true, 0.4f, 1, 1, 1},
    {true, 0, 1, 1, 1},
    {false, 1, 0.5f, 0.5f, 0.5f},
    {true, 0.4f, 0.5f, 0.5f, 0.5f},
};

TEST_F(ViewList, UnjoinedBlueMarkFadesWithTheStations)
{
    // Ordinary stations on the left and right, blue ones below and above:
    // four marks of four pictures.
    board* b = station_board(3, "---" "|||" "---", "- -" "| |" "- -", {0, 0}, dir_left, {2, 2}, dir_right);
    add_blue_stations(b, {1, 0}, dir_down, {1, 2}, dir_up);
    show(b);
    for (const mark_case& c : mark_cases) {
        SCOPED_TRACE(testing::Message() << "joined " << c.blue_joined << ", highlight " << c.highlight
                                        << ", opacity " << c.opacity);
        blue_link = c.blue_joined;
        solved_highlight = c.highlight;
        board_opacity = c.opacity;
        // Each mark in its station's square: slot, square, alpha.
        struct seen {
            int slot;
            cell at;
        };
        const seen marks[] = {{slot_mark_left, {-1, 0}}, {slot_mark_right, {3, 2}},
                              {slot_mark_bottom, {1, -1}}, {slot_mark_top, {1, 3}}};
        std::vector<vb_item> list = listed();
        // The bases under the marks: an ordinary station's land gives way
        // to its station picture as the stations fade; a blue one shows
        // water until it is joined.
        struct base {
            int slot;
            cell at;
            float alpha;
        };
        const int blue_base = c.blue_joined ? slot_blue_joined : slot_water;
        const base bases[] = {{slot_land, {-1, 0}, (1 - c.highlight) * c.opacity},
                              {slot_station_base, {-1, 0}, c.highlight * c.opacity},
                              {slot_land, {3, 2}, (1 - c.highlight) * c.opacity},
                              {slot_station_base, {3, 2}, c.highlight * c.opacity},
                              {blue_base, {1, -1}, c.opacity},
                              {blue_base, {1, 3}, c.opacity}};
        for (const base& want : bases) {
            int found = 0;
            for (const vb_item& it : list)
                if (it.img == get_image(want.slot) && cell_under(it) == want.at) {
                    found++;
                    EXPECT_NEAR(it.a, want.alpha, 1e-5) << "slot " << want.slot << " at " << want.at.col;
                }
            EXPECT_EQ(found, 1) << "slot " << want.slot << " at " << want.at.col << ", " << want.at.row;
        }
        for (const seen& m : marks) {
            int found = 0;
            for (const vb_item& it : list)
                if (it.img == get_image(m.slot)) {
                    found++;
                    EXPECT_EQ(cell_under(it), m.at) << "slot " << m.slot;
                    bool blue = m.slot == slot_mark_bottom || m.slot == slot_mark_top;
                    EXPECT_NEAR(it.a, blue ? c.blue_alpha : c.ordinary_alpha, 1e-5) << "slot " << m.slot;
                }
            EXPECT_EQ(found, 1) << "slot " << m.slot << " drawn once";
        }
    }
}

// ---- station corners ---------------------------------------------------------

struct corner_case {
    int side;
    cell at;
    int mask;                 // the station cell's ground connections
    std::vector<int> corners; // the corner pieces on the station's square
};

// A station's square gets a small corner piece on each end of the edge
// where its cell's track does not run along that edge.
const corner_case corner_cases[] = {
    {dir_left, {0, 1}, dir_left | dir_right, {16, 17}},
    {dir_left, {0, 1}, dir_left | dir_up, {17}},
    {dir_left, {0, 1}, dir_left | dir_down, {16}},
    {dir_left, {0, 1}, dir_left | dir_up | dir_down, {}},
    {dir_right, {2, 1}, dir_right | dir_left, {14, 15}},
    {dir_right, {2, 1}, dir_right | dir_up, {14}},
    {dir_right, {2, 1}, dir_right | dir_down, {15}},
    {dir_up, {1, 2}, dir_up | dir_down, {14, 17}},
    {dir_up, {1, 2}, dir_up | dir_left, {17}},
    {dir_up, {1, 2}, dir_up | dir_right, {14}},
    {dir_down, {1, 0}, dir_down | dir_up, {15, 16}},
    {dir_down, {1, 0}, dir_down | dir_left, {16}},
    {dir_down, {1, 0}, dir_down | dir_right, {15}},
};

TEST_F(ViewList, StationCornersWhereTheTrackLeavesTheEdge)
{
    for (const corner_case& c : corner_cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << ", mask " << c.mask);
        // The other station on the far side of the middle cell, so that it
        // shares no square with this one.
        cell other = c.at.col == 1 ? cell{0, 1} : cell{1, c.side == dir_left ? 2 : 0};
        int other_side = c.at.col == 1 ? dir_left : c.side == dir_left ? dir_up : dir_down;
        board* b = station_board(3, "+++" "+++" "+++", "         ", other, other_side, c.at, c.side);
        b->ground[cell_index(b, c.at)] = c.mask;
        show(b);
        const int mark = c.side == dir_left ? slot_mark_left : c.side == dir_right ? slot_mark_right
                       : c.side == dir_down ? slot_mark_bottom : slot_mark_top;
        cell square = step_cell(c.at, c.side);
        std::vector<vb_item> list = listed();
        std::vector<int> corners;
        size_t i = 0;
        while (i < list.size() && list[i].img != get_image(mark))
            i++;
        ASSERT_LT(i, list.size()) << "the station's mark";
        for (i++; i < list.size(); i++) {
            int s = slot_of(list[i], slot_corner, 4);
            if (s < 0)
                break;
            EXPECT_EQ(cell_under(list[i]), square);
            corners.push_back(s);
        }
        std::sort(corners.begin(), corners.end());
        EXPECT_EQ(corners, c.corners);
    }
}

// ---- flowers ----------------------------------------------------------------

// The flower's size on screen, in cells, from its transform.
float drawn_size(const vb_item& it)
{
    return std::hypot(it.xx, it.xy);
}
// Its turn in degrees.
float drawn_turn(const vb_item& it)
{
    float deg = std::atan2(it.xy, it.xx) * 180 / 3.14159265f;
    return deg < 0 ? deg + 360 : deg;
}

// The first flower drawn on cell c.
const vb_item* flower_on(const std::vector<vb_item>& list, cell c)
{
    for (const vb_item& it : list)
        if (slot_of(it, slot_flower, 3) >= 0 && cell_under(it) == c)
            return &it;
    return nullptr;
}

// Row 1 holds a red flower at (1, 1) on a red square and a white one at
// (2, 1) off its colour. A release that moves nothing still makes the
// flowers on their colour swell to 1.2 times their size over 0.3 s and back
// over 0.3 s; a flower off its colour keeps its size, and a line without a
// flower at home gives no pop.
TEST_F(ViewList, FlowerPopOnAReleaseThatMovedNothing)
{
    board* b = station_board(3, "---" "   " "---", "- -" "   " "-- ", {0, 0}, dir_left, {2, 0}, dir_right);
    b->ground[1 * 3 + 1] = colour_red << 16;
    b->tiles[1 * 3 + 1] = colour_red << 16;
    b->tiles[1 * 3 + 2] = colour_white << 16;
    b->coloured_count = 1;
    show(b);
    const float at_rest = 20.0f / 48;
    auto sizes = [&](float home, float away) {
        std::vector<vb_item> list = listed();
        const vb_item* h = flower_on(list, {1, 1});
        const vb_item* a = flower_on(list, {2, 1});
        ASSERT_TRUE(h && a);
        EXPECT_NEAR(drawn_size(*h), home, 1e-4);
        EXPECT_NEAR(drawn_size(*a), away, 1e-4);
    };
    sizes(at_rest, at_rest);

    // Row 0 has no flower at home: a drag of 0.4 cells along it gives nothing.
    move_pointer(cell_x(1.5f), cell_y(0.5f));
    press_button();
    move_pointer(cell_x(1.9f), cell_y(0.5f));
    release_button();
    step(1, 0.15);
    EXPECT_FLOAT_EQ(flower_scale, 1);
    sizes(at_rest, at_rest);

    // Row 1 does: the same drag along it moves nothing and pops.
    unsigned tiles_before = (unsigned)b->tiles[1 * 3 + 1];
    move_pointer(cell_x(1.5f), cell_y(1.5f));
    press_button();
    move_pointer(cell_x(1.9f), cell_y(1.5f));
    release_button();
    EXPECT_EQ((unsigned)b->tiles[1 * 3 + 1], tiles_before) << "nothing moved";
    EXPECT_EQ(level_moves, 0);
    // Halfway up, the peak itself at 0.3 s, and back at rest at 0.6 s.
    step(1, 0.15);
    sizes(at_rest * (1 + 0.2f * ease_in_out(0.5f)), at_rest);
    step(1, 0.15);
    sizes(at_rest * 1.2f, at_rest);
    step(1, 0.3);
    sizes(at_rest, at_rest);
    step(1, 0.15);
    EXPECT_FLOAT_EQ(flower_scale, 1) << "the pop has ended";
}

// Completion with the flower on its square: the flower swells to 1.3 and
// back (linear, 0.3 s each way) while it turns once round in 0.6 s with
// the easing, drawn turned and scaled about its own centre.
TEST_F(ViewList, CelebrationTurnsAndSwellsTheFlowerAtHome)
{
    board* b = station_board(3, "---" "   " "   ", "- -" "   " " - ", {0, 0}, dir_left, {2, 0}, dir_right);
    b->tiles[1 * 3 + 1] = colour_red << 16;
    b->ground[2 * 3 + 1] = colour_red << 16;
    b->coloured_count = 1;
    show(b);
    move_pointer(cell_x(1.5f), cell_y(1.5f));
    press_button();
    move_pointer(cell_x(1.5f), cell_y(2.0f));
    move_pointer(cell_x(1.5f), cell_y(2.5f));
    release_button();
    ASSERT_EQ(game_state, state_solved);
    const float at_rest = 20.0f / 48;
    struct moment {
        double dt;
        float size, turn;
    };
    const moment moments[] = {
        {0.15, at_rest * 1.15f, 360 * ease_in_out(0.25f)},
        {0.15, at_rest * 1.3f, 180},
        {0.15, at_rest * 1.15f, 360 * ease_in_out(0.75f)},
        {0.15, at_rest, 0},
    };
    step(1, 0); // the completing frame: nothing has moved yet
    for (const moment& m : moments) {
        step(1, m.dt);
        std::vector<vb_item> list = listed();
        const vb_item* f = flower_on(list, {1, 2});
        ASSERT_TRUE(f);
        EXPECT_NEAR(drawn_size(*f), m.size, 1e-3);
        float turn = std::fmod(drawn_turn(*f), 360.0f);
        EXPECT_NEAR(std::fmin(std::fabs(turn - m.turn), 360 - std::fabs(turn - m.turn)), 0, 0.05f);
        // About its own centre: the cell's middle.
        EXPECT_NEAR(f->x, 1.5f, 1e-4);
        EXPECT_NEAR(f->y, 2.5f, 1e-4);
    }
}

} // namespace
