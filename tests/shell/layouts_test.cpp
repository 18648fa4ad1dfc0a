// Every layout: the whole start-up on monitors of several sizes, windowed
// and full screen, then drawing at the layout and factor that follow. Each
// monitor is an X server of its own size, so full screen takes its one
// video mode as a player's monitor would.
//
// The figures are worked out by hand from the four virtual resolutions
// (480 x 320, 576 x 324, 480 x 360, 480 x 300): the factor is the smaller
// of the two whole factors of width and height, and the picture is
// centred. A start-up that picked the wrong background file would stop at
// its size check and fail the test.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <string>

#include "drawing.h"
#include "harness.h"
#include "gfx/image.h"
#include "gfx/pixmap.h"
#include "gfx/rect.h"
#include "gfx/vres.h"
#include "platform/platform.h"
#include "shell/startup.h"
#include "shell/window.h"
#include "testkit.h"

static const rgba black = {0, 0, 0, 255};
static const rgba fill = {51, 102, 153, 255}; // (0.2, 0.4, 0.6)
static const rgba white = {255, 255, 255, 255};
static const rgba red = {255, 0, 0, 255};

static bool same(rgba a, rgba b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

static std::string show(rgba c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

#define EXPECT_PIXEL(f, x, y, colour)                                                        \
    EXPECT_PRED2(same, (f).px(x, y), colour)                                                 \
        << "pixel " << (x) << ", " << (y) << " is " << show((f).px(x, y))

// A start-up that fails its size check ends the test through the fatal
// error; the monitor must not outlive it.
class Layouts : public ::testing::Test {
protected:
    void TearDown() override
    {
        close_drawing_window();
        harness_end_monitor();
        harness_fullscreen = false;
    }
};

TEST_F(Layouts, StartUpAndDrawingAtEveryLayout)
{
    each_layout([](const layout_case& c) {
        EXPECT_EQ(virtual_resolution_index, c.index);
        EXPECT_EQ(virtual_width, c.virt_w);
        EXPECT_EQ(virtual_height, c.virt_h);
        EXPECT_EQ(window_width, c.window_w);
        EXPECT_EQ(window_height, c.window_h);
        EXPECT_EQ(scale_factor, c.k);
        EXPECT_EQ(viewport_width, c.k * c.virt_w);
        EXPECT_EQ(viewport_height, c.k * c.virt_h);
        EXPECT_EQ(viewport_x, c.view_x);
        EXPECT_EQ(viewport_y, c.view_y);
        EXPECT_FLOAT_EQ(board_scale, c.board_scale);
        float line_width = 0;
        glGetFloatv(GL_LINE_WIDTH, &line_width);
        EXPECT_EQ(line_width, c.k) << "outlines one virtual pixel thick";

        // The pointer at the picture's corners, in window pixels (top-left
        // origin), is at the virtual screen's corners.
        int top = c.window_h - c.view_y;
        vec2 p = to_virtual((float)c.view_x, (float)top);
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_FLOAT_EQ(p.y, 0);
        p = to_virtual((float)(c.view_x + c.k * c.virt_w), (float)(top - c.k * c.virt_h));
        EXPECT_FLOAT_EQ(p.x, c.virt_w);
        EXPECT_FLOAT_EQ(p.y, c.virt_h);

        // The virtual screen filled, one white virtual pixel at (3, 2) and
        // an outline whose bottom edge runs along the middle of row 10.
        test_draw = [&] {
            fill_rect(0, 0, (float)c.virt_w, (float)c.virt_h, 0.2f, 0.4f, 0.6f, 1);
            fill_rect(3, 2, 1, 1, 1, 1, 1, 1);
            outline_rect(10.5f, 10.5f, 40, 20, 1, 0, 0, 1);
        };
        frame f = grab_frame();
        ASSERT_EQ(f.width, c.window_w);
        ASSERT_EQ(f.height, c.window_h);
        int x0 = c.view_x, y0 = c.view_y, k = c.k;
        int x1 = x0 + k * c.virt_w - 1, y1 = y0 + k * c.virt_h - 1; // last pixels inside
        EXPECT_PIXEL(f, x0, y0, fill);
        EXPECT_PIXEL(f, x1, y0, fill);
        EXPECT_PIXEL(f, x0, y1, fill);
        EXPECT_PIXEL(f, x1, y1, fill);
        if (x0 > 0) {
            EXPECT_PIXEL(f, x0 - 1, y0 + 5, black);
            EXPECT_PIXEL(f, x1 + 1, y1 - 5, black);
        }
        if (y0 > 0) {
            EXPECT_PIXEL(f, x0 + 5, y0 - 1, black);
            EXPECT_PIXEL(f, x1 - 5, y1 + 1, black);
        }
        // The white virtual pixel is a k x k block.
        EXPECT_PIXEL(f, x0 + 3 * k, y0 + 2 * k, white);
        EXPECT_PIXEL(f, x0 + 4 * k - 1, y0 + 3 * k - 1, white);
        EXPECT_PIXEL(f, x0 + 3 * k - 1, y0 + 2 * k, fill);
        EXPECT_PIXEL(f, x0 + 4 * k, y0 + 2 * k, fill);
        EXPECT_PIXEL(f, x0 + 3 * k, y0 + 2 * k - 1, fill);
        EXPECT_PIXEL(f, x0 + 3 * k, y0 + 3 * k, fill);
        // The outline's bottom edge: k rows, 10k to 11k - 1 above the corner.
        int mid = x0 + 30 * k;
        EXPECT_PIXEL(f, mid, y0 + 10 * k, red);
        EXPECT_PIXEL(f, mid, y0 + 11 * k - 1, red);
        EXPECT_PIXEL(f, mid, y0 + 10 * k - 1, fill);
        EXPECT_PIXEL(f, mid, y0 + 11 * k, fill);

        // The title background of this layout fills the picture, texel for
        // virtual pixel: compared on a grid with the file's own pixels.
        pixmap bg;
        ASSERT_EQ(decode_png(asset_path(c.title_background).c_str(), bg), 0);
        ASSERT_EQ((int)bg.width, c.virt_w);
        ASSERT_EQ((int)bg.height, c.virt_h);
        test_draw = [&] {
            glEnable(GL_TEXTURE_2D);
            glColor4f(1, 1, 1, 1);
            glPushMatrix();
            glTranslatef(c.virt_w / 2.0f, c.virt_h / 2.0f, 0);
            glScalef((float)c.virt_w, (float)c.virt_w, 1); // the longer side is 1
            get_image(0)->draw();
            glPopMatrix();
            glDisable(GL_TEXTURE_2D);
        };
        f = grab_frame();
        int wrong = 0;
        for (int vy = 0; vy < c.virt_h; vy += 13)
            for (int vx = 0; vx < c.virt_w; vx += 11) {
                const unsigned char* t = bg.at(vx, vy);
                rgba want = {t[0], t[1], t[2], 255};
                if (!same(f.at((float)vx, (float)vy), want) && wrong++ < 3)
                    ADD_FAILURE() << "background at " << vx << ", " << vy << " is "
                                  << show(f.at((float)vx, (float)vy)) << ", not " << show(want);
            }
        EXPECT_EQ(wrong, 0);
    }, true);
}
