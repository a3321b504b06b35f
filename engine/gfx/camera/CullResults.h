// `CullResults`: what one camera cull produces for the render loops, usually on the caller's
// stack from before the cull until after the render: the culling parameters, the five node lists
// handed to the scene culling with one visible-index list each, the visible nodes (renderer and
// transform copy, in culling order), the renderers that asked for "OnWillRenderObject", the
// active lights with the per-object light lists (the lights of visible node i are
// `objectLightIndices` [`objectLightOffsets` [i], `objectLightOffsets` [i + 1])), the replacement
// shader and tag, the job fences and the culled flag (rendering refuses results without it).
//
// The record is the cameras'; the light, shadow and occlusion folders fill it, called through the
// camera render pipeline (`FinalizeCameraCulling` is in engine/gfx/lighting). The main thread
// owns the record; the culling jobs read the parameters and lists and write their own output
// ranges between being scheduled and the fence they were scheduled into. `SyncJobs` (also run by
// the destructor) waits for every fence, so a record is never freed under a job.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Geometry/AABB.h"
#include "engine/core/Jobs/JobFence.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/gfx/camera/ActiveLights.h"
#include "engine/gfx/camera/CullingJobs.h"
#include "engine/gfx/camera/LightCandidate.h"
#include "engine/gfx/camera/LightCullingParameters.h"
#include "engine/gfx/camera/SceneCullingParameters.h"
#include "engine/gfx/camera/UmbraModule.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/renderers/SceneNode.h"

#include <cstdint>
#include <memory>

class BaseRenderer;
class Shader;
struct ShadowCullingState;
namespace Nuvra
{
class Camera;
}

// Frees a cull's shadow-caster state through the camera render pipeline (the state is the
// shadows folder's).
struct ShadowCullingStateDelete
{
    void operator()(ShadowCullingState* state) const;
};

// The camera's side of the culling parameters, fixed before the jobs start.
struct CameraCullingData
{
    Matrix4x4f worldToClip;
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    bool orthographic = false;
    float fieldOfView = 0.0f;
    float orthographicSize = 0.0f;
    int32_t viewportHeight = 0;
    // The effective rendering path: 0 vertex-lit, 1 forward, 2 light pre-pass, 3 deferred.
    int32_t renderPath = 1;
    bool isForward = true;
    bool needsShadows = false;
    // Handed on unchanged to the scene culling; 1 by default.
    uint32_t cullingWord = 1;
    // Occlusion culling runs for this cull (asked for, with a module and loaded occlusion data).
    bool useOcclusion = false;
    // The lights are culled (and the per-object light lists built) with the renderers.
    bool cullLights = true;
};

class CullResults
{
public:
    CullResults();
    // Waits for the jobs, then frees the occlusion visibility and the arrays.
    ~CullResults();
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;

    // Waits for every fence of the record.
    void SyncJobs();

    JobFence occlusionFence;
    JobFence nodeCullingFence;
    JobFence visibleNodesFence;
    JobFence shadowCullingFence;
    JobFence perObjectLightsFence;

    SceneCullingParameters sceneCullParameters;
    // The camera's LOD selection per LOD table; `sceneCullParameters.lodDataArrays` points here.
    DynamicArray<LODDataArray> lodDataArrays;
    CameraCullingData cameraData;
    SceneCullingInput sceneCullingInput;
    // The terrains' tree nodes and their world boxes (the terrain node list of the input).
    DynamicArray<SceneNode> treeNodes;
    DynamicArray<AABB> treeBounds;
    SceneCullingOutput sceneCullingOutput;
    // The cull's occlusion state; `sceneCullingInput.occlusion` points here while it is used.
    OcclusionResult occlusion;

    DynamicArray<VisibleNode> nodes;
    // Renderers whose node carries the will-render-object flag, in culling order.
    DynamicArray<BaseRenderer*> willRenderList;

    LightCullingParameters lightCullParameters;
    ActiveLights activeLights;
    DynamicArray<LightCandidate> objectLightIndices;
    DynamicArray<int32_t> objectLightOffsets;

    // Made by the camera cull when it needs shadows; the casters of each shadowed light.
    std::unique_ptr<ShadowCullingState, ShadowCullingStateDelete> shadowCulling;
    // A shadowed directional light is collected in screen space, which reads the camera's depth.
    bool shadowsNeedCameraDepth = false;

    // From the request, else the camera's own; -1 without a tag.
    Shader* replacementShader = nullptr;
    int32_t replacementTag = -1;
    bool isCulled = false;
};
