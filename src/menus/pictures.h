// Pictures the menu screens share: the full-screen background picture in
// a picture box under every other widget, and the profile pictures drawn
// white over a drop shadow.
#pragma once

struct imgbox;
struct image;

// Makes b the background: picture slot, at (0, 0), as wide as the virtual
// screen and as high as the picture's shape makes it, depth -1, neither
// clickable nor hoverable; shows it (when the slot holds a picture).
void show_backdrop(imgbox& b, int slot);

// A picture box's draw_picture that draws in white over a drop shadow.
void draw_white_shadowed(image* picture);
