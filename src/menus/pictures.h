// Pictures the menu screens share: the profile pictures drawn white over a
// drop shadow, centred in their boxes. (The full-screen background
// pictures are drawn by draw_backdrop, modes/flow.h.)
#pragma once

struct image;

// The car's and the trains' side views stand on their wheels in the top
// half of their cells (the route bar and the results scenes run them along
// one line), so a box would show them high. Moves the origin down by that
// gap, in units of the picture's size as a draw_picture sees them, so the
// drawing comes to the middle.
void centre_side_view();

// A picture box's draw_picture for a profile picture: the side view
// centred, in white over a drop shadow.
void draw_white_shadowed(image* picture);
