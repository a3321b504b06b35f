// TableBytes: a bounded little-endian reader over the bytes of a feature's table file, for
// readers that refuse a whole file on the first short field: Has says whether count bytes are
// left, and a caller reads only after asking. Does not own the bytes. Plain C++.
#pragma once

#include <cstddef>
#include <cstdint>

class TableBytes
{
public:
    TableBytes(const uint8_t* bytes, size_t length) : at(bytes), left(bytes != nullptr ? length : 0) {}

    bool Has(size_t count) const { return count <= left; }
    size_t Left() const { return left; }
    uint8_t U8() { return Take(1)[0]; }
    uint16_t U16()
    {
        const uint8_t* p = Take(2);
        return static_cast<uint16_t>(p[0] | p[1] << 8);
    }
    uint32_t U32()
    {
        const uint8_t* p = Take(4);
        return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
    }

private:
    const uint8_t* Take(size_t count)
    {
        const uint8_t* p = at;
        at += count;
        left -= count;
        return p;
    }

    const uint8_t* at;
    size_t left;
};
