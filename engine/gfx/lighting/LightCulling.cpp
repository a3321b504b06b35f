/*
 * Gathers the usable lights for one camera and writes them to an `ActiveLights` in a fixed order:
 * directional, visible spot, visible point, off-screen spot, off-screen point. The calling thread
 * copies each local light's centre and bounding radius into a shared state, range jobs sort these
 * lights into visible and off-screen slices, and a combine step packs the slices. After the wait,
 * the calling thread builds the output records and then lists the shadow casters. Later steps find
 * each group by the counts alone, so the groups must be appended in this order.
 */
#include "engine/gfx/lighting/LightCulling.h"

#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/camera/UmbraModule.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/LightManager.h"
#include "engine/gfx/textures/Texture.h"

#include <algorithm>
#include <cmath>
#include <limits>

// `CullLights` calls this before anything can return early, so a cull that finds no lights still
// leaves an empty result rather than the previous one.
void ActiveLights::Clear()
{
    lights.Clear();
    shadowedLights.Clear();
    hasMainLight = false;
    numDirectional = numVisibleSpot = numVisiblePoint = numOffscreenSpot = numOffscreenPoint = 0;
    anyDirectionalShadows = false;
}

namespace
{
constexpr int kMinLightsPerCullingJob = 16;
// A clipped quad needs far less: cutting a convex polygon with one plane adds at most one vertex,
// so 4 become at most 5.
constexpr int kMaxHullVertices = 16;

// Copy of what the range jobs need from a light. For a spot light `radius` is not the light's
// range but the distance from the apex to the rim of the cone's base.
struct LocalLight
{
    Light* light;
    Vector3f center;
    float radius;
    bool castsShadows;
};

// The state of one camera's local-light culling, shared by the range jobs. Each job writes only
// its own range's slice of the visible and off-screen lists and the rectangles of its lights.
struct LightCullingState
{
    // Keeps a reference to the parameters, so they must outlive the state. The arrays start empty;
    // `CullLights` must size them before any job runs, because the jobs write by index and never
    // grow them.
    explicit LightCullingState(const LightCullingParameters& p)
        : parameters(p), locals(kMemTempAlloc), visible(kMemTempAlloc), offscreen(kMemTempAlloc),
          offscreenFades(kMemTempAlloc), rects(kMemTempAlloc), rectValid(kMemTempAlloc), lightToWorld(kMemTempAlloc),
          spheres(kMemTempAlloc), shadowFlags(kMemTempAlloc)
    {
    }

