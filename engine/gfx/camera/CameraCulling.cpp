// The culling side of `Camera`: the request guards, the culling parameters and the node lists
// handed to the scene culling.
#include "engine/gfx/camera/Camera.h"

#include "engine/core/Geometry/FrustumUtility.h"
#include "engine/core/Interfaces/ITerrainManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/gfx/camera/CameraRenderPipeline.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/camera/CullingGroup.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/device/GraphicsCaps.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderers/LODGroupManager.h"
#include "engine/gfx/renderers/Renderer.h"
#include "engine/gfx/shaders/ShaderTagRegistry.h"
#include "engine/gfx/textures/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Nuvra
{
namespace
{
// An empty tag gives -1, the same value `CullWithReplacement` stores when there is no replacement
// shader.
int32_t ReplacementTagID(const EngineString& tag)
{
    if (tag.empty())
        return -1;
    return ShaderTagRegistry::NameToID(std::string_view(tag.c_str(), tag.size()));
}

// The list borrows the arrays and copies no nodes, so the owners must leave them in place until
// the scene culling has read them.
void SetNodeList(CullingNodeList& list, const SceneNode* nodes, const AABB* bounds, int count)
{
    list.nodes = nodes;
    list.bounds = bounds;
    list.count = count;
}
} // namespace

// Turns the configured path into one this camera can run. Vertex and forward pass straight
// through; the pre-pass and deferred paths need device support, a perspective and non-oblique
// projection, and enabled render textures. Otherwise the answer is forward, so an orthographic
// camera set to deferred renders forward.
int32_t Camera::CalculateRenderingPath() const
{
    int32_t path = m_RenderingPath;
    if (path == kRenderPathUsePlayerSettings)
    {
        const PlayerSettings* settings = GetPlayerSettingsIfLoaded();
        path = settings != nullptr ? settings->GetMobileRenderingPath() : kRenderPathForward;
    }
    if (path == kRenderPathVertex || path == kRenderPathForward)
        return path;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // A path value that is neither pre-pass nor deferred makes this false and so ends as forward
    // too.
    const bool supported = path == kRenderPathPrePass ? caps.supportsLightPrePass
                                                      : path == kRenderPathDeferred && caps.hasDeferredShading;
    if (supported && !m_Orthographic && RenderTexture::IsEnabled() && !IsProjectionOblique())
        return path;
    return kRenderPathForward;
}

// Leaves out the force flag, so a camera that is inactive once the pre-cull handlers have run is
// not culled.
void Camera::Cull(CullResults& results)
{
    CullingRequest request;
    request.camera = this;
    request.flags = kCullFlagNeedsShadows | (m_OcclusionCulling ? kCullFlagOcclusionCull : 0u);
    CustomCull(request, results);
}

// Culls even an inactive camera, which lets `RenderFromScript` draw a disabled one. With a null
// shader the tag is ignored and `CustomCull` falls back to the camera's own replacement shader and
// tag.
void Camera::CullWithReplacement(Shader* replacementShader, const EngineString& replacementTag, CullResults& results)
{
    CullingRequest request;
    request.camera = this;
    request.replacementShader = replacementShader;
    request.replacementTag = replacementShader != nullptr ? ReplacementTagID(replacementTag) : -1;
    request.flags = kCullFlagForceEvenIfCameraIsNotActive | kCullFlagNeedsShadows |
                    (m_OcclusionCulling ? kCullFlagOcclusionCull : 0u);
    CustomCull(request, results);
}

// The order matters: guards, script events, parameters, terrain and LOD data, node lists,
// occlusion, shadows, then the final culling. The early returns come before the first write to
// `results`, so `isCulled` keeps its earlier value and `CustomRender` decides by it.
void Camera::CustomCull(const CullingRequest& request, CullResults& results)
{
    if (m_IsCulling)
    {
        NUVRA_ERROR_OBJ("Recursive culling with the same camera is not possible.", GetInstanceID());
        return;
    }
    if (!IsValidToRender())
        return;

    // Scripts may disable the camera (or its game object) here.
    if (GetGameObjectPtr() != nullptr)
    {
        MessageData data;
        SendMessageToGameObject(kOnPreCull, data);
        RaiseScriptEvent(*this, kScriptEventPreCull);
    }
    // Read after the handlers, so that what they changed counts. A camera without a game object is
    // inactive too and goes on only with the force flag.
    const GameObject* gameObject = GetGameObjectPtr();
    const bool active = gameObject != nullptr && gameObject->IsActiveInHierarchy() && GetEnabled();
    if (!active && (request.flags & kCullFlagForceEvenIfCameraIsNotActive) == 0)
        return;

    m_IsCulling = true;
    // The rendering path is worked out here, after the scripts, and kept in the results, so the
    // render loop later uses the path that was culled for.
    PrepareCullingParameters(request, CalculateRenderingPath(), results);
    // Terrains queue their patches on this camera's intermediate renderers before they are listed.
    results.treeNodes.Clear();
    results.treeBounds.Clear();
    // A camera whose mask is 0 sees no layer, so terrain work is skipped and the tree lists stay
    // empty.
    if (ITerrainManager* terrains = GetITerrainManager(); terrains != nullptr && m_CullingMask != 0)
    {
        terrains->CullAllTerrains(*this, m_CullingMask);
        terrains->CollectTreeRenderNodes(*this, results.treeNodes, results.treeBounds);
    }
    // Must follow `PrepareCullingParameters`, which supplies the camera position read here and
    // sets the `lodDataArrays` pointer to null.
    PrepareLODData(results);

    // Pending renderer changes go in first, then the rebuild, then the bounds. The raw array
    // pointers are taken below, after these steps, so that they describe the updated scene.
    FlushPendingRendererUpdates(false);
    RendererScene& scene = GetRendererScene();
    scene.RebuildIfDirty();
    scene.UpdateDirtyBounds();

    // List 0 is the scene's static part: the occlusion objects (none without occlusion data).
    SceneCullingInput& input = results.sceneCullingInput;
    // Points into the same `results` object, so the input is valid only while that object stays
    // where it is.
    input.parameters = &results.sceneCullParameters;
    SetNodeList(input.lists[kCullingListStatic], scene.GetNodes(), scene.GetBounds(), scene.GetStaticNodeCount());
    SetNodeList(input.lists[kCullingListDynamic], scene.GetDynamicNodes(), scene.GetDynamicBounds(),
                scene.GetDynamicNodeCount());
    const IntermediateRenderers& sceneIntermediate = scene.GetIntermediateRenderers();
    SetNodeList(input.lists[kCullingListSceneIntermediate], sceneIntermediate.GetSceneNodes(),
                sceneIntermediate.GetBoundingBoxes(), sceneIntermediate.GetCount());
    SetNodeList(input.lists[kCullingListCameraIntermediate], m_IntermediateRenderers->GetSceneNodes(),
                m_IntermediateRenderers->GetBoundingBoxes(), m_IntermediateRenderers->GetCount());
    // Nodes and bounds are matched by index. If the sizes differ, say 3 nodes and 2 bounds, the
    // whole list is dropped to null with count 0, so no bounds are read past their end.
    const bool trees = !results.treeNodes.empty() && results.treeNodes.size() == results.treeBounds.size();
    SetNodeList(input.lists[kCullingListTerrain], trees ? results.treeNodes.data() : nullptr,
                trees ? results.treeBounds.data() : nullptr, trees ? int(results.treeNodes.size()) : 0);
    const CameraRenderPipeline& pipeline = GetCameraRenderPipeline();
    // The request flag is just a wish: the pipeline answers whether occlusion really runs, and
    // that answer replaces the false set in `PrepareCullingParameters`.
    results.cameraData.useOcclusion =
        pipeline.beginOcclusionCulling(results, (request.flags & kCullFlagOcclusionCull) != 0);

    // A shader in the request wins together with its own tag; the two sources are never mixed.
    if (request.replacementShader != nullptr)
    {
        results.replacementShader = request.replacementShader;
        results.replacementTag = request.replacementTag;
    }
    else
    {
        results.replacementShader = GetReplacementShader();
        results.replacementTag = ReplacementTagID(m_ReplacementTag);
    }

    // Drops the shadow state of an earlier cull, so reused results hold none when shadows are off
    // or the distance is 0.
    results.shadowCulling.reset();
    if (results.lightCullParameters.shadowsAllowed && results.lightCullParameters.shadowDistance > 0.0f)
        pipeline.prepareShadowCulling(*this, results);

    pipeline.finalizeCulling(*this, results);
    JobFence cullingGroupsFence;
    ProcessCullingGroups(GetCullingGroups(), results.sceneCullParameters, GetInstanceID(),
                         results.cameraData.useOcclusion ? &results.occlusion : nullptr, cullingGroupsFence);

    // `CustomRender` refuses results without this mark, so it is set after the last culling step.
    results.isCulled = true;
    m_IsCulling = false;
}

void Camera::PrepareLODData(CullResults& results) const
{
    LODCameraParameters lod;
    lod.orthographic = m_Orthographic;
    lod.position = results.cameraData.position;
    lod.fieldOfView = m_FieldOfView;
    lod.orthographicSize = m_OrthographicSize;
    const TimeManager* time = GetTimeManagerPtr();
    // Without a time manager the step is 0. The scene parameters then point into
    // `results.lodDataArrays`, so that array must not be resized before the culling has used it.
    GetLODDataArrays(this, lod, time != nullptr ? time->GetDeltaTime() : 0.0f, results.lodDataArrays, false);
    results.sceneCullParameters.lodDataArrays = results.lodDataArrays.empty() ? nullptr : results.lodDataArrays.data();
}

void Camera::PrepareCullingParameters(const CullingRequest& request, int32_t renderPath, CullResults& results) const
{
    // Has to run first: the light parameters below copy the matrix, the position and the planes it
    // writes.
    CalculateCullingParameters(results);
    CameraCullingData& data = results.cameraData;
    data.renderPath = renderPath;
    data.isForward = renderPath == kRenderPathForward;
    data.needsShadows = (request.flags & kCullFlagNeedsShadows) != 0;
    data.cullingWord = m_CullingWord;
    // Set once the node lists are known (`BeginOcclusionCulling`).
    data.useOcclusion = false;
    data.cullLights = true;

    LightCullingParameters& lights = results.lightCullParameters;
    const SceneCullingParameters& scene = results.sceneCullParameters;
    lights.worldToClip = data.worldToClip;
    lights.cameraPosition = data.position;
    // The camera looks down its negative Z axis, hence the sign. An axis of almost no length, as
    // from a zero scale, is replaced by (0, 0, 1) to avoid dividing by it.
    const Vector3f forward = -GetCameraToWorldMatrix().GetAxisZ();
    const float length = Magnitude(forward);
    lights.cameraForward = length > 1e-5f ? forward / length : Vector3f(0.0f, 0.0f, 1.0f);
    lights.nearPlane = m_NearClip;
    lights.farPlane = m_FarClip;
    lights.cullingPlaneCount = std::min<int>(scene.cullingPlaneCount, LightCullingParameters::kMaxPlanes);
    for (int i = 0; i < lights.cullingPlaneCount; ++i)
        lights.cullingPlanes[i] = scene.cullingPlanes[i];
    lights.cullingMask = m_CullingMask;
    lights.shadowDistance = GetShadowDistance();
    const QualitySettings* quality = GetQualitySettingsIfLoaded();
    // Needs the request flag, loaded quality settings and a level with shadows. `CustomCull` tests
    // the result before it prepares any shadow culling.
    lights.shadowsAllowed = data.needsShadows && quality != nullptr && quality->GetCurrentLevel().shadows != 0;
    lights.useShadowCullingSphere = false;
    lights.shadowCasterPlaneCount = 0;
}

void Camera::CalculateCullingParameters(CullResults& results) const
{
    SceneCullingParameters& parameters = results.sceneCullParameters;
    CameraCullingData& data = results.cameraData;
    const Matrix4x4f& worldToClip = GetWorldToClipMatrix();
    const Vector3f position = GetPosition();
    data.worldToClip = worldToClip;
    data.position = position;

    Plane planes[6];
    ExtractProjectionPlanes(worldToClip, planes);
    float baseDistance;
    // Near and far planes are rebuilt from the transform instead of the matrix. With the camera at
    // (0, 0, 10), Z axis (0, 0, 1), near 0.3 and far 100, `baseDistance` is -10, the near plane
    // gets distance 9.7 and the far plane 90, so they cross the axis at z = 9.7 and z = -90.
    if (m_ImplicitWorldToCamera)
    {
        Vector3f z = GetCameraToWorldMatrix().GetAxisZ();
        const float length = Magnitude(z);
        z = length > 1e-5f ? z / length : Vector3f(0.0f, 0.0f, 0.0f);
        baseDistance = -Dot(z, position);
        planes[4] = Plane(-z, -Dot(-z, position) - m_NearClip);
        planes[5] = Plane(z, baseDistance + m_FarClip);
    }
    else
    {
        // With an explicit view matrix the same relation is used backwards: the far plane's
        // distance less the far clip gives the base for the layer planes.
        baseDistance = planes[5].m_Distance - m_FarClip;
    }

    data.orthographic = m_Orthographic;
    data.fieldOfView = m_FieldOfView;
    data.orthographicSize = m_OrthographicSize;
    data.viewportHeight = static_cast<int32_t>(GetPixelRect().height);
    for (int i = 0; i < 6; ++i)
        parameters.cullingPlanes[i] = planes[i];
    parameters.cullingPlaneCount = 6;
    parameters.layerCullMode = kLayerCullNone;
    parameters.cullingMask = m_CullingMask;
    parameters.layerCullPlaneNormal = planes[5].m_Normal;
    parameters.lodPosition = position;
    parameters.lodDataArrays = nullptr;

    // Spherical distances are stored as they are, so a 0 stays 0; the planar branch turns a 0 into
    // the far clip.
    if (m_LayerCullSpherical)
    {
        for (int layer = 0; layer < kLayerCount; ++layer)
            parameters.layerCullDistances[layer] = m_LayerCullDistances[layer];
        parameters.layerCullMode = kLayerCullSpherical;
    }
    else
    {
        for (int layer = 0; layer < kLayerCount; ++layer)
        {
            // The stored value is a plane distance along the far plane's normal. With a base of
            // -10, a layer distance of 30 gives 20, a plane 30 units ahead of the camera; a layer
            // left at 0 with far clip 100 gives 90, the far plane itself.
            const float distance = m_LayerCullDistances[layer] != 0.0f ? m_LayerCullDistances[layer] : m_FarClip;
            parameters.layerCullDistances[layer] = baseDistance + distance;
        }
        parameters.layerCullMode = kLayerCullPlanar;
    }
}
} // namespace Nuvra
