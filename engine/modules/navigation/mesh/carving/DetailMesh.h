// `DetailMesh`: a tile-local working copy of all detail meshes of one tile (coordinates are world
// minus the tile centre), with a small bounding-volume tree per polygon of more than 6 detail
// triangles, a box query that hands triangles to a callback in batches of at most 32, the height
// pick of a polygon and the clipping of detail triangles to the outlines of carved polygons.
// Everything here belongs to one carve job on one thread.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/modules/navigation/mesh/NavMeshTypes.h"

#include <cstdint>

class DynamicMesh;

struct DetailPolyRange
{
    int32_t firstVertex;
    int32_t vertexCount; // polygon vertices plus detail vertices
    int32_t firstTriangle;
    int32_t triangleCount;
    int32_t firstNode;
    int32_t nodeCount; // 0: no tree
};

// A leaf holds the triangle's number inside its polygon; an internal node minus the number of
// nodes below it. Depth-first order.
struct DetailBVNode
{
    Vector3f min;
    Vector3f max;
    int32_t index;
};

struct DetailMesh
{
    DetailMesh();
    // Fills the mesh from stored tile data (checked by the caller) around `center`.
    void Build(const dtTileHeader& header, const uint8_t* data, const Vector3f& center);

    DynamicArray<Vector3f> vertices;
    DynamicArray<uint16_t> triangles; // four per triangle
    DynamicArray<DetailPolyRange> ranges;
    DynamicArray<DetailBVNode> nodes;
};

class QueryDetailBVTreeCallback
{
public:
    virtual ~QueryDetailBVTreeCallback() = default;
    // `triangles` are absolute triangle numbers.
    virtual void ProcessTriangles(const DetailMesh& mesh, const DetailPolyRange& range, const int32_t* triangles,
                                  int count) = 0;
};

struct DetailBVItem
{
    Vector3f min;
    Vector3f max;
    int32_t index;
};

// Appends the subtree for items [first, end) to `nodes`.
void SubdivideDetailBV(DetailBVItem* items, int first, int end, DynamicArray<DetailBVNode>& nodes);
void QueryDetailBVTree(const DetailMesh& mesh, const DetailPolyRange& range, const Vector3f& boxMin,
                       const Vector3f& boxMax, QueryDetailBVTreeCallback& callback);
float PickDetailPolyHeight(const DetailMesh& mesh, int polygon, const Vector3f& position);

// −1 all inside (output not written), 1 all outside, 0 cut (the part with n·v + d <= 0 kept).
int ClipPolygonByPlane(const DynamicArray<Vector3f>& polygon, const Plane& plane, DynamicArray<Vector3f>& out);
// Clips in place by every plane; a polygon wholly outside one plane becomes empty.
void ClipPolygonByPlanes(DynamicArray<Vector3f>& polygon, const DynamicArray<Plane>& planes,
                         DynamicArray<Vector3f>& scratch);

// Detail triangle `triangle` (an absolute number) of `range`, clipped by every plane into
// `polygon` (empty when wholly outside one).
void ClipDetailTriangle(const DetailMesh& mesh, const DetailPolyRange& range, int32_t triangle,
                        const DynamicArray<Plane>& planes, DynamicArray<Vector3f>& polygon,
                        DynamicArray<Vector3f>& scratch);

// Find-or-add of points within a tolerance, over a vertex array owned elsewhere.
class WeldedPointSet
{
public:
    WeldedPointSet(float tolerance, DynamicArray<Vector3f>& target);
    int FindOrAdd(const Vector3f& p);

private:
    int Cell(float v) const { return static_cast<int>(v / m_CellSize); }
    float m_Tolerance;
    float m_CellSize;
    DynamicArray<Vector3f>& m_Target;
    DynamicArray<int32_t> m_Chain;
    int32_t m_Buckets[64];
};

// The detail mesh of one new polygon of a carved tile, cut to its outline (world coordinates).
struct ClippedDetailMesh
{
    int32_t polygon;
    DynamicArray<Vector3f> vertices;
    DynamicArray<uint16_t> triangles; // three per triangle
};

ClippedDetailMesh* NewClippedDetailMesh(int32_t polygon);
void DeleteClippedDetailMesh(ClippedDetailMesh* mesh);

// One slot per polygon of the finished mesh: a clipped mesh for every new polygon that needs
// one, null elsewhere.
void ClipDetailMeshes(DynamicArray<ClippedDetailMesh*>& out, const DynamicMesh& mesh, const DetailMesh& detail,
                      const dtTileHeader& header, const Vector3f& center, float tolerance);
