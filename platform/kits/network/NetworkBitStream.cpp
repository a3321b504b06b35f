/*
 * Appends bits at the end of a byte vector and reads them back through a separate position, so one
 * stream can be written and read in turn. Multi-byte numbers and strings are built from the byte
 * and bit primitives, which handle any alignment. The vector holds just enough bytes for the
 * written bits, and the unused low bits of its last byte stay zero, because the writers merge into
 * that byte with OR. Readers compare the unread bits with what they need before they index the
 * vector.
 */
#include "platform/kits/network/NetworkBitStream.h"

#include <algorithm>
#include <cstring>

// Null bytes give an empty stream whatever the count. The copied bits all count as written, so a
// later write appends after them.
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
    // On a byte boundary no byte is open yet, so a zero one is added for the OR below.
    if (m_BitsWritten % 8 == 0)
        m_Bytes.push_back(0);
    // With 10 bits written, the mask is 0x80 >> 2 = 0x20, the third bit of the second byte.
    if (bit)
        m_Bytes.back() |= uint8_t(0x80u >> (m_BitsWritten % 8));
    ++m_BitsWritten;
}

void NetworkBitStream::WriteByte(uint8_t byte)
{
    if (m_BitsWritten % 8 == 0)
    {
        m_Bytes.push_back(byte);
        m_BitsWritten += 8;
        return;
    }
    // Unaligned: the high bits finish the open byte, the low bits open the next one.
    const int used = int(m_BitsWritten % 8);
    // With 3 bits used, 0xFF puts 0x1F into the open byte and 0xE0 into the new one.
    m_Bytes.back() |= uint8_t(byte >> used);
    m_Bytes.push_back(uint8_t(byte << (8 - used)));
    m_BitsWritten += 8;
}

void NetworkBitStream::WriteBytes(const uint8_t* bytes, size_t count)
{
    if (m_BitsWritten % 8 == 0)
    {
        m_Bytes.insert(m_Bytes.end(), bytes, bytes + count);
        m_BitsWritten += count * 8;
        return;
    }
    // Unaligned: each byte finishes the open byte and opens the next one.
    const int used = int(m_BitsWritten % 8);
    // Kept as an index, because the resize may move the storage; the pointer is taken only
    // afterwards.
    const size_t open = m_Bytes.size() - 1;
    m_Bytes.resize(m_Bytes.size() + count);
    uint8_t* out = m_Bytes.data() + open;
    for (size_t i = 0; i < count; ++i)
    {
        out[i] |= uint8_t(bytes[i] >> used);
        // A plain assignment starts the next byte, and the next round merges its high bits into
        // it.
        out[i + 1] = uint8_t(bytes[i] << (8 - used));
    }
    m_BitsWritten += count * 8;
}

void NetworkBitStream::WriteBits(uint64_t value, int count)
{
    count = std::clamp(count, 0, 64);
    int byteIndex = 0;
    for (; (byteIndex + 1) * 8 <= count; ++byteIndex)
        WriteByte(uint8_t(value >> (byteIndex * 8)));
    // The rest (under 8 bits) in at most two steps: what fits the open byte, then a new one.
    const int rest = count - byteIndex * 8;
    // Also the way out for a count of 64, where the shift by byteIndex * 8 below would be as wide
    // as the value.
    if (rest == 0)
        return;
    // Writing 12 bits of 0xABC to an empty stream sends 0xBC first, then the four bits 0xA, giving
    // the bytes BC A0.
    const uint32_t bits = uint32_t(value >> (byteIndex * 8)) & ((1u << rest) - 1u);
    int used = int(m_BitsWritten % 8);
    if (used == 0)
        m_Bytes.push_back(0);
    const int room = 8 - used;
    if (rest <= room)
        m_Bytes.back() |= uint8_t(bits << (room - rest));
    else
    {
        // With 5 bits left and room for 3, the upper 3 finish the open byte and the lower 2 become
        // the top bits of the next.
        m_Bytes.back() |= uint8_t(bits >> (rest - room));
        m_Bytes.push_back(uint8_t(bits << (8 - (rest - room))));
    }
    m_BitsWritten += size_t(rest);
}

void NetworkBitStream::PutBigEndian(uint64_t value, int byteCount)
{
    for (int shift = (byteCount - 1) * 8; shift >= 0; shift -= 8)
        WriteByte(uint8_t(value >> shift));
}

void NetworkBitStream::WriteUInt16(uint16_t value) { PutBigEndian(value, 2); }
void NetworkBitStream::WriteUInt32(uint32_t value) { PutBigEndian(value, 4); }
void NetworkBitStream::WriteUInt64(uint64_t value) { PutBigEndian(value, 8); }

void NetworkBitStream::WriteFloat(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    WriteUInt32(bits);
}

void NetworkBitStream::WriteString(const std::string& text)
{
    // The limit also keeps the length within the 16-bit count.
    const size_t length = std::min(text.size(), kMaxStringLength);
    WriteUInt16(uint16_t(length));
    if (length == 0)
        return;
    // Only the characters that are sent are tested, so one beyond the cut cannot force whole
    // bytes.
    const bool sevenBits =
        std::all_of(text.begin(), text.begin() + ptrdiff_t(length), [](char c) { return uint8_t(c) < 0x80; });
    // Nothing realigns the stream after this bit. Five characters below 128 take 16 + 1 + 35 = 52
    // bits in all.
    WriteBit(sevenBits);
    if (!sevenBits)
    {
        WriteBytes(reinterpret_cast<const uint8_t*>(text.data()), length);
        return;
    }
    for (size_t i = 0; i < length; ++i)
        WriteBits(uint8_t(text[i]), 7);
}