    const LightCullingParameters& parameters;
    // The position in this array identifies a light everywhere in the state: `rects`, `rectValid`,
    // `lightToWorld`, `spheres` and `shadowFlags` are parallel to it, and `visible` and
    // `offscreen` hold indices into it.
    DynamicArray<LocalLight> locals;
    JobRange ranges[kMaxJobsForRange];
    int rangeCount = 0;
    // The counts are per job, so no two jobs update the same counter. `CombineLightRanges` uses
    // them to find the filled front part of each slice.
    int visibleCount[kMaxJobsForRange] = {};
    int offscreenCount[kMaxJobsForRange] = {};
    // Slices per range (sized by the light count), compacted by the combine step.
    DynamicArray<int32_t> visible;
    DynamicArray<int32_t> offscreen;
    // Parallel to `offscreen`, slot by slot, not to `locals`; the two must be moved together.
    DynamicArray<float> offscreenFades;
    DynamicArray<Rectf> rects;
    // One byte per light, so jobs that handle neighbouring lights write to separate memory
    // locations.
    DynamicArray<uint8_t> rectValid;
    DynamicArray<Matrix4x4f> lightToWorld;
    // The cull's occlusion state (null without) and, when set, each local light's bounding sphere
    // and shadow flag for the occlusion module.
    const OcclusionResult* occlusion = nullptr;
    DynamicArray<Sphere> spheres;
    DynamicArray<uint8_t> shadowFlags;
    int totalVisible = 0;
    int totalOffscreen = 0;
};

// Area lights count as baked without a look at their lightmapping state. For other types the mode
// matters only once the light is actually lightmapped; until then a mixed or baked light is
// reported as realtime.
int LightmapStatusOf(const Light& light)
{
    if (light.GetType() == kLightArea)
        return kLightmapStatusBaked;
    if (!light.IsActuallyLightmapped())
        return kLightmapStatusRealtime;
    return light.GetLightmapping() == kLightmappingMixed ? kLightmapStatusMixed : kLightmapStatusBaked;
}

// Resolves the reference instead of checking whether one is set, so a cookie that does not resolve
// to a texture counts as none.
bool HasCookie(const Light& light)
{
    return PPtr<Nuvra::Texture>(light.GetCookie()).Get() != nullptr;
}

// Fills the fields that do not depend on the camera. Visibility, fade, bounds, screen rectangle
// and shadow range are left to the caller. `shadowEntry` stays -1 unless `AddShadowCastingLights`
// later gives the light a slot.
void FillCommonFields(ActiveLight& record, Light& light)
{
    record.light = &light;
    record.shadowEntry = -1;
    record.lightmapStatus = LightmapStatusOf(light);
    record.cullingMask = light.GetCullingMask();
    record.hasCookie = HasCookie(light);
    record.renderMode = light.GetRenderMode();
    record.type = light.GetType();
    record.importance = light.GetImportance();
    record.position = light.GetWorldPosition();
    record.range = light.GetRange();
}

// Puts the main light first, so when `hasMainLight` is set it is record 0; the others follow in
// list order. Expects `out.lights` to be empty, because the directional count is taken from the
// array's final size.
void SetupDirectionalActiveLights(DynamicArray<Light*>& directional, ActiveLights& out)
{
    const int mainIndex = SelectMainLight(directional.data(), int(directional.size()));
    out.hasMainLight = mainIndex >= 0;
    auto append = [&](Light& light) {
        ActiveLight& record = out.lights.EmplaceBack();
        FillCommonFields(record, light);
        record.visible = true;
        record.inShadowRange = true;
        // A directional light reaches everywhere, hence infinite extents around the origin and a
        // rectangle that covers the whole viewport.
        record.bounds = AABB(Vector3f(0, 0, 0), Vector3f(std::numeric_limits<float>::infinity(),
                                                          std::numeric_limits<float>::infinity(),
                                                          std::numeric_limits<float>::infinity()));
        record.screenRect = Rectf(0, 0, 1, 1);
        record.offscreen = false;
        record.fade = 1.0f;
        if (light.GetShadowType() != 0)
            out.anyDirectionalShadows = true;
    };
    if (mainIndex >= 0)
        append(*directional[size_t(mainIndex)]);
    // With no main light `mainIndex` is -1, which matches no index, so every light is appended
    // here.
    for (size_t i = 0; i < directional.size(); ++i)
        if (int(i) != mainIndex)
            append(*directional[i]);
    out.numDirectional = int32_t(out.lights.size());
}

// Links records and shadow list in both directions. If record 4 is the third caster found, its
// `shadowEntry` becomes 2 and `shadowedLights[2]` becomes 4. `visible` and `inShadowRange` must be
// final by then, since they decide who gets an entry.
void AddShadowCastingLights(ActiveLights& out, int first, int end)
{
    for (int i = first; i < end; ++i)
    {
        ActiveLight& record = out.lights[size_t(i)];
        if (record.inShadowRange && record.visible && record.light->GetShadowType() != 0)
        {
            record.shadowEntry = int32_t(out.shadowedLights.size());
            out.shadowedLights.PushBack(i);
        }
        else
            record.shadowEntry = -1;
    }
}

// Sorts one range of local lights by how far the centre lies outside the culling planes, compared
// with the radius. With radius 10, a distance of 5 is visible, 12 is off-screen with fade 1 - (12
// - 10) / 10 = 0.8, and 20 or more is in neither list. The fade thus falls from 1 at one radius to
// 0 at two.
void CullLightRange(void* userData, unsigned jobIndex)
{
    LightCullingState& state = *static_cast<LightCullingState*>(userData);
    const JobRange& range = state.ranges[jobIndex];
    int visibleCount = 0;
    int offscreenCount = 0;
    for (int i = range.startIndex; i < range.startIndex + range.rangeSize; ++i)
    {
        const LocalLight& local = state.locals[size_t(i)];
        const float d = DistanceOutsidePlanes(local.center, state.parameters.cullingPlanes,
                                              state.parameters.cullingPlaneCount);
        const float r = local.radius;
        if (r > d)
        {
            // Both lists are written from the start of the job's own range. A range yields at most
            // one entry per light, so a job cannot run into the next job's slice.
            state.visible[size_t(range.startIndex + visibleCount++)] = i;
            // The rectangle is stored by light index, not by slot, so it still belongs to the
            // right light after the occlusion step has reordered or shortened the slice.
            state.rectValid[size_t(i)] = CalculateLightScreenRect(state.parameters, *local.light,
                                                                  state.lightToWorld[size_t(i)], state.rects[size_t(i)]);
        }
        else if (d < 2.0f * r)
        {
            const size_t slot = size_t(range.startIndex + offscreenCount++);
            state.offscreen[slot] = i;
            state.offscreenFades[slot] = 1.0f - (d - r) / r;
        }
    }
    // The occlusion query is done (the jobs depend on it); a failed one turned occlusion off.
    const UmbraModule* module = GetUmbraModule();
    // The module and `useOcclusion` are read here, not when the jobs are scheduled, because the
    // occlusion query may finish in between.
    if (visibleCount > 0 && state.occlusion != nullptr && state.occlusion->useOcclusion && module != nullptr)
    {
        LightOcclusionCullingRecord record;
        record.lightSpheres = state.spheres.data();
        record.testAgainstVisibility = state.shadowFlags.data();
        record.indices = state.visible.data();
        record.visibility = state.occlusion->visibility;
        // The whole light count goes into the record because the indices refer to the full arrays;
        // the part to filter is given by the begin and end arguments.
        record.count = int(state.locals.size());
        // The returned count replaces the old one, and only that many entries from the start of
        // the slice are read afterwards.
        visibleCount = module->OcclusionCullLights(record, range.startIndex, range.startIndex + visibleCount);
    }
    state.visibleCount[jobIndex] = visibleCount;
    state.offscreenCount[jobIndex] = offscreenCount;
}

// Packs the slices towards the front in place. With ranges that start at 0 and 16 and visible
// counts of 3 and 2, slots 16 and 17 move to 3 and 4. The write position never passes the read
// position, because earlier ranges give at most one entry per light, so no unread entry is
// overwritten. Ranges must be visited in ascending order for this to hold.
void CombineLightRanges(void* userData)
{
    LightCullingState& state = *static_cast<LightCullingState*>(userData);
    int visibleAt = 0;
    int offscreenAt = 0;
    for (int job = 0; job < state.rangeCount; ++job)
    {
        const int start = state.ranges[job].startIndex;
        for (int k = 0; k < state.visibleCount[job]; ++k)
            state.visible[size_t(visibleAt++)] = state.visible[size_t(start + k)];
        for (int k = 0; k < state.offscreenCount[job]; ++k)
        {
            state.offscreen[size_t(offscreenAt)] = state.offscreen[size_t(start + k)];
            state.offscreenFades[size_t(offscreenAt++)] = state.offscreenFades[size_t(start + k)];
        }
    }
    state.totalVisible = visibleAt;
    state.totalOffscreen = offscreenAt;
}

// Returns only when the totals are final. With no local lights it schedules nothing and the totals
// stay 0.
void RunLightCullingJobs(LightCullingState& state, const JobFence* occlusionFence)
{
    const int count = int(state.locals.size());
    if (count == 0)
        return;
    state.rangeCount = CalculateJobCountAndSplitRange(state.ranges, count, kMinLightsPerCullingJob);
    if (GetJobScheduler() == nullptr)
    {
        // Without a scheduler the same functions run in the same order on this thread, so both
        // paths fill the state alike.
        for (int job = 0; job < state.rangeCount; ++job)
            CullLightRange(&state, unsigned(job));
        CombineLightRanges(&state);
        return;
    }
    JobFence fence;
    // The jobs wait for the occlusion query only if they will read its result; otherwise they can
    // start at once.
    if (state.occlusion != nullptr && occlusionFence != nullptr)
        ScheduleJobForEach(fence, &CullLightRange, &state, state.rangeCount, *occlusionFence, &CombineLightRanges);
    else
        ScheduleJobForEach(fence, &CullLightRange, &state, state.rangeCount, &CombineLightRanges);
    // The state is a local variable of `CullLights`, so the jobs must be finished before this
    // function returns.
    SyncFence(fence);
}

// Appends one spot or point light record and decides whether it is in shadow range. It may also
// clear `visible` on a light passed as on screen. The record is kept even then, so the group
// counts and the index ranges built from them stay right.
void FillLocalRecord(const LightCullingState& state, int localIndex, bool onScreen, float fade, const Rectf& rect,
                     ActiveLights& out)
{
    const LightCullingParameters& p = state.parameters;
    const LocalLight& local = state.locals[size_t(localIndex)];
    Light& light = *local.light;
    ActiveLight& record = out.lights.EmplaceBack();
    FillCommonFields(record, light);
    record.visible = onScreen;
    record.offscreen = !onScreen;
    record.fade = fade;
    record.screenRect = rect;
    // Index into the culling state's local lights, not into `out.lights`, where the directional
    // lights come first.
    record.lightIndex = localIndex;

    const Vector3f& c = local.center;
    const float r = local.radius;
    const float planeDistance = -Dot(p.cameraForward, p.cameraPosition);
    // Depth of the centre along the view direction: a camera at z = 5 that looks along +z sees a
    // light at z = 25 at depth 20.
    const float z = Dot(p.cameraForward, c) + planeDistance;
    float w;
    if (light.GetType() == kLightPoint)
    {
        w = z - r;
        record.bounds = AABB(c, Vector3f(r, r, r));
        // The widened radius flags a light slightly before its sphere touches the plane. With
        // radius 10 at depth 12 and a near plane of 0.3, 12 - 12.7 = -0.7 lies below 0.3003, so
        // the light counts as intersecting although its sphere starts at depth 2.
        record.intersectsNear = p.nearPlane * 1.001f >= z - 1.27f * r;
        record.intersectsFar = p.farPlane * 0.999f <= z + 1.27f * r;
    }
    else
    {
        const Matrix4x4f& toWorld = state.lightToWorld[size_t(localIndex)];
        const float range = light.GetRange();
        // Half the side of the square base that encloses the cone, range times the tangent of the
        // half angle. A spot with range 10 and a half angle of 45 degrees has a cotangent of 1 and
        // so an extent of 10.
        const float extent = range / light.GetCotanHalfSpotAngle();
        Vector3f points[5] = {toWorld.MultiplyPoint3(Vector3f(0, 0, 0)),
                              toWorld.MultiplyPoint3(Vector3f(-extent, -extent, range)),
                              toWorld.MultiplyPoint3(Vector3f(extent, -extent, range)),
                              toWorld.MultiplyPoint3(Vector3f(extent, extent, range)),
                              toWorld.MultiplyPoint3(Vector3f(-extent, extent, range))};
        float nearest = std::numeric_limits<float>::infinity();
        float farthest = -std::numeric_limits<float>::infinity();
        Vector3f boxMin = points[0];
        Vector3f boxMax = points[0];
        for (const Vector3f& q : points)
        {
            const float depth = Dot(p.cameraForward, q) + planeDistance;
            nearest = std::min(nearest, depth);
            farthest = std::max(farthest, depth);
            boxMin = Vector3f(std::min(boxMin.x, q.x), std::min(boxMin.y, q.y), std::min(boxMin.z, q.z));
            boxMax = Vector3f(std::max(boxMax.x, q.x), std::max(boxMax.y, q.y), std::max(boxMax.z, q.z));
        }
        record.intersectsNear = p.nearPlane * 1.001f >= nearest;
        record.intersectsFar = p.farPlane * 0.999f <= farthest;
        // Both values are lower limits for the depth of the cone, one from the sphere and one from
        // the pyramid's corners, so the larger one is the tighter limit.
        w = std::max(z - r, nearest);
        // The cone starts beyond the far plane, which the sphere test against the culling planes
        // may have let through.
        if (w > p.farPlane)
        {
            record.visible = false;
            record.screenRect = Rectf();
        }
        record.bounds = AABB((boxMin + boxMax) * 0.5f, (boxMax - boxMin) * 0.5f);
    }

    // `w` is the nearest depth the light can reach. A point light at depth 55 with radius 10 gives
    // 45 and passes a shadow distance of 50, although its centre lies beyond it.
    if (w < p.shadowDistance)
    {
        record.inShadowRange = p.shadowDistance > p.nearPlane;
        if (record.inShadowRange && p.useShadowCullingSphere)
        {
            const Vector3f sphereCenter(p.shadowCullingSphere.x, p.shadowCullingSphere.y, p.shadowCullingSphere.z);
            // Two spheres touch when their centres are no farther apart than the sum of the radii;
            // comparing squares avoids a root. The plane test that follows needs `record.bounds`,
            // so the bounds must be set before this block.
            const float reach = r + p.shadowCullingSphere.w;
            if (SqrMagnitude(c - sphereCenter) > reach * reach)
                record.inShadowRange = false;
            else if (p.shadowCasterPlaneCount > 0)
                record.inShadowRange =
                    IntersectAABBPlaneBounds(record.bounds, p.shadowCasterPlanes, p.shadowCasterPlaneCount);
        }
    }
    else
        record.inShadowRange = false;

    // A mixed light outside the shadow range is hidden altogether, not just left without shadows.
    // This has to follow the shadow range test above.
    if (record.lightmapStatus == kLightmapStatusMixed && !record.inShadowRange)
    {
        record.visible = false;
        record.screenRect = Rectf();
    }
}

// Appends the four local groups and stores their sizes. The first loop must finish for both types
// before the second starts, because it can still add lights to the off-screen list.
void SetupLocalActiveLights(LightCullingState& state, ActiveLights& out)
{
    // Visible lights whose rectangle could not be made join the off-screen list with fade 1.
    for (int type : {int(kLightSpot), int(kLightPoint)})
    {
        int appended = 0;
        for (int k = 0; k < state.totalVisible; ++k)
        {
            const int index = state.visible[size_t(k)];
            if (state.locals[size_t(index)].light->GetType() != type)
                continue;
            if (state.rectValid[size_t(index)])
            {
                const Rectf& rect = state.rects[size_t(index)];
                // A light whose rectangle is valid but almost without width or height is dropped:
                // it gets no record in either group.
                if (rect.width > 1e-5f && rect.height > 1e-5f)
                {
                    FillLocalRecord(state, index, true, 1.0f, rect, out);
                    ++appended;
                }
            }
            else
            {
                // There is room for this entry: a light sits in at most one of the two lists, so
                // together they never exceed the local light count the array was sized for.
                state.offscreen[size_t(state.totalOffscreen)] = index;
                state.offscreenFades[size_t(state.totalOffscreen++)] = 1.0f;
            }
        }
        (type == kLightSpot ? out.numVisibleSpot : out.numVisiblePoint) = appended;
    }
    for (int type : {int(kLightSpot), int(kLightPoint)})
    {
        int appended = 0;
        for (int k = 0; k < state.totalOffscreen; ++k)
        {
            const int index = state.offscreen[size_t(k)];
            if (state.locals[size_t(index)].light->GetType() != type)
                continue;
            // The stored rectangle is not passed on, since a light whose rectangle failed may hold
            // unusable values there.
            FillLocalRecord(state, index, false, state.offscreenFades[size_t(k)], Rectf(), out);
            ++appended;
        }
        (type == kLightSpot ? out.numOffscreenSpot : out.numOffscreenPoint) = appended;
    }
}

// Keeps the part of a convex polygon on the side of the plane where n·p + d >= 0.
int ClipPolygon(const Vector3f* in, int count, const Plane& plane, Vector3f* out)
{
    int written = 0;
    for (int i = 0; i < count; ++i)
    {
        const Vector3f& a = in[i];
        const Vector3f& b = in[(i + 1) % count];
        const float da = plane.GetDistanceToPoint(a);
        const float db = plane.GetDistanceToPoint(b);
        if (da >= 0.0f && written < kMaxHullVertices)
            out[written++] = a;
        if ((da >= 0.0f) != (db >= 0.0f) && written < kMaxHullVertices)
        {
            // The ends lie on different sides, so the divisor cannot be zero. With da = 3 and db =
            // -1, t is 0.75, three quarters of the way from a to b.
            const float t = da / (da - db);
            out[written++] = a + (b - a) * t;
        }
    }
    return written;
}
} // namespace

