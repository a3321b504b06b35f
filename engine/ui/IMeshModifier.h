// NuvraEngine.UI.IMeshModifier: a component that rewrites the mesh of the graphic on its game
// object after the graphic built it: the mesh-based form on the legacy path, the vertex-helper form
// on the normal path. Modifiers run in component order, each seeing the previous one's output.
// Main thread.
#pragma once

namespace NuvraEngine
{
class Mesh;
}

namespace NuvraEngine::UI
{
class VertexHelper;

class IMeshModifier
{
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(Mesh* mesh) = 0;
    virtual void ModifyMesh(VertexHelper* vertexHelper) = 0;
};
} // namespace NuvraEngine::UI
