// The drawing of a run of render nodes that share one material pass, in as few draw calls as
// it can: nodes of one static batch with one `DrawBuffers` over several ranges, small meshes
// transformed on the CPU into one dynamic batch, every other node on its own. The mesh
// renderer kinds use it to draw several nodes at once. Main thread only.
#pragma once

#include <cstdint>

class ChannelMap;
class Mesh;
class BaseRenderer;
struct MeshBuffers;
struct RenderNode;

struct RenderNodeBatch
{
    const RenderNode* nodes = nullptr;
    int32_t count = 0;
    bool dynamicBatching = false;
};

// Limits of a dynamic batch and of a static run.
constexpr int kDynamicBatchMaxMeshVertices = 300;
constexpr int kDynamicBatchMaxMeshElements = 900;
constexpr int kDynamicBatchMaxVertices = 65535;
constexpr int kDynamicBatchMaxIndices = 32000;
constexpr int kStaticBatchMaxIndices = 49152;

// Draws the nodes for the pass whose channel routing is `pass` on the global device.
void RenderMeshNodeBatch(const RenderNodeBatch& batch, const ChannelMap& pass);
// A mesh renderer (kind 1) answers its mesh, static batch index (0 none), the first item of
// its static batch and its additional streams; other kinds give no mesh (false).
bool GetRenderNodeMesh(const BaseRenderer* renderer, Mesh*& outMesh, int& outStaticBatch, int& outStaticFirst,
                       Mesh*& outExtraStreams);
// At most 300 vertices, a CPU copy of the vertices, and vertices x channels at most 900.
bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, int vertexCount);
// One `DrawBuffers` over the nodes' submesh ranges of the statically batched mesh.
void DrawStaticBatch(Mesh& mesh, const MeshBuffers& buffers, const RenderNode* nodes, int count, const ChannelMap& pass);
// Sets every bit of bits 2 to 6 between the lowest and the highest of them that is set.
uint32_t WidenBatchChannelMask(uint32_t channelMask);
