/*
 * Translates engine calls into occlusion runtime calls, turning engine bounds and spheres into
 * `Occlusion::Box` and copying cameras and planes into the runtime's own structs. The module
 * object holds no state: results go into the visibility, buffer, index list or state bytes passed
 * in, and scene-wide data comes from the renderer scene or the scene settings. Index-list culls
 * compact the list in place and report how many entries remain. The module instance is registered
 * during static initialisation, but created and published later by the runtime statics.
 */
#include "engine/gfx/occlusion/OcclusionRuntimeModule.h"

#include "engine/core/Geometry/AABB.h"
#include "engine/core/Geometry/Sphere.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/camera/SceneCullingParameters.h"
#include "engine/gfx/camera/SceneSettings.h"
#include "engine/gfx/occlusion/RendererSceneOcclusion.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "platform/kits/occlusion/OcclusionRuntime.h"

#include <cstring>
#include <vector>

namespace
{
// `registered` is set during static initialisation; `module` is filled only between the create and
// destroy callbacks.
struct OcclusionRuntimeModuleHolder
{
    OcclusionRuntimeModule* module = nullptr;
    bool registered = false;
};
// `constinit` gives the holder its value before any dynamic initialiser runs. Registration can be
// called from another source file's initialiser, and a holder initialised dynamically after that
// would lose its `registered` flag.
constinit OcclusionRuntimeModuleHolder gOcclusionRuntimeModule;

// The instance exists before it is published, and the rebuild hook goes in last because `Rebuild`
// asks `GetUmbraModule` for it.
void CreateOcclusionRuntimeModule(void*)
{
    gOcclusionRuntimeModule.module = new OcclusionRuntimeModule();
    SetUmbraModule(gOcclusionRuntimeModule.module);
    RendererScene::SetOcclusionRebuild(&RendererSceneOcclusion::Rebuild);
}

// Undoes creation in reverse order: hook and global pointer are withdrawn before the delete, so
// neither can lead to a destroyed module.
void DestroyOcclusionRuntimeModule(void*)
{
    RendererScene::SetOcclusionRebuild(nullptr);
    SetUmbraModule(nullptr);
    delete gOcclusionRuntimeModule.module;
    gOcclusionRuntimeModule.module = nullptr;
}

// Here, in this file's static initialisation, in every program the module is linked into.
[[maybe_unused]] const bool gOcclusionRuntimeModuleRegistered = (RegisterOcclusionRuntimeModule(), true);

Occlusion::Box ToBox(const Vector3f& min, const Vector3f& max)
{
    return Occlusion::Box{{min.x, min.y, min.z}, {max.x, max.y, max.z}};
}

Occlusion::Box ToBox(const AABB& box)
{
    return ToBox(box.GetMin(), box.GetMax());
}

// Without regions in the data every box counts as inside a visible one.
bool IsInVisibleRegion(const OcclusionVisibility& visibility, const Occlusion::Box& box)
{
    const RendererScene* scene = GetRendererScenePtr();
    const OcclusionData* data = scene != nullptr ? scene->GetOcclusionData() : nullptr;
    if (data == nullptr || data->regions.empty())
        return true;
    // The first `regionCount` entries of `visibility.regions` are indices into the data's region
    // list; one outside that list is skipped. When the data has regions but none is listed, the
    // answer is false for every box.
    for (int i = 0; i < visibility.regionCount; ++i)
    {
        const int32_t index = visibility.regions[size_t(i)];
        if (index < 0 || size_t(index) >= data->regions.size())
            continue;
        const Occlusion::Box& region = data->regions[size_t(index)];
        bool overlaps = true;
        // Boxes overlap unless some axis separates them. The comparisons are strict, so touching
        // counts: a box ending at x = 2 overlaps a region starting at x = 2.
        for (int a = 0; a < 3 && overlaps; ++a)
            overlaps = !(box.max[a] < region.min[a] || box.min[a] > region.max[a]);
        if (overlaps)
            return true;
    }
    return false;
}

// The cube encloses the sphere, so a test on it can keep a sphere that is just hidden but does not
// lose one through its shape. Centre (5, 0, 0) with radius 2 gives (3, -2, -2) to (7, 2, 2).
Occlusion::Box SphereCube(const Sphere& sphere)
{
    const Vector3f r(sphere.m_Radius, sphere.m_Radius, sphere.m_Radius);
    return ToBox(sphere.m_Center - r, sphere.m_Center + r);
}
} // namespace

