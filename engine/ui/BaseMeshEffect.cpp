/*
 * Turns enabling, disabling and animating an effect into a rebuild request for the graphic beside
 * it, and adapts the mesh entry to the vertex-helper entry that derived classes write. The three
 * lifecycle hooks share one path: the dirty mark asks for the cached graphic, which is looked up
 * on demand. The mesh entry uses no graphic at all.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"

namespace NuvraEngine::UI
{
namespace
{
// Hands the helper's lists back to their pools when the scope ends, also when it ends by a throw.
class DisposeAtExit
{
public:
    explicit DisposeAtExit(VertexHelper* helper) : m_Helper(helper) {}
    ~DisposeAtExit() { m_Helper->Dispose(); }
    DisposeAtExit(const DisposeAtExit&) = delete;
    DisposeAtExit& operator=(const DisposeAtExit&) = delete;

private:
    VertexHelper* m_Helper;
};
} // namespace

Graphic* BaseMeshEffect::get_graphic()
{
    // A miss is not remembered: without a graphic, each call searches the components again.
    if (!Object::op_Implicit(m_Graphic))
        m_Graphic = GetComponent<Graphic>();
    return m_Graphic;
}

void BaseMeshEffect::SetGraphicVerticesDirty()
{
    if (Graphic* graphic = get_graphic(); Object::op_Implicit(graphic))
        graphic->SetVerticesDirty();
}

void BaseMeshEffect::OnEnable()
{
    UIBehaviour::OnEnable();
    SetGraphicVerticesDirty();
}

void BaseMeshEffect::OnDisable()
{
    SetGraphicVerticesDirty();
    UIBehaviour::OnDisable();
}

void BaseMeshEffect::OnDidApplyAnimationProperties()
{
    SetGraphicVerticesDirty();
    UIBehaviour::OnDidApplyAnimationProperties();
}

void BaseMeshEffect::ModifyMesh(Mesh* mesh)
{
    auto* helper = Runtime::New<VertexHelper>(mesh);
    // Must stand before the virtual call below, since a throw from that call or from the write
    // unwinds through it.
    DisposeAtExit dispose(helper);
    ModifyMesh(helper);
    helper->WriteToMesh(mesh);
}

void BaseMeshEffect::RegisterClass(Runtime::ClassBuilder<BaseMeshEffect>& builder)
{
    builder.Field("m_Graphic", &BaseMeshEffect::m_Graphic);
    builder.Implements<IMeshModifier>();
    builder.Property<&BaseMeshEffect::get_graphic>("graphic", Runtime::kMethodFamily);
}
} // namespace NuvraEngine::UI
