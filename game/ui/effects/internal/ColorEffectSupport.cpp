/*
 * Carries out the common steps of recolouring a UI mesh: fetch the triangles as a list, write new
 * colours into the vertices, and ask the graphic to rebuild. The functions keep no state; the
 * cached graphic belongs to the caller and is updated through a reference.
 */
#include "game/ui/effects/internal/ColorEffectSupport.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/Throw.h"

namespace ColorEffects
{
VertexList* TakeTriangleStream(NuvraEngine::UI::UIBehaviour* effect, NuvraEngine::UI::VertexHelper* vertexHelper)
{
    // Tested before the activity check, so a null helper raises even for an inactive effect.
    if (vertexHelper == nullptr)
        Runtime::ThrowNullReference();
    if (!effect->IsActive())
        return nullptr;
    auto* verts = Runtime::New<VertexList>();
    vertexHelper->GetTriangleStream(verts);
    return verts->GetCount() == 0 ? nullptr : verts;
}

void StoreColorKeepingAlpha(NuvraEngine::UIVertex& vertex, const NuvraEngine::Color& color)
{
    const NuvraEngine::Color32 bytes = NuvraEngine::Color32::FromColor(color);
    // The old alpha is read before the assignment replaces it; the alpha of the given colour is
    // dropped.
    vertex.color = NuvraEngine::Color32{bytes.r, bytes.g, bytes.b, vertex.color.a};
}

void RefreshGraphic(NuvraEngine::Component* effect, NuvraEngine::UI::Graphic*& cache)
{
    if (!NuvraEngine::Object::op_Implicit(cache))
        cache = effect->GetComponent<NuvraEngine::UI::Graphic>();
    // Asked again because the lookup may have found no graphic.
    if (NuvraEngine::Object::op_Implicit(cache))
        cache->SetVerticesDirty();
}
} // namespace ColorEffects
