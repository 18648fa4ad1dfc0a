// The Race screen (described in race.h): its boards and route, the car, its
// hooks on the play engine, and how a race is won, lost or left.
//
//   state     the race's globals and buttons
//   times     move_seconds, expected_seconds
//   car       opponent::run, the arrival
//   hooks     make_level, on_solved, next_level and its continuation,
//             on_resume, the quit
//   screen    enter, leave
#include "modes/race.h"

#include "audio/sound.h"
#include "board/board.h"
#include "board/play_globals.h"
#include "core/state.h"
#include "generator/generator.h"
#include "gfx/vres.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "modes/results.h"
#include "play/play.h"
#include "play/state.h"
#include "save/players.h"
#include "ui/screen.h"

#include <algorithm>

// ---- state ---------------------------------------------------------------

button race_pause("Pause", 0, 0, 64, true);
button race_quit("Quit", 0, 0, 64, true);

const char* const race_destination = "ORMELUNE";
const char* const race_hint_text = "Solve ten puzzles to reach ORMELUNE before the car!";
const char* const car_arrived_text = "The car has arrived at ORMELUNE before you.";

std::vector<board*> race_boards;
int race_index = 0;
int race_state = race_running;
unsigned route_length = 0;
int train_progress = 0;
int stretch_start = 0;
float route_bar_length = 0;
opponent car;

// The switch to the race-lost screen once the arrival has been shown.
static voidfnschedonce lost_task(nullptr, false);

static int steps_of(const board* b)
{
    return b ? (int)b->path1.size() + 1 : 0;
}

// ---- times ---------------------------------------------------------------

float move_seconds(int difficulty)
{
    static const float seconds[5] = {7.25f, 5.5f, 5.25f, 5.0f, 5.0f};
    return seconds[std::clamp(difficulty, 0, 4)];
}

float expected_seconds(int par, int difficulty)
{
    return move_seconds(difficulty) * (float)(par * (par - 1) / 2 + 1);
}

// ---- car -----------------------------------------------------------------

static void hide_buttons()
{
    race_pause.hide();
    race_quit.hide();
}

static void show_buttons()
{
    race_pause.show();
    race_quit.show();
}

static void open_lost_screen()
{
    centre_message.hide();
    replace_screen(&race_lost_screen);
}

// The car is at the destination first. A ride still going stops; a welcome
// still to come does not appear (next_level sees the state).
static void car_arrived()
{
    race_state = race_car_arrived;
    if (!solnstarter.finished)
        cancel(&solnstarter);
    if (!solnincrement.finished)
        cancel(&solnincrement);
    race_screen.lbutton_down = nullptr;
    race_screen.lbutton_up = nullptr;
    race_screen.mouse_move = nullptr;
    // A drag held at this moment gets no release: its line would stay
    // pulled out of the board for the rest of the race.
    reset_drag();
    game_state = state_car_won;
    play(sound(snd_bad));
    centre_message.text = car_arrived_text;
    centre_message.show();
    race_pause.hide();
    lost_task.fn = open_lost_screen;
    schedule(&lost_task, arrival_seconds, 0);
}

void opponent::run(float)
{
    if (race_state != race_running)
        return;
    position++;
    if (position >= (int)route_length)
        car_arrived();
    else
        schedule(this, interval, 0);
}

// ---- hooks ---------------------------------------------------------------

// The race keeps its boards: the one replaced stays in the list.
static board* race_make_level()
{
    if (current_board)
        stretch_start += steps_of(current_board);
    if (race_boards.empty())
        return nullptr;
    return race_boards[std::clamp(race_index, 0, (int)race_boards.size() - 1)];
}

static void race_solved()
{
    player_record* p = current_player();
    if (!(p->progress & race_hint_done)) {
        p->progress |= race_hint_done;
        save_players();
    }
    // The car stops here: its position now decides the lead.
    if (race_index == race_puzzles - 1)
        race_state = race_last_solved;
    hide_buttons();
}

