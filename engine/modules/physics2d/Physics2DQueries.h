// The 2D world's queries: line and ray casts, circle casts, point and circle overlaps and the
// 3D-ray pick. Each filters the fixtures Box2D reports by trigger status ("m_QueriesHitTriggers"),
// by the layer mask and by the world z of the collider's transform (a depth range given in either
// order, infinities taken as the float limits), reports one hit per collider and sorts its
// results: casts by fraction, overlaps by z. A ray that starts inside colliders reports them
// first at fraction 0 when forced or when "m_QueriesStartInColliders" is on.
//
// Results are appended to the caller's arrays. Main thread only, outside the world step; the
// queries change nothing.
#pragma once

#include "engine/core/Interfaces/IPhysics2D.h"
#include "engine/core/Math/Vector2f.h"

#include <cstdint>
#include <vector>

class Collider2D;
struct Ray;

int Linecast2D(Vector2f start, Vector2f end, int32_t layerMask, bool forceStartInside, Physics2DHit* hits,
               int maxResults, float minDepth, float maxDepth);
int Raycast2D(Vector2f origin, Vector2f direction, int32_t layerMask, bool forceStartInside, Physics2DHit* hits,
              int maxResults, float distance, float minDepth, float maxDepth);
int RaycastAll2D(Vector2f origin, Vector2f direction, int32_t layerMask, bool forceStartInside,
                 std::vector<Physics2DHit>& results, float distance, float minDepth, float maxDepth);
int CircleCast2D(Vector2f origin, Vector2f direction, int32_t layerMask, Physics2DHit* hits, int maxResults,
                 float radius, float distance, float minDepth, float maxDepth);
Collider2D* OverlapPoint2D(Vector2f point, int32_t layerMask, float minDepth, float maxDepth);
int OverlapPointAll2D(Vector2f point, int32_t layerMask, std::vector<Collider2D*>& results, float minDepth,
                      float maxDepth);
Collider2D* OverlapCircle2D(Vector2f point, int32_t layerMask, float radius, float minDepth, float maxDepth);
int RaycastRay3DAll2D(const Ray& ray, int32_t layerMask, std::vector<Physics2DHit>& results, float distance);
