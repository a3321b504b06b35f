/*
 * Packs named byte arrays into one file and takes such packs apart again. Write compresses the
 * arrays, collects the header table in a vector and then writes the table and the data. For
 * reading, ReadHeaderTable parses the table and works out where each entry's data starts,
 * ReadHeader adds the check that this data lies within the given bytes, and Decompress restores
 * one entry. Entry offsets count from the pack's start, so a pack that begins further into an
 * array needs that start added before Decompress.
 */
#include "game/framework/lz4/PackFile.h"

#include "game/framework/lz4/Lz4ChunkStream.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstring>

namespace
{
// Keeps the low 16 bits, low byte first. A 70,000-byte name would be stored as length 4464, but
// Write adds the full size to headerSize, which then exceeds 4096 and raises.
void PutPackU16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutPackU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Needs four readable bytes. They are widened to unsigned first, so a top byte of 128 or more does
// not shift into a sign bit. The hex bytes 10 27 00 00 give 10,000.
uint32_t GetPackU32(const uint8_t* at)
{
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}
} // namespace

System::ArrayOf<uint8_t>* PackFile::Compress(System::ArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull("bytes");
    System::IO::MemoryStream* memory = Runtime::New<System::IO::MemoryStream>();
    Lz4ChunkStream* stream =
        Runtime::New<Lz4ChunkStream>(memory, Lz4ChunkStream::kCompress, true, Lz4ChunkStream::kContentBlockSize);
    stream->Write(bytes, 0, bytes->GetLength());
    stream->Flush();
    // Taken after Flush, so that bytes the stream still held are in memory, and before Close.
    System::ArrayOf<uint8_t>* compressed = memory->ToArray();
    stream->Close();
    return compressed;
}

System::ArrayOf<uint8_t>* PackFile::Decompress(System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count,
                                               uint32_t uncompressedLength)
{
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull("bytes");
    // Summed in 64 bits, as two values near 2,000,000,000 would overflow int32_t.
    if (offset < 0 || count < 0 || static_cast<int64_t>(offset) + count > bytes->GetLength())
        Runtime::ThrowArgumentOutOfRange("count");
    System::ArrayOf<uint8_t>* slice = System::ArrayOf<uint8_t>::New(count);
    if (count > 0)
        std::memcpy(slice->Data(), bytes->Data() + offset, static_cast<size_t>(count));
    Lz4ChunkStream* stream = Runtime::New<Lz4ChunkStream>(Runtime::New<System::IO::MemoryStream>(slice, false),
                                                          Lz4ChunkStream::kDecompress, false,
                                                          Lz4ChunkStream::kContentBlockSize);
    // The output grows as chunks arrive: a claimed length costs nothing the data does not give.
    System::IO::MemoryStream* output = Runtime::New<System::IO::MemoryStream>();
    System::ArrayOf<uint8_t>* piece = System::ArrayOf<uint8_t>::New(Lz4ChunkStream::kContentBlockSize);
    int64_t total = 0;
    for (;;)
    {
        const int32_t got = stream->Read(piece, 0, piece->GetLength());
        if (got == 0)
            break;
        total += got;
        // Checked before the write, so output never grows past the claimed length. For 1,500,000
        // bytes in full reads, got is 1,048,576 and then 451,424, and total ends equal to the
        // claim.
        if (total > uncompressedLength)
            Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>(
                System::String::NewUtf8("Pack entry longer than its header says.")));
        output->Write(piece, 0, got);
    }
    if (total != uncompressedLength)
        Runtime::Throw(Runtime::New<System::IO::EndOfStreamException>(
            System::String::NewUtf8("Pack entry shorter than its header says.")));
    return output->ToArray();
}

