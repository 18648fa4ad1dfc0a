// The high-score screen (described in scores.h). Its draw lays the scores
// picture down; everything on it is widgets.
//
//   widgets   the static labels, boxes and buttons, reused on every visit
//   tune      the win tune and its fade when the screen is left
//   actions   "Done" (and Escape), "Reset" and its question
//   screen    enter (the layout, the score entered), leave, draw
#include "menus/scores.h"

#include "menus/pictures.h"
#include "menus/question.h"

#include "audio/sound.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "menus/howto.h"
#include "menus/players.h"
#include "modes/flow.h"
#include "save/dates.h"
#include "save/scores.h"
#include "tween/tween.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <cstdio>
#include <ctime>


// ---- widgets ---------------------------------------------------------------

int marked_row = score_rows;

// Set when the screen is left for "How to play": the score entered is in
// the table already, and the screen comes back showing it as it was.
static bool kept_for_howto = false;

msg scores_title("", 0, 0, 0, true);
msg score_heading("Score", 0, 0, 128, true);
msg date_heading("Date", 0, 0, 128, true);
msg row_score[score_rows];
msg row_date[score_rows];
imgbox row_picture[score_rows];
msg yours_label("Yours:", 0, 0, 128, true);
msg yours_score("", 0, 0, 128, true);
msg yours_date("", 0, 0, 128, true);
button scores_done("Done", 0, 0, 108, true);
button scores_reset("Reset", 0, 0, 108, true);

// The height of row k: y0 - 22 k, with y0 = H - H/6 - 48.
static float row_y(int k)
{
    float h = virtual_height;
    return h - h / 6 - 48 - 22 * k;
}

static void place(widget& w, float x, float y)
{
    w.x = x;
    w.y = y;
}

// A centred label 128 wide.
static void column_label(msg& m, float x, float y, const char* text, const vec4& colour)
{
    m.text = text;
    m.width = 128;
    m.centred = 1;
    m.text_colour = colour;
    place(m, x, y);
    m.show();
}

// ---- tune --------------------------------------------------------------------

static void set_tune_gain(float g)
{
    set_gain(sound(snd_wintune), g);
}

// The tune stands where it was and is at full gain for the next time.
static void stop_tune()
{
    soundrec* s = sound(snd_wintune);
    pause(s);
    set_gain(s, 1);
}

static void fade_tune()
{
    play_chain(new fntween(1, 0, 0.5f, set_tune_gain), new static_tween(stop_tune));
}

// ---- actions -------------------------------------------------------------------

// The Move Challenge comes with a score above the lowest default one; the
// unlock rule leads on to the title screen either way.
static void scores_exit()
{
    unlock_after_scores();
}

// The table reopens as it is now: the defaults, without a mark.
static void scores_reset_table()
{
    reset_scores();
    replace_screen(&scores_screen);
}

// Every score goes with one click: the click asks first, on a plate over
// the middle four rows of the table, which it covers whole.
static void ask_reset()
{
    // Rows 2 to 5 by the layout, shown or not (a table may end early); a
    // row is as high as the headings' label.
    float top = row_y(2) + score_heading.h, bottom = row_y(5);
    ask("Reset every high score?", virtual_width / 2, (top + bottom) / 2, scores_reset_table, top - bottom);
}

static bool scores_key(int code)
{
    if (question_key(code) || howto_key(code))
        return true;
    if (code != key_escape)
        return false;
    scores_exit();
    return true;
}

// ---- screen --------------------------------------------------------------------

/*
 * The rows hang from y0 = H - H/6 - 48, 22 apart, with the score column
 * left of the middle and the date column right of it; the headings stand
 * 32 above the first row. The buttons sit at the bottom under their
 * columns, and "Yours:" halfway between them and the last row.
 */
static void scores_enter()
{
    float w = virtual_width, h = virtual_height;
    float y0 = row_y(0), xs = w / 2 - 132, xd = w / 2 + 4;

    bool entered = final_score != -1;
    bool again = back_from_howto(&scores_screen) && kept_for_howto;
    kept_for_howto = false;
    if (!again)
        marked_row = entered ? enter_high_score((uint32_t)final_score) : score_rows;
    bool made_it = marked_row < score_rows;
    scores_title.text = !made_it ? "High Scores" : marked_row == 0 ? "New Record!" : "New High Score!";
    scores_title.text_colour = made_it ? dark_red : dark_blue;
    scores_title.scale = 1;
    scores_title.width = w - 128;
    place(scores_title, 64, h - 0.75f * h / 6);
    scores_title.show();
    if (made_it && !again)
        play(sound(snd_wintune));

    column_label(score_heading, xs, y0 + 32, "Score", field_green);
    column_label(date_heading, xd, y0 + 32, "Date", field_green);

    for (int k = 0; k < score_rows && high_scores[k].time != 0; k++) {
        const score_entry& e = high_scores[k];
        float y = row_y(k);
        const vec4& colour = k == marked_row ? dark_red : default_text_colour;
        char text[24];
        snprintf(text, sizeof text, "%u", e.score);
        column_label(row_score[k], xs, y, text, colour);
        column_label(row_date[k], xd, y, score_date(&e, text, sizeof text), colour);
        if (e.player != -1) {
            imgbox& pic = row_picture[k];
            pic.picture = get_image(player_picture(e.player));
            pic.margin = 0;
            pic.w = 22;
            pic.clickable = pic.hoverable = false;
            place(pic, xs, y);
            if (pic.picture)
                pic.show();
        }
    }

    if (entered && !made_it) {
        float yy = (y0 - 152) / 2;
        char text[24];
        column_label(yours_label, xs - 64, yy, "Yours:", dark_red);
        snprintf(text, sizeof text, "%u", (unsigned)final_score);
        column_label(yours_score, xs, yy, text, dark_red);
        column_label(yours_date, xd, yy, format_date((int64_t)std::time(nullptr), text, sizeof text),
                     dark_red);
    }

    place(scores_done, xd + 10, 2);
    scores_done.on_click = scores_exit;
    scores_done.show();
    place(scores_reset, xs + 10, 2);
    scores_reset.on_click = ask_reset;
    scores_reset.show();
}

// Every row is hidden, not only those shown: the table may have changed
// since the enter ("Reset").
static void scores_leave()
{
    close_question();
    fade_tune();
    scores_title.hide();
    score_heading.hide();
    date_heading.hide();
    scores_done.hide();
    scores_reset.hide();
    for (int k = 0; k < score_rows; k++) {
        row_score[k].hide();
        row_date[k].hide();
        row_picture[k].hide();
    }
    yours_label.hide();
    yours_score.hide();
    yours_date.hide();
    if (leaving_for_howto()) {
        kept_for_howto = true;
        return;
    }
    marked_row = score_rows;
    final_score = -1;
}

static void scores_draw()
{
    draw_backdrop(slot_scores_backdrop);
}

screen scores_screen = {scores_enter, scores_leave, scores_draw, nullptr, nullptr,
                        nullptr, nullptr, scores_key, nullptr};
