// Helpers of the record tests: a record read with the record codec from hand-laid message
// bytes (the frame writer's body) and written back.
#pragma once

#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "tests/game/data/TableFixtures.h"

#include <cstdint>
#include <vector>

struct CodecPass
{
    int32_t consumed;
    std::vector<uint8_t> written;
};

// Reads record from bytes, then writes it into the request body and answers what was read and
// written.
template <class T>
CodecPass ReadAndWriteBack(const std::vector<uint8_t>& bytes, T& record)
{
    if (PacketCodec::GetBody().data == nullptr)
        PacketCodec::Init();
    PacketReader reader{0, static_cast<int32_t>(bytes.size()), ManagedBytes(bytes)};
    PacketCodec::Read(reader, record);
    PacketReader& body = PacketCodec::GetBody();
    body.length = 0;
    body.position = 0;
    PacketCodec::Write(record);
    CodecPass pass{reader.position, std::vector<uint8_t>(body.data->Data(), body.data->Data() + body.length)};
    body.length = 0;
    return pass;
}

// The listed ids; empty for null.
inline std::vector<uint32_t> ListedIds(System::ArrayOf<uint32_t>* ids)
{
    if (ids == nullptr)
        return {};
    return std::vector<uint32_t>(ids->begin(), ids->end());
}

// n bytes of a non-repeating pattern with no zero byte.
inline std::vector<uint8_t> PatternBytes(size_t n, uint8_t seed = 1)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>((i * 37 + seed) % 255 + 1);
    return bytes;
}