void RegisterOcclusionRuntimeModule()
{
    // The order of static initialisers across source files is not fixed, so either this file's own
    // initialiser or an outside caller may come first; the later call ends here.
    if (gOcclusionRuntimeModule.registered)
        return;
    gOcclusionRuntimeModule.registered = true;
    RegisterRuntimeStatic(&CreateOcclusionRuntimeModule, &DestroyOcclusionRuntimeModule, 0, &gOcclusionRuntimeModule);
}

OcclusionData* OcclusionRuntimeModule::LoadOcclusionData(const uint8_t* bytes, size_t byteCount) const
{
    if (bytes == nullptr || byteCount == 0)
        return nullptr;
    Occlusion::LoadStatus status;
    OcclusionData* data = Occlusion::LoadData(bytes, byteCount, status);
    // Only the deprecated status is reported; for any other, the returned pointer is all the
    // caller learns.
    if (status == Occlusion::LoadStatus::kDeprecated)
        ReportEngineMessage(
            "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.", 0,
            __FILE__, __LINE__, 512);
    return data;
}

void OcclusionRuntimeModule::UnloadOcclusionData(OcclusionData* data) const
{
    Occlusion::UnloadData(data);
}

size_t OcclusionRuntimeModule::GetOcclusionDataSize(const OcclusionData* data) const
{
    return data != nullptr ? data->bytes.size() : 0;
}

int OcclusionRuntimeModule::GetObjectCount(const OcclusionData* data) const
{
    return data != nullptr ? int(data->objects.size()) : 0;
}

int32_t OcclusionRuntimeModule::GetObjectUserNumber(const OcclusionData* data, int objectIndex) const
{
    // -1 means no such object, and `RendererSceneOcclusion::Rebuild` leaves a placeholder node for
    // a negative number.
    if (data == nullptr || objectIndex < 0 || size_t(objectIndex) >= data->objects.size())
        return -1;
    return int32_t(data->objects[size_t(objectIndex)].userNumber);
}

ShadowVisibility* OcclusionRuntimeModule::CreateShadowVisibility() const
{
    return new Occlusion::ShadowVisibility();
}

void OcclusionRuntimeModule::DestroyShadowVisibility(ShadowVisibility* buffer) const
{
    delete buffer;
}

const OcclusionBuffer* OcclusionRuntimeModule::GetOcclusionBuffer(const OcclusionVisibility* visibility) const
{
    // The buffer is a member of the visibility: it is not freed separately and its pointer dies
    // with `DestroyVisibility`.
    return visibility != nullptr ? &visibility->buffer : nullptr;
}

OcclusionVisibility* OcclusionRuntimeModule::CreateVisibility(const OcclusionData* data, int32_t* output, MemLabel) const
{
    if (data == nullptr)
        return nullptr;
    return Occlusion::CreateVisibility(*data, output);
}

void OcclusionRuntimeModule::DestroyVisibility(OcclusionVisibility* visibility, bool freeOutput, MemLabel) const
{
    Occlusion::DestroyVisibility(visibility, freeOutput);
}

void OcclusionRuntimeModule::SetPortalOpen(const OcclusionData* data, PortalGates* gates, int portalIndex, bool open) const
{
    // The range comes from the data, so a bad index is reported even when no gates exist. With 4
    // portals, 0 to 3 pass.
    if (data != nullptr && (portalIndex < 0 || size_t(portalIndex) >= data->portals.size()))
    {
        NUVRA_ERROR_MSG("Invalid portal index");
        return;
    }
    if (gates != nullptr)
        Occlusion::SetPortalOpen(*gates, portalIndex, open);
}

