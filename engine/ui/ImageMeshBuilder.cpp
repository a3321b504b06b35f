/*
 * Turns a sprite description, a rectangle and the image settings into textured quads for an
 * ImageQuadSink. Build picks a builder by image type; each one clears the sink before adding
 * quads, and no state is kept between calls. ComputeDrawRect gives the simple and filled builders
 * their padded, optionally aspect-kept rectangle, and FitBordersToRect gives the sliced and tiled
 * ones borders that fit. Radial fills pass their quads through CutRadialQuad, which cuts positions
 * and texture coordinates alike. A rectangle held in a Vector4 has its lower corner in x and y and
 * its upper corner in z and w.
 */
#include "engine/ui/ImageMeshBuilder.h"

#include <cmath>

namespace NuvraEngine::UI
{
namespace
{
float Clamp01f(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

// Lerp with its factor clamped to [0, 1].
float LerpClamped(float a, float b, float t)
{
    return a + (b - a) * Clamp01f(t);
}

// Sides are numbered so that axis and axis + 2 are opposite: 0 and 2 for left and right, 1 and 3
// for bottom and top. The reference lets callers change a side in place.
float& Side(Vector4& v, int index)
{
    switch (index)
    {
    case 0: return v.x;
    case 1: return v.y;
    case 2: return v.z;
    default: return v.w;
    }
}

Vector4 Divide(Vector4 v, float d)
{
    return Vector4{v.x / d, v.y / d, v.z / d, v.w / d};
}

// The corner form: p0 the lower corner, p1 the upper one.
void AppendQuad(ImageQuadSink& sink, Vector2 p0, Vector2 p1, Vector2 t0, Vector2 t1)
{
    // Corners run lower-left, upper-left, upper-right, lower-right. The radial cut finds a
    // corner's neighbours by this order, so positions and texture coordinates must both keep it.
    const Vector3 positions[4] = {{p0.x, p0.y, 0.0f}, {p0.x, p1.y, 0.0f}, {p1.x, p1.y, 0.0f}, {p1.x, p0.y, 0.0f}};
    const Vector3 uvs[4] = {{t0.x, t0.y, 0.0f}, {t0.x, t1.y, 0.0f}, {t1.x, t1.y, 0.0f}, {t1.x, t0.y, 0.0f}};
    sink.AddQuad(positions, uvs);
}

// The quad of fractions (fx0..fx1, fy0..fy1) of the rectangle v and the texture rectangle t.
void SetQuarter(Vector3* q, Vector3* t, const Vector4& v, const Vector4& uv, float fx0, float fx1, float fy0, float fy1)
{
    // Rewrites x and y of all four corners, so a cut made in the arrays for an earlier part does
    // not carry over into the next.
    q[0].x = q[1].x = LerpClamped(v.x, v.z, fx0);
    q[2].x = q[3].x = LerpClamped(v.x, v.z, fx1);
    q[0].y = q[3].y = LerpClamped(v.y, v.w, fy0);
    q[1].y = q[2].y = LerpClamped(v.y, v.w, fy1);
    t[0].x = t[1].x = LerpClamped(uv.x, uv.z, fx0);
    t[2].x = t[3].x = LerpClamped(uv.x, uv.z, fx1);
    t[0].y = t[3].y = LerpClamped(uv.y, uv.w, fy0);
    t[1].y = t[2].y = LerpClamped(uv.y, uv.w, fy1);
}

// The number of tile steps of a span, as the tiling loop counts them (at least one when the span
// is positive).
double TileSteps(float span, float tile)
{
    // A span of 184 with tiles of 48 gives 3.83, so 4 steps, the last one clipped. The result
    // stays a double because a tiny tile can give a count beyond the integer range.
    return span > 0.0f ? std::ceil(static_cast<double>(span) / static_cast<double>(tile)) : 0.0;
}
} // namespace

void ImageMeshBuilder::Build(ImageQuadSink& sink, const ImageMeshSettings& settings, const ImageSpriteInfo& sprite,
                             Rect rect, Vector2 pivot, float pixelsPerUnit)
{
    // Only the simple and filled types keep the aspect, and only the sliced and tiled ones use the
    // pixels per unit.
    switch (settings.type)
    {
    case ImageType::Simple: BuildSimple(sink, sprite, rect, pivot, settings.preserveAspect); break;
    case ImageType::Sliced: BuildSliced(sink, sprite, rect, pivot, pixelsPerUnit, settings.fillCenter); break;
    case ImageType::Tiled: BuildTiled(sink, sprite, rect, pixelsPerUnit, settings.fillCenter); break;
    case ImageType::Filled: BuildFilled(sink, settings, sprite, rect, pivot); break;
    }
}

Vector4 ImageMeshBuilder::ComputeDrawRect(const ImageSpriteInfo& sprite, Rect rect, Vector2 pivot, bool preserveAspect)
{
    const Vector4 p = sprite.present ? sprite.padding : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
    const Vector2 size = sprite.present ? sprite.size : Vector2{0.0f, 0.0f};
    const float w = std::nearbyint(size.x);
    const float h = std::nearbyint(size.y);
    // The transparent margins as fractions of the sprite, so that they scale with the rectangle: 4
    // pixels on the left of a 64 pixel sprite start the drawing at 0.0625 of the width.
    const Vector4 f{p.x / w, p.y / h, (w - p.z) / w, (h - p.w) / h};
    if (preserveAspect && size.x * size.x + size.y * size.y > 0.0f)
    {
        const float spriteRatio = size.x / size.y;
        const float rectRatio = rect.width / rect.height;
        // The sprite is wider in proportion than the rectangle, so the width stays and the height
        // shrinks. A 200 by 100 sprite in a 100 by 100 rectangle becomes 50 high.
        if (spriteRatio > rectRatio)
        {
            const float newHeight = rect.width * (1.0f / spriteRatio);
            // Shares the freed space by the pivot, which keeps the pivot point where it was: with
            // pivot 0.5 and 50 units freed, the lower edge rises by 25.
            rect.y += (rect.height - newHeight) * pivot.y;
            rect.height = newHeight;
        }
        else
        {
            const float newWidth = rect.height * spriteRatio;
            rect.x += (rect.width - newWidth) * pivot.x;
            rect.width = newWidth;
        }
    }
    // The margins are applied last, to the rectangle already narrowed for the aspect.
    return Vector4{rect.x + rect.width * f.x, rect.y + rect.height * f.y, rect.x + rect.width * f.z,
                   rect.y + rect.height * f.w};
}

void ImageMeshBuilder::BuildSimple(ImageQuadSink& sink, const ImageSpriteInfo& sprite, Rect rect, Vector2 pivot,
                                   bool preserveAspect)
{
    const Vector4 v = ComputeDrawRect(sprite, rect, pivot, preserveAspect);
    const Vector4 t = sprite.present ? sprite.outerUV : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
    sink.Clear();
    AppendQuad(sink, Vector2{v.x, v.y}, Vector2{v.z, v.w}, Vector2{t.x, t.y}, Vector2{t.z, t.w});
}

// Scales both borders of an axis by one ratio when together they exceed the rectangle, so they
// meet instead of overlapping. Borders of 30 and 10 in a width of 20 become 15 and 5. The axes are
// handled separately, and borders that fit are left alone.
Vector4 ImageMeshBuilder::FitBordersToRect(Vector4 border, Rect rect)
{
    const float sizes[2] = {rect.width, rect.height};
    for (int axis = 0; axis < 2; ++axis)
    {
        const float sum = Side(border, axis) + Side(border, axis + 2);
        // The test for zero keeps the division below from running without a border on this axis.
        if (sum != 0.0f && sizes[axis] < sum)
        {
            const float ratio = sizes[axis] / sum;
            Side(border, axis) *= ratio;
            Side(border, axis + 2) *= ratio;
        }
    }
    return border;
}

void ImageMeshBuilder::BuildSliced(ImageQuadSink& sink, const ImageSpriteInfo& sprite, Rect rect, Vector2 pivot,
                                   float pixelsPerUnit, bool fillCenter)
{
    // Without borders there is nothing to slice: the sprite is stretched as one quad and its
    // aspect is not kept.
    if (!sprite.HasBorder())
    {
        BuildSimple(sink, sprite, rect, pivot, false);
        return;
    }
    const Vector4 outer = sprite.outerUV;
    const Vector4 inner = sprite.innerUV;
    const Vector4 border = FitBordersToRect(Divide(sprite.border, pixelsPerUnit), rect);
    const Vector4 padding = Divide(sprite.padding, pixelsPerUnit);
    // Four grid lines per axis: padding edge, inner border, inner border, padding edge. With
    // borders of 10, no padding and a width of 100 they lie at 0, 10, 90 and 100, so only the
    // middle part stretches.
    Vector2 g[4] = {{padding.x, padding.y},
                    {border.x, border.y},
                    {rect.width - border.z, rect.height - border.w},
                    {rect.width - padding.z, rect.height - padding.w}};
    for (Vector2& point : g)
        point = Vector2{point.x + rect.x, point.y + rect.y};
    // These match the grid lines index by index, which ties each cell to its own part of the
    // texture.
    const Vector2 u[4] = {{outer.x, outer.y}, {inner.x, inner.y}, {inner.z, inner.w}, {outer.z, outer.w}};
    sink.Clear();
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            // Column 1 of row 1 is the centre cell; leaving it out draws a frame of eight quads.
            if (!fillCenter && i == 1 && j == 1)
                continue;
            AppendQuad(sink, Vector2{g[i].x, g[j].y}, Vector2{g[i + 1].x, g[j + 1].y}, Vector2{u[i].x, u[j].y},
                       Vector2{u[i + 1].x, u[j + 1].y});
        }
    }
}

