// Ogg Vorbis files built field by field, for the tests of hostile files:
// a mono stream whose setup header holds whatever codebooks and residues a
// test asks for, and whose audio packets are silence (every channel's
// floor marked unused), so that a file within bounds decodes completely.
//
// The file has short blocks of 256 samples only (unless block_bits says
// otherwise): its first audio packet gives no samples and each further one
// 128, so n packets give (n - 1) * 128 samples.
#pragma once

#include <cstdint>
#include <vector>

// One codebook: every entry has the same code length (written in the
// length-ordered form, a few bytes whatever the entry count).
struct gen_book {
    long dim = 1;
    long entries = 2;
    int length = 1;
    bool values = false; // a lattice of one quantized value (lookup type 1)
};

struct gen_setup {
    // Book 0 is the floor's and the residues' group book unless changed.
    std::vector<gen_book> books = std::vector<gen_book>(1);
    int residues = 1;
    int residue_group = 0;   // the residues' group (classification) book
    int residue_classes = 1; // classifications per residue
    int channels = 1;
    int audio_packets = 9;
    int serial = 1;
    int setup_type = 5; // another number makes the setup header no setup header
    bool setup = true;  // false: no third header packet at all (nor audio)
    int64_t claim = -1; // when not negative, the last page's granule position
    int block_bits = 8; // both block sizes are 2^block_bits samples
};

// The whole file.
std::vector<unsigned char> make_vorbis(const gen_setup& s);
// The whole pages of a file, in order.
std::vector<std::vector<unsigned char>> ogg_pages(const std::vector<unsigned char>& file);
// A stream of one page and one packet that is not Vorbis.
std::vector<unsigned char> make_other_stream(int serial);
// Two whole files as one link of two streams side by side: both first
// pages, then the other pages of a, then those of b.
std::vector<unsigned char> multiplex(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);
// Only the setup header packet.
std::vector<unsigned char> make_setup_packet(const gen_setup& s);
