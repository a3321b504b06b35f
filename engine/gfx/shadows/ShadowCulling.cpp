/*
 * Finds, for each shadowed light, the scene nodes whose shadows can reach the camera's shadow
 * range, and assigns casters to cascades. `PrepareShadowCullData` fixes the camera side first;
 * scheduling a light derives its culling planes from that and starts jobs over the scene lists.
 * With occlusion, data flows from the receiver job through the light's visibility query into the
 * caster ranges, linked by fences. `FinishShadowCasterCulling` waits and builds the caster lists.
 * The jobs hold pointers into `ShadowCullingState` and its records, so neither may move or end
 * before the fences have been waited for.
 */
#include "engine/gfx/shadows/ShadowCulling.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Jobs/JobFenceList.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/camera/CullingCallbacks.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/SceneCulling.h"
#include "engine/gfx/camera/UmbraModule.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/renderers/SceneNode.h"
#include "engine/gfx/renderers/BaseRenderer.h"

#include <cmath>
#include <cstring>
#include <new>

namespace
{
// Clip-space axis of each frustum plane (left, right, bottom, top, near, far).
const Vector3f kPlaneClipAxes[6] = {Vector3f(-1, 0, 0), Vector3f(1, 0, 0), Vector3f(0, -1, 0),
                                    Vector3f(0, 1, 0),  Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
// The side planes in their silhouette cycle.
const int kSideCycle[4] = {kPlaneLeft, kPlaneBottom, kPlaneRight, kPlaneTop};

// A value of 0 turns the shadow sphere off in `CalculateShadowSphere`; without loaded quality
// settings the answer is 1, which leaves it on.
int ShadowProjectionOfQuality()
{
    const Nuvra::QualitySettings* quality = Nuvra::GetQualitySettingsIfLoaded();
    return quality != nullptr ? quality->GetCurrentLevel().shadowProjection : 1;
}

Vector3f ClipCornerToWorld(const Matrix4x4f& clipToWorld, const Vector3f& clip)
{
    const float x = clipToWorld.Get(0, 0) * clip.x + clipToWorld.Get(0, 1) * clip.y + clipToWorld.Get(0, 2) * clip.z +
                    clipToWorld.Get(0, 3);
    const float y = clipToWorld.Get(1, 0) * clip.x + clipToWorld.Get(1, 1) * clip.y + clipToWorld.Get(1, 2) * clip.z +
                    clipToWorld.Get(1, 3);
    const float z = clipToWorld.Get(2, 0) * clip.x + clipToWorld.Get(2, 1) * clip.y + clipToWorld.Get(2, 2) * clip.z +
                    clipToWorld.Get(2, 3);
    const float w = clipToWorld.Get(3, 0) * clip.x + clipToWorld.Get(3, 1) * clip.y + clipToWorld.Get(3, 2) * clip.z +
                    clipToWorld.Get(3, 3);
    // A point with almost no w has no finite position, so the origin is returned instead of
    // dividing.
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0, 0, 0);
    return Vector3f(x / w, y / w, z / w);
}

// What `EdgePlane` needs to know about the frustum and the light. It is filled by position in
// `CalculateShadowCasterCullingPlanes`, so the order of the fields matters.
struct EdgePlaneInput
{
    bool orthographic;
    const Plane* planes;
    const Matrix4x4f* clipToWorld;
    Vector3f cameraPosition;
    bool directional;
    // The direction in which the light travels when `directional` is set, otherwise the light's
    // world position.
    Vector3f lightVector;
    // The two factors slide the near and far corners along their view rays, so one clip matrix can
    // serve any depth range.
    float nearFactor;
    float farFactor;
};

Vector3f MovedCorner(const EdgePlaneInput& in, const Vector3f& clip)
{
    const Vector3f world = ClipCornerToWorld(*in.clipToWorld, clip);
    // An orthographic corner stays where the matrix put it: the factors scale along rays from the
    // camera, and parallel view rays do not meet there.
    if (in.orthographic)
        return world;
    // With a far plane at 1000 and a factor of 0.1, a far corner moves along its own ray to depth
    // 100.
    const float factor = clip.z < 0.0f ? in.nearFactor : in.farFactor;
    return in.cameraPosition + (world - in.cameraPosition) * factor;
}

// The plane through the common edge of frustum planes a and b and the light; false when it is
// degenerate.
bool EdgePlane(const EdgePlaneInput& in, int a, int b, Plane& out)
{
    // The edge's third axis is the one neither plane uses.
    const Vector3f base = kPlaneClipAxes[a] + kPlaneClipAxes[b];
    // The two planes must be neighbours, since opposite ones cancel out in the sum. Left and
    // bottom give (-1, -1, 0), so z is free and the edge runs from (-1, -1, -1) to (-1, -1, 1).
    // Near and left give (-1, 0, -1), so y is free.
    Vector3f free(base.x == 0.0f ? 1.0f : 0.0f, 0.0f, 0.0f);
    if (base.x != 0.0f)
        free = base.y == 0.0f ? Vector3f(0, 1, 0) : Vector3f(0, 0, 1);
    const Vector3f start = MovedCorner(in, base - free);
    const Vector3f end = MovedCorner(in, base + free);
    Vector3f edge = end - start;
    const float length = Magnitude(edge);
    // An edge with no length becomes zero, which makes the cross product zero and the plane
    // degenerate below.
    edge = length < 1e-5f ? Vector3f(0, 0, 0) : edge / length;
    Vector3f normal;
    if (in.directional)
    {
        normal = Cross(edge, in.lightVector);
        // The length shrinks to zero as the edge turns parallel to the light; such an edge and
        // direction span no plane.
        const float n = Magnitude(normal);
        if (n < 0.001f)
            return false;
        normal = normal / n;
    }
    else
    {
        // The vector to the light is not normalised, so the length is the light's distance from
        // the edge's line. Only a light exactly on that line is refused.
        normal = Cross(edge, in.lightVector - start);
        const float n = Magnitude(normal);
        if (n <= 0.0f)
            return false;
        normal = normal / n;
    }
    out = Plane(normal, -Dot(normal, start));
    // The frustum normals point inwards, so the sum of the two neighbours tells which side to
    // keep; a plane facing the other way is turned round.
    if (Dot(normal, in.planes[a].m_Normal + in.planes[b].m_Normal) < 0.0f)
        out = Plane(-normal, Dot(normal, start));
    return true;
}

// One list of one light. All ranges of the list share it, and `JoinShadowCasterRangesJob` frees it
// after the last of them.
struct ShadowListJobData
{
    LightShadowCullingRecord* record;
    const ShadowCullData* cullData;
    // Set when the light's casters are culled by its shadow visibility.
    const OcclusionResult* occlusion;
    const OcclusionData* occlusionData;
    int listIndex;
    CullingNodeList list;
    IndexList* output;
    // On input the part of the list each range tests, and after the range has run the number of
    // indices it kept.
    JobRange ranges[kMaxJobsForRange];
    int rangeCount;
};

// Tests one range of the list, from the cheap layer and LOD test to the light's own test and the
// optional filter. Each step shrinks the same slice.
void CullShadowCasterRangeJob(void* userData, unsigned index)
{
    ShadowListJobData& data = *static_cast<ShadowListJobData*>(userData);
    JobRange& range = data.ranges[index];
    const LightShadowCullingRecord& record = *data.record;
    const SceneCullingParameters& parameters = record.parameters;
    IndexList slice;
    // Every range writes only to its own part of the shared index buffer, starting where its nodes
    // start. It can keep no more than it tests, so ranges running together never touch each
    // other's slots and need no lock.
    slice.indices = data.output->indices + range.startIndex;
    slice.reservedSize = range.rangeSize;
    CullNodesByLayerAndLOD(parameters, data.list.nodes, range.startIndex, range.startIndex + range.rangeSize, slice);
    // The occlusion state is final here: the query join precedes the receivers and this range.
    const UmbraModule* module = GetUmbraModule();
    if (record.shadowVisibility != nullptr && module != nullptr && data.occlusion != nullptr &&
        data.occlusion->useOcclusion)
    {
        ShadowCasterCullingRecord casters;
        casters.shadowVisibility = record.shadowVisibility;
        casters.listIndex = data.listIndex;
        casters.data = data.occlusionData;
        casters.bounds = data.list.bounds;
        casters.indices = slice.indices;
        // Replaces the frustum test of the other branch; the steps after it apply to both.
        slice.size = module->CullShadowCastersByShadowVisibility(casters, 0, slice.size, 0);

    }
    else
        CullNodesByFrustum(parameters, data.list.bounds, slice);
    CullShadowCastersOfLight(*data.cullData, record, data.list.nodes, data.list.bounds, slice);
    if (parameters.nodeFilter != nullptr)
        parameters.nodeFilter(data.list.nodes, data.list.bounds, slice, parameters.nodeFilterUserData);
    // Tells the join how many indices at `startIndex` are valid.
    range.rangeSize = slice.size;
}

void JoinShadowCasterRangesJob(void* userData)
{
    ShadowListJobData* data = static_cast<ShadowListJobData*>(userData);
    // Closes the gaps between the slices: ranges starting at 0 and 100 that kept 30 and 20 indices
    // become one run of 50.
    data->output->size = PackRangeSlices(data->output->indices, data->ranges, data->rangeCount);
    // The data was built with placement new, so its destructor is called by hand before the memory
    // is returned under the label it came from.
    data->~ShadowListJobData();
    FreeMemory(data, kMemTempJobAlloc);
}

// Points at the cull's input and output, which must stay in place until the job has run.
struct ReceiverJobData
{
    ShadowCullingState* state;
    const SceneCullingInput* input;
    const SceneCullingOutput* output;
};

// The min and max corners of the visible nodes of lists 1 to 4; the visible static objects are
// in the camera's visibility already.
void GatherShadowReceiversJob(void* userData)
{
    const ReceiverJobData data = *static_cast<ReceiverJobData*>(userData);
    DynamicArray<Vector3f>& boxes = data.state->receiverBounds;
    // Cleared before the test, so a cull without occlusion leaves no boxes from an earlier run.
    boxes.Clear();
    if (data.state->occlusion != nullptr && data.state->occlusion->useOcclusion)
        for (int list = kCullingListDynamic; list < kCullingListCount; ++list)
        {
            const IndexList& visible = data.output->visible[list];
            const AABB* bounds = data.input->lists[list].bounds;
            if (bounds == nullptr)
                continue;
            for (int i = 0; i < visible.size; ++i)
            {
                const AABB& box = bounds[visible.indices[i]];
                // Two entries per node, minimum then maximum. The visibility query relies on this
                // pairing when it passes half the size as the box count.
                boxes.PushBack(box.GetMin());
                boxes.PushBack(box.GetMax());
            }
        }
    FreeMemory(userData, kMemTempJobAlloc);
}

struct ShadowVisibilityJobData
{
    const ShadowCullingState* state;
    LightShadowCullingRecord* record;
};

void QueryShadowVisibilityJob(void* userData)
{
    const ShadowVisibilityJobData& data = *static_cast<ShadowVisibilityJobData*>(userData);
    const UmbraModule* module = GetUmbraModule();
    const OcclusionResult* occlusion = data.state->occlusion;
    // The same `useOcclusion` flag guards the caster ranges, so they do not read a visibility that
    // was left unqueried here.
    if (module != nullptr && occlusion != nullptr && occlusion->useOcclusion)
    {
        const DynamicArray<Vector3f>& boxes = data.state->receiverBounds;
        module->QueryShadowVisibility(occlusion->visibility, data.record->shadowVisibility, data.record->parameters,
                                      data.record->lightVector, boxes.data(), int(boxes.size() / 2));
    }
    FreeMemory(userData, kMemTempJobAlloc);
}
} // namespace

