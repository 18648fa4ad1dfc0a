// The game's pictures: the tile atlas "img/tiles.png" and, through the
// other pic_*.cpp painters, every separate picture.
//
// The atlas is 8 x 10 cells of 48 pixels; the game counts its rows from the
// bottom of the picture, so cell (col, row) has its top-left corner at
// (48 col, 480 - 48 (row + 1)). Several slots share a cell; the table below
// lists each cell once, by what it shows.
#include "assetgen.h"
#include "pic_parts.h"

#include <cstdio>

static const int atlas_cols = 8, atlas_rows = 10;

static int top_of(int row) { return atlas_rows * cellpx - cellpx * (row + 1); }

// Runs a cairo painter with the origin at the cell's top-left corner,
// clipped to the cell.
template <class F> static void in_cell(canvas& c, int col, int row, F f)
{
    cairo_save(c.cr);
    cairo_translate(c.cr, col * cellpx, top_of(row));
    cairo_rectangle(c.cr, 0, 0, cellpx, cellpx);
    cairo_clip(c.cr);
    f(c.cr);
    cairo_restore(c.cr);
}

static int gen_atlas(const std::string& out)
{
    canvas c(atlas_cols * cellpx, atlas_rows * cellpx);

    // Row 0: land, the red engine's cell, the plots, water; two train frames.
    paint_land(c, 0 * cellpx, top_of(0), 0); // slot 40
    paint_land(c, 1 * cellpx, top_of(0), 1); // slot 41
    paint_water(c, 7 * cellpx, top_of(0));   // slot 5
    in_cell(c, 6, 0, [](cairo_t* cr) { draw_square(cr, square_red, false, true); });  // 7, 28
    in_cell(c, 5, 0, [](cairo_t* cr) { draw_square(cr, square_blue, false, false); }); // 8, 30
    in_cell(c, 4, 0, [](cairo_t* cr) { draw_engine_top(cr, player_colour[1]); }); // 6, 83

    // Rows 1 and 2: track pieces, slot 42 + mask, mask = 8 (row - 1) + col.
    // The one-way masks 1, 2, 4 and 8 are never track; those cells hold
    // side-view frames, placed below.
    for (int mask = 3; mask < 16; mask++)
        if (mask != 4 && mask != 8)
            in_cell(c, mask % 8, 1 + mask / 8, [mask](cairo_t* cr) { draw_track(cr, mask); });

    // Rows 3 and 4: banks, slot 58 + side mask.
    for (int sides = 0; sides < 16; sides++)
        paint_shore(c, (sides % 8) * cellpx, top_of(3 + sides / 8), sides);

    // Row 5: the corner pieces (14 to 17) and the station marks (10 to 13:
    // a station on the right, left, bottom and top edge, so the board lies
    // to its left, right, above and below).
    for (int k = 0; k < 4; k++)
        paint_shore_corner(c, k * cellpx, top_of(5), k);
    static const int board_side[4] = {1, 2, 4, 8};
    for (int k = 0; k < 4; k++)
        in_cell(c, 4 + k, 5, [k](cairo_t* cr) { draw_station_mark(cr, board_side[k]); });

    // Row 6: blue engine, the car from above, smoke, carriages, town marker.
    in_cell(c, 0, 6, [](cairo_t* cr) { draw_engine_top(cr, player_colour[0]); });
    in_cell(c, 1, 6, [](cairo_t* cr) { draw_car_top(cr); });
    for (int k = 0; k < 3; k++)
        in_cell(c, 2 + k, 6, [k](cairo_t* cr) { draw_smoke(cr, k); });
    in_cell(c, 5, 6, [](cairo_t* cr) { draw_carriage_top(cr, 2); }); // 80
    in_cell(c, 6, 6, [](cairo_t* cr) { draw_carriage_top(cr, 3); }); // 81
    in_cell(c, 7, 6, [](cairo_t* cr) { draw_town_marker(cr); });     // 9
    in_cell(c, 2, 7, [](cairo_t* cr) { draw_carriage_top(cr, 0); }); // 78
    in_cell(c, 3, 7, [](cairo_t* cr) { draw_carriage_top(cr, 1); }); // 79

    // Row 8: lit squares white, blue, red (26, 27, 25), plain white (29),
    // the two challenge icons (31, 32).
    in_cell(c, 0, 8, [](cairo_t* cr) { draw_square(cr, square_white, true, false); });
    in_cell(c, 1, 8, [](cairo_t* cr) { draw_square(cr, square_blue, true, false); });
    in_cell(c, 2, 8, [](cairo_t* cr) { draw_square(cr, square_red, true, true); });
    in_cell(c, 3, 8, [](cairo_t* cr) { draw_square(cr, square_white, false, false); });
    in_cell(c, 4, 8, [](cairo_t* cr) { draw_clock_icon(cr); });
    in_cell(c, 5, 8, [](cairo_t* cr) { draw_move_icon(cr); });

    // Row 9: yellow and green engines (84, 85).
    in_cell(c, 0, 9, [](cairo_t* cr) { draw_engine_top(cr, player_colour[2]); });
    in_cell(c, 4, 9, [](cairo_t* cr) { draw_engine_top(cr, player_colour[3]); });

    // Side-view frames: the car's (86 to 89) and each player's train
    // (90 + 4 p to 93 + 4 p), frame by frame.
    static const int car_cells[4][2] = {{2, 1}, {1, 1}, {7, 7}, {6, 7}};
    static const int train_cells[4][4][2] = {
        {{3, 0}, {4, 7}, {2, 0}, {5, 7}},
        {{0, 2}, {1, 7}, {6, 8}, {7, 8}},
        {{4, 1}, {1, 9}, {2, 9}, {3, 9}},
        {{0, 7}, {5, 9}, {6, 9}, {7, 9}},
    };
    for (int f = 0; f < 4; f++) {
        in_cell(c, car_cells[f][0], car_cells[f][1], [f](cairo_t* cr) { draw_car_side(cr, f); });
        for (int p = 0; p < 4; p++)
            in_cell(c, train_cells[p][f][0], train_cells[p][f][1],
                    [p, f](cairo_t* cr) { draw_train_side(cr, player_colour[p], f); });
    }
    return c.save(out, "img/tiles.png");
}

int gen_pictures(const std::string& out)
{
    int r = gen_atlas(out);
    if (r < 0)
        return r;
    r = gen_small_pictures(out);
    if (r < 0)
        return r;
    r = gen_help_pictures(out);
    if (r < 0)
        return r;
    r = gen_app_icons(out);
    if (r < 0)
        return r;
    r = gen_windows_icon(out);
    if (r < 0)
        return r;
    return gen_backgrounds(out);
}
