// Helpers for the player and options tests (described in restart_kit.h).
#include "restart_kit.h"

#include "core/state.h"
#include "modes_kit.h"
#include "testkit.h"

#include "gfx/pixmap.h"
#include "save/players.h"
#include "shell/loop.h"
#include "shell/startup.h"
#include "ui/widget.h"

#include <algorithm>
#include <cmath>

// ---- restart -----------------------------------------------------------

bool runs_until_quit()
{
    for (int i = 0; i < 300 && !quit_requested; i++)
        step();
    return quit_requested;
}

void restart_game_in_harness()
{
    shut_down_game();
    for (player_record& r : players)
        r = player_record{};
    active_player = no_player;
    start_game();
    begin_frames();
    settle();
}

// ---- pictures ----------------------------------------------------------

bool picture_mean(const std::string& file, float x, float y, float w, float h, float rgb[3])
{
    pixmap pm;
    if (decode_png((std::string(binary_dir()) + "/" + file).c_str(), pm) < 0 || pm.channels != 4)
        return false;
    double sum[3] = {0, 0, 0};
    int n = 0;
    // A background is drawn one texel to a virtual pixel from (0, 0), and
    // a pixmap's rows count from the bottom as virtual y does.
    for (int vy = (int)std::floor(y); vy < (int)std::ceil(y + h); vy++)
        for (int vx = (int)std::floor(x); vx < (int)std::ceil(x + w); vx++) {
            if (vx < 0 || vy < 0 || vx >= (int)pm.width || vy >= (int)pm.height)
                continue;
            const unsigned char* p = pm.at(vx, vy);
            for (int c = 0; c < 3; c++)
                sum[c] += p[c] / 255.0;
            n++;
        }
    for (int c = 0; c < 3; c++)
        rgb[c] = n ? (float)(sum[c] / n) : 0;
    return n > 0;
}

void text_rect(const msg& m, float* x, float* y, float* w, float* h)
{
    unsigned widest = 0;
    for (unsigned lw : m.line_widths)
        widest = std::max(widest, lw);
    size_t n = m.line_widths.size();
    vec2 top = m.line_origin(0);
    vec2 bottom = m.line_origin(n ? (unsigned)n - 1 : 0);
    // The lines of a centred label start at different places: take the
    // widest one's span around the label's middle.
    *x = m.centred ? m.x + (m.w - widest) / 2 : top.x;
    *y = bottom.y;
    *w = (float)widest;
    *h = top.y - bottom.y + m.line_height();
}
