// The game flow's messages, pause overlay and score (described in flow.h).
//
//   plates     draw_plate, plate_msg
//   messages   the centre message, the hint line, the key line and the
//              continuation
//   pause      pause_game, resume_game, quit_paused_game
//   score      draw_score, final_score, finish_challenge
#include "modes/flow.h"

#include "board/board.h"
#include "board/play_globals.h"
#include "boardview/view.h"
#include "gfx/font.h"
#include "gfx/rect.h"
#include "gfx/vres.h"
#include "menus/scores.h"
#include "play/play.h"
#include "save/players.h"
#include "sched/sched.h"
#include "ui/screen.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// ---- plates ------------------------------------------------------------

void draw_plate(float x, float y, float w, float h)
{
    // The card, its rim and its shadow all have an alpha below 1, so blending must be on before
    // the first rectangle is drawn.
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The shadow shows only below and right of the card.
    fill_rect(x + 2, y - 2, w, 2, 0, 0, 0, 0.3f);
    // This strip is 2 units shorter than the card and the bottom strip starts 2 units in, which
    // offsets the shadow. The two meet at the corner without overlapping, so the 0.3 alpha is not
    // laid down twice.
    fill_rect(x + w, y, 2, h - 2, 0, 0, 0, 0.3f);
    fill_rect(x, y, w, h, plate_colour);
    outline_rect(x, y, w, h, plate_rim);
}

// Reads line_widths, so the layout must be current. With w = 256 and a widest line of 100, a
// centred plate is 120 wide and starts at x + 68; a line wider than 236 gets the full 256.
void plate_msg::plate_rect(float* px, float* py, float* pw, float* ph) const
{
    unsigned widest = 0;
    for (unsigned lw : line_widths)
        widest = std::max(widest, lw);
    float pad = 10;
    *pw = std::min((float)widest + 2 * pad, w);
    *px = centred ? x + (w - *pw) / 2 : x;
    *py = y;
    *ph = h;
}

void plate_msg::draw()
{
    // Line widths measured in another font would give the plate the wrong size, so the layout is
    // renewed before plate_rect reads them.
    if (used_font() != layout_font)
        layout();
    float px, py, pw, ph;
    plate_rect(&px, &py, &pw, &ph);
    draw_plate(px, py, pw, ph);
    msg::draw();
}

// ---- messages ----------------------------------------------------------

plate_msg centre_message("", 0, 0, 256, true);
msg hint_message("", 0, 0, 0, false);
plate_msg key_line_label("", 0, 0, 0, true);

msg pause_title("- PAUSED -", 0, 0, 128, true);
button pause_resume("Resume", 0, 0, 128, true);
button pause_quit("Quit", 0, 0, 128, true);

// The continuation of the centre message; static, so cancelling it is
// always safe.
static voidfnschedonce message_task(nullptr, false);

void prepare_play_screen()
{
    float w = virtual_width, h = virtual_height;
    centre_message.x = w / 2 - 128;
    centre_message.y = h / 2;
    hint_message.x = 48;
    hint_message.y = 2;
    hint_message.width = w - 168;
    key_line_label.text = key_line_text;
    key_line_label.scale = key_line_scale;
    key_line_label.x = hint_message.x;
    key_line_label.y = hint_message.y;
    key_line_label.width = hint_message.width;
    pause_title.x = w / 2 - 64;
    pause_title.y = 2 * h / 3;
    pause_resume.x = w / 4 - 64;
    pause_resume.y = h / 3;
    pause_quit.x = 3 * w / 4 - 64;
    pause_quit.y = h / 3;

    show_hint = show_hint_line;
    hide_hint = hide_hint_line;
    show_key_line = show_key_line_under;
    hide_key_line = hide_key_line_under;
    quit_from_pause = quit_paused_game;
}

void place_mode_buttons(button* upper, button& quit)
{
    float w = virtual_width;
    if (upper) {
        // A 64-wide button placed here leaves a margin of 2 units at the right edge.
        upper->x = w - 66;
        upper->y = 34;
    }
    quit.x = w - 66;
    quit.y = 2;
}