static void race_won()
{
    race_screen.lbutton_down = nullptr;
    race_screen.lbutton_up = nullptr;
    race_screen.mouse_move = nullptr;
    reset_drag();
    level_moves = 0;
    game_state = state_playing;
    int ride = current_board ? std::min((int)current_board->route.size() + 1, solution_step) : 0;
    race_lead = train_progress + ride - car.position;
    replace_screen(&race_won_screen);
}

// The welcome's continuation: the stretch counts as ridden even when the
// car has arrived meanwhile; only then does the race go on.
static void race_continue()
{
    solution_step = 0;
    train_progress += steps_of(current_board);
    race_index++;
    if (race_state == race_car_arrived)
        return;
    show_buttons();
    centre_message.hide();
    if (race_index >= race_puzzles)
        race_won();
    else
        advance_level();
}

static void race_next_level()
{
    if (race_state == race_car_arrived)
        return;
    welcome(race_index == race_puzzles - 1 ? race_destination : take_town(), race_continue);
}

static void race_resume()
{
    race_screen.draw = draw_race;
    show_buttons();
}

static void race_pause_game()
{
    hide_buttons();
    pause_game();
}

// The window lost the focus or was minimised: the pause, while its
// button could be pressed.
static void race_focus_lost()
{
    if (is_shown(&race_pause))
        race_pause_game();
}

static void stop_race_tasks()
{
    cancel(&car);
    cancel(&lost_task);
}

// "Quit" and Escape: nothing of the race may go on during the fade.
static void race_end()
{
    abandon_game();
    stop_race_tasks();
    replace_screen(&title_screen);
}

// ---- screen --------------------------------------------------------------

static void destroy_race_boards()
{
    while (!race_boards.empty()) {
        destroy_board(race_boards.back());
        race_boards.pop_back();
    }
}

static void race_enter()
{
    mode_id = mode_race;
    place_mode_buttons(&race_pause, race_quit);
    route_bar_length = virtual_width - 36;

    race_screen.draw = draw_race;
    play_hook = {};
    play_hook.make_level = race_make_level;
    play_hook.on_solved = race_solved;
    play_hook.next_level = race_next_level;
    play_hook.on_resume = race_resume;
    play_hook.on_quit = race_end;
    features = 0;

    race_index = 0;
    destroy_race_boards();
    const puzzle_request ask = current_request();
    reset_generator(ask);
    route_length = 0;
    float expected = 0;
    int difficulty = current_player()->difficulty;
    for (int i = 0; i < race_puzzles; i++) {
        board* b = generate(ask);
        race_boards.push_back(b);
        route_length += (unsigned)steps_of(b);
        expected += expected_seconds(b->par, difficulty);
    }
    shuffle_towns();

    car.position = 0;
    car.interval = (expected + 20) / (float)route_length;
    train_progress = 0;
    stretch_start = 0;

    prepare_play_screen();
    enter_play_screen();
    if (current_board && current_board->n < 4 && !(current_player()->progress & race_hint_done))
        show_hint_line(race_hint_text);

    race_pause.on_click = race_pause_game;
    race_quit.on_click = race_end;
    show_buttons();

    race_state = race_running;
    cancel(&car);
    schedule(&car, car.interval, 0);
    focus_lost_hook = race_focus_lost;
}

static void race_leave()
{
    focus_lost_hook = nullptr;
    mode_id = mode_none;
    stop_race_tasks();
    end_play_flow();
    // The board on screen is one of the ten.
    current_board = nullptr;
    destroy_race_boards();
    hide_buttons();
    // The race's own sounds end with it.
    pause(sound(snd_bad));
    pause(sound(snd_good));
    leave_play_screen();
}

// The engine installs its key and pointer handlers when it is entered.
screen race_screen = {race_enter, race_leave, draw_race, nullptr, nullptr,
                      nullptr, nullptr, nullptr, nullptr};
