// LOD fade records driven the way the LOD selection manager uses them: creation per camera,
// the compute gate, expiry, and the slots following the manager's group table.
#include "engine/gfx/renderers/LODFadeRecord.h"

#include "engine/core/Allocator/MemLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// The manager's side of the protocol: its record list and the calls it makes.
class ManagerPlayer
{
public:
    explicit ManagerPlayer(uint64_t groupCount) : m_GroupCount(groupCount) {}
    ~ManagerPlayer()
    {
        for (LODFadeRecord* record : m_Records)
            LODFadeRecord::Destroy(record);
    }

    bool ComputeForCamera(const Nuvra::Camera* camera, double now, LODFadeView& view)
    {
        LODFadeRecord* record = Find(camera);
        if (record == nullptr)
        {
            record = LODFadeRecord::Create(camera, m_GroupCount, kMemDefault);
            m_Records.push_back(record);
        }
        const bool computed = record->BeginComputeAt(view, now);
        if (computed)
        {
            // The selection writes slots 1 .. n - 1 and clears slot 0's fade.
            for (uint64_t i = 1; i < view.slotCount; ++i)
            {
                view.lodMasks[i] = uint8_t(1u << (i % 8));
                view.fadeValues[i] = 0.5f;
            }
            view.fadeValues[0] = 0.0f;
        }
        return computed;
    }
    void RemoveExpiredCameras(double now)
    {
        for (size_t i = 0; i < m_Records.size();)
        {
            if (m_Records[i]->IsExpiredAt(0.5f, now))
            {
                LODFadeRecord::Destroy(m_Records[i]);
                m_Records[i] = m_Records.back();
                m_Records.pop_back();
            }
            else
            {
                ++i;
            }
        }
    }
    void AddGroup()
    {
        ++m_GroupCount;
        for (LODFadeRecord* record : m_Records)
            record->AppendSlot();
    }
    LODFadeRecord* Find(const Nuvra::Camera* camera)
    {
        for (LODFadeRecord* record : m_Records)
            if (record->GetCamera() == camera)
                return record;
        return nullptr;
    }
    size_t RecordCount() const { return m_Records.size(); }

private:
    uint64_t m_GroupCount;
    std::vector<LODFadeRecord*> m_Records;
};

const Nuvra::Camera* CameraAt(uintptr_t address)
{
    return reinterpret_cast<const Nuvra::Camera*>(address);
}

TEST(LODFadeRecordTest, ComputationIsGrantedOnlyAfterMoreThanTheIntervalAndExpiresInFloat)
{
    ManagerPlayer manager(1);
    LODFadeView view;
    // A new record of a table with entry 0 alone: one slot, mask 0, fade 0.
    EXPECT_TRUE(manager.ComputeForCamera(CameraAt(0x100), 10.0, view));
    ASSERT_EQ(view.slotCount, 1u);
    EXPECT_EQ(view.lodMasks[0], 0);
    EXPECT_EQ(view.fadeValues[0], 0.0f);
    LODFadeRecord* record = manager.Find(CameraAt(0x100));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetLastComputeTime(), 10.0);

    // Within the interval and at exactly it: refused, the stamp kept, the view still filled.
    LODFadeView again;
    EXPECT_FALSE(record->BeginComputeAt(again, 10.0005));
    EXPECT_EQ(again.lodMasks, view.lodMasks);
    EXPECT_EQ(record->GetLastComputeTime(), 10.0);
    EXPECT_TRUE(record->BeginComputeAt(again, 10.002));
    // From a new record's stamp 0 the difference is exact: 0.0010000000474974513 is refused.
    LODFadeRecord* gate = LODFadeRecord::Create(CameraAt(0x300), 1, kMemDefault);
    EXPECT_FALSE(gate->BeginComputeAt(again, 0.0010000000474974513));
    EXPECT_EQ(gate->GetLastComputeTime(), 0.0);
    EXPECT_TRUE(gate->BeginComputeAt(again, std::nextafter(0.0010000000474974513, 1.0)));
    LODFadeRecord::Destroy(gate);

    // Expiry compares the float difference with the threshold: equal is not expired.
    const double stamp = record->GetLastComputeTime();
    EXPECT_FALSE(record->IsExpiredAt(0.5f, stamp + 0.5));
    EXPECT_TRUE(record->IsExpiredAt(0.5f, stamp + 0.5001));
    // A record never granted compares the clock's whole reading.
    LODFadeRecord* fresh = LODFadeRecord::Create(CameraAt(0x200), 1, kMemDefault);
    EXPECT_FALSE(fresh->IsExpiredAt(0.5f, 0.25));
    EXPECT_TRUE(fresh->IsExpiredAt(0.5f, 0.75));
    LODFadeRecord::Destroy(fresh);

    // An expired camera culling again gets a fresh record.
    manager.AddGroup();
    manager.ComputeForCamera(CameraAt(0x100), 11.0, view);
    EXPECT_EQ(view.lodMasks[1], 2);
    manager.RemoveExpiredCameras(20.0);
    EXPECT_EQ(manager.RecordCount(), 0u);
    EXPECT_TRUE(manager.ComputeForCamera(CameraAt(0x100), 20.0, view));
    EXPECT_EQ(view.slotCount, 2u);
}

