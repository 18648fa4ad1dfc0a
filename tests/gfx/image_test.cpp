// Textures, quads, atlas cells and the picture table, in the real window.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <string>
#include <vector>

#include "drawing.h"
#include "fixtures.h"
#include "gfx/atlas.h"
#include "testkit.h"

// Writes small PNG pictures to a temporary folder, loads them through the picture table or the
// atlas loader, and checks the result codes, texture sizes, quad figures and the pixels that reach
// the screen. The fixture opens the drawing window before a test and clears the table after it, so
// slots never carry over from one test to the next. The drawing tests put a lambda into the global
// test_draw and read the frame back. That lambda holds references to locals, so it is reset before
// they go out of scope. The global pad_textures is also put back to false by the tests that change
// it.
class Images : public ::testing::Test {
protected:
    // gtest builds a new fixture object for each test, so each one gets its own folder. File names
    // are appended directly, so the path has to end in a slash.
    std::string dir = make_temp_folder("img");
    void SetUp() override { open_drawing_window(); }
    void TearDown() override
    {
        // The table goes first, while the GL context its textures belong to still exists.
        clear_image_table();
        close_drawing_window();
    }
    // An opaque picture whose every pixel tells where it is: red = column,
    // green = row counted from the bottom, blue = 200.
    std::string picture(int w, int h, const char* name)
    {
        std::vector<unsigned char> px;
        for (int fy = 0; fy < h; fy++)
            for (int x = 0; x < w; x++) {
                // PNG stores the top row first, while the checks count rows from the bottom: with
                // h = 12, file row 0 gets y = 11.
                int y = h - 1 - fy;
                // The casts wrap at 256, so column 300 is stored as 44. Checks on wider pictures
                // must wrap the expected value in the same way.
                px.insert(px.end(), {(unsigned char)x, (unsigned char)y, 200, 255});
            }
        std::string path = dir + name;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in
        // a function that returns a string.
        EXPECT_TRUE(write_png(path, w, h, 4, px));
        return path;
    }
};

// Reads one figure of a texture back from GL itself, to hold against what the image object claims.
// It needs the window's context and leaves no texture bound.
static int tex_param(unsigned texture, GLenum which)
{
    GLint v = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Width, height and internal format belong to a mipmap level, here level 0, while filters and
    // wrapping belong to the whole texture. GL rejects either kind in the other's query, and v
    // would stay 0.
    if (which == GL_TEXTURE_WIDTH || which == GL_TEXTURE_HEIGHT || which == GL_TEXTURE_INTERNAL_FORMAT)
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &v);
    else
        glGetTexParameteriv(GL_TEXTURE_2D, which, &v);
    glBindTexture(GL_TEXTURE_2D, 0);
    return v;
}

// The driver here has non-power-of-two textures, so start-up lets a
// picture asked for at its exact size have a texture of that size; every
// other picture, and every picture on a driver that needs it
// (pad_textures), gets a texture padded to powers of two.
TEST_F(Images, StartUpFindsTexturesOfAnySize)
{
    EXPECT_FALSE(pad_textures);
}

