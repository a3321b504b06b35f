// Compressed blocks of message bodies: arbitrary bytes read with PacketCodec::ReadCompressed at
// a 1 MiB inflation limit; a block that inflates is then read through with every reader. The
// reader's position moves by 2 or by 2 + the block, the output lies within its array. A crash,
// a sanitizer report or a broken invariant is a finding.
#include "game/net/GameNetClasses.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
bool InitializeNetCompressedFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    RegisterGameNetClasses();
    return true;
}

void ReadThrough(PacketReader& reader)
{
    while (reader.position < reader.length)
    {
        const int32_t before = reader.position;
        switch (PacketCodec::ReadByte(reader) % 6)
        {
        case 0: (void)PacketCodec::ReadUInt32(reader); break;
        case 1: (void)System::String::ToUtf8(PacketCodec::ReadString(reader)); break;
        case 2: (void)PacketCodec::ReadFixedString(reader, 3, true); break;
        case 3: (void)PacketCodec::ReadDouble(reader); break;
        case 4: (void)PacketCodec::ReadInt16(reader); break;
        default: (void)PacketCodec::ReadInt64(reader); break;
        }
        if (reader.position <= before || reader.position > reader.length)
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Initialized = InitializeNetCompressedFuzz();
    (void)s_Initialized;
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    PacketReader reader{0, static_cast<int32_t>(size), bytes};
    PacketReader out{};
    const bool inflated = PacketCodec::ReadCompressed(reader, out, 1024 * 1024);
    if (size < 2)
    {
        if (inflated || reader.position != 0)
            std::abort();
        return 0;
    }
    const int32_t count = data[0] | (data[1] << 8);
    if (!inflated)
    {
        if (reader.position != 2 || out.data != nullptr)
            std::abort();
        return 0;
    }
    if (reader.position != 2 + count || out.position != 0 || out.length != out.data->GetLength())
        std::abort();
    ReadThrough(out);
    return 0;
}
