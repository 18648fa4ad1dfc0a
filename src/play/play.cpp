// The play engine's life cycle and completion (described in play.h); the
// pointer and key handlers are in play_drag.cpp.
//
//   state        the play-screen values and hooks
//   animations   the engine's own tweens, flower_pulse
//   ride         solnstarter, solnincrement, the next_level task
//   completion   level_solved, pick_tune_and_hint
//   life cycle   enter_play_screen, advance_level, leave_play_screen
#include "play/play.h"
#include "play/state.h"

#include "audio/sound.h"
#include "audio/tunes.h"
#include "board/play_globals.h"
#include "board/score.h"
#include "board/trace.h"
#include "core/draws.h"
#include "core/state.h"
#include "generator/generator.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "save/players.h"
#include "sched/sched.h"
#include "tween/tween.h"
#include "ui/screen.h"

// ---- state -------------------------------------------------------------

int level_moves = 0;
drag_info drag;
int solution_step = 0;
float board_opacity = 1;
float solved_highlight = 1;
float solution_glow = 0;
float flower_scale = 1;
float flower_spin = 0;
bool blue_link = false;
background_choice background_picture;

play_hooks play_hook = {};
void (*show_hint)(const char* text) = nullptr;
void (*hide_hint)() = nullptr;

const char* const blue_hint_text = "Connecting blue stations gives you a bonus.";
const char* const flower_hint_text = "Place flowers on the coloured tiles for bonus points.";

// The screen the engine's handlers are installed on (the mode's).
screen* play_host = nullptr;

void reset_drag()
{
    stop_slide();
    drag = drag_info{};
}

// Every new board: no moves to take back, the key cursor hidden.
static void fresh_board()
{
    board_moves.clear();
    key_cursor = key_cursor_info{};
}

// ---- animations ----------------------------------------------------------

// Goes from wherever the value is to peak and back to rest, each half
// taking `half` seconds through `ease`. One static pulse serves the flower
// pop and the completion's celebration, so a new one simply restarts it.
class pulse_tween final : public tween_base {
public:
    float* var;
    float peak = 1, rest = 1, half = 0.3f;
    float (*ease)(float) = linear;
    float from = 0, t = 0;

    explicit pulse_tween(float* v) : var(v) {}
    void start() override
    {
        from = *var;
        t = 0;
    }
    bool update(float dt) override
    {
        t += half > 0 ? dt / half : 2;
        if (t >= 2) {
            *var = rest;
            return false;
        }
        *var = t < 1 ? from + (peak - from) * ease(t) : peak + (rest - peak) * ease(t - 1);
        return true;
    }
};

static pulse_tween flower_pulse(&flower_scale);
static ftween flower_turn(&flower_spin, 360, 0.6f, ease_in_out);
static tween<float> highlight_fade(&solved_highlight, 0, 0.25f);
static tween<float> glow_fade(&solution_glow, 0, 1);
static tween<float> opacity_in(&board_opacity, 1, 0.25f);
// The fade-out and swap of advance_level while it runs (the list owns it).
static chain_tween* board_swap = nullptr;

static void pulse_flowers(float peak, float (*ease)(float))
{
    flower_pulse.peak = peak;
    flower_pulse.rest = 1;
    flower_pulse.half = 0.3f;
    flower_pulse.ease = ease;
    run_tween(&flower_pulse);
}

void flower_pop()
{
    pulse_flowers(1.2f, ease_in_out);
}

bool board_swap_running()
{
    return board_swap != nullptr;
}

static void stop_play_tweens()
{
    if (board_swap) {
        stop_tween(board_swap);
        board_swap = nullptr;
    }
    stop_tween(&flower_pulse);
    stop_tween(&flower_turn);
    stop_tween(&highlight_fade);
    stop_tween(&glow_fade);
    stop_tween(&opacity_in);
}

// ---- ride ----------------------------------------------------------------

static void run_next_level()
{
    if (play_hook.next_level)
        play_hook.next_level();
}

static voidfnschedonce next_level_task(run_next_level, false);

class solnincrement_task final : public sched {
public:
    void run(float) override
    {
        solution_step++;
        int len = current_board ? (int)current_board->route.size() : 0;
        if (solution_step < len + 2)
            return;
        // The train has left the board at the end station.
        cancel(this);
        if (!play_hook.next_level)
            return;
        stop_tween(&glow_fade);
        run_tween(&glow_fade);
        schedule(&next_level_task, 0.25f, 0);
    }
};

static solnincrement_task increment_task;

class solnstarter_task final : public sched {
public:
    void run(float) override
    {
        float t = step_time(current_board ? current_board->n : 5);
        schedule(&increment_task, t, t);
        play(sound(snd_good));
    }
};

static solnstarter_task starter_task;
sched& solnstarter = starter_task;
sched& solnincrement = increment_task;

