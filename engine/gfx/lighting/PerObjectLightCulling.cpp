/*
 * Builds, for each visible renderer, a sorted list of the lights that touch it. Scheduling copies
 * the lights into flat snapshots and flags the nodes that need lists, so the jobs never resolve
 * materials or Light objects. Each job tests the flagged nodes of its own range against the
 * snapshots and appends to a private list, recording offsets relative to that list. The join then
 * concatenates the lists, turns the offsets into global ones and frees the shared block. Light
 * indices in the output are positions in the camera's active-light array.
 */
#include "engine/gfx/lighting/PerObjectLightCulling.h"

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Geometry/Intersection.h"
#include "engine/core/Geometry/Plane.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Jobs/JobRanges.h"
#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/lighting/ForwardLightSelection.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/Pass.h"
#include "engine/gfx/shaders/RuntimeShader.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/shaders/SubShader.h"

#include <algorithm>
#include <climits>
#include <new>

namespace
{
// The order must match that of the active-light array: CullPerObjectLights uses the value as an
// index into its cumulative group ends and moves through the groups by incrementing it.
enum LightGroup : uint8_t
{
    kGroupDirectional,
    kGroupSpot,
    kGroupPoint,
    kGroupOffscreenSpot,
    kGroupOffscreenPoint,
};

constexpr int kOpaqueQueueLast = 2500;
constexpr uint16_t kFirstNoLightmapIndex = 0xFFFE;
// Only a reservation: nodes touched by more lights than this make the job's list grow.
constexpr int kEntriesReservedPerNode = 5;
// Light modes of the passes that light opaque objects under the two deferred paths.
constexpr int32_t kLightModePrepassBase = 6;
constexpr int32_t kLightModeDeferred = 10;

// What the jobs need of one active light, taken on the main thread.
struct PerObjectLight
{
    uint8_t group;
    bool bakedOnly;
    uint32_t cullingMask;
    // Read by the spot test only; point lights are tested by position and range.
    AABB bounds;
    Vector3f position;
    float range;
    // Directional lights: the brightness already weighted for shadows.
    float brightness;
    // Added after the distance falloff, so it weighs the same however far away the light is.
    float renderModeBias;
    // Spot lights: projection x z-flip x world-to-light.
    Matrix4x4f spotClip;
};

// Header of the single block that also holds the light snapshot, the offsets and the bits. Jobs
// share it without locks because each writes only its own list and the entries of the nodes in its
// own range.
struct PerObjectLightJobData
{
    VisibleNode* nodes;
    int nodeCount;
    int renderingPath;
    const PerObjectLight* lights;
    int lightCount;
    DynamicArray<LightCandidate>* outIndices;
    DynamicArray<int32_t>* outOffsets;
    JobRange ranges[kMaxJobsForRange];
    int rangeCount;
    DynamicArray<LightCandidate> jobLists[kMaxJobsForRange];
    // Per node the offset of its first entry within its job's list.
    int32_t* localOffsets;
    // One bit per node.
    uint32_t* needsLights;
};

// Looks at the active subshader only. A missing shader, runtime shader or subshader gives false,
// which makes RendererNeedsLights ask for lists.
bool ShaderHasPassOfLightMode(const Shader* shader, int32_t lightMode)
{
    const Marliq::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    const Marliq::SubShader* subShader =
        runtime != nullptr ? runtime->GetSubShader(shader->GetActiveSubShaderIndex()) : nullptr;
    if (subShader == nullptr)
        return false;
    for (int p = 0; p < subShader->GetPassCount(); ++p)
    {
        if (subShader->GetPass(p)->GetLightMode() == lightMode)
            return true;
    }
    return false;
}

// Under the deferred paths only renderers that the path itself does not light need lists: a
// material drawn after the opaque queues, or one whose shader lacks the path's pass.
bool RendererNeedsLights(const BaseRenderer& renderer, int renderingPath)
{
    if (renderingPath == 0 || renderingPath == 1)
        return true;
    const int32_t pathLightMode = renderingPath == 2 ? kLightModePrepassBase : kLightModeDeferred;
    const int count = renderer.GetMaterialCount();
    for (int m = 0; m < count; ++m)
    {
        const Nuvra::Material* material = PPtr<Nuvra::Material>(renderer.GetMaterial(m)).Get();
        // An unresolved slot is judged by the default material; if that is missing too, the
        // renderer gets lists.
        if (material == nullptr)
            material = Nuvra::Material::GetDefaultMaterial();
        if (material == nullptr)
            return true;
        if (material->GetRenderQueue() > kOpaqueQueueLast)
            return true;
        if (!ShaderHasPassOfLightMode(material->GetShader(), pathLightMode))
            return true;
    }
    // Reached when the path lights every slot, and also for a renderer without material slots.
    return false;
}

// Copies what the tests and the score need, so that the jobs do not have to touch the Light
// object.
void SnapshotLight(const ActiveLight& active, uint8_t group, PerObjectLight& out)
{
    out.group = group;
    out.bakedOnly = active.lightmapStatus == kLightmapStatusBaked;
    out.cullingMask = active.cullingMask;
    out.bounds = active.bounds;
    out.position = active.position;
    out.range = active.range;
    out.brightness = active.importance;
    out.renderModeBias = LightRenderModeScoreBias(active.renderMode);
    out.spotClip.SetIdentity();
    const Light* light = active.light;
    // The factor lifts shadowed directional lights above brighter unshadowed ones: an importance
    // of 0.1 becomes 1.6 and beats 1.0 when the mode biases are equal.
    if (group == kGroupDirectional && light != nullptr && light->GetShadowType() != 0)
        out.brightness *= 16.0f;
    if ((group == kGroupSpot || group == kGroupOffscreenSpot) && light != nullptr)
    {
        Matrix4x4f projection;
        // The near plane scales with the range but stays at 0.0001 or more: range 100 gives 0.001,
        // while range 5 would give 0.00005 and is raised to 0.0001.
        projection.SetPerspective(light->GetSpotAngle(), 1.0f, std::max(active.range * 0.00001f, 0.0001f),
                                  active.range);
        Matrix4x4f flipZ;
        flipZ.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        Matrix4x4f projectionFlip;
        // The matrices apply right to left: world to light space, then negate z, then project.
        MultiplyMatrices4x4(projection, flipZ, projectionFlip);
        MultiplyMatrices4x4(projectionFlip, light->GetWorldToLocalMatrix(), out.spotClip);
    }
}

bool SpotTouchesNode(const PerObjectLight& light, const TransformInfo& info)
{
    // The cheap box test comes first, so most of the matrix work is spent on nodes near the light.
    if (!IntersectAABBAABB(info.worldAABB, light.bounds))
        return false;
    Matrix4x4f toClip;
    // Including the node's world matrix puts the extracted planes in the node's local space. The
    // local box can then be tested directly, which is tighter for a rotated object than its world
    // box.
    MultiplyMatrices4x4(light.spotClip, info.worldMatrix, toClip);
    Plane planes[6];
    ExtractProjectionPlanes(toClip, planes);
    return IntersectAABBFrustumFull(info.localAABB, planes);
}

// Tests the sphere against the world box first, then against the local box oriented by the node's
// axes, which rejects spheres that reach only the empty corners of the world box.
bool PointTouchesNode(const PerObjectLight& light, const TransformInfo& info)
{
    const Sphere sphere(light.position, light.range);
    if (!IntersectSphereAABB(sphere, info.worldAABB))
        return false;
    const Matrix4x4f& m = info.worldMatrix;
    return IntersectSphereTransformedAABB(info.localAABB, m.GetAxisX(), m.GetAxisY(), m.GetAxisZ(), m.GetPosition(),
                                          info.transformType, sphere);
}

void PerObjectLightJob(void* userData, unsigned jobIndex)
{
    PerObjectLightJobData& data = *static_cast<PerObjectLightJobData*>(userData);
    const JobRange& range = data.ranges[jobIndex];
    DynamicArray<LightCandidate>& list = data.jobLists[jobIndex];
    for (int i = range.startIndex; i < range.startIndex + range.rangeSize; ++i)
    {
        VisibleNode& node = data.nodes[i];
        // Written before the skip below, so a node without lights still gets a valid, empty range.
        data.localOffsets[i] = int32_t(list.size());
        // Node 37 is bit 5 of word 1.
        if ((data.needsLights[i >> 5] & (1u << (i & 31))) == 0)
        {
            node.touchedByExtraLights = 0;
            continue;
        }
        const BaseRenderer& renderer = *node.renderer;
        const TransformInfo& info = node.transformInfo;
        const int32_t layer = renderer.GetLayer();
        // A layer outside 0 to 31 yields no bit, so no culling mask matches and the node's list
        // stays empty.
        const uint32_t layerBit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
        // No light-probe data exists, so no renderer is probe-lit: only lightmaps skip baked lights.
        const bool skipBaked = renderer.GetLightmapIndex(0) < kFirstNoLightmapIndex;
        const size_t first = list.size();
        bool touchedByExtra = false;
        for (int l = 0; l < data.lightCount; ++l)
        {
            const PerObjectLight& light = data.lights[l];
            if ((light.cullingMask & layerBit) == 0 || (skipBaked && light.bakedOnly))
                continue;
            float importance = light.brightness;
            if (light.group != kGroupDirectional)
            {
                const bool spot = light.group == kGroupSpot || light.group == kGroupOffscreenSpot;
                if (spot ? !SpotTouchesNode(light, info) : !PointTouchesNode(light, info))
                    continue;
                const Vector3f offset = light.position - info.worldAABB.m_Center;
                const float rangeSquared = light.range * light.range;
                // The score falls with squared distance from the centre of the node's world box:
                // at half the range the brightness is divided by 7.25, at the full range by 26. A
                // zero range skips the division and applies no falloff.
                const float distanceTerm = rangeSquared > 0.0f ? 25.0f * Dot(offset, offset) / rangeSquared : 0.0f;
                importance = light.brightness / (1.0f + distanceTerm);
                if (light.group == kGroupOffscreenSpot || light.group == kGroupOffscreenPoint)
                    touchedByExtra = true;
            }
            list.PushBack(LightCandidate{l, importance + light.renderModeBias});
        }
        // Sorts only this node's entries. The start is kept as an index because appending may move
        // the list's storage.
        std::sort(list.begin() + first, list.end(),
                  [](const LightCandidate& a, const LightCandidate& b) { return a.score > b.score; });
        node.touchedByExtraLights = touchedByExtra ? 1 : 0;
    }
}

// Runs once all jobs are done and owns the job data from then on.
void JoinPerObjectLights(void* userData)
{
    PerObjectLightJobData* data = static_cast<PerObjectLightJobData*>(userData);
    size_t total = 0;
    for (int j = 0; j < data->rangeCount; ++j)
        total += data->jobLists[j].size();
    DynamicArray<LightCandidate>& out = *data->outIndices;
    DynamicArray<int32_t>& offsets = *data->outOffsets;
    out.Clear();
    out.Reserve(total);
    offsets.Resize(size_t(data->nodeCount) + 1);
    for (int j = 0; j < data->rangeCount; ++j)
    {
        const JobRange& range = data->ranges[j];
        // Taken before this job's entries are appended. If earlier jobs produced 7 entries, a
        // local offset of 3 becomes 10.
        const int32_t base = int32_t(out.size());
        for (int i = range.startIndex; i < range.startIndex + range.rangeSize; ++i)
            offsets[size_t(i)] = data->localOffsets[i] + base;
        const DynamicArray<LightCandidate>& list = data->jobLists[j];
        for (const LightCandidate& entry : list)
            out.PushBack(entry);
    }
    // The extra last element closes the range of the final node.
    offsets[size_t(data->nodeCount)] = int32_t(out.size());
    // The data was built by placement new, so its destructor must be called by hand to release the
    // job lists. Freeing the block then also releases the snapshot, offsets and bits stored behind
    // it.
    data->~PerObjectLightJobData();
    FreeMemory(data, kMemTempJobAlloc);
}
} // namespace

