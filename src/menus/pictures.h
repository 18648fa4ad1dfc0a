// Pictures the menu screens share: the profile pictures drawn white over a
// drop shadow. (The full-screen background pictures are drawn by
// draw_backdrop, modes/flow.h.)
#pragma once

struct image;

// A picture box's draw_picture that draws in white over a drop shadow.
void draw_white_shadowed(image* picture);
