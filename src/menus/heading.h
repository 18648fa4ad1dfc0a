// The heading of a menu screen (credits, options, the play menu): its
// 256-wide title centred a sixth of the screen's height from the top, dark
// blue at full size.
#pragma once

#include "gfx/vres.h"
#include "ui/widget.h"

inline void show_heading(msg& title)
{
    float w = virtual_width, h = virtual_height;
    title.x = w / 2 - 128;
    title.y = h - 0.75f * h / 6;
    title.scale = 1;
    title.text_colour = dark_blue;
    title.show();
}
