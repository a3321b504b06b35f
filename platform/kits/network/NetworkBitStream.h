// `NetworkBitStream`: the networking kit's bit stream, as legacy networking uses it. Empty, or over
// a copy of the caller's bytes; bits are written and read most significant bit first within each
// byte; whole bytes keep that order at any bit position; typed floats travel big-endian (IEEE-754
// single precision). A read past the written bits fails and leaves its destination unchanged.
// Not thread-safe: one owner at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class NetworkBitStream
{
public:
    NetworkBitStream() = default;
    // A stream to read the bytes from (copied).
    NetworkBitStream(const uint8_t* bytes, size_t count);

    void Reset();
    void WriteBit(bool bit);
    void WriteByte(uint8_t byte);
    void WriteFloat(float value);
    bool ReadBit(bool& bit);
    bool ReadByte(uint8_t& byte);
    bool ReadFloat(float& value);

    size_t GetBitsUsed() const { return m_BitsWritten; }
    size_t GetUnreadBits() const { return m_BitsWritten - m_BitsRead; }
    const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
    size_t m_BitsWritten = 0;
    size_t m_BitsRead = 0;
};
