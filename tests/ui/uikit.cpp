// The widget tests' window (described in uikit.h).
#include "uikit.h"

#include "gfx/font.h"
#include "gfx/rect.h"
#include "gfx/vres.h"
#include "testkit.h"
#include "ui/screen.h"
#include "ui/widget_layer.h"

#include <GL/gl.h>
#include <filesystem>

bool white_background = false;
std::string call_log;

static void draw_ui_screen()
{
    // Texturing is off during the fill so the rectangle comes out plain white instead of sampling
    // whatever texture is bound; it goes back on for what is drawn next.
    if (white_background) {
        glDisable(GL_TEXTURE_2D);
        fill_rect(0, 0, virtual_width, virtual_height, 1, 1, 1, 1);
        glEnable(GL_TEXTURE_2D);
    }
}

static screen ui_screen = {nullptr, nullptr, draw_ui_screen, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr};

bool open_ui(bool font)
{
    call_log.clear();
    open_screens(&ui_screen);
    step_seconds(1.5);
    if (!font)
        return true;
    std::string fnt = std::string(binary_dir()) + "/img/bigfont.fnt";
    // Checking the file first makes an unbuilt font a plain false. The window stays open even
    // then, so close_ui is still due.
    return std::filesystem::exists(fnt) && load_font(fnt.c_str()) >= 0;
}

void close_ui()
{
    // The tests' widgets are locals, gone by now: forget them without
    // telling the hovered one that the pointer left.
    hovered_widget = pressed_widget = nullptr;
    dragged_slider = nullptr;
    clear_shown_widgets();
    free_fonts();
    // Tests change this global, and the next one must not inherit their scale.
    font_scale = 1;
    harness_close();
    click_hook = enter_hook = leave_hook = nullptr;
    white_background = false;
}

rgba pixel_at(float vx, float vy)
{
    return read_virtual_pixel(vx, vy);
}

bool is_white(rgba p)
{
    return p.r > 240 && p.g > 240 && p.b > 240;
}

bool is_dark(rgba p)
{
    // Shades from 170 to 240 count as neither dark nor white.
    return p.r < 170 && p.g < 170 && p.b < 170;
}

ui_frame grab()
{
    ui_frame f;
    copy_framebuffer(f);
    return f;
}

rgba ui_frame::on_line(float vx, float vy) const
{
    return px((int)(viewport_x + vx * scale_factor), (int)(viewport_y + vy * scale_factor));
}

rgba ui_frame::at(float vx, float vy) const
{
    // The half is added before scaling: with a scale of 2, vx = 10 reads column 21 of the
    // viewport, where on_line reads 20.
    return px((int)(viewport_x + (vx + 0.5f) * scale_factor),
              (int)(viewport_y + (vy + 0.5f) * scale_factor));
}

