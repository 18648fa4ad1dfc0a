// Fuzz target: decode_png on a file of the input's bytes. Success must give
// a picture of the kind it promises; failure must leave the pixmap empty.
#include "fuzzkit.h"

#include "gfx/pixmap.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = fuzz_folder() + "in.png";
    if (!put_file(file, data, size))
        abort();
    pixmap pm;
    int rc = decode_png(file.c_str(), pm);
    if (rc == 0) {
        if (!pm.pixels || (pm.channels != 1 && pm.channels != 4) || !pm.width || !pm.height)
            abort();
        // Touch the last byte the decoder claims to have filled.
        volatile unsigned char last = pm.at(pm.width - 1, pm.height - 1)[pm.channels - 1];
        (void)last;
    } else if (pm.pixels || pm.width || pm.height) {
        abort();
    }
    return 0;
}
