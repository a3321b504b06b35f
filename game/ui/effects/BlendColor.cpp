/*
 * Recolours a graphic's mesh in one pass: it takes the vertices as a triangle list, blends each
 * colour with the effect's own and loads the list back. Changing a setting does not rebuild the
 * mesh by itself; Refresh asks for that.
 */
#include "game/ui/effects/BlendColor.h"

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"
#include "game/ui/effects/internal/ColorEffectSupport.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

using NuvraEngine::Color;

Color BlendColor::Blend(const Color& vertexColor) const
{
    // With red 0.5 in the vertex and 0.25 in color, multiply gives 0.125, add 0.75, and subtract
    // and replace 0.25.
    switch (blendMode)
    {
    case BlendMode::Multiply:
        return vertexColor * color;
    case BlendMode::Add:
        return vertexColor + color;
    case BlendMode::Subtract:
        return vertexColor - color;
    case BlendMode::Replace:
        return color;
    }
    return vertexColor;
}

void BlendColor::ModifyMesh(NuvraEngine::UI::VertexHelper* vertexHelper)
{
    ColorEffects::VertexList* verts = ColorEffects::TakeTriangleStream(this, vertexHelper);
    if (verts == nullptr)
        return;
    for (int32_t i = 0; i < verts->GetCount(); ++i)
    {
        // This is a copy, so the blended vertex must be put back with Set or the change is lost.
        NuvraEngine::UIVertex vertex = verts->Get(i);
        ColorEffects::StoreColorKeepingAlpha(vertex, Blend(vertex.color.ToColor()));
        verts->Set(i, vertex);
    }
    vertexHelper->LoadTriangleStream(verts);
}

void BlendColor::Refresh()
{
    ColorEffects::RefreshGraphic(this, m_Graphic);
}

// blendMode and color are stored under these names, so renaming one would part it from settings
// already stored.
void BlendColor::RegisterClass(Runtime::ClassBuilder<BlendColor>& builder)
{
    builder.Attribute(
        Runtime::New<NuvraEngine::ComponentMenuAttribute>(System::String::NewUtf8("UI/Effects/Blend Color")));
    builder.Field("blendMode", &BlendColor::blendMode, Runtime::kFieldPublic);
    builder.Field("color", &BlendColor::color, Runtime::kFieldPublic);
    builder.Field("m_Graphic", &BlendColor::m_Graphic);
    builder.Method<&BlendColor::Refresh>("Refresh");
}