void CullPerObjectLights(JobFence& fence, int renderingPath, VisibleNode* nodes, int nodeCount,
                         const ActiveLights& lights, DynamicArray<LightCandidate>& outIndices,
                         DynamicArray<int32_t>& outOffsets)
{
    const int lightCount = int(lights.lights.size());
    if (nodeCount <= 0 || nodes == nullptr || lightCount == 0)
        return;

    // One allocation holds header, lights, offsets and bits in that order. Each part but the last
    // is rounded up to 16 bytes to keep the next one aligned: 45 nodes need 180 bytes of offsets
    // and take 192, plus 2 words of bits.
    const int wordCount = (nodeCount + 31) / 32;
    const size_t headerSize = (sizeof(PerObjectLightJobData) + 15) & ~size_t(15);
    const size_t lightsSize = (sizeof(PerObjectLight) * size_t(lightCount) + 15) & ~size_t(15);
    const size_t offsetsSize = (sizeof(int32_t) * size_t(nodeCount) + 15) & ~size_t(15);
    const size_t bitsSize = sizeof(uint32_t) * size_t(wordCount);
    char* block = static_cast<char*>(
        AllocateMemory(headerSize + lightsSize + offsetsSize + bitsSize, 16, kMemTempJobAlloc));
    PerObjectLightJobData* data = new (block) PerObjectLightJobData();
    PerObjectLight* snapshot = reinterpret_cast<PerObjectLight*>(block + headerSize);
    data->nodes = nodes;
    data->nodeCount = nodeCount;
    data->renderingPath = renderingPath;
    data->lights = snapshot;
    data->lightCount = lightCount;
    data->outIndices = &outIndices;
    data->outOffsets = &outOffsets;
    data->localOffsets = reinterpret_cast<int32_t*>(block + headerSize + lightsSize);
    data->needsLights = reinterpret_cast<uint32_t*>(block + headerSize + lightsSize + offsetsSize);

    // Running ends of the groups: counts of 1, 2, 3 and 1 give 1, 3, 6 and 7, and the last group
    // takes the rest.
    const int groupEnds[5] = {
        lights.numDirectional,
        lights.numDirectional + lights.numVisibleSpot,
        lights.numDirectional + lights.numVisibleSpot + lights.numVisiblePoint,
        lights.numDirectional + lights.numVisibleSpot + lights.numVisiblePoint + lights.numOffscreenSpot,
        lightCount,
    };
    uint8_t group = kGroupDirectional;
    for (int l = 0; l < lightCount; ++l)
    {
        // A loop, since groups can be empty: with 1 directional light, no visible spots and 2
        // visible points, light 1 passes both the directional and the spot end. The bound keeps
        // the group within the array.
        while (group < kGroupOffscreenPoint && l >= groupEnds[group])
            ++group;
        new (&snapshot[l]) PerObjectLight();
        SnapshotLight(lights.lights[size_t(l)], group, snapshot[l]);
    }

    // The bits are set by OR below, so the words must start at zero.
    for (int w = 0; w < wordCount; ++w)
        data->needsLights[w] = 0;
    // Done before scheduling because it resolves materials, and because neighbouring job ranges
    // can share a word; the jobs only read the bits.
    for (int i = 0; i < nodeCount; ++i)
    {
        if (nodes[i].renderer != nullptr && RendererNeedsLights(*nodes[i].renderer, renderingPath))
            data->needsLights[i >> 5] |= 1u << (i & 31);
    }

    // Rounded up, in 64 bits so that the product cannot overflow an int. With 1000 nodes and 10
    // lights there are 20 units, hence at least 50 nodes per job; 100 nodes and 3 lights make one
    // unit, so all 100 stay together.
    const int64_t work = (int64_t(lightCount) * nodeCount + (kPerObjectLightPairsPerUnit - 1)) /
                         kPerObjectLightPairsPerUnit;
    const int minimumPerJob = std::max(1, work > 0 ? int(nodeCount / std::min<int64_t>(work, INT_MAX)) : 0);
    data->rangeCount = CalculateJobCountAndSplitRange(data->ranges, nodeCount, minimumPerJob);
    for (int j = 0; j < data->rangeCount; ++j)
        data->jobLists[j].Reserve(size_t(data->ranges[j].rangeSize) * kEntriesReservedPerNode);
    // The join frees the data, so it must not be touched after this call.
    ScheduleJobForEach(fence, &PerObjectLightJob, data, data->rangeCount, &JoinPerObjectLights);
}
