// The board view: the play screen's backdrop and the current board, drawn
// from the board and the play-screen state (play/play.h), neither of which it
// changes. Every mode's draw calls draw_board_screen and puts its read-outs
// on top.
//
// Inside the board drawing the unit is one cell: the board's bottom-left
// corner is (0, 0), cell (col, row) covers [col, col + 1] x [row, row + 1].
// Pictures are drawn by slot number (gfx/slots.h), centred on the
// current origin with their longer side one unit long. Inside draw_board
// they go through the view's quad batch (view_batch.h), whose transform is
// "the current origin" for the painters below.
//
//   geometry    cell_size, board_origin, board_bottom
//   screen      draw_background, draw_board_screen, forget_board_cache,
//               keep_still_layer, still_layer_copied, blit_still_layer
//   board       draw_board, draw_tile, draw_scenery_cell, draw_dragged_line
//   cursor      player_colour, draw_key_cursor
//   shorelines  draw_shorelines
//   train       route_place, route_position, path_position, draw_on_path,
//               draw_train
//
// view.cpp holds the screen, the board's passes and the stations,
// view_shore.cpp the shorelines and the outline, view_train.cpp the train,
// view_batch.cpp the quad batch, view_still.cpp the still layer's copy.
#pragma once

#include "board/board.h"
#include "core/vec.h"

// ---- geometry ----------------------------------------------------------
// One cell in virtual pixels: 48 times the layout's board_scale.
float cell_size();

// The board's bottom-left corner in virtual pixels: centred (a little to
// the left, leaving room for the read-outs), and on 4 x 4 and 5 x 5 boards
// moved so that stations on the top or bottom edge stay clear of them.
vec2 board_origin(const board* b);

// The lowest virtual y the board reaches: its bottom edge, or a cell lower
// when a station stands below it. What is drawn under the board must stay
// beneath this.
float board_bottom(const board* b);

// ---- screen ------------------------------------------------------------
// White, with one of the two landscape pictures faintly across it.
void draw_background();
// draw_background, then the current board (if any) at board_origin.
void draw_board_screen();
// Drops what draw_board_screen kept of earlier frames (view_still.h); the
// shutdown calls it when the window and the pictures go.
void forget_board_cache();
// True (the default): draw_board_screen keeps the board's still layer in a
// texture while it holds still; false draws every layer every frame.
extern bool keep_still_layer;
// Whether the last draw_board_screen put the still layer back from its copy.
bool still_layer_copied();
// True: the copy goes to and from its texture by framebuffer blits (the
// start-up sets it where the driver has framebuffer objects); false: by
// glCopyTexSubImage2D and a textured quad, as OpenGL 1.1 has them.
extern bool blit_still_layer;

// ---- board -------------------------------------------------------------
// Every pass in cell units, in this order: stations, bases and tiles; the
// dragged line; the grid; the row and column highlights; the shorelines;
// the outline; the scenery; the train (once solved).
void draw_board(const board* b);

// The per-cell painters, centred on the current origin; the dragged line
// calls them with the cell's own (unmoved) coordinates.
void draw_tile(const board* b, int col, int row);
void draw_scenery_cell(const board* b, int col, int row);

// The dragged line displaced by its offset, and again one board width
// back, so that what leaves on one side comes in on the other; clipped to
// the board (a row drag a quarter cell higher, for its trees).
void draw_dragged_line(const board* b, void (*painter)(const board*, int, int));

// True when (col, row) lies in the line being dragged.
bool in_dragged_line(int col, int row);

// ---- cursor ------------------------------------------------------------
// The active player's colour, that of their engine: blue, red, yellow and
// green for slots 0 to 3 (blue without a player).
vec4 player_colour();
// The keyboard cursor's frame around cell c, in cell units; draw_board
// draws it last while the cursor is shown and moves are taken.
void draw_key_cursor(cell c, float opacity);

// ---- shorelines --------------------------------------------------------
// Banks on every side of a land cell its track corridor does not use, and
// on water only toward land and the board's edge; small corner pieces
// where banks meet. Origin at the board's bottom-left corner.
void draw_shorelines(const board* b);
// One line strip around the grid and around every station square.
void draw_outline(const board* b, float opacity);

// ---- train -------------------------------------------------------------
// A place on the route: a cell, the side the train enters it from and the
// side it leaves by (direction bits).
struct route_place {
    cell at;
    int from = 0, to = 0;
};
// index -1 is the start station's square, index >= the route's length the
// end station's, anything between the route's cell of that index.
route_place route_position(const board* b, int index);
// The same along another path between the ordinary stations (the Race's
// car drives the generated track, path1).
route_place path_position(const board* b, const std::vector<cell>& path, int index);

// Draws slot on the path through a cell from side `from` to side `to`,
// relative to the cell's bottom-left corner: midway between the two side
// midpoints, turned halfway between the two headings, size cells large.
// As a sprite it casts a shadow first.
void draw_on_path(int from, int to, int slot, bool as_sprite, const vec4& colour, float size = 1);

// The engine, its carriages and, while the ride lasts, the smoke, for the
// ride's step (the engine at route_position(step)).
void draw_train(const board* b, int step);
