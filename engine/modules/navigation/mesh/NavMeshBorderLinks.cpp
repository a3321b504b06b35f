// Links across tile borders: border edges are compared as height profiles that include the
// detail vertices lying on them, and two polygons link where their profiles overlap along the
// border and agree in height within the cell size. Each link keeps the part of its edge it
// covers (portal 0..255).
#include "engine/modules/navigation/mesh/NavMesh.h"

#include "engine/modules/navigation/mesh/NavGeometry.h"
#include "engine/modules/navigation/mesh/internal/NavMeshInternal.h"

#include <cmath>

using namespace nav;

namespace
{
// Limit for a finished profile. matchBorderPolys and linkTileBorders size their stack buffers with
// it, so a profile passed to matchBorderPolys may hold at most this many points.
constexpr int kProfilePoints = 16;
// Larger than kProfilePoints, so traceEdgeProfile can first collect the vertices on an edge and
// then choose which to give up. Vertices found once the list is full are left out.
constexpr int kWorkingPoints = 64;
constexpr int kMatchesPerEdge = 4;

struct ProfileEntry
{
    float t;
    float p[3];
};

float SegmentDistanceSq3D(const float* p, const float* a, const float* b)
{
    float t;
    return distanceToSegmentSq(p, a, b, t);
}

// Height of segment (a, b) of slab coordinates at border coordinate u.
float SlabHeightAt(const float* a, const float* b, float u)
{
    // A segment with no extent along the border would divide by zero below; its first height
    // stands for all of it.
    const float du = b[0] - a[0];
    if (du == 0.0f)
        return a[1];
    return a[1] + (b[1] - a[1]) * ((u - a[0]) / du);
}

// Both segments must run in increasing border coordinate, as edgeSlabCoords arranges, or the
// overlap computed here is meaningless.
bool SegmentsConnect(const float* as, const float* ae, const float* bs, const float* be, float cellSize)
{
    // Pulling each end in by 0.01 keeps segments that merely touch at a corner apart: [0, 1] and
    // [1, 2] give minimum 1.01 and maximum 0.99, so they do not connect.
    const float minimum = std::fmax(as[0] + 0.01f, bs[0] + 0.01f);
    const float maximum = std::fmin(ae[0] - 0.01f, be[0] - 0.01f);
    if (minimum > maximum)
        return false;
    const float dmin = SlabHeightAt(bs, be, minimum) - SlabHeightAt(as, ae, minimum);
    const float dmax = SlabHeightAt(bs, be, maximum) - SlabHeightAt(as, ae, maximum);
    const float half = cellSize * 0.5f;
    const float threshold = (2.0f * half) * (2.0f * half);
    // The height gap is linear over the overlap, so its two ends decide. Opposite signs mean the
    // segments cross; otherwise one end must be within cellSize, compared squared. With cellSize
    // 0.3 the threshold is 0.09, so gaps of 0.5 and 0.2 connect, while 0.5 and 0.4 do not.
    return dmin * dmax < 0.0f || dmax * dmax <= threshold || dmin * dmin <= threshold;
}

// The coordinate shared by all points of a border: x for sides 0 and 4, z for sides 2 and 6.
// Opposite sides give the same axis, so edges from both tiles can be compared directly.
float FixedCoordinate(const float* p, int side)
{
    const int axis = side & 3; // bit 2 ignored
    if (axis == 0)
        return p[0];
    if (axis == 2)
        return p[2];
    return 0.0f;
}
} // namespace