LightShadowCullingRecord::LightShadowCullingRecord() : casterNodes(kMemRenderer) {}

LightShadowCullingRecord::~LightShadowCullingRecord()
{
    // The jobs write into this record and use its shadow visibility, so both waits must come
    // before anything is destroyed.
    SyncFence(visibilityFence);
    SyncFence(fence);
    if (shadowVisibility != nullptr)
        if (const UmbraModule* module = GetUmbraModule())
            module->DestroyShadowVisibility(shadowVisibility);
}

ShadowCullingState::ShadowCullingState() : receiverBounds(kMemRenderer) {}

ShadowCullingState::~ShadowCullingState()
{
    // The jobs read `cullData` and the receiver boxes through pointers, so they have to end before
    // the members do.
    SyncJobs();
}

// Null when no culling was scheduled for that light.
LightShadowCullingRecord* ShadowCullingState::FindRecord(int32_t activeLightIndex)
{
    for (const std::unique_ptr<LightShadowCullingRecord>& record : records)
        if (record->activeLightIndex == activeLightIndex)
            return record.get();
    return nullptr;
}

void ShadowCullingState::SyncJobs()
{
    SyncFence(receiverFence);
    // Newest light first: its ranges are the likeliest to be still unclaimed, so the waiting
    // thread runs them instead of idling on an older light's last range.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
    {
        SyncFence((*it)->visibilityFence);
        SyncFence((*it)->fence);
    }
}

