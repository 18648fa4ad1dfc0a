// The play screen's still layer, kept in a texture: what the board view
// draws of the backdrop and the board that does not move while a line is
// dragged or the train rides, copied from the back buffer once it has held
// still for a frame, and put back in one unblended copy in the frames
// after, until something in it changes.
//
// The board's drawing is split for it into three layers, drawn in this
// order: still (the backdrop, ground, stations, squares, tiles, grid,
// banks, outline and scenery of every cell not in the dragged line),
// moving (the dragged line's tiles and scenery, the pressed row's and
// column's highlights) and on top (the train, the keyboard cursor). A
// frame from the texture draws still and moving again only inside the box
// the moving layer can reach, then the top: the same pixels as drawing
// all three.
//
//   layers     layer_*, draw_board_layers, moving_box
//   scissor    pixel_box, hold_scissor, scissor_to, scissor_off
//   the copy   draw_still_layer, forget_board_cache (view.h)
#pragma once

#include "board/board.h"

enum { layer_still = 1, layer_moving = 2, layer_top = 4, layer_all = 7 };

// A box of window pixels: columns x0 .. x1 - 1, rows y0 .. y1 - 1.
struct pixel_box {
    int x0, y0, x1, y1;
};

// ---- layers (view.cpp) ---------------------------------------------------
// draw_board's passes of the given layers, in the board's units.
void draw_board_layers(const board* b, int layers);
// The window pixels the moving layer may change, under the board's
// transform; an empty box when it draws nothing.
pixel_box moving_box(const board* b);

// ---- scissor (view.cpp) --------------------------------------------------
// Holds every scissor below inside box (null: lets go).
void hold_scissor(const pixel_box* box);
void scissor_to(pixel_box box);
void scissor_off();

// ---- the copy (view_still.cpp) -------------------------------------------
// Puts the still layer of board b on the screen, from the texture when it
// holds this very picture, otherwise by still() (which draws it) followed
// by a copy into the texture once the picture has held still since the
// frame before. False, with nothing drawn, when the picture is still
// changing from frame to frame: the caller then draws every layer at once.
bool draw_still_layer(const board* b, void (*still)());
