// UVTransform: a map of texture coordinates into an atlas rectangle, four plain floats in the
// order scale x, offset x, scale y, offset y: (u, v) goes to (offsetX + scaleX u, offsetY +
// scaleY v). The identity is (1, 0, 1, 0). FromMinMax maps onto the rectangle min..max.
// Avatar code of the game's miscellany.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassBuilder.h"

namespace System
{
class String;
}

struct UVTransform
{
    float scaleX = 1.0f;
    float offsetX = 0.0f;
    float scaleY = 1.0f;
    float offsetY = 0.0f;

    static UVTransform FromMinMax(NuvraEngine::Vector2 min, NuvraEngine::Vector2 max)
    {
        return UVTransform{max.x - min.x, min.x, max.y - min.y, min.y};
    }
    static NuvraEngine::Vector2 Apply(const UVTransform& transform, NuvraEngine::Vector2 uv)
    {
        return NuvraEngine::Vector2{transform.offsetX + transform.scaleX * uv.x, transform.offsetY + transform.scaleY * uv.y};
    }
    // "(scaleX, offsetX, scaleY, offsetY)" with the runtime's default number text.
    System::String* ToString() const;
    bool Equals(const UVTransform& other) const
    {
        return scaleX == other.scaleX && offsetX == other.offsetX && scaleY == other.scaleY && offsetY == other.offsetY;
    }

    static void RegisterClass(Runtime::ClassBuilder<UVTransform>& builder);
};
