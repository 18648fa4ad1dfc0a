// Checking Vorbis headers (see vorbishead.h).
//
//   reading     a bit reader over one packet, on libogg's own
//   cost        what libvorbis 1.3 allocates for each part of a setup
//   codebooks   one codebook: read, bounded, costed
//   setup       time, floors, residues, mappings, modes
//   streams     walking the file's pages for every Vorbis stream
//
// The setup header is read the way the Vorbis I format lays it out,
// field by field, because the residues that come after the codebooks and
// floors also decide memory. Anything that does not parse is refused: a
// setup this reader cannot follow may be one libvorbis follows differently.

#include "audio/vorbishead.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>
#include <vector>

// ---- reading ---------------------------------------------------------

namespace {

struct bitreader {
    oggpack_buffer b;
    long total_bits;
    bool eop = false; // read past the end of the packet

    bitreader(const unsigned char* data, size_t size) : total_bits(long(size) * 8)
    {
        oggpack_readinit(&b, const_cast<unsigned char*>(data), int(size));
    }
    // n <= 32 bits, least significant first; 0 once past the end.
    long get(int n)
    {
        if (n == 0 || eop)
            return 0;
        long v = oggpack_read(&b, n);
        if (v < 0) {
            eop = true;
            return 0;
        }
        return v;
    }
    long left() const { return total_bits - oggpack_bits(const_cast<oggpack_buffer*>(&b)); }
};

int ilog(long v)
{
    int n = 0;
    for (; v > 0; v >>= 1)
        n++;
    return n;
}

// The greatest r with r^dim <= entries (the value count of a lattice book).
long lookup1_values(long entries, long dim)
{
    if (entries < 1)
        return 0;
    auto fits = [&](long r) {
        long long acc = 1;
        for (long i = 0; i < dim; i++) {
            acc *= r;
            if (acc > entries)
                return false;
        }
        return true;
    };
    long r = 1;
    while (fits(r + 1))
        r++;
    return r;
}

// ---- cost ------------------------------------------------------------
// Bytes, rounded up generously; what matters is the order of magnitude.

constexpr long long book_overhead = 256;    // the two book records, small tables
constexpr long long malloc_overhead = 16;   // per separate allocation

struct book {
    long dim = 0;
    long entries = 0;
    int maptype = 0;
};

// ---- codebooks -------------------------------------------------------

// Reads one codebook into bk; its cost, or -3.
long long read_book(bitreader& r, book& bk)
{
    if (r.get(24) != 0x564342)
        return -3;
    bk.dim = r.get(16);
    bk.entries = r.get(24);
    if (r.eop || bk.dim < 1 || bk.entries > max_book_entries)
        return -3;
    // libvorbis refuses larger lattices itself; a book beyond this is
    // malformed and would make the value count below overflow.
    if (ilog(bk.dim) + ilog(bk.entries) > 24)
        return -3;

    long used = 0;
    if (r.get(1) == 0) {
        bool sparse = r.get(1) != 0;
        if (r.left() < bk.entries * (sparse ? 1 : 5))
            return -3;
        for (long i = 0; i < bk.entries; i++) {
            if (!sparse || r.get(1)) {
                r.get(5);
                used++;
            }
        }
    } else {
        long length = r.get(5) + 1;
        for (long i = 0; i < bk.entries && !r.eop;) {
            long num = r.get(ilog(bk.entries - i));
            if (length > 32 || num > bk.entries - i)
                return -3;
            i += num;
            length++;
        }
        used = bk.entries;
    }

    long long quantvals = 0;
    bk.maptype = int(r.get(4));
    if (bk.maptype == 1 || bk.maptype == 2) {
        r.get(32);
        r.get(32);
        long bits = r.get(4) + 1;
        r.get(1);
        quantvals = bk.maptype == 1 ? lookup1_values(bk.entries, bk.dim) : (long long)bk.entries * bk.dim;
        if (quantvals * bits > r.left())
            return -3;
        for (long long q = 0; q < quantvals; q++)
            r.get(int(bits));
    } else if (bk.maptype != 0) {
        return -3;
    }
    if (r.eop)
        return -3;

    // Kept from the header on: the length list and the quantized values.
    long long cost = book_overhead + bk.entries + quantvals * 8;
    // Built for decoding, per used entry: codeword, index, length and the
    // sorting buffer. The value vectors of a book with values are counted
    // for every entry, used or not: the library walks them all, so this
    // also bounds its time on a book of one entry and a huge dimension.
    cost += used * 13 + 2 * malloc_overhead;
    if (bk.maptype != 0)
        cost += (long long)bk.entries * bk.dim * 4;
    return cost;
}

// ---- setup -------------------------------------------------------------

long long read_floor(bitreader& r, const std::vector<book>& books)
{
    long type = r.get(16);
    long nbooks = long(books.size());
    if (type == 0) {
        r.get(8);  // order
        r.get(16); // rate
        r.get(16); // bark map size
        r.get(6);  // amplitude bits
        r.get(8);  // amplitude offset
        long n = r.get(4) + 1;
        for (long i = 0; i < n; i++) {
            long b = r.get(8);
            if (b >= nbooks || books[size_t(b)].maptype == 0)
                return -3;
        }
        return 64 * 1024; // its curve tables for both block sizes
    }
    if (type != 1)
        return -3;
    long partitions = r.get(5);
    long classes[32];
    long maxclass = -1;
    for (long i = 0; i < partitions; i++) {
        classes[i] = r.get(4);
        maxclass = std::max(maxclass, classes[i]);
    }
    long dims[16] = {};
    for (long c = 0; c <= maxclass; c++) {
        dims[c] = r.get(3) + 1;
        long subs = r.get(2);
        if (subs && r.get(8) >= nbooks)
            return -3;
        for (long j = 0; j < (1L << subs); j++)
            if (r.get(8) - 1 >= nbooks)
                return -3;
    }
    r.get(2); // multiplier
    int rangebits = int(r.get(4));
    long posts = 2;
    for (long i = 0; i < partitions; i++)
        for (long j = 0; j < dims[classes[i]]; j++, posts++)
            r.get(rangebits);
    if (posts > 65)
        return -3;
    return 4096;
}

long long read_residue(bitreader& r, const std::vector<book>& books)
{
    long nbooks = long(books.size());
    if (r.get(16) > 2)
        return -3;
    r.get(24); // begin
    r.get(24); // end
    r.get(24); // partition size
    long parts = r.get(6) + 1;
    long groupbook = r.get(8);
    long cascade[64];
    for (long i = 0; i < parts; i++) {
        cascade[i] = r.get(3);
        if (r.get(1))
            cascade[i] |= r.get(5) << 3;
    }
    for (long i = 0; i < parts; i++)
        for (int bit = 0; bit < 8; bit++)
            if (cascade[i] & (1 << bit)) {
                long b = r.get(8);
                if (b >= nbooks || books[size_t(b)].maptype == 0)
                    return -3;
            }
    if (groupbook >= nbooks)
        return -3;
    // The library spells out every combination of classes one entry of
    // the group book can stand for, parts ^ dim of them.
    const book& g = books[size_t(groupbook)];
    long long partvals = 1;
    for (long d = 0; d < g.dim; d++) {
        partvals *= parts;
        if (partvals > g.entries)
            return -3;
    }
    return 4096 + partvals * (8 + malloc_overhead + 4 * g.dim);
}

long long read_mapping(bitreader& r, int channels, long floors, long residues)
{
    if (r.get(16) != 0)
        return -3;
    long submaps = r.get(1) ? r.get(4) + 1 : 1;
    if (r.get(1)) {
        long steps = r.get(8) + 1;
        int bits = ilog(channels - 1);
        for (long i = 0; i < steps; i++) {
            long m = r.get(bits), a = r.get(bits);
            if (m == a || m >= channels || a >= channels)
                return -3;
        }
    }
    if (r.get(2) != 0)
        return -3;
    if (submaps > 1)
        for (int c = 0; c < channels; c++)
            if (r.get(4) >= submaps)
                return -3;
    for (long i = 0; i < submaps; i++) {
        r.get(8); // unused time slot
        if (r.get(8) >= floors || r.get(8) >= residues)
            return -3;
    }
    return 1024;
}

} // namespace