TEST(LODFadeRecordTest, SlotsFollowTheGroupTable)
{
    LODFadeRecord* record = LODFadeRecord::Create(CameraAt(0x10), 4, kMemDefault);
    EXPECT_EQ(record->GetLODMasks().capacity(), 4u);
    for (uint8_t i = 1; i < 4; ++i)
    {
        record->GetLODMasks()[i] = uint8_t(i * 3);
        record->GetFadeValues()[i] = 0.25f * i;
    }
    // Full at capacity 4: one more slot doubles to 8, the new slot cleared.
    record->AppendSlot();
    EXPECT_EQ(record->GetLODMasks().capacity(), 8u);
    EXPECT_EQ(record->GetFadeValues().capacity(), 8u);
    EXPECT_EQ(record->GetLODMasks()[4], 0);
    EXPECT_EQ(record->GetFadeValues()[4], 0.0f);
    // Five slots reset to slot 0 alone, capacity kept.
    record->ResetSlots();
    EXPECT_EQ(record->GetLODMasks().size(), 1u);
    EXPECT_EQ(record->GetFadeValues().size(), 1u);
    EXPECT_EQ(record->GetLODMasks().capacity(), 8u);
    EXPECT_EQ(record->GetLODMasks()[0], 0);
    LODFadeRecord::Destroy(record);

    struct Case
    {
        uint64_t removed;
        std::vector<uint8_t> masks;
        std::vector<float> fades;
    };
    for (const Case& c : {Case{2, {0, 3, 9}, {0, 0.25f, 0.75f}}, Case{3, {0, 3, 6}, {0, 0.25f, 0.5f}}})
    {
        SCOPED_TRACE(c.removed);
        LODFadeRecord* four = LODFadeRecord::Create(CameraAt(0x20), 4, kMemDefault);
        for (uint8_t i = 1; i < 4; ++i)
        {
            four->GetLODMasks()[i] = uint8_t(i * 3);
            four->GetFadeValues()[i] = 0.25f * i;
        }
        four->RemoveSlotSwap(c.removed);
        EXPECT_EQ(std::vector<uint8_t>(four->GetLODMasks().begin(), four->GetLODMasks().end()), c.masks);
        EXPECT_EQ(std::vector<float>(four->GetFadeValues().begin(), four->GetFadeValues().end()), c.fades);
        // Reserving no more than the capacity changes nothing; more keeps every value.
        const uint8_t* before = four->GetLODMasks().data();
        four->ReserveSlots(2);
        EXPECT_EQ(four->GetLODMasks().data(), before);
        four->ReserveSlots(64);
        EXPECT_GE(four->GetLODMasks().capacity(), 64u);
        EXPECT_EQ(std::vector<uint8_t>(four->GetLODMasks().begin(), four->GetLODMasks().end()), c.masks);
        LODFadeRecord::Destroy(four);
    }
}
} // namespace
