// Start-up and shutdown (described in startup.h). Each step is numbered in
// the order it must run; subsystems add their calls at the marked places.
//
//   init_platform    GLFW, the window, GL, sound device, callbacks, input
//   start_game       the whole start-up sequence
//   shut_down_game   the reverse
#include "shell/startup.h"

#include "audio/sound.h"
#include "boardview/view.h"
#include "boardview/view_batch.h"
#include "core/fatal.h"
#include "core/random.h"
#include "core/state.h"
#include "gfx/font.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "menus/options.h"
#include "menus/title.h"
#include "modes/particles.h"
#include "platform/platform.h"
#include "save/players.h"
#include "save/savefile.h"
#include "save/scores.h"
#include "sched/sched.h"
#include "shell/assets.h"
#include "shell/fatal_ending.h"
#include "shell/hooks.h"
#include "shell/input.h"
#include "shell/window.h"
#include "tween/tween.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <cstdio>


// ---- init_platform ---------------------------------------------------------

static void glfw_error(int code, const char* text)
{
    fprintf(stderr, "GLFW error %#x: %s\n", code, text);
}

int init_platform(const vec2* sizes, float window_factor)
{
    // 1. The clock needs no frequency here: it reads seconds directly.
    quit_requested = false;

    // 2. The picture and sound tables, empty.
    create_asset_tables();

    // 3. GLFW. Its own reasons for a failure go to standard error.
    glfwSetErrorCallback(glfw_error);
    if (glfwInit() != GLFW_TRUE)
        fatal_error("Initialization failed. The game cannot run. (glfwInit)");

    // The sound device opens on its own thread while the window opens;
    // step 12 takes up its result. Not before glfwInit: a device opening
    // beside it costs glfwInit's own thread 4 to 5 ms of processor time
    // (7.3 ms alone, 11.7 with the device opening), and the window takes
    // long enough to hide the whole opening.
    open_sound_ahead();

    // 4-9. Window hints, desktop mode, full screen or windowed, visible
    // cursor, title.
    int index = open_game_window(window_factor);

    // 10. The virtual size from the table.
    set_virtual_resolution(index);
    (void)sizes;
    // The backgrounds of this aspect decode while GL and sound start.
    decode_backgrounds_ahead();

    // 11. Extensions.
    if (glewInit() != GLEW_OK)
        fatal_error("Graphics initialization failed. The game cannot run.");
    // Backgrounds get textures of their own sizes where the driver allows
    // them: padding a 576 x 324 one to 1024 x 512 takes 1.3 MB for nothing.
    pad_textures = !GLEW_ARB_texture_non_power_of_two;
    // The board's still layer goes to its texture and back by framebuffer
    // blits where there are framebuffer objects: a plain copy of memory.
    blit_still_layer = GLEW_ARB_framebuffer_object;

    // 12. The sound device (opened since step 3); without one the game
    // runs silently, with a notice.
    start_sound();
    install_player_hooks();

    // 13. Window size (called once now) and window close.
    install_window_callbacks();

    // 14. Swaps wait for the vertical blank (the loop sleeps where the
    // display does not honour this).
    glfwSwapInterval(1);

    // 15. Input, which every change of screen detaches for its fade, and
    // the first screen fades in from black.
    screen_input = {attach_input, detach_input, deliver_pointer_now};
    key_modifier_source = held_modifiers;
    attach_input();
    fade_colour = {0, 0, 0, 1};

    // 16. The overlay above every screen, with the widgets' press and
    // pointer-move handlers (the release is installed by a capture).
    install_widget_handlers();
    overlay_screen = &widget_layer;

    // 17. Game time runs.
    game_state = state_running;
    return index;
}

// ---- start_game --------------------------------------------------------------

