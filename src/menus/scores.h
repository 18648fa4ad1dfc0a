// The high-score screen: the table the two challenges share, up to eight
// rows of score, date and the picture of the player who made it, on the
// scores backdrop.
//
// It is opened from the title screen to look at the table (final_score of
// modes/flow.h is -1 then), and at the end of a challenge with its final
// score, which it enters into the table first. A score that made the table
// is announced in the title, with its row in dark red and the win tune; one
// that did not is shown under the table as "Yours:". "Done" (and Escape)
// leads to the title screen, or first to the Move Challenge's announcement
// when this score has earned it; "Reset" asks "Reset every high score?"
// (menus/question.h) and on "Yes" puts the default table back.
//
//   screen    scores_screen, marked_row
//   widgets   the title, the headings, the rows, "Yours:", the buttons
#pragma once

#include "save/scores.h"
#include "ui/widget.h"

struct screen;

// ---- screen ------------------------------------------------------------
extern screen scores_screen;

// The row of the score entered on this visit; score_rows for none.
extern int marked_row;

// ---- widgets -----------------------------------------------------------
extern msg scores_title;
extern msg score_heading, date_heading;
// Row k: its score, its date ("-" for an entry without a player) and its
// player's picture.
extern msg row_score[score_rows];
extern msg row_date[score_rows];
extern imgbox row_picture[score_rows];
// A final score that missed the table, with today's date.
extern msg yours_label, yours_score, yours_date;
extern button scores_done, scores_reset;
