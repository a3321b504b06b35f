// The blob kind of the runtime's transfers: a `Transfer` whose leaf values go to a
// `RelocatableBlobWriter` at their natural alignment, tracking each open block's fill so the
// records' padding (before a 16-byte vector, between array elements) can be written as zeros and
// the blob keeps the records' in-memory layout. Used only through `ConstantTransfer`.
#pragma once

#include "engine/core/Objects/Transfer.h"
#include "engine/serialize/RelocatableBlobWriter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvin
{
namespace internal
{

class BlobTransfer final : public Transfer
{
public:
    explicit BlobTransfer(RelocatableBlobWriter& writer) : Transfer(0), m_Writer(writer) {}

    RelocatableBlobWriter& GetWriter() { return m_Writer; }

    void BeginBlock(size_t size, const void* source, size_t alignment)
    {
        m_Writer.BeginBlock(size, source, alignment);
        m_Used.push_back(0);
    }
    void EndBlock()
    {
        m_Writer.EndBlock();
        if (!m_Used.empty())
            m_Used.pop_back();
    }
    // A pointer field; the caller begins the target's block when it has one.
    void WritePointer(bool hasTarget, size_t alignment)
    {
        RelocatableBlobWriter::OffsetPointerInfo info{};
        m_Writer.WriteOffsetPointer(hasTarget, info, alignment);
        if (!m_Used.empty())
            m_Used.back() = AlignUp(m_Used.back(), 8) + 16;
    }
    // Zeros up to `offset` of the current block.
    void PadTo(size_t offset)
    {
        if (m_Used.empty())
            return;
        while (m_Used.back() < offset)
        {
            if (m_Used.back() % 4 == 0 && offset - m_Used.back() >= 4)
                WriteWord(4);
            else
                WriteWord(1);
        }
    }
    void AlignTo(size_t alignment)
    {
        if (!m_Used.empty())
            PadTo(AlignUp(m_Used.back(), alignment));
    }

    bool IsReading() const override { return false; }
    bool IsWriting() const override { return true; }
    bool BeginField(const char*, const char*, uint32_t) override { return true; }
    void EndField() override {}
    bool BeginArray(int32_t&, uint32_t) override { return true; }
    void EndArray() override {}
    void Align() override {}
    void SetVersion(int32_t) override {}

    void ValueBool(bool& value) override { Put8(value ? 1 : 0); }
    void ValueInt8(int8_t& value) override { Put8(uint8_t(value)); }
    void ValueUInt8(uint8_t& value) override { Put8(value); }
    void ValueInt16(int16_t&) override {}
    void ValueUInt16(uint16_t&) override {}
    void ValueInt32(int32_t& value) override { Put32(uint32_t(value)); }
    void ValueUInt32(uint32_t& value) override { Put32(value); }
    void ValueInt64(int64_t& value) override { Put64(uint64_t(value)); }
    void ValueUInt64(uint64_t& value) override { Put64(value); }
    void ValueFloat(float& value) override
    {
        uint32_t bits;
        memcpy(&bits, &value, 4);
        Put32(bits);
    }
    void ValueDouble(double& value) override
    {
        uint64_t bits;
        memcpy(&bits, &value, 8);
        Put64(bits);
    }
    void ValueString(EngineString&) override {}
    void ValueBytes(void*, size_t) override {}

private:
    static size_t AlignUp(size_t value, size_t alignment) { return (value + alignment - 1) / alignment * alignment; }
    void Advance(size_t size)
    {
        if (!m_Used.empty())
            m_Used.back() = AlignUp(m_Used.back(), size) + size;
    }
    void WriteWord(size_t size)
    {
        if (size == 4)
            Put32(0);
        else
            Put8(0);
    }
    void Put8(uint8_t value)
    {
        m_Writer.WriteUInt8(value);
        Advance(1);
    }
    void Put32(uint32_t value)
    {
        m_Writer.WriteUInt32(value);
        Advance(4);
    }
    void Put64(uint64_t value)
    {
        m_Writer.WriteUInt64(value);
        Advance(8);
    }

    RelocatableBlobWriter& m_Writer;
    std::vector<size_t> m_Used;
};

} // namespace internal
} // namespace quorvin