// Places a sphere ahead of the camera that touches the shadow distance along the view, because
// centre offset and radius add up to it. When it returns false the outputs are untouched, so the
// caller sets the radius beforehand.
bool CalculateShadowSphere(bool orthographic, float fieldOfView, const Vector3f& position,
                           const Vector3f& viewDirection, float shadowDistance, Vector3f& outCentre,
                           float& inOutRadius)
{
    if (ShadowProjectionOfQuality() == 0)
        return false;
    float weight = 0.4f;
    if (!orthographic)
    {
        const float c = 1.0f - fieldOfView / 180.0f;
        // A wider view moves the centre back to the camera. At 60 degrees c is 0.667 and the
        // weight 0.267, so a shadow distance of 100 puts the centre 26.7 ahead with radius 73.3.
        // At 180 degrees the sphere sits on the camera.
        weight = c < 0.0f ? 0.0f : c > 1.0f ? 0.4f : 0.4f * c;
    }
    outCentre = position + viewDirection * (weight * shadowDistance);
    inOutRadius = (1.0f - weight) * shadowDistance;
    return true;
}

void PrepareShadowCullData(const Nuvra::Camera& camera, const Vector3f& cameraPosition, Shader* replacementShader,
                           int32_t replacementTag, const SceneCullingParameters* cullingParameters,
                           ShadowCullData& out)
{
    out.camera = &camera;
    out.cameraPosition = cameraPosition;
    out.replacementShader = replacementShader;
    out.replacementTag = replacementTag;
    out.orthographic = camera.GetOrthographic();
    const Vector3f axisZ = camera.GetCameraToWorldMatrix().GetAxisZ();
    const float axisLength = Magnitude(axisZ);
    // The camera looks along its negative z axis. Dividing by the length removes any scale, and an
    // axis without length gives a zero direction.
    out.viewDirection = axisLength > 1e-5f ? -axisZ / axisLength : Vector3f(0, 0, 0);

    out.shadowDistance = camera.GetShadowDistance();
    out.projectionNear = camera.GetNear();
    out.projectionFar = camera.GetFar();
    // Pulls the far corners back from the projection's far plane to the shadow distance: 100 of
    // 1000 gives 0.1.
    out.shadowRangeFraction = out.projectionFar != 0.0f ? out.shadowDistance / out.projectionFar : 1.0f;
    const Rectf pixels = camera.GetPixelRect();
    out.viewportWidth = pixels.width;
    out.viewportHeight = pixels.height;

    out.cameraWorldToClip = camera.GetWorldToClipMatrix();
    InvertMatrix4x4Full(out.cameraWorldToClip, out.shadowClipToWorld);
    out.shadowWorldToClip = out.cameraWorldToClip;
    Vector3f corners[8];
    GetFrustumPoints(out.shadowClipToWorld, corners);
    // Checks that the matrix is an ordinary perspective. There, a near corner scaled from the
    // camera by far / near lands on its far corner, so near 0.5 and far 100 use a factor of 200. A
    // near distance of zero or less skips the loop and with it the division.
    bool regular = out.projectionNear > 0.0f;
    for (int i = 0; i < 4 && regular; ++i)
    {
        const Vector3f extended =
            cameraPosition + (corners[i] - cameraPosition) * (out.projectionFar / out.projectionNear);
        const float edge = SqrMagnitude(corners[i + 4] - corners[i]);
        // Both sides are squared lengths, so 0.01 allows a miss of a tenth of the edge's length.
        regular = SqrMagnitude(extended - corners[i + 4]) <= 0.01f * edge;
    }
    // Orthographic cameras normally come here too, as their corners do not spread with depth. The
    // replacement built from the plain camera settings is used for the shadow planes only;
    // `cameraWorldToClip` keeps the camera's own matrix.
    if (!regular)
    {
        Matrix4x4f projection;
        if (out.orthographic)
        {
            const float size = camera.GetOrthographicSize();
            const float aspect = camera.GetAspect();
            projection.SetOrtho(-size * aspect, size * aspect, -size, size, out.projectionNear, out.projectionFar);
        }
        else
        {
            projection.SetPerspective(camera.GetFov(), camera.GetAspect(), out.projectionNear, out.projectionFar);
        }
        MultiplyMatrices4x4(projection, camera.GetWorldToCameraMatrix(), out.shadowWorldToClip);
        InvertMatrix4x4Full(out.shadowWorldToClip, out.shadowClipToWorld);
    }

    ExtractProjectionPlanes(out.shadowWorldToClip, out.shadowFrustumPlanes);
    out.viewBaseDistance = Dot(cameraPosition, out.viewDirection);
    // Near and far are set from distances along the view. With the camera at 10 along the view
    // direction and a shadow distance of 100, the far plane lies at 110.
    out.shadowFrustumPlanes[kPlaneNear] =
        Plane(out.viewDirection, -(out.viewBaseDistance + out.projectionNear));
    out.shadowFrustumPlanes[kPlaneFar] = Plane(-out.viewDirection, out.viewBaseDistance + out.shadowDistance);
    for (int i = 0; i < 6; ++i)
        out.cullingPlanes[i] = out.shadowFrustumPlanes[i];
    // The culling planes differ from the shadow planes only here, reaching to the projection's far
    // plane instead of the shadow distance.
    out.cullingPlanes[kPlaneFar].m_Distance = out.viewBaseDistance + out.projectionFar;

    // Large enough to limit nothing when there is no sphere, while its square, 1e30, still fits in
    // a float.
    out.shadowSphereRadius = 1e15f;
    out.useShadowSphere = CalculateShadowSphere(out.orthographic, camera.GetFov(), cameraPosition, out.viewDirection,
                                                out.shadowDistance, out.shadowSphereCentre, out.shadowSphereRadius);
    out.shadowSphereRadiusSquared = out.shadowSphereRadius * out.shadowSphereRadius;

    const float* distances = camera.GetLayerCullDistances();
    for (int i = 0; i < kCullingLayerCount; ++i)
        out.layerCullDistances[i] = distances[i];
    out.layerCullSpherical = camera.GetLayerCullSpherical();
    // Only the pointer is kept, so the parameters must stay valid while lights are being
    // scheduled; each record then takes its own copy.
    out.cullingParameters = cullingParameters;
}

