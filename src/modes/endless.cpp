// The interim endless play screen (described in endless.h): the smallest
// mode on the play engine. It owns the board on screen and destroys each
// one when the next replaces it and when the screen is left.
#include "modes/endless.h"

#include "puzzle/board.h"
#include "puzzle/generator.h"
#include "puzzle/play.h"
#include "puzzle/play_globals.h"
#include "puzzle/view.h"
#include "shell/screen.h"

static board* endless_make_level()
{
    board* old = current_board;
    board* next = generate();
    if (old)
        destroy_board(old);
    return next;
}

static void endless_quit()
{
    pop_screen();
}

static void endless_enter()
{
    play_hook = {};
    play_hook.make_level = endless_make_level;
    play_hook.next_level = advance_level;
    play_hook.on_quit = endless_quit;
    mode_id = mode_none;
    features = feature_flowers | feature_branch | feature_blue;
    enter_play_screen();
}

static void endless_leave()
{
    if (current_board)
        destroy_board(current_board);
    current_board = nullptr;
    leave_play_screen();
}

// The engine installs its own key and pointer handlers when it is entered.
screen endless_screen = {endless_enter, endless_leave, draw_board_screen,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
