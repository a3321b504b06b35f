// `UIVertex`: the one vertex record of UI geometry. The text generator writes it, the canvas
// batches it into its vertex buffers, and scripts read and write arrays of it directly, so the
// layout is fixed: 60 bytes without padding, fields in this order. Indices into arrays of it are
// 16-bit. Plain value type; any thread may use it.
#pragma once

#include "engine/core/Math/Color.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Math/Vector4f.h"

#include <cstddef>
#include <cstdint>

namespace TextRendering
{
struct UIVertex
{
    Vector3f position;   // offset 0
    Vector3f normal;     // offset 12
    ColorRGBA32 color;   // offset 24: bytes r, g, b, a
    Vector2f uv0;        // offset 28
    Vector2f uv1;        // offset 36
    Vector4f tangent;    // offset 44

    // The default vertex: position (0, 0, 0), normal (0, 0, -1), colour opaque white, both uvs
    // (0, 0), tangent (1, 0, 0, -1).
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

static_assert(sizeof(UIVertex) == 60, "UIVertex is 60 bytes");
static_assert(offsetof(UIVertex, color) == 24 && offsetof(UIVertex, uv0) == 28 && offsetof(UIVertex, tangent) == 44,
              "UIVertex field offsets are shared with scripts and the canvas");

// The generator's output for one text: four vertices per character position (quad corners in
// the order top-left, top-right, bottom-right, bottom-left of the glyph box), triangles
// (4i+1, 4i+2, 4i) and (4i+2, 4i+3, 4i) for every drawn quad, one 16-bit index list per
// material index 0 to 7.
constexpr int kMaxTextMaterials = 8;
} // namespace TextRendering
