/* Cross-built against the Windows libraries by scripts/windows-deps and run
   under Wine: each library is called for real (GLFW starts, OpenAL opens a
   device, names its version and plays a sound to its end, libpng, zlib,
   libvorbis and GLEW report theirs) and one line per library is printed
   for the script to compare with the versions it built. A failed call ends
   with status 1. */
#include <stdio.h>
#include <string.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <png.h>
#include <zlib.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisfile.h>
#ifdef CHECK_OPENAL
#include <windows.h>
#include <AL/al.h>
#include <AL/alc.h>
#endif

static size_t no_read(void *buf, size_t size, size_t n, void *src)
{
  (void)buf; (void)size; (void)n; (void)src;
  return 0;
}

int main(void)
{
  int failed = 0;

  if (glfwInit() != GLFW_TRUE) {
    fprintf(stderr, "glfwInit failed\n");
    failed = 1;
  }
  printf("glfw %s\n", glfwGetVersionString());
  glfwTerminate();

  printf("glew %s\n", (const char *)glewGetString(GLEW_VERSION));

  unsigned long v = png_access_version_number();
  printf("png %lu.%lu.%lu\n", v / 10000, v / 100 % 100, v % 100);
  if (v != PNG_LIBPNG_VER)
    failed = 1;
  printf("zlib %s\n", zlibVersion());

  printf("vorbis %s\n", vorbis_version_string());
  /* vorbisfile must read through the callbacks and turn empty input down */
  OggVorbis_File vf;
  ov_callbacks cb = { no_read, NULL, NULL, NULL };
  if (ov_test_callbacks(NULL, &vf, NULL, 0, cb) >= 0) {
    fprintf(stderr, "vorbisfile took empty input\n");
    failed = 1;
  }

#ifdef CHECK_OPENAL
  ALCdevice *dev = alcOpenDevice(NULL);
  ALCcontext *ctx = dev ? alcCreateContext(dev, NULL) : NULL;
  if (!ctx || !alcMakeContextCurrent(ctx) || !alGetString(AL_VERSION)) {
    fprintf(stderr, "OpenAL has no device or context\n");
    failed = 1;
  } else {
    printf("openal %s\n", alGetString(AL_VERSION));
    /* A tenth of a second of silence must play to its end: the device's
       mixer thread (winpthreads, linked into the DLL) has to run for that. */
    static short pcm[4410];
    ALuint buf = 0, src = 0;
    ALint state = AL_PLAYING;
    alGenBuffers(1, &buf);
    alBufferData(buf, AL_FORMAT_MONO16, pcm, sizeof pcm, 44100);
    alGenSources(1, &src);
    alSourcei(src, AL_BUFFER, (ALint)buf);
    alSourcePlay(src);
    for (int i = 0; i < 1000 && state != AL_STOPPED; i++) {
      Sleep(10);
      alGetSourcei(src, AL_SOURCE_STATE, &state);
    }
    if (alGetError() != AL_NO_ERROR || state != AL_STOPPED) {
      fprintf(stderr, "OpenAL did not play a sound to its end\n");
      failed = 1;
    }
    alDeleteSources(1, &src);
    alDeleteBuffers(1, &buf);
  }
  alcMakeContextCurrent(NULL);
  if (ctx)
    alcDestroyContext(ctx);
  if (dev)
    alcCloseDevice(dev);
#endif
  return failed;
}
