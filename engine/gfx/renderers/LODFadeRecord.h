// LODFadeRecord: what one camera currently shows of the LOD groups of one LOD selection
// manager: per group slot the mask of shown LOD levels (bit k: level k) and the fade value of
// its transition, plus the start-up-clock time of the last granted computation. Slot 0 stands
// for "no group" and always holds mask 0 and fade 0. The manager keeps one record per culling
// camera, keeps the slots in step with its group table (append, swap-remove, reserve, reset)
// and hands the arrays to the camera as a LODFadeView, valid until the next AppendSlot,
// ReserveSlots or the record's destruction.
//
// A computation is granted at most once per 0.001 s (the float 0.001 widened to double,
// compared in double); a record expires when the time since the last granted computation,
// converted to float, exceeds the manager's threshold. Main thread only (the thread that culls
// cameras and registers groups); culling jobs only read through views. No operation reports
// failure; slot indices are the caller's to keep valid.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Containers/DynamicArray.h"

#include <cstdint>

namespace Nuvra
{
class Camera;
}

struct LODFadeView
{
    uint8_t* lodMasks = nullptr;
    float* fadeValues = nullptr;
    uint64_t slotCount = 0;
};

class LODFadeRecord
{
public:
    // The least time between two granted computations.
    static constexpr double kMinimumComputeInterval = double(0.001f);

    // A record of camera with slotCount (at least 1) slots, every mask 0 and fade 0.0, in a
    // block of its own under label (alignment 16).
    static LODFadeRecord* Create(const Nuvra::Camera* camera, uint64_t slotCount, MemLabel label);
    // Frees the fade values, the masks, then the block, under the label of its creation.
    static void Destroy(LODFadeRecord* record);

    // Fills view; true (and now stamped) when more than the minimum interval passed since the
    // last granted computation. The clock is GetTimeSinceStartup; the At form takes now.
    bool BeginCompute(LODFadeView& view);
    bool BeginComputeAt(LODFadeView& view, double now);
    // Whether the time since the last granted computation, as a float, exceeds threshold.
    bool IsExpired(float threshold) const;
    bool IsExpiredAt(float threshold, double now) const;

    void AppendSlot();
    // Slot index takes the last slot's values; both arrays lose their last slot.
    void RemoveSlotSwap(uint64_t index);
    void ReserveSlots(uint64_t slotCount);
    // Back to slot 0 alone; buffers, capacities and slot 0 stay.
    void ResetSlots();

    const Nuvra::Camera* GetCamera() const { return m_Camera; }
    double GetLastComputeTime() const { return m_LastComputeTime; }
    DynamicArray<uint8_t>& GetLODMasks() { return m_LODMasks; }
    DynamicArray<float>& GetFadeValues() { return m_FadeValues; }
    const DynamicArray<uint8_t>& GetLODMasks() const { return m_LODMasks; }
    const DynamicArray<float>& GetFadeValues() const { return m_FadeValues; }

private:
    LODFadeRecord(const Nuvra::Camera* camera, MemLabel label);

    const Nuvra::Camera* m_Camera;
    double m_LastComputeTime;
    DynamicArray<uint8_t> m_LODMasks;
    DynamicArray<float> m_FadeValues;
    MemLabel m_Label;
};
