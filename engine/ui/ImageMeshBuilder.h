// The quads of an image's sprite on its rectangle: simple (optionally keeping the sprite's
// aspect), sliced (nine quads, the centre optional), tiled (the inner part repeated, cut at the
// far edges with its texture coordinates, the border once around) and filled (cut horizontally,
// vertically or by an angle about a corner, an edge's middle or the centre). Every quad goes to a
// sink in the order bottom-left, top-left, top-right, bottom-right. Positions are in the rect
// transform's local space; borders and padding in sprite pixels, divided by the pixels per unit.
//
// A tiled image whose tile size is 0 or less on an axis (a border wider than the sprite), or
// whose tiles would pass the vertex helper's limit, draws its centre and edges as one stretched
// tile: the loops always end. Pure computation; any thread, but one build at a time per sink.
#pragma once

#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace NuvraEngine::UI
{
enum class ImageType : int32_t
{
    Simple = 0,
    Sliced = 1,
    Tiled = 2,
    Filled = 3,
};

enum class FillMethod : int32_t
{
    Horizontal = 0,
    Vertical = 1,
    Radial90 = 2,
    Radial180 = 3,
    Radial360 = 4,
};

// What a mesh build reads of the displayed sprite; all zero when there is none.
struct ImageSpriteInfo
{
    bool present = false;
    // The sprite's rectangle in pixels.
    Vector2 size{0.0f, 0.0f};
    // Left, bottom, right, top, in pixels.
    Vector4 border{0.0f, 0.0f, 0.0f, 0.0f};
    Vector4 padding{0.0f, 0.0f, 0.0f, 0.0f};
    // x0, y0, x1, y1 of the whole sprite and of its part inside the border.
    Vector4 outerUV{0.0f, 0.0f, 0.0f, 0.0f};
    Vector4 innerUV{0.0f, 0.0f, 0.0f, 0.0f};

    bool HasBorder() const
    {
        return present && border.x * border.x + border.y * border.y + border.z * border.z + border.w * border.w > 0.0f;
    }
};

struct ImageMeshSettings
{
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    int32_t fillOrigin = 0;
};

class ImageQuadSink
{
public:
    virtual ~ImageQuadSink() = default;
    virtual void Clear() = 0;
    // Four corners (z = 0) with their texture coordinates (x, y used).
    virtual void AddQuad(const Vector3* positions, const Vector3* uvs) = 0;
};

class ImageMeshBuilder
{
public:
    // The quads of a sprite (present) by the settings' type; the caller draws the plain
    // rectangle when there is no sprite.
    static void Build(ImageQuadSink& sink, const ImageMeshSettings& settings, const ImageSpriteInfo& sprite, Rect rect,
                      Vector2 pivot, float pixelsPerUnit);

    static void BuildSimple(ImageQuadSink& sink, const ImageSpriteInfo& sprite, Rect rect, Vector2 pivot,
                            bool preserveAspect);
    static void BuildSliced(ImageQuadSink& sink, const ImageSpriteInfo& sprite, Rect rect, Vector2 pivot,
                            float pixelsPerUnit, bool fillCenter);
    static void BuildTiled(ImageQuadSink& sink, const ImageSpriteInfo& sprite, Rect rect, float pixelsPerUnit,
                           bool fillCenter);
    static void BuildFilled(ImageQuadSink& sink, const ImageMeshSettings& settings, const ImageSpriteInfo& sprite,
                            Rect rect, Vector2 pivot);

    // (x0, y0, x1, y1): the rectangle inside the sprite's padding, shrunk about the pivot to the
    // sprite's aspect when asked.
    static Vector4 ComputeDrawRect(const ImageSpriteInfo& sprite, Rect rect, Vector2 pivot, bool preserveAspect);
    // Borders (left, bottom, right, top) shrunk in proportion where the rectangle is smaller than
    // the two borders of an axis; never grown.
    static Vector4 FitBordersToRect(Vector4 border, Rect rect);
    // Cuts a quad (positions and texture coordinates) by the fill angle about the corner; false
    // when nothing remains.
    static bool CutRadialQuad(Vector3* positions, Vector3* uvs, float fill, bool invert, int32_t corner);
    static void CutRadialCorners(Vector3* points, float cosine, float sine, bool invert, int32_t corner);
    // The most vertices a tiled build writes before it falls back to one stretched tile.
    static constexpr int64_t kMaxTiledVertices = 65000;
};
} // namespace NuvraEngine::UI
