/*
 * Answers point, circle, line, ray and circle-cast queries against the current world, with no
 * state kept between calls. A public function packs its arguments into a query struct, the Box2D
 * bridge calls a report function for each candidate fixture with that struct as context, and
 * `AcceptFixture` applies the shared filter. Since a collider may own several fixtures, results
 * are reduced to one per collider. Overlaps come back sorted by z, and line, ray and circle casts
 * by fraction along the path. The 3D ray runs the 2D ray on its projection and then checks the
 * candidates again at their own depth.
 */
#include "engine/modules/physics2d/Physics2DQueries.h"

#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Geometry/Ray.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/physics2d/Collider2D.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Compared with squared lengths: a segment shorter than about 0.00000012 units counts as a point
// without direction.
constexpr float kMinSegmentSquared = 1.4210855e-14f;
// Stands in for an infinite distance, and is also the factor that turns fractions of such a ray
// into units.
constexpr float kInfiniteDistance = 100000.0f;
// Circles count as touching up to this gap, so rounding does not lose a contact.
constexpr float kTouchDistance = 0.000025f;

struct DepthRange
{
    float minDepth;
    float maxDepth;
};

// Accepts the bounds in either order: (5, -5) becomes -5 to 5. A NaN bound stays NaN and fails
// both comparisons in `AcceptFixture`, so such a query finds nothing.
DepthRange NormalizeDepth(float minDepth, float maxDepth)
{
    const float limit = std::numeric_limits<float>::max();
    if (minDepth == -std::numeric_limits<float>::infinity())
        minDepth = -limit;
    if (maxDepth == std::numeric_limits<float>::infinity())
        maxDepth = limit;
    if (!(minDepth < maxDepth))
        std::swap(minDepth, maxDepth);
    return {minDepth, maxDepth};
}

float ColliderDepth(const Collider2D& collider)
{
    return collider.GetTransform().GetPosition().z;
}

// The common filter: triggers only when the settings allow, a collider on a game object, its
// layer in the mask and its z in the range. The accepted collider, or null.
Collider2D* AcceptFixture(b2Fixture* fixture, int32_t layerMask, const DepthRange& depth)
{
    if (Physics2DBox2D::IsSensor(fixture))
    {
        // Without settings, triggers are hit.
        const Physics2DSettings* settings = GetPhysics2DSettings();
        if (settings != nullptr && !settings->m_QueriesHitTriggers)
            return nullptr;
    }
    Collider2D* collider = static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(fixture));
    if (collider == nullptr || collider->GetGameObjectPtr() == nullptr)
        return nullptr;
    const uint32_t layer = collider->GetGameObject().GetLayer();
    // The layer is checked first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 8 needs bit 256 in the mask, and a mask of -1 takes in all 32 layers.
    if (layer > 31 || (uint32_t(layerMask) & (1u << layer)) == 0)
        return nullptr;
    const float z = ColliderDepth(*collider);
    // Both ends are inclusive. The negated form also turns away a collider whose z is NaN.
    if (!(z >= depth.minDepth && z <= depth.maxDepth))
        return nullptr;
    return collider;
}

bool StartInsideEnabled(bool force)
{
    // Lets a caller overrule the settings, as the 3D ray does.
    if (force)
        return true;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    return settings == nullptr || settings->m_QueriesStartInColliders;
}

Vector2f Normalized(Vector2f v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A zero or NaN vector becomes zero, which makes the ray a single point instead of spreading
    // NaN.
    if (!(length > 0.0f))
        return Vector2f(0, 0);
    return Vector2f(v.x / length, v.y / length);
}

void SortByDepth(std::vector<Collider2D*>& colliders)
{
    // Stable, so colliders at the same z keep the order in which the world reported them.
    std::stable_sort(colliders.begin(), colliders.end(),
                     [](Collider2D* a, Collider2D* b) { return ColliderDepth(*a) < ColliderDepth(*b); });
}

void SortByFraction(std::vector<Physics2DHit>& hits)
{
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Physics2DHit& a, const Physics2DHit& b) { return a.fraction < b.fraction; });
}

// ---- Point and circle overlaps ----

struct OverlapQuery
{
    Vector2f point;
    int32_t layerMask;
    DepthRange depth;
    // Ignored when `pointMode` is set.
    float radius;
    bool pointMode;
    std::vector<Collider2D*>* results;
};

