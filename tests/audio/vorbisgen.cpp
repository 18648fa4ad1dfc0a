// Building Vorbis streams field by field (see vorbisgen.h), with libogg's
// bit packer and page writer. The fields follow the Vorbis I format's
// header layout in order.

#include "vorbisgen.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cmath>

namespace {

struct bitwriter {
    oggpack_buffer b;
    bitwriter() { oggpack_writeinit(&b); }
    ~bitwriter() { oggpack_writeclear(&b); }
    void put(unsigned long value, int bits) { oggpack_write(&b, value, bits); }
    void magic(int type)
    {
        put(unsigned(type), 8);
        for (const char* c = "vorbis"; *c; c++)
            put((unsigned char)*c, 8);
    }
    std::vector<unsigned char> bytes()
    {
        unsigned char* p = oggpack_get_buffer(&b);
        return std::vector<unsigned char>(p, p + oggpack_bytes(&b));
    }
};

int bits_of(long v)
{
    int n = 0;
    for (; v > 0; v >>= 1)
        n++;
    return n;
}

void put_book(bitwriter& w, const gen_book& bk)
{
    w.put(0x564342, 24);
    w.put(unsigned(bk.dim), 16);
    w.put(unsigned(bk.entries), 24);
    w.put(1, 1);                          // ordered by length
    w.put(unsigned(bk.length - 1), 5);
    w.put(unsigned(bk.entries), bits_of(bk.entries)); // all of that length
    if (!bk.values) {
        w.put(0, 4);
        return;
    }
    w.put(1, 4);               // a lattice
    w.put(0x60100000u, 32);    // minimum 1.0 ...
    w.put(0x60100000u, 32);    // ... and step 1.0 (any values will do)
    w.put(0, 4);               // 1 bit per value
    w.put(0, 1);
    // The lattice has r values a side, r^dim <= entries < (r+1)^dim.
    long r = 1;
    while (std::pow(double(r + 1), double(bk.dim)) <= double(bk.entries))
        r++;
    for (long i = 0; i < r; i++)
        w.put(1, 1);
}

std::vector<unsigned char> id_packet(const gen_setup& s)
{
    bitwriter w;
    w.magic(1);
    w.put(0, 32);                   // version
    w.put(unsigned(s.channels), 8);
    w.put(22050, 32);               // rate
    w.put(0, 32);
    w.put(0, 32);
    w.put(0, 32);
    w.put(unsigned(s.block_bits), 4); // both block sizes
    w.put(unsigned(s.block_bits), 4);
    w.put(1, 1);
    return w.bytes();
}

std::vector<unsigned char> comment_packet()
{
    bitwriter w;
    w.magic(3);
    w.put(4, 32);
    for (const char* c = "test"; *c; c++)
        w.put((unsigned char)*c, 8);
    w.put(0, 32); // no comments
    w.put(1, 1);
    return w.bytes();
}

void add_packet(ogg_stream_state& os, const std::vector<unsigned char>& data, int64_t granule,
                long number, bool bos, bool eos)
{
    ogg_packet op;
    op.packet = const_cast<unsigned char*>(data.data());
    op.bytes = long(data.size());
    op.b_o_s = bos;
    op.e_o_s = eos;
    op.granulepos = granule;
    op.packetno = number;
    ogg_stream_packetin(&os, &op);
}

void flush(ogg_stream_state& os, std::vector<unsigned char>& out)
{
    ogg_page pg;
    while (ogg_stream_flush(&os, &pg)) {
        out.insert(out.end(), pg.header, pg.header + pg.header_len);
        out.insert(out.end(), pg.body, pg.body + pg.body_len);
    }
}

} // namespace

