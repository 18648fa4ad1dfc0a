// What the menu tests look at: the game laid out for another virtual size
// (with the backgrounds of that size), frames written out as PNG files to
// look at, and the contrast of every shown label against the picture
// behind it.
//
//   layouts    use_layout
//   pictures   save_screen
//   contrast   contrast_ratio, measure_labels
//   backdrop   backdrop_difference
#pragma once

#include "harness.h"

#include <string>
#include <vector>

struct widget;

// ---- layouts -------------------------------------------------------------------
// Makes virtual resolution index (0 480 x 320, 1 576 x 324, 2 480 x 360,
// 3 480 x 300) the one in use in the open window, and loads the
// backgrounds of that size (the menus' and the results landscape) in place
// of the others.
void use_layout(int index);

// ---- pictures --------------------------------------------------------------------
// Writes the current frame to <build>/screenshots/<name>.png; its path.
std::string save_screen(const std::string& name);

// ---- contrast --------------------------------------------------------------------
// The WCAG contrast ratio of two colours, 1 .. 21: as bytes, or as
// channels 0..1.
double contrast_ratio(rgba a, rgba b);
double contrast_ratio(const float a[3], const float b[3]);

// One shown label: its text, its text colour and the mean colour of what
// is drawn behind its text (the screen with every widget hidden), and their
// contrast ratio.
struct label_contrast {
    std::string text;
    rgba ink, behind;
    double ratio;
};
// Every shown label and button of the top screen, in drawing order. The
// widgets in `under` (plates that texts stand on) stay in the frame behind.
std::vector<label_contrast> measure_labels(const std::vector<widget*>& under = {});

// ---- backdrop --------------------------------------------------------------------
// How far the frame drawn with every widget hidden is from the background
// picture file of the build (for example "img/players_3_2.png"): the
// largest difference of a channel (0..255) between the two's mean colours
// over a few squares across the screen; 255 when the file cannot be read.
int backdrop_difference(const std::string& file);