PortalGates* OcclusionRuntimeModule::CreatePortalGates() const
{
    const Nuvra::SceneSettings* settings = Nuvra::GetSceneSettingsPtr();
    if (settings == nullptr)
        return nullptr;
    const OcclusionData* data = settings->GetOcclusionData();
    // Gates need portals on both sides, in the baked data and in the settings' list. Null is an
    // ordinary result here, and `Rebuild` then skips its portal step.
    if (data == nullptr || data->portals.empty() || settings->GetPVSPortalsArray().empty())
        return nullptr;
    return Occlusion::CreatePortalGates(*data);
}

// Works on `indices[first, end)` and returns the number kept, not an end position. Without a
// buffer, indices or spheres nothing is culled and the full count is returned.
int OcclusionRuntimeModule::OcclusionCullLights(LightOcclusionCullingRecord& record, int first, int end) const
{
    const OcclusionBuffer* buffer = GetOcclusionBuffer(record.visibility);
    if (buffer == nullptr || record.indices == nullptr || record.lightSpheres == nullptr)
        return end - first;
    // Survivors of the buffer test: the flagged ones that also touch a visible region first, then
    // the unflagged ones, each in order.
    std::vector<int32_t> unflagged;
    // `write` cannot pass `i`, since each light read writes at most one entry, so no unread index
    // is overwritten.
    int write = first;
    for (int i = first; i < end; ++i)
    {
        const int32_t light = record.indices[i];
        const Occlusion::Box cube = SphereCube(record.lightSpheres[light]);
        if (!Occlusion::IsBoxVisible(*buffer, cube))
            continue;
        // Without a flag array every light counts as unflagged and skips the region test.
        const bool flagged = record.testAgainstVisibility != nullptr && record.testAgainstVisibility[light] != 0;
        if (!flagged)
            unflagged.push_back(light);
        else if (IsInVisibleRegion(*record.visibility, cube))
            record.indices[write++] = light;
    }
    // Example: `first` = 2 and entries 7, 4, 9 all pass the buffer test, only 4 being flagged. If
    // 4 touches a visible region the range becomes 4, 7, 9 and 3 is returned; if not, 7, 9 and 2,
    // with a stale entry left behind them.
    for (int32_t light : unflagged)
        record.indices[write++] = light;
    return write - first;
}

int OcclusionRuntimeModule::CullShadowCastersByShadowVisibility(ShadowCasterCullingRecord& record, int first, int end,
                                                     uint32_t) const
{
    if (record.shadowVisibility == nullptr || record.indices == nullptr)
        return end - first;
    int kept = first;
    for (int i = first; i < end; ++i)
    {
        const int32_t index = record.indices[i];
        Occlusion::Box box;
        // List 0 is indexed by occlusion object and takes the baked box; `Rebuild` puts object i
        // at node i, which makes the two numberings agree. Other lists index `bounds`. An index
        // with no box to test is dropped, whereas a missing shadow visibility keeps the whole
        // range.
        if (record.listIndex == 0)
        {
            if (record.data == nullptr || index < 0 || size_t(index) >= record.data->objects.size())
                continue;
            box = record.data->objects[size_t(index)].box;
        }
        else
        {
            if (record.bounds == nullptr)
                continue;
            box = ToBox(record.bounds[index]);
        }
        if (Occlusion::IsBoxShadowVisible(*record.shadowVisibility, box))
            record.indices[kept++] = index;
    }
    return kept - first;
}

void OcclusionRuntimeModule::MergeVisibilities(OcclusionResult& result, const OcclusionData* data,
                                    OcclusionVisibility* const* visibilities, int count) const
{
    if (visibilities == nullptr || count < 1 || visibilities[0] == nullptr)
        return;
    // A single visibility needs no merge. With several, the first receives the merged result, so
    // its count may be read only afterwards.
    if (count >= 2 && data != nullptr)
        Occlusion::MergeVisibilities(*data, visibilities, count);
    result.visibleCount = visibilities[0]->objectCount;
}

