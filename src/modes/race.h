// The Race: ten generated puzzles in a row against the car, along a route
// of towns to ORMELUNE, drawn with the route bar along the top.
#pragma once

struct screen;

extern screen race_screen;