void ImageMeshBuilder::BuildTiled(ImageQuadSink& sink, const ImageSpriteInfo& sprite, Rect rect, float pixelsPerUnit,
                                  bool fillCenter)
{
    const Vector4 outer = sprite.present ? sprite.outerUV : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
    const Vector4 inner = sprite.present ? sprite.innerUV : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
    const Vector4 rawBorder = sprite.present ? sprite.border : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
    const Vector2 size = sprite.present ? sprite.size : Vector2{100.0f, 100.0f};
    // A tile is the sprite without its borders, at its natural size: 64 pixels with borders of 8
    // at ratio 1 give 48. The unfitted borders are used, so a small rectangle does not change the
    // tile size.
    float tileW = (size.x - rawBorder.x - rawBorder.z) / pixelsPerUnit;
    float tileH = (size.y - rawBorder.y - rawBorder.w) / pixelsPerUnit;
    const Vector4 border = FitBordersToRect(Divide(rawBorder, pixelsPerUnit), rect);

    const Vector2 uvMin{inner.x, inner.y};
    const Vector2 uvMax{inner.z, inner.w};
    // From here on coordinates are relative to the rectangle's lower-left corner; the quad lambda
    // adds its position back.
    const float xMin = border.x;
    const float xMax = rect.width - border.z;
    const float yMin = border.y;
    const float yMax = rect.height - border.w;
    sink.Clear();
    // A sprite that is all border on an axis has no middle to repeat, so a single tile spans the
    // gap.
    if (tileW == 0.0f)
        tileW = xMax - xMin;
    if (tileH == 0.0f)
        tileH = yMax - yMin;

    // A tile size that is not positive, or more tiles than the vertex helper holds: one stretched
    // tile on both axes. Each loop is also held to its counted steps (plus one for rounding), so a
    // step too small to move a large coordinate cannot spin.
    bool stretch = !(tileW > 0.0f) || !(tileH > 0.0f);
    double columns = 0.0;
    double rows = 0.0;
    if (!stretch)
    {
        columns = TileSteps(xMax - xMin, tileW) + 1.0;
        rows = TileSteps(yMax - yMin, tileH) + 1.0;
        // Counts the centre tiles, two border strips along each axis and the four corners. The
        // strips are counted even without a border, so this is an upper estimate.
        const double quads = (fillCenter ? columns * rows : 0.0) + 2.0 * (columns + rows) + 4.0;
        // Written as a negated comparison so that a count that is not a number also selects the
        // stretched tile.
        stretch = !(quads * 4.0 <= static_cast<double>(kMaxTiledVertices));
    }
    if (stretch)
    {
        tileW = xMax - xMin;
        tileH = yMax - yMin;
        // One tile now covers the whole span; the second step is the allowance for rounding.
        columns = 2.0;
        rows = 2.0;
    }
    // Converted only after the vertex limit has been applied, since the raw counts could be too
    // large for an integer.
    const int32_t maxColumns = static_cast<int32_t>(columns);
    const int32_t maxRows = static_cast<int32_t>(rows);

    const Vector2 corner{rect.x, rect.y};
    auto quad = [&](float x0, float y0, float x1, float y1, Vector2 t0, Vector2 t1) {
        AppendQuad(sink, Vector2{x0 + corner.x, y0 + corner.y}, Vector2{x1 + corner.x, y1 + corner.y}, t0, t1);
    };
    Vector2 clipped = uvMax;
    if (fillCenter)
    {
        int32_t row = 0;
        for (float y1 = yMin; y1 < yMax && row < maxRows; y1 += tileH, ++row)
        {
            float y2 = y1 + tileH;
            if (y2 > yMax)
            {
                // The last row shows only part of the tile, so its texture is cut by the same
                // share. With 40 of 48 units left, 5/6 of the tile's texture height is used.
                clipped.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
                y2 = yMax;
            }
            // The last column of the row before may have left this cut, so each row starts again
            // from the full tile width.
            clipped.x = uvMax.x;
            int32_t column = 0;
            for (float x1 = xMin; x1 < xMax && column < maxColumns; x1 += tileW, ++column)
            {
                float x2 = x1 + tileW;
                if (x2 > xMax)
                {
                    clipped.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
                    x2 = xMax;
                }
                quad(x1, y1, x2, y2, uvMin, clipped);
            }
        }
    }
    if (!sprite.HasBorder())
        return;

    // The centre loop may have left both components cut, so they are restored before the strips
    // reuse the variable.
    clipped = uvMax;
    int32_t row = 0;
    for (float y1 = yMin; y1 < yMax && row < maxRows; y1 += tileH, ++row)
    {
        float y2 = y1 + tileH;
        if (y2 > yMax)
        {
            clipped.y = uvMin.y + (uvMax.y - uvMin.y) * (yMax - y1) / (y2 - y1);
            y2 = yMax;
        }
        // The side strips repeat along the height only; across their width they take the border
        // part of the texture once.
        quad(0.0f, y1, xMin, y2, Vector2{outer.x, uvMin.y}, Vector2{uvMin.x, clipped.y});
        quad(xMax, y1, rect.width, y2, Vector2{uvMax.x, uvMin.y}, Vector2{outer.z, clipped.y});
    }
    // The row loop may have cut the height, but the bottom and top strips clip only the width.
    clipped = uvMax;
    int32_t column = 0;
    for (float x1 = xMin; x1 < xMax && column < maxColumns; x1 += tileW, ++column)
    {
        float x2 = x1 + tileW;
        if (x2 > xMax)
        {
            clipped.x = uvMin.x + (uvMax.x - uvMin.x) * (xMax - x1) / (x2 - x1);
            x2 = xMax;
        }
        quad(x1, 0.0f, x2, yMin, Vector2{uvMin.x, outer.y}, Vector2{clipped.x, uvMin.y});
        quad(x1, yMax, x2, rect.height, Vector2{uvMin.x, uvMax.y}, Vector2{clipped.x, outer.w});
    }
    // The corners do not repeat: each is one quad between the outer and inner texture edges.
    quad(0.0f, 0.0f, xMin, yMin, Vector2{outer.x, outer.y}, Vector2{uvMin.x, uvMin.y});
    quad(xMax, 0.0f, rect.width, yMin, Vector2{uvMax.x, outer.y}, Vector2{outer.z, uvMin.y});
    quad(0.0f, yMax, xMin, rect.height, Vector2{outer.x, uvMax.y}, Vector2{uvMin.x, outer.w});
    quad(xMax, yMax, rect.width, rect.height, Vector2{uvMax.x, uvMax.y}, Vector2{outer.z, outer.w});
}