// Writes the edge from its first to its second vertex, with the detail vertices on it in between.
// The two end points are kept whatever the limit, so out needs room for at least two points.
dtResult traceEdgeProfile(const dtMeshTile* tile, int polyIndex, int edge, float* out, int* outCount, int maxPoints)
{
    const dtTilePoly& poly = tile->polys[polyIndex];
    const float* a = &tile->verts[poly.verts[edge] * 3];
    const float* b = &tile->verts[poly.verts[(edge + 1) % poly.vertCount] * 3];
    const float length = std::sqrt(vdist2DSq(a, b));
    // An edge of zero length gets inverse 0, which makes every t below 0 and so rejects all detail
    // vertices.
    const float inverse = length > 0.0f ? 1.0f / length : 0.0f;

    ProfileEntry list[kWorkingPoints];
    int count = 2;
    list[0].t = 0.0f;
    vcopy(list[0].p, a);
    list[1].t = 1.0f;
    vcopy(list[1].p, b);
    if (tile->header->detailRangeCount > 0)
    {
        const dtDetailRange& range = tile->detailRanges[polyIndex];
        for (int i = 0; i < range.vertCount; ++i)
        {
            const float* v = &tile->detailVerts[(range.vertBase + i) * 3];
            float segT;
            // The squared limit 0.0001 accepts vertices within 0.01 of the edge in the ground
            // plane. Height is ignored here, since its deviation from the straight edge is what
            // the profile is meant to capture.
            if (distanceToSegmentSq2D(v, a, b, segT) >= 0.0001f || count >= kWorkingPoints)
                continue;
            const float t = std::sqrt(vdist2DSq(a, v)) * inverse;
            // Vertices that coincide with an end are dropped, so the ends stay first and last and
            // are not doubled.
            if (t < 0.0001f || t > 0.9999f)
                continue;
            // Insertion keeps the list sorted by t; detail vertices come in no particular order
            // along the edge.
            int at = 0;
            while (at < count && list[at].t < t)
                ++at;
            for (int k = count; k > at; --k)
                list[k] = list[k - 1];
            list[at].t = t;
            vcopy(list[at].p, v);
            ++count;
        }
    }
    // Thinning: each round removes the inner point nearest in 3D to the line between its
    // neighbours, the one whose loss changes the shape least. Distances are computed anew each
    // round because a removal gives its neighbours new partners. Twenty points with a limit of 16
    // take four rounds.
    while (count > maxPoints && count > 2)
    {
        int best = 1;
        float bestDist = SegmentDistanceSq3D(list[1].p, list[0].p, list[2].p);
        for (int i = 2; i < count - 1; ++i)
        {
            const float d = SegmentDistanceSq3D(list[i].p, list[i - 1].p, list[i + 1].p);
            if (d < bestDist)
            {
                bestDist = d;
                best = i;
            }
        }
        for (int k = best; k < count - 1; ++k)
            list[k] = list[k + 1];
        --count;
    }
    for (int i = 0; i < count; ++i)
        vcopy(&out[i * 3], list[i].p);
    *outCount = count;
    return kNavSuccess;
}

// Turns 3D points into pairs of border coordinate and height. The order is reversed when the edge
// runs towards smaller coordinates, because neighbouring tiles may walk the same border in
// opposite directions and SegmentsConnect needs both ascending.
void edgeSlabCoords(const float* points, int count, int side, float* out)
{
    const int axis = side & 3;
    auto coord = [&](int i, float* slab) {
        const float* p = &points[i * 3];
        slab[0] = axis == 0 ? p[2] : axis == 2 ? p[0] : 0.0f;
        slab[1] = axis == 0 || axis == 2 ? p[1] : 0.0f;
    };
    float first[2], last[2];
    coord(0, first);
    coord(count - 1, last);
    const bool forward = first[0] < last[0];
    for (int i = 0; i < count; ++i)
        coord(forward ? i : count - 1 - i, &out[i * 2]);
}

// `side` is the side of the target tile, opposite to the one the profile came from. Returns the
// number of matches stored, at most maxMatches; further matching polygons are dropped without
// notice.
int matchBorderPolys(const dtNavMesh* mesh, const float* profile, int pointCount, const dtMeshTile* target, int side,
                     dtPolyHandle* outRefs, float* outRanges, int maxMatches)
{
    if (pointCount < 2 || target == nullptr || target->header == nullptr || target->header->polyCount == 0)
        return 0;
    float source[kProfilePoints * 2];
    edgeSlabCoords(profile, pointCount, side, source);
    const float fixed = FixedCoordinate(profile, side);
    const dtPolyHandle base = refBaseOfTile(mesh, target);
    const uint16_t marker = static_cast<uint16_t>(kNavBorderEdge | side);

    int matches = 0;
    float targetProfile[kProfilePoints * 3];
    float targetSlab[kProfilePoints * 2];
    for (int p = 0; p < target->header->polyCount; ++p)
    {
        const dtTilePoly& poly = target->polys[p];
        bool matched = false;
        for (int k = 0; k < poly.vertCount && !matched; ++k)
        {
            if (poly.neis[k] != marker)
                continue;
            // The marker tells only which side an edge lies on; this also requires both edges to
            // lie on the same border line, within 0.01.
            if (std::fabs(FixedCoordinate(&target->verts[poly.verts[k] * 3], side) - fixed) > 0.01f)
                continue;
            int targetCount = 0;
            traceEdgeProfile(target, p, k, targetProfile, &targetCount, kProfilePoints);
            edgeSlabCoords(targetProfile, targetCount, side, targetSlab);
            for (int i = 0; i + 1 < pointCount && !matched; ++i)
            {
                for (int j = 0; j + 1 < targetCount && !matched; ++j)
                {
                    if (!SegmentsConnect(&source[i * 2], &source[i * 2 + 2], &targetSlab[j * 2], &targetSlab[j * 2 + 2],
                                         mesh->params.cellSize))
                        continue;
                    // Ends all the loops for this polygon, so it is reported once even if several
                    // of its segments or edges connect.
                    matched = true;
                    if (matches < maxMatches)
                    {
                        outRefs[matches] = base | static_cast<dtPolyHandle>(p);
                        // The range is the overlap of the two whole profiles, not of the segment
                        // pair that connected: a source over 0..10 and a target over 4..12 give
                        // 4..10.
                        outRanges[matches * 2] = std::fmax(source[0], targetSlab[0]);
                        outRanges[matches * 2 + 1] =
                            std::fmin(source[(pointCount - 1) * 2], targetSlab[(targetCount - 1) * 2]);
                        ++matches;
                    }
                }
            }
        }
    }
    return matches;
}

