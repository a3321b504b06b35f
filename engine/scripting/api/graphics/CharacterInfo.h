// NuvraEngine.CharacterInfo: how a font describes one glyph to scripts (56 bytes, read and
// written by the engine directly, fields in this order): the quad relative to the pen (`vert`:
// x the bearing, width the glyph width, y the top, height the negated glyph height), the advance,
// the texture rectangle (`uv`, unflipped) and whether the glyph is stored rotated. The integer
// metrics truncate toward zero (a float sum is truncated as a whole); their setters store the
// int as a float and keep the opposite edge. The public corners account for rotated glyphs.
// Plain value type, registered in "NuvraEngine.dll" with the graphics classes; any thread.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

namespace NuvraEngine
{
// The texture-rebuild callback of a font: no arguments, no result.
using FontTextureRebuildCallback = void (*)();

struct CharacterInfo
{
    int32_t index = 0;
    Rect uv{};
    Rect vert{};
    float width = 0.0f;
    int32_t size = 0;
    int32_t style = 0;
    bool flipped = false;
    int32_t ascent = 0;

    int32_t get_advance() const { return int32_t(width); }
    void set_advance(int32_t v) { width = float(v); }
    int32_t get_glyphWidth() const { return int32_t(vert.width); }
    void set_glyphWidth(int32_t v) { vert.width = float(v); }
    int32_t get_glyphHeight() const { return int32_t(-vert.height); }
    void set_glyphHeight(int32_t v);
    int32_t get_bearing() const { return int32_t(vert.x); }
    void set_bearing(int32_t v) { vert.x = float(v); }
    int32_t get_minY() const { return int32_t(float(ascent) + (vert.y + vert.height)); }
    void set_minY(int32_t v) { vert.height = float(v) - float(ascent) - vert.y; }
    int32_t get_maxY() const { return int32_t(float(ascent) + vert.y); }
    void set_maxY(int32_t v);
    int32_t get_minX() const { return int32_t(vert.x); }
    void set_minX(int32_t v);
    int32_t get_maxX() const { return int32_t(vert.x + vert.width); }
    void set_maxX(int32_t v) { vert.width = float(v) - vert.x; }

    Vector2 get_uvBottomLeftUnflipped() const { return Vector2{uv.x, uv.y}; }
    void set_uvBottomLeftUnflipped(Vector2 v);
    Vector2 get_uvBottomRightUnflipped() const { return Vector2{uv.x + uv.width, uv.y}; }
    void set_uvBottomRightUnflipped(Vector2 v);
    Vector2 get_uvTopRightUnflipped() const { return Vector2{uv.x + uv.width, uv.y + uv.height}; }
    void set_uvTopRightUnflipped(Vector2 v);
    Vector2 get_uvTopLeftUnflipped() const { return Vector2{uv.x, uv.y + uv.height}; }
    void set_uvTopLeftUnflipped(Vector2 v);

    Vector2 get_uvBottomLeft() const { return get_uvBottomLeftUnflipped(); }
    void set_uvBottomLeft(Vector2 v) { set_uvBottomLeftUnflipped(v); }
    Vector2 get_uvBottomRight() const { return flipped ? get_uvTopLeftUnflipped() : get_uvBottomRightUnflipped(); }
    void set_uvBottomRight(Vector2 v);
    Vector2 get_uvTopRight() const { return get_uvTopRightUnflipped(); }
    void set_uvTopRight(Vector2 v) { set_uvTopRightUnflipped(v); }
    Vector2 get_uvTopLeft() const { return flipped ? get_uvBottomRightUnflipped() : get_uvTopLeftUnflipped(); }
    void set_uvTopLeft(Vector2 v);

    // The generic collections' equality: field by field.
    bool Equals(const CharacterInfo& o) const
    {
        return index == o.index && uv == o.uv && vert == o.vert && FloatEquals(width, o.width) &&
               size == o.size && style == o.style && flipped == o.flipped && ascent == o.ascent;
    }
    static void RegisterClass(Runtime::ClassBuilder<CharacterInfo>& builder);
};

static_assert(sizeof(CharacterInfo) == 56, "CharacterInfo is shared with the engine");
} // namespace NuvraEngine