// Returns true on all paths, which keeps the world query going; a rejected fixture is no reason to
// stop.
bool ReportOverlap(void* context, b2Fixture* fixture)
{
    OverlapQuery& query = *static_cast<OverlapQuery*>(context);
    Collider2D* collider = AcceptFixture(fixture, query.layerMask, query.depth);
    if (collider == nullptr)
        return true;
    // One fixture inside is enough, so the collider's further fixtures skip the exact test.
    if (std::find(query.results->begin(), query.results->end(), collider) != query.results->end())
        return true;
    bool inside = false;
    if (query.pointMode)
        inside = Physics2DBox2D::TestPoint(fixture, query.point);
    else
    {
        // A chain is tested child by child, as each child is a separate segment; the other kinds
        // are measured as a whole through child 0.
        const int32_t children =
            Physics2DBox2D::GetShapeKind(fixture) == Physics2DBox2D::kChainShape ? Physics2DBox2D::GetChildCount(fixture) : 1;
        for (int32_t child = 0; child < children && !inside; ++child)
            inside = Physics2DBox2D::CircleDistance(fixture, child, query.point, query.radius) <= kTouchDistance;
    }
    if (inside)
        query.results->push_back(collider);
    return true;
}

int RunOverlap(OverlapQuery& query)
{
    b2World* world = GetPhysics2DWorld();
    // Cleared before the world is checked, so without a world the caller gets an empty list and
    // not its old content.
    query.results->clear();
    if (world == nullptr)
        return 0;
    const float r = query.pointMode ? 0.0f : query.radius;
    // The box only picks candidates; `ReportOverlap` does the exact test. In point mode it shrinks
    // to the point itself.
    Physics2DBox2D::QueryBox(world, Vector2f(query.point.x - r, query.point.y - r),
                             Vector2f(query.point.x + r, query.point.y + r), &ReportOverlap, &query);
    SortByDepth(*query.results);
    return int(query.results->size());
}

// ---- Rays ----

struct RayQuery
{
    int32_t layerMask;
    DepthRange depth;
    Vector2f start;
    Vector2f end;
    // Appended to, not cleared, by `RunRay`.
    std::vector<Physics2DHit>* results;
};

// The return value steers the Box2D ray: -1 ignores the fixture, 1 goes on at full length.
// Returning `fraction` would clip the ray and lose the colliders behind.
float ReportRay(void* context, b2Fixture* fixture, Vector2f point, Vector2f normal, float fraction)
{
    RayQuery& query = *static_cast<RayQuery*>(context);
    Collider2D* collider = AcceptFixture(fixture, query.layerMask, query.depth);
    if (collider == nullptr)
        return -1.0f;
    const float dx = point.x - query.start.x, dy = point.y - query.start.y;
    const float distance = fraction > 0 ? std::sqrt(dx * dx + dy * dy) : 0.0f;
    for (Physics2DHit& hit : *query.results)
    {
        if (hit.collider != collider)
            continue;
        // The nearest fixture represents the collider. A hit at 0.6 gives way to one at 0.4, while
        // the entry for a collider that contains the start has fraction 0 and is not replaced.
        if (hit.fraction > fraction)
            hit = Physics2DHit{hit.centroid, point, normal, distance, fraction, collider};
        return 1.0f;
    }
    query.results->push_back(Physics2DHit{Vector2f(0, 0), point, normal, distance, fraction, collider});
    return 1.0f;
}

int RunRay(RayQuery& query, bool forceStartInside)
{
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return 0;
    const Vector2f delta(query.end.x - query.start.x, query.end.y - query.start.y);
    const float lengthSquared = delta.x * delta.x + delta.y * delta.y;
    // The ray cast alone does not deliver shapes that contain its start, so they are found with a
    // point overlap and entered at distance 0. Their normal points back along the ray: for a delta
    // of (3, 0) it is (-1, 0).
    if (StartInsideEnabled(forceStartInside))
    {
        std::vector<Collider2D*> inside;
        OverlapQuery overlap{query.start, query.layerMask, query.depth, 0, true, &inside};
        RunOverlap(overlap);
        const Vector2f normal =
            lengthSquared > kMinSegmentSquared ? Normalized(Vector2f(-delta.x, -delta.y)) : Vector2f(0, 0);
        for (Collider2D* collider : inside)
            query.results->push_back(Physics2DHit{query.start, query.start, normal, 0, 0, collider});
    }
    // A segment without length has no direction to cast along, so the overlap at the start is the
    // whole answer.
    if (lengthSquared > kMinSegmentSquared)
    {
        Physics2DBox2D::RayCast(world, query.start, query.end, &ReportRay, &query);
        // Stable, so the hits at the start stay in front in their z order.
        SortByFraction(*query.results);
    }
    return int(query.results->size());
}

