#include "engine/serialize/StreamReadTransfer.h"

StreamReadTransfer::StreamReadTransfer(uint32_t flags, MemLabel label) : Transfer(flags, label)
{
    // Fields open and close as nothing and values are their stored bytes: the field helpers may
    // read fixed-size values straight from the cursor's block.
    SetReadWindow(m_Cursor.GetWindow());
}

void StreamReadTransfer::Reuse(uint32_t flags, MemLabel label)
{
    SetFlagsAndLabel(flags, label);
    m_Cursor.SetResourceImages(ResourceImageGroup());
}

bool StreamReadTransfer::BeginField(const char*, const char*, uint32_t)
{
    return true;
}

void StreamReadTransfer::EndField() {}

int32_t StreamReadTransfer::ReadCount(size_t minimumBytesEach)
{
    int32_t count = 0;
    // Without a read window the values are reversed: the counts too.
    if (GetReadWindow() != nullptr)
    {
        // The window lies inside the object: a count whose bytes follow in it needs no other test.
        const int32_t inWindow = TakeCountInWindow(*m_Cursor.GetWindow(), minimumBytesEach);
        if (inWindow >= 0)
            return inWindow;
        m_Cursor.Read(&count, 4);
    }
    else
        ValueInt32(count);
    if (count == 0)
        return 0;
    // A negative count asks for more than any stream holds.
    const size_t needed = count < 0 ? SIZE_MAX : size_t(count) * minimumBytesEach;
    if (!m_Cursor.RequireBytes(needed))
        return 0;
    return count;
}

int32_t StreamReadTransfer::ReadElementCount(size_t leastBytesEach, int32_t mostEmptyElements)
{
    if (leastBytesEach > 0)
        return ReadCount(leastBytesEach);
    const int32_t count = ReadCount(0);
    if (count <= mostEmptyElements)
        return count;
    // Reported as a count asking for more than the stream holds.
    m_Cursor.RequireBytes(SIZE_MAX);
    return 0;
}

bool StreamReadTransfer::BeginArray(int32_t& size, uint32_t)
{
    // Every stored element takes at least one byte.
    size = ReadCount(1);
    return true;
}

void StreamReadTransfer::EndArray() {}

void StreamReadTransfer::Align()
{
    m_Cursor.Align();
}

void StreamReadTransfer::SetVersion(int32_t) {}

void StreamReadTransfer::ValueBool(bool& value)
{
    uint8_t byte = 0;
    m_Cursor.Read(&byte, 1);
    value = byte != 0;
}
void StreamReadTransfer::ValueInt8(int8_t& value) { m_Cursor.Read(&value, 1); }
void StreamReadTransfer::ValueUInt8(uint8_t& value) { m_Cursor.Read(&value, 1); }
void StreamReadTransfer::ValueInt16(int16_t& value) { m_Cursor.Read(&value, 2); }
void StreamReadTransfer::ValueUInt16(uint16_t& value) { m_Cursor.Read(&value, 2); }
void StreamReadTransfer::ValueInt32(int32_t& value) { m_Cursor.Read(&value, 4); }
void StreamReadTransfer::ValueUInt32(uint32_t& value) { m_Cursor.Read(&value, 4); }
void StreamReadTransfer::ValueInt64(int64_t& value) { m_Cursor.Read(&value, 8); }
void StreamReadTransfer::ValueUInt64(uint64_t& value) { m_Cursor.Read(&value, 8); }
void StreamReadTransfer::ValueFloat(float& value) { m_Cursor.Read(&value, 4); }
void StreamReadTransfer::ValueDouble(double& value) { m_Cursor.Read(&value, 8); }

void StreamReadTransfer::ValueString(EngineString& value)
{
    const int32_t length = ReadCount(1);
    value.resize(size_t(length));
    if (length != 0)
        m_Cursor.ReadDirect(&value[0], size_t(length));
}

void StreamReadTransfer::ValueBytes(void* data, size_t byteCount)
{
    if (byteCount != 0)
        m_Cursor.ReadDirect(data, byteCount);
}

bool StreamReadTransfer::ReadRun(void* destination, size_t size)
{
    TransferReadWindow& window = *m_Cursor.GetWindow();
    if (window.end - window.current >= static_cast<ptrdiff_t>(size))
    {
        memcpy(destination, window.current, size);
        window.current += size;
        return true;
    }
    if (!m_Cursor.HoldsBytes(size))
        return false;
    m_Cursor.ReadDirect(destination, size);
    return true;
}

void StreamReadTransfer::ValueArrayElements(void* values, int32_t count, TransferValueKind kind, const char* typeName,
                                            uint32_t metaFlags)
{
    if (count <= 0)
        return;
    if (!ReadRun(values, size_t(count) * TransferValueWidth(kind)))
    {
        Transfer::ValueArrayElements(values, count, kind, typeName, metaFlags);
        return;
    }
    if (kind == TransferValueKind::kBool)
        NormalizeBoolValues(values, count);
}

void StreamReadTransfer::ReadDirect(void* destination, size_t size)
{
    if (size != 0)
        m_Cursor.ReadDirect(destination, size);
}

void StreamReadTransfer::TransferTypelessData(int32_t& size)
{
    size = ReadCount(1);
}

void StreamReadTransfer::TransferTypelessDataBytes(int32_t size, void* destination)
{
    if (size <= 0)
        return;
    if (destination != nullptr)
        m_Cursor.ReadDirect(destination, size_t(size));
    else
        m_Cursor.Skip(size_t(size));
    m_Cursor.Align();
}
