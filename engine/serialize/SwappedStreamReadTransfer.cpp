#include "engine/serialize/SwappedStreamReadTransfer.h"

namespace
{
template <class T>
T Reversed(T value)
{
    uint8_t bytes[sizeof(T)];
    memcpy(bytes, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T) / 2; ++i)
    {
        const uint8_t keep = bytes[i];
        bytes[i] = bytes[sizeof(T) - 1 - i];
        bytes[sizeof(T) - 1 - i] = keep;
    }
    memcpy(&value, bytes, sizeof(T));
    return value;
}
} // namespace

SwappedStreamReadTransfer::SwappedStreamReadTransfer(uint32_t flags, MemLabel label)
    : StreamReadTransfer(flags, label)
{
}

void SwappedStreamReadTransfer::ValueInt16(int16_t& value)
{
    m_Cursor.Read(&value, 2);
    value = Reversed(value);
}
void SwappedStreamReadTransfer::ValueUInt16(uint16_t& value)
{
    m_Cursor.Read(&value, 2);
    value = Reversed(value);
}
void SwappedStreamReadTransfer::ValueInt32(int32_t& value)
{
    m_Cursor.Read(&value, 4);
    value = Reversed(value);
}
void SwappedStreamReadTransfer::ValueUInt32(uint32_t& value)
{
    m_Cursor.Read(&value, 4);
    value = Reversed(value);
}
void SwappedStreamReadTransfer::ValueInt64(int64_t& value)
{
    m_Cursor.Read(&value, 8);
    value = Reversed(value);
}
void SwappedStreamReadTransfer::ValueUInt64(uint64_t& value)
{
    m_Cursor.Read(&value, 8);
    value = Reversed(value);
}
void SwappedStreamReadTransfer::ValueFloat(float& value)
{
    uint32_t bits = 0;
    m_Cursor.Read(&bits, 4);
    bits = Reversed(bits);
    memcpy(&value, &bits, 4);
}
void SwappedStreamReadTransfer::ValueDouble(double& value)
{
    uint64_t bits = 0;
    m_Cursor.Read(&bits, 8);
    bits = Reversed(bits);
    memcpy(&value, &bits, 8);
}
