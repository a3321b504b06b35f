// `UIVertex`: the 60-byte vertex of UI geometry: the text generator's output, the layout of a
// canvas's vertex buffer and the managed NuvraEngine.UIVertex value, field for field without
// gaps. Plain value; any thread.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"

#include <cstddef>

struct UIVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f uv0;
    Vector2f uv1;
    Vector4f tangent;

    // Position (0, 0, 0), normal (0, 0, -1), white, both UVs (0, 0), tangent (1, 0, 0, -1).
    static UIVertex Default()
    {
        UIVertex v;
        v.position = Vector3f(0.0f, 0.0f, 0.0f);
        v.normal = Vector3f(0.0f, 0.0f, -1.0f);
        v.color = ColorRGBA32(255, 255, 255, 255);
        v.uv0 = Vector2f(0.0f, 0.0f);
        v.uv1 = Vector2f(0.0f, 0.0f);
        v.tangent = Vector4f(1.0f, 0.0f, 0.0f, -1.0f);
        return v;
    }
};

static_assert(sizeof(UIVertex) == 60, "a UI vertex is 60 bytes");
static_assert(offsetof(UIVertex, normal) == 12 && offsetof(UIVertex, color) == 24 && offsetof(UIVertex, uv0) == 28 &&
                  offsetof(UIVertex, uv1) == 36 && offsetof(UIVertex, tangent) == 44,
              "UI vertex fields follow each other without gaps");
