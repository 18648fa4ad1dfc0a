// The gfx tests' drawing window: the window kit's own, at the framebuffer
// size, display and virtual resolution the game chooses for the layout.
#include "drawing.h"

#include <gtest/gtest.h>

void open_drawing_at(const layout_case* c, bool full_startup)
{
    if (full_startup)
        ADD_FAILURE() << "the gfx tests draw without the game's start-up";
    window_layout l;
    if (c)
        l = {c->window_w, c->window_h, c->fullscreen, c->index};
    open_window(l, draw_test_picture);
}
