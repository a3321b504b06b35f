// `RenderNode`: one object a render loop draws: its world matrix, the renderer that answers
// for it, the submesh and the transform type (bit 2: the transform mirrors; the node must then
// not be batched dynamically). A collected batch holds nodes of one renderer type whose renderers
// all answered `CanBatch`, so the type's batch draw may take each renderer as its own class.
// Plain value filled by the render loop; main thread only.
#pragma once

#include "engine/core/Math/Matrix4x4f.h"

#include <cstdint>

class BaseRenderer;

struct RenderNode
{
    Matrix4x4f worldMatrix;
    const BaseRenderer* renderer = nullptr;
    int32_t submesh = 0;
    int32_t transformType = 0;
};

// Transform-type bit of a node that is always drawn on its own.
constexpr int32_t kRenderNodeNoDynamicBatching = 4;

// Sets the node's world matrix and the transform type on the global device before a single draw.
void ApplyNodeTransform(const RenderNode& node, int transformType);