void show_hint_line(const char* text)
{
    // One line at the foot at a time: a hint takes the key line's place.
    drop_key_line();
    hint_message.text = text ? text : "";
    hint_message.show();
}

bool show_key_line_under(float room)
{
    key_line_label.layout();
    // 2 units of air between its plate and the board; never over a hint
    // still standing from the board before.
    bool fits = key_line_label.y + key_line_label.h + 2 <= room && key_line_label.line_widths.size() == 1;
    if (!fits || is_shown(&hint_message)) {
        key_line_label.hide();
        return false;
    }
    key_line_label.show();
    return true;
}

void hide_key_line_under()
{
    key_line_label.hide();
}

void hide_hint_line()
{
    hint_message.hide();
}

void show_centre_message(const char* text, void (*then)())
{
    centre_message.text = text ? text : "";
    centre_message.show();
    // The one task object serves every message, so a continuation still queued is taken out before
    // fn is changed and the delay starts afresh.
    cancel(&message_task);
    message_task.fn = then;
    schedule(&message_task, message_seconds, 0);
}

void cancel_flow_tasks()
{
    cancel(&message_task);
}

void end_play_flow()
{
    cancel_flow_tasks();
    centre_message.hide();
}

void abandon_game()
{
    cancel_flow_tasks();
    play_hook.next_level = nullptr;
}

void drop_current_board()
{
    if (current_board)
        destroy_board(current_board);
    // Cleared so that a second call finds nothing to destroy.
    current_board = nullptr;
}

void welcome(const char* name, void (*then)())
{
    std::string text = std::string("Welcome to ") + (name ? name : "") + "!";
    show_centre_message(text.c_str(), then);
}

// ---- pause -------------------------------------------------------------

static void hide_pause_overlay()
{
    pause_quit.hide();
    pause_resume.hide();
    pause_title.hide();
}

void pause_game()
{
    // A hint that was not showing must stay hidden on resume.
    if (is_shown(&hint_message))
        hint_message.hide();
    else
        hint_message.text.clear();

    pause_resume.on_click = resume_game;
    pause_resume.show();
    pause_quit.on_click = quit_paused_game;
    pause_quit.show();
    pause_title.show();

    // The board cannot be studied while the clock stands.
    if (play_host) {
        // resume_game gives back the press handler but not this draw function; a mode that pauses
        // has to restore its own draw in on_resume, as time_resumed does.
        play_host->draw = draw_background;
        play_host->lbutton_down = nullptr;
    }
    pause_game_time();
}

void resume_game()
{
    hide_pause_overlay();
    // Empty text is the mark pause_game leaves for a hint that was not on show.
    if (!hint_message.text.empty())
        hint_message.show();
    if (play_host)
        play_host->lbutton_down = on_press;
    if (play_hook.on_resume)
        play_hook.on_resume();
    resume_game_time();
}

void quit_paused_game()
{
    hide_pause_overlay();
    // Time must run again before on_quit, or the mode's quit code would start with the game clock
    // still frozen.
    resume_game_time();
    if (play_hook.on_quit)
        play_hook.on_quit();
}

// ---- score -------------------------------------------------------------

int final_score = -1;

void draw_score(float y)
{
    char text[32];
    snprintf(text, sizeof text, "Score: %u", shown_score);
    int n = (int)strlen(text);
    select_font(game_font);
    font_scale = 0.5f;
    font_colour = default_text_colour;
    float width = measure_text(game_font, text, n);
    // Right-aligned by subtracting the measured width: a text 60 wide starts at virtual_width -
    // 64.
    draw_text(text, n, virtual_width - 4 - width, y);
}

void finish_challenge()
{
    final_score = (int)shown_score;
    player_record* p = current_player();
    // The players are saved only when the flag is newly set; later challenges skip the write.
    if (!(p->progress & scores_unlocked)) {
        p->progress |= scores_unlocked;
        save_players();
    }
    // The high-score screen enters final_score into the table.
    replace_screen(&scores_screen);
}
