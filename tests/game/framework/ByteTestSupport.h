// Byte helpers of the framework tests: managed byte arrays from and to std::vector, and
// deterministic test contents.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <cstring>
#include <vector>

inline System::ArrayOf<uint8_t>* ManagedBytes(const std::vector<uint8_t>& bytes)
{
    System::ArrayOf<uint8_t>* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

inline std::vector<uint8_t> NativeBytes(const System::ArrayOf<uint8_t>* array)
{
    return std::vector<uint8_t>(array->Data(), array->Data() + array->GetLength());
}

// Bytes that do not compress (a xorshift sequence).
inline std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed = 2463534242u)
{
    std::vector<uint8_t> bytes(count);
    for (uint8_t& byte : bytes)
    {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        byte = static_cast<uint8_t>(seed);
    }
    return bytes;
}

// Bytes that compress well: short runs of a few letters.
inline std::vector<uint8_t> TextLikeBytes(size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>("the quick brown fox "[(i * 7 / 3) % 20]);
    return bytes;
}
