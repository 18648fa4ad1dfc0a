// The plain play screen the game opens on until the game flow with its
// menus and modes exists: generated puzzles one after another (coloured
// squares, branch lines and blue stations all allowed; the active player's
// difficulty), the next board 0.25 s after each ride. Escape quits.
#pragma once

struct screen;

extern screen endless_screen;
