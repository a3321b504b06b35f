// The device-command writer of tests and benchmarks: writes id sequences in the device command
// stream's format (engine/gfx/threaded/GfxCommandStream.h) straight into a stream, without a
// command client, so the worker can be driven with exact sequences, unknown ids among them.
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/threaded/GfxCommandStream.h"

#include <cstdint>

struct GeometryJobData;
struct GeometryJobOutput;

class DeviceCommandWriter
{
public:
    explicit DeviceCommandWriter(ThreadedStreamBuffer& stream) : m_Stream(stream) {}

    // A bare id (no payload).
    DeviceCommandWriter& Id(uint32_t id);
    // An id with a fixed payload of 4-byte words.
    DeviceCommandWriter& IdWithWords(uint32_t id, const int32_t* words, int count);
    // An id followed by one address.
    DeviceCommandWriter& IdWithAddress(uint32_t id, const void* address);
    DeviceCommandWriter& Viewport(const RectInt& rect);
    // A 2D texture upload of `size` bytes as a data block (in place, or streamed when larger than
    // half the ring).
    DeviceCommandWriter& UploadTexture2D(int32_t texture, const void* data, uint32_t size);
    // Geometry jobs: copies of the records (buffers are client proxies), then ends of one fence
    // slot or of all.
    DeviceCommandWriter& GeometryJobs(void (*function)(GeometryJobOutput*), const GeometryJobData* jobs, int count);
    DeviceCommandWriter& EndGeometryJob(uint32_t slot);
    DeviceCommandWriter& EndAllGeometryJobs();
    DeviceCommandWriter& Present(bool signal, uint32_t counter);
    DeviceCommandWriter& Frame(bool signal, uint32_t counter);
    DeviceCommandWriter& Fence();
    DeviceCommandWriter& Quit();
    // Publishes what was written.
    DeviceCommandWriter& Submit();

private:
    ThreadedStreamBuffer& m_Stream;
};
