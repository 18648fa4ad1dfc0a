/* Cross-built against the Windows libraries by scripts/windows-deps and run
   under Wine: each library is called for real (GLFW starts, OpenAL opens a
   device and names its version, libpng, zlib, libvorbis and GLEW report
   theirs) and one line per library is printed for the script to compare
   with the versions it built. A failed call ends with status 1. */
#include <stdio.h>
#include <string.h>
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <png.h>
#include <zlib.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisfile.h>
#ifdef CHECK_OPENAL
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
  }
  alcMakeContextCurrent(NULL);
  if (ctx)
    alcDestroyContext(ctx);
  if (dev)
    alcCloseDevice(dev);
#endif
  return failed;
}
