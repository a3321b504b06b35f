// `StreamWriteTransfer`: the streamed binary write, the exact inverse of `StreamReadTransfer`
// (same layout, the writer's byte order). Persistent pointers with kTransferSerializedFileIO are
// written as (file ID, path ID) through the persistent manager, otherwise as the instance ID
// followed by eight zero bytes.
//
// Calling order: construct with the flags and the target platform (-2 = the running player);
// `GetCursor().Begin(sink)`; `object.TransferFields(transfer)`; `GetCursor().CompleteWriting()`
// answers whether the sink kept everything; `GetCursor().GetPosition()` is the size written.
// One object per transfer object; one thread.
#pragma once

#include "engine/serialize/BlockWriteCursor.h"

#include "engine/core/Objects/Transfer.h"

#include <cstddef>
#include <cstdint>

class StreamWriteTransfer : public Transfer
{
public:
    enum { kRunningPlayerPlatform = -2 };

    explicit StreamWriteTransfer(uint32_t flags, int32_t targetPlatform = kRunningPlayerPlatform);

    BlockWriteCursor& GetCursor() { return m_Cursor; }
    int32_t GetTargetPlatform() const { return m_TargetPlatform; }

    bool IsReading() const override { return false; }
    bool IsWriting() const override { return true; }

    bool BeginField(const char* name, const char* typeName, uint32_t metaFlags) override;
    void EndField() override;
    bool BeginArray(int32_t& size, uint32_t metaFlags) override;
    void EndArray() override;
    void Align() override;
    void SetVersion(int32_t version) override;

    void ValueBool(bool& value) override;
    void ValueInt8(int8_t& value) override;
    void ValueUInt8(uint8_t& value) override;
    void ValueInt16(int16_t& value) override;
    void ValueUInt16(uint16_t& value) override;
    void ValueInt32(int32_t& value) override;
    void ValueUInt32(uint32_t& value) override;
    void ValueInt64(int64_t& value) override;
    void ValueUInt64(uint64_t& value) override;
    void ValueFloat(float& value) override;
    void ValueDouble(double& value) override;
    void ValueString(EngineString& value) override;
    void ValueBytes(void* data, size_t byteCount) override;
    // The run written as one block of bytes.
    void ValueArrayElements(void* values, int32_t count, TransferValueKind kind, const char* typeName,
                            uint32_t metaFlags) override;

    // Raw bytes of a block of plain data.
    void WriteDirect(const void* source, size_t size);
    // Typeless data: the int32 byte count, then the bytes followed by alignment.
    void TransferTypelessData(int32_t size);
    void TransferTypelessDataBytes(int32_t size, const void* source);

private:
    BlockWriteCursor m_Cursor;
    int32_t m_TargetPlatform;
};
