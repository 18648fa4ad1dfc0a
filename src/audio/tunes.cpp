// The puzzle tunes, the title tune and the note code that maps them onto
// the note samples.

#include "audio/tunes.h"

#include "audio/sound.h"
#include "core/draws.h"

const char* const puzzle_tunes[puzzle_tune_count] = {
    "cdecfedcABcfecdGcdegfagefedfedcG",
    "egecfafdegecBcdGegecab<agecedBcd",
    "gfedcdeGABcAGFEGgfedcdeGABcfedcG",
    "efededcBAdBAGFECEFEDEGcBAdBGABcd",
    "cBcdefgefgafgfedcBcdefg<afdgedcG",
    "cedABagBAcfedcBGcedABag<afgedBcG",
    "gagfedcefgfedcBdcBcdefgefedBcecG",
    "egecdfdBcGABcdedegecdefdcedBcecd",
};

const char title_tune[] = "ceg<db<cgafdBGfegGceg<db<cgafdabg<gc";

int puzzle_tune;
int puzzle_tune_pos;
int title_tune_pos;

// Letters count up from C (code 67) and from c (code 99) in steps of one
// note, wrapping within the octave: A and B come after G. "<" is the top c.
int note_slot(char c)
{
    if (c == '<')
        return snd_last_note;
    int x = (unsigned char)c;
    if (c >= 'A' && c <= 'Z')
        return ((x - 60) % 7 + 7) % 7 + snd_first_note;
    return ((x - 92) % 7 + 7) % 7 + snd_first_note + 7;
}

void start_puzzle_tune()
{
    puzzle_tune = random_below(puzzle_tune_count);
    puzzle_tune_pos = 0;
}

int next_puzzle_note()
{
    int slot = note_slot(puzzle_tunes[puzzle_tune][puzzle_tune_pos]);
    puzzle_tune_pos = (puzzle_tune_pos + 1) % puzzle_tune_length;
    return slot;
}

void title_click()
{
    play(sound(note_slot(title_tune[title_tune_pos])));
    title_tune_pos = (title_tune_pos + 1) % title_tune_length;
}
