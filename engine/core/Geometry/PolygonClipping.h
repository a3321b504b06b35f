// Clipping of polygons by planes (one Sutherland-Hodgman pass keeps the part on a plane's kept
// side) and the two frustum routines built on it: the screen bounds of projected polygons (light
// screen rectangles) and the part of a view frustum inside a box, extruded toward a light (shadow
// set-up).
//
// Vertex and polygon counts are bytes: a polygon has at most `kMaxClipPolygonVertices` vertices.
// The routines work in fixed stack buffers and allocate nothing, except that
// `ClipFrustumAgainstBoxAndExtrude` appends to the caller's array. A clip whose result would not
// fit its buffers fails (count 0, false) instead of writing past them; with convex input the
// buffers always suffice.
//
// Pure functions: any thread may call them (the culling and shadow jobs do).
#pragma once

#include <cstdint>

class Matrix4x4f;
struct MinMaxAABB;
struct Plane;
struct Vector3f;
template <class T>
class DynamicArray;

constexpr int kMaxClipPolygonVertices = 255;

// Clips a polygon by the plane. A vertex is outside when n·v + d < 0. For each edge
// (v_k, v_k+1), the last wrapping to v_0: both inside emits v_k+1; inside to outside emits the
// crossing; outside to inside emits the crossing, then v_k+1; both outside emits nothing. Every
// crossing emitted is also appended to the shared new-vertex list (newVertices, newVertexCount
// in and out, capacity `kMaxClipPolygonVertices`), so the output starts with the vertex after
// v_0. outVertices holds `kMaxClipPolygonVertices` points. A polygon of 2 vertices or fewer gives
// count 0 and false; otherwise the result is whether anything was emitted. On failure the
// new-vertex list is left as it was.
bool ClipPolygonAgainstPlane(uint8_t vertexCount, const Vector3f* vertices, const Plane& plane, uint8_t& outCount,
                             Vector3f* outVertices, uint8_t& newVertexCount, Vector3f* newVertices);

// Clips each polygon (vertices one after another, vertexCounts[i] of them for polygon i) by the
// plane, projects every surviving vertex with all four rows of m (q.xyz / q.w, or (0, 0, 0) when
// |q.w| <= 1e-7) and encapsulates it in bounds, which the caller resets first. Finally min.x and
// min.y are raised to at least -1 and max.x and max.y lowered to at most 1; z is not clamped.
void CalcProjectedPolygonBounds(const Vector3f* vertices, const uint8_t* vertexCounts, uint8_t polygonCount,
                                const Plane& plane, const Matrix4x4f& m, MinMaxAABB& bounds);

// Clips the six faces of a ring-ordered frustum by the six inward planes of the box (closing each
// of the first five cuts with a cap polygon of the new vertices), then appends to out every
// surviving vertex v followed, when the ray from v along -direction crosses the box, by the point
// where it leaves the box (v - direction·1e30 when no axis bounds it). Nothing is appended when
// nothing survives.
void ClipFrustumAgainstBoxAndExtrude(const Vector3f corners[8], const Vector3f& direction, const MinMaxAABB& box,
                                     DynamicArray<Vector3f>& out);
