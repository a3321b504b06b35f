// Shadow-caster culling. `ShadowCullData` is the camera data every shadow of one cull shares: the
// camera's clip matrices (a regular rebuild where the projection is oblique or custom), its
// frustum planes cut at the shadow distance and the stable-fit sphere. For each shadow-casting
// light the frustum and the light give a set of at most ten planes that bound every object able
// to cast a shadow into the visible shadow range; the five node lists of the cull are culled
// against them in jobs of at least 4096 nodes (at most 16 per list), each range compacting its own
// slice and the list's join packing the slices in range order, so the casters do not depend on
// the worker count. After the shadow map's projection is fitted, the same plane construction
// tells which cascades each caster reaches.
//
// With occlusion, a job gathers the boxes of the visible receivers once the node lists are culled;
// each shadowed directional light then fills a shadow-visibility buffer from the camera's
// visibility and those boxes, and its caster ranges are culled by that buffer instead of the
// light's planes (a query that failed turns occlusion off, and the ranges fall back to the
// planes).
//
// Everything here is scheduled and read on the main thread; the jobs write only their light's
// record (the receiver job only the receiver boxes). A light with several lists gathers their
// jobs in a group that the first wait on its fence closes, whose thread then runs the wait for
// the lists itself. The lights are waited for newest first, whose ranges the waiting thread is
// likeliest to find unclaimed. The culling state belongs to the cull results and is synced with
// them; a record frees its shadow-visibility buffer after its jobs.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/camera/CullingJobs.h"
#include "engine/gfx/camera/SceneCullingParameters.h"
#include "engine/gfx/camera/UmbraModule.h"

#include <cstdint>
#include <memory>
#include <vector>

class BaseRenderer;
class CullResults;
class Light;
class Shader;
struct ActiveLight;
namespace Nuvra
{
class Camera;
}

enum
{
    kMinimumNodesPerShadowCullingJob = 4096,
    kMaxShadowCasterPlanes = 10,
};

// Plane order of the frustum arrays: left, right, bottom, top, near, far.
enum FrustumPlaneIndex
{
    kPlaneLeft = 0,
    kPlaneRight = 1,
    kPlaneBottom = 2,
    kPlaneTop = 3,
    kPlaneNear = 4,
    kPlaneFar = 5,
};

struct ShadowCullData
{
    const Nuvra::Camera* camera = nullptr;
    Matrix4x4f shadowClipToWorld;
    Matrix4x4f shadowWorldToClip;
    Matrix4x4f cameraWorldToClip;
    Vector3f cameraPosition = Vector3f(0, 0, 0);
    Vector3f viewDirection = Vector3f(0, 0, 0);
    float viewportWidth = 0.0f;
    float viewportHeight = 0.0f;
    float layerCullDistances[kCullingLayerCount] = {};
    bool layerCullSpherical = false;
    float viewBaseDistance = 0.0f;
    Plane cullingPlanes[6];
    Plane shadowFrustumPlanes[6];
    Vector3f shadowSphereCentre = Vector3f(0, 0, 0);
    float shadowSphereRadius = 1e15f;
    float shadowSphereRadiusSquared = 1e30f;
    bool useShadowSphere = false;
    float shadowDistance = 0.0f;
    float projectionNear = 0.3f;
    float projectionFar = 1000.0f;
    float shadowRangeFraction = 1.0f;
    bool orthographic = false;
    const SceneCullingParameters* cullingParameters = nullptr;
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
};

// One caster found for a light, copied out of the scene's arrays while they are locked.
struct ShadowCasterNode
{
    BaseRenderer* renderer = nullptr;
    AABB bounds;
    int32_t list = 0;
    int32_t nodeIndex = 0;
};

// The casters of one shadow-casting light.
struct LightShadowCullingRecord
{
    LightShadowCullingRecord();
    // Waits for the jobs, then destroys the shadow-visibility buffer.
    ~LightShadowCullingRecord();
    LightShadowCullingRecord(const LightShadowCullingRecord&) = delete;
    LightShadowCullingRecord& operator=(const LightShadowCullingRecord&) = delete;
    // Index of the light in the cull's active lights.
    int32_t activeLightIndex = -1;
    IndexList casters[kCullingListCount];
    // The room of each list's indices (reserved for every node of the list; the list itself is
    // `casters`).
    DynamicArray<int32_t> storage[kCullingListCount];
    // The light's list jobs: the loop of its one non-empty list, or for more a `JobFenceList`
    // slot until the first wait on it.
    JobFence fence;
    // This light's planes, camera matrix and position; the layer mask of light and camera.
    SceneCullingParameters parameters;
    // Directional lights: the light's rotation applied to (0, 0, -1).
    Vector3f lightVector = Vector3f(0, 0, 0);
    int32_t lightType = 0;
    Vector3f lightPosition = Vector3f(0, 0, 0);
    float lightRange = 0.0f;
    Matrix4x4f spotWorldToClip;
    bool excludeLightmapped = false;
    // Directional lights of a cull with occlusion: the buffer the query job fills (after the
    // receivers are gathered) and the range jobs read; null otherwise.
    ShadowVisibility* shadowVisibility = nullptr;
    JobFence visibilityFence;
    // Filled by `FinishShadowCasterCulling`, lists 0 to 4 in order.
    DynamicArray<ShadowCasterNode> casterNodes;
    bool finished = false;
};

// The shadow culling of one cull: its camera data and one record per culled light.
struct ShadowCullingState
{
    ShadowCullingState();
    ~ShadowCullingState();
    ShadowCullingState(const ShadowCullingState&) = delete;
    ShadowCullingState& operator=(const ShadowCullingState&) = delete;

