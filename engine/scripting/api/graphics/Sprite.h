// NuvraEngine.Sprite: the script view of a sprite asset (a texture region that UI images and
// sprite renderers draw): its rectangle, pixels per unit, texture, texture rectangle and border,
// each one internal call. NuvraEngine.Sprites.DataUtility: the static geometry helpers of UI
// code (inner and outer UV rectangles, padding, least size of a sliced sprite). Registered in
// "NuvraEngine.dll" by `RegisterNuvraEngineCoreClasses`. Main thread.
#pragma once

#include "engine/scripting/api/core/Object.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"

namespace NuvraEngine
{
class Texture2D;

class Sprite final : public Object
{
public:
    Rect get_rect();
    float get_pixelsPerUnit();
    Texture2D* get_texture();
    // A tightly packed sprite raises NuvraException "Sprite is not rectangle-packed. TextureRect is
    // invalid.".
    Rect get_textureRect();
    // (left, bottom, right, top) border widths, pixels.
    Vector4 get_border();

    static void RegisterClass(Runtime::ClassBuilder<Sprite>&) {}
};

namespace Sprites
{
class DataUtility : public System::Object
{
public:
    static Vector4 GetInnerUV(Sprite* sprite);
    static Vector4 GetOuterUV(Sprite* sprite);
    static Vector4 GetPadding(Sprite* sprite);
    static Vector2 GetMinSize(Sprite* sprite);

    static void RegisterClass(Runtime::ClassBuilder<DataUtility>&) {}
};
} // namespace Sprites
} // namespace NuvraEngine
