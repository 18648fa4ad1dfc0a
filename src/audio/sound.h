// Sound: the OpenAL device, the 128-slot sound table, and playback through
// a fixed pool of eight sources used in turn.
//
// One flag, sound_available, switches all of it off: when the device
// cannot be opened or any sound file fails to load. Everything else in the
// game calls these operations without checking; while sound is off they do
// nothing and sound(slot) yields nullptr.
#pragma once

#include <string>
#include <vector>


// True at program start; false once the device or a sound file has failed,
// until the next start-up (a restart) tries the device again.
extern bool sound_available;

constexpr int sound_slots = 128;
constexpr int sound_sources = 8;

// One decoded sound and how it plays.
struct soundrec {
    float gain = 1.0f;        // 0..1, given to the source when played
    unsigned char looping = 0;  // the source loops while this sound plays
    unsigned buffer = 0;      // the OpenAL buffer with the samples
    int source = -1;          // pool index now playing this sound, or -1
};

// Sound slots with a fixed meaning (files under snd/).
enum {
    snd_click = 0, snd_good = 1, snd_bad = 2, snd_launch = 3, snd_rain = 4,
    snd_wintune = 5, snd_losetune = 6, snd_pop1 = 7, snd_pop2 = 8,
    snd_crackle1 = 9, snd_crackle2 = 10, snd_thunder1 = 11, snd_thunder2 = 12,
    snd_first_note = 13, snd_last_note = 27   // c3 .. c5
};

// ---- device ------------------------------------------------------------
// Opens the default device, a context and the eight sources. 0; -3 no
// device or no context; -2 the sources could not be made.
int init_sound();
// Starts init_sound on a thread of its own, for start_sound to take up.
void open_sound_ahead();
// Start-up's call: init_sound (or what open_sound_ahead's thread got from
// it, waiting for the thread); sound on when it opened, else off with the
// 5-second notice. A missing device is an ordinary case; the game runs
// silently.
void start_sound();
// Deletes the sources, releases the context and closes the device (once
// open_sound_ahead's thread, if any, is done).
void shutdown_sound();

// ---- the table -----------------------------------------------------------
// Decodes one .ogg into a new record in slot. 0 (also when sound is off:
// nothing is loaded then); -1 cannot open; -2 bad slot, slot taken, not
// Ogg Vorbis or not mono/stereo; -3 damaged file or OpenAL refused it.
int load_sound(const char* path, int slot);
// The asset loader's sound step: every file of the game from data_folder
// (ending in '/') in its fixed order, with each one's gain and looping.
// The first failure switches sound off with the 10-second notice.
void load_sounds(const std::string& data_folder);
// The paths load_sounds reads, in its order.
std::vector<std::string> sound_paths(const std::string& data_folder);
// The record in slot, or nullptr when sound is off or the slot is out of
// range or empty.
soundrec* sound(int slot);
// Deletes every record and its buffer and empties the table (shutdown,
// after stop_all).
void free_sounds();

// ---- playback --------------------------------------------------------------
// Starts s on the next free source (the oldest one when all eight play).
void play(soundrec* s);
// Clamps g to 0..1 and stores it; the source playing s changes at once.
void set_gain(soundrec* s, float g);
// Pauses the source now playing s, if any.
void pause(soundrec* s);
// Stops all eight sources and detaches their buffers.
void stop_all();

// Master volume: the listener gain from a player's switch and volume
// (1..100, percent of full gain).
void apply_sound_settings(bool sound_off, int volume);

// ---- inspection ----------------------------------------------------------
// The OpenAL name of pool source index (0..7), 0 when there is none.
unsigned sound_source(int index);
