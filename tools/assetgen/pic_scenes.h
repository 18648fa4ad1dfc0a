// What the background painters share: textures, washes and a few small
// shapes, and the painters of each scene. Each painter takes the canvas and
// lays itself out from its size, so the four aspect versions show the same
// scene.
#pragma once
#include "pic_parts.h"

// Two octaves of smooth noise, 0..1, at the given feature size.
double fbm(const wrapnoise& a, const wrapnoise& b, double x, double y, double size);
// Fills the picture with colour c varied by noise toward light and dark.
void noise_fill(canvas& c, rgb base, rgb light, rgb dark, double size, double strength, uint32_t seed);
// A soft darkening toward the edges, which also calms the middle.
void vignette(canvas& c, double alpha);
// A light wash over the middle, so labels stay readable.
void calm_middle(canvas& c, rgb tint, double alpha);
// A round tree crown seen from above, with its shadow.
void tree_top(cairo_t* cr, double x, double y, double r, rgb col);
// A winding river with sandy banks through n points.
void river(cairo_t* cr, const double (*pts)[2], int n, double width);

// pic_menus.cpp
void paint_title(canvas& c);
void paint_options(canvas& c);
void paint_scores(canvas& c);
void paint_players(canvas& c);
void paint_playmenu(canvas& c);
// pic_winsc.cpp
void paint_winsc(canvas& c);
