// The unlock rules and the screen that announces a new mode (described in
// flow.h).
//
//   rules    unlock_after_tutorial, _practice, _race, _scores
//   locks    time_lock_text, moves_lock_text
//   screen   show_unlock, the layout, unlock_screen, draw_backdrop
#include "modes/flow.h"

#include "boardview/view_batch.h"
#include "gfx/image.h"
#include "gfx/slots.h"
#include "gfx/vres.h"
#include "menus/title.h"
#include "modes/practice.h"
#include "save/players.h"
#include "ui/keys.h"
#include "ui/screen.h"

#include <GL/glew.h>

const unlock_info race_unlock = {"Race", "Race the car to ORMELUNE!", slot_car};
const unlock_info time_unlock = {"Time Challenge", "How far can you get in 5 minutes?", slot_time_icon};
const unlock_info moves_unlock = {"Move Challenge", "How far can you get with 60 moves?", slot_moves_icon};

// The lowest score of the default high-score table: beating it is what
// makes the Move Challenge available.
constexpr unsigned moves_unlock_score = 75;

// ---- rules ---------------------------------------------------------------

// When the rule holds: the flag set and saved, and the announcement;
// otherwise on to the title screen.
static void unlock_or_title(bool holds, int32_t flag, const unlock_info& u)
{
    if (!holds) {
        replace_screen(&title_screen);
        return;
    }
    if (flag) {
        current_player()->progress |= flag;
        save_players();
    }
    show_unlock(u);
}

void unlock_after_tutorial()
{
    unlock_or_title(current_player()->tutorial_step >= 3, 0, race_unlock);
}

void unlock_after_practice()
{
    const player_record* p = current_player();
    unlock_or_title(!(p->progress & time_unlocked) && practice_solved(p) >= practice_goal, time_unlocked,
                    time_unlock);
}

void unlock_after_race()
{
    unlock_or_title(!(current_player()->progress & time_unlocked), time_unlocked, time_unlock);
}

void unlock_after_scores()
{
    // Compared unsigned like every score; -1 only says that no challenge
    // was played, so it never counts as a score.
    bool beaten = final_score != -1 && (unsigned)final_score > moves_unlock_score;
    unlock_or_title(!(current_player()->progress & moves_unlocked) && beaten, moves_unlocked,
                    moves_unlock);
}

// ---- locks -------------------------------------------------------------------
// The same conditions as the rules above, told to a player who has not met
// them yet. The count may come from a file edited by hand: below 0 it
// reads as none, above the goal as the goal.

std::string time_lock_text(const player_record* p)
{
    std::string goal = "Win a Race, or solve " + std::to_string(practice_goal) + " Practice puzzles: ";
    int n = practice_solved(p);
    if (n <= 0)
        return goal + "none solved so far.";
    if (n >= practice_goal)
        // Quitting Practice is when the count is looked at; a game closed
        // in the middle of Practice leaves it waiting.
        return goal + std::to_string(practice_goal) + " solved; it opens as you next quit Practice.";
    return goal + std::to_string(n) + " solved so far.";
}

std::string moves_lock_text(const player_record* p)
{
    std::string goal = "Score more than " + std::to_string(moves_unlock_score) + " points in a Time Challenge: ";
    if (!(p->progress & time_unlocked))
        return goal + "open the Time Challenge first.";
    if (!(p->progress & scores_unlocked))
        return goal + "none played yet.";
    return goal + "not done yet.";
}

// ---- screen ----------------------------------------------------------------

msg unlock_title("New mode available!", 0, 0, 0, true);
msg unlock_intro("You've unlocked a new game mode!", 0, 0, 0, true);
imgbox unlock_picture;
msg unlock_name("", 0, 0, 0, true);
msg unlock_description("", 0, 0, 0, true);
msg unlock_where("Find it in the play menu.", 0, 0, 0, true);
button unlock_ok("OK", 0, 0, 108, true);

screen* unlock_next = &title_screen;

static unlock_info announced = race_unlock;

void show_unlock(const char* name, const char* description, int picture)
{
    announced = {name, description, picture};
    unlock_next = &title_screen;
    replace_screen(&unlock_screen);
}

void show_unlock(const unlock_info& u)
{
    show_unlock(u.name, u.description, u.picture);
}

static void unlock_done()
{
    replace_screen(unlock_next);
}

static bool unlock_key(int code)
{
    if (code != key_escape)
        return false;
    unlock_done();
    return true;
}

static void place_text(msg& m, float y)
{
    m.x = 64;
    m.y = y;
    m.width = virtual_width - 128;
    m.show();
}

/*
 * The name sits halfway down between the title and the bottom; the picture
 * 4 units above the name and the line that introduces it 8 above the
 * picture; the description and "Find it in the play menu." share the room
 * below the name, and "OK" stands at the bottom.
 */
static void unlock_enter()
{
    float w = virtual_width, h = virtual_height;

    float title_y = h - h / 6;
    unlock_title.text_colour = dark_blue;
    place_text(unlock_title, title_y);

    float name_y = (title_y + 2) / 2;
    unlock_name.text = announced.name ? announced.name : "";
    unlock_name.text_colour = dark_red;
    place_text(unlock_name, name_y);

    unlock_picture.picture = get_image(announced.picture);
    unlock_picture.margin = 0;
    unlock_picture.w = 48;
    unlock_picture.x = (w - 48) / 2;
    unlock_picture.y = name_y + unlock_name.h + 4;
    unlock_picture.clickable = unlock_picture.hoverable = false;
    if (unlock_picture.picture)
        unlock_picture.show();

    float picture_h = unlock_picture.picture
                          ? 48 * unlock_picture.picture->height / unlock_picture.picture->width
                          : 0;
    place_text(unlock_intro, unlock_picture.y + picture_h + 8);

    unlock_description.text = announced.description ? announced.description : "";
    place_text(unlock_description, 3 * (name_y - 2) / 4 + 2);
    place_text(unlock_where, (name_y - 2) / 3 + 2);

    unlock_ok.x = (w - 108) / 2;
    unlock_ok.y = 2;
    unlock_ok.on_click = unlock_done;
    unlock_ok.show();
}

static void unlock_leave()
{
    unlock_title.hide();
    unlock_intro.hide();
    unlock_picture.hide();
    unlock_name.hide();
    unlock_description.hide();
    unlock_where.hide();
    unlock_ok.hide();
}

void draw_backdrop(int slot, float shade)
{
    image* pic = get_image(slot);
    if (!pic)
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glColor4f(shade, shade, shade, 1);
    // An opaque picture at full alpha replaces what is under it, blended or
    // not: unblended, and at full shade the texels as they are, a software
    // renderer copies it instead of mixing every pixel of the screen.
    bool opaque = vb_opaque(pic);
    if (opaque) {
        glDisable(GL_BLEND);
        if (shade == 1)
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    }
    glPushMatrix();
    glTranslatef(virtual_width / 2, virtual_height / 2, 0);
    glScalef(virtual_width, virtual_width, 1);
    pic->draw();
    glPopMatrix();
    if (opaque) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_BLEND);
    }
    glDisable(GL_TEXTURE_2D);
}

static void unlock_draw()
{
    draw_backdrop(slot_scores_backdrop);
}

screen unlock_screen = {unlock_enter, unlock_leave, unlock_draw, nullptr, nullptr,
                        nullptr, nullptr, unlock_key, nullptr};