// Builds the volume that holds every possible caster: the frustum extended towards the light. It
// keeps the frustum planes on the far side from the light and adds a plane through each silhouette
// edge, where a kept plane meets a dropped one. `lightVector` is the direction of travel for a
// directional light and the position for others. Returns the number of planes written.
int CalculateShadowCasterCullingPlanes(bool orthographic, const Plane planes[6], const Matrix4x4f& clipToWorld,
                                       const Vector3f& cameraPosition, int lightType, const Vector3f& lightVector,
                                       Plane outPlanes[kMaxShadowCasterPlanes], uint32_t skipMask, float nearFactor,
                                       float farFactor)
{
    const bool directional = lightType == kLightDirectional;
    bool facing[6];
    bool usable[6];
    int count = 0;
    // A full array drops the plane, which can only let more casters through and never removes one
    // wrongly.
    auto add = [&](const Plane& plane) {
        if (count < kMaxShadowCasterPlanes)
            outPlanes[count++] = plane;
    };
    auto skipped = [skipMask](int i) { return (skipMask & (1u << i)) != 0; };
    for (int i = 0; i < 6; ++i)
    {
        Plane plane = planes[i];
        if (directional)
        {
            // For light falling straight down, the bottom plane's inward normal points up, the
            // product is -1 and the plane is kept. The top plane gives +1 and is dropped, since
            // objects above the frustum can cast into it.
            facing[i] = Dot(plane.m_Normal, lightVector) < 0.0f;
            usable[i] = true;
        }
        else
        {
            const float d = plane.GetDistanceToPoint(lightVector);
            // A light outside the plane may have casters between itself and the frustum, so the
            // plane must not cut them off.
            if (d <= -0.01f)
            {
                facing[i] = false;
                usable[i] = true;
            }
            else
            {
                facing[i] = true;
                // With the light almost in the plane, an edge plane through both would be
                // unstable, so this plane forms no silhouette edge.
                usable[i] = d >= 0.01f;
                // Moves the plane outwards until it passes through the light: at d = -0.005 the
                // distance grows by 0.005 and the light lies exactly on it.
                if (d < 0.0f)
                    plane.m_Distance -= d;
            }
        }
        if (facing[i] && !skipped(i))
            add(plane);
    }

    EdgePlaneInput input{orthographic, planes,     &clipToWorld, cameraPosition,
                         directional,  lightVector, nearFactor,  farFactor};
    Plane edge;
    for (int k = 0; k < 4; ++k)
    {
        const int a = kSideCycle[k];
        const int b = kSideCycle[(k + 1) % 4];
        // Neighbours that agree form no silhouette. The walk follows the sides round the view, so
        // each pair shares an edge.
        if (skipped(a) || skipped(b) || facing[a] == facing[b] || !usable[a] || !usable[b])
            continue;
        if (EdgePlane(input, a, b, edge))
            add(edge);
    }
    // Each cap touches all four sides. Only the cap's own skip bit counts here: a skipped side
    // still yields its edge plane with a cap, which the cascade masks depend on.
    for (const int cap : {int(kPlaneNear), int(kPlaneFar)})
    {
        if (skipped(cap))
            continue;
        for (const int side : kSideCycle)
        {
            if (facing[cap] == facing[side] || !usable[cap] || !usable[side])
                continue;
            if (EdgePlane(input, cap, side, edge))
                add(edge);
        }
    }
    return count;
}

