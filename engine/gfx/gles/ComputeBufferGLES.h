// `ComputeBufferGLES`: the OpenGL ES device's record of one compute buffer (the value of its map
// from compute-buffer id to record): the GL buffer, the append/consume counter it uses, its
// element layout and the serial of its last write. GL thread only.
#pragma once

#include <cstddef>
#include <cstdint>

class DataBufferGLES;

struct ComputeBufferGLES
{
    DataBufferGLES* buffer = nullptr;
    // The atomic-counter slot (0 to 7) and the counter's byte offset in it; -1: no counter.
    int32_t counterSlot = -1;
    int32_t counterOffset = 0;
    int64_t elementCount = 0;
    int64_t stride = 0;
    // 0x100: the buffer holds indirect draw arguments.
    uint32_t flags = 0;
    uint64_t lastWriteSerial = 0;

    // The bytes the buffer holds (element count x stride, checked to fit 32 bits at creation).
    size_t ByteSize() const { return static_cast<size_t>(elementCount) * static_cast<size_t>(stride); }
};
