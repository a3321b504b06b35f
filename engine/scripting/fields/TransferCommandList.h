// TransferCommandList: a growable array of TransferCommand in one buffer, with its memory label,
// count, capacity and the depth-error-reported flag of the build that fills it. The capacity's
// top bit marks a buffer the list does not own (never freed). Adding to a full list doubles the
// capacity (from 1). A list belongs to one thread while it is built; a list copied into a
// published ScriptTransferCache is only read afterwards.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/scripting/fields/TransferCommand.h"

#include <cstdint>

class TransferCommandList
{
public:
    static constexpr uint32_t kNotOwnedBit = 0x80000000u;

    explicit TransferCommandList(MemLabel label = kMemSerialization) : m_Label(label) {}
    // Over a buffer the list does not own (capacity commands); it is never freed or grown
    // beyond it (adding to a full unowned list moves it to an owned buffer).
    TransferCommandList(TransferCommand* buffer, uint32_t capacity, MemLabel label);
    ~TransferCommandList();
    TransferCommandList(const TransferCommandList&) = delete;
    TransferCommandList& operator=(const TransferCommandList&) = delete;

    void Add(const TransferCommand& command);
    // Appends count commands.
    void Append(const TransferCommand* commands, int32_t count);
    // Replaces the content with a copy of source that reserves exactly source's count.
    void CopyFrom(const TransferCommandList& source);
    void Clear();

    const TransferCommand* begin() const { return m_Buffer; }
    const TransferCommand* end() const { return m_Buffer + m_Count; }
    const TransferCommand& operator[](int32_t index) const { return m_Buffer[index]; }
    int32_t GetCount() const { return static_cast<int32_t>(m_Count); }
    uint32_t GetCapacity() const { return m_Capacity & ~kNotOwnedBit; }
    bool OwnsBuffer() const { return (m_Capacity & kNotOwnedBit) == 0; }
    MemLabel GetLabel() const { return m_Label; }

    bool HasReportedDepthError() const { return m_DepthErrorReported; }
    void SetReportedDepthError(bool reported) { m_DepthErrorReported = reported; }

private:
    void Reserve(uint32_t capacity);

    TransferCommand* m_Buffer = nullptr;
    MemLabel m_Label;
    uint32_t m_Count = 0;
    uint32_t m_Capacity = 0;
    bool m_DepthErrorReported = false;
};