long long vorbis_table_bytes(const unsigned char* packet, size_t size, int channels)
{
    bitreader r(packet, size);
    if (r.get(8) != 5 || size < 7 || std::memcmp(packet + 1, "vorbis", 6) != 0)
        return -3;
    for (int i = 0; i < 6; i++)
        r.get(8);
    long long total = 0;
    auto add = [&](long long cost) {
        if (cost < 0 || r.eop)
            return false;
        total += cost;
        return total <= (long long)max_table_bytes;
    };

    std::vector<book> books(size_t(r.get(8) + 1));
    for (book& bk : books)
        if (!add(read_book(r, bk)))
            return -3;
    long times = r.get(6) + 1;
    for (long i = 0; i < times; i++)
        if (r.get(16) != 0)
            return -3;
    long floors = r.get(6) + 1;
    for (long i = 0; i < floors; i++)
        if (!add(read_floor(r, books)))
            return -3;
    long residues = r.get(6) + 1;
    for (long i = 0; i < residues; i++)
        if (!add(read_residue(r, books)))
            return -3;
    long maps = r.get(6) + 1;
    for (long i = 0; i < maps; i++)
        if (!add(read_mapping(r, channels, floors, residues)))
            return -3;
    long modes = r.get(6) + 1;
    for (long i = 0; i < modes; i++) {
        r.get(1); // block flag
        if (r.get(16) != 0 || r.get(16) != 0 || r.get(8) >= maps)
            return -3;
    }
    if (r.get(1) != 1 || r.eop)
        return -3;
    return total;
}

// ---- streams -------------------------------------------------------------

