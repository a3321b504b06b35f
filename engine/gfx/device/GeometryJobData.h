// The records of the device's asynchronous geometry jobs (`GfxDevice::ExecuteAsync`). The
// caller takes a fence handle from the device's pool (`GfxDevice::GetAsyncFencePool`), fills a
// job record per job and waits on the handle (`GfxDevice::WaitOnAsyncFence`) before drawing the
// geometry. The device maps the named buffer ranges, fills the output record and then runs the
// job, which writes only through the output record's pointers; the records belong to the
// caller and must live until the wait.
#pragma once

#include "engine/core/Jobs/JobFence.h"

#include <cstdint>

class IndexBuffer;
class VertexBuffer;

// Filled by the device before the job runs, read by the job. A pointer is null when its buffer
// could not be mapped (or none was asked for).
struct GeometryJobOutput
{
    void* vertices = nullptr;
    void* indices = nullptr;
    int32_t vertexBytes = 0;
    int32_t indexBytes = 0;
};

struct GeometryJobData
{
    uint32_t fence = 0;
    GeometryJobOutput* output = nullptr;
    // The job waits for this one when it is set.
    JobFence dependency;
    VertexBuffer* vertexBuffer = nullptr;
    int32_t vertexOffset = 0;
    int32_t vertexSize = 0;
    IndexBuffer* indexBuffer = nullptr;
    int32_t indexOffset = 0;
    int32_t indexSize = 0;
};
