// The board: a square grid of n x n cells in two layers, the fixed ground
// (where track may run, where the water and the coloured squares are) and
// the moving tiles (the track pieces and the flowers). A move rotates one
// row or column of tiles, with wrap-around; scenery rides on the tiles.
// Stations stand outside the grid, next to edge cells.
//
// Index of this header:
//   cells and directions    cell, dir_*, opposite, cell values
//   scenery                 scenery_item, the kinds' image sizes
//   board                   the record, create_board, destroy_board
//   queries and moves       in_bounds, station_side, station_outside,
//                           rotate_row, rotate_column, line_move, move_line
//   dressing and lessons    dress_scenery, fixed_level, build_fixed_level
//
// board.cpp holds the record and the moves, scenery.cpp the dressing,
// levels.cpp the built-in lessons.
#pragma once

#include <vector>

// ---- cells and directions ----------------------------------------------
// A cell is (col, row); columns grow to the right, rows upward, so row 0 is
// the bottom row as drawn. (-1, -1) stands for "no cell".
struct cell {
    int col = 0, row = 0;
};
inline bool operator==(cell a, cell b) { return a.col == b.col && a.row == b.row; }
constexpr cell no_cell = {-1, -1};

// Direction bits, also the bits of a connection mask.
enum {
    dir_left = 1,  // col - 1
    dir_right = 2, // col + 1
    dir_up = 4,    // row + 1
    dir_down = 8,  // row - 1
};
inline int opposite(int d)
{
    return d == dir_left ? dir_right : d == dir_right ? dir_left : d == dir_up ? dir_down : dir_up;
}
// The neighbour of c in the single direction d.
inline cell step_cell(cell c, int d)
{
    return {c.col + (d == dir_right) - (d == dir_left), c.row + (d == dir_up) - (d == dir_down)};
}

// A cell value: bits 0-15 the connection mask (an OR of direction bits),
// bits 16-31 the colour code (0 none, 1 red, 2 white, 3 blue). No value has
// both. In the ground a mask of 0 is water, a colour a coloured square; in
// the tiles the mask is the track piece, a colour a flower.
enum { colour_none = 0, colour_red = 1, colour_white = 2, colour_blue = 3 };
inline int conn_mask(int v) { return v & 0xffff; }
inline int colour_code(int v) { return (int)((unsigned)v >> 16); }

// ---- scenery -----------------------------------------------------------
// One tree or bush on a tile. x, y is its centre within the tile (0..1 from
// the tile's bottom-left corner); kind 0..3 is acacia, bush, cactus, conifer
// (pictures slot_tree + kind). Each cell's list runs in descending y, so drawing
// it in order paints the items further up first.
struct scenery_item {
    float x = 0, y = 0;
    float scale = 1;
    int kind = 0;
    scenery_item* next = nullptr;
};
// Width and height in pixels of each kind's image; the asset loader checks
// the pictures against it and the dressing scales by it.
extern const int scenery_image_size[4][2];

// ---- board -------------------------------------------------------------
// All arrays are sized for n at creation; cell (col, row) is at index
// row * n + col. The board owns its scenery items.
struct board {
    int n = 0;
    int par = 0;          // scramble moves the generator applied (0 for lessons)
    cell start1, end1;    // edge cells next to the ordinary stations
    cell start2 = no_cell; // edge cells next to the blue stations, or none
    cell end2 = no_cell;
    bool has_blue = false; // built with a blue track
    int coloured_count = 0;
    int theme = 0; // 0 or 1: the land picture and the scenery kinds
    std::vector<int> ground;
    std::vector<int> tiles;
    std::vector<int> line; // scratch for rotating tiles
    std::vector<int> visited; // scratch marks for the searches
    std::vector<scenery_item*> scenery; // per cell, the first item or null
    std::vector<scenery_item*> line_scenery; // scratch for rotating scenery
    std::vector<cell> route; // the longest ordinary route of the last full trace
    std::vector<cell> path1; // the generated ordinary track, start1 first
    std::vector<cell> path2; // the generated blue track
};

inline int cell_index(const board* b, cell c) { return c.row * b->n + c.col; }

// A board of side n with empty layers, no scenery, start1 = end1 = (0, 0)
// and no blue stations. destroy_board frees it with all its scenery.
board* create_board(int n, bool has_blue, int theme);
void destroy_board(board* b);

// ---- queries and moves -------------------------------------------------
bool in_bounds(const board* b, int col, int row);

// The side of a station cell on which its station stands: the off-board bit
// of its ground mask, looked for left, right, down, up. A cell without one
// is an internal error and ends the program.
int station_side(const board* b, cell c);
// Where that station stands, just outside the grid.
cell station_outside(const board* b, cell c);

// Rotates the tiles (and their scenery) of one line by k places,
// -(n-1) <= k <= n-1: the tile at column i moves to column (i + k) mod n, so
// a positive k moves a row right and a column up. The ground stays. A move
// of k is undone by one of n - k.
void rotate_row(board* b, int row, int k);
void rotate_column(board* b, int col, int k);

// One rotation: row or column `line` moved by k cells.
struct line_move {
    bool is_row;
    int line, k;
};
// rotate_row or rotate_column, as is_row says.
void move_line(board* b, bool is_row, int line, int k);

// ---- dressing and lessons ----------------------------------------------
// Puts scenery on every tile that has no flower, at random. Called once,
// when the tiles are in their final places.
void dress_scenery(board* b);

// A hand-made board: layers as text in the track code (row 0 first, each
// row left to right), then the scramble that hides its solution, as moves of
// three characters ("c" and a column, or any other letter and a row, then k).
struct fixed_level {
    int n;
    const char* ground;
    const char* tiles;
    cell start1, end1;
    const char* scramble;
    const char* hint;
    cell start2, end2;
    bool has_blue;
};
constexpr int fixed_level_count = 3;
extern const fixed_level fixed_levels[fixed_level_count];

// The mask of one track-code character; any character outside the code is
// an internal error and ends the program.
int track_code_mask(char c);
// Builds a hand-made board: layers, a check that its track is complete
// (path1 is that track), the scramble, the scenery. A record whose track is
// not complete is an internal error.
board* build_level(const fixed_level& level);
// Built-in board 0, 1 or 2.
board* build_fixed_level(int index);
