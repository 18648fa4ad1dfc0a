// Fuzz target: decode_ogg, the sound loader's decoder, on a file of the
// input's bytes (it checks the Vorbis headers before libvorbis sees them).
// A success must be a sound the loader can hand to OpenAL.
#include "fuzzkit.h"

#include "audio/decode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = fuzz_folder() + "in.ogg";
    if (!put_file(file, data, size))
        abort();
    pcm_sound s;
    int rc = decode_ogg(file.c_str(), s);
    if (rc == 0) {
        if ((s.channels != 1 && s.channels != 2) || s.rate <= 0 ||
            s.bytes.size() > max_decoded_bytes ||
            s.bytes.size() % (2 * (size_t)s.channels))
            abort();
    }
    return 0;
}
