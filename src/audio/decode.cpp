// Decoding a whole Ogg Vorbis file into memory.
//
// The file is read into memory once and handed to vorbisfile through
// memory callbacks. Nothing the file says is trusted for memory safety:
//
//   - The sample buffer is sized from what is decoded. The stream's
//     claimed total (the granule position of its last page, a few bytes
//     anyone can write) must stay within the bound, and is then only a
//     hint for the first allocation, believed no further than a file of
//     its size holds at a generous compression ratio. The buffer grows
//     (doubling, up to the bound) as the samples come, and what is left
//     over at the end is given back. vorbisfile is only ever given the
//     room that is left, so it cannot write past it.
//   - vorbisfile accepts a file cut short and simply returns less sound, so
//     the pages are checked separately: every page must pass its checksum
//     and the file must end exactly after a page that closes its stream.
//   - Every decoded piece must keep the channel count and rate of the
//     first link; a chained file that changes them would otherwise be
//     stored as noise under the wrong format.
//   - Before vorbisfile sees the file, every stream's setup header is
//     checked for what libvorbis would build from it (vorbishead.h): the
//     library's own checks let a few bytes ask for gigabytes of tables or
//     more stack than there is.

#include "audio/decode.h"

#include "audio/vorbishead.h"
#include "platform/platform.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

// ---- reading the file into memory -------------------------------------

static int read_whole_file(const char* path, std::vector<unsigned char>& data)
{
    FILE* f = open_regular_file(path);
    if (!f)
        return -1;
    int status = 0;
    long size = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        size = std::ftell(f);
    if (size < 0 || std::fseek(f, 0, SEEK_SET) != 0)
        status = -1;
    else if (size_t(size) > max_decoded_bytes)
        status = -3;
    else {
        data.resize(size_t(size));
        if (size > 0 && std::fread(data.data(), 1, data.size(), f) != data.size())
            status = -1;
    }
    std::fclose(f);
    return status;
}

// ---- vorbisfile over memory -------------------------------------------

struct memfile {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

static size_t mem_read(void* ptr, size_t size, size_t nmemb, void* src)
{
    memfile* m = static_cast<memfile*>(src);
    if (size == 0)
        return 0;
    size_t n = std::min(nmemb, (m->size - m->pos) / size);
    if (n == 0)
        return 0;
    std::memcpy(ptr, m->data + m->pos, n * size);
    m->pos += n * size;
    return n;
}

static int mem_seek(void* src, ogg_int64_t offset, int whence)
{
    memfile* m = static_cast<memfile*>(src);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(m->pos) : ogg_int64_t(m->size);
    ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(m->size))
        return -1;
    m->pos = size_t(to);
    return 0;
}

static long mem_tell(void* src)
{
    return long(static_cast<memfile*>(src)->pos);
}

// ---- the page check ----------------------------------------------------

// True when the bytes are whole, checksummed Ogg pages from the first byte
// to the last, the last one closing its stream.
static bool pages_complete(const std::vector<unsigned char>& data)
{
    ogg_sync_state oy;
    ogg_sync_init(&oy);
    char* buf = ogg_sync_buffer(&oy, long(data.size()));
    bool ok = buf != nullptr;
    if (ok) {
        std::memcpy(buf, data.data(), data.size());
        ogg_sync_wrote(&oy, long(data.size()));
    }
    bool last_closes = false;
    ogg_page page;
    int r;
    while (ok && (r = ogg_sync_pageout(&oy, &page)) != 0) {
        if (r < 0)
            ok = false;            // bytes skipped: garbage or a bad checksum
        else
            last_closes = ogg_page_eos(&page) != 0;
    }
    if (ok && oy.fill > oy.returned)
        ok = false;                // a partial page at the end: cut short
    ogg_sync_clear(&oy);
    return ok && last_closes;
}

// ---- decoding ------------------------------------------------------------

// How many decoded bytes one byte of a file is believed to hold, for the
// first allocation only. The game's sounds hold about 13; silence packs
// far tighter, and such a file simply grows its buffer as it decodes.
constexpr size_t hint_ratio = 64;

// Reads the whole stream into out.bytes, at most limit bytes of it. 0, -3
// for a format change or a stream past the limit, or the decoder's own
// negative error.
static int decode_stream(OggVorbis_File& vf, size_t file_size, size_t limit, pcm_sound& out)
{
    size_t frame = size_t(out.channels) * 2;
    ogg_int64_t claim = ov_pcm_total(&vf, -1);
    if (claim < 0)
        claim = 0;
    if (uint64_t(claim) > limit / frame)
        return -3;
    size_t hint = std::min(size_t(claim) * frame, std::min(file_size, limit / hint_ratio) * hint_ratio);
    out.bytes.resize(hint - hint % frame);

    size_t used = 0;
    char spill[4096];
    for (;;) {
        // When the buffer is full, read into a small spill area first, so
        // that a stream ending exactly at its claim costs no growth.
        bool full = used == out.bytes.size();
        char* dest = full ? spill : out.bytes.data() + used;
        int room = full ? int(sizeof spill) : int(out.bytes.size() - used);
        int link = 0;
        long n = ov_read(&vf, dest, room, 0, 2, 1, &link);
        if (n == 0)
            break;
        if (n < 0)
            return int(n);
        vorbis_info* li = ov_info(&vf, link);
        if (!li || li->channels != out.channels || li->rate != out.rate)
            return -3;
        if (full) {
            if (used + size_t(n) > limit)
                return -3;
            size_t grown = std::min(limit, std::max(used * 2, used + sizeof spill));
            out.bytes.resize(std::max(grown, used + size_t(n)));
            std::memcpy(out.bytes.data() + used, spill, size_t(n));
        }
        used += size_t(n);
    }
    out.bytes.resize(used - used % frame);
    out.bytes.shrink_to_fit();
    return 0;
}

int decode_ogg_within(const char* path, pcm_sound& out, size_t limit)
{
    out = pcm_sound();
    limit = std::min(limit, max_decoded_bytes);
    std::vector<unsigned char> data;
    int status = read_whole_file(path, data);
    if (status == 0)
        status = check_vorbis_headers(data.data(), data.size());
    if (status != 0)
        return status;

    memfile mem = {data.data(), data.size(), 0};
    ov_callbacks io = {mem_read, mem_seek, nullptr, mem_tell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&mem, &vf, nullptr, 0, io) != 0)
        return -2;

    vorbis_info* info = ov_info(&vf, -1);
    if (!info || (info->channels != 1 && info->channels != 2))
        status = -2;
    else if (!pages_complete(data))
        status = -3;
    else {
        out.channels = info->channels;
        out.rate = info->rate;
        status = decode_stream(vf, data.size(), limit, out);
    }
    ov_clear(&vf);
    if (status != 0)
        out = pcm_sound();
    return status;
}

int decode_ogg(const char* path, pcm_sound& out)
{
    return decode_ogg_within(path, out, max_decoded_bytes);
}

int (*ogg_source)(const char* path, pcm_sound& out) = decode_ogg;