bool IsShadowCasterInRange(const ShadowCullData& data, bool excludeLightmapped, uint32_t lightMask,
                           const SceneNode& node, const AABB& box)
{
    const BaseRenderer* renderer = node.renderer;
    if (renderer == nullptr || renderer->GetShadowCastingMode() == kShadowCastingOff)
        return false;
    if (excludeLightmapped && renderer->GetLightmapIndex(0) != 0xFFFF)
        return false;
    // The bounds test comes first because shifting by a negative or too large layer is undefined.
    if (node.layer < 0 || node.layer >= kCullingLayerCount || (lightMask & (1u << node.layer)) == 0)
        return false;
    const float distance = data.layerCullDistances[node.layer];
    // Zero means that the layer has no distance limit.
    if (distance == 0.0f)
        return true;
    // Only the centre of the box counts here, while the plane test below takes its extent into
    // account.
    if (data.layerCullSpherical)
        return SqrMagnitude(box.m_Center - data.cameraPosition) <= distance * distance;
    // The far plane's normal points back at the camera, so adding the base distance puts the limit
    // ahead of it: a base of 10 and a layer distance of 50 place the plane at 60 along the view.
    const Plane limit(data.shadowFrustumPlanes[kPlaneFar].m_Normal, distance + data.viewBaseDistance);
    return IntersectAABBPlaneBounds(box, &limit, 1);
}

// Compacts the slice in place and keeps its order. `kept` never passes `i`, so no index is
// overwritten before it is read.
void CullShadowCastersOfLight(const ShadowCullData& data, const LightShadowCullingRecord& record,
                              const SceneNode* nodes, const AABB* bounds, IndexList& slice)
{
    const Sphere lightSphere(record.lightPosition, record.lightRange);
    Plane spotPlanes[6];
    // Filled in and used for spot lights only. A directional light has no volume of its own to
    // test, so it relies on the range test alone.
    if (record.lightType == kLightSpot)
        ExtractProjectionPlanes(record.spotWorldToClip, spotPlanes);
    int kept = 0;
    for (int i = 0; i < slice.size; ++i)
    {
        const int32_t node = slice.indices[i];
        const AABB& box = bounds[node];
        if (!IsShadowCasterInRange(data, record.excludeLightmapped, record.parameters.cullingMask, nodes[node], box))
            continue;
        if (record.lightType == kLightPoint && !IntersectSphereAABB(lightSphere, box))
            continue;
        if (record.lightType == kLightSpot && !IntersectAABBFrustumFull(box, spotPlanes))
            continue;
        slice.indices[kept++] = node;
    }
    slice.size = kept;
}

