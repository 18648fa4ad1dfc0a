// The C library's heap on glibc systems, tuned for a game that decodes big
// pictures and sounds once and frees them after upload.
#include "platform/platform.h"

#include <malloc.h>

void heap_give_back_big_blocks()
{
    // Blocks of 256 kB and more (decoded pictures and sounds, textures)
    // get pages of their own that go back to the system when freed. By
    // itself malloc raises that limit to the size of the first such block
    // freed, and the pixels of every later picture, freed once uploaded,
    // would stay in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void heap_trim()
{
    malloc_trim(0);
}
