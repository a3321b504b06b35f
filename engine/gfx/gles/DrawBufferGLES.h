// The engine's index and vertex buffers on the OpenGL ES device: a GL buffer from the pool, a
// CPU staging array for writes without mapping, and the engine and pool usages. Updates of a
// buffer the GPU may still read take another GL buffer.
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class DataBufferGLES;

struct IndexBufferUsageMapperGLES
{
    // 0 static -> 3, anything else -> 4.
    static int Map(int engineUsage) { return engineUsage == 0 ? 3 : 4; }
    static constexpr int kInitialUsage = 3;
};

struct VertexBufferUsageMapperGLES
{
    // 0 static -> 0, 3 transform-feedback output -> 2, anything else -> 1.
    static int Map(int engineUsage) { return engineUsage == 0 ? 0 : (engineUsage == 3 ? 2 : 1); }
    static constexpr int kInitialUsage = 0;
};

struct DrawBufferStateGLES
{
    int32_t engineUsage = 0;
    int32_t mode = 0;
    int64_t size = 0;
    DataBufferGLES* buffer = nullptr;
    int32_t poolUsage = 0;
    std::vector<uint8_t> staging;
    bool mapped = false;
    int64_t writeOffset = 0;
};

template <typename Base, typename Mapper>
class DrawBufferGLES : public Base
{
public:
    DrawBufferGLES() { state.poolUsage = Mapper::kInitialUsage; }
    ~DrawBufferGLES() override;

    DrawBufferStateGLES state;
};

using IndexBufferGLES = DrawBufferGLES<IndexBuffer, IndexBufferUsageMapperGLES>;
using VertexBufferGLES = DrawBufferGLES<VertexBuffer, VertexBufferUsageMapperGLES>;
