// `AsyncCommandQueue`: the device's records of outstanding geometry jobs, indexed by the slot of
// their fence handle (the low 24 bits). A record is touched by the main thread only: it maps and
// unmaps the buffers and waits for the job the record holds. Owned by the device.
#pragma once

#include "engine/core/Jobs/JobFence.h"
#include "engine/gfx/device/DynamicVBO.h"

#include <cstdint>
#include <memory>
#include <vector>

class IndexBuffer;
class VertexBuffer;
struct GeometryJobOutput;

struct AsyncFenceRecord
{
    VertexBuffer* vertexBuffer = nullptr;
    IndexBuffer* indexBuffer = nullptr;
    int32_t vertexBytes = 0;
    int32_t indexBytes = 0;
    JobFence job;
    // Counts written into the shared dynamic-buffer chunk.
    int32_t sharedVertexCount = 0;
    int32_t sharedIndexCount = 0;
    // What the scheduled job runs: set by the main thread before scheduling, read by the job.
    void (*function)(GeometryJobOutput* output) = nullptr;
    GeometryJobOutput* output = nullptr;
};

struct AsyncCommandQueue
{
    // Records keep their addresses while the array grows: a running job reads its own.
    std::vector<std::unique_ptr<AsyncFenceRecord>> records;
    DynamicVBOWriteHandle sharedChunk;
};