std::vector<unsigned char> make_setup_packet(const gen_setup& s)
{
    bitwriter w;
    w.magic(s.setup_type);
    w.put(unsigned(s.books.size() - 1), 8);
    for (const gen_book& bk : s.books)
        put_book(w, bk);
    w.put(0, 6);  // one time slot,
    w.put(0, 16); // empty
    w.put(0, 6);  // one floor:
    w.put(1, 16); // type 1,
    w.put(0, 5);  // no partitions (only the two end points)
    w.put(1, 2);  // multiplier 2
    w.put(8, 4);  // x range 2^8
    w.put(unsigned(s.residues - 1), 6);
    for (int i = 0; i < s.residues; i++) {
        w.put(2, 16);
        w.put(0, 24);  // begin
        w.put(0, 24);  // end
        w.put(15, 24); // partition size 16
        w.put(unsigned(s.residue_classes - 1), 6);
        w.put(unsigned(s.residue_group), 8);
        for (int c = 0; c < s.residue_classes; c++)
            w.put(0, 4); // no stages
    }
    w.put(0, 6);  // one mapping:
    w.put(0, 16); // type 0,
    w.put(0, 1);  // one submap,
    w.put(0, 1);  // no coupling,
    w.put(0, 2);
    w.put(0, 8);  // time slot,
    w.put(0, 8);  // floor 0,
    w.put(0, 8);  // residue 0
    w.put(0, 6);  // one mode:
    w.put(0, 1);  // short blocks,
    w.put(0, 16);
    w.put(0, 16);
    w.put(0, 8);  // mapping 0
    w.put(1, 1);  // framing
    return w.bytes();
}

std::vector<unsigned char> make_vorbis(const gen_setup& s)
{
    std::vector<unsigned char> out;
    ogg_stream_state os;
    ogg_stream_init(&os, s.serial);
    add_packet(os, id_packet(s), 0, 0, true, false);
    flush(os, out);
    add_packet(os, comment_packet(), 0, 1, false, !s.setup);
    if (s.setup)
        add_packet(os, make_setup_packet(s), 0, 2, false, s.audio_packets == 0);
    flush(os, out);
    if (!s.setup) {
        ogg_stream_clear(&os);
        return out;
    }
    // Audio: not a header (bit 0), mode 0 (no bits), then each channel's
    // floor says it is unused: all zero bits, one byte. One packet a page
    // (vorbisfile skips a link whose only audio page is also its last).
    for (int i = 0; i < s.audio_packets; i++) {
        bool last = i + 1 == s.audio_packets;
        int64_t granule = int64_t(i) << (s.block_bits - 1);
        add_packet(os, {0}, last && s.claim >= 0 ? s.claim : granule, 3 + i, false, last);
        flush(os, out);
    }
    ogg_stream_clear(&os);
    return out;
}

std::vector<std::vector<unsigned char>> ogg_pages(const std::vector<unsigned char>& file)
{
    std::vector<std::vector<unsigned char>> out;
    ogg_sync_state oy;
    ogg_sync_init(&oy);
    char* buf = ogg_sync_buffer(&oy, long(file.size()));
    std::copy(file.begin(), file.end(), buf);
    ogg_sync_wrote(&oy, long(file.size()));
    ogg_page pg;
    while (ogg_sync_pageout(&oy, &pg) == 1) {
        std::vector<unsigned char> p(pg.header, pg.header + pg.header_len);
        p.insert(p.end(), pg.body, pg.body + pg.body_len);
        out.push_back(p);
    }
    ogg_sync_clear(&oy);
    return out;
}

std::vector<unsigned char> multiplex(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    std::vector<std::vector<unsigned char>> pa = ogg_pages(a), pb = ogg_pages(b);
    std::vector<std::vector<unsigned char>> order = {pa[0], pb[0]};
    order.insert(order.end(), pa.begin() + 1, pa.end());
    order.insert(order.end(), pb.begin() + 1, pb.end());
    std::vector<unsigned char> out;
    for (const auto& p : order)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<unsigned char> make_other_stream(int serial)
{
    std::vector<unsigned char> out;
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    add_packet(os, {'o', 't', 'h', 'e', 'r', 0, 0, 0, 0, 0, 0, 0}, 0, 0, true, true);
    flush(os, out);
    ogg_stream_clear(&os);
    return out;
}
