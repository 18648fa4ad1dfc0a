// The widget tests' window: the screens kit with a blank screen under the
// widget layer, optionally a white background (the labels' default text
// is near-black, invisible on the black clear colour), the game's own font,
// and a log the widgets' callbacks write into.
#pragma once

#include <string>
#include <vector>

#include "screenkit.h"
#include "testkit.h"

// Opens the screens kit's window and runs frames until the opening
// fade is over. With font set it loads the game's built font; false when
// that font is not built (the caller skips).
bool open_ui(bool font);
// Forgets every widget (the tests' are locals, already gone), frees the font and closes the window; the hooks and
// the background go back to none.
void close_ui();

// Fill the whole screen white before the widgets are drawn.
extern bool white_background;

// Callbacks append to it; tests compare it with the expected sequence.
extern std::string call_log;

// A framebuffer pixel at a virtual position, as 0..255 channels (drawn
// afresh for each call).
rgba pixel_at(float vx, float vy);
// The whole frame, read once; at() takes the centre of a virtual pixel.
struct ui_frame : framebuffer_copy {
    rgba at(float vx, float vy) const;
    // The framebuffer pixel just right of and above the virtual point, the
    // one an outline drawn through that point covers.
    rgba on_line(float vx, float vy) const;
};
ui_frame grab();
bool is_white(rgba p);
// Every channel below 170: black text, or a smoothed black line (which
// covers each of its two pixel columns about half).
bool is_dark(rgba p);
