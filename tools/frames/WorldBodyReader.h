// WorldBodyReader: the loopback world's reading of request bodies as the client writes them
// (little-endian numbers, texts as a UInt16 count of UTF-16 units); a field past the end reads as
// zero or empty and marks the reader short. Over a body the caller keeps; any thread.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class WorldBodyReader
{
public:
    explicit WorldBodyReader(const std::vector<uint8_t>& body) : m_Body(body) {}

    uint8_t Byte()
    {
        if (m_Offset + 1 > m_Body.size())
        {
            m_Short = true;
            return 0;
        }
        return m_Body[m_Offset++];
    }
    uint16_t UInt16()
    {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }
    int32_t Int32()
    {
        uint32_t value = UInt16();
        value |= static_cast<uint32_t>(UInt16()) << 16;
        return static_cast<int32_t>(value);
    }
    std::u16string Text()
    {
        const uint16_t count = UInt16();
        if (m_Short || m_Body.size() - m_Offset < size_t(count) * 2)
        {
            m_Short = true;
            m_Offset = m_Body.size();
            return std::u16string();
        }
        std::u16string text;
        text.reserve(count);
        for (uint16_t i = 0; i < count; ++i)
            text += static_cast<char16_t>(UInt16());
        return text;
    }
    float Single()
    {
        const uint32_t bits = static_cast<uint32_t>(Int32());
        float value = 0;
        std::memcpy(&value, &bits, sizeof(value));
        return value;
    }
    bool IsShort() const { return m_Short; }

private:
    const std::vector<uint8_t>& m_Body;
    size_t m_Offset = 0;
    bool m_Short = false;
};
