/*
 * Runs the tree wind manager through frames of a fake clock and checks both the wind a tree gets
 * and the property block filled from it. Each test loads an asset to register its wind, then pairs
 * `Update(time)` with `UpdateTreeWind`, which hands back the shared wind, a local one or null and
 * keeps the tree's phases and slot up to date. The manager is one object for the whole process, so
 * times are relative to `scene.start` and counts to a value read beforehand.
 */
#include "tests/engine/modules/terrain/wind/WindTestSupport.h"

#include "engine/gfx/materials/PropertyBlock.h"

#include <gtest/gtest.h>

using Nuvra::SpeedTreeLocalWind;
using Nuvra::SpeedTreeWind;
using Nuvra::SpeedTreeWindManager;
using Nuvra::SpeedTreeWindPhases;

namespace
{
// Answers -1 for a vector the block does not hold, so a missing entry cannot pass for a stored 0.
float ValueOf(const PropertyBlock& block, int vector, int component)
{
    const float* v = block.GetVector(Nuvra::GetWindVectorPropertyID(vector));
    return v != nullptr ? v[component] : -1.0f;
}

float Enabled(const PropertyBlock& block)
{
    const float* v = block.GetFloat(Nuvra::GetWindEnabledPropertyID());
    return v != nullptr ? *v : -1.0f;
}

TEST(TreeWindManagerTest, WithoutAZoneATreeRendersWithNoWind)
{
    WindScene scene;
    SpeedTreeWindManager& manager = SpeedTreeWindManager::Get();
    SpeedTreeWindAsset* asset = scene.Asset();
    // Loading twice must not register the wind twice: the one destruction at the end has to remove
    // it completely.
    asset->OnAfterLoad(0);
    asset->OnAfterLoad(0);
    EXPECT_TRUE(manager.IsRegistered(&asset->GetWind()));

    SpeedTreeWindPhases phases;
    SpeedTreeLocalWind* slot = nullptr;
    const AABB bounds(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    PropertyBlock block;
    // The second argument of `SetWindProperties` is false in the first frame and true in the next
    // two; the block must not grow with the repeats.
    for (int frame = 1; frame <= 3; ++frame)
    {
        manager.Update(scene.start + float(frame));
        const SpeedTreeWind* wind = manager.UpdateTreeWind(phases, slot, bounds, asset);
        EXPECT_EQ(wind, nullptr);
        EXPECT_EQ(slot, nullptr);
        Nuvra::SetWindProperties(block, frame > 1, false, wind, phases);
    }
    // One enabled float and 15 vectors make 16 entries, and 1 + 15 x 4 = 61 words.
    EXPECT_EQ(block.GetEntryCount(), 16u);
    EXPECT_EQ(block.GetWordCount(), 61u);
    EXPECT_EQ(Enabled(block), 0.0f);
    // The hash stays at the empty value although the block holds 16 entries, because none of them
    // carries wind.
    EXPECT_EQ(block.GetHash(), PropertyBlock::GetEmptyHash());
    for (float phase : phases.phases)
        EXPECT_EQ(phase, 0.0f);

    // The address is taken while the asset still exists, since `GetWind` cannot be called on it
    // after the destruction.
    const SpeedTreeWind* registered = &asset->GetWind();
    DestroyObjectHighLevel(asset, true);
    EXPECT_FALSE(manager.IsRegistered(registered)) << "destruction unregisters";
}

TEST(TreeWindManagerTest, ADirectionalZoneEasesTheSharedWindInFromCalm)
{
    WindScene scene;
    SpeedTreeWindManager& manager = SpeedTreeWindManager::Get();
    WindZone& zone = scene.Zone(WindZone::kDirectional, Vector3f(0, 0, 0), 1.0f);
    ASSERT_TRUE(zone.IsInList());
    SpeedTreeWindAsset* asset = scene.Asset();
    // With the same rate at all ten levels the mix is 2 whatever the strength, so phase 0 can be
    // checked as 2 x seconds while the strength is still easing.
    for (int k = 0; k < 10; ++k)
        asset->GetWind().m_Params.m_afOscillation[0][k] = 2.0f;
    asset->OnAfterLoad(0);

    SpeedTreeWindPhases phases;
    SpeedTreeLocalWind* slot = nullptr;
    const AABB bounds(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    PropertyBlock block;
    // The first request marks the wind; from the next frame it eases towards strength 1 over the
    // strength response (5 s), along the zone's forward axis.
    const SpeedTreeWind* wind = manager.UpdateTreeWind(phases, slot, bounds, asset);
    ASSERT_EQ(wind, &asset->GetWind());
    EXPECT_EQ(phases.phases[0], 0.0f);
    struct Row
    {
        float seconds;
        float strength;
    };
    // Smoothstep of t = seconds / 5: at 1 s, t = 0.2 gives 0.04 x (3 - 0.4) = 0.104; at 4 s, t =
    // 0.8 gives 0.64 x 1.4 = 0.896. From 5 s on the strength stays at 1.
    const Row rows[] = {{1.0f, 0.104f}, {2.5f, 0.5f}, {4.0f, 0.896f}, {6.0f, 1.0f}, {7.0f, 1.0f}};
    float previous = 0.0f;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.seconds);
        manager.Update(scene.start + row.seconds);
        wind = manager.UpdateTreeWind(phases, slot, bounds, asset);
        ASSERT_EQ(wind, &asset->GetWind());
        EXPECT_NEAR(wind->GetCurrentStrength(), row.strength, 1e-5f);
        // Phases of channel 0 grow at 2 a second.
        EXPECT_NEAR(phases.phases[0], 2.0f * row.seconds, 1e-3f);
        EXPECT_GE(wind->GetCurrentStrength(), previous);
        previous = wind->GetCurrentStrength();
        Nuvra::SetWindProperties(block, true, false, wind, phases);
        EXPECT_EQ(Enabled(block), 1.0f);
        EXPECT_NEAR(ValueOf(block, SpeedTreeWind::kWindVector, 3), row.strength, 1e-5f);
        EXPECT_EQ(ValueOf(block, SpeedTreeWind::kWindGlobal, 0), phases.phases[0]);
    }
    EXPECT_EQ(wind->GetCurrentDirection()[2], 1.0f);
    EXPECT_NE(block.GetHash(), PropertyBlock::GetEmptyHash());

    // Asking twice in one frame accumulates once.
    const float once = phases.phases[0];
    // No `Update` lies between the two requests, so the manager's time is unchanged and the phases
    // must be too.
    manager.UpdateTreeWind(phases, slot, bounds, asset);
    EXPECT_EQ(phases.phases[0], once);

    // A billboard block: four entries, no phase in the global vector.
    PropertyBlock billboard;
    Nuvra::SetWindProperties(billboard, false, true, wind, phases);
    // One float and three vectors: 1 + 3 x 4 = 13 words. Phase 0 is about 14 by now, so the 0 read
    // from the global vector below is written on purpose.
    EXPECT_EQ(billboard.GetWordCount(), 13u);
    EXPECT_EQ(ValueOf(billboard, SpeedTreeWind::kWindGlobal, 0), 0.0f);
    EXPECT_EQ(ValueOf(billboard, SpeedTreeWind::kWindVector, 2), 1.0f);
    PropertyBlock copied;
    Nuvra::CopyBillboardWindProperties(copied, block);
    // Copying out of the full 16-entry block takes the four billboard entries, drops the phase in
    // component 0 of the global vector and keeps component 1.
    EXPECT_EQ(copied.GetEntryCount(), 4u);
    EXPECT_EQ(Enabled(copied), 1.0f);
    EXPECT_EQ(ValueOf(copied, SpeedTreeWind::kWindGlobal, 0), 0.0f);
    EXPECT_EQ(ValueOf(copied, SpeedTreeWind::kWindGlobal, 1), ValueOf(block, SpeedTreeWind::kWindGlobal, 1));
    // The copy leaves the hash at the empty value even though the copied enabled flag is 1.
    EXPECT_EQ(copied.GetHash(), PropertyBlock::GetEmptyHash());

    // Clearing: the values go to 0 and the hash to the empty value.
    Nuvra::SetWindProperties(block, true, false, nullptr, phases);
    EXPECT_EQ(Enabled(block), 0.0f);
    EXPECT_EQ(ValueOf(block, SpeedTreeWind::kWindVector, 2), 0.0f);
    EXPECT_EQ(block.GetHash(), PropertyBlock::GetEmptyHash());
}

TEST(TreeWindManagerTest, ASphericalZoneGivesALocalWindUntilTheTreeHasLeftAndSettled)
{
    WindScene scene;
    SpeedTreeWindManager& manager = SpeedTreeWindManager::Get();
    scene.Zone(WindZone::kSpherical, Vector3f(0, 0, 0), 1.0f, 10.0f);
    SpeedTreeWindAsset* asset = scene.Asset();
    asset->OnAfterLoad(0);
    // Local winds of other tests would count too, so the checks compare with this number and not
    // with 0.
    const size_t before = manager.GetLocalWindCount();

    // At x = 3 the tree is within the zone's radius of 10, and "away from the centre" is +x. The
    // other box, at x = 1000, is far out of reach.
    const AABB inside(Vector3f(3, 0, 0), Vector3f(1, 1, 1));
    const AABB outside(Vector3f(1000, 0, 0), Vector3f(1, 1, 1));
    // Phases and slot belong to one tree; the manager writes both, so each tree needs its own
    // pair.
    SpeedTreeWindPhases phases, otherPhases;
    SpeedTreeLocalWind* slot = nullptr;
    SpeedTreeLocalWind* otherSlot = nullptr;
    // Entering: a local wind in the same frame, blowing away from the zone's centre.
    const SpeedTreeWind* wind = manager.UpdateTreeWind(phases, slot, inside, asset);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(wind, &slot->wind);
    EXPECT_EQ(manager.GetLocalWindCount(), before + 1);
    EXPECT_GT(wind->GetTargetDirection()[0], 0.9f);
    // A second tree of the same asset outside the zone gets no wind.
    EXPECT_EQ(manager.UpdateTreeWind(otherPhases, otherSlot, outside, asset), nullptr);
    EXPECT_EQ(otherSlot, nullptr);

    manager.Update(scene.start + 1.0f);
    wind = manager.UpdateTreeWind(phases, slot, inside, asset);
    EXPECT_GT(wind->GetCurrentStrength(), 0.0f);

    // Leaving: the local wind calms down and is released, the tree back on the (absent) shared wind.
    int released = -1;
    // The bound of 30 frames ends the loop if the wind is never released; `released` then stays -1
    // and fails the first check below.
    for (int frame = 2; frame < 30 && released < 0; ++frame)
    {
        manager.Update(scene.start + float(frame));
        wind = manager.UpdateTreeWind(phases, slot, outside, asset);
        if (slot == nullptr)
            released = frame;
    }
    // Release must not come with the first frame outside: the strength has to ease back to calm
    // before the slot is cleared.
    EXPECT_GT(released, 2);
    EXPECT_LE(released, 10);
    EXPECT_EQ(wind, nullptr);
    EXPECT_EQ(manager.GetLocalWindCount(), before);
    EXPECT_EQ(phases.phases[0], 0.0f) << "reset without a wind";
}

TEST(TreeWindManagerTest, ALocalWindOutlivesItsUnregisteredAsset)
{
    WindScene scene;
    SpeedTreeWindManager& manager = SpeedTreeWindManager::Get();
    scene.Zone(WindZone::kSpherical, Vector3f(0, 0, 0), 1.0f, 10.0f);
    SpeedTreeWindAsset* asset = scene.Asset();
    asset->OnAfterLoad(0);
    SpeedTreeWindPhases phases;
    SpeedTreeLocalWind* slot = nullptr;
    // One unit off the zone's centre, which leaves a direction pointing away from it.
    manager.UpdateTreeWind(phases, slot, AABB(Vector3f(0, 1, 0), Vector3f(1, 1, 1)), asset);
    ASSERT_NE(slot, nullptr);
    manager.Unregister(&asset->GetWind());
    EXPECT_FALSE(manager.IsRegistered(&asset->GetWind()));
    // `UpdateTreeWind` is not called again here, so `Update` alone has to advance the local wind,
    // without the asset's registration.
    manager.Update(scene.start + 1.0f);
    EXPECT_GT(slot->wind.GetCurrentStrength(), 0.0f);
    // No further request will clear this slot, so the test gives the wind back itself. The pointer
    // is dropped afterwards, and releasing null must be accepted as well.
    manager.ReleaseLocalWind(slot);
    slot = nullptr;
    manager.ReleaseLocalWind(nullptr);
}
} // namespace