int64_t PackFile::Write(System::String* path, System::ArrayOf<System::String*>* names,
                        System::ArrayOf<System::ArrayOf<uint8_t>*>* contents)
{
    if (names == nullptr)
        Runtime::ThrowArgumentNull("names");
    if (contents == nullptr)
        Runtime::ThrowArgumentNull("contents");
    if (names->GetLength() != contents->GetLength())
        Runtime::ThrowArgument("Every entry needs a name and its bytes.", "contents");
    const int32_t count = names->GetLength();
    System::ArrayOf<System::ArrayOf<uint8_t>*>* compressed = System::ArrayOf<System::ArrayOf<uint8_t>*>::New(count);
    std::vector<uint8_t> header;
    // Holds the place of the header size, which is filled in once all names are known.
    PutPackU32(header, 0);
    PutPackU32(header, static_cast<uint32_t>(count));
    uint64_t headerSize = kFixedHeaderSize;
    for (int32_t i = 0; i < count; ++i)
    {
        if (names->At(i) == nullptr)
            Runtime::ThrowArgumentNull("names");
        // All entries are compressed before the file is opened, so a null element or a failed
        // compression leaves an existing file at path untouched.
        compressed->At(i) = Compress(contents->At(i));
        const std::string name = names->At(i)->ToUtf8();
        PutPackU16(header, static_cast<uint32_t>(name.size()));
        header.insert(header.end(), name.begin(), name.end());
        PutPackU32(header, static_cast<uint32_t>(compressed->At(i)->GetLength()));
        PutPackU32(header, static_cast<uint32_t>(contents->At(i)->GetLength()));
        // Counts UTF-8 bytes, not characters. Two entries with names of 5 and 4 bytes give 8 + 15
        // + 14 = 37.
        headerSize += kEntryHeaderSize + name.size();
    }
    const uint32_t storedSize = static_cast<uint32_t>(headerSize);
    for (int i = 0; i < 4; ++i)
        header[size_t(i)] = static_cast<uint8_t>(storedSize >> (8 * i));

    System::IO::FileStream* file =
        Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Create, System::IO::FileAccess::Write);
    try
    {
        System::ArrayOf<uint8_t>* headerBytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(header.size()));
        std::memcpy(headerBytes->Data(), header.data(), header.size());
        file->Write(headerBytes, 0, headerBytes->GetLength());
        // The position must match the size stored in the header, or readers would look for the
        // data in the wrong place.
        if (headerSize > kMaxHeaderSize || static_cast<uint64_t>(file->GetPosition()) != headerSize)
            Runtime::Throw(Runtime::New<System::Exception>(System::String::NewUtf8("Pack header is too large.")));
        for (int32_t i = 0; i < count; ++i)
            file->Write(compressed->At(i), 0, compressed->At(i)->GetLength());
        const int64_t length = file->GetLength();
        file->Flush();
        file->Close();
        return length;
    }
    catch (System::Exception*)
    {
        file->Close();
        throw;
    }
}

PackFile::HeaderState PackFile::ReadHeaderTable(const System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count,
                                                std::vector<Entry>& entries)
{
    entries.clear();
    if (bytes == nullptr || offset < 0 || count < 0 || static_cast<int64_t>(offset) + count > bytes->GetLength())
        return HeaderState::Damaged;
    // Too short to judge yet. The size and count checks come before the second Incomplete, so a
    // bad size is refused from the first 8 bytes.
    if (count < static_cast<int32_t>(kFixedHeaderSize))
        return HeaderState::Incomplete;
    const uint8_t* start = bytes->Data() + offset;
    const uint32_t headerSize = GetPackU32(start);
    const uint32_t entryCount = GetPackU32(start + 4);
    if (headerSize < kFixedHeaderSize || headerSize > kMaxHeaderSize)
        return HeaderState::Damaged;
    // Every entry takes at least its fixed fields, so the header bounds the count.
    if (entryCount > (headerSize - kFixedHeaderSize) / kEntryHeaderSize)
        return HeaderState::Damaged;
    if (headerSize > static_cast<uint32_t>(count))
        return HeaderState::Incomplete;
    // At most (4096 - 8) / 10 = 408 entries get here, so a stored count cannot force a large
    // allocation.
    entries.reserve(entryCount);
    uint32_t position = kFixedHeaderSize;
    uint64_t dataOffset = headerSize;
    for (uint32_t i = 0; i < entryCount; ++i)
    {
        // Each advance is checked against what is left, so position never passes headerSize and
        // the unsigned subtractions cannot wrap. With names of 5 and 4 bytes, position goes 8, 23,
        // 37.
        if (headerSize - position < kEntryHeaderSize)
            return entries.clear(), HeaderState::Damaged;
        const uint32_t nameLength = static_cast<uint32_t>(start[position]) | static_cast<uint32_t>(start[position + 1]) << 8;
        if (headerSize - position - kEntryHeaderSize < nameLength)
            return entries.clear(), HeaderState::Damaged;
        Entry entry;
        entry.name.assign(reinterpret_cast<const char*>(start + position + 2), nameLength);
        position += 2 + nameLength;
        entry.compressedLength = GetPackU32(start + position);
        entry.uncompressedLength = GetPackU32(start + position + 4);
        position += 8;
        // Offsets past 4 GiB cannot lie inside an array; they stay at the maximum (and fail the
        // data check of whoever reads them).
        entry.dataOffset = static_cast<uint32_t>(std::min<uint64_t>(dataOffset, UINT32_MAX));
        // With a 37-byte header and compressed lengths 100 and 50, the entries start at 37 and
        // 137.
        dataOffset += entry.compressedLength;
        entries.push_back(std::move(entry));
    }
    return HeaderState::Complete;
}

bool PackFile::ReadHeader(const System::ArrayOf<uint8_t>* bytes, int32_t offset, int32_t count,
                          std::vector<Entry>& entries)
{
    if (ReadHeaderTable(bytes, offset, count, entries) != HeaderState::Complete)
        return entries.clear(), false;
    for (const Entry& entry : entries)
    {
        // The end is compared with count alone, since offsets are relative to the pack. An entry
        // at 137 with 50 bytes needs a count of at least 187. An offset held at the maximum fails,
        // as count cannot exceed 2,147,483,647.
        if (static_cast<uint64_t>(entry.dataOffset) + entry.compressedLength > static_cast<uint64_t>(count))
            return entries.clear(), false;
    }
    return true;
}
