// Tunes: every release of a drag on the board plays the next note of the
// board's tune, and every widget click the next note of the title tune.
//
// A tune is a string in a one-character note code over the fifteen note
// samples c3 to c5 (sound slots 13 to 27): "C" to "B" are c3 to b3, "c" to
// "b" are c4 to b4, and "<" is c5.
#pragma once

constexpr int puzzle_tune_count = 8;
constexpr int puzzle_tune_length = 32;
constexpr int title_tune_length = 36;

extern const char* const puzzle_tunes[puzzle_tune_count];
extern const char title_tune[];

// The tune of the current board (0..7), the position of its next note,
// and the position of the title tune's next note. The title position runs
// on for the whole program run, across screens and restarts.
extern int puzzle_tune;
extern int puzzle_tune_pos;
extern int title_tune_pos;

// The sound slot (13..27) of one note character.
int note_slot(char c);

// A fresh tune for a new board, from its first note. Called for every board.
void start_puzzle_tune();
// The slot of the board tune's next note; the position then moves on,
// back to the first note after the last.
int next_puzzle_note();
// The widget layer's click hook: plays the title tune's next note and
// moves on. The positions advance also while sound is off.
void title_click();