TEST_F(Images, TextureAndQuadFigures)
{
    // Half sizes are scaled so that the picture's longer side is 1: 576 x 324 gives 0.5 and 324 /
    // 576 / 2 = 0.28125. Texture limits are (size - 0.25) / texture size: 20 pixels padded to 32
    // give 19.75 / 32 = 0.6171875, and 20 unpadded give 19.75 / 20 = 0.9875.
    struct {
        bool pad, exact;
        int w, h;
        float tex_w, tex_h, hx, hy;
        float umax, vmax; // a quarter texel short of the picture's far edges
    } cases[] = {
        {true, false, 384, 480, 512, 512, 0.4f, 0.5f, 383.75f / 512, 479.75f / 512},
        {true, false, 20, 20, 32, 32, 0.5f, 0.5f, 0.6171875f, 0.6171875f},
        {true, false, 100, 1, 128, 1, 0.5f, 0.005f, 0.779296875f, 0.75f},
        {true, true, 576, 324, 1024, 512, 0.5f, 0.28125f, 575.75f / 1024, 323.75f / 512},
        {false, false, 576, 324, 1024, 512, 0.5f, 0.28125f, 575.75f / 1024, 323.75f / 512},
        {false, true, 576, 324, 576, 324, 0.5f, 0.28125f, 575.75f / 576, 323.75f / 324},
        {false, true, 20, 20, 20, 20, 0.5f, 0.5f, 0.9875f, 0.9875f},
        {false, true, 100, 1, 100, 1, 0.5f, 0.005f, 0.9975f, 0.75f},
    };
    // Each case takes the next slot, since loading into a taken one is refused.
    int slot = 10;
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << (c.pad ? " padding driver" : "")
                                        << (c.exact ? " exact" : ""));
        pad_textures = c.pad;
        std::string path = picture(c.w, c.h, ("p" + std::to_string(slot) + ".png").c_str());
        ASSERT_EQ(load_image(slot, path.c_str(), c.exact), 0);
        image* img = get_image(slot++);
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->tex_width, c.tex_w);
        EXPECT_EQ(img->tex_height, c.tex_h);
        EXPECT_EQ(tex_param(img->texture, GL_TEXTURE_WIDTH), (int)c.tex_w);
        EXPECT_EQ(tex_param(img->texture, GL_TEXTURE_HEIGHT), (int)c.tex_h);
        EXPECT_EQ(tex_param(img->texture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
        EXPECT_EQ(tex_param(img->texture, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
        EXPECT_EQ(tex_param(img->texture, GL_TEXTURE_WRAP_S), GL_CLAMP);
        EXPECT_EQ(tex_param(img->texture, GL_TEXTURE_WRAP_T), GL_CLAMP);
        float umax = c.umax, vmax = c.vmax;
        // Two triangles, as x, y pairs: bottom right, top right, bottom left, then bottom left,
        // top right, top left. The texture pairs below follow the same order, with v = 0 at the
        // bottom.
        const float v[12] = {c.hx, -c.hy, c.hx, c.hy, -c.hx, -c.hy, -c.hx, -c.hy, c.hx, c.hy, -c.hx, c.hy};
        const float t[12] = {umax, 0, umax, vmax, 0, 0, 0, 0, umax, vmax, 0, vmax};
        for (int i = 0; i < 12; i++) {
            EXPECT_FLOAT_EQ(img->vertices[i], v[i]) << i;
            EXPECT_FLOAT_EQ(img->texcoords[i], t[i]) << i;
        }
    }
    // The flag is global, so it would otherwise change the texture sizes in later tests.
    pad_textures = false;
}

TEST_F(Images, OneByteBecomesAlphaTexture)
{
    std::vector<unsigned char> grey(6 * 3, 128);
    ASSERT_TRUE(write_png(dir + "g.png", 6, 3, 1, grey));
    // 6 x 3 pads to 8 x 4. The exact load keeps 6 x 3, and both must have the alpha format.
    struct { bool exact; int slot; float tex_w, tex_h; } cases[] = {{false, 3, 8, 4}, {true, 4, 6, 3}};
    for (auto& c : cases) {
        ASSERT_EQ(load_image(c.slot, (dir + "g.png").c_str(), c.exact), 0);
        EXPECT_EQ(tex_param(get_image(c.slot)->texture, GL_TEXTURE_INTERNAL_FORMAT), GL_ALPHA);
        EXPECT_EQ(get_image(c.slot)->tex_width, c.tex_w);
        EXPECT_EQ(get_image(c.slot)->tex_height, c.tex_h);
    }
}

TEST_F(Images, TableSlots)
{
    std::string a = picture(20, 20, "a.png"), b = picture(32, 20, "b.png");
    ASSERT_EQ(load_image(7, a.c_str()), 0);
    image* first = get_image(7);
    // The second picture is valid and 32 wide, so the width of 20 below shows that the first one
    // stayed in place.
    EXPECT_EQ(load_image(7, b.c_str()), -2);
    EXPECT_EQ(get_image(7), first);
    EXPECT_EQ(get_image(7)->width, 20);

    // A local object: both calls must refuse it, or the table would keep a pointer to it after the
    // test returns.
    image other;
    EXPECT_EQ(set_image(7, &other), -2);
    EXPECT_EQ(set_image(128, &other), -2);
    EXPECT_EQ(load_image(128, a.c_str()), -2);
    EXPECT_EQ(load_image(-1, a.c_str()), -2);
    // A free slot in range with a missing file gives -1, unlike the -2 for a bad or taken slot,
    // and leaves the slot empty.
    EXPECT_EQ(load_image(8, (dir + "none.png").c_str()), -1);
    EXPECT_EQ(get_image(8), nullptr);
    EXPECT_EQ(get_image(200), nullptr);
    EXPECT_EQ(get_image(-1), nullptr);
    EXPECT_EQ(get_image(127), nullptr);
}

// What waiting_image_failed was told, for the tests below.
static std::vector<std::pair<std::string, int>> waiting_failures;
// A plain function that can be assigned to the waiting_image_failed hook. It records into a static
// list, which outlives a test and is therefore cleared before use.
static void note_waiting_failure(const char* path, int code) { waiting_failures.push_back({path, code}); }

// A waiting slot holds nothing until get_image asks for it, then the
// picture as load_image would make it; a picture whose pixels turn out
// damaged is told once and leaves the slot empty.
TEST_F(Images, WaitingPicturesLoadWhenFirstAskedFor)
{
    std::string a = picture(20, 12, "a.png");
    std::string bytes = read_file(a);
    std::string broken = dir + "broken.png";
    // The last 12 bytes are the empty IEND chunk: length, type and checksum, 4 bytes each. The
    // header stays whole, so deferring accepts the file and only decoding fails.
    write_file(broken, bytes.substr(0, bytes.size() - 12));
    waiting_failures.clear();
    waiting_image_failed = note_waiting_failure;
    struct { int slot; std::string path; bool exact; float tex_width; int code; } cases[] = {
        {9, a, false, 32, 0}, {10, a, true, 20, 0}, {11, broken, false, 0, -3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.slot);
        ASSERT_EQ(defer_image(c.slot, c.path.c_str(), c.exact), 0);
        EXPECT_TRUE(image_waiting(c.slot));
        // Looks at the table directly, because get_image would trigger the load.
        EXPECT_EQ(image_table[c.slot], nullptr) << "nothing is decoded before it is asked for";
    }
    EXPECT_TRUE(waiting_failures.empty());
    // A second loop, so that all three slots wait together and the check above can show that
    // deferring alone reports no failure.
    for (auto& c : cases) {
        SCOPED_TRACE(c.slot);
        image* img = get_image(c.slot);
        EXPECT_FALSE(image_waiting(c.slot));
        if (c.code < 0) {
            EXPECT_EQ(img, nullptr);
            ASSERT_EQ(waiting_failures.size(), 1u);
            EXPECT_EQ(waiting_failures[0].first, c.path);
            EXPECT_EQ(waiting_failures[0].second, c.code);
            continue;
        }
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width, 20);
        EXPECT_EQ(img->height, 12);
        EXPECT_EQ(img->tex_width, c.tex_width);
        EXPECT_NE(img->texture, 0u);
        EXPECT_EQ(get_image(c.slot), img) << "loaded once";
    }
    // The first request already used up the waiting entry, so this one finds an empty slot and
    // does not call the hook again.
    EXPECT_EQ(get_image(11), nullptr);
    EXPECT_EQ(waiting_failures.size(), 1u) << "a failed picture is not tried again";
    waiting_image_failed = nullptr;

    // No waiting for a taken slot, a slot already waiting, a slot out of
    // range or no file; clearing the table forgets what waits.
    EXPECT_EQ(defer_image(9, a.c_str()), -2);
    // Slot 12 is never asked for, so it is still waiting when the table is cleared below.
    ASSERT_EQ(defer_image(12, a.c_str()), 0);
    EXPECT_EQ(defer_image(12, a.c_str()), -2);
    EXPECT_EQ(defer_image(128, a.c_str()), -2);
    EXPECT_EQ(defer_image(-1, a.c_str()), -2);
    EXPECT_EQ(defer_image(13, ""), -2);
    EXPECT_FALSE(image_waiting(13));
    EXPECT_FALSE(image_waiting(128));
    EXPECT_FALSE(image_waiting(-1));
    clear_image_table();
    EXPECT_FALSE(image_waiting(12));
    EXPECT_EQ(get_image(12), nullptr);
}

TEST_F(Images, AtlasCells)
{
    atlas at;
    // Set only once: the second successful load below relies on free_atlas leaving the cell size
    // alone.
    at.cell_width = at.cell_height = 48;
    EXPECT_EQ(atlas_cell(at, 0, 0), nullptr); // no picture yet

    // 500 is not a multiple of 48 (10 rows and 20 pixels over), so the load is refused and the
    // atlas must stay empty.
    std::string odd = picture(384, 500, "odd.png");
    EXPECT_EQ(load_atlas(odd.c_str(), at), -2);
    EXPECT_EQ(at.picture, nullptr);
    EXPECT_EQ(at.pm.pixels, nullptr);

    ASSERT_EQ(load_atlas(picture(384, 528, "tall.png").c_str(), at), 0);
    EXPECT_EQ(at.columns, 8u);
    EXPECT_EQ(at.rows, 11u);
    free_atlas(at);

    ASSERT_EQ(load_atlas(picture(384, 480, "tiles.png").c_str(), at), 0);
    EXPECT_EQ(at.columns, 8u);
    EXPECT_EQ(at.rows, 10u);
    EXPECT_EQ(at.pm.pixels, nullptr); // handed to the texture
    EXPECT_EQ(load_atlas(odd.c_str(), at), -2); // already loaded

    subimage* cell = atlas_cell(at, 2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->texture, at.picture->texture);
    EXPECT_EQ(cell->tex_width, 512); // an atlas is always padded
    EXPECT_EQ(cell->tex_height, 512);
    // Column 2 starts at texel 2 * 48 = 96 and row 1, counted from the bottom, at 48. The far
    // edges stop a quarter texel short, at 47.75, to stay within the cell.
    float u0 = 96.f / 512, u1 = (96 + 47.75f) / 512, v0 = 48.f / 512, v1 = (48 + 47.75f) / 512;
    const float t[12] = {u1, v0, u1, v1, u0, v0, u0, v0, u1, v1, u0, v1};
    for (int i = 0; i < 12; i++)
        EXPECT_FLOAT_EQ(cell->texcoords[i], t[i]) << i;
    EXPECT_FLOAT_EQ(cell->vertices[2], 0.5f);
    EXPECT_FLOAT_EQ(cell->vertices[3], 0.5f);
    // The caller owns the returned cell and deletes it, though the texture it names is the atlas's
    // own.
    delete cell;

    // Columns run from 0 to 7 and rows from 0 to 9, so these are the first indices outside; the
    // corner cell below is the last inside.
    EXPECT_EQ(atlas_cell(at, 8, 0), nullptr);
    EXPECT_EQ(atlas_cell(at, 0, 10), nullptr);
    subimage* corner = atlas_cell(at, 7, 9);
    ASSERT_NE(corner, nullptr);
    EXPECT_LE(corner->texcoords[2], 1.0f);
    delete corner;
    free_atlas(at);
}

// Cells drawn 48 virtual pixels wide at factor 2 show every texel as a
// 2 x 2 block; each virtual pixel must show the texel it covers.
// At every layout and factor: each texel is one virtual pixel.
TEST_F(Images, DrawnCellsShowTheirTexels)
{
    std::string tiles = picture(384, 480, "tiles.png");
    each_layout([&](const layout_case&) {
        atlas at;
        at.cell_width = at.cell_height = 48;
        ASSERT_EQ(load_atlas(tiles.c_str(), at), 0);
        // The gaps between the cells leave bare background for the edge checks: the first covers x
        // 20 to 67, and the second starts at 100.
        struct { unsigned col, row; float x, y; } cells[] = {{2, 1, 20, 30}, {7, 4, 100, 30}, {0, 0, 200, 150}};
        std::vector<subimage*> subs;
        for (auto& c : cells)
            subs.push_back(atlas_cell(at, c.col, c.row));
        test_draw = [&] {
            glEnable(GL_TEXTURE_2D);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(1, 1, 1, 1);
            for (size_t i = 0; i < subs.size(); i++) {
                glPushMatrix();
                // The quad is centred on the origin with sides of 1, so it is moved by half a cell
                // and scaled by 48 to put its lower left corner at the given x, y.
                glTranslatef(cells[i].x + 24, cells[i].y + 24, 0);
                glScalef(48, 48, 1);
                subs[i]->draw();
                glPopMatrix();
            }
            glDisable(GL_TEXTURE_2D);
        };
        frame f = grab_frame();
        for (size_t i = 0; i < subs.size(); i++) {
            SCOPED_TRACE(i);
            int wrong = 0;
            for (int y = 0; y < 48; y++)
                for (int x = 0; x < 48; x++) {
                    rgba p = f.at(cells[i].x + x, cells[i].y + y);
                    // The casts repeat the wrap in picture(): column 7 starts at 336, which is
                    // stored as 80. Blue is 200 throughout the picture, so blue 0 in the edge
                    // checks below means background.
                    wrong += p.r != (uint8_t)(cells[i].col * 48 + x) || p.g != (uint8_t)(cells[i].row * 48 + y) || p.b != 200;
                }
            EXPECT_EQ(wrong, 0);
            // Nothing spills past the cell's edges.
            EXPECT_EQ(f.at(cells[i].x - 1, cells[i].y + 10).b, 0);
            EXPECT_EQ(f.at(cells[i].x + 48, cells[i].y + 10).b, 0);
            EXPECT_EQ(f.at(cells[i].x + 10, cells[i].y + 48).b, 0);
            delete subs[i];
        }
        free_atlas(at);
        test_draw = nullptr;
    });
}

// An exact-size texture shows exactly the pixels of a padded one for a
// picture of the virtual size drawn across the screen, at every layout.
TEST_F(Images, ExactAndPaddedBackgroundsDrawTheSamePixels)
{
    each_layout([&](const layout_case& c) {
        std::string path = picture(c.virt_w, c.virt_h, "screen.png");
        std::vector<uint8_t> seen[2];
        for (int pad = 0; pad < 2; pad++) {
            // Both passes ask for the exact size; only this flag makes the second one pad, so a
            // width of 480 becomes 512 and one of 576 becomes 1024.
            pad_textures = pad == 1;
            ASSERT_EQ(load_image(1, path.c_str(), true), 0);
            ASSERT_EQ(get_image(1)->tex_width, pad ? (c.virt_w > 512 ? 1024 : 512) : c.virt_w);
            test_draw = [&] {
                glEnable(GL_TEXTURE_2D);
                glColor4f(1, 1, 1, 1);
                glPushMatrix();
                glTranslatef(c.virt_w / 2.0f, c.virt_h / 2.0f, 0);
                // Width on both axes, because the quad's height is already in proportion: for 576
                // x 324 it is 0.5625, and 0.5625 * 576 = 324.
                glScalef((float)c.virt_w, (float)c.virt_w, 1);
                get_image(1)->draw();
                glPopMatrix();
                glDisable(GL_TEXTURE_2D);
            };
            int w = 0, h = 0;
            seen[pad] = read_pixels(&w, &h);
            // Frees slot 1 for the second pass, which would otherwise be refused. The pixels have
            // been read by then.
            clear_image_table();
        }
        pad_textures = false;
        ASSERT_EQ(seen[0].size(), seen[1].size());
        size_t differ = 0;
        for (size_t i = 0; i < seen[0].size(); i++)
            differ += seen[0][i] != seen[1][i];
        EXPECT_EQ(differ, 0u);
        test_draw = nullptr;
    });
}

TEST_F(Images, ShadowedDraw)
{
    // A white picture shows the tint unchanged, so drawing it in red gives red 255 and green 0.
    std::vector<unsigned char> white(40 * 20 * 4, 255);
    ASSERT_TRUE(write_png(dir + "w.png", 40, 20, 4, white));
    ASSERT_EQ(load_image(1, (dir + "w.png").c_str()), 0);
    image* img = get_image(1);
    auto draw_at = [&](float cx, float cy, float angle) {
        glPushMatrix();
        glTranslatef(cx, cy, 0);
        glScalef(48, 48, 1);
        draw_shadowed(img, 48, angle, 1, 0, 0, 1);
        glPopMatrix();
    };
    test_draw = [&] {
        glDisable(GL_TEXTURE_2D);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBegin(GL_QUADS);
        glColor4f(1, 1, 1, 1);
        // The white ground makes the shadow visible and lets green alone tell the three apart: 255
        // for the ground, 0 for the picture, about 128 for the shadow.
        glVertex2f(0, 0), glVertex2f(480, 0), glVertex2f(480, 320), glVertex2f(0, 320);
        glEnd();
        glEnable(GL_TEXTURE_2D);
        draw_at(100, 100, 0);
        draw_at(300, 100, 90);
        glDisable(GL_TEXTURE_2D);
    };
    frame f = grab_frame();
    // Unturned: 48 x 24 from (76, 88) to (124, 112), framebuffer x 152..247,
    // y 176..223. The shadow shows in column 248 and row 175.
    rgba inside = f.px(200, 200), right = f.px(248, 200), below = f.px(200, 175);
    // px counts framebuffer pixels, two to a virtual one here, while at takes virtual positions.
    // Above and left must stay white, so the shadow falls only to the right and below.
    rgba above = f.px(200, 224), left = f.px(151, 200);
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
    EXPECT_NEAR(right.g, 128, 2);
    EXPECT_NEAR(below.g, 128, 2);
    EXPECT_EQ(above.g, 255);
    EXPECT_EQ(left.g, 255);
    // Turned by 90 degrees: 24 wide and 48 high around (300, 100).
    EXPECT_EQ(f.at(300, 120).g, 0);
    EXPECT_EQ(f.at(300, 120).r, 255);
    // 16 to the right of the centre is outside the turned half width of 12 but inside the unturned
    // 24, so this fails if the angle is ignored.
    EXPECT_EQ(f.at(316, 100).g, 255);
}