void NetworkBitStream::AlignWriteToByte()
{
    if (m_BitsWritten % 8 != 0)
        WriteBits(0, int(8 - m_BitsWritten % 8));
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
    const size_t offset = m_BitsRead % 8;
    const size_t index = m_BitsRead / 8;
    // At a nonzero offset the 8 unread bits reach into the next byte, so index + 1 is within the
    // vector.
    if (offset == 0)
        byte = m_Bytes[index];
    else
        byte = uint8_t((m_Bytes[index] << offset) | (m_Bytes[index + 1] >> (8 - offset)));
    m_BitsRead += 8;
    return true;
}

bool NetworkBitStream::ReadBytes(uint8_t* bytes, size_t count)
{
    // Dividing the unread bits avoids the overflow that count * 8 could have. The check covers the
    // whole run, so no ReadByte below can fail.
    if (GetUnreadBits() / 8 < count)
        return false;
    for (size_t i = 0; i < count; ++i)
        ReadByte(bytes[i]);
    return true;
}

bool NetworkBitStream::ReadBits(uint64_t& value, int count)
{
    count = std::clamp(count, 0, 64);
    if (GetUnreadBits() < size_t(count))
        return false;
    uint64_t result = 0;
    int byteIndex = 0;
    for (; (byteIndex + 1) * 8 <= count; ++byteIndex)
    {
        uint8_t byte = 0;
        ReadByte(byte);
        result |= uint64_t(byte) << (byteIndex * 8);
    }
    // The rest (under 8 bits) from at most two bytes.
    const int restCount = count - byteIndex * 8;
    uint64_t rest = 0;
    if (restCount > 0)
    {
        const size_t index = m_BitsRead / 8;
        const int offset = int(m_BitsRead % 8);
        // The current byte sits in the upper half of a 16-bit window. For 5 bits at offset 6 the
        // shift is 16 - 6 - 5 = 5, which brings them to the bottom.
        uint32_t window = uint32_t(m_Bytes[index]) << 8;
        // The next byte is loaded only when the bits cross into it, as it may not exist otherwise.
        if (offset + restCount > 8)
            window |= m_Bytes[index + 1];
        rest = (window >> (16 - offset - restCount)) & ((1u << restCount) - 1u);
        m_BitsRead += size_t(restCount);
    }
    value = result | (rest << (byteIndex * 8));
    return true;
}

// A failed ReadByte would go unnoticed here and count as zero, so callers must check the unread
// bits first.
uint64_t NetworkBitStream::TakeBigEndian(int byteCount)
{
    uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i)
    {
        uint8_t byte = 0;
        ReadByte(byte);
        value = (value << 8) | byte;
    }
    return value;
}

bool NetworkBitStream::ReadUInt16(uint16_t& value)
{
    if (GetUnreadBits() < 16)
        return false;
    value = uint16_t(TakeBigEndian(2));
    return true;
}

bool NetworkBitStream::ReadUInt32(uint32_t& value)
{
    if (GetUnreadBits() < 32)
        return false;
    value = uint32_t(TakeBigEndian(4));
    return true;
}

bool NetworkBitStream::ReadUInt64(uint64_t& value)
{
    if (GetUnreadBits() < 64)
        return false;
    value = TakeBigEndian(8);
    return true;
}

bool NetworkBitStream::ReadInt32(int32_t& value)
{
    uint32_t bits = 0;
    if (!ReadUInt32(bits))
        return false;
    value = int32_t(bits);
    return true;
}

bool NetworkBitStream::ReadFloat(float& value)
{
    uint32_t bits = 0;
    if (!ReadUInt32(bits))
        return false;
    std::memcpy(&value, &bits, 4);
    return true;
}

bool NetworkBitStream::ReadString(std::string& text)
{
    const size_t start = m_BitsRead;
    uint16_t length = 0;
    if (!ReadUInt16(length))
        return false;
    if (length == 0)
    {
        text.clear();
        return true;
    }
    // Bounded by the limit and by the unread bits before anything is reserved.
    bool sevenBits = false;
    // The order matters: ReadBit sets sevenBits and steps past the flag before the remaining bits
    // are measured against the length.
    if (length > kMaxStringLength || !ReadBit(sevenBits) || GetUnreadBits() < size_t(length) * (sevenBits ? 7 : 8))
    {
        // Gives back the length and the flag, so a failed read consumes nothing.
        m_BitsRead = start;
        return false;
    }
    std::string result(length, '\0');
    // The check above covers the whole body, so the results of these reads are not tested.
    if (!sevenBits)
        ReadBytes(reinterpret_cast<uint8_t*>(result.data()), length);
    else
        for (char& c : result)
        {
            uint64_t value = 0;
            ReadBits(value, 7);
            c = char(value);
        }
    text = std::move(result);
    return true;
}

bool NetworkBitStream::SkipBits(size_t count)
{
    // Comparing before adding keeps the read position from passing the written end, which
    // GetUnreadBits relies on for its subtraction.
    if (GetUnreadBits() < count)
        return false;
    m_BitsRead += count;
    return true;
}
