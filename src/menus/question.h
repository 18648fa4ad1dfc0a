// The question asked before something that cannot be taken back (erasing
// a player, resetting the high scores): its words on a plate with "Yes"
// and "No" beneath them, standing over the screen. Until it is answered
// nothing behind it takes the pointer or the keyboard focus; "No" (and
// Escape) takes it away and leaves the screen as it was, "Yes" takes it
// away and does the deed.
//
//   asking    ask, question_open, close_question, question_key
//   widgets   the plate, the words and the two buttons
#pragma once

#include "ui/widget.h"

// ---- asking ------------------------------------------------------------
// Shows the question with its plate centred on (cx, cy) and at least
// `tall` high (so that it can cover whole rows of what lies behind); `yes`
// runs when it is answered "Yes". A player working the screen from the
// keyboard finds the focus on "No"; after "No" it is back where it was.
void ask(const char* question, float cx, float cy, void (*yes)(), float tall = 0);

// Whether a question is waiting for its answer.
bool question_open();

// Takes the question away unanswered (nothing runs); nothing when none is
// open. The screens that ask call it in their leave.
void close_question();

// The asking screen's key handler, before its own keys: while a question
// is open, Escape answers "No" (handled). Every other key is left to the
// screen and the widget layer, which work "Yes" and "No" with Tab and
// Enter.
bool question_key(int code);

// ---- widgets -----------------------------------------------------------
// The plate under the words and the buttons.
struct question_plate final : widget {
    void draw() override;
};
extern question_plate question_card;
extern msg question_text;
extern button question_yes, question_no;
