// The high-score screen in the real game: opened to look at the table, and
// with a final score that is entered into it (a new record, a new high
// score, one that misses the table); its layout at 480 x 320, its dates,
// "Done" and Escape with the Move Challenge unlock, "Reset", the win tune
// and its fade, and scores.dat as the screen leaves it.
#include "core/state.h"
#include "harness.h"
#include "menu_look.h"
#include "save/savefile.h"
#include "screen_steps.h"
#include "testkit.h"
#include "widget_table.h"

#include "audio/sound.h"
#include "gfx/image.h"
#include "gfx/vres.h"
#include "menus/question.h"
#include "menus/scores.h"
#include "menus/title.h"
#include "modes/flow.h"
#include "platform/platform.h"
#include "save/players.h"
#include "save/scores.h"
#include "ui/screen.h"
#include "ui/widget.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Drives the running game frame by frame and reads the results back from the screen's global
// widgets, from marked_row and final_score, and from the bytes of scores.dat and players.dat. The
// order matters in each test: the game is opened with a player first, changes to the table or the
// player are made and saved next, and the score screen is entered last with final_score already
// set. That one number chooses the mode, -1 for a plain look at the table and anything else for a
// score to be entered. Leaving the screen sets it back to -1.
screen blank = {};

// The whole game on a blank screen, with a new player in slot `slot`
// (active and saved) unless slot is -1.
void open_game_with(int slot)
{
    harness_open(true, &blank);
    step_seconds(1);
    if (slot >= 0) {
        create_player(slot);
        save_players();
    }
}

// The screen opened with this final score, its fades over.
void open_scores(int final)
{
    // Set before the screen is replaced, because opening the screen is what enters the score and
    // picks the title, the marked row and the tune. Set afterwards, the screen would have opened
    // with the previous value.
    final_score = final;
    replace_screen(&scores_screen);
    step_seconds(1);
    ASSERT_EQ(top_screen(), &scores_screen);
}

class Scores : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (virtual_resolution_index != 0)
            use_layout(0);
        screen* top = top_screen();
        if (top && top->leave)
            top->leave();
        harness_close();
    }
};

// The layout at 480 x 320: y0 = 320 - 320/6 - 48, the score column at
// 240 - 132, the date column at 240 + 4.
const float y0 = 320 - 320.0f / 6 - 48, xs = 108, xd = 244;

