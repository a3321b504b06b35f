/*
 * Keeps a device's frame counters and turns them into the record for the host. Batches raise the
 * counters while a frame is drawn, FillNuvraFrameStats reads them together with the player loop's
 * timings, and ResetFrame zeroes them, so the export has to come before the reset. CopyDrawStats
 * moves the same counters between two records. The screen parameters live apart from this cycle:
 * they change through SetScreenParams, which also refreshes the byte total derived from them.
 */
#include "engine/gfx/device/GfxDeviceStats.h"

#include "engine/core/Objects/PlayerLoop.h"

#include <algorithm>

void GfxDeviceStats::SetScreenParams(int width, int height, int backBytes, int frontBytes, int depthBytes, int samples)
{
    screenWidth = width;
    screenHeight = height;
    // Zero is a real value here and is stored; only negative arguments mean "keep". Width and
    // height have no such escape and are overwritten on each call.
    if (backBytes >= 0)
        screenBackBytes = backBytes;
    if (frontBytes >= 0)
        screenFrontBytes = frontBytes;
    if (depthBytes >= 0)
        screenDepthBytes = depthBytes;
    if (samples >= 0)
        screenSamples = samples;
    // Has to come last, because the total is built from the fields just stored, including those
    // that were kept.
    RecomputeScreenBytes();
}

void GfxDeviceStats::RecomputeScreenBytes()
{
    // 32-bit arithmetic as the host reads it (wraps for absurd sizes, never traps).
    const uint32_t perPixel = static_cast<uint32_t>(screenFrontBytes) +
                              static_cast<uint32_t>(std::max(screenSamples, 1)) *
                                  (static_cast<uint32_t>(screenBackBytes) + static_cast<uint32_t>(screenDepthBytes));
    // The front buffer counts once per pixel, back and depth once per sample, and a sample count
    // of 0 counts as 1. With the defaults, 64 * 64 * (4 + 1 * (4 + 4)) gives 49152. At 8192 * 8192
    // with 4 samples, 36 bytes a pixel make 2415919104, which is stored as -1879048192.
    screenBytes = static_cast<int32_t>(static_cast<uint32_t>(screenWidth) * static_cast<uint32_t>(screenHeight) * perPixel);
}

void GfxDeviceStats::ResetFrame()
{
    renderTargetChanges = 0;
    vertexBufferUploads = 0;
    vertexBufferUploadBytes = 0;
    bufferWrites = 0;
    bufferWriteBytes = 0;
    drawCalls = 0;
    drawRanges = 0;
    primitives = 0;
    primitivesSecond = 0;
    vertices = 0;
    dynamicBatches = 0;
    dynamicBatchedDraws = 0;
    dynamicBatchedPrimitives = 0;
    dynamicBatchedVertices = 0;
    staticBatches = 0;
    staticBatchedSubmeshes = 0;
    staticBatchedPrimitives = 0;
    staticBatchedVertices = 0;
    setPassCalls = 0;
    exportedValueA = 0;
    dynamicBatchingTime = 0;
    shadowCasters = 0;
    exportedValueB = 0;
    clearTime = 0;
}

// Covers the counters that ResetFrame clears, plus the two times at the end. A new per-frame
// counter therefore needs a line in both methods. The screen fields of this record stay, so its
// screenBytes still matches its own parameters.
void GfxDeviceStats::CopyDrawStats(const GfxDeviceStats& from)
{
    renderTargetChanges = from.renderTargetChanges;
    vertexBufferUploads = from.vertexBufferUploads;
    vertexBufferUploadBytes = from.vertexBufferUploadBytes;
    bufferWrites = from.bufferWrites;
    bufferWriteBytes = from.bufferWriteBytes;
    drawCalls = from.drawCalls;
    drawRanges = from.drawRanges;
    primitives = from.primitives;
    primitivesSecond = from.primitivesSecond;
    vertices = from.vertices;
    dynamicBatches = from.dynamicBatches;
    dynamicBatchedDraws = from.dynamicBatchedDraws;
    dynamicBatchedPrimitives = from.dynamicBatchedPrimitives;
    dynamicBatchedVertices = from.dynamicBatchedVertices;
    staticBatches = from.staticBatches;
    staticBatchedSubmeshes = from.staticBatchedSubmeshes;
    staticBatchedPrimitives = from.staticBatchedPrimitives;
    staticBatchedVertices = from.staticBatchedVertices;
    setPassCalls = from.setPassCalls;
    exportedValueA = from.exportedValueA;
    dynamicBatchingTime = from.dynamicBatchingTime;
    shadowCasters = from.shadowCasters;
    exportedValueB = from.exportedValueB;
    clearTime = from.clearTime;
    frameTime = from.frameTime;
    renderThreadTime = from.renderThreadTime;
}

// Raises the static counters alone; drawCalls, primitives and vertices do not move here.
void GfxDeviceStats::AddStaticBatch(int addedPrimitives, int addedVertices, int submeshes)
{
    staticBatches += 1;
    staticBatchedSubmeshes += submeshes;
    staticBatchedPrimitives += addedPrimitives;
    staticBatchedVertices += addedVertices;
}

// The third argument counts draws, not submeshes: AddDynamicBatch(200, 300, 5) adds 1 batch, 5
// draws, 200 primitives and 300 vertices.
void GfxDeviceStats::AddDynamicBatch(int addedPrimitives, int addedVertices, int batchedDraws)
{
    dynamicBatches += 1;
    dynamicBatchedDraws += batchedDraws;
    dynamicBatchedPrimitives += addedPrimitives;
    dynamicBatchedVertices += addedVertices;
}

// Writes every field of the record, so the caller need not clear it first.
void FillNuvraFrameStats(const GfxDeviceStats& stats, NuvraFrameStats& out)
{
    const PlayerLoopTimings& timings = GetPresentedLoopTimings();
    // The host tells the phases apart by index alone, so this order is part of the record's
    // layout.
    out.phaseTimings[0] = timings.fixedBehaviourTime;
    out.phaseTimings[1] = timings.physicsTime;
    out.phaseTimings[2] = timings.behaviourTime;
    out.phaseTimings[3] = timings.delayedCallTime;
    out.phaseTimings[4] = timings.skinningTime;
    out.phaseTimings[5] = timings.animationTime;
    out.phaseTimings[6] = timings.renderTime;
    out.exportedValueB = stats.exportedValueB;
    out.clearTime = stats.clearTime;
    out.loopInteger = timings.fixedStepCount;
    out.drawCalls = stats.drawCalls;
    out.exportedValueA = stats.exportedValueA;
    out.drawRanges = stats.drawRanges;
    out.primitives = stats.primitives;
    out.vertices = stats.vertices;
    out.dynamicBatchingTime = stats.dynamicBatchingTime;
    out.dynamicBatching[0] = stats.dynamicBatches;
    out.dynamicBatching[1] = stats.dynamicBatchedDraws;
    out.dynamicBatching[2] = stats.dynamicBatchedPrimitives;
    out.dynamicBatching[3] = stats.dynamicBatchedVertices;
    out.staticBatching[0] = stats.staticBatches;
    out.staticBatching[1] = stats.staticBatchedSubmeshes;
    out.staticBatching[2] = stats.staticBatchedPrimitives;
    out.staticBatching[3] = stats.staticBatchedVertices;
}
