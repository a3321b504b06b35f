// Reads arbitrary bytes as a chunked LZ4 stream. The first byte picks the size of the reads
// (1 to 255 bytes, or 64 KiB for 0); the rest is the stream. A read either hands out bytes,
// ends cleanly or raises the class library's error; any crash, sanitizer report, other escape,
// or a stream that hands out more than LZ4 can make of its input is a finding.
#include "FrameworkFuzzSetup.h"

#include "game/framework/lz4/Lz4ChunkStream.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeFrameworkFuzzing();
    (void)initialized;
    if (size == 0 || size > (1u << 20))
        return 0;
    const int32_t readSize = data[0] == 0 ? 65536 : data[0];
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size - 1));
    if (size > 1)
        std::memcpy(bytes->Data(), data + 1, size - 1);
    auto* stream = Runtime::New<Lz4ChunkStream>(Runtime::New<System::IO::MemoryStream>(bytes, false),
                                                Lz4ChunkStream::kDecompress, false, 0);
    auto* buffer = System::ArrayOf<uint8_t>::New(readSize);
    // No chunk gives more than 255 bytes per stored byte plus 16, and every chunk stores a byte
    // of header at least.
    const uint64_t bound = 271 * static_cast<uint64_t>(size);
    uint64_t total = 0;
    try
    {
        for (int32_t got; (got = stream->Read(buffer, 0, readSize)) > 0;)
        {
            total += static_cast<uint64_t>(got);
            if (total > bound)
                std::abort();
        }
        if (stream->ReadByte() != -1)
            std::abort();
    }
    catch (System::Exception*)
    {
    }
    return 0;
}