// The ray's end: D along the normalised direction, cut to 100000 when it overflows.
Vector2f RayEnd(Vector2f origin, Vector2f direction, float distance)
{
    const float d = distance == std::numeric_limits<float>::infinity() ? kInfiniteDistance : distance;
    Vector2f end(origin.x + d * direction.x, origin.y + d * direction.y);
    const float ex = end.x - origin.x, ey = end.y - origin.y;
    // Very long finite distances end here: with 1e30 the square exceeds the float range, the
    // length is infinite, and the end falls back to 100000 units along the direction.
    if (!std::isfinite(std::sqrt(ex * ex + ey * ey)))
        end = Vector2f(origin.x + kInfiniteDistance * direction.x, origin.y + kInfiniteDistance * direction.y);
    return end;
}

int CopyHits(const std::vector<Physics2DHit>& found, Physics2DHit* hits, int maxResults, bool scaleFractions)
{
    const int count = std::min(maxResults, int(found.size()));
    for (int i = 0; i < count; ++i)
    {
        hits[i] = found[size_t(i)];
        if (scaleFractions)
            hits[i].fraction *= kInfiniteDistance;
    }
    return count;
}

// ---- Circle cast ----

struct CastCandidate
{
    b2Fixture* fixture;
    // The child that gave the earliest hit; -1 while none has.
    int32_t child;
    float fraction;
    float distance;
    // Centre of the circle at the moment of the hit, from which the contact point is worked out
    // later.
    Vector2f position;
};

struct CastQuery
{
    int32_t layerMask;
    DepthRange depth;
    std::vector<CastCandidate> candidates;
};

bool ReportCastFixture(void* context, b2Fixture* fixture)
{
    CastQuery& query = *static_cast<CastQuery*>(context);
    // Only collects: the time-of-impact work waits until the world query is over.
    if (AcceptFixture(fixture, query.layerMask, query.depth) != nullptr)
        query.candidates.push_back(CastCandidate{fixture, -1, 0, 0, Vector2f(0, 0)});
    return true;
}
} // namespace

int Linecast2D(Vector2f start, Vector2f end, int32_t layerMask, bool forceStartInside, Physics2DHit* hits,
               int maxResults, float minDepth, float maxDepth)
{
    if (maxResults <= 0)
        return 0;
    std::vector<Physics2DHit> found;
    RayQuery query{layerMask, NormalizeDepth(minDepth, maxDepth), start, end, &found};
    RunRay(query, forceStartInside);
    // Fractions stay shares of the segment from `start` to `end`.
    return CopyHits(found, hits, maxResults, false);
}

int Raycast2D(Vector2f origin, Vector2f direction, int32_t layerMask, bool forceStartInside, Physics2DHit* hits,
              int maxResults, float distance, float minDepth, float maxDepth)
{
    if (maxResults <= 0)
        return 0;
    std::vector<Physics2DHit> found;
    RaycastAll2D(origin, direction, layerMask, forceStartInside, found, distance, minDepth, maxDepth);
    // No scaling here, because `RaycastAll2D` has already done it for an infinite distance.
    return CopyHits(found, hits, maxResults, false);
}

int RaycastAll2D(Vector2f origin, Vector2f direction, int32_t layerMask, bool forceStartInside,
                 std::vector<Physics2DHit>& results, float distance, float minDepth, float maxDepth)
{
    const Vector2f unit = Normalized(direction);
    // `results` should arrive empty: `RunRay` appends to it and sorts the vector as a whole.
    RayQuery query{layerMask, NormalizeDepth(minDepth, maxDepth), origin, RayEnd(origin, unit, distance), &results};
    RunRay(query, forceStartInside);
    if (distance == std::numeric_limits<float>::infinity())
        for (Physics2DHit& hit : results)
            hit.fraction *= kInfiniteDistance;
    return int(results.size());
}

