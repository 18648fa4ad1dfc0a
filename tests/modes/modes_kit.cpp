// Helpers for the game-flow tests (described in modes_kit.h).
#include "modes_kit.h"

#include "modes/flow.h"
#include "puzzle/board.h"
#include "puzzle/play.h"
#include "puzzle/play_globals.h"
#include "puzzle/view.h"
#include "shell/screen.h"
#include "shell/shell.h"
#include "testkit.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <cstring>
#include <vector>

// ---- session ---------------------------------------------------------------

static screen blank = {};

void settle()
{
    for (int i = 0; i < 180 && screen_transition_running(); i++)
        step();
    step();
}

bool reaches(screen* s)
{
    for (int i = 0; i < 180 && top_screen() != s; i++)
        step();
    return top_screen() == s;
}

void open_game(bool with_player)
{
    harness_open(true, &blank);
    settle();
    if (with_player) {
        create_player(0);
        save_players();
    }
}

void close_game()
{
    screen* top = top_screen();
    if (top && top->leave)
        top->leave();
    harness_close();
}

void go_to(screen* s)
{
    replace_screen(s);
    settle();
}

// ---- widgets ---------------------------------------------------------------

msg* shown_text(const std::string& text)
{
    for (widget* w : shown_widgets) {
        msg* m = dynamic_cast<msg*>(w);
        if (m && m->text == text)
            return m;
    }
    return nullptr;
}

void click_widget(const widget* w)
{
    click(w->x + w->w / 2, w->y + w->h / 2);
}

// ---- moves -----------------------------------------------------------------

static void pointer_to_cells(float cx, float cy)
{
    vec2 o = board_origin(current_board);
    float c = cell_size();
    move_pointer(o.x + cx * c, o.y + cy * c);
    step();
}

void drag_line(bool is_row, int line, int shift)
{
    int n = current_board->n;
    float from = shift < 0 ? n - 0.5f : 0.5f;
    float across = line + 0.5f;
    auto point = [&](float along) {
        if (is_row)
            pointer_to_cells(along, across);
        else
            pointer_to_cells(across, along);
    };
    point(from);
    press_button();
    step();
    const int parts = 8;
    for (int i = 1; i <= parts; i++)
        point(from + shift * (float)i / parts);
    release_button();
    step();
}

// ---- saved player ------------------------------------------------------------

player_record saved_player(int k)
{
    std::vector<unsigned char> bytes = read_bytes(std::string(save_folder()) + "players.dat");
    player_record r{};
    if (bytes.size() == 88) {
        const unsigned char* p = bytes.data() + 4 + 20 * k;
        r.in_use = (uint8_t)p[0];
        r.sound_off = (uint8_t)p[1];
        std::memcpy(&r.volume, p + 4, 4);
        std::memcpy(&r.difficulty, p + 8, 4);
        std::memcpy(&r.tutorial_step, p + 12, 4);
        std::memcpy(&r.progress, p + 16, 4);
    }
    return r;
}

// ---- a mode with a pause -----------------------------------------------------

pause_log paused_seen;

void pause_mode_draw()
{
    draw_board_screen();
}

static board* pause_board()
{
    drop_current_board();
    return build_fixed_level(0);
}

static void pause_mode_enter()
{
    paused_seen = {};
    pause_mode.draw = pause_mode_draw;
    play_hook = {};
    play_hook.make_level = pause_board;
    play_hook.on_resume = [] {
        paused_seen.resumes++;
        pause_mode.draw = pause_mode_draw;
    };
    play_hook.on_quit = [] {
        paused_seen.quits++;
        paused_seen.state_at_quit = game_state;
    };
    features = 0;
    prepare_play_screen();
    enter_play_screen();
}

static void pause_mode_leave()
{
    end_play_flow();
    drop_current_board();
    leave_play_screen();
}

screen pause_mode = {pause_mode_enter, pause_mode_leave, pause_mode_draw, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr};
