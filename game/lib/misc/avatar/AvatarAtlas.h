// The avatar texture atlas's layout: the parts (AtlasElement: a slot, a base colour, a source
// rectangle of the first texture, one texture per channel and optional per-channel tint and
// additive colours) and their rectangles in the atlas (AtlasEntry, atlas pixels, origin at the
// lower-left corner) in an AvatarAtlas of a size and scale factors (atlas pixels per source pixel).
// - AtlasElement: a source rectangle counts as set when it differs from the empty one
//   (AtlasRects::Empty); width, height and area are the source rectangle's when set, else the
//   first texture's, 0 without textures; the scale-offset (in a colour's r, g, b, a) is the source
//   rectangle over the first texture's size, (1, 1, 0, 0) otherwise; the channel colour is the
//   channel's tint when tints are given, else the base colour as bytes for channel 0 and opaque
//   white above; the additive colour the channel's when given, else transparent black. A tint or
//   additive array shorter than the channel raises IndexOutOfRangeException.
// - AvatarAtlas: GetNormalizedRects (each rectangle over the atlas size), GetUVTransforms (each
//   part's coordinates into its rectangle), ShrinkToContent (unless both scale factors are below
//   1, the width and height halve while half still reaches the rectangles' largest right and top
//   edges; an atlas whose rectangles all end at 0 keeps its size).
// - AtlasRenderer::SortByAreaDescending: the elements by area, largest first, the earliest of equal
//   areas first (a selection sort over a copy).
// - AtlasRenderer draws an atlas channel: CreateBlitMaterial (a copy of one cached material of the
//   blit shader kBlitShaderName, rebuilt when destroyed or after ResetStatics; null while no
//   shader has the name), RenderChannel (channel 0 places quad i over entry i's rectangle, the atlas centred on the
//   quads' parent at depth 3; every channel sets each quad's shared material from its element:
//   scale-offset, the channel's texture, the second texture when there is one, tint and additive
//   colour; element textures go to point filtering; the quads are shown for one render of the
//   camera into the target, the camera's own target given back, and hidden again; the target ends
//   bilinear and clamped) and RenderAtlas (a render texture of the atlas size, no depth buffer,
//   format 4, drawn by RenderChannel; a side beyond the device's largest texture is cut to it,
//   so the camera's view, and every rectangle with it, is drawn smaller on that axis, the
//   normalised rectangles and UV transforms unchanged). A short quad array, a channel beyond an element's
//   textures, an element without textures, a quad without renderer or material, and a null
//   camera or target raise (index or null-reference), entries before staying set up.
// Managed objects; main thread.
// Avatar code of the game's miscellany.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Geometry.h"
#include "game/lib/misc/avatar/UVTransform.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Camera;
class Material;
class RenderTexture;
class Texture;
class Transform;
} // namespace NuvraEngine

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

struct AtlasRects
{
    static constexpr NuvraEngine::Rect Empty{0, 0, 0, 0};
    static bool IsSet(const NuvraEngine::Rect& rect)
    {
        return rect.x != Empty.x || rect.y != Empty.y || rect.width != Empty.width || rect.height != Empty.height;
    }
};

class AtlasElement final : public System::Object
{
public:
    AtlasElement() {}

    void Reset();
    int32_t GetChannelCount() const;
    float GetWidth() const;
    float GetHeight() const;
    float GetArea() const;
    NuvraEngine::Color GetScaleOffset() const;
    NuvraEngine::Color32 GetChannelColor(int32_t channel) const;
    NuvraEngine::Color32 GetChannelAdditive(int32_t channel) const;

    int32_t slotIndex = 0;
    NuvraEngine::Color baseColor{1, 1, 1, 1};
    NuvraEngine::Rect sourceRect{0, 0, 0, 0};
    System::ArrayOf<NuvraEngine::Texture*>* textures = nullptr;
    System::ArrayOf<NuvraEngine::Color32>* channelColors = nullptr;
    System::ArrayOf<NuvraEngine::Color32>* channelAdditive = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<AtlasElement>& builder);
};

class AtlasEntry final : public System::Object
{
public:
    AtlasEntry() {}
    AtlasEntry(AtlasElement* element, NuvraEngine::Rect rect) : element(element), rect(rect) {}

    AtlasElement* element = nullptr;
    NuvraEngine::Rect rect{0, 0, 0, 0};

    static void RegisterClass(Runtime::ClassBuilder<AtlasEntry>& builder);
};

class AvatarAtlas final : public System::Object
{
public:
    AvatarAtlas() {}
    AvatarAtlas(int32_t width, int32_t height);

    void ShrinkToContent();
    System::ArrayOf<NuvraEngine::Rect>* GetNormalizedRects() const;
    System::ArrayOf<UVTransform>* GetUVTransforms() const;

    System::Collections::Generic::List<AtlasEntry*>* entries = nullptr;
    NuvraEngine::Vector2 size{0, 0};
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    int32_t channelCount = 0;

    static void RegisterClass(Runtime::ClassBuilder<AvatarAtlas>& builder);
};

class AtlasRenderer
{
public:
    using Quads = System::ArrayOf<NuvraEngine::Transform*>;

    static constexpr const char* kBlitShaderName = "Avatar/AtlasBlit";
    static constexpr const char* kScaleOffsetProperty = "_ScaleOffset";
    static constexpr const char* kMainTextureProperty = "_MainTex";
    static constexpr const char* kSecondTextureProperty = "_SecondTex";
    static constexpr const char* kTintProperty = "_Color";
    static constexpr const char* kAdditiveProperty = "_AddColor";
    static constexpr int32_t kAtlasFormat = 4;
    static constexpr float kQuadDepth = 3.0f;

    static NuvraEngine::Material* CreateBlitMaterial();
    // Forgets the cached blit material (the next CreateBlitMaterial builds it again).
    static void ResetStatics();
    // A null list gives an empty array.
    static System::ArrayOf<AtlasElement*>* SortByAreaDescending(System::Collections::Generic::List<AtlasElement*>* elements);
    static NuvraEngine::RenderTexture* RenderAtlas(AvatarAtlas* atlas, int32_t channel, NuvraEngine::Camera* camera,
                                                   Quads* quads);
    static void RenderChannel(AvatarAtlas* atlas, int32_t channel, NuvraEngine::Camera* camera, Quads* quads,
                              NuvraEngine::RenderTexture* target);
};