bool same_colour(const vec4& a, const vec4& b)
{
    // Exact comparison, alpha included, suits colours that are copied from the same constants. A
    // colour reached by arithmetic or caught in the middle of a fade would need a tolerance.
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Today's date in local time, month first, without leading zeros.
std::string today()
{
    time_t now = time(nullptr);
    struct tm tm;
    localtime_r(&now, &tm);
    return std::to_string(tm.tm_mon + 1) + "-" + std::to_string(tm.tm_mday) + "-" +
           std::to_string(tm.tm_year + 1900);
}

// Entry k of scores.dat as the file holds it.
struct file_entry {
    uint32_t score = 0;
    int32_t player = 0;
    int64_t time = 0;
};
file_entry stored(int k)
{
    std::vector<unsigned char> b = read_bytes(std::string(save_folder()) + "scores.dat");
    file_entry e;
    // Eight entries of 16 bytes make 128. With any other size the zeroed entry is returned, so the
    // caller's comparison fails instead of reading past the end. k must be 0 to 7; for k = 3 the
    // score is at byte 48, the player at 52 and the time at 56, all in the machine's own byte
    // order.
    if (b.size() != 128)
        return e;
    std::memcpy(&e.score, &b[16 * k], 4);
    std::memcpy(&e.player, &b[16 * k + 4], 4);
    std::memcpy(&e.time, &b[16 * k + 8], 8);
    return e;
}

ALint tune_state()
{
    soundrec* s = sound(snd_wintune);
    // 0 stands for a tune without a source. It differs from every OpenAL source state, so a test
    // for 0 is stricter than a test for "not playing": it also rules out a tune that was started
    // and has since paused or stopped.
    if (!s || s->source < 0)
        return 0;
    ALint v = 0;
    alGetSourcei(sound_source(s->source), AL_SOURCE_STATE, &v);
    return v;
}

// How long the tune plays, from its buffer.
double tune_seconds()
{
    soundrec* s = sound(snd_wintune);
    ALint size = 0, frequency = 0, channels = 0, bits = 0;
    if (!s || s->buffer == 0)
        return 0;
    alGetBufferi(s->buffer, AL_SIZE, &size);
    alGetBufferi(s->buffer, AL_FREQUENCY, &frequency);
    alGetBufferi(s->buffer, AL_CHANNELS, &channels);
    alGetBufferi(s->buffer, AL_BITS, &bits);
    // Bytes divided by bytes per second: 16-bit stereo at 44100 Hz takes 44100 * 2 * 16 / 8 =
    // 176400 bytes a second, so 352800 bytes last 2 s. A value that could not be read stays 0 and
    // gives a length of 0 instead of a division by zero.
    return frequency > 0 && channels > 0 && bits > 0 ? (double)size / (frequency * channels * bits / 8) : 0;
}

// ---- looking at the table ----------------------------------------------------

// The screen's layout table, for the title and colour of the state and the
// rows expected: each row's score and date ("-" for a default entry), and
// the player whose picture stands in it (-1 none). yours is the missed
// score shown under the table, or null.
struct score_line {
    const char* score;
    std::string date;
    int player;
};
widget_table scores_table(const char* state, const char* title, const char* title_colour,
                          const std::vector<score_line>& lines, int marked, const char* yours)
{
    widget_table t{"high-score",
                   state,
                   {{"y0", "H - H/6 - 48"}, {"xs", "W/2 - 132"}, {"xd", "W/2 + 4"}, {"yy", "(y0 - 152) / 2"}},
                   {
                       {"title", &scores_title, true, title, "64", "H - 0.75 * H/6", "W - 128",
                        std::string("centred, scale 1, ") + title_colour},
                       {"Score", &score_heading, true, "Score", "xs", "y0 + 32", "128", "centred, green"},
                       {"Date", &date_heading, true, "Date", "xd", "y0 + 32", "128", "centred, green"},
                       {"Yours:", &yours_label, yours != nullptr, "Yours:", "xs - 64", "yy", "128",
                        "centred, dark red"},
                       {"your score", &yours_score, yours != nullptr, yours ? yours : "", "xs", "yy", "128",
                        "centred, dark red"},
                       {"your date", &yours_date, yours != nullptr, today(), "xd", "yy", "128", "centred, dark red"},
                       {"Done", &scores_done, true, "Done", "xd + 10", "2", "108"},
                       {"Reset", &scores_reset, true, "Reset", "xs + 10", "2", "108"},
                   }};
    for (int k = 0; k < 8; k++) {
        bool on = k < (int)lines.size();
        std::string ink = k == marked ? "centred, dark red" : "centred, default ink";
        std::string n = std::to_string(k);
        t.rows.push_back({"score of row " + n, &row_score[k], on, on ? lines[k].score : "", "xs", "y0 - 22k",
                          "128", ink, (float)k});
        t.rows.push_back({"date of row " + n, &row_date[k], on, on ? lines[k].date : "", "xd", "y0 - 22k", "128",
                          ink, (float)k});
        bool pic = on && lines[k].player >= 0;
        t.rows.push_back({"picture of row " + n, &row_picture[k], pic, {}, "xs", "y0 - 22k", "22",
                          pic ? "margin 0, not hoverable, picture " + std::to_string(90 + 4 * lines[k].player) : "",
                          (float)k});
    }
    return t;
}

// The defaults, 750 down to 75, without players or dates.
std::vector<score_line> default_lines()
{
    std::vector<score_line> v;
    for (const char* s : {"750", "625", "500", "400", "300", "225", "150", "75"})
        v.push_back({s, "-", -1});
    return v;
}

// Opened from the title's "High Scores", after a new record by the player
// in slot 2, after a score that missed the table, and after "Reset": each
// in every layout.
TEST_F(Scores, TheTableInEveryLayout)
{
    open_game_with(2);
    current_player()->progress |= scores_unlocked;
    std::vector<score_line> record = default_lines();
    record.insert(record.begin(), {"800", today(), 2});
    record.pop_back();
    for (int layout = 0; layout < 4; layout++) {
        use_layout(layout);
        move_pointer(virtual_width - 2, virtual_height - 2); // clear of every widget
        reset_scores();
        go_to(&title_screen);
        click_widget(&title_scores);
        settle();
        ASSERT_EQ(top_screen(), &scores_screen);
        expect_table(scores_table("from the title", "High Scores", "dark blue", default_lines(), -1, nullptr));
        EXPECT_EQ(marked_row, 8);
        EXPECT_EQ(tune_state(), 0) << "the tune plays for no new score";
        // The scores picture of the layout, the whole screen under the widgets.
        const char* suffixes[4] = {"_3_2", "_16_9", "_4_3", "_300"};
        EXPECT_LE(backdrop_difference(std::string("img/scores") + suffixes[layout] + ".png"), 2);

        // As a challenge ends: from another screen, with its score.
        go_to(&title_screen);
        open_scores(800);
        expect_table(scores_table("a new record", "New Record!", "dark red", record, 0, nullptr));
        go_to(&title_screen);
        open_scores(700);
        std::vector<score_line> high = record;
        high.insert(high.begin() + 2, {"700", today(), 2});
        high.pop_back();
        expect_table(scores_table("a new high score", "New High Score!", "dark red", high, 2, nullptr));
        go_to(&title_screen);
        open_scores(12);
        expect_table(scores_table("a missed score", "High Scores", "dark blue", high, -1, "12"));

        click_widget(&scores_reset);
        step();
        ASSERT_TRUE(question_open());
        click_widget(&question_yes);
        settle();
        expect_table(scores_table("after \"Reset\"", "High Scores", "dark blue", default_lines(), -1, nullptr));
    }
    use_layout(0);
}


TEST_F(Scores, RowsShowTheirPlayersPictureAndDateUpToTheFirstEmptyEntry)
{
    open_game_with(0);
    // 6 April 2013, noon local time.
    struct tm tm = {};
    tm.tm_year = 113;
    tm.tm_mon = 3;
    tm.tm_mday = 6;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    int64_t april = (int64_t)mktime(&tm);
    // Each entry tries one rule. A player of -1 gives no picture and a "-" for the date although
    // the time is set, and a time of 0 ends the table there, whatever the score. Rows 3 to 7 are
    // therefore hidden, the defaults still stored behind the fourth entry included.
    high_scores[0] = {900, 3, april};
    high_scores[1] = {800, -1, april};
    high_scores[2] = {700, 1, april};
    high_scores[3] = {600, 2, 0}; // ends the table
    save_scores();
    open_scores(-1);

    EXPECT_EQ(row_date[0].text, "4-6-2013");
    EXPECT_EQ(row_date[1].text, "-");
    EXPECT_EQ(row_date[2].text, "4-6-2013");
    EXPECT_TRUE(is_shown(&row_picture[0]));
    // Picture numbers rise by four with the player's slot: 94 for slot 1, 98 for slot 2 and 102
    // for slot 3.
    EXPECT_EQ(row_picture[0].picture, get_image(102));
    EXPECT_FALSE(is_shown(&row_picture[1]));
    EXPECT_EQ(row_picture[2].picture, get_image(94));
    EXPECT_FLOAT_EQ(row_picture[2].x, xs);
    EXPECT_FLOAT_EQ(row_picture[2].y, y0 - 44);
    EXPECT_FLOAT_EQ(row_picture[2].w, 22);
    EXPECT_FALSE(row_picture[2].hoverable);
    for (int k = 3; k < 8; k++) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(is_shown(&row_score[k]));
        EXPECT_FALSE(is_shown(&row_date[k]));
        EXPECT_FALSE(is_shown(&row_picture[k]));
    }
}

