/*
 * Checks the per-frame counters of a device and the record they are copied into at present time.
 * Batch and pass calls on the device add to its GfxDeviceStats, which can be saved, restored or
 * reset, while the screen and render texture byte counts outlive a reset. FillNuvraFrameStats then
 * combines such a record with the process-wide timings of the presented loop. The field order of
 * the target record is part of what is tested.
 */
#include "engine/gfx/device/GfxDeviceStats.h"

#include "engine/core/Objects/PlayerLoop.h"
#include "engine/gfx/device/NullGfxDevice.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace
{
TEST(GfxDeviceStatsTest, ScreenBytesFollowTheScreenParameters)
{
    GfxDeviceStats stats;
    EXPECT_EQ(stats.screenBytes, 49152);
    // A byte count of -1 keeps the stored value, here 4 for all three. One count is taken once and
    // the other two per sample: 4 + 4 * (4 + 4) = 36 bytes per pixel, times 1024 * 768 gives
    // 28311552.
    stats.SetScreenParams(1024, 768, -1, -1, -1, 4);
    EXPECT_EQ(stats.screenBackBytes, 4);
    EXPECT_EQ(stats.screenFrontBytes, 4);
    EXPECT_EQ(stats.screenDepthBytes, 4);
    EXPECT_EQ(stats.screenBytes, 28311552);
    // Below one sample counts as one; explicit byte counts replace the stored ones.
    stats.SetScreenParams(10, 10, 2, 1, 0, 0);
    EXPECT_EQ(stats.screenBytes, 10 * 10 * (1 + 1 * (2 + 0)));
}

TEST(GfxDeviceStatsTest, ResetKeepsScreenAndRenderTextureBytesAndSaveRestoresCounters)
{
    NullGfxDevice device;
    GfxDeviceStats& stats = device.GetFrameStats();
    stats.renderTextureBytes = 4096;
    stats.drawCalls = 7;
    // The arguments are primitives, vertices and submeshes. One call counts as one batch, however
    // many submeshes it holds.
    device.AddStaticBatchStats(10, 20, 3);
    device.AddDynamicBatchStats(2, 4, 1);
    device.AddSetPassCall();
    EXPECT_EQ(stats.staticBatches, 1);
    EXPECT_EQ(stats.staticBatchedSubmeshes, 3);
    EXPECT_EQ(stats.staticBatchedPrimitives, 10);
    EXPECT_EQ(stats.staticBatchedVertices, 20);
    EXPECT_EQ(stats.dynamicBatchedDraws, 1);
    EXPECT_EQ(stats.setPassCalls, 1);

    // Everything changed from here to RestoreDrawStats is undone if it is a counter. For example
    // drawCalls goes from 7 to 12 and back to 7.
    device.SaveDrawStats();
    stats.drawCalls += 5;
    stats.clearTime = 99;
    device.AddStaticBatchStats(1, 1, 1);
    stats.renderTextureBytes = 8192;
    device.RestoreDrawStats();
    EXPECT_EQ(stats.drawCalls, 7);
    EXPECT_EQ(stats.clearTime, 0u);
    EXPECT_EQ(stats.staticBatches, 1);
    EXPECT_EQ(stats.setPassCalls, 1);
    EXPECT_EQ(stats.renderTextureBytes, 8192); // not one of the counters

    // A reset clears the counters but leaves the byte counts, which describe memory still in use
    // and not work done in the frame.
    device.ResetFrameStats();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.staticBatches, 0);
    EXPECT_EQ(stats.dynamicBatches, 0);
    EXPECT_EQ(stats.setPassCalls, 0);
    EXPECT_EQ(stats.renderTextureBytes, 8192);
    EXPECT_EQ(stats.screenBytes, 49152);
}

TEST(GfxDeviceStatsTest, FrameTimingRunsBetweenBeginAndEnd)
{
    NullGfxDevice device;
    device.AfterFirstSceneLoaded();
    EXPECT_TRUE(device.GetFrameStats().timing);
    device.EndFrameStats();
    EXPECT_FALSE(device.GetFrameStats().timing);
    // Begin and end may fall within one clock tick, so a time of zero is accepted.
    EXPECT_GE(device.GetFrameStats().frameTime, 0.0f);
}

TEST(GfxDeviceStatsTest, PresentRecordTakesTheFieldsInItsOrder)
{
    // The layout is pinned at compile time, so moving a field stops the build instead of silently
    // shifting the values a reader finds.
    static_assert(offsetof(NuvraFrameStats, exportedValueB) == 56);
    static_assert(offsetof(NuvraFrameStats, clearTime) < offsetof(NuvraFrameStats, loopInteger));
    static_assert(offsetof(NuvraFrameStats, drawCalls) < offsetof(NuvraFrameStats, exportedValueA));
    static_assert(offsetof(NuvraFrameStats, exportedValueA) < offsetof(NuvraFrameStats, drawRanges));
    static_assert(offsetof(NuvraFrameStats, vertices) < offsetof(NuvraFrameStats, dynamicBatchingTime));
    static_assert(offsetof(NuvraFrameStats, dynamicBatching) < offsetof(NuvraFrameStats, staticBatching));

    GfxDeviceStats stats;
    stats.exportedValueB = 1;
    stats.clearTime = 2;
    stats.drawCalls = 3;
    stats.exportedValueA = 4;
    stats.drawRanges = 5;
    stats.primitives = 6;
    stats.vertices = 7;
    stats.dynamicBatchingTime = 8;
    // The batch count leads in the record and submeshes come before primitives and vertices, so
    // the arguments 30, 40, 20 end up as 1, 20, 30, 40.
    stats.AddDynamicBatch(30, 40, 20);
    stats.AddStaticBatch(60, 70, 50);
    // The presented frame's timings (the live record has started again by then).
    const PlayerLoopTimings saved = GetPresentedLoopTimings();
    // The first seven values fill the phase timings and the last, 9, becomes loopInteger. The live
    // timings are zeroed next, so reading them by mistake would fail the checks.
    SetPresentedLoopTimings(PlayerLoopTimings{100, 101, 102, 103, 104, 105, 106, 9});
    GetPlayerLoopTimings() = PlayerLoopTimings{};

    NuvraFrameStats record = {};
    FillNuvraFrameStats(stats, record);
    // These timings are process-wide, so they are put back as soon as the record is filled.
    SetPresentedLoopTimings(saved);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(record.phaseTimings[i], 100u + i);
    EXPECT_EQ(record.exportedValueB, 1u);
    EXPECT_EQ(record.clearTime, 2u);
    EXPECT_EQ(record.loopInteger, 9);
    EXPECT_EQ(record.drawCalls, 3);
    EXPECT_EQ(record.exportedValueA, 4u);
    EXPECT_EQ(record.drawRanges, 5);
    EXPECT_EQ(record.primitives, 6);
    EXPECT_EQ(record.vertices, 7);
    EXPECT_EQ(record.dynamicBatchingTime, 8u);
    const int32_t dynamicBatching[4] = {1, 20, 30, 40};
    const int32_t staticBatching[4] = {1, 50, 60, 70};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(record.dynamicBatching[i], dynamicBatching[i]);
        EXPECT_EQ(record.staticBatching[i], staticBatching[i]);
    }
}
} // namespace
