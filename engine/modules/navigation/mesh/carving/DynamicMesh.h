// `DynamicMesh`: the editable polygon mesh of one tile that obstacle carving cuts. Filled with the
// baked tile's vertices and polygons (tile-local: world minus the tile centre), cut by the hulls
// of the carve shapes over the tile, then cleaned into a valid tile mesh: convex polygons of at
// most 6 vertices, welded vertices, no degenerate polygons, neighbours on shared edges. Each
// polygon keeps the index of the baked polygon it came from. One mesh per carve job and thread.
//
// turn(a, b, c) = (b.z − a.z)(c.x − a.x) − (b.x − a.x)(c.z − a.z) is positive at the corners of
// the tile's polygons; every polygon made here keeps that order.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Math/Vector3f.h"

#include <cstdint>

class DynamicMesh
{
public:
    struct Poly
    {
        uint16_t neighbours[6]; // 0 none, else polygon index + 1
        uint16_t verts[6];
        uint8_t vertCount;
        uint8_t state; // 0 taken from the tile, 1 made by cutting
    };

    // One cutting hull: planes (n·p + d > 0 outside) and the tile polygons it may cut.
    struct DetailHull
    {
        DetailHull();
        DynamicArray<Plane> planes;
        DynamicArray<int32_t> polygons;
    };

    explicit DynamicMesh(float tolerance);

    void Reserve(int vertexCount, int polygonCount);
    int AddVertex(const Vector3f& position);
    int FindOrAddVertex(const Vector3f& position);
    void AddPolygon(const uint16_t* verts, int count, int32_t source);
    void AddClippedPolygon(const Vector3f* positions, int count, int32_t source);
    // Cuts the mesh by every hull in order; true when some polygon was cut.
    bool ClipPolys(const DetailHull* hulls, int hullCount);
    void FinalizeMesh();

    int PolygonCount() const { return static_cast<int>(m_Polygons.size()); }
    int VertexCount() const { return static_cast<int>(m_Vertices.size()); }
    const Poly& GetPolygon(int i) const { return m_Polygons[i]; }
    int32_t GetSource(int i) const { return m_Sources[i]; }
    const Vector3f& GetVertex(int i) const { return m_Vertices[i]; }
    void SetVertex(int i, const Vector3f& v) { m_Vertices[i] = v; }
    float GetTolerance() const { return m_Tolerance; }

    // The pieces of the cut and the clean-up, public for their tests.
    // Intersection of polygon `in` (m vertices) with the hull: vertices and edge labels.
    int IntersectPolyHull(const Vector3f* in, int m, const DetailHull& hull, Vector3f* out, uint8_t* labels) const;
    // The triangles of polygon `outer` minus the intersection.
    void SubtractHull(const Vector3f* outer, int n, const Vector3f* inter, const uint8_t* labels, int c,
                      const DetailHull& hull, DynamicArray<Vector3f>& triangles) const;
    struct SmallPoly
    {
        Vector3f v[6];
        int count;
    };
    static void MergePolygons(DynamicArray<SmallPoly>& polys);
    void RemoveDegeneratePolys();
    void RemoveDuplicateVertices();
    void CompactVertices();
    void ConnectPolys();

private:
    int Cell(float v) const { return static_cast<int>(v / m_CellSize); }
    int Bucket(int cx, int cy, int cz) const { return (cx * 835 + cy * 65 + cz * 799) & 2047; }
    void RemovePolygonAt(int index);

    DynamicArray<Poly> m_Polygons;
    DynamicArray<Vector3f> m_Vertices;
    DynamicArray<int32_t> m_Sources;
    DynamicArray<int32_t> m_Chain;
    int32_t m_Buckets[2048];
    float m_Tolerance;
    float m_CellSize;
};