int start_game(screen* first)
{
    // From here on a fatal error stops the decoding workers, closes the
    // sound device and shows its box.
    install_fatal_ending();

    // The pixels of every picture, freed once uploaded, must not stay in
    // the heap for good.
    heap_give_back_big_blocks();

    // The sounds and pictures decode on worker threads while the saved
    // files are read and the window opens; load_assets takes them in its
    // order.
    decode_ahead();

    // 1. The player profiles; the game cannot run without them.
    if (load_players() < 0) {
        const char* folder = save_folder();
        fatal_error(essential_files_text,
                    std::string(folder ? folder : "(no save folder) ") + players_file +
                        ": cannot be read, or is shorter than " +
                        std::to_string(players_file_size) + " bytes");
    }

    // 2. The high-score table; a missing or damaged one is replaced.
    load_scores();

    // 3-4. Window and layout.
    int index = init_platform(virtual_resolutions, 2.0f);
    if (index < 0)
        return -1;
    board_scale = board_scale_for(index, screen_height);

    // 5. The font; it becomes game_font and, as the first font loaded,
    // default_font, which labels without a font of their own use.
    std::string font_path = asset_path("img/bigfont.fnt");
    game_font = load_font(font_path.c_str());
    if (game_font < 0)
        fatal_error(essential_files_text,
                    font_path + " or its picture: " + file_error_reason(game_font));
    default_font = game_font;
    default_label_scale = 0.5f;

    // 6. Outlines keep one virtual pixel of thickness.
    glLineWidth(scale_factor > 1 ? scale_factor : 1.0f);

    // 7. The widget hooks: next title-tune note; hand cursor and the click
    // sound; arrow cursor.
    install_widget_hooks();

    // 8. The widgets' default colours: near-black text, and a white fill
    // with alpha 0, so an unset fill draws nothing visible. The clear
    // colour is opaque black (begin_frames).
    default_text_colour = {0.05f, 0.05f, 0.05f, 1};
    default_box_colour = {1, 1, 1, 0};

    // 9. Every picture and sound (missing pictures are fatal, missing
    // sounds switch sound off).
    load_assets();
    // What loading freed (the decoders' scratch, on the workers' heaps
    // too) goes back to the system.
    heap_trim();

    // 10. Escape pops the top screen: widget_layer's key slot.
    widget_layer.key = widget_layer_key;

    // 11. The arrow cursor.
    set_arrow_cursor();

    // 12. The active player's volume.
    apply_player_sound(*current_player());

    // 13. The one seed of the run.
    game_srand((unsigned)sys_seconds());

    // 14. The first screen: the options screen after a restart, else the
    // title screen (a test may ask for another).
    screen* opening = &title_screen;
    if (restart_requested) {
        restart_requested = false;
        opening = &options_screen;
    }
    push_screen(first ? first : opening);
    return 0;
}

// ---- shut_down_game ----------------------------------------------------------

void shut_down_game()
{
    // 1. The particle systems' active list (the systems stay).
    clear_systems();

    // 2. Tweens, deleting those the list owns.
    clear_tweens();

    // 3. Finish every queued task.
    clear_scheduler();

    // 4. The screen stack; no leave runs.
    clear_screens();

    // 5. The widget layer forgets every shown widget (the widgets stay).
    clear_shown_widgets();

    // 6. The window, with its GL context. Before a restart GLFW itself
    // stays open: ending it closes the game's one connection to the X
    // server, and a server with no other client (a virtual display) then
    // resets itself and refuses the new connection of the restart for a
    // moment, which would make its glfwInit fail. glfwInit on a library
    // still open does nothing and succeeds.
    free_cursors();
    if (game_window)
        glfwDestroyWindow(game_window);
    game_window = nullptr;
    if (!restart_requested)
        glfwTerminate();

    // 7. Stop all sound sources and detach their buffers.
    stop_all();
    // 8. The fonts.
    free_fonts();
    // 9. Every picture and sound buffer, and what the board view found
    // out about the pictures.
    free_assets();
    vb_forget_pictures();
    forget_board_cache();
    // 10. Delete the sound sources and close the device.
    shutdown_sound();

    // The hooks go with the run (start-up step 16).
    click_hook = nullptr;
    enter_hook = nullptr;
    leave_hook = nullptr;
}