void ImageMeshBuilder::BuildFilled(ImageQuadSink& sink, const ImageMeshSettings& settings,
                                   const ImageSpriteInfo& sprite, Rect rect, Vector2 pivot)
{
    sink.Clear();
    const float amount = settings.fillAmount;
    // The sink is already cleared, so a fill this small leaves an empty mesh.
    if (amount < 0.001f)
        return;
    Vector4 v = ComputeDrawRect(sprite, rect, pivot, settings.preserveAspect);
    Vector4 uv = sprite.present ? sprite.outerUV : Vector4{0.0f, 0.0f, 0.0f, 0.0f};
    const FillMethod method = settings.fillMethod;
    const int32_t origin = settings.fillOrigin;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical)
    {
        const int low = method == FillMethod::Horizontal ? 0 : 1;
        // Taken before either edge moves, so the texture shrinks by the same share as the
        // rectangle and the picture is cut off, not squeezed.
        const float fill = (Side(uv, low + 2) - Side(uv, low)) * amount;
        if (origin == 1)
        {
            // The high edge stays and the low one moves: from 0 to 200 at an amount of 0.25, the
            // quad covers 150 to 200. The other branch covers 0 to 50.
            Side(v, low) = Side(v, low + 2) - (Side(v, low + 2) - Side(v, low)) * amount;
            Side(uv, low) = Side(uv, low + 2) - fill;
        }
        else
        {
            Side(v, low + 2) = Side(v, low) + (Side(v, low + 2) - Side(v, low)) * amount;
            Side(uv, low + 2) = Side(uv, low) + fill;
        }
    }
    Vector3 q[4] = {{v.x, v.y, 0.0f}, {v.x, v.w, 0.0f}, {v.z, v.w, 0.0f}, {v.z, v.y, 0.0f}};
    Vector3 t[4] = {{uv.x, uv.y, 0.0f}, {uv.x, uv.w, 0.0f}, {uv.z, uv.w, 0.0f}, {uv.z, uv.y, 0.0f}};
    // A linear fill is already trimmed, and a full radial one needs no cut.
    if (amount >= 1.0f || method == FillMethod::Horizontal || method == FillMethod::Vertical)
    {
        sink.AddQuad(q, t);
        return;
    }
    const bool clockwise = settings.fillClockwise;
    switch (method)
    {
    case FillMethod::Radial90:
        // The whole rectangle is one quad turning about a corner, and the origin is that corner's
        // index.
        if (CutRadialQuad(q, t, amount, clockwise, origin))
            sink.AddQuad(q, t);
        break;
    case FillMethod::Radial180:
        for (int side = 0; side < 2; ++side)
        {
            // Origins 2 and 3 swap the halves, so that side 0 comes first in a clockwise sweep
            // from any of the four origins.
            const int even = origin > 1 ? 1 : 0;
            float fx0, fx1, fy0, fy1;
            if (origin == 0 || origin == 2)
            {
                fy0 = 0.0f;
                fy1 = 1.0f;
                fx0 = side == even ? 0.0f : 0.5f;
                fx1 = side == even ? 0.5f : 1.0f;
            }
            else
            {
                fx0 = 0.0f;
                fx1 = 1.0f;
                fy0 = side == even ? 0.5f : 0.0f;
                fy1 = side == even ? 1.0f : 0.5f;
            }
            SetQuarter(q, t, v, uv, fx0, fx1, fy0, fy1);
            // Each half takes half of the sweep. An amount of 0.75 is 1.5 halves: clockwise, side
            // 0 gets 1.5, clamped to full, and side 1 gets 0.5. Counterclockwise reverses the
            // order.
            const float value = clockwise ? amount * 2.0f - static_cast<float>(side)
                                          : amount * 2.0f - static_cast<float>(1 - side);
            // Gives the corner of this half that touches the pivot in the middle of the origin's
            // edge: for origin 0, corner 3 of the left half and corner 0 of the right. The sum is
            // 64-bit so that a large origin cannot overflow.
            const auto corner = static_cast<int32_t>((static_cast<int64_t>(side) + origin + 3) % 4);
            if (CutRadialQuad(q, t, Clamp01f(value), clockwise, corner))
                sink.AddQuad(q, t);
        }
        break;
    case FillMethod::Radial360:
        for (int corner = 0; corner < 4; ++corner)
        {
            const bool left = corner < 2;
            const bool bottom = corner == 0 || corner == 3;
            SetQuarter(q, t, v, uv, left ? 0.0f : 0.5f, left ? 0.5f : 1.0f, bottom ? 0.0f : 0.5f, bottom ? 0.5f : 1.0f);
            // The origin is any 32-bit value; its remainder is taken without overflow.
            const int64_t k = ((static_cast<int64_t>(corner) + origin) % 4 + 4) % 4;
            // The quarter's place in the sweep is subtracted: at 0.625 the sweep is 2.5 quarters,
            // so places 0 and 1 are full, place 2 is half and place 3 is dropped.
            const float value = clockwise ? amount * 4.0f - static_cast<float>(k)
                                          : amount * 4.0f - static_cast<float>(3 - k);
            // The corner opposite to the quarter's own is the one at the centre of the rectangle,
            // where the sweep turns.
            if (CutRadialQuad(q, t, Clamp01f(value), clockwise, (corner + 2) % 4))
                sink.AddQuad(q, t);
        }
        break;
    default: break;
    }
}

