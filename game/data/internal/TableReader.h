// TableReader: the table loaders' field reader, little-endian reads straight from the bytes of
// a table file. A read that needs more bytes than are left raises EndOfStreamException ("Unable
// to read beyond the end of the stream."), as the class library's binary reader over a memory
// stream does. The reader does not own the bytes: the caller keeps the array alive while it
// reads. Used by the loaders of TableParser only; one load, one thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

class TableReader
{
public:
    // ArgumentNullException ("buffer") for null bytes.
    explicit TableReader(System::ArrayOf<uint8_t>* bytes);

    uint8_t ReadByte()
    {
        if (m_Position >= m_Length)
            ThrowEndOfStream();
        return m_Data[m_Position++];
    }
    uint16_t ReadUInt16()
    {
        if (m_Length - m_Position < 2)
            ThrowEndOfStream();
        const uint8_t* at = m_Data + m_Position;
        m_Position += 2;
        return static_cast<uint16_t>(at[0] | (at[1] << 8));
    }
    uint32_t ReadUInt32()
    {
        if (m_Length - m_Position < 4)
            ThrowEndOfStream();
        const uint8_t* at = m_Data + m_Position;
        m_Position += 4;
        return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
               (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
    }
    int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
    // `count` int32 values in a row into `values`, as that many `ReadInt32` calls read them: one
    // test for the whole run when its bytes are all there, else value by value (the values
    // before the missing bytes read, then the exception).
    void ReadInt32s(int32_t* values, int32_t count)
    {
        if (count > 0 && GetLeft() / 4 >= count)
        {
            const uint8_t* at = m_Data + m_Position;
            if constexpr (std::endian::native == std::endian::little)
                std::memcpy(values, at, size_t(count) * 4);
            else
                for (int32_t i = 0; i < count; ++i, at += 4)
                    values[i] = static_cast<int32_t>(static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
                                                     (static_cast<uint32_t>(at[2]) << 16) |
                                                     (static_cast<uint32_t>(at[3]) << 24));
            m_Position += count * 4;
            return;
        }
        for (int32_t i = 0; i < count; ++i)
            values[i] = ReadInt32();
    }

    int32_t GetPosition() const { return m_Position; }
    int32_t GetLength() const { return m_Length; }
    int32_t GetLeft() const { return m_Length - m_Position; }
    // The bytes from the current position on.
    const uint8_t* GetCursor() const { return m_Data + m_Position; }
    // Moves on by count bytes (at most the bytes left; callers pass no more).
    void Skip(int32_t count) { m_Position += count; }

    [[noreturn]] static void ThrowEndOfStream();

private:
    const uint8_t* m_Data;
    int32_t m_Length;
    int32_t m_Position = 0;
};
