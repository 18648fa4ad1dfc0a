// The shell's part of the fatal error (core/fatal.h).
#pragma once

// Fills fatal_ending (core/fatal.h): a fatal error stops the threads
// decoding ahead, closes the sound device and shows its text in the "Fatal
// Error" dialog. start_game calls it first; test programs at their start.
void install_fatal_ending();
