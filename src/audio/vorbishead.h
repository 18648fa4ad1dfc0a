// Checking the headers of an Ogg Vorbis file before libvorbis reads them.
//
// libvorbis builds its decode tables straight from a stream's setup header:
// a codebook's entry count alone decides how much heap (and, in the 1.3.7
// the game runs on, how much stack) it takes, and a few bytes of header can
// ask for gigabytes or overflow the stack. check_vorbis_headers reads every
// Vorbis stream's identification and setup headers itself, adds up the
// tables the library would build from them, and refuses what no real
// encoder writes. The game's own sounds use a few hundred kilobytes.
#pragma once

#include <cstddef>

// The most entries one codebook may have. Real encoders stay in the low
// thousands; the library's decode set-up takes 12 bytes of stack for each.
constexpr long max_book_entries = 65536;
// The most memory the decode tables of a file may take, all of its
// streams together, as counted by vorbis_table_bytes.
constexpr size_t max_table_bytes = size_t(4) << 20;

// data is a whole file. 0 when every Vorbis stream in it stays within the
// bounds, and when it holds no Ogg pages at all (vorbisfile then refuses
// it itself); -3 when a setup header breaks a bound (a codebook of more
// than max_book_entries entries or of no dimension, more than
// max_table_bytes of tables), is malformed, or a stream's header packets
// have a gap, a page belongs to no stream begun in its link, or bytes that
// are no page (a bad checksum, junk) follow the first page; -2 when a
// Vorbis stream's three headers never complete, or a link of the file (the
// streams that begin together) has no Vorbis stream.
int check_vorbis_headers(const unsigned char* data, size_t size);

// The bytes of decode tables one setup header asks for (packet is the
// whole setup packet, channels from the identification header); -3 when
// it breaks a bound or cannot be read.
long long vorbis_table_bytes(const unsigned char* packet, size_t size, int channels);
