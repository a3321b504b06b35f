// Carve hulls: one obstacle's carve description (`ObstacleCarveShape`) turned into the cutting
// hulls (`DynamicMesh::DetailHull`) for one tile: a convex polyhedron around the shape, grown
// horizontally by the agent radius and downward by the agent height; the tile polygons it may
// touch, grouped into connected patches; and per patch a vertical prism over the horizontal
// outline of the walkable surface inside the polyhedron. Positions are tile-local (world minus
// the tile centre). Pure functions of their inputs; one carve job per thread.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/MinMaxAABB.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Math/Vector2f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/modules/navigation/mesh/carving/DynamicMesh.h"

#include <cstdint>
#include <vector>

struct DetailMesh;
struct dtTileHeader;

struct ObstacleCarveShape
{
    uint32_t kind; // 0 capsule, 1 box, other values ignored
    Vector3f center;
    Vector3f extents; // box: half sizes on its axes; capsule: (radius, half height, radius)
    Vector3f axisX;
    Vector3f axisY;
    Vector3f axisZ;
    MinMaxAABB bounds; // world
};

enum : uint32_t
{
    kCarveCapsule = 0,
    kCarveBox = 1,
};

// The 34 points of a capsule or the 8 corners of a box, tile-local.
void CapsuleCarvePoints(const ObstacleCarveShape& shape, const Vector3f& tileCenter, Vector3f out[34]);
void BoxCarvePoints(const ObstacleCarveShape& shape, const Vector3f& tileCenter, Vector3f out[8]);

bool BuildBoxCarvePoints(DynamicArray<Plane>& planes, const ObstacleCarveShape& shape, const Vector3f& tileCenter,
                         float H, float r);
bool BuildCapsuleCarvePoints(DynamicArray<Plane>& planes, const ObstacleCarveShape& shape, const Vector3f& tileCenter,
                             float H, float r);
bool BuildCarveHullPlanes(DynamicArray<Plane>& planes, const ObstacleCarveShape& shape, const Vector3f& tileCenter,
                          const Vector3f* points, int count, float H, float r);
// The outline grown by r (miter and bevel points), the step between the simplified outline and
// the side planes; exposed for its tests.
void GrowOutline2D(const DynamicArray<Vector2f>& outline, float r, DynamicArray<Vector2f>& grown);

// Convex outline of points (x, z as Vector2f x, y) in the tile's winding.
void ConvexHull2D(const Vector2f* points, int count, DynamicArray<Vector2f>& outline);
void SimplifyOutline2D(DynamicArray<Vector2f>& outline, float tolerance);

// Appends one hull per connected patch of the tile's polygons that the shape may touch.
void BuildDetailHulls(std::vector<DynamicMesh::DetailHull>& hulls, const DynamicArray<Plane>& shapePlanes,
                      const Vector3f& boxMin, const Vector3f& boxMax, const DetailMesh& detail, const uint8_t* tileData);
