/*
 * Gives the device the node's matrix but the caller's transform type.
 */
#include "engine/gfx/renderers/RenderNode.h"

#include "engine/gfx/device/GfxDevice.h"

void ApplyNodeTransform(const RenderNode& node, int transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(node.worldMatrix, transformType);
}
