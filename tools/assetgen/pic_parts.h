// The picture generators' painters, by topic. Each atlas painter draws one
// 48 x 48 cell with its top-left corner at the current cairo origin (or, for
// the painters that work pixel by pixel, at (x0, y0) of the canvas).
// pictures.cpp places them in the atlas and writes every file.
#pragma once
#include "pic_kit.h"

const int cellpx = 48;

// pic_ground.cpp: land, water and the banks between them.
void paint_land(canvas& c, int x0, int y0, int theme); // 0 grass, 1 savanna
void paint_water(canvas& c, int x0, int y0);
void paint_shore(canvas& c, int x0, int y0, int sides); // bits 1 left, 2 right, 4 up, 8 down
void paint_shore_corner(canvas& c, int x0, int y0, int corner); // 0 BL, 1 TL, 2 TR, 3 BR

// pic_track.cpp: track pieces, station marks, plots and coloured squares.
void draw_track(cairo_t* cr, int mask);            // transparent around the rails
void draw_station_mark(cairo_t* cr, int board_side); // 1 board to the left, 2 right, 4 above, 8 below
void draw_square(cairo_t* cr, rgb colour, bool lit, bool studded); // studded: the red plots

// pic_vehicles.cpp: top views facing right (+x), side views facing right.
void draw_engine_top(cairo_t* cr, rgb colour);
void draw_carriage_top(cairo_t* cr, int kind); // 0..3
void draw_car_top(cairo_t* cr);
void draw_smoke(cairo_t* cr, int puff);         // 0..2, growing and fading
void draw_car_side(cairo_t* cr, int frame);     // 0..3
void draw_train_side(cairo_t* cr, rgb colour, int frame);
// The side frames stand with their wheels on this row of the cell.
const double side_baseline = 22.5;

// pic_icons.cpp: flat symbols, flowers, scenery, the title words.
void draw_town_marker(cairo_t* cr);
void draw_clock_icon(cairo_t* cr);
void draw_move_icon(cairo_t* cr);
int gen_small_pictures(const std::string& out); // flowers, scenery, padlock, title words

// pic_help.cpp: the "How to play" screen's hand (img/hand.png) and mouse
// (img/mouse.png).
int gen_help_pictures(const std::string& out);

// pic_appicon.cpp: the application icon in the desktop theme's sizes.
int gen_app_icons(const std::string& out);
// windows/quorrin.ico from the icons gen_app_icons wrote.
int gen_windows_icon(const std::string& out);

// pic_backgrounds.cpp: the screen backgrounds in every aspect, bg1 and bg2.
int gen_backgrounds(const std::string& out);
// Paints the title's railway (left column, bottom row) on a w x h picture.
void paint_title_track(cairo_t* cr, int w, int h);