// Copies the light's values, so scheduling does not need the `Light` itself.
ShadowCasterLight MakeShadowCasterLight(const Light& light, bool forwardPath)
{
    ShadowCasterLight out;
    out.type = light.GetType();
    out.position = light.GetWorldPosition();
    out.forward = light.GetWorldForward();
    out.range = light.GetRange();
    out.spotAngle = light.GetSpotAngle();
    out.worldToLocal = light.GetWorldToLocalMatrix();
    out.cullingMask = light.GetCullingMask();
    // All the conditions must hold, so outside the forward path lightmapped casters stay in.
    out.excludeLightmapped = out.type != kLightArea && light.IsActuallyLightmapped() &&
                             light.GetLightmapping() == kLightmappingMixed && forwardPath;
    return out;
}

LightShadowCullingRecord& ScheduleShadowCasterCullingForLight(ShadowCullingState& state,
                                                              const SceneCullingInput& input,
                                                              const ActiveLight& activeLight,
                                                              int32_t activeLightIndex, uint32_t cameraCullingMask,
                                                              bool forwardPath)
{
    return ScheduleShadowCasterCullingForLight(state, input, MakeShadowCasterLight(*activeLight.light, forwardPath),
                                               activeLightIndex, cameraCullingMask);
}

LightShadowCullingRecord& ScheduleShadowCasterCullingForLight(ShadowCullingState& state,
                                                              const SceneCullingInput& input,
                                                              const ShadowCasterLight& light,
                                                              int32_t activeLightIndex, uint32_t cameraCullingMask)
{
    // Each record is allocated on its own, so its address survives growth of the vector while jobs
    // of earlier lights still point to theirs.
    state.records.push_back(std::make_unique<LightShadowCullingRecord>());
    LightShadowCullingRecord& record = *state.records.back();
    const ShadowCullData& data = state.cullData;
    record.activeLightIndex = activeLightIndex;
    record.lightType = light.type;
    record.lightPosition = light.position;
    record.lightRange = light.range;
    const Vector3f forward = light.forward;
    // Points towards the light, for the visibility query. The culling planes below take `forward`
    // itself.
    record.lightVector = -forward;
    record.excludeLightmapped = light.excludeLightmapped;
    if (record.lightType == kLightSpot)
    {
        Matrix4x4f projection;
        projection.SetPerspective(light.spotAngle, 1.0f, 1e-4f, record.lightRange);
        Matrix4x4f view;
        // The light shines along its positive z, while the projection looks along negative z, so z
        // is mirrored after the move into light space.
        view.SetScale(Vector3f(1, 1, -1));
        view.MultiplyInPlace(light.worldToLocal);
        MultiplyMatrices4x4(projection, view, record.spotWorldToClip);
    }

    if (data.cullingParameters != nullptr)
        record.parameters = *data.cullingParameters;
    // A caster's layer must be in both masks: 0b0111 and 0b0101 leave 0b0101.
    record.parameters.cullingMask = light.cullingMask & cameraCullingMask;
    record.parameters.nodeFilter = data.cullingParameters != nullptr ? data.cullingParameters->nodeFilter : nullptr;
    // Nothing is skipped and the near corners stay put. The far corners are drawn in to the shadow
    // distance, to match the far plane in `shadowFrustumPlanes`.
    record.parameters.cullingPlaneCount = CalculateShadowCasterCullingPlanes(
        data.orthographic, data.shadowFrustumPlanes, data.shadowClipToWorld, data.cameraPosition, record.lightType,
        record.lightType == kLightDirectional ? forward : record.lightPosition, record.parameters.cullingPlanes, 0,
        1.0f, data.shadowRangeFraction);
    record.parameters.worldToClip = data.cameraWorldToClip;
    record.parameters.lodPosition = data.cameraPosition;

    int nonEmpty = 0;
    for (int j = 0; j < kCullingListCount; ++j)
    {
        // Room for every node of the list; the ranges write their slices before anything reads
        // them, so the room is not cleared first.
        const int count = input.lists[j].count > 0 ? input.lists[j].count : 0;
        record.storage[j].Reserve(size_t(count));
        record.casters[j].indices = record.storage[j].data();
        record.casters[j].size = 0;
        record.casters[j].reservedSize = count;
        if (count > 0)
            ++nonEmpty;
    }
    // No job is started, and every caster list keeps its size of 0, so finishing the record still
    // works.
    if (nonEmpty == 0)
        return record;

    // Directional lights of a cull with occlusion: the shadow visibility after the receivers.
    const UmbraModule* module = GetUmbraModule();
    const OcclusionData* occlusionData = nullptr;
    // `state.occlusion` is set by `ScheduleShadowReceiverGathering`, which therefore has to be
    // called before the lights are scheduled.
    if (state.occlusion != nullptr && module != nullptr && record.lightType == kLightDirectional)
    {
        record.shadowVisibility = module->CreateShadowVisibility();
        const RendererScene* scene = GetRendererScenePtr();
        occlusionData = scene != nullptr ? scene->GetOcclusionData() : nullptr;
        void* memory =
            AllocateMemory(sizeof(ShadowVisibilityJobData), alignof(ShadowVisibilityJobData), kMemTempJobAlloc);
        // Waits for the receiver boxes; the caster ranges below in turn wait for this query
        // through `visibilityFence`.
        ScheduleJob(record.visibilityFence, &QueryShadowVisibilityJob,
                    new (memory) ShadowVisibilityJobData{&state, &record}, state.receiverFence);
    }

    // One non-empty list (the common case) keeps its loop's fence as the light's; more are
    // gathered in a fence list.
    if (nonEmpty > 1)
        JobFenceList::Begin(record.fence, nonEmpty);
    for (int j = 0; j < kCullingListCount; ++j)
    {
        const CullingNodeList& list = input.lists[j];
        if (list.count <= 0)
            continue;
        void* memory = AllocateMemory(sizeof(ShadowListJobData), alignof(ShadowListJobData), kMemTempJobAlloc);
        ShadowListJobData* job = new (memory) ShadowListJobData();
        job->record = &record;
        job->cullData = &state.cullData;
        // Null makes the ranges fall back to the frustum test, as for lights that are not
        // directional.
        job->occlusion = record.shadowVisibility != nullptr ? state.occlusion : nullptr;
        job->occlusionData = occlusionData;
        job->listIndex = j;
        job->list = list;
        job->output = &record.casters[j];
        // Long lists are split so that several workers can share them, and the ranges are stored
        // in the job for the join to read.
        job->rangeCount = CalculateJobCountAndSplitRange(job->ranges, list.count, kMinimumNodesPerShadowCullingJob);
        if (nonEmpty > 1)
            JobFenceList::AddForEach(record.fence, &CullShadowCasterRangeJob, job, job->rangeCount,
                                     record.visibilityFence, &JoinShadowCasterRangesJob);
        else
            ScheduleJobForEach(record.fence, &CullShadowCasterRangeJob, job, job->rangeCount, record.visibilityFence,
                               &JoinShadowCasterRangesJob);
    }
    // A fence list stays open until its first wait (`FinishShadowCasterCulling`, `SyncJobs`, the
    // record's end), which schedules the job waiting for its lists and runs it on the waiting
    // thread: no worker is held by a light's wait while other lights' ranges are queued.
    return record;
}