// ---- a final score entered -----------------------------------------------------

TEST_F(Scores, ANewRecordTakesTheTopRowInDarkRedWithTheWinTune)
{
    open_game_with(2);
    // Taken before the screen opens, so the time measured from here is never shorter than the time
    // the tune has really played. If it is still below the tune's length at the end, the tune
    // cannot have run out by itself.
    double tune_started = real_seconds();
    open_scores(1000);

    EXPECT_EQ(scores_title.text, "New Record!");
    EXPECT_TRUE(same_colour(scores_title.text_colour, dark_red));
    EXPECT_EQ(marked_row, 0);
    EXPECT_EQ(row_score[0].text, "1000");
    EXPECT_EQ(row_date[0].text, today());
    EXPECT_TRUE(same_colour(row_score[0].text_colour, dark_red));
    EXPECT_TRUE(same_colour(row_date[0].text_colour, dark_red));
    EXPECT_TRUE(is_shown(&row_picture[0]));
    EXPECT_EQ(row_picture[0].picture, get_image(98));
    // The new entry pushes the others down one row: 750 moves to row 1, 150 to row 7, and the old
    // last score of 75 drops out.
    EXPECT_EQ(row_score[1].text, "750");
    EXPECT_TRUE(same_colour(row_score[1].text_colour, default_text_colour));
    EXPECT_EQ(row_score[7].text, "150");
    EXPECT_FALSE(is_shown(&yours_label));
    EXPECT_EQ(tune_state(), AL_PLAYING);

    file_entry e = stored(0);
    EXPECT_EQ(e.score, 1000u);
    EXPECT_EQ(e.player, 2);
    EXPECT_NEAR((double)e.time, (double)time(nullptr), 5);
    EXPECT_EQ(stored(7).score, 150u);

    // Leaving fades the tune out over half a second, then pauses it at
    // full gain for the next time.
    click(scores_done.x + 54, scores_done.y + 4);
    // The 0.25 s is half of the half-second fade, after 0.35 s for the part of the leave that
    // comes before it, so the gain should be near 0.5. The wide bounds allow for frame steps. With
    // the 0.4 s that follow, a full second has gone by and the fade is over.
    step_seconds(0.35 + 0.25);
    soundrec* tune = sound(snd_wintune);
    EXPECT_GT(tune->gain, 0.2f);
    EXPECT_LT(tune->gain, 0.8f);
    step_seconds(0.4);
    // The tune plays on the real clock: on a busy machine it may have come
    // to its end by itself before the leave.
    ALint state = tune_state();
    if (real_seconds() - tune_started < tune_seconds())
        EXPECT_EQ(state, AL_PAUSED);
    else
        EXPECT_NE(state, AL_PLAYING);
    EXPECT_FLOAT_EQ(tune->gain, 1);
    EXPECT_EQ(final_score, -1);
    EXPECT_EQ(marked_row, 8);
}

