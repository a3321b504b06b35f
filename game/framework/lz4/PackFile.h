// PackFile: several files, each compressed as one Lz4ChunkStream (high compression, blocks of
// 1,048,576 bytes), behind one header table. Little-endian: header size (u32, the bytes of
// these three fields, at most 4096), entry count (u32), then per entry its name length (u16),
// name (UTF-8), compressed length (u32) and uncompressed length (u32); then the entries'
// compressed bytes back to back in entry order.
//
// Packs arrive from the content server: ReadHeader takes nothing on trust (the header must lie
// inside the bytes given, every entry inside the header, every entry's data inside the bytes
// given) and answers no result instead of reading past them; names are only returned, never
// opened here. Static; any thread for distinct arguments.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace System
{
class String;
}

class PackFile
{
public:
    static constexpr uint32_t kMaxHeaderSize = 4096;
    static constexpr uint32_t kFixedHeaderSize = 8;
    // Name length, compressed length and uncompressed length of one entry header.
    static constexpr uint32_t kEntryHeaderSize = 10;

    struct Entry
    {
        std::string name; // UTF-8, as stored
        uint32_t compressedLength = 0;
        uint32_t uncompressedLength = 0;
        // From the start of the pack.
        uint32_t dataOffset = 0;
    };

    // Writes the pack (replacing any file) of names[i] with contents[i] and returns the file's
    // length. A header over 4096 bytes raises System.Exception before any entry data is
    // written (the partly written file stays). Null arrays, arrays of different lengths or a
    // null element raise ArgumentException (ArgumentNullException for nulls).
    static int64_t Write(System::String* path, System::ArrayOf<System::String*>* names,
                         System::ArrayOf<System::ArrayOf<uint8_t>*>* contents);

    enum class HeaderState
    {
        // Fewer bytes than the header holds (at most 4096): more may follow.
        Incomplete,
        Complete,
        // Never a header: a size below 8 or above 4096, a count the header cannot hold, an
        // entry running past the header, or a range outside the array.
        Damaged,
    };
    // The entry table of a header of which the first count bytes from offset are given, read
    // while a pack arrives: the entries' data is not looked at (dataOffset is still set). Entries
    // are cleared unless Complete.
    static HeaderState ReadHeaderTable(const System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count,
                                       std::vector<Entry>& entries);

    // The entries of the pack that starts at offset and of which count bytes are given; false
    // (entries cleared) when the bytes hold no sound header: fewer than 8 bytes, a negative
    // offset or count, a range outside the array, a header size below 8, above 4096 or above
    // count, an entry that runs past the header, or an entry whose data runs past count.
    static bool ReadHeader(const System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count,
                           std::vector<Entry>& entries);

    // The bytes of one compressed file of the given uncompressed length; EndOfStreamException
    // (or the chunk stream's errors) when the stream is damaged or yields another length.
    static System::ArrayOf<uint8_t>* Decompress(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count,
                                                uint32_t uncompressedLength);
    // The bytes compressed as one chunk stream (high compression, 1,048,576-byte blocks).
    static System::ArrayOf<uint8_t>* Compress(System::ArrayOf<uint8_t>* bytes);
};
