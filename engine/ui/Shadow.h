// NuvraEngine.UI.Shadow and NuvraEngine.UI.Outline: mesh effects that draw recoloured, offset
// copies of their graphic's triangles underneath it. The shadow turns the triangle stream into
// one copy at the effect distance followed by the source triangles (twice as long); the outline
// into four copies, at (dx, dy), (dx, -dy), (-dx, dy) and (-dx, -dy), then the source (five times
// as long). Drawing in list order puts the copies below the source. A copy takes the effect
// colour; with useGraphicAlpha its alpha is the effect alpha scaled by the source vertex's alpha.
// An effect that is not active leaves the geometry alone. The distance is kept within
// [-600, 600] on each axis. Stored fields: "m_EffectColor", "m_EffectDistance",
// "m_UseGraphicAlpha". Vertex lists come from TempListPool. Main thread only.
#pragma once

#include "engine/scripting/api/graphics/UIVertex.h"
#include "engine/ui/BaseMeshEffect.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine::UI
{
class Shadow : public BaseMeshEffect
{
public:
    using VertexList = System::Collections::Generic::List<UIVertex>;
    static constexpr float kMaxEffectDistance = 600.0f;

    Color get_effectColor() const { return m_EffectColor; }
    // Stores the colour and marks the graphic's vertices dirty, also when it did not change.
    void set_effectColor(Color value);
    Vector2 get_effectDistance() const { return m_EffectDistance; }
    // Clamps each axis to [-600, 600]; a value equal to the stored one (vector tolerance) changes
    // nothing, another is stored and marks the graphic's vertices dirty.
    void set_effectDistance(Vector2 value);
    bool get_useGraphicAlpha() const { return m_UseGraphicAlpha; }
    // Stores the flag and marks the graphic's vertices dirty, also when it did not change.
    void set_useGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper* vertexHelper) override;
    using BaseMeshEffect::ModifyMesh;

    static void RegisterClass(Runtime::ClassBuilder<Shadow>& builder);

protected:
    // Turns verts[start, end) into copies moved by (x, y) in the colour and appends the unchanged
    // sources at the end, in order. The capacity is first raised to twice the count when lower.
    void ApplyShadowRange(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y);
    // The same, after making room for twice the current count.
    void ApplyShadow(VertexList* verts, Color32 color, int32_t start, int32_t end, float x, float y);

private:
    Color m_EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 m_EffectDistance{1.0f, -1.0f};
    bool m_UseGraphicAlpha = true;
};

class Outline : public Shadow
{
public:
    void ModifyMesh(VertexHelper* vertexHelper) override;
    using BaseMeshEffect::ModifyMesh;

    static void RegisterClass(Runtime::ClassBuilder<Outline>& builder);
};
} // namespace NuvraEngine::UI