// Cuts a quad in place to the part swept about one corner. False means that nothing is left to
// draw, and the arrays are then unchanged.
bool ImageMeshBuilder::CutRadialQuad(Vector3* positions, Vector3* uvs, float fill, bool invert, int32_t corner)
{
    if (fill < 0.001f)
        return false;
    // Neighbouring corners are mirror images, so the same turning direction starts from the other
    // edge at odd corners.
    if ((corner & 1) == 1)
        invert = !invert;
    if (!invert && fill > 0.999f)
        return true;
    float a = Clamp01f(fill);
    // An inverted sweep starts from the far edge, so the cutting line stands at the complement: a
    // fill of 0.25 puts it at 0.75 of the right angle, 67.5 degrees.
    if (invert)
        a = 1.0f - a;
    const float angle = a * 1.5707964f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Both arrays get the same cosine and sine, which keeps the texture in place while the shape
    // is cut.
    CutRadialCorners(positions, c, s, invert, corner);
    CutRadialCorners(uvs, c, s, invert, corner);
    return true;
}

// Moves corners to where a ray from corner i0 leaves the quad. The larger of c and s is scaled to
// 1, giving the exit point as fractions of the sides, so half a fill lies on the diagonal whatever
// the proportions.
void ImageMeshBuilder::CutRadialCorners(Vector3* p, float c, float s, bool invert, int32_t corner)
{
    // Also brings a negative corner into 0 to 3, as an unchecked fill origin can be.
    const int i0 = ((corner % 4) + 4) % 4;
    const int i1 = (i0 + 1) % 4;
    const int i2 = (i0 + 2) % 4;
    const int i3 = (i0 + 3) % 4;
    // From an odd corner the next one lies along the horizontal edge, from an even corner along
    // the vertical one, so i1 and i3 swap roles between the branches.
    if ((corner & 1) == 1)
    {
        if (s > c)
        {
            c /= s;
            s = 1.0f;
            if (invert)
            {
                // Computed before p[i2].x is overwritten, because it interpolates towards the old
                // value.
                p[i1].x = LerpClamped(p[i0].x, p[i2].x, c);
                p[i2].x = p[i1].x;
            }
        }
        else if (c > s)
        {
            s /= c;
            c = 1.0f;
            if (!invert)
            {
                p[i2].y = LerpClamped(p[i0].y, p[i2].y, s);
                p[i3].y = p[i2].y;
            }
        }
        else
        {
            // At 45 degrees the ray meets the opposite corner, so both fractions are 1.
            c = 1.0f;
            s = 1.0f;
        }
        if (!invert)
            p[i3].x = LerpClamped(p[i0].x, p[i2].x, c);
        else
            p[i1].y = LerpClamped(p[i0].y, p[i2].y, s);
    }
    else
    {
        if (c > s)
        {
            // At 22.5 degrees 0.383 / 0.924 gives 0.414: the ray leaves through the side opposite
            // i0 at 0.414 of the height. Uninverted, i1 and i2 meet at that point and the quad
            // becomes a triangle.
            s /= c;
            c = 1.0f;
            if (!invert)
            {
                p[i1].y = LerpClamped(p[i0].y, p[i2].y, s);
                p[i2].y = p[i1].y;
            }
        }
        else if (s > c)
        {
            c /= s;
            s = 1.0f;
            if (invert)
            {
                p[i2].x = LerpClamped(p[i0].x, p[i2].x, c);
                p[i3].x = p[i2].x;
            }
        }
        else
        {
            c = 1.0f;
            s = 1.0f;
        }
        // This last move reads the coordinate of p[i2] that the branches above left alone: for
        // each value of invert they change only the other one.
        if (invert)
            p[i3].y = LerpClamped(p[i0].y, p[i2].y, s);
        else
            p[i1].x = LerpClamped(p[i0].x, p[i2].x, c);
    }
}
} // namespace NuvraEngine::UI