// Adds links from the polygons of `tile` to those of `target` only; the links back need a call
// with the tiles exchanged. A `side` of -1 takes the border edges of all sides.
void linkTileBorders(dtNavMesh* mesh, dtMeshTile* tile, const dtMeshTile* target, int side)
{
    if (tile->surfaceHandle != target->surfaceHandle)
        return;
    float profile[kProfilePoints * 3];
    dtPolyHandle refs[kMatchesPerEdge];
    float ranges[kMatchesPerEdge * 2];
    for (int p = 0; p < tile->header->polyCount; ++p)
    {
        const dtTilePoly& poly = tile->polys[p];
        for (int k = 0; k < poly.vertCount; ++k)
        {
            const uint16_t nei = poly.neis[k];
            if ((nei & kNavBorderEdge) == 0)
                continue;
            const int edgeSide = nei & 0xFF;
            if (side != -1 && edgeSide != side)
                continue;
            int count = 0;
            traceEdgeProfile(tile, p, k, profile, &count, kProfilePoints);
            const int matches =
                matchBorderPolys(mesh, profile, count, target, (edgeSide + 4) & 7, refs, ranges, kMatchesPerEdge);
            const float* a = &tile->verts[poly.verts[k] * 3];
            const float* b = &tile->verts[poly.verts[(k + 1) % poly.vertCount] * 3];
            for (int m = 0; m < matches; ++m)
            {
                uint8_t pmin = 0, pmax = 0;
                const int axis = edgeSide & 7;
                if (axis == 0 || axis == 4 || axis == 2 || axis == 6)
                {
                    const int c = (axis == 0 || axis == 4) ? 2 : 0;
                    const float span = b[c] - a[c];
                    // Converts the range from world coordinates into fractions of the edge from a
                    // to b. An edge running from 10 to 0 with range 5..10 gives 0.5 and 0, hence
                    // the swap, and is stored as 0 and 127 because the cast truncates. An edge
                    // without extent on this axis counts as fully covered.
                    float tmin = span != 0.0f ? (ranges[m * 2] - a[c]) / span : 0.0f;
                    float tmax = span != 0.0f ? (ranges[m * 2 + 1] - a[c]) / span : 1.0f;
                    if (tmin > tmax)
                    {
                        const float swap = tmin;
                        tmin = tmax;
                        tmax = swap;
                    }
                    // Clamping must come before the casts: a float outside the range of uint8_t
                    // has no defined conversion.
                    tmin = std::fmin(std::fmax(tmin, 0.0f), 1.0f);
                    tmax = std::fmin(std::fmax(tmax, 0.0f), 1.0f);
                    pmin = static_cast<uint8_t>(tmin * 255.0f);
                    pmax = static_cast<uint8_t>(tmax * 255.0f);
                }
                // Diagonal sides have no defined range: the whole edge.
                else
                {
                    pmin = 0;
                    pmax = 255;
                }
                navmesh::PushLink(mesh, tile->firstLink[p], refs[m], static_cast<uint8_t>(k),
                                  static_cast<uint8_t>(edgeSide), pmin, pmax);
            }
        }
    }
}
