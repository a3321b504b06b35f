// `MeshBuffers`: what `Mesh::GetDrawBuffers` fills for one draw: the GPU index buffer, the
// vertex streams and the vertex declaration for the channels asked for. The buffers stay the
// mesh's; the record is a view valid while the mesh lives.
#pragma once

#include "engine/gfx/device/GfxDeviceTypes.h"

class IndexBuffer;
class VertexDeclaration;

struct MeshBuffers
{
    // Four mesh streams and the device's two default streams.
    static constexpr int kMaxStreams = 6;

    IndexBuffer* indexBuffer = nullptr;
    VertexStreamSource streams[kMaxStreams] = {};
    int streamCount = 0;
    VertexDeclaration* declaration = nullptr;

    bool HasGPUBuffers() const { return streamCount > 0 && streams[0].buffer != nullptr; }
    bool SameBuffers(const MeshBuffers& other) const
    {
        if (indexBuffer != other.indexBuffer || streamCount != other.streamCount)
            return false;
        for (int i = 0; i < streamCount; ++i)
        {
            if (streams[i].buffer != other.streams[i].buffer)
                return false;
        }
        return true;
    }
};
