/*
 * Keeps a level mask and a fade value per slot for one camera and rations how often they are
 * recomputed. Create builds the record in a labelled block and Destroy takes it apart; between
 * them the slot methods change both arrays alike, so an index means the same group in each.
 * BeginCompute stamps the time from which IsExpired later measures.
 */
#include "engine/gfx/renderers/LODFadeRecord.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Utilities/Clock.h"

#include <new>

LODFadeRecord::LODFadeRecord(const Nuvra::Camera* camera, MemLabel label)
    : m_Camera(camera), m_LastComputeTime(0.0), m_LODMasks(label), m_FadeValues(label), m_Label(label)
{
}

LODFadeRecord* LODFadeRecord::Create(const Nuvra::Camera* camera, uint64_t slotCount, MemLabel label)
{
    void* block = NewWithLabel(sizeof(LODFadeRecord), label, nullptr, 16, __FILE__, __LINE__);
    LODFadeRecord* record = new (block) LODFadeRecord(camera, label);
    const size_t count = size_t(slotCount);
    try
    {
        record->m_LODMasks.Reserve(count);
        record->m_LODMasks.Resize(count);
        record->m_FadeValues.Reserve(count);
        record->m_FadeValues.Resize(count);
    }
    catch (...)
    {
        // The masks go with the record; the block is freed before the failure passes on.
        record->~LODFadeRecord();
        DeleteWithLabel(block, label, nullptr);
        throw;
    }
    for (size_t i = 0; i < count; ++i)
    {
        record->m_LODMasks[i] = 0;
        record->m_FadeValues[i] = 0.0f;
    }
    return record;
}

void LODFadeRecord::Destroy(LODFadeRecord* record)
{
    if (record == nullptr)
        return;
    // Copied out first because the label lives inside the record and is still needed to free the
    // block after the destructor has run.
    const MemLabel label = record->m_Label;
    // Fade values first, then masks, then the block.
    record->m_FadeValues.ClearDealloc();
    record->m_LODMasks.ClearDealloc();
    record->~LODFadeRecord();
    FreeMemory(record, label);
}

bool LODFadeRecord::BeginCompute(LODFadeView& view)
{
    return BeginComputeAt(view, GetTimeSinceStartup());
}

bool LODFadeRecord::BeginComputeAt(LODFadeView& view, double now)
{
    // Filled before the time test, so a refused caller still gets the arrays with the previous
    // result.
    view.lodMasks = m_LODMasks.data();
    view.fadeValues = m_FadeValues.data();
    view.slotCount = uint64_t(m_LODMasks.size());
    // The comparison is strict and the stamp starts at 0.0, so a new record asked at time 0 is
    // refused.
    if (now - m_LastComputeTime > kMinimumComputeInterval)
    {
        m_LastComputeTime = now;
        return true;
    }
    return false;
}

bool LODFadeRecord::IsExpired(float threshold) const
{
    return IsExpiredAt(threshold, GetTimeSinceStartup());
}

bool LODFadeRecord::IsExpiredAt(float threshold, double now) const
{
    const float elapsed = float(now - m_LastComputeTime);
    return elapsed > threshold;
}

void LODFadeRecord::AppendSlot()
{
    m_LODMasks.PushBack(0);
    m_FadeValues.PushBack(0.0f);
}

void LODFadeRecord::RemoveSlotSwap(uint64_t index)
{
    // Needs at least one slot. Removing slot 2 of 5 copies slot 4 into it and leaves 4 slots;
    // removing the last slot copies it onto itself before the cut.
    const size_t last = m_LODMasks.size() - 1;
    m_LODMasks[size_t(index)] = m_LODMasks[last];
    m_FadeValues[size_t(index)] = m_FadeValues[last];
    m_LODMasks.Resize(last);
    m_FadeValues.Resize(last);
}

void LODFadeRecord::ReserveSlots(uint64_t slotCount)
{
    m_LODMasks.Reserve(size_t(slotCount));
    m_FadeValues.Reserve(size_t(slotCount));
}

void LODFadeRecord::ResetSlots()
{
    m_LODMasks.Resize(1);
    m_FadeValues.Resize(1);
}