void ScheduleShadowReceiverGathering(ShadowCullingState& state, const SceneCullingInput& input,
                                     const SceneCullingOutput& output, const OcclusionResult* occlusion,
                                     const JobFence& visibleListsFence)
{
    // `state.occlusion` is left as it was; while it is null the lights are culled by their planes
    // alone.
    if (occlusion == nullptr || GetUmbraModule() == nullptr)
        return;
    // An earlier gathering may still be writing the box list that the new job clears.
    SyncFence(state.receiverFence);
    state.occlusion = occlusion;
    void* memory = AllocateMemory(sizeof(ReceiverJobData), alignof(ReceiverJobData), kMemTempJobAlloc);
    // Depends on the visible lists, which the job turns into boxes, so it must not start before
    // they are complete.
    ScheduleJob(state.receiverFence, &GatherShadowReceiversJob, new (memory) ReceiverJobData{&state, &input, &output},
                visibleListsFence);
}

void ScheduleShadowCasterCulling(int first, int end, bool forwardPath, CullResults& results)
{
    if (results.shadowCulling == nullptr)
        return;
    // The shadowed lights may be scheduled in several batches. The one that starts at 0 gathers
    // the receivers and later batches reuse them; an empty batch gathers nothing.
    if (first == 0 && results.cameraData.useOcclusion && first < end)
        ScheduleShadowReceiverGathering(*results.shadowCulling, results.sceneCullingInput, results.sceneCullingOutput,
                                        &results.occlusion, results.nodeCullingFence);
    const ActiveLights& lights = results.activeLights;
    // `end` may lie past the list, as the loop also stops at its size.
    for (int i = first; i < end && i < int(lights.shadowedLights.size()); ++i)
    {
        const int32_t index = lights.shadowedLights[size_t(i)];
        ScheduleShadowCasterCullingForLight(*results.shadowCulling, results.sceneCullingInput,
                                            lights.lights[size_t(index)], index,
                                            results.sceneCullParameters.cullingMask, forwardPath);
    }
}

