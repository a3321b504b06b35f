// `MeshChannelData`: what a mesh hands the batching code of its vertices: the channel
// descriptors, the bytes and stride of each of its streams and the vertex count. A view: the
// mesh's shared data owns the bytes and must be held (`Mesh::AcquireSharedData`) while the
// view is read.
#pragma once

#include "engine/gfx/device/VertexDeclarationCache.h"

#include <cstdint>

struct MeshChannelData
{
    static constexpr int kMaxStreams = 4;

    VertexChannelsLayout channels = {};
    const uint8_t* streams[kMaxStreams] = {};
    uint32_t strides[kMaxStreams] = {};
    uint32_t vertexCount = 0;
};
