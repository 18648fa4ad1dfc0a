// The tutorial screen (described in tutorial.h): its hooks, the lesson
// end and the advance that Skip shares with it.
#include "modes/tutorial.h"

#include "board/board.h"
#include "boardview/view.h"
#include "generator/generator.h"
#include "gfx/vres.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "play/play.h"
#include "play/state.h"
#include "save/players.h"
#include "ui/screen.h"

#include <algorithm>

button tutorial_skip("Skip", 0, 0, 64, true);
button tutorial_quit("Quit", 0, 0, 64, true);
msg lesson_label("", 4, 4, 0, false);

// ---- hooks -------------------------------------------------------------

static board* lesson_board()
{
    int k = std::clamp((int)current_player()->tutorial_step, 0, lesson_count - 1);
    lesson_label.text = fixed_levels[k].hint;
    lesson_label.show();
    drop_current_board();
    return build_fixed_level(k);
}

static void hide_controls()
{
    tutorial_skip.hide();
    tutorial_quit.hide();
    lesson_label.hide();
}

// A lesson solved or skipped: counted and saved at once. After the last
// the Race is announced; before it the next lesson fades in.
static void advance_lesson()
{
    player_record* p = current_player();
    p->tutorial_step++;
    save_players();
    centre_message.hide();
    tutorial_skip.show();
    tutorial_quit.show();
    if (p->tutorial_step >= lesson_count) {
        tutorial_screen.lbutton_down = nullptr;
        unlock_after_tutorial();
    } else {
        advance_level();
    }
}

static void lesson_end()
{
    bool last = current_player()->tutorial_step == lesson_count - 1;
    show_centre_message(last ? "You're ready to race!" : "Well done!", advance_lesson);
}

static void tutorial_end()
{
    abandon_game();
    replace_screen(&title_screen);
}

// ---- screen ------------------------------------------------------------

static void tutorial_enter()
{
    float w = virtual_width;
    place_mode_buttons(&tutorial_skip, tutorial_quit);
    lesson_label.x = 4;
    lesson_label.y = 4;
    lesson_label.width = w - 74;

    tutorial_screen.draw = draw_board_screen;
    play_hook = {};
    play_hook.make_level = lesson_board;
    play_hook.on_solved = hide_controls;
    play_hook.next_level = lesson_end;
    play_hook.on_quit = tutorial_end;

    // The tutorial keeps mode_id as it finds it (0 after any mode's leave).
    features = 0;
    reset_generator(current_request());
    shuffle_towns();
    prepare_play_screen();
    // The lesson's text stands where the key line would; the player meets
    // the line on the first board of a mode.
    show_key_line = nullptr;
    enter_play_screen();

    tutorial_skip.on_click = advance_lesson;
    tutorial_quit.on_click = tutorial_end;
    tutorial_skip.show();
    tutorial_quit.show();
    lesson_label.show();
}

static void tutorial_leave()
{
    end_play_flow();
    drop_current_board();
    hide_controls();
    leave_play_screen();
}

screen tutorial_screen = {tutorial_enter, tutorial_leave, draw_board_screen, nullptr, nullptr,
                          nullptr, nullptr, nullptr, nullptr};
