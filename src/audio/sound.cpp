// Sound device, sound table and playback on OpenAL.
//
//   device     init_sound, open_sound_ahead, start_sound, shutdown_sound
//   table      load_sound, load_sounds (the game's files), sound, free_sounds
//   playback   play, set_gain, pause, stop_all
//   volume     apply_sound_settings
//
// Playback uses eight sources in turn. play() takes the first source from
// the next-source index on that is not playing; when all eight play it
// takes the one at the index, which is the oldest. Each source remembers
// the record that last started on it, so that a record whose source was
// taken over forgets it and its later set_gain or pause touches nothing.

#include "audio/sound.h"

#include "audio/decode.h"
#include "ui/notice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <thread>

bool sound_available = true;

static ALCdevice* device;
static ALCcontext* context;
static ALuint sources[sound_sources];
static bool have_sources;
static soundrec* owners[sound_sources];
static int next_source;
static soundrec* table[sound_slots];

// ---- device ------------------------------------------------------------

static void close_device();

int init_sound()
{
    device = alcOpenDevice(nullptr);
    if (!device)
        return -3;
    context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        close_device();
        return -3;
    }
    alGetError();
    alGenSources(sound_sources, sources);
    if (alGetError() != AL_NO_ERROR)
        return -2;
    have_sources = true;
    next_source = 0;
    std::fill(owners, owners + sound_sources, nullptr);
    return 0;
}

// Opening the device takes a few milliseconds that need no window, so it
// runs on a thread of its own while the window opens. Everything that
// touches the device or the sources waits for that thread first
// (wait_for_device), the fatal ending's shutdown_sound included, so no
// thread is left opening a device while the game exits. Never deleted: a
// thread object still running at exit would end the program.
static std::thread* opener;
static int opened_status;

static void wait_for_device()
{
    if (opener && opener->joinable())
        opener->join();
}

void open_sound_ahead()
{
    wait_for_device();
    if (!opener)
        opener = new std::thread;
    *opener = std::thread([] { opened_status = init_sound(); });
}

void start_sound()
{
    bool ahead = opener && opener->joinable();
    wait_for_device();
    // Every start-up tries afresh: a device that failed before (or a sound
    // file that did) switched sound off for that run only, and after a
    // restart the device may well open.
    sound_available = (ahead ? opened_status : init_sound()) == 0;
    if (!sound_available)
        show_notice("Sound initialization failed. No sounds will be played.", 0);
}

static void close_device()
{
    if (context && have_sources)
        alDeleteSources(sound_sources, sources);
    have_sources = false;
    std::fill(sources, sources + sound_sources, 0);
    std::fill(owners, owners + sound_sources, nullptr);
    alcMakeContextCurrent(nullptr);
    if (context)
        alcDestroyContext(context);
    context = nullptr;
    if (device)
        alcCloseDevice(device);
    device = nullptr;
}

void shutdown_sound()
{
    wait_for_device();
    close_device();
}

unsigned sound_source(int index)
{
    return index >= 0 && index < sound_sources ? sources[index] : 0;
}

// ---- table ---------------------------------------------------------------

int load_sound(const char* path, int slot)
{
    if (!sound_available)
        return 0;
    if (slot < 0 || slot >= sound_slots || table[slot])
        return -2;
    pcm_sound pcm;
    int status = ogg_source(path, pcm);
    if (status != 0)
        return status;

    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR || !alIsBuffer(buffer))
        return -3;
    ALenum format = pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, pcm.bytes.data(), ALsizei(pcm.bytes.size()), ALsizei(pcm.rate));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return -3;
    }
    soundrec* s = new soundrec;
    s->buffer = buffer;
    table[slot] = s;
    return 0;
}

// The game's sound files in loading order, with what is set after each.
struct soundfile {
    int slot;
    const char* file;
    float gain;      // below 0: leave the default
    bool looping;
};