Collider2D* OverlapPoint2D(Vector2f point, int32_t layerMask, float minDepth, float maxDepth)
{
    std::vector<Collider2D*> found;
    // The front entry is the collider with the lowest z.
    return OverlapPointAll2D(point, layerMask, found, minDepth, maxDepth) > 0 ? found.front() : nullptr;
}

int OverlapPointAll2D(Vector2f point, int32_t layerMask, std::vector<Collider2D*>& results, float minDepth,
                      float maxDepth)
{
    OverlapQuery query{point, layerMask, NormalizeDepth(minDepth, maxDepth), 0, true, &results};
    return RunOverlap(query);
}

Collider2D* OverlapCircle2D(Vector2f point, int32_t layerMask, float radius, float minDepth, float maxDepth)
{
    std::vector<Collider2D*> found;
    // A radius below 0.00001, or NaN, turns the query into a point test.
    OverlapQuery query{point, layerMask, NormalizeDepth(minDepth, maxDepth), radius, !(radius >= 0.00001f), &found};
    return RunOverlap(query) > 0 ? found.front() : nullptr;
}

// Works in three passes: the box around the whole path picks fixtures, each one gets its earliest
// time of impact, and the hits are then sorted and reduced to one per collider.
int CircleCast2D(Vector2f origin, Vector2f direction, int32_t layerMask, Physics2DHit* hits, int maxResults,
                 float radius, float distance, float minDepth, float maxDepth)
{
    b2World* world = GetPhysics2DWorld();
    if (!(radius > 0.0001f) || maxResults <= 0 || world == nullptr)
        return 0;
    const Vector2f unit = Normalized(direction);
    // The end is cut to 100000 units when it overflows, as for rays.
    const Vector2f start = origin;
    const Vector2f end = RayEnd(origin, unit, distance);
    const bool startInside = StartInsideEnabled(false);

    CastQuery query{layerMask, NormalizeDepth(minDepth, maxDepth), {}};
    // The box encloses the circle at both ends. From (0, 0) to (10, 0) with radius 1 it spans (-1,
    // -1) to (11, 1).
    const Vector2f lower(std::min(start.x, end.x) - radius, std::min(start.y, end.y) - radius);
    const Vector2f upper(std::max(start.x, end.x) + radius, std::max(start.y, end.y) + radius);
    Physics2DBox2D::QueryBox(world, lower, upper, &ReportCastFixture, &query);

    std::vector<CastCandidate> hitCandidates;
    for (CastCandidate& candidate : query.candidates)
    {
        // Shrinks with each accepted child, so later children only have to beat the best time so
        // far.
        float maxTime = 1.0f;
        const int32_t children = Physics2DBox2D::GetChildCount(candidate.fixture);
        for (int32_t child = 0; child < children; ++child)
        {
            float t = 0;
            bool hit = false;
            // A circle that already touches at the start is a hit with `t` left at 0, and no time
            // of impact is computed.
            if (startInside && Physics2DBox2D::CircleDistance(candidate.fixture, child, start, radius) <= kTouchDistance)
                hit = true;
            else
                hit = Physics2DBox2D::CircleTimeOfImpact(candidate.fixture, child, start, end, radius, maxTime,
                                                          startInside, t);
            // The first hit is taken whatever its time, even at 1; later ones must be strictly
            // earlier. With times 0.6, 0.4 and 0.5 the second child wins and the third is dropped.
            if (!hit || (candidate.child >= 0 && !(t < maxTime)))
                continue;
            const Vector2f center((1 - t) * start.x + t * end.x, (1 - t) * start.y + t * end.y);
            candidate.position = center;
            const float dx = center.x - start.x, dy = center.y - start.y;
            candidate.distance = std::sqrt(dx * dx + dy * dy);
            candidate.fraction = t;
            candidate.child = child;
            maxTime = t;
        }
        if (candidate.child >= 0)
            hitCandidates.push_back(candidate);
    }
    std::stable_sort(hitCandidates.begin(), hitCandidates.end(),
                     [](const CastCandidate& a, const CastCandidate& b) { return a.fraction < b.fraction; });

    std::vector<Physics2DHit> found;
    for (const CastCandidate& candidate : hitCandidates)
    {
        Collider2D* collider = static_cast<Collider2D*>(Physics2DBox2D::GetFixtureUserData(candidate.fixture));
        auto existing = std::find_if(found.begin(), found.end(),
                                     [&](const Physics2DHit& hit) { return hit.collider == collider; });
        // Candidates come in ascending fraction, so the entry already in `found` is the nearest
        // one of this collider.
        if (existing != found.end() && !(candidate.fraction < existing->fraction))
            continue;
        Vector2f point, normal;
        // A candidate without a contact point is dropped, which leaves room for a later fixture of
        // the same collider.
        if (!Physics2DBox2D::CircleContact(candidate.fixture, candidate.child, candidate.position, radius, point, normal))
            continue;
        const Physics2DHit hit{candidate.position, point, normal, candidate.distance, candidate.fraction, collider};
        if (existing != found.end())
            *existing = hit;
        else
            found.push_back(hit);
    }
    // `found` is sorted already, so a small `maxResults` keeps the nearest hits.
    return CopyHits(found, hits, maxResults, distance == std::numeric_limits<float>::infinity());
}

