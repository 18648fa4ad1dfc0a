// What the two challenges share (described in challenge.h): their enter and
// leave, the points for each solved board, the welcome between boards, the
// end, "Quit", and the read-out along the top.
//
//   life cycle   enter_challenge, leave_challenge, the buttons
//   hooks        scoring, the welcome and its continuation
//   end          end_challenge, quit_challenge
//   read-out     draw_challenge
#include "modes/challenge.h"

#include "audio/sound.h"
#include "board/board.h"
#include "board/play_globals.h"
#include "board/score.h"
#include "boardview/view.h"
#include "core/state.h"
#include "generator/generator.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/rect.h"
#include "gfx/vres.h"
#include "modes/flow.h"
#include "play/play.h"
#include "play/state.h"
#include "sched/sched.h"
#include "ui/screen.h"

#include <GL/gl.h>
#include <cstring>

const challenge_rules* challenge = nullptr;

// The hand-over to the high-score screen after the end message. Static, so
// the leave can always cancel it.
static voidfnschedonce end_task(finish_challenge, false);

// ---- life cycle ----------------------------------------------------------

void show_challenge_buttons()
{
    if (challenge->pause)
        challenge->pause->show();
    challenge->quit->show();
}

void hide_challenge_buttons()
{
    if (challenge->pause)
        challenge->pause->hide();
    challenge->quit->hide();
}

static board* challenge_board()
{
    drop_current_board();
    return generate(current_request());
}

static void challenge_scored();
static void challenge_welcome();

static void pause_challenge()
{
    hide_challenge_buttons();
    pause_game();
}

void enter_challenge(screen* host, const challenge_rules* rules)
{
    challenge = rules;
    mode_id = rules->mode;
    place_mode_buttons(rules->pause, *rules->quit);
    host->draw = draw_challenge;
    *rules->limit = rules->full;

    play_hook = {};
    play_hook.make_level = challenge_board;
    play_hook.on_solved = challenge_scored;
    play_hook.next_level = challenge_welcome;
    play_hook.on_quit = quit_challenge;
    play_hook.on_blue_bonus = rules->on_blue_bonus;
    play_hook.on_move = rules->on_move;
    play_hook.on_resume = rules->on_resume;

    features = feature_flowers | feature_branch | feature_blue;
    prepare_play_screen();
    enter_play_screen();

    if (rules->pause)
        rules->pause->on_click = pause_challenge;
    rules->quit->on_click = quit_challenge;
    show_challenge_buttons();
}

void leave_challenge()
{
    mode_id = mode_none;
    if (challenge->stop)
        challenge->stop();
    cancel(&end_task);
    end_play_flow();
    drop_current_board();
    hide_challenge_buttons();
    leave_play_screen();
}

// ---- hooks -------------------------------------------------------------

// The board's points by its track and the moves it took (puzzle_points);
// a flower bonus the engine pays comes on top.
static void challenge_scored()
{
    if (current_board)
        add_score(puzzle_points(current_board, level_moves));
    hide_challenge_buttons();
}

// A limit used up while the last board was being solved ends the game
// here, once its welcome has been seen.
static void challenge_continue()
{
    centre_message.hide();
    show_challenge_buttons();
    if (*challenge->limit <= 0) {
        end_challenge();
        return;
    }
    if (challenge->going_on)
        challenge->going_on();
    advance_level();
}

static void challenge_welcome()
{
    welcome(take_town(), challenge_continue);
}

// ---- end -----------------------------------------------------------------

void end_challenge()
{
    cancel_flow_tasks();
    centre_message.text = challenge->out;
    centre_message.show();
    if (challenge->end_resets_play) {
        reset_drag();
        game_state = state_playing;
        level_moves = 0;
    }
    hide_challenge_buttons();
    if (play_host)
        play_host->lbutton_down = nullptr;
    play(sound(snd_bad));
    cancel(&end_task);
    schedule(&end_task, end_seconds, 0);
}

// Nothing of the game may run in the fade that follows: no welcome
// continuation, no next board, no clock running out, no second hand-over.
void quit_challenge()
{
    abandon_game();
    if (challenge->stop)
        challenge->stop();
    cancel(&end_task);
    if (play_host)
        play_host->lbutton_down = nullptr;
    finish_challenge();
}

// ---- read-out ------------------------------------------------------------

/*
 * The bar shrinks from w - 128 wide (full) to nothing, from green to red,
 * over a grey one half a unit larger that shows as its shadow. The icon
 * stands at its left end; the amount starts at x 32, on a plate, and the
 * score ends 4 from the right edge, both half size and centred on the
 * bar's middle.
 */
void draw_challenge()
{
    draw_board_screen();

    float w = virtual_width, h = virtual_height;
    float v = *challenge->limit, full = challenge->full;
    float length = v * (w - 128) / full;
    vec4 colour = hsv_to_rgb(v / full * 95 / 255, 0.8f, 0.6f);

    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    fill_rect(16, h - 24.5f, length + 0.5f, 16, 0.5f, 0.5f, 0.5f, 1);
    fill_rect(16, h - 24, length, 16, colour);

    if (image* icon = get_image(challenge->icon)) {
        glEnable(GL_TEXTURE_2D);
        glPushMatrix();
        glTranslatef(16, h - 16, 0);
        glScalef(24, 24, 1);
        draw_shadowed(icon, 24, 0, 1, 1, 1, 1);
        glPopMatrix();
    }

    select_font(game_font);
    float line = current_font ? current_font->height * 0.5f : 0;
    float y = h - 16 - line / 2;
    draw_score(y);

    // The amount stands on its own plate: the bar behind it turns dark red
    // as it runs out.
    char text[32];
    challenge->amount(text, sizeof text);
    int n = (int)strlen(text);
    font_scale = 0.5f;
    float width = measure_text(game_font, text, n);
    draw_plate(28, y - 4, width + 8, line + 8);
    font_colour = default_text_colour;
    draw_text(text, n, 32, y);
}
