// The command client's stand-ins for device resources. Each proxy is what the client hands to
// engine code; the real device's object is stored in it by whoever makes it: the worker while it
// executes the create command (threaded), or the client at once (pass-through). Commands name the
// proxy; the worker reads the real object out of it just before the device call. A proxy's real
// object is absent (null) until made; the client reads it only in pass-through mode.
//
// Proxies are created and handed over by the client's thread; after a delete command the worker
// frees them.
#pragma once

#include "engine/gfx/device/GPUSkinPoseBuffer.h"
#include "engine/gfx/device/GfxDeviceStates.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "engine/gfx/device/VertexDeclarationCache.h"

#include <cstddef>
#include <cstdint>

struct DeviceBlendState;
struct DeviceDepthState;
struct DeviceRasterState;
struct DeviceStencilState;
struct ComputeConstantBuffer;
struct ComputeProgram;

// The fields of a buffer proxy after the device's own buffer record.
template <class Base>
class ThreadedBuffer : public Base
{
public:
    int32_t mode = 0;
    uint64_t size = 0;
    // Client-side write memory between the begin and the end of a write.
    uint8_t* staging = nullptr;
    uint64_t stagingOffset = 0;
    uint64_t stagingSize = 0;
    Base* real = nullptr;
};

class ThreadedIndexBuffer : public ThreadedBuffer<IndexBuffer>
{
};

class ThreadedVertexBuffer : public ThreadedBuffer<VertexBuffer>
{
};

class ThreadedVertexDeclaration : public VertexDeclaration
{
public:
    VertexDeclaration* real = nullptr;
    // Set once the real declaration has been asked for.
    bool created = false;
};

// The client's declaration cache: one proxy per distinct layout description.
class ThreadedVertexDeclarationCache : public VertexDeclarationCache
{
public:
    ~ThreadedVertexDeclarationCache() override;

protected:
    VertexDeclaration* CreateVertexDeclaration(const VertexChannelsLayout& layout) override;
    void DestroyVertexDeclaration(VertexDeclaration* declaration) override;
};

// The state records of the client's caches, one per distinct descriptor; what the client hands
// out as the device's state handles.
struct ClientDeviceBlendState
{
    GfxBlendState descriptor;
    const DeviceBlendState* real = nullptr;
};
struct ClientDeviceDepthState
{
    GfxDepthState descriptor;
    const DeviceDepthState* real = nullptr;
};
struct ClientDeviceStencilState
{
    GfxStencilState descriptor;
    const DeviceStencilState* real = nullptr;
};
struct ClientDeviceRasterState
{
    GfxRasterState descriptor;
    const DeviceRasterState* real = nullptr;
};

// A render surface record of the client. Its header is the device's own surface record (code
// that reads a surface's size or flags reads a client record the same way); `realSurface` holds
// the real device's surface.
struct ClientDeviceRenderSurface : RenderSurfaceBase
{
    int32_t dimension = 2;
    int32_t depthFormat = 0;
    // 0 nothing to keep, 1 cleared, 2 drawn into, 3 holds wanted content.
    int32_t contentState = 0;
    bool isBackBuffer = false;
};

// One constant buffer of the client: the real buffer once made.
struct ClientDeviceConstantBuffer
{
    ComputeConstantBuffer* real = nullptr;
    uint32_t size = 0;
};

// A compute program of the client: a cell holding the real program once made (null until then,
// and when the real device could make none). Handed out as the program itself.
struct ClientComputeProgramCell
{
    ComputeProgram* real = nullptr;
};
inline ClientComputeProgramCell* AsComputeProgramCell(ComputeProgram* program)
{
    return reinterpret_cast<ClientComputeProgramCell*>(program);
}
// The real program in a cell (null for none).
inline ComputeProgram* RealComputeProgram(ComputeProgram* program)
{
    return program != nullptr ? AsComputeProgramCell(program)->real : nullptr;
}

// One skinned renderer's bone matrices: the count of the last update, and the real pose buffer.
class ThreadedGPUSkinPoseBuffer : public GPUSkinPoseBuffer
{
public:
    void SetBoneCount(int count) { m_BoneCount = count; }
    GPUSkinPoseBuffer* real = nullptr;
};

// The real object behind a proxy (null for none, and while not made).
IndexBuffer* RealIndexBuffer(IndexBuffer* proxy);
VertexBuffer* RealVertexBuffer(VertexBuffer* proxy);
VertexDeclaration* RealVertexDeclaration(VertexDeclaration* proxy);
RenderSurfaceBase* RealRenderSurface(RenderSurfaceBase* proxy);
// The real surface of a render target: none for none, the fallback (the real back buffer) for a
// record that holds no real surface.
RenderSurfaceBase* RealTargetSurface(RenderSurfaceBase* proxy, RenderSurfaceBase* fallback);
