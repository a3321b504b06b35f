#include "engine/serialize/StreamWriteTransfer.h"

StreamWriteTransfer::StreamWriteTransfer(uint32_t flags, int32_t targetPlatform)
    : Transfer(flags), m_TargetPlatform(targetPlatform)
{
}

bool StreamWriteTransfer::BeginField(const char*, const char*, uint32_t)
{
    return true;
}

void StreamWriteTransfer::EndField() {}

bool StreamWriteTransfer::BeginArray(int32_t& size, uint32_t)
{
    m_Cursor.Write(&size, 4);
    return true;
}

void StreamWriteTransfer::EndArray() {}

void StreamWriteTransfer::Align()
{
    m_Cursor.Align();
}

void StreamWriteTransfer::SetVersion(int32_t) {}

void StreamWriteTransfer::ValueBool(bool& value)
{
    const uint8_t byte = value ? 1 : 0;
    m_Cursor.Write(&byte, 1);
}
void StreamWriteTransfer::ValueInt8(int8_t& value) { m_Cursor.Write(&value, 1); }
void StreamWriteTransfer::ValueUInt8(uint8_t& value) { m_Cursor.Write(&value, 1); }
void StreamWriteTransfer::ValueInt16(int16_t& value) { m_Cursor.Write(&value, 2); }
void StreamWriteTransfer::ValueUInt16(uint16_t& value) { m_Cursor.Write(&value, 2); }
void StreamWriteTransfer::ValueInt32(int32_t& value) { m_Cursor.Write(&value, 4); }
void StreamWriteTransfer::ValueUInt32(uint32_t& value) { m_Cursor.Write(&value, 4); }
void StreamWriteTransfer::ValueInt64(int64_t& value) { m_Cursor.Write(&value, 8); }
void StreamWriteTransfer::ValueUInt64(uint64_t& value) { m_Cursor.Write(&value, 8); }
void StreamWriteTransfer::ValueFloat(float& value) { m_Cursor.Write(&value, 4); }
void StreamWriteTransfer::ValueDouble(double& value) { m_Cursor.Write(&value, 8); }

void StreamWriteTransfer::ValueString(EngineString& value)
{
    const int32_t length = int32_t(value.size());
    m_Cursor.Write(&length, 4);
    m_Cursor.WriteBytes(value.data(), value.size());
}

void StreamWriteTransfer::ValueBytes(void* data, size_t byteCount)
{
    m_Cursor.WriteBytes(data, byteCount);
}

void StreamWriteTransfer::WriteDirect(const void* source, size_t size)
{
    m_Cursor.WriteBytes(source, size);
}

void StreamWriteTransfer::TransferTypelessData(int32_t size)
{
    m_Cursor.Write(&size, 4);
}

void StreamWriteTransfer::TransferTypelessDataBytes(int32_t size, const void* source)
{
    if (size > 0)
        m_Cursor.WriteBytes(source, size_t(size));
    m_Cursor.Align();
}

void StreamWriteTransfer::ValueArrayElements(void* values, int32_t count, TransferValueKind kind, const char*, uint32_t)
{
    if (count <= 0)
        return;
    if (kind == TransferValueKind::kBool)
    {
        // Bools are written as 0 or 1 whatever their bytes hold.
        const bool* flags = static_cast<const bool*>(values);
        for (int32_t i = 0; i < count; ++i)
        {
            const uint8_t byte = flags[i] ? 1 : 0;
            m_Cursor.Write(&byte, 1);
        }
        return;
    }
    m_Cursor.WriteBytes(values, size_t(count) * TransferValueWidth(kind));
}
