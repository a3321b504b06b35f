// NuvraEngine.UIVertex: the 60-byte vertex of UI geometry as scripts see it (position, normal,
// colour, two UV sets, tangent, without gaps: the engine reads and writes arrays of it directly).
// Registered as a value type of "NuvraEngine.dll" by `RegisterNuvraEngineCanvasClasses`.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"

#include "platform/runtime/ClassBuilder.h"

#include <cstddef>

namespace NuvraEngine
{
struct UIVertex
{
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector4 tangent;

    // Position 0, normal (0, 0, -1), white, UVs 0, tangent (1, 0, 0, -1).
    static UIVertex simpleVert()
    {
        return UIVertex{Vector3{0, 0, 0}, Vector3{0, 0, -1}, Color32{255, 255, 255, 255},
                        Vector2{0, 0},    Vector2{0, 0},     Vector4{1, 0, 0, -1}};
    }

    // The generic collections' equality (List.IndexOf ...): field by field.
    bool Equals(const UIVertex& other) const
    {
        return position.Equals(other.position) && normal.Equals(other.normal) && color.Equals(other.color) &&
               uv0.Equals(other.uv0) && uv1.Equals(other.uv1) && tangent.Equals(other.tangent);
    }

    static void RegisterClass(Runtime::ClassBuilder<UIVertex>& builder);
};
static_assert(sizeof(UIVertex) == 60 && offsetof(UIVertex, color) == 24 && offsetof(UIVertex, tangent) == 44,
              "the managed UI vertex has the engine's layout");
} // namespace NuvraEngine