TEST_F(Scores, AScoreBelowTheTableIsShownUnderItAsYours)
{
    open_game_with(0);
    // Equal to the lowest default score. A tie does not displace an entry, so 75 misses the table
    // where 76 would take row 7.
    open_scores(75);
    EXPECT_EQ(scores_title.text, "High Scores");
    EXPECT_TRUE(same_colour(scores_title.text_colour, dark_blue));
    EXPECT_EQ(marked_row, 8);
    EXPECT_EQ(row_score[7].text, "75");
    for (int k = 0; k < 8; k++)
        EXPECT_TRUE(same_colour(row_score[k].text_colour, default_text_colour)) << k;

    // Half of what is left below the table: (218.67 - 152) / 2 = 33.33, about midway between the
    // last row at 64.67 and the bottom edge.
    float yy = (y0 - 152) / 2;
    struct {
        msg* label;
        std::string text;
        float x;
    } yours[] = {{&yours_label, "Yours:", xs - 64}, {&yours_score, "75", xs}, {&yours_date, today(), xd}};
    for (auto& c : yours) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(is_shown(c.label));
        EXPECT_EQ(c.label->text, c.text);
        EXPECT_FLOAT_EQ(c.label->x, c.x);
        EXPECT_FLOAT_EQ(c.label->y, yy);
        EXPECT_FLOAT_EQ(c.label->w, 128);
        EXPECT_TRUE(same_colour(c.label->text_colour, dark_red));
    }
    EXPECT_EQ(tune_state(), 0);
    EXPECT_EQ(stored(7).score, 75u);
    // The old entry and the new score are both 75, so the score alone could not show a change. The
    // player does: the default entry has -1, while an entered score would carry slot 0.
    EXPECT_EQ(stored(7).player, -1) << "the file was changed";
}

