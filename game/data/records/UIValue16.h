// UIValue16: a 16-byte value of the interface code, kept whole by the records that carry one
// (timed and dated feature entries, a window slot, message stamps). Its bytes have no meaning
// here: the features that fill them decide it. The record codec reads and writes it as its 16
// bytes in order (low holds bytes 0 to 7, high bytes 8 to 15, each little-endian); a zero value
// is all 16 bytes 0. A plain value.
#pragma once

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

struct UIValue16
{
    static constexpr int32_t kByteCount = 16;

    uint64_t low;
    uint64_t high;

    // Byte index (0 to 15) in wire order; 0 for an index outside.
    uint8_t GetByte(int32_t index) const;
    bool IsZero() const { return low == 0 && high == 0; }

    bool Equals(const UIValue16& other) const { return low == other.low && high == other.high; }
    int32_t GetHashCode() const
    {
        return static_cast<int32_t>(low ^ (low >> 32) ^ high ^ (high >> 32));
    }

    static void RegisterClass(Runtime::ClassBuilder<UIValue16>& builder);
};

static_assert(sizeof(UIValue16) == UIValue16::kByteCount, "the value is exactly 16 bytes");
