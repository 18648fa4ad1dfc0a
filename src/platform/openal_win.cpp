// OpenAL on Windows, loaded when the game first opens the sound device:
// OpenAL32.dll beside the game (or the system's), else OpenAL Soft's own
// soft_oal.dll. Without either the game still runs, silent, as it does on
// a machine with no sound device: opening the device fails and every other
// call does nothing. Only the calls the game makes are here.
#include <AL/al.h>
#include <AL/alc.h>

#include <windows.h>

static HMODULE library;
static bool tried;

static FARPROC find(const char* name)
{
    if (!tried) {
        tried = true;
        library = LoadLibraryW(L"OpenAL32.dll");
        if (!library)
            library = LoadLibraryW(L"soft_oal.dll");
    }
    return library ? GetProcAddress(library, name) : nullptr;
}

// Each call looks its function up once; absent, it gives back fallback.
#define FORWARD(ret, name, params, args, fallback)                                     \
    extern "C" ret AL_APIENTRY name params                                             \
    {                                                                                  \
        static FARPROC proc = find(#name);                                             \
        if (!proc)                                                                     \
            return fallback;                                                           \
        return ((ret(AL_APIENTRY*) params)(void*)proc)args;                           \
    }

FORWARD(ALCdevice*, alcOpenDevice, (const ALCchar* name), (name), nullptr)
FORWARD(ALCboolean, alcCloseDevice, (ALCdevice * device), (device), ALC_FALSE)
FORWARD(ALCcontext*, alcCreateContext, (ALCdevice * device, const ALCint* attributes),
        (device, attributes), nullptr)
FORWARD(ALCboolean, alcMakeContextCurrent, (ALCcontext * context), (context), ALC_FALSE)
FORWARD(void, alcDestroyContext, (ALCcontext * context), (context), )
FORWARD(ALenum, alGetError, (void), (), AL_INVALID_OPERATION)
FORWARD(void, alListenerf, (ALenum param, ALfloat value), (param, value), )
FORWARD(void, alGenSources, (ALsizei n, ALuint* sources), (n, sources), )
FORWARD(void, alDeleteSources, (ALsizei n, const ALuint* sources), (n, sources), )
FORWARD(void, alSourcef, (ALuint source, ALenum param, ALfloat value), (source, param, value), )
FORWARD(void, alSourcei, (ALuint source, ALenum param, ALint value), (source, param, value), )
FORWARD(void, alGetSourcei, (ALuint source, ALenum param, ALint* value), (source, param, value), )
FORWARD(void, alSourcePlay, (ALuint source), (source), )
FORWARD(void, alSourceStop, (ALuint source), (source), )
FORWARD(void, alSourcePause, (ALuint source), (source), )
FORWARD(void, alGenBuffers, (ALsizei n, ALuint* buffers), (n, buffers), )
FORWARD(void, alDeleteBuffers, (ALsizei n, const ALuint* buffers), (n, buffers), )
FORWARD(ALboolean, alIsBuffer, (ALuint buffer), (buffer), AL_FALSE)
FORWARD(void, alBufferData,
        (ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei frequency),
        (buffer, format, data, size, frequency), )
