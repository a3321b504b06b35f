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

// Reads sizeof(T) bytes and reverses them (floats by their bits).
template <class T>
void ReadReversed(BlockReadCursor& cursor, T& value)
{
    cursor.Read(&value, sizeof(T));
    value = Reversed(value);
}
} // namespace

SwappedStreamReadTransfer::SwappedStreamReadTransfer(uint32_t flags, MemLabel label)
    : StreamReadTransfer(flags, label)
{
    // Multi-byte values are reversed: none may be copied in place.
    SetReadWindow(nullptr);
}

void SwappedStreamReadTransfer::ValueArrayElements(void* values, int32_t count, TransferValueKind kind,
                                                   const char* typeName, uint32_t metaFlags)
{
    if (count <= 0)
        return;
    const size_t width = TransferValueWidth(kind);
    if (!ReadRun(values, size_t(count) * width))
    {
        Transfer::ValueArrayElements(values, count, kind, typeName, metaFlags);
        return;
    }
    if (kind == TransferValueKind::kBool)
        NormalizeBoolValues(values, count);
    else
        ReverseEachValue(values, count, width);
}

void SwappedStreamReadTransfer::ValueInt16(int16_t& value)
{
    ReadReversed(m_Cursor, value);
}
void SwappedStreamReadTransfer::ValueUInt16(uint16_t& value)
{
    ReadReversed(m_Cursor, value);
}
void SwappedStreamReadTransfer::ValueInt32(int32_t& value)
{
    ReadReversed(m_Cursor, value);
}
void SwappedStreamReadTransfer::ValueUInt32(uint32_t& value)
{
    ReadReversed(m_Cursor, value);
}
void SwappedStreamReadTransfer::ValueInt64(int64_t& value)
{
    ReadReversed(m_Cursor, value);
}
void SwappedStreamReadTransfer::ValueUInt64(uint64_t& value)
{
    ReadReversed(m_Cursor, value);
}
void SwappedStreamReadTransfer::ValueFloat(float& value)
{
    ReadReversed(m_Cursor, value);
}
void SwappedStreamReadTransfer::ValueDouble(double& value)
{
    ReadReversed(m_Cursor, value);
}
