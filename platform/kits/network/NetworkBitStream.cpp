#include "platform/kits/network/NetworkBitStream.h"

#include <cstring>

NetworkBitStream::NetworkBitStream(const uint8_t* bytes, size_t count)
    : m_Bytes(bytes, bytes + (bytes != nullptr ? count : 0)), m_BitsWritten(m_Bytes.size() * 8)
{
}

void NetworkBitStream::Reset()
{
    m_Bytes.clear();
    m_BitsWritten = 0;
    m_BitsRead = 0;
}

void NetworkBitStream::WriteBit(bool bit)
{
    if (m_BitsWritten % 8 == 0)
        m_Bytes.push_back(0);
    if (bit)
        m_Bytes.back() |= uint8_t(0x80u >> (m_BitsWritten % 8));
    ++m_BitsWritten;
}

void NetworkBitStream::WriteByte(uint8_t byte)
{
    for (int i = 7; i >= 0; --i)
        WriteBit(((byte >> i) & 1u) != 0);
}

void NetworkBitStream::WriteFloat(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    for (int shift = 24; shift >= 0; shift -= 8)
        WriteByte(uint8_t(bits >> shift));
}

bool NetworkBitStream::ReadBit(bool& bit)
{
    if (GetUnreadBits() < 1)
        return false;
    bit = (m_Bytes[m_BitsRead / 8] & (0x80u >> (m_BitsRead % 8))) != 0;
    ++m_BitsRead;
    return true;
}

bool NetworkBitStream::ReadByte(uint8_t& byte)
{
    if (GetUnreadBits() < 8)
        return false;
    uint8_t value = 0;
    for (int i = 0; i < 8; ++i)
    {
        bool bit = false;
        ReadBit(bit);
        value = uint8_t((value << 1) | (bit ? 1u : 0u));
    }
    byte = value;
    return true;
}

bool NetworkBitStream::ReadFloat(float& value)
{
    if (GetUnreadBits() < 32)
        return false;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
    {
        uint8_t byte = 0;
        ReadByte(byte);
        bits = (bits << 8) | byte;
    }
    std::memcpy(&value, &bits, 4);
    return true;
}