// May be called again after more lights were scheduled: finished records are skipped, so their
// list is not rebuilt and the callbacks run once per light.
void FinishShadowCasterCulling(ShadowCullingState& state, const SceneCullingInput& input)
{
    // The waits newest light first (as `SyncJobs`), then the lights in order.
    for (auto it = state.records.rbegin(); it != state.records.rend(); ++it)
        SyncFence((*it)->fence);
    for (const std::unique_ptr<LightShadowCullingRecord>& owned : state.records)
    {
        LightShadowCullingRecord& record = *owned;
        if (record.finished)
            continue;
        record.casterNodes.Clear();
        for (int j = 0; j < kCullingListCount; ++j)
        {
            const IndexList& casters = record.casters[j];
            const CullingNodeList& list = input.lists[j];
            for (int i = 0; i < casters.size; ++i)
            {
                const int32_t node = casters.indices[i];
                if (node < 0 || node >= list.count)
                    continue;
                // The renderer and box are copied next to the list and node index, so later steps
                // need not look them up in the scene lists.
                record.casterNodes.PushBack(ShadowCasterNode{list.nodes[node].renderer, list.bounds[node], j, node});
            }
        }
        InvokeCullingDoneCallbacks(input, record.casters);
        record.finished = true;
    }
}

// Gives each caster one bit per cascade that its shadow may reach. All bits start set and the
// tests only clear them, so in doubt a caster is drawn.
void CalculateCascadeCasterMasks(ShadowCascadeCaster* casters, int casterCount, const ShadowCascadeInfo* cascades,
                                 int cascadeCount, const Vector3f& lightRight, const Vector3f& lightUp,
                                 const Vector3f& lightForward, const ShadowCullData& data, bool stableFit)
{
    // With a single cascade and no stable fit there is nothing to tell apart, and the masks are
    // left as the caller set them.
    if (cascadeCount <= 1 && !stableFit)
        return;
    Plane planes[4][kMaxShadowCasterPlanes];
    int planeCounts[4] = {};
    float centreX[4] = {};
    float centreY[4] = {};
    for (int i = 0; i < cascadeCount && i < 4; ++i)
    {
        if (stableFit)
        {
            // Measured across the light only; depth along the light is left out because a caster
            // far up the ray can still shadow the sphere.
            centreX[i] = Dot(cascades[i].sphereCentre, lightRight);
            centreY[i] = Dot(cascades[i].sphereCentre, lightUp);
        }
        if (cascadeCount > 1)
        {
            Plane frustum[6];
            for (int p = 0; p < 6; ++p)
                frustum[p] = data.shadowFrustumPlanes[p];
            // The side planes are the same for all cascades, so only the two ends of the cascade's
            // depth range replace the camera's.
            frustum[kPlaneNear] = Plane(data.viewDirection, -(data.viewBaseDistance + cascades[i].nearDepth));
            frustum[kPlaneFar] = Plane(-data.viewDirection, data.viewBaseDistance + cascades[i].farDepth);
            // The sides themselves are not added as planes, but their edges with the near and far
            // ends still are.
            uint32_t skip = (1u << kPlaneLeft) | (1u << kPlaneRight) | (1u << kPlaneBottom) | (1u << kPlaneTop);
            if (i == 0)
                skip |= 1u << kPlaneNear;
            // The outer ends separate no cascades. Of three, the first uses only its far end, the
            // middle one both and the last only its near end.
            if (i == cascadeCount - 1)
                skip |= 1u << kPlaneFar;
            // Moves the frustum's near corners to the start of the cascade: a near depth of 20 and
            // a projection near of 0.5 give 40.
            const float nearFactor = data.projectionNear != 0.0f ? cascades[i].nearDepth / data.projectionNear : 1.0f;
            const float farFactor = data.projectionFar != 0.0f ? cascades[i].farDepth / data.projectionFar : 1.0f;
            planeCounts[i] = CalculateShadowCasterCullingPlanes(data.orthographic, frustum, data.shadowClipToWorld,
                                                                data.cameraPosition, kLightDirectional, lightForward,
                                                                planes[i], skip, nearFactor, farFactor);
        }
    }
    for (int c = 0; c < casterCount; ++c)
    {
        ShadowCascadeCaster& caster = casters[c];
        // Four cascades give (1 << 4) - 1 = 15, which is four set bits.
        caster.cascadeMask = (1u << cascadeCount) - 1u;
        const float halfDiagonal = Magnitude(caster.bounds.m_Extent);
        const float x = Dot(caster.bounds.m_Center, lightRight);
        const float y = Dot(caster.bounds.m_Center, lightUp);
        for (int i = 0; i < cascadeCount && i < 4; ++i)
        {
            if (stableFit)
            {
                const float dx = x - centreX[i];
                const float dy = y - centreY[i];
                const float reach = halfDiagonal + cascades[i].sphereRadius;
                // Compares two circles as seen along the light. A half diagonal of 2 and a sphere
                // radius of 10 reach 12, so a caster 13 away loses the bit. Squaring both sides
                // saves the square root.
                if (dx * dx + dy * dy > reach * reach)
                    caster.cascadeMask &= ~(1u << i);
            }
            // Independent of the stable fit test: with both active, either one can clear the bit.
            if (cascadeCount > 1 && !IntersectAABBPlaneBounds(caster.bounds, planes[i], planeCounts[i]))
                caster.cascadeMask &= ~(1u << i);
        }
    }
}
