// The stand-in for the title screen until the menus exist. Every way out of
// a mode that leads to the title screen ends the game the way the title's
// "Quit" will: once the fade onto it is over, the only screen is popped,
// which fades out and quits (exit status 0).
#pragma once

struct screen;

extern screen title_screen;
