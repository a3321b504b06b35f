// NuvraEngine.UI.PositionAsUV1: a mesh effect that copies each vertex's x and y position into its
// second texture coordinate, so a material can shade by local position. It applies whether or not
// the component is active and keeps the vertex and index counts. Main thread only.
#pragma once

#include "engine/ui/BaseMeshEffect.h"

namespace NuvraEngine::UI
{
class PositionAsUV1 : public BaseMeshEffect
{
public:
    void ModifyMesh(VertexHelper* vertexHelper) override;
    using BaseMeshEffect::ModifyMesh;

    static void RegisterClass(Runtime::ClassBuilder<PositionAsUV1>& builder);
};
} // namespace NuvraEngine::UI
