/*
 * Tints a graphic's mesh by position in two passes over its triangle list: the first measures the
 * bounds, the second multiplies each vertex colour by the gradient at its place. The passes cannot
 * be merged, since a place is known only against the finished bounds. The list is then loaded back
 * into the helper, and Refresh asks for a new run after a setting changed.
 */
#include "game/ui/effects/GradientColor.h"

#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"
#include "game/ui/effects/internal/ColorEffectSupport.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

using NuvraEngine::Color;

namespace
{
// The place of offset along extent; a zero extent (flat geometry) takes the start colour.
float GradientFactor(float offset, float extent)
{
    // Without the test, flat geometry would divide 0 by 0 and carry a NaN into the colours.
    return extent == 0.0f ? 0.0f : offset / extent;
}
} // namespace

void GradientColor::ModifyMesh(NuvraEngine::UI::VertexHelper* vertexHelper)
{
    ColorEffects::VertexList* verts = ColorEffects::TakeTriangleStream(this, vertexHelper);
    if (verts == nullptr)
        return;
    // The bounds start at the origin, so they always hold the pivot.
    float minX = 0.0f, maxX = 0.0f, minY = 0.0f, maxY = 0.0f;
    for (int32_t i = 0; i < verts->GetCount(); ++i)
    {
        const NuvraEngine::Vector3 p = verts->Get(i).position;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Geometry from x 20 to 120 gets minX 0 and width 120, so its left edge lies at 20 / 120,
    // about 0.17, and is already partly rightColor.
    const float width = maxX - minX;
    const float height = maxY - minY;
    for (int32_t i = 0; i < verts->GetCount(); ++i)
    {
        NuvraEngine::UIVertex vertex = verts->Get(i);
        const Color c = vertex.color.ToColor();
        // Lerp clamps its factor to [0, 1].
        const Color vertical = Color::Lerp(bottomColor, topColor, GradientFactor(vertex.position.y - minY, height));
        const Color horizontal = Color::Lerp(leftColor, rightColor, GradientFactor(vertex.position.x - minX, width));
        // Starts as the vertex's own colour, which is what a direction outside the three cases
        // keeps.
        Color result = c;
        switch (direction)
        {
        case Direction::Vertical:
            result = c * vertical;
            break;
        case Direction::Horizontal:
            result = c * horizontal;
            break;
        case Direction::Both:
            // The gradients multiply, so a dark end of one wins over the other: with the default
            // colours the bottom edge is black from left to right, while the top edge runs from
            // red to blue.
            result = c * vertical * horizontal;
            break;
        }
        // The gradient colours' alpha has no effect, as the vertex keeps its own.
        ColorEffects::StoreColorKeepingAlpha(vertex, result);
        verts->Set(i, vertex);
    }
    vertexHelper->LoadTriangleStream(verts);
}

void GradientColor::Refresh()
{
    ColorEffects::RefreshGraphic(this, m_Graphic);
}

// The five public names are the stored ones; m_Graphic is registered without the flag and is not a
// setting.
void GradientColor::RegisterClass(Runtime::ClassBuilder<GradientColor>& builder)
{
    builder.Attribute(
        Runtime::New<NuvraEngine::ComponentMenuAttribute>(System::String::NewUtf8("UI/Effects/Gradient Color")));
    builder.Field("direction", &GradientColor::direction, Runtime::kFieldPublic);
    builder.Field("topColor", &GradientColor::topColor, Runtime::kFieldPublic);
    builder.Field("bottomColor", &GradientColor::bottomColor, Runtime::kFieldPublic);
    builder.Field("leftColor", &GradientColor::leftColor, Runtime::kFieldPublic);
    builder.Field("rightColor", &GradientColor::rightColor, Runtime::kFieldPublic);
    builder.Field("m_Graphic", &GradientColor::m_Graphic);
    builder.Method<&GradientColor::Refresh>("Refresh");
}
