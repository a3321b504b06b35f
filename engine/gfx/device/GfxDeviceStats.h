// `GfxDeviceStats`: the per-frame rendering counters a device keeps (one live record and one
// saved copy per device), and `NuvraFrameStats`, the record a device hands to the host when it
// presents a frame. The device, the render loops and the renderers add to the live record while a
// frame is drawn; the player loop clears it once per frame. Main thread only.
#pragma once

#include <cstdint>

class GfxDeviceStats
{
public:
    GfxDeviceStats() { RecomputeScreenBytes(); }
    virtual ~GfxDeviceStats() = default;
    GfxDeviceStats(const GfxDeviceStats&) = default;
    GfxDeviceStats& operator=(const GfxDeviceStats&) = default;

    // Stores width and height; a negative byte count or sample count keeps the stored one; then
    // recomputes the screen bytes.
    virtual void SetScreenParams(int width, int height, int backBytes, int frontBytes, int depthBytes, int samples);
    virtual void Unused() {}

    // Clears the counters (render-target changes through set-pass calls, the exported values,
    // clear time, dynamic batching time and shadow casters); screen parameters, render-texture
    // bytes and the timing fields stay.
    void ResetFrame();
    // Copies the counters, the frame time and the render-thread time from `from`.
    void CopyDrawStats(const GfxDeviceStats& from);

    // Adds one batch of each kind.
    void AddStaticBatch(int primitives, int vertices, int submeshes);
    void AddDynamicBatch(int primitives, int vertices, int batchedDraws);

    int32_t renderTargetChanges = 0;
    int32_t vertexBufferUploads = 0;
    int32_t vertexBufferUploadBytes = 0;
    int32_t bufferWrites = 0;
    int32_t bufferWriteBytes = 0;
    int32_t drawCalls = 0;
    int32_t drawRanges = 0;
    int32_t primitives = 0;
    int32_t primitivesSecond = 0; // same value as primitives; not exported
    int32_t vertices = 0;
    int32_t dynamicBatches = 0;
    int32_t dynamicBatchedDraws = 0;
    int32_t dynamicBatchedPrimitives = 0;
    int32_t dynamicBatchedVertices = 0;
    int32_t staticBatches = 0;
    int32_t staticBatchedSubmeshes = 0;
    int32_t staticBatchedPrimitives = 0;
    int32_t staticBatchedVertices = 0;
    int32_t setPassCalls = 0;
    uint64_t exportedValueA = 0;
    uint64_t dynamicBatchingTime = 0;
    int32_t shadowCasters = 0;
    uint64_t exportedValueB = 0;
    uint64_t clearTime = 0;

    int32_t screenWidth = 64;
    int32_t screenHeight = 64;
    int32_t screenFrontBytes = 4;
    int32_t screenBackBytes = 4;
    int32_t screenDepthBytes = 4;
    int32_t screenSamples = 0;
    int32_t screenBytes = 0;
    int64_t renderTextureBytes = 0;

    double frameTimerStart = 0.0;
    float frameTime = 0.0f;
    float renderThreadTime = 0.0f;
    bool timing = false;

private:
    void RecomputeScreenBytes();
};

// The frame statistics handed to the host when a frame is presented, fields in this order.
struct NuvraFrameStats
{
    uint64_t phaseTimings[7];
    uint64_t exportedValueB;
    uint64_t clearTime;
    int32_t loopInteger;
    int32_t drawCalls;
    uint64_t exportedValueA;
    int32_t drawRanges;
    int32_t primitives;
    int32_t vertices;
    uint64_t dynamicBatchingTime;
    int32_t dynamicBatching[4]; // batches, batched draws, primitives, vertices
    int32_t staticBatching[4];  // batches, batched submeshes, primitives, vertices
};

// Fills `out` from the live statistics and the player loop's timings of the presented frame.
void FillNuvraFrameStats(const GfxDeviceStats& stats, NuvraFrameStats& out);