// Builds the light's hull as polygons, clips each at the near plane, projects the remaining
// vertices and takes their bounds. Clipping comes first because points behind the camera would
// project to mirrored positions. Runs inside the range jobs, so it writes nothing but `outRect`.
bool CalculateLightScreenRect(const LightCullingParameters& p, const Light& light, const Matrix4x4f& lightToWorld,
                              Rectf& outRect)
{
    const float range = light.GetRange();
    Vector3f faces[6][4];
    int faceSizes[6];
    int faceCount = 0;
    if (light.GetType() == kLightPoint)
    {
        const Vector3f c = light.GetWorldPosition();
        Vector3f v[8];
        // The bits of i choose the signs: corner 5 (binary 101) is +x, -y, +z. Each quad below
        // lists its corners around the edge, so neighbours differ in one bit; a crossed order
        // would break the clipping.
        for (int i = 0; i < 8; ++i)
            v[i] = c + Vector3f((i & 1) ? range : -range, (i & 2) ? range : -range, (i & 4) ? range : -range);
        const int quads[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (int f = 0; f < 6; ++f)
        {
            for (int k = 0; k < 4; ++k)
                faces[f][k] = v[quads[f][k]];
            faceSizes[f] = 4;
        }
        faceCount = 6;
    }
    else
    {
        const float e = range / light.GetCotanHalfSpotAngle();
        const Vector3f apex = lightToWorld.MultiplyPoint3(Vector3f(0, 0, 0));
        const Vector3f corners[4] = {lightToWorld.MultiplyPoint3(Vector3f(-e, -e, range)),
                                     lightToWorld.MultiplyPoint3(Vector3f(e, -e, range)),
                                     lightToWorld.MultiplyPoint3(Vector3f(e, e, range)),
                                     lightToWorld.MultiplyPoint3(Vector3f(-e, e, range))};
        for (int k = 0; k < 4; ++k)
            faces[0][k] = corners[k];
        faceSizes[0] = 4;
        for (int k = 0; k < 4; ++k)
        {
            // Each side triangle joins the apex to two neighbouring base corners, and the modulo
            // closes the ring from corner 3 back to 0.
            faces[1 + k][0] = apex;
            faces[1 + k][1] = corners[k];
            faces[1 + k][2] = corners[(k + 1) % 4];
            faceSizes[1 + k] = 3;
        }
        faceCount = 5;
    }

    // Moves the clip plane slightly towards the camera, in proportion to the light's size, so
    // geometry exactly on the near plane is kept. Range 10 and near plane 0.3 give an offset of
    // 0.00103.
    const float offset = 1e-4f * (range + std::fabs(p.nearPlane));
    const Plane nearPlane(p.cameraForward, -Dot(p.cameraForward, p.cameraPosition) - (p.nearPlane - offset));
    // If clipping leaves no vertex, the minimums stay at infinity and the maximums at minus
    // infinity. The clamps below keep them inverted, the function returns false and the light ends
    // up off-screen with fade 1.
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (int f = 0; f < faceCount; ++f)
    {
        Vector3f clipped[kMaxHullVertices];
        const int n = ClipPolygon(faces[f], faceSizes[f], nearPlane, clipped);
        for (int k = 0; k < n; ++k)
        {
            const Vector3f& q = clipped[k];
            const Matrix4x4f& m = p.worldToClip;
            const float x = m.Get(0, 0) * q.x + m.Get(0, 1) * q.y + m.Get(0, 2) * q.z + m.Get(0, 3);
            const float y = m.Get(1, 0) * q.x + m.Get(1, 1) * q.y + m.Get(1, 2) * q.z + m.Get(1, 3);
            const float w = m.Get(3, 0) * q.x + m.Get(3, 1) * q.y + m.Get(3, 2) * q.z + m.Get(3, 3);
            float sx = 0.0f, sy = 0.0f;
            if (std::fabs(w) > 1e-7f)
            {
                sx = x / w;
                sy = y / w;
            }
            minX = std::min(minX, sx);
            minY = std::min(minY, sy);
            maxX = std::max(maxX, sx);
            maxY = std::max(maxY, sy);
        }
    }
    minX = std::max(minX, -1.0f);
    minY = std::max(minY, -1.0f);
    maxX = std::min(maxX, 1.0f);
    maxY = std::min(maxY, 1.0f);
    // Maps clip coordinates from -1..1 to viewport coordinates 0..1: minX = -0.5 and maxX = 0.5
    // become x = 0.25 and width = 0.5.
    outRect = Rectf((minX + 1.0f) * 0.5f, (minY + 1.0f) * 0.5f, (maxX - minX) * 0.5f, (maxY - minY) * 0.5f);
    return minX < maxX || minY < maxY;
}

// Runs the whole cull and blocks until the jobs are done. `out` is cleared first, so nothing from
// an earlier camera survives.
void CullLights(const LightCullingParameters& parameters, ActiveLights& out, const OcclusionResult* occlusion,
                const JobFence* occlusionFence)
{
    out.Clear();
    LightManager* manager = LightManager::Get();
    const int lightCount = manager != nullptr ? manager->CountLights() : 0;
    if (lightCount == 0)
        return;

    LightCullingState state(parameters);
    state.locals.Reserve(size_t(lightCount));
    DynamicArray<Light*> directional(kMemTempAlloc);
    directional.Reserve(size_t(lightCount));
    for (Light& light : *manager)
    {
        if (!light.IsUsableForCamera(parameters.cullingMask))
            continue;
        const int type = light.GetType();
        if (type == kLightDirectional)
            directional.PushBack(&light);
        else if (type == kLightSpot || type == kLightPoint)
        {
            // A spot's sphere is centred on the apex and must reach the rim of the cone's base,
            // range divided by the cosine of the half angle. Range 10 with a half angle of 60
            // degrees gives 20.
            const float radius =
                type == kLightPoint ? light.GetRange() : light.GetRange() * light.GetInvCosHalfSpotAngle();
            state.locals.PushBack(LocalLight{&light, light.GetWorldPosition(), radius, light.GetShadowType() != 0});
        }
        else
            ReportEngineMessage("Unsupported light type", 0, __FILE__, __LINE__, kLogError, light.GetInstanceID());
    }

    const size_t localCount = state.locals.size();
    out.lights.Reserve(directional.size() + localCount);
    out.shadowedLights.Reserve(size_t(lightCount));
    SetupDirectionalActiveLights(directional, out);
    // Runs before the local lights are added, so directional casters take the first entries of the
    // shadow list.
    AddShadowCastingLights(out, 0, out.numDirectional);

    state.visible.Resize(localCount);
    state.offscreen.Resize(localCount);
    state.offscreenFades.Resize(localCount);
    state.rects.Resize(localCount);
    state.rectValid.Resize(localCount);
    state.lightToWorld.Resize(localCount);
    // Clears the rectangle flags and prepares the matrices before the jobs start, so the jobs only
    // read them.
    for (size_t i = 0; i < localCount; ++i)
    {
        state.rectValid[i] = 0;
        state.rects[i] = Rectf();
        Matrix4x4f::InvertAffine(state.locals[i].light->GetWorldToLocalMatrix(), state.lightToWorld[i]);
    }
    if (occlusion != nullptr && localCount > 0)
    {
        // Set only together with the spheres and shadow flags; the jobs take a non-null pointer as
        // the sign that both arrays are filled.
        state.occlusion = occlusion;
        state.spheres.Resize(localCount);
        state.shadowFlags.Resize(localCount);
        for (size_t i = 0; i < localCount; ++i)
        {
            state.spheres[i] = Sphere(state.locals[i].center, state.locals[i].radius);
            state.shadowFlags[i] = state.locals[i].castsShadows ? 1 : 0;
        }
    }
    RunLightCullingJobs(state, occlusionFence);
    SetupLocalActiveLights(state, out);

    if (parameters.shadowsAllowed)
    {
        // The visible spot and point groups directly follow the directional lights, so this range
        // covers both and stops before the off-screen lights. With 2 directional, 3 spot and 4
        // point lights it is 2 to 9, end excluded.
        const int first = out.numDirectional;
        AddShadowCastingLights(out, first, first + out.numVisibleSpot + out.numVisiblePoint);
    }
}
