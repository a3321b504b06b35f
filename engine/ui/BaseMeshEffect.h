// NuvraEngine.UI.BaseMeshEffect: the base of the components that rewrite the geometry of the
// graphic on their own game object (IMeshModifier). Enabling, disabling or animating an effect
// marks the graphic's vertices dirty, so the graphic rebuilds and runs its modifiers again; every
// such step is skipped silently when the object has no graphic. The mesh entry wraps the mesh in a
// vertex helper, runs the vertex-helper entry, writes the result back into the same mesh and
// disposes of the helper on every path (a failure, such as the write's vertex limit, still reaches
// the caller). Main thread only.
#pragma once

#include "engine/ui/IMeshModifier.h"
#include "engine/ui/UIBehaviour.h"

namespace NuvraEngine::UI
{
class Graphic;

class BaseMeshEffect : public UIBehaviour, public IMeshModifier
{
public:
    // The graphic on the same game object, looked up again while the cached one is null or
    // destroyed; null when there is none.
    Graphic* get_graphic();

    void ModifyMesh(Mesh* mesh) override;
    void ModifyMesh(VertexHelper* vertexHelper) override = 0;

    static void RegisterClass(Runtime::ClassBuilder<BaseMeshEffect>& builder);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override;
    // Marks the graphic's vertices dirty when there is a graphic.
    void SetGraphicVerticesDirty();

private:
    Graphic* m_Graphic = nullptr;
};
} // namespace NuvraEngine::UI