static const soundfile sound_files[] = {
    {0, "snd/click.ogg", 0.5f, false},
    {1, "snd/good.ogg", -1, false},
    {2, "snd/bad.ogg", -1, false},
    {3, "snd/launch.ogg", 0.25f, false},
    {5, "snd/wintune.ogg", -1, false},
    {6, "snd/losetune.ogg", -1, false},
    {11, "snd/thunder1.ogg", -1, false},
    {12, "snd/thunder2.ogg", -1, false},
    {4, "snd/rain.ogg", -1, true},
    {7, "snd/pop1.ogg", -1, false},
    {8, "snd/pop2.ogg", -1, false},
    {9, "snd/crackl1.ogg", -1, false},
    {10, "snd/crackl2.ogg", -1, false},
    {13, "snd/c3.ogg", 0.4f, false},
    {14, "snd/d3.ogg", 0.4f, false},
    {15, "snd/e3.ogg", 0.4f, false},
    {16, "snd/f3.ogg", 0.4f, false},
    {17, "snd/g3.ogg", 0.4f, false},
    {18, "snd/a3.ogg", 0.4f, false},
    {19, "snd/b3.ogg", 0.4f, false},
    {20, "snd/c4.ogg", 0.4f, false},
    {21, "snd/d4.ogg", 0.4f, false},
    {22, "snd/e4.ogg", 0.4f, false},
    {23, "snd/f4.ogg", 0.4f, false},
    {24, "snd/g4.ogg", 0.4f, false},
    {25, "snd/a4.ogg", 0.4f, false},
    {26, "snd/b4.ogg", 0.4f, false},
    {27, "snd/c5.ogg", 0.4f, false},
};

std::vector<std::string> sound_paths(const std::string& data_folder)
{
    std::vector<std::string> paths;
    for (const soundfile& f : sound_files)
        paths.push_back(data_folder + f.file);
    return paths;
}

void load_sounds(const std::string& data_folder)
{
    for (const soundfile& f : sound_files) {
        if (load_sound((data_folder + f.file).c_str(), f.slot) != 0) {
            sound_available = false;
            show_notice("Some sound files are missing or corrupt. No sounds will be played. "
                        "Please re-install the game to repair the files.", 10);
        }
        if (f.gain >= 0)
            set_gain(sound(f.slot), f.gain);
        if (f.looping && sound(f.slot))
            sound(f.slot)->looping = 1;
    }
}

soundrec* sound(int slot)
{
    if (!sound_available || slot < 0 || slot >= sound_slots)
        return nullptr;
    return table[slot];
}

void free_sounds()
{
    wait_for_device();
    // Buffers still attached to a source cannot be deleted; shutdown has
    // run stop_all before this. Without a context there is nothing to
    // delete them from: closing the device released them.
    std::fill(owners, owners + sound_sources, nullptr);
    for (soundrec*& s : table) {
        if (!s)
            continue;
        if (context)
            alDeleteBuffers(1, &s->buffer);
        delete s;
        s = nullptr;
    }
}

// ---- playback --------------------------------------------------------------

static bool source_playing(int index)
{
    ALint state = AL_STOPPED;
    alGetSourcei(sources[index], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void play(soundrec* s)
{
    if (!sound_available || !s || !have_sources)
        return;
    // A looping sound started again while it plays would otherwise go on
    // looping on its old source, which the record no longer points at:
    // nothing could pause or stop it again, and the rain of the results
    // scene went on over the menus.
    if (s->looping && s->source >= 0 && owners[s->source] == s) {
        alSourceStop(sources[s->source]);
        owners[s->source] = nullptr;
    }
    int index = next_source;
    for (int tried = 0; tried < sound_sources && source_playing(index); tried++)
        index = (index + 1) % sound_sources;
    // After a full cycle of playing sources, index is back at the start.

    ALuint src = sources[index];
    alSourceStop(src);
    alSourcei(src, AL_BUFFER, ALint(s->buffer));
    alSourcef(src, AL_GAIN, s->gain);
    alSourcei(src, AL_LOOPING, s->looping ? AL_TRUE : AL_FALSE);
    if (owners[index] && owners[index] != s)
        owners[index]->source = -1;
    owners[index] = s;
    s->source = index;
    alSourcePlay(src);
    next_source = (index + 1) % sound_sources;
}

void set_gain(soundrec* s, float g)
{
    if (!sound_available || !s)
        return;
    s->gain = std::clamp(g, 0.0f, 1.0f);
    if (s->source >= 0 && have_sources)
        alSourcef(sources[s->source], AL_GAIN, s->gain);
}

void pause(soundrec* s)
{
    if (!sound_available || !s || s->source < 0 || !have_sources)
        return;
    alSourcePause(sources[s->source]);
}

void stop_all()
{
    wait_for_device();
    if (!sound_available || !have_sources)
        return;
    for (int i = 0; i < sound_sources; i++) {
        alSourceStop(sources[i]);
        alSourcei(sources[i], AL_BUFFER, 0);
        if (owners[i])
            owners[i]->source = -1;
        owners[i] = nullptr;
    }
}

// ---- volume ----------------------------------------------------------------

void apply_sound_settings(bool sound_off, int volume)
{
    if (!sound_available || !context)
        return;
    float gain = sound_off ? 0.0f : std::clamp(volume / 100.0f, 0.0f, 1.0f);
    alListenerf(AL_GAIN, gain);
}
