// The Ogg Vorbis writer: libvorbisenc in variable-bit-rate mode at a
// moderate quality, mono, one logical stream with a fixed serial number.
#include "snd_synth.h"

#include <algorithm>
#include <cstdio>
#include <vorbis/vorbisenc.h>

// Samples from the wave pass through the analysis state into blocks, then packets, then Ogg pages,
// which are appended to the file as they fill. The library states are built on one another and
// cleared in reverse order at the end. Once encoding has begun, a failed write only clears ok,
// which stops the loops and still reaches that cleanup.
static const int stream_serial = 0x51756f72; // fixed, so the bytes repeat
static const float quality = 0.3f;           // about 80 kbit/s mono at 44.1 kHz

static bool write_page(FILE* f, const ogg_page& pg)
{
    return std::fwrite(pg.header, 1, pg.header_len, f) == (size_t)pg.header_len &&
           std::fwrite(pg.body, 1, pg.body_len, f) == (size_t)pg.body_len;
}

int write_ogg(const std::string& path, const wave& w)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return -1;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    // At this point only vi and the file exist, so this early exit releases just those two.
    if (vorbis_encode_init_vbr(&vi, 1, snd_rate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        std::fprintf(stderr, "assetgen: the Vorbis encoder cannot start\n");
        return -3;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, stream_serial);

    bool ok = true;
    ogg_packet head, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &head, &comm, &code);
    ogg_stream_packetin(&os, &head);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page pg;
    // Flushing forces the three header packets out before any audio, so the first audio packet
    // starts on a fresh page, as Ogg Vorbis requires.
    while (ok && ogg_stream_flush(&os, &pg) != 0)
        ok = write_page(f, pg);

    // Feed the samples in blocks; an empty submission marks the end.
    const int block = 4096;
    size_t pos = 0;
    bool eos = false;
    while (ok && !eos) {
        // 10000 samples go in as 4096, 4096, 1808 and then 0; an empty wave gives 0 at once.
        int count = (int)std::min<size_t>(block, w.size() - pos);
        if (count > 0) {
            float** buf = vorbis_analysis_buffer(&vd, count);
            for (int i = 0; i < count; i++)
                buf[0][i] = w[pos + i];
            pos += count;
        }
        vorbis_analysis_wrote(&vd, count);
        while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (ok && vorbis_bitrate_flushpacket(&vd, &op) == 1) {
                ogg_stream_packetin(&os, &op);
                // Hands out a page only when enough data has gathered or the stream has ended;
                // until then packets wait in os.
                while (ok && ogg_stream_pageout(&os, &pg) != 0) {
                    ok = write_page(f, pg);
                    if (ogg_page_eos(&pg))
                        eos = true;
                }
            }
        }
        if (count == 0 && !eos) // the encoder has nothing left to give
            eos = true;
    }
    while (ok && ogg_stream_flush(&os, &pg) != 0)
        ok = write_page(f, pg);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Buffered data may reach the disk only here, so a full disk can first show as a failed close.
    if (std::fclose(f) != 0)
        ok = false;
    if (!ok) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return -1;
    }
    return 0;
}
