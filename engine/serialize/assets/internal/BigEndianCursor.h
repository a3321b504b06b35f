// A read cursor over bundle-container bytes: big-endian 32-bit words and NUL-terminated strings,
// each read refused (false, nothing consumed) when its bytes are not all there. A plain value.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

struct BigEndianCursor
{
    const uint8_t* at;
    const uint8_t* end;

    bool ReadU32(uint32_t& value)
    {
        if (end - at < 4)
            return false;
        value = uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
        at += 4;
        return true;
    }
    bool ReadString(std::string& value)
    {
        const void* nul = std::memchr(at, 0, size_t(end - at));
        if (nul == nullptr)
            return false;
        value.assign(reinterpret_cast<const char*>(at), static_cast<const uint8_t*>(nul) - at);
        at = static_cast<const uint8_t*>(nul) + 1;
        return true;
    }
};
