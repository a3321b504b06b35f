// `UmbraModule`: the engine's only way to the occlusion runtime (platform/kits/occlusion). It
// loads a scene's baked occlusion blob, creates and merges per-camera visibilities, answers box
// and sphere tests against a visibility's occlusion buffer, keeps portal gate states and runs the
// camera, shadow and light occlusion queries. An interface of these 19 operations, in this order,
// at the cameras' level; the occlusion folder implements it (`OcclusionRuntimeModule`) and sets
// the process-wide instance (`GetUmbraModule`), which exists between the runtime statics'
// creation and destruction. Code that finds none culls without occlusion.
//
// The handles (`OcclusionData`, `OcclusionVisibility`, `OcclusionBuffer`, `ShadowVisibility`,
// `PortalGates`) are the runtime's; they belong to whoever created them. The tests, the query
// and the shadow operations only read the data, gates and buffers and may run on job threads,
// each on its own output range and visibility.
#pragma once

#include "engine/core/Allocator/MemLabel.h"
#include "engine/core/Math/Vector3f.h"

#include <cstddef>
#include <cstdint>

struct AABB;
struct IndexList;
struct SceneCullingParameters;
struct Sphere;
namespace Occlusion
{
struct Buffer;
struct Data;
struct PortalGates;
struct ShadowVisibility;
struct Visibility;
} // namespace Occlusion

using OcclusionData = Occlusion::Data;
using OcclusionVisibility = Occlusion::Visibility;
using OcclusionBuffer = Occlusion::Buffer;
using ShadowVisibility = Occlusion::ShadowVisibility;
using PortalGates = Occlusion::PortalGates;

// The occlusion part of one camera cull: whether occlusion is used (cleared by a failed query),
// the camera's visibility and, after the query join, the number of visible static objects.
struct OcclusionResult
{
    bool useOcclusion = false;
    OcclusionVisibility* visibility = nullptr;
    int visibleCount = 0;
};

// Lights for `OcclusionCullLights`: per light its bounding sphere and a flag asking for the
// second test against the camera's visibility; `indices` [first, end) are the candidates.
struct LightOcclusionCullingRecord
{
    const Sphere* lightSpheres = nullptr;
    const uint8_t* testAgainstVisibility = nullptr;
    int32_t* indices = nullptr;
    const OcclusionVisibility* visibility = nullptr;
    int count = 0;
};

// Casters for `CullShadowCastersByShadowVisibility`: one list's boxes and its index slice.
struct ShadowCasterCullingRecord
{
    const ShadowVisibility* shadowVisibility = nullptr;
    // 0: the static objects of `data`, indices are object numbers; otherwise boxes by index.
    int listIndex = 0;
    const OcclusionData* data = nullptr;
    const AABB* bounds = nullptr;
    int32_t* indices = nullptr;
};

class UmbraModule
{
public:
    virtual ~UmbraModule();

    // Null when either argument is 0 (silently), for data that does not parse, and for data of
    // an older format (then "Loading deprecated Occlusion Culling is not supported. Please
    // rebake the occlusion culling data." is logged with mode 512).
    virtual OcclusionData* LoadOcclusionData(const uint8_t* bytes, size_t byteCount) const = 0;
    virtual void UnloadOcclusionData(OcclusionData* data) const = 0;
    // The loaded form is the blob: `GetOcclusionDataBytes` gives that many bytes.
    virtual size_t GetOcclusionDataSize(const OcclusionData* data) const = 0;
    virtual int GetObjectCount(const OcclusionData* data) const = 0;
    virtual int32_t GetObjectUserNumber(const OcclusionData* data, int objectIndex) const = 0;
    virtual ShadowVisibility* CreateShadowVisibility() const = 0;
    virtual void DestroyShadowVisibility(ShadowVisibility* buffer) const = 0;
    virtual const OcclusionBuffer* GetOcclusionBuffer(const OcclusionVisibility* visibility) const = 0;
    // The output list uses `output` (room for every object) or a buffer of its own.
    virtual OcclusionVisibility* CreateVisibility(const OcclusionData* data, int32_t* output, MemLabel label) const = 0;
    virtual void DestroyVisibility(OcclusionVisibility* visibility, bool freeOutput, MemLabel label) const = 0;
    // With data present and an index at or above its portal count: "Invalid portal index" and no
    // change; a null gate state changes nothing either.
    virtual void SetPortalOpen(const OcclusionData* data, PortalGates* gates, int portalIndex, bool open) const = 0;
    // For the current scene settings and their loaded data: null without portals in the data or
    // with an empty portals table; otherwise all gates closed (the renderer scene's rebuild then
    // opens those of the open occlusion portals).
    virtual PortalGates* CreatePortalGates() const = 0;
    // Keeps, in order, the lights of [first, end) whose bounding cube may be visible in the
    // camera's buffer; flagged survivors are tested once more against the visibility's buffer and
    // stay first, the others follow. Returns the new count of the range.
    virtual int OcclusionCullLights(LightOcclusionCullingRecord& record, int first, int end) const = 0;
    // Keeps the indices of [first, end) whose box passes the shadow visibility; the kept count.
    virtual int CullShadowCastersByShadowVisibility(ShadowCasterCullingRecord& record, int first, int end,
                                                    uint32_t flags) const = 0;
    // result.visibleCount = that of visibility 0; with two or more, the others are merged in.
    virtual void MergeVisibilities(OcclusionResult& result, const OcclusionData* data,
                                   OcclusionVisibility* const* visibilities, int count) const = 0;
    // Part `jobIndex` of `jobCount` of the camera query over the renderer scene's occlusion data
    // and gates; true when the query failed.
    virtual bool RunOcclusionQuery(OcclusionVisibility* visibility, const SceneCullingParameters& parameters,
                                   uint32_t queryFlags, int jobIndex, int jobCount) const = 0;
    // `receiverBounds`: min, max pairs.
    virtual void QueryShadowVisibility(const OcclusionVisibility* camera, ShadowVisibility* buffer,
                                       const SceneCullingParameters& parameters, const Vector3f& lightDirection,
                                       const Vector3f* receiverBounds, int boxCount) const = 0;
    virtual void CullBoxesByOcclusion(const AABB* bounds, const OcclusionBuffer* buffer, IndexList& list) const = 0;
    virtual void CullSpheresByOcclusion(const Sphere* spheres, const OcclusionBuffer* buffer, int first, int end,
                                        uint8_t* states, uint8_t bit, bool clearInvisible) const = 0;

    // Not one of the runtime operations: the bytes of the loaded data.
    static const uint8_t* GetOcclusionDataBytes(const OcclusionData* data);
    static int GetPortalCount(const OcclusionData* data);
    static int32_t GetPortalUserNumber(const OcclusionData* data, int portalIndex);
};

// Null before the runtime statics exist and after they are destroyed.
UmbraModule* GetUmbraModule();
// Set by the implementation's runtime static when it is created, and cleared (null) when it is
// destroyed; the caller keeps ownership.
void SetUmbraModule(UmbraModule* module);