// Colliders are treated as flat shapes lying at their own z. The projected 2D ray finds those the
// path could cross, and each is then tested at the point where the 3D ray passes through its
// plane.
int RaycastRay3DAll2D(const Ray& ray, int32_t layerMask, std::vector<Physics2DHit>& results, float distance)
{
    results.clear();
    Vector3f direction = ray.m_Direction;
    const float length = Magnitude(direction);
    direction = length > 0 ? direction / length : Vector3f(0, 0, 0);
    const float d = distance == std::numeric_limits<float>::infinity() ? kInfiniteDistance : distance;
    const float endZ = ray.m_Origin.z + d * direction.z;
    // A ray that does not change z runs parallel to those planes and crosses none. A zero
    // direction ends here as well.
    if (std::fabs(ray.m_Origin.z - endZ) <= 0.000001f)
        return 0;
    std::vector<Physics2DHit> found;
    const Vector2f start(ray.m_Origin.x, ray.m_Origin.y);
    const Vector2f end(ray.m_Origin.x + d * direction.x, ray.m_Origin.y + d * direction.y);
    // Only depths the ray really travels through count: from z -10 over a z distance of 30 the
    // range is -10 to 20.
    RayQuery query{layerMask, NormalizeDepth(ray.m_Origin.z, endZ), start, end, &found};
    // Starting inside is forced, because a ray straight along z projects to a single point and
    // could hit nothing otherwise.
    if (RunRay(query, true) == 0)
        return 0;
    // Sorted by z in the direction of travel, which replaces the order by 2D fraction.
    const bool ascending = ray.m_Origin.z < endZ;
    std::stable_sort(found.begin(), found.end(), [&](const Physics2DHit& a, const Physics2DHit& b) {
        const float za = ColliderDepth(*static_cast<Collider2D*>(a.collider));
        const float zb = ColliderDepth(*static_cast<Collider2D*>(b.collider));
        return ascending ? za < zb : za > zb;
    });
    const Ray unitRay(ray.m_Origin, direction);
    for (Physics2DHit& hit : found)
    {
        Collider2D* collider = static_cast<Collider2D*>(hit.collider);
        float t = 0;
        // The plane has normal (0, 0, 1) and lies at the collider's z. From (0, 0, -10) along (1,
        // 0, 1) normalised, a collider at z 0 is reached at t of about 14.14, at point (10, 0).
        if (!IntersectRayPlane(unitRay, Plane(0, 0, 1, -ColliderDepth(*collider)), t))
            continue;
        const Vector2f point(ray.m_Origin.x + t * direction.x, ray.m_Origin.y + t * direction.y);
        // The 2D hit only shows that the projected path touches the shape somewhere; the crossing
        // point itself may lie outside it.
        if (!collider->OverlapPoint(point))
            continue;
        // Only the point is replaced. Normal, distance and fraction still describe the projected
        // 2D ray.
        hit.point = point;
        results.push_back(hit);
    }
    return int(results.size());
}