// "Done" and Escape alike: the Move Challenge comes with a score above 75
// for a player who has not got it yet; every other way leads to the title.
TEST_F(Scores, LeavingUnlocksTheMoveChallengeForAScoreAbove75)
{
    // The limit is tried from both sides, 76 and 75, by button and by key. The -1 case has no
    // score at all, and the 500 case is high enough but belongs to a player who already has the
    // challenge.
    struct {
        int final;
        int32_t progress;
        bool escape;
        bool unlocks;
    } cases[] = {
        {76, 0, false, true},  {76, 0, true, true},  {75, 0, false, false},
        {75, 0, true, false},  {-1, 0, true, false}, {500, moves_unlocked, false, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.final << (c.escape ? " Escape" : " Done"));
        open_game_with(0);
        // Saved before the screen opens, so that players.dat starts from the case's own value and
        // the later reading shows whether leaving changed it.
        current_player()->progress = c.progress;
        save_players();
        open_scores(c.final);
        if (c.final == 76) {
            EXPECT_EQ(scores_title.text, "New High Score!");
            EXPECT_TRUE(same_colour(scores_title.text_colour, dark_red));
            EXPECT_EQ(marked_row, 7);
            EXPECT_EQ(row_score[7].text, "76");
            EXPECT_TRUE(same_colour(row_date[7].text_colour, dark_red));
            EXPECT_EQ(row_score[6].text, "150");
            EXPECT_FALSE(is_shown(&yours_label));
        }
        if (c.escape)
            send_key(hkey_escape);
        else
            click(scores_done.x + 54, scores_done.y + 4);
        step_seconds(1);
        std::vector<unsigned char> players = read_bytes(std::string(save_folder()) + "players.dat");
        ASSERT_EQ(players.size(), 88u);
        int32_t saved;
        // The progress of slot 0 is read at byte 20, 16 bytes into a record that starts after the
        // first four bytes of the file.
        std::memcpy(&saved, &players[4 + 16], 4);
        if (c.unlocks) {
            EXPECT_EQ(top_screen(), &unlock_screen);
            EXPECT_EQ(unlock_name.text, "Move Challenge");
            EXPECT_EQ(unlock_description.text, "How far can you get with 60 moves?");
            EXPECT_EQ(unlock_picture.picture, get_image(32));
            EXPECT_EQ(saved, moves_unlocked);
        } else {
            EXPECT_NE(top_screen(), &unlock_screen);
            EXPECT_TRUE(top_screen() == &title_screen || quit_requested) << "not on to the title";
            EXPECT_EQ(saved, c.progress);
        }
        EXPECT_FALSE(is_shown(&scores_title));
        EXPECT_FALSE(is_shown(&row_score[0]));
        EXPECT_FALSE(is_shown(&yours_label));
        screen* top = top_screen();
        if (top && top->leave)
            top->leave();
        harness_close();
    }
}

TEST_F(Scores, OtherKeysAreNotTaken)
{
    open_game_with(0);
    open_scores(-1);
    EXPECT_FALSE(scores_screen.key('x'));
    EXPECT_FALSE(scores_screen.key(-2));
    // The handler is called directly and must refuse both keys. The second of frames then shows
    // that neither of them started a change of screen that would arrive later.
    step_seconds(1);
    EXPECT_EQ(top_screen(), &scores_screen);
}

TEST_F(Scores, ResetPutsTheDefaultsBackWithoutDates)
{
    open_game_with(1);
    open_scores(480);
    ASSERT_EQ(marked_row, 3);
    ASSERT_EQ(row_date[3].text, today());
    click(scores_reset.x + 54, scores_reset.y + 4);
    ASSERT_TRUE(question_open());
    click(question_yes.x + question_yes.w / 2, question_yes.y + question_yes.h / 2);
    step_seconds(1);
    ASSERT_EQ(top_screen(), &scores_screen);

    EXPECT_EQ(scores_title.text, "High Scores");
    EXPECT_EQ(marked_row, 8);
    const uint32_t defaults[8] = {750, 625, 500, 400, 300, 225, 150, 75};
    for (int k = 0; k < 8; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(row_score[k].text, std::to_string(defaults[k]));
        EXPECT_EQ(row_date[k].text, "-");
        EXPECT_TRUE(same_colour(row_score[k].text_colour, default_text_colour));
        EXPECT_FALSE(is_shown(&row_picture[k]));
        file_entry e = stored(k);
        EXPECT_EQ(e.score, defaults[k]);
        EXPECT_EQ(e.player, -1);
        EXPECT_NEAR((double)e.time, (double)time(nullptr), 5);
    }
    EXPECT_FALSE(is_shown(&yours_label));
    EXPECT_EQ(final_score, -1);
}

} // namespace
