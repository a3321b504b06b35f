// `NetworkBitStream`: the networking kit's bit stream, as legacy networking uses it. Empty, or over
// a copy of the caller's bytes; bits are written and read most significant bit first within each
// byte; whole bytes keep that order at any bit position.
//
// Wire conventions:
// - A group of n bits taken from a value (`WriteBits`) is written as its whole low-order bytes
//   first, least significant byte first, each MSB first, then the remaining n mod 8 low-order bits
//   of the next byte, MSB first (a partial byte is right-aligned in the value).
// - Typed 16-, 32- and 64-bit integers and floats (IEEE-754 single precision) travel big-endian as
//   whole bytes.
// - A string (`WriteString`) is compressed: its length as a big-endian 16-bit count (at most
//   `kMaxStringLength` characters), then, for a non-empty string, one bit set when every character
//   is below 128, which are then packed in 7 bits each; otherwise the bit is clear and the bytes
//   follow whole. A reader refuses a longer count, or one that the unread bits cannot hold, before
//   it reserves anything.
//
// A read past the written bits fails and leaves its destination unchanged (and the read position
// where it was). Not thread-safe: one owner at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class NetworkBitStream
{
public:
    static constexpr size_t kMaxStringLength = 4096;

    NetworkBitStream() = default;
    // A stream to read the bytes from (copied).
    NetworkBitStream(const uint8_t* bytes, size_t count);

    void Reset();
    // Room for that many bytes in all (writing never needs it; it saves growing).
    void Reserve(size_t bytes) { m_Bytes.reserve(bytes); }
    void WriteBit(bool bit);
    void WriteByte(uint8_t byte);
    void WriteBytes(const uint8_t* bytes, size_t count);
    // The low `count` bits of `value` (count at most 64), in the group order above.
    void WriteBits(uint64_t value, int count);
    void WriteUInt16(uint16_t value);
    void WriteUInt32(uint32_t value);
    void WriteUInt64(uint64_t value);
    void WriteInt32(int32_t value) { WriteUInt32(uint32_t(value)); }
    void WriteFloat(float value);
    // Longer strings are cut to `kMaxStringLength` characters.
    void WriteString(const std::string& text);
    // Zero bits up to the next whole byte.
    void AlignWriteToByte();

    bool ReadBit(bool& bit);
    bool ReadByte(uint8_t& byte);
    bool ReadBytes(uint8_t* bytes, size_t count);
    bool ReadBits(uint64_t& value, int count);
    bool ReadUInt16(uint16_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadUInt64(uint64_t& value);
    bool ReadInt32(int32_t& value);
    bool ReadFloat(float& value);
    bool ReadString(std::string& text);
    // Fails (and skips nothing) when fewer bits are unread.
    bool SkipBits(size_t count);
    // Skips to the next whole byte; fails when the written bits end before it.
    bool AlignReadToByte() { return SkipBits((8 - m_BitsRead % 8) % 8); }

    size_t GetBitsUsed() const { return m_BitsWritten; }
    size_t GetReadOffset() const { return m_BitsRead; }
    size_t GetUnreadBits() const { return m_BitsWritten - m_BitsRead; }
    const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }

private:
    // The next `byteCount` bytes as a big-endian number (the caller checked the unread bits).
    uint64_t TakeBigEndian(int byteCount);
    void PutBigEndian(uint64_t value, int byteCount);

    std::vector<uint8_t> m_Bytes;
    size_t m_BitsWritten = 0;
    size_t m_BitsRead = 0;
};
