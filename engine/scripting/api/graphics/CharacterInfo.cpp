/*
 * Edits a glyph's rectangles by single edges or corners. `vert` and `uv` hold an origin and a
 * size, so a setter that moves one side also recomputes the other fields to keep the opposite side
 * still. `flipped` decides which stored corner the flip-aware setters address.
 */
#include "engine/scripting/api/graphics/CharacterInfo.h"

#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
// Height is stored negative, and `y + height` stays fixed: from y 10 and height -8, setting 12
// gives height -12 and y 14, the sum still 2.
void CharacterInfo::set_glyphHeight(int32_t v)
{
    const float old = vert.height;
    vert.height = -float(v);
    vert.y += old - vert.height;
}

void CharacterInfo::set_maxY(int32_t v)
{
    const float old = vert.y;
    // `y` is stored relative to `ascent`: 25 with ascent 20 gives 5.
    vert.y = float(v) - float(ascent);
    vert.height += old - vert.y;
}

void CharacterInfo::set_minX(int32_t v)
{
    const float old = vert.x;
    vert.x = float(v);
    vert.width += old - vert.x;
}

void CharacterInfo::set_uvBottomLeftUnflipped(Vector2 v)
{
    // Must be read first, since the lines below overwrite the fields it comes from.
    const Vector2 topRight = get_uvTopRightUnflipped();
    uv.x = v.x;
    uv.y = v.y;
    uv.width = topRight.x - uv.x;
    uv.height = topRight.y - uv.y;
}

void CharacterInfo::set_uvBottomRightUnflipped(Vector2 v)
{
    const Vector2 topRight = get_uvTopRightUnflipped();
    uv.width = v.x - uv.x;
    uv.y = v.y;
    uv.height = topRight.y - uv.y;
}

void CharacterInfo::set_uvTopRightUnflipped(Vector2 v)
{
    uv.width = v.x - uv.x;
    uv.height = v.y - uv.y;
}

void CharacterInfo::set_uvTopLeftUnflipped(Vector2 v)
{
    const Vector2 topRight = get_uvTopRightUnflipped();
    uv.x = v.x;
    uv.height = v.y - uv.y;
    uv.width = topRight.x - uv.x;
}

void CharacterInfo::set_uvBottomRight(Vector2 v)
{
    // When flipped, these two diagonal corners trade places.
    if (flipped)
        set_uvTopLeftUnflipped(v);
    else
        set_uvBottomRightUnflipped(v);
}

void CharacterInfo::set_uvTopLeft(Vector2 v)
{
    if (flipped)
        set_uvBottomRightUnflipped(v);
    else
        set_uvTopLeftUnflipped(v);
}

void CharacterInfo::RegisterClass(Runtime::ClassBuilder<CharacterInfo>& builder)
{
    builder.Field("index", &CharacterInfo::index, Runtime::kFieldPublic);
    builder.Field("uv", &CharacterInfo::uv, Runtime::kFieldPublic);
    builder.Field("vert", &CharacterInfo::vert, Runtime::kFieldPublic);
    builder.Field("width", &CharacterInfo::width, Runtime::kFieldPublic);
    builder.Field("size", &CharacterInfo::size, Runtime::kFieldPublic);
    builder.Field("style", &CharacterInfo::style, Runtime::kFieldPublic);
    builder.Field("flipped", &CharacterInfo::flipped, Runtime::kFieldPublic);
    // Flags 0: bound by name but not marked public.
    builder.Field("ascent", &CharacterInfo::ascent, 0);
}
} // namespace NuvraEngine