    ShadowCullData cullData;
    std::vector<std::unique_ptr<LightShadowCullingRecord>> records;
    // Set by `ScheduleShadowReceiverGathering`: the cull's occlusion state, the receiver job and
    // the visible receivers' boxes (min, max pairs) of lists 1 to 4.
    const OcclusionResult* occlusion = nullptr;
    JobFence receiverFence;
    DynamicArray<Vector3f> receiverBounds;

    // Null when the light was not culled for shadows.
    LightShadowCullingRecord* FindRecord(int32_t activeLightIndex);
    void SyncJobs();
};

// Fills `out` from the camera (its current matrices, viewport and layer distances).
void PrepareShadowCullData(const Nuvra::Camera& camera, const Vector3f& cameraPosition, Shader* replacementShader,
                           int32_t replacementTag, const SceneCullingParameters* cullingParameters,
                           ShadowCullData& out);

// The stable-fit sphere (only when the quality level's "shadowProjection" is not 0): weight 0.4
// for orthographic cameras, else 0.4 * clamp01(1 - fieldOfView / 180); centre = position +
// viewDirection * weight * shadowDistance, radius = (1 - weight) * shadowDistance.
bool CalculateShadowSphere(bool orthographic, float fieldOfView, const Vector3f& position,
                           const Vector3f& viewDirection, float shadowDistance, Vector3f& outCentre,
                           float& inOutRadius);

// Planes bounding the casters of a light (directional: `lightVector` is its forward direction;
// point and spot: its position) for the frustum `planes` (left, right, bottom, top, near, far) of
// `clipToWorld`; `skipMask` bit i leaves plane i out (and its silhouettes). Returns the count.
int CalculateShadowCasterCullingPlanes(bool orthographic, const Plane planes[6], const Matrix4x4f& clipToWorld,
                                       const Vector3f& cameraPosition, int lightType, const Vector3f& lightVector,
                                       Plane outPlanes[kMaxShadowCasterPlanes], uint32_t skipMask, float nearFactor,
                                       float farFactor);

// The caster predicate: a casting renderer, not excluded as lightmapped, in the light's mask and
// within its layer's shadow cull distance.
bool IsShadowCasterInRange(const ShadowCullData& data, bool excludeLightmapped, uint32_t lightMask,
                           const SceneNode& node, const AABB& box);
// A range job's tests after the frustum, compacting `slice` in place: the caster predicate with
// the record's mask, then a point light's sphere or a spot light's frustum.
void CullShadowCastersOfLight(const ShadowCullData& data, const LightShadowCullingRecord& record,
                              const SceneNode* nodes, const AABB* bounds, IndexList& slice);

// What the caster culling reads of a light.
struct ShadowCasterLight
{
    int32_t type = 1;
    Vector3f position = Vector3f(0, 0, 0);
    // The light's rotation applied to (0, 0, 1).
    Vector3f forward = Vector3f(0, 0, 1);
    float range = 10.0f;
    float spotAngle = 30.0f;
    Matrix4x4f worldToLocal;
    uint32_t cullingMask = ~0u;
    // Mixed-lightmapped light of a forward camera: lightmapped casters are left out.
    bool excludeLightmapped = false;
};
ShadowCasterLight MakeShadowCasterLight(const Light& light, bool forwardPath);

// Builds the light's record (planes, lists sized to the node lists) and schedules the range jobs
// of its non-empty lists; a light whose lists are all empty gets a record without jobs.
LightShadowCullingRecord& ScheduleShadowCasterCullingForLight(ShadowCullingState& state,
                                                              const SceneCullingInput& input,
                                                              const ShadowCasterLight& light,
                                                              int32_t activeLightIndex, uint32_t cameraCullingMask);
LightShadowCullingRecord& ScheduleShadowCasterCullingForLight(ShadowCullingState& state,
                                                               const SceneCullingInput& input,
                                                               const ActiveLight& light, int32_t activeLightIndex,
                                                               uint32_t cameraCullingMask, bool forwardPath);
// Culls with occlusion: schedules, after `visibleListsFence` (the node culling of `output`), the
// job that gathers the boxes of the visible nodes of lists 1 to 4; the lights scheduled after it
// take shadow-visibility buffers. Nothing without an occlusion module or an occlusion state.
void ScheduleShadowReceiverGathering(ShadowCullingState& state, const SceneCullingInput& input,
                                     const SceneCullingOutput& output, const OcclusionResult* occlusion,
                                     const JobFence& visibleListsFence);
// All shadowed lights of the active lights from `first` to `end` (indices into the shadowed list);
// with occlusion the receivers are gathered first (behind the node culling fence).
void ScheduleShadowCasterCulling(int first, int end, bool forwardPath, CullResults& results);
// Waits for every light's jobs and copies each light's casters (renderer, box) out of the lists.
void FinishShadowCasterCulling(ShadowCullingState& state, const SceneCullingInput& input);

// One caster of a shadow map and the cascades it reaches (bit i: cascade i).
struct ShadowCascadeCaster
{
    AABB bounds;
    uint32_t cascadeMask = 1;
};

// The fitted cascade the masks need.
struct ShadowCascadeInfo
{
    float nearDepth = 0.0f;
    float farDepth = 0.0f;
    Vector3f sphereCentre = Vector3f(0, 0, 0);
    float sphereRadius = 0.0f;
};

void CalculateCascadeCasterMasks(ShadowCascadeCaster* casters, int casterCount, const ShadowCascadeInfo* cascades,
                                 int cascadeCount, const Vector3f& lightRight, const Vector3f& lightUp,
                                 const Vector3f& lightForward, const ShadowCullData& data, bool stableFit);
