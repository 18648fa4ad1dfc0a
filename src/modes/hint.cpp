// Practice's hint (described in hint.h): the search's thread and its
// answer, and the arrow.
//
//   search    hint_job, hint_worker, ask_hint, drop_hint
//   arrow     arrow_shape, draw_arrow, draw_hint
#include "modes/hint.h"

#include "board/play_globals.h"
#include "board/solve.h"
#include "boardview/view.h"
#include "core/state.h"
#include "gfx/vres.h"
#include "play/play.h"

#include <GL/glew.h>

#include <atomic>
#include <memory>
#include <thread>

hint_phase hint_state = hint_idle;
line_move hint_shown_move = {true, 0, 1};
plate_msg too_far_message("Too far to see: take back some moves.", 0, 0, 0, true);

// ---- search ----------------------------------------------------------------

// One search, shared by its thread and the game: the thread owns the copy
// of the board it searches and writes the answer before `done`.
struct hint_job {
    board* copy = nullptr;
    std::atomic<bool> stop{false}, done{false};
    int result = hint_too_far;
    line_move first = {true, 0, 1};
    ~hint_job() { destroy_board(copy); }
};

static std::shared_ptr<hint_job> job;

// The thread of the last search asked. A search forgotten is told to stop
// and waited for: it polls its stop flag every few hundred positions, so
// the wait is far shorter than a frame. The game's end waits the same way,
// so no search outlives the game.
static struct hint_worker {
    std::thread thread;
    std::shared_ptr<hint_job> of;
    void stop()
    {
        if (of)
            of->stop = true;
        if (thread.joinable())
            thread.join();
        of.reset();
    }
    ~hint_worker() { stop(); }
} worker;

// The board and tiles the search or its answer is for.
static const board* asked_board = nullptr;
static std::vector<int> asked_tiles;

static bool still_asked()
{
    return current_board && current_board == asked_board && current_board->tiles == asked_tiles;
}

void drop_hint()
{
    worker.stop();
    job.reset();
    hint_state = hint_idle;
    asked_board = nullptr;
    too_far_message.hide();
}

void ask_hint()
{
    if (!moves_accepted() || (hint_state != hint_idle && still_asked()))
        return;
    drop_hint();
    const board* b = current_board;
    auto j = std::make_shared<hint_job>();
    j->copy = create_board(b->n, false, 0);
    j->copy->ground = b->ground;
    j->copy->tiles = b->tiles;
    j->copy->start1 = b->start1;
    j->copy->end1 = b->end1;
    asked_board = b;
    asked_tiles = b->tiles;
    job = j;
    hint_state = hint_searching;
    worker.of = j;
    worker.thread = std::thread([j] {
        j->result = find_hint(j->copy, hint_reach, &j->first, &j->stop);
        j->done = true;
    });
}

// Takes a finished answer that still fits the tiles; forgets one that no
// longer does.
static void update_hint()
{
    if (hint_state == hint_idle)
        return;
    if (!still_asked() || game_state != state_playing) {
        drop_hint();
        return;
    }
    if (hint_state != hint_searching || !job->done)
        return;
    int result = job->result;
    hint_shown_move = job->first;
    job.reset();
    if (result > 0) {
        hint_state = hint_arrow;
    } else if (result == hint_too_far) {
        hint_state = hint_far;
        // Where the play screen's hint line stands, which Practice never
        // uses: it offers only the bonuses already earned. The key line
        // gives way.
        drop_key_line();
        too_far_message.x = hint_message.x;
        too_far_message.y = hint_message.y;
        too_far_message.width = hint_message.width;
        too_far_message.show();
    } else {
        hint_state = hint_idle;
        asked_board = nullptr;
    }
}

// ---- arrow -----------------------------------------------------------------

// The arrow along x from 0 to length at y = 0, pointing to +x, `grow`
// cells fatter all round: a shaft and a head, as two GL shapes.
static void arrow_shape(float length, float grow)
{
    const float shaft = 0.09f + grow, head = 0.3f + grow * 1.6f, head_length = 0.45f;
    float tip = length + grow * 1.6f, base = length - head_length;
    glBegin(GL_QUADS);
    glVertex2f(-grow, -shaft);
    glVertex2f(base, -shaft);
    glVertex2f(base, shaft);
    glVertex2f(-grow, shaft);
    glEnd();
    glBegin(GL_TRIANGLES);
    glVertex2f(base - grow, -head);
    glVertex2f(tip, 0);
    glVertex2f(base - grow, head);
    glEnd();
}

// The arrow along the whole line, from a little inside one edge to a
// little inside the other, the way the line moves, in cell units of the
// board; moved by (dx, dy) and `grow` fatter.
static void line_arrow(const board* b, line_move m, float dx, float dy, float grow)
{
    float n = (float)b->n, inset = 0.2f;
    glPushMatrix();
    glTranslatef((m.is_row ? n / 2 : m.line + 0.5f) + dx, (m.is_row ? m.line + 0.5f : n / 2) + dy, 0);
    glRotatef(m.is_row ? (m.k > 0 ? 0.0f : 180.0f) : (m.k > 0 ? 90.0f : 270.0f), 0, 0, 1);
    glTranslatef(-(n / 2 - inset), 0, 0);
    arrow_shape(n - 2 * inset, grow);
    glPopMatrix();
}

// A soft shadow down and to the right, the light rim, the dark red core.
static void draw_arrow(const board* b, line_move m)
{
    const float rim = 0.05f;
    glColor4f(0, 0, 0, 0.3f);
    line_arrow(b, m, 0.04f, -0.04f, rim);
    glColor4f(hint_arrow_rim.r, hint_arrow_rim.g, hint_arrow_rim.b, hint_arrow_rim.a);
    line_arrow(b, m, 0, 0, rim);
    glColor4f(hint_arrow_colour.r, hint_arrow_colour.g, hint_arrow_colour.b, hint_arrow_colour.a);
    line_arrow(b, m, 0, 0, 0);
    glColor4f(1, 1, 1, 1);
}

void draw_hint()
{
    update_hint();
    if (hint_state != hint_arrow)
        return;
    const board* b = current_board;
    vec2 o = board_origin(b);
    float c = cell_size();
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPushMatrix();
    glTranslatef(o.x, o.y, 0);
    glScalef(c, c, 1);
    draw_arrow(b, hint_shown_move);
    glPopMatrix();
}