static void cancel_ride()
{
    if (!starter_task.finished)
        cancel(&starter_task);
    if (!increment_task.finished)
        cancel(&increment_task);
    if (!next_level_task.finished)
        cancel(&next_level_task);
}

// ---- completion ------------------------------------------------------------

void level_solved()
{
    board* b = current_board;
    if (play_hook.on_solved)
        play_hook.on_solved();

    player_record* p = current_player();
    if (blue_link) {
        if (!(p->progress & blue_bonus_seen)) {
            p->progress |= blue_bonus_seen;
            save_players();
        }
        if (play_hook.on_blue_bonus)
            play_hook.on_blue_bonus();
    }

    if (b && b->coloured_count > 0) {
        int count = matching_flowers(b);
        if (count > 0) {
            if (!(p->progress & flower_bonus_seen)) {
                p->progress |= flower_bonus_seen;
                save_players();
            }
            add_score(flower_points * (unsigned)count);
            flower_scale = 1;
            pulse_flowers(1.3f, linear);
            flower_spin = 0;
            run_tween(&flower_turn);
        }
    }

    if (hide_hint)
        hide_hint();
    key_line_solved();

    stop_tween(&glow_fade);
    solution_glow = 1;
    solution_step = 0;
    game_state = state_solved;
    run_tween(&highlight_fade);
    schedule(&starter_task, 0.25f, 0);
}

void pick_tune_and_hint()
{
    start_puzzle_tune();
    board* b = current_board;
    if (!b || !show_hint)
        return;
    const player_record* p = current_player();
    bool hinted = true;
    if (!(b->start2 == no_cell) && !(p->progress & blue_bonus_seen))
        show_hint(blue_hint_text);
    else if (b->coloured_count > 0 && !(p->progress & flower_bonus_seen))
        show_hint(flower_hint_text);
    else
        hinted = false;
    offer_key_line(hinted);
}

// ---- life cycle ------------------------------------------------------------

/*
 * The backdrop is drawn three virtual screens wide, so only part of it
 * shows. Its centre is drawn at random within the range that keeps the
 * screen covered, f and g being half its drawn size in virtual pixels.
 */
static void choose_background()
{
    background_picture.slot = slot_play_backdrop + random_below(2);
    image* pic = get_image(background_picture.slot);
    float pw = pic ? pic->width : 0, ph = pic ? pic->height : 0;
    float f = viewport_width > 0 ? 1.5f * pw * virtual_width / viewport_width : 0;
    float g = viewport_height > 0 ? 1.5f * ph * virtual_height / viewport_height : 0;
    float u1 = random_fraction();
    float u2 = random_fraction();
    background_picture.centre = {(virtual_width - f) + (2 * f - virtual_width) * u1,
                                 (virtual_height - g) + (2 * g - virtual_height) * u2};
}

static void remove_drag_handlers()
{
    if (!play_host)
        return;
    play_host->mouse_move = nullptr;
    play_host->lbutton_up = nullptr;
}

void enter_play_screen()
{
    play_host = top_screen();
    if (play_host) {
        play_host->key = on_key;
        play_host->lbutton_down = on_press;
        remove_drag_handlers();
    }

    stop_play_tweens();
    flower_scale = 1;
    flower_spin = 0;
    finish_count_up();
    score = shown_score = 0;

    reset_drag();
    fresh_board();
    game_state = state_playing;
    level_moves = 0;
    solution_step = 0;
    board_opacity = 1;
    solved_highlight = 1;

    reset_generator(current_request());
    current_board = play_hook.make_level ? play_hook.make_level() : nullptr;
    pick_tune_and_hint();
    blue_link = current_board && blue_connected(current_board);

    choose_background();
}

// The end of advance_level's fade-out: the next board fades in.
static void swap_board()
{
    board_swap = nullptr;
    solved_highlight = 1;
    game_state = state_playing;
    fresh_board();
    if (play_hook.make_level)
        current_board = play_hook.make_level();
    run_tween(&opacity_in);
    blue_link = current_board && blue_connected(current_board);
    pick_tune_and_hint();
}

void advance_level()
{
    // A ride still going would otherwise call next_level for the new board.
    cancel_ride();
    reset_drag();
    fresh_board();
    remove_drag_handlers();
    game_state = state_playing;
    level_moves = 0;
    if (board_swap)
        stop_tween(board_swap);
    stop_tween(&opacity_in);
    board_swap = play_chain(new tween<float>(&board_opacity, 0, 0.25f), new static_tween(swap_board));
}

void leave_play_screen()
{
    stop_play_tweens();
    cancel_ride();
    current_board = nullptr;
    play_hook = {};
    finish_count_up();
    if (hide_hint)
        hide_hint();
    drop_key_line();
    reset_drag();
    fresh_board();
    remove_drag_handlers();
    game_state = state_playing;
}
