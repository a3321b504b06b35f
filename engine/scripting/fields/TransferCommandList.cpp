/*
 * Keeps commands in raw memory and copies them into place with placement new. Growth goes through
 * Reserve, which also turns a borrowed buffer into an owned one; Clear frees only what the list
 * owns.
 */
#include "engine/scripting/fields/TransferCommandList.h"

#include "engine/core/Allocator/MemoryManager.h"

#include <algorithm>
#include <new>

TransferCommandList::TransferCommandList(TransferCommand* buffer, uint32_t capacity, MemLabel label)
    : m_Buffer(buffer), m_Label(label), m_Capacity(capacity | kNotOwnedBit)
{
}

TransferCommandList::~TransferCommandList()
{
    Clear();
}

void TransferCommandList::Clear()
{
    if (m_Buffer != nullptr && OwnsBuffer())
        FreeMemory(m_Buffer, m_Label);
    // A borrowed buffer keeps its capacity, so the list can be refilled in place.
    if (OwnsBuffer())
    {
        m_Buffer = nullptr;
        m_Capacity = 0;
    }
    m_Count = 0;
}

void TransferCommandList::Reserve(uint32_t capacity)
{
    // A borrowed buffer is replaced even when the request would fit.
    if (capacity <= GetCapacity() && OwnsBuffer())
        return;
    // Commands are trivially copyable: moved with their bytes.
    auto* buffer = static_cast<TransferCommand*>(
        AllocateMemory(sizeof(TransferCommand) * capacity, alignof(TransferCommand), m_Label, 0, __FILE__, __LINE__));
    for (uint32_t i = 0; i < m_Count; ++i)
        new (&buffer[i]) TransferCommand(m_Buffer[i]);
    if (m_Buffer != nullptr && OwnsBuffer())
        FreeMemory(m_Buffer, m_Label);
    m_Buffer = buffer;
    m_Capacity = capacity;
}

void TransferCommandList::Add(const TransferCommand& command)
{
    // From empty, capacities run 1, 2, 4, 8; a full borrowed buffer of 4 moves to an owned one of
    // 8.
    if (m_Count == GetCapacity())
        Reserve(m_Count == 0 ? 1 : m_Count * 2);
    new (&m_Buffer[m_Count]) TransferCommand(command);
    ++m_Count;
}

void TransferCommandList::Append(const TransferCommand* commands, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        Add(commands[i]);
}

void TransferCommandList::CopyFrom(const TransferCommandList& source)
{
    Clear();
    // Set before the early return so that an empty source still passes its flag on.
    m_DepthErrorReported = source.m_DepthErrorReported;
    if (source.m_Count == 0)
        return;
    Reserve(source.m_Count);
    for (uint32_t i = 0; i < source.m_Count; ++i)
        new (&m_Buffer[i]) TransferCommand(source.m_Buffer[i]);
    m_Count = source.m_Count;
}
