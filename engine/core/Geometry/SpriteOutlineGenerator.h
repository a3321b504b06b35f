// Outlines of the opaque areas of a sprite's pixels, simplified to a level of detail and
// triangulated into a sprite mesh. The sprite code makes one generator per request: it calls
// `GenerateOutline` with the rectangle's RGBA pixels, then reads the outlines (`GetOutlineCopy`),
// the triangulation (`TessellateOutlines`) and their bounds (`GetOutlinesBounds`). Everything is
// in pixel coordinates of the rectangle: x to the right, y up along the rows as stored (row 0 is
// y = 0), corners of pixels at whole numbers.
//
// Solid outlines ("+") run counter-clockwise, holes ("-") clockwise. Tracing is bounded by the
// size of the grid whatever the pixels hold; bad sizes or strides are reported and give no
// outline. The generator and its grids belong to the calling thread.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/BitGrid.h"
#include "engine/core/Geometry/OutlinePath.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Utilities/NonCopyable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SpriteOutlineGenerator : public NonCopyable
{
public:
    enum HoleFlags : int32_t
    {
        kKeepHoles = 1,
    };
    enum SimplificationMode : int32_t
    {
        kAreaPreserving = 1,  // any other value: subdivision
    };

    struct Rect
    {
        float x, y, width, height;
    };

    SpriteOutlineGenerator();

    // Replaces the outline list with the outlines of the pixels whose alpha (byte 3 of each RGBA
    // pixel) is above `alphaTolerance`. `holeFlags` bit 0 keeps holes; `dilationRadius` grows the
    // opaque area by that city-block distance first (0 or less: none); `detail` in [0, 1] is the
    // share of vertices to remove (negative: chosen from the outlines' area); `outwardOffset`
    // pushes the vertices outwards along their normals. `rowStrideBytes` is the distance between
    // rows (0: width * 4). Returns false, with an error report and no outline, for a negative
    // size, a grid beyond int32 cells, a stride shorter than a row or missing pixels.
    bool GenerateOutline(const uint8_t* pixels, int32_t width, int32_t height, int32_t alphaTolerance,
                         int32_t holeFlags, int32_t dilationRadius, int32_t simplificationMode, float detail,
                         float outwardOffset, int32_t rowStrideBytes = 0);

    size_t GetOutlineCount() const { return m_Paths.size(); }
    // Outline `index` without its collinear points; an empty path (and an error report) for an
    // index out of range.
    OutlinePath GetOutlineCopy(size_t index) const;

    // Triangulates all outlines together (non-zero rule): vertices as (x, y) rounded to whole
    // pixels, shared when within 1e-5 of each other, and three indices per triangle. With no
    // outline both outputs are left untouched; otherwise they are replaced (empty when the
    // triangulation fails).
    void TessellateOutlines(DynamicArray<Vector2f>& vertices, DynamicArray<int32_t>& indices) const;

    // The union of the outlines' bounds; false (bounds untouched) when there is no outline.
    bool GetOutlinesBounds(Rect& bounds) const;

private:
    bool TraceNextPath(DynamicArray<OutlineVertex>& points, int32_t& sign, float& area);
    bool TraceStep(int32_t px, int32_t py, int32_t cx, int32_t cy, int32_t& nx, int32_t& ny) const;
    void RemovePathRegion(const DynamicArray<OutlineVertex>& points);

    std::vector<OutlinePath> m_Paths;
    BitGrid m_Reference;  // corners of opaque pixels; never modified after building
    BitGrid m_Working;    // the same at start; traced regions are removed from it
    size_t m_SearchFrom;  // no set cell of the working grid lies before this index
    int32_t m_Width;
    int32_t m_Height;
};