// The return value is true on failure, which makes the join turn occlusion off for the cull. A
// missing visibility or missing data counts as failure too.
bool OcclusionRuntimeModule::RunOcclusionQuery(OcclusionVisibility* visibility, const SceneCullingParameters& parameters,
                                    uint32_t queryFlags, int jobIndex, int jobCount) const
{
    const RendererScene* scene = GetRendererScenePtr();
    const OcclusionData* data = scene != nullptr ? scene->GetOcclusionData() : nullptr;
    if (visibility == nullptr || data == nullptr)
        return true;
    Occlusion::QueryCamera camera;
    std::memcpy(camera.worldToClip, parameters.worldToClip.GetPtr(), sizeof(camera.worldToClip));
    camera.position[0] = parameters.lodPosition.x;
    camera.position[1] = parameters.lodPosition.y;
    camera.position[2] = parameters.lodPosition.z;
    camera.extraPlaneCount = 0;
    // Only planes from index 6 on are handed over as extra planes: a count of 8 passes planes 6
    // and 7, a count of 6 or less passes none. `kMaxCullingPlanes` bounds the read.
    for (int i = 6; i < parameters.cullingPlaneCount && i < kMaxCullingPlanes; ++i)
    {
        const Plane& plane = parameters.cullingPlanes[i];
        float* out = camera.extraPlanes[camera.extraPlaneCount++];
        out[0] = plane.m_Normal.x;
        out[1] = plane.m_Normal.y;
        out[2] = plane.m_Normal.z;
        out[3] = plane.m_Distance;
    }
    // Bit 2 is set whatever the caller passes, so flags 1 become 3. Each job writes to its own
    // visibility and shares the data and gates.
    return Occlusion::RunQuery(*data, scene->GetPortalGates(), *visibility, camera, queryFlags | 2u, jobIndex,
                               jobCount) == Occlusion::kQueryFailed;
}

void OcclusionRuntimeModule::QueryShadowVisibility(const OcclusionVisibility* camera, ShadowVisibility* buffer,
                                        const SceneCullingParameters&, const Vector3f& lightDirection,
                                        const Vector3f* receiverBounds, int boxCount) const
{
    if (buffer == nullptr)
        return;
    std::vector<Occlusion::Box> receivers;
    // Receivers come as min/max pairs: box i is read from entries 2i and 2i + 1, so `boxCount` 3
    // needs six vectors. A null array gives an empty list.
    for (int i = 0; i < boxCount && receiverBounds != nullptr; ++i)
        receivers.push_back(ToBox(receiverBounds[2 * i], receiverBounds[2 * i + 1]));
    const RendererScene* scene = GetRendererScenePtr();
    const float toward[3] = {lightDirection.x, lightDirection.y, lightDirection.z};
    Occlusion::QueryShadowVisibility(scene != nullptr ? scene->GetOcclusionData() : nullptr, camera, *buffer, toward,
                                     receivers.data(), int(receivers.size()));
}

// Keeps the survivors in order and shrinks `list.size`. A null buffer leaves the list as it is.
void OcclusionRuntimeModule::CullBoxesByOcclusion(const AABB* bounds, const OcclusionBuffer* buffer, IndexList& list) const
{
    if (buffer == nullptr)
        return;
    int kept = 0;
    for (int i = 0; i < list.size; ++i)
    {
        const int32_t index = list.indices[i];
        if (Occlusion::IsBoxVisible(*buffer, ToBox(bounds[index])))
            list.indices[kept++] = index;
    }
    list.size = kept;
}

// Unlike the index-list culls, this one reads sphere i and writes state i directly. A null buffer
// marks the whole range visible. With `clearInvisible` false a hidden sphere keeps its earlier
// bit, so results of several calls add up. Example with `bit` 4: visible turns 1 into 5, hidden
// with clearing turns 5 into 1.
void OcclusionRuntimeModule::CullSpheresByOcclusion(const Sphere* spheres, const OcclusionBuffer* buffer, int first, int end,
                                         uint8_t* states, uint8_t bit, bool clearInvisible) const
{
    for (int i = first; i < end; ++i)
    {
        if (buffer == nullptr || Occlusion::IsBoxVisible(*buffer, SphereCube(spheres[i])))
            states[i] = uint8_t(states[i] | bit);
        else if (clearInvisible)
            states[i] = uint8_t(states[i] & ~bit);
    }
}
