// Reads arbitrary bytes as a pack file. The first byte's low two bits give the offset of the
// pack in the rest; the header reader either refuses or answers entries that lie inside the
// header and the bytes given, and each entry's data then decompresses to its length or raises
// the class library's error. Any crash, sanitizer report, other escape or an entry outside its
// bounds is a finding.
#include "FrameworkFuzzSetup.h"

#include "game/framework/lz4/PackFile.h"
#include "platform/runtime/System/Exception.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeFrameworkFuzzing();
    (void)initialized;
    if (size == 0 || size > (1u << 20))
        return 0;
    const int32_t length = static_cast<int32_t>(size - 1);
    const int32_t offset = data[0] & 3;
    auto* bytes = System::ArrayOf<uint8_t>::New(length);
    if (length > 0)
        std::memcpy(bytes->Data(), data + 1, static_cast<size_t>(length));
    const int32_t count = length - offset;
    std::vector<PackFile::Entry> entries;
    if (!PackFile::ReadHeader(bytes, offset, count, entries))
    {
        if (!entries.empty())
            std::abort();
        return 0;
    }
    const uint32_t headerSize = static_cast<uint32_t>(bytes->Data()[offset]) |
                                static_cast<uint32_t>(bytes->Data()[offset + 1]) << 8 |
                                static_cast<uint32_t>(bytes->Data()[offset + 2]) << 16 |
                                static_cast<uint32_t>(bytes->Data()[offset + 3]) << 24;
    if (headerSize > PackFile::kMaxHeaderSize || headerSize > static_cast<uint32_t>(count))
        std::abort();
    uint64_t expectedOffset = headerSize;
    for (const PackFile::Entry& entry : entries)
    {
        if (entry.dataOffset != expectedOffset ||
            static_cast<uint64_t>(entry.dataOffset) + entry.compressedLength > static_cast<uint64_t>(count) ||
            entry.name.size() > headerSize)
            std::abort();
        expectedOffset += entry.compressedLength;
        try
        {
            System::ArrayOf<uint8_t>* data = PackFile::Decompress(
                bytes, offset + static_cast<int32_t>(entry.dataOffset), static_cast<int32_t>(entry.compressedLength),
                entry.uncompressedLength);
            if (static_cast<uint32_t>(data->GetLength()) != entry.uncompressedLength)
                std::abort();
        }
        catch (System::Exception*)
        {
        }
    }
    return 0;
}
