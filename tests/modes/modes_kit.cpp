// Helpers for the game-flow tests (described in modes_kit.h).
#include "modes_kit.h"

#include "audio/sound.h"
#include "board/board.h"
#include "board/play_globals.h"
#include "board/trace.h"
#include "boardview/view.h"
#include "core/state.h"
#include "modes/flow.h"
#include "play/play.h"
#include "play/state.h"
#include "save/savefile.h"
#include "testkit.h"
#include "ui/screen.h"
#include "ui/widget.h"
#include "ui/widget_layer.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

// ---- playing by hand --------------------------------------------------------

static void pointer_to_cells(float cx, float cy)
{
    // Coordinates count cells from the board's origin, so 0.5 is the middle of the first cell;
    // with cells 40 units wide, cx 2.5 lands 100 units from it.
    vec2 o = board_origin(current_board);
    float c = cell_size();
    move_pointer(o.x + cx * c, o.y + cy * c);
    step();
}

void drag_line(bool is_row, int line, int shift)
{
    int n = current_board->n;
    // With n = 5, shift -2 goes from 4.5 to 2.5 and shift 2 from 0.5 to 2.5; the pointer stays on
    // the board while the shift is smaller than n either way.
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

// A board to search on: the same layers and stations, no scenery.
static board* search_copy(const board* b)
{
    board* c = create_board(b->n, b->has_blue, b->theme);
    c->ground = b->ground;
    c->tiles = b->tiles;
    c->start1 = b->start1;
    c->end1 = b->end1;
    c->start2 = b->start2;
    c->end2 = b->end2;
    return c;
}

// Goes depth first through sequences of at most depth moves. On success path holds the moves and c
// stays solved; on failure both are back as they were, so the caller can go on with its next try.
static bool search(board* c, int depth, int last_line, std::vector<move>& path)
{
    if (is_solved(c))
        return true;
    if (depth == 0)
        return false;
    int n = c->n;
    for (int column = 0; column < 2; column++)
        for (int line = 0; line < n; line++) {
            // Rows get keys 0 to n - 1 and columns n to 2n - 1: with n = 5, row 3 is 3 and column
            // 3 is 8. The line just turned is skipped because two turns of it running equal one
            // turn or none.
            int key = line + column * n;
            if (key == last_line)
                continue;
            for (int k = 1; k < n; k++) {
                column ? rotate_column(c, line, k) : rotate_row(c, line, k);
                path.push_back({!column, line, k});
                if (search(c, depth - 1, key, path))
                    return true;
                path.pop_back();
                // Undoes the turn by completing the circle: with n = 5 and k = 2, three more cells
                // bring the line back.
                column ? rotate_column(c, line, n - k) : rotate_row(c, line, n - k);
            }
        }
    return false;
}

std::vector<move> solution_of(const board* b, int most)
{
    board* c = search_copy(b);
    std::vector<move> path;
    // Limits are tried from 1 upward, so the first that succeeds gives the fewest moves. A board
    // that is solved already succeeds with an empty path, which looks the same as no solution.
    for (int depth = 1; depth <= most; depth++) {
        path.clear();
        if (search(c, depth, -1, path))
            break;
    }
    destroy_board(c);
    return path;
}

void solve_by_hand()
{
    std::vector<move> moves = solution_of(current_board);
    ASSERT_FALSE(moves.empty()) << "no solution found";
    // The search gives k from 1 to n - 1, so each drag starts in the first cell and ends on the
    // board.
    for (const move& m : moves)
        drag_line(m.is_row, m.line, m.k);
    ASSERT_EQ(game_state, state_solved) << "the drags did not solve the board";
}

// ---- waiting -------------------------------------------------------------------

bool wait_wall(const std::function<bool()>& done, double seconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // done() is asked before the clock, so a condition that already holds succeeds without a
    // frame, even with seconds at 0.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        step();
    }
    return true;
}

// ---- boards made by hand ------------------------------------------------------

board* made_board(int n, const char* ground, const char* tiles, cell start, cell end)
{
    board* b = create_board(n, false, 0);
    for (int i = 0; i < n * n; i++) {
        b->ground[i] = track_code_mask(ground[i]);
        b->tiles[i] = track_code_mask(tiles[i]);
    }
    b->start1 = start;
    b->end1 = end;
    for (auto [c, side] : {std::pair{start, (int)dir_left}, std::pair{end, (int)dir_right}}) {
        b->ground[cell_index(b, c)] |= side;
        if (b->tiles[cell_index(b, c)])
            b->tiles[cell_index(b, c)] |= side;
    }
    b->par = 1;
    return b;
}

board* near_board()
{
    board* b = made_board(3, "---" "   " "   ", "- -" "/-L" "  |", {0, 0}, {2, 0});
    b->path1 = {{0, 0}, {1, 0}, {2, 0}};
    return b;
}

board* far_board()
{
    // The ten moves named in the header are single cells; solution_of counts a line turned by any
    // k as one move, so there a column's two cells cost one.
    return made_board(5, "     " "     " "-----" "     " "     ", "-----" "     " "     " "     " "     ",
                      {0, 2}, {4, 2});
}

// ---- sounds --------------------------------------------------------------------

bool sound_playing(int slot)
{
    soundrec* s = sound(slot);
    if (!s || s->source < 0)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(sound_source(s->source), AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

// ---- saved player ------------------------------------------------------------

player_record saved_player(int k)
{
    std::vector<unsigned char> bytes = read_bytes(std::string(save_folder()) + "players.dat");
    player_record r{};
    if (bytes.size() == players_file_size) {
        // Records of 20 bytes follow a 4-byte head, so slot 1 starts at byte 24. k is not checked
        // and must be a valid slot; a file of another size leaves r all zero.
        const unsigned char* p = bytes.data() + 4 + 20 * k;
        r.in_use = (uint8_t)p[0];
        r.sound_off = (uint8_t)p[1];
        r.more_flags = (uint16_t)(p[2] | p[3] << 8);
        std::memcpy(&r.volume, p + 4, 4);
        std::memcpy(&r.difficulty, p + 8, 4);
        std::memcpy(&r.tutorial_step, p + 12, 4);
        std::memcpy(&r.progress, p + 16, 4);
    }
    return r;
}

bool load_hand_written_player(const player_record& r, int k)
{
    std::vector<unsigned char> b;
    auto le16 = [&b](uint32_t v) {
        b.push_back((unsigned char)v);
        b.push_back((unsigned char)(v >> 8));
    };
    // Low half first, and in le16 low byte first: 0x01020304 is written as 04 03 02 01 whatever
    // the machine's own byte order.
    auto le32 = [&](uint32_t v) {
        le16(v & 0xffff);
        le16(v >> 16);
    };
    le32((uint32_t)k);
    for (int slot = 0; slot < player_slots; slot++) {
        player_record x = slot == k ? r : player_record{0, 0, 0, 50, 0, 0, 0};
        b.push_back(x.in_use);
        b.push_back(x.sound_off);
        le16(x.more_flags);
        le32((uint32_t)x.volume);
        le32((uint32_t)x.difficulty);
        le32((uint32_t)x.tutorial_step);
        le32((uint32_t)x.progress);
    }
    le32(0);
    std::string path = std::string(save_folder()) + "players.dat";
    // Built from a range because the data holds zero bytes, at which a C string would end.
    std::string text(b.begin(), b.end());
    return write_file(path, text) && load_players() == 0;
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
    // The hooks are set before the two calls that start the play screen, so that a board asked for
    // there comes from pause_board.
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