namespace {

// A Vorbis stream whose headers are still being gathered.
struct pending {
    int serial = 0;
    int packets = 0;    // header packets taken so far
    int channels = 0;
    ogg_stream_state os;
};

// More Vorbis streams than this waiting for their headers at once is
// nothing a sound file does; each costs libogg's buffers.
constexpr size_t max_pending = 8;

bool is_header(const ogg_packet& op, int type)
{
    return op.bytes >= 7 && op.packet[0] == type && std::memcmp(op.packet + 1, "vorbis", 6) == 0;
}

// Takes the stream's next packets; the cost of its setup once it is
// complete, 0 while it is not, -3 for a gap or a setup that is refused, -2
// for a third header packet that is no setup header. vorbis is set once
// the stream shows a Vorbis identification header.
long long take_packets(pending& p, bool& finished, bool& vorbis)
{
    ogg_packet op;
    int r;
    while ((r = ogg_stream_packetout(&p.os, &op)) != 0) {
        if (r < 0)
            return -3;
        if (p.packets == 0) {
            if (!is_header(op, 1)) {
                finished = true; // not Vorbis after all
                return 0;
            }
            vorbis = true;
            // Channels sit after the type, the magic and the version.
            p.channels = op.bytes >= 12 ? op.packet[11] : 0;
        } else if (p.packets == 2) {
            finished = true;
            if (!is_header(op, 5))
                return -2;
            return vorbis_table_bytes(op.packet, size_t(op.bytes), p.channels);
        }
        p.packets++;
    }
    return 0;
}

} // namespace

int check_vorbis_headers(const unsigned char* data, size_t size)
{
    ogg_sync_state oy;
    ogg_sync_init(&oy);
    if (size > 0) {
        char* buf = ogg_sync_buffer(&oy, long(size));
        if (!buf) {
            ogg_sync_clear(&oy);
            return -3;
        }
        std::memcpy(buf, data, size);
        ogg_sync_wrote(&oy, long(size));
    }

    // vorbisfile refuses a link (the streams that begin together) without
    // a whole set of Vorbis headers, but when that link comes after two
    // good ones it loses the tables it built for the one before, on every
    // load. Such a file is refused here instead, as vorbisfile would: a
    // Vorbis stream whose headers never complete, a link without one, a
    // page of a stream that did not begin with the link it is in, or bytes
    // between the pages.
    std::vector<pending*> open;
    auto close = [&](size_t i) {
        ogg_stream_clear(&open[i]->os);
        delete open[i];
        open.erase(open.begin() + long(i));
    };
    long long total = 0;
    int status = 0;
    int links = 0;
    bool link_vorbis = false; // the current link has shown a Vorbis stream
    bool starting = false;    // the last page began a stream
    std::vector<int> link_serials;
    bool paged = false;
    ogg_page page;
    int r;
    while (status == 0 && (r = ogg_sync_pageout(&oy, &page)) != 0) {
        // Bytes that are no page, once the pages have begun (a bad
        // checksum, junk between links): vorbisfile would skip them, and
        // the decoder refuses such a file in the end anyway.
        if (r < 0) {
            if (paged)
                status = -3;
            continue;
        }
        paged = true;
        int serial = ogg_page_serialno(&page);
        auto it = std::find_if(open.begin(), open.end(), [&](pending* p) { return p->serial == serial; });
        bool bos = ogg_page_bos(&page) != 0;
        if (bos && !starting) {
            if (links > 0 && !link_vorbis)
                status = -2;
            links++;
            link_vorbis = false;
            link_serials.clear();
        }
        starting = bos;
        if (bos)
            link_serials.push_back(serial);
        else if (std::find(link_serials.begin(), link_serials.end(), serial) == link_serials.end())
            status = -3;
        if (status == 0 && bos) {
            // A stream starts. One whose first packet is whole on this
            // page and no Vorbis identification header is no Vorbis stream
            // and needs no buffers; any other is followed.
            if (it != open.end()) {
                status = -2; // begun again before its headers were whole
                break;
            }
            ogg_stream_state probe;
            ogg_stream_init(&probe, serial);
            ogg_stream_pagein(&probe, &page);
            ogg_packet op;
            bool other = ogg_stream_packetpeek(&probe, &op) == 1 && !is_header(op, 1);
            ogg_stream_clear(&probe);
            if (other)
                continue;
            if (open.size() == max_pending) {
                status = -3;
                break;
            }
            pending* p = new pending;
            p->serial = serial;
            ogg_stream_init(&p->os, serial);
            open.push_back(p);
            it = open.end() - 1;
        }
        if (status != 0 || it == open.end())
            continue;
        ogg_stream_pagein(&(*it)->os, &page);
        bool finished = false;
        long long cost = take_packets(**it, finished, link_vorbis);
        if (cost < 0)
            status = int(cost);
        else if ((total += cost) > (long long)max_table_bytes)
            status = -3;
        else if (finished)
            close(size_t(it - open.begin()));
    }
    if (status == 0 && (!open.empty() || (links > 0 && !link_vorbis)))
        status = -2;
    while (!open.empty())
        close(0);
    ogg_sync_clear(&oy);
    return status;
}
