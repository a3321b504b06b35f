// `Nuvra::Camera` (class 20 "Camera", base Behaviour 8): a view of the scene. Its game object's
// transform places it; it projects in perspective or orthographically, covers a normalized
// viewport rectangle of its target (the screen or a render texture), clears, sees the layers of
// its culling mask and renders in the render manager's depth order. While its game object is
// active and it is enabled it is registered with the render manager.
//
// Matrices are recomputed lazily behind dirty flags; the world-to-camera and projection
// matrices are implicit (derived from the transform and the settings) until a script sets them.
// Column-major; the camera looks down -Z of its world-to-camera matrix.
//
// Culling (`Cull`, `CullWithReplacement`, `CustomCull`) fills a `CullResults` record that the
// render loops draw from. Main thread only.
#pragma once

#include "engine/core/Containers/DynamicArray.h"
#include "engine/core/Math/Color.h"
#include "engine/core/Math/Matrix4x4f.h"
#include "engine/core/Math/Rectf.h"
#include "engine/core/Math/Vector3f.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Strings/EngineString.h"

#include <cstdint>

class CullResults;
class GlobalShaderState;
class IVRDevice;
class IntermediateRenderers;
class RenderLoopContext;
struct RenderObjectData;
class Shader;
class ShadowMapCache;
struct RenderSurfaceBase;

namespace Nuvra
{
class CommandBufferEventLists;
class ImageFilters;
class RenderTexture;
struct ImageFilter;
class Texture;

// The view a camera render draws with (one per stereo eye, else built from the camera).
struct CameraRenderingParams
{
    Matrix4x4f worldToCamera;
    Matrix4x4f projection;
    Vector3f position;
    float fieldOfView;
    float aspect;
};

class Camera : public Behaviour
{
public:
    static constexpr int32_t kClassID = 20;
    static constexpr int kLayerCount = 32;
    static constexpr int kMaxTargetBuffers = 8;

    enum ClearFlags : uint32_t
    {
        kClearSkybox = 1,
        kClearSolidColor = 2,
        kClearDepthOnly = 3,
        kClearNothing = 4,
    };
    enum RenderingPath : int32_t
    {
        kRenderPathUsePlayerSettings = -1,
        kRenderPathVertex = 0,
        kRenderPathForward = 1,
        kRenderPathPrePass = 2,
        kRenderPathDeferred = 3,
    };
    // Flags passed down a camera render.
    enum RenderFlags : uint32_t
    {
        // By a script or a probe: the post steps run even for a disabled camera.
        kRenderFlagExplicitRender = 1,
        kRenderFlagSetViewport = 2,
        kRenderFlagPrepareImageFilters = 4,
        // A scripted render that neither saves nor restores the device state.
        kRenderFlagDontRestoreState = 8,
        kRenderFlagSecondImageFilterTexture = 16,
        // No "OnPreRender" / "OnPostRender" and no GUI layer.
        kRenderFlagReplacement = 32,
        kRenderFlagKeepIntermediateRenderers = 64,
    };
    // A render loop in place of `DoRenderLoop`.
    using CustomRenderLoop = void (*)(Camera& camera, RenderLoopContext& context, CullResults& results,
                                      uint32_t flags);
    // Flags of a culling request.
    enum CullFlags : uint32_t
    {
        // Cull even when the camera or its game object is disabled (script-requested renders).
        kCullFlagForceEvenIfCameraIsNotActive = 1,
        kCullFlagOcclusionCull = 2,
        kCullFlagNeedsShadows = 4,
    };
    struct CullingRequest
    {
        Camera* camera = nullptr;
        Shader* replacementShader = nullptr;
        int32_t replacementTag = -1;
        uint32_t flags = 0;
    };
    // The matrices a render temporarily replaces, with their implicit flags.
    struct MatrixState
    {
        Matrix4x4f worldToCamera;
        Matrix4x4f projection;
        Matrix4x4f nonObliqueProjection;
        bool implicitWorldToCamera;
        bool implicitProjection;
        bool implicitNonObliqueProjection;
    };

    // Identity matrices, everything dirty and implicit, all layers, occlusion culling on, the
    // back buffer as target; the serialized settings take their values from `Reset`.
    Camera(MemLabel label, ObjectCreationMode mode);
    // Frees the intermediate-renderer list.
    ~Camera() override;

    // ---- Object and Behaviour operations ----
    // Releases the target texture's surfaces.
    void CleanupBeforeDestroy() override;
    // Unless bit 0 of `mode`: an added camera is re-sorted; matrices dirty; implicit aspect.
    void OnAfterLoad(int mode) override;
    // Rendering path into -1..3; a perspective near plane of at least 0.01; far >= near + 0.01.
    void CheckConsistency() override;
    // The serialized settings' defaults; culling mask, occlusion culling and stereo stay.
    void Reset() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferFields(Transfer& transfer) override;
    // Joins the render manager; a camera whose target display does not exist disables itself.
    void AddToManager() override;
    void RemoveFromManager() override;

    // ---- Culling ----
    // Flags 4, or 6 with occlusion culling.
    void Cull(CullResults& results);
    // Flags 5, or 7 with occlusion culling; the tag becomes a tag ID (empty: -1) only with a shader.
    void CullWithReplacement(Shader* replacementShader, const EngineString& replacementTag, CullResults& results);
    // Guards, "OnPreCull", the culling parameters, then the scene culling; leaves the results
    // unculled when a guard stops it.
    void CustomCull(const CullingRequest& request, CullResults& results);

    // The rendering path this camera renders with: -1 takes the player settings' path; light
    // pre-pass and deferred shading need the device's support, a perspective projection without an
    // oblique near plane and render textures, else forward.
    int32_t CalculateRenderingPath() const;

    // ---- Rendering ----
    // `CustomRender` with parameters built from the camera.
    void Render(CullResults& results, GlobalShaderState& passContext, uint32_t flags);
    // Guards ("Attempting to render from a camera that is currently rendering. ..."), the
    // "OnPreRender" call, the set-up, `DoRender`, the objects' "OnRenderObject" calls, then the
    // release of the render's temporaries; culled results only.
    void CustomRender(CullResults& results, GlobalShaderState& passContext, const CameraRenderingParams* params,
                      uint32_t flags);
    // The render loop (`DoRenderLoop` unless a custom one is given), then "OnPostRender".
    void DoRender(CullResults& results, CustomRenderLoop customLoop, uint32_t flags);
    // Whether the camera renders through the VR device: the device renders in stereo and the
    // camera's target eye names at least one eye.
    bool RendersThroughVRDevice(IVRDevice* device) const;
    // One camera of the frame through the VR device: the device takes the camera's figures, one
    // cull with the device's combined frustum, then for each target eye (left first) the device
    // selects the eye and the camera renders with the eye's view and projection (`flags` as for
    // `Render`); the device's eye 0 is selected again, the camera's own target put back, and the
    // device finishes the camera.
    void CullAndRenderThroughVRDevice(IVRDevice& device, uint32_t flags);
    // Culls and renders the camera now, saving and restoring the device state (unless flag 8).
    void RenderFromScript(uint32_t flags, Shader* replacementShader, const EngineString& replacementTag);
    // HDR keyword, the target (with flag 2 also the viewport), the device matrices and the camera
    // shader constants; null parameters are built from the camera.
    void SetupRender(GlobalShaderState& passContext, const CameraRenderingParams* params, uint32_t flags);
    // The current camera, set up with flags 3.
    void StandaloneSetup(GlobalShaderState& passContext);
    CameraRenderingParams MakeRenderingParams() const;
    // `m_HDR` with a device HDR format, a path that allows it and no anti-aliasing in forward.
    bool IsHDR() const;
    bool GetUsingHDR() const { return m_UsingHDR; }
    // Clears by the clear flags (1 keeps the colour when a sky will draw), then the sky.
    void Clear();
    // Clears by the clear flags without the sky; only the colour with `colorOnly`.
    void ClearNoSkybox(bool colorOnly);
    // The camera's own sky material (an enabled `Skybox`), else the render settings' one; clear
    // flags 1 only.
    void RenderSkybox();
    // Runs the after-opaque filters (`opaqueOnly`) or the final ones from the camera's image-filter
    // texture into `target` (null: the back buffer); after the opaque ones the camera goes on
    // drawing into the texture they produced. Nothing without filters.
    void RenderImageEffects(RenderTexture* target, bool opaqueOnly);
    // Filters of the camera's image (script filters register through these).
    void AddImageFilter(const ImageFilter& filter);
    void RemoveImageFilter(const ImageFilter& filter);
    ImageFilters& GetImageFilters();
    bool HasImageFilters() const;
    // Renders the faces of the mask into a readable ARGB32 or RGB24 `Cubemap` or a cube render
    // texture (field of view 90, aspect 1, forward for a deferred path, culling inverted), then
    // puts the camera and the device back as they were. False, with an error, for other targets
    // or without a temporary texture; false without a message on a device that cannot.
    bool RenderToCubemap(Texture* target, uint32_t faceMask);
    // Hands the render's built-in temporary textures back to the pool.
    void ReleaseTemporaryResources(CullResults& results);

    // ---- Depth textures ----
    // Before the camera's setup: the depth and depth-normals textures its mode (or screen-space
    // shadows) asks for, drawn over the visible nodes, and "SOFTPARTICLES_ON".
    void RenderDepthTextures(CullResults& results);
    void RenderDepthTexture(CullResults& results, GlobalShaderState& passContext);
    void RenderDepthNormalsTexture(CullResults& results, GlobalShaderState& passContext);
    // After the deferred paths: the objects drawn since added to the produced textures; true when
    // the camera's target was set up again.
    bool AppendDepthTextures(RenderTexture* depthTexture, RenderTexture* depthNormalsTexture,
                             DynamicArray<RenderObjectData>& list, Shader* replacement, bool depthIsActive,
                             bool forwardRemainder, uint32_t setupFlags, GlobalShaderState& passContext);
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    RenderLoopContext& GetRenderLoopContext() { return *m_RenderLoop; }
    // The command buffers of the 23 camera events; the lists are made with the camera.
    CommandBufferEventLists& GetCommandBuffers() { return *m_CommandBuffers; }
    ShadowMapCache& GetShadowMapCache() { return *m_ShadowMapCache; }
    // Clears the one-frame intermediate renderers from `from` on.
    void ClearIntermediateRenderers(int from);
    const Vector3f& GetVelocity() const { return m_Velocity; }

    // ---- Rendering state ----
    bool IsRendering() const { return m_IsRendering; }
    bool IsCulling() const { return m_IsCulling; }
    // Between the two calls every render of the camera is an eye of one stereo frame: the render
    // loops keep each shadow map in the shadow-map cache for the next eye (collecting it in screen
    // space per eye) and the renders leave the cache filled. The end releases the cache's
    // textures and clears the mark.
    void BeginStereoRendering() { m_IsRenderingStereo = true; }
    void EndStereoRendering();
    bool IsRenderingStereo() const { return m_IsRenderingStereo; }

    // ---- Settings ----
    float GetFov() const { return m_FieldOfView; }
    void SetFov(float fov);
    float GetNear() const { return m_NearClip; }
    void SetNear(float nearClip);
    float GetFar() const { return m_FarClip; }
    void SetFar(float farClip);
    float GetOrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size);
    bool GetOrthographic() const { return m_Orthographic; }
    void SetOrthographic(bool orthographic);
    float GetAspect() const { return m_Aspect; }
    // Explicit until `ResetAspect`.
    void SetAspect(float aspect);
    // Pixel width / height of the screen viewport (1 for a zero height); implicit again.
    void ResetAspect();
    bool IsAspectImplicit() const { return m_ImplicitAspect; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    uint32_t GetEventMask() const { return m_EventMask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    float GetDepth() const { return m_Depth; }
    // Re-sorts an added camera.
    void SetDepth(float depth);
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    int32_t GetRenderingPath() const { return m_RenderingPath; }
    void SetRenderingPath(int32_t path) { m_RenderingPath = path; }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    void SetTargetDisplay(uint32_t display) { m_TargetDisplay = display; }
    int32_t GetTargetEye() const { return m_TargetEye; }
    // Bit 0 the left eye, bit 1 the right one.
    void SetTargetEye(int32_t eyes) { m_TargetEye = eyes; }
    bool GetHDR() const { return m_HDR; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    bool GetOcclusionCulling() const { return m_OcclusionCulling; }
    void SetOcclusionCulling(bool occlusion) { m_OcclusionCulling = occlusion; }
    float GetStereoSeparation() const { return m_StereoSeparation; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    bool GetStereoMirrorMode() const { return m_StereoMirrorMode; }
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    // 32 floats, 0 meaning the far plane.
    void SetLayerCullDistances(const float* distances);
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }
    uint32_t GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(uint32_t mode) { m_DepthTextureMode = mode; }
    int32_t GetTransparencySortMode() const { return m_TransparencySortMode; }
    void SetTransparencySortMode(int32_t mode) { m_TransparencySortMode = mode; }
    uint32_t GetCullingWord() const { return m_CullingWord; }
    Shader* GetReplacementShader() const;
    const EngineString& GetReplacementTag() const { return m_ReplacementTag; }
    void SetReplacementShader(Shader* shader, const EngineString& tag);
    // min(far, the current quality level's shadow distance).
    float GetShadowDistance() const;

    // ---- Target ----
    RenderTexture* GetTargetTexture() const;
    int32_t GetTargetTextureID() const { return m_TargetTexture; }
    void SetTargetTexture(RenderTexture* texture);
    // `count` colour surfaces (at most 8) with their owner textures and a depth surface.
    void SetTargetBuffers(RenderTexture* texture, int count, RenderSurfaceBase* const* colorSurfaces,
                          RenderSurfaceBase* depthSurface, RenderTexture* const* owners);
    RenderSurfaceBase* GetTargetColorSurface(int index) const { return m_TargetColorSurfaces[index]; }
    int GetTargetColorSurfaceCount() const { return m_TargetColorSurfaceCount; }
    RenderSurfaceBase* GetTargetDepthSurface() const { return m_TargetDepthSurface; }
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = texture; }
    IntermediateRenderers& GetIntermediateRenderers() { return *m_IntermediateRenderers; }

    // ---- Matrices ----
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    // An oblique matrix (elements 2 or 6 non-zero) leaves the non-oblique projection as it was.
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    bool IsWorldToCameraImplicit() const { return m_ImplicitWorldToCamera; }
    bool IsProjectionImplicit() const { return m_ImplicitProjection; }
    bool IsProjectionOblique() const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    Matrix4x4f GetProjectionMatrixWithNearFar(float nearClip, float farClip) const;
    Matrix4x4f GetSkyboxProjectionMatrix(float nearClip) const;
    MatrixState GetMatrixState() const;
    void SetMatrixState(const MatrixState& state);
    // "OnTransformChanged": world-to-camera and world-to-clip dirty.
    void TransformChanged();

    // ---- Viewport ----
    // The normalized viewport over the target size, clipped to the target.
    Rectf GetScreenViewportRect() const;
    // `GetScreenViewportRect` in whole pixels.
    Rectf GetPixelRect() const;
    // The pixel rect, or (0, 0, size) of a temporary texture the camera currently draws into.
    Rectf GetCurrentTargetRect() const;
    bool IsValidToRender() const;

    // ---- Conversions (pixel rect from `GetPixelRect`) ----
    Vector3f GetPosition() const;
    // False (and (0, 0, 0)) when the point projects to w = 0.
    bool WorldToScreenPoint(const Vector3f& point, Vector3f& out) const;
    Vector3f WorldToViewportPoint(const Vector3f& point) const;
    Vector3f ScreenToViewportPoint(const Vector3f& point) const;
    bool ScreenToWorldPoint(const Vector3f& point, Vector3f& out) const;
    Vector3f ViewportToWorldPoint(const Vector3f& point) const;
    // Origin on the near plane; on failure the camera position and (0, 0, 1).
    void ScreenPointToRay(const Vector3f& point, Vector3f& origin, Vector3f& direction) const;
    Vector3f ViewportToCameraPoint(const Vector3f& point) const;
    float GetFarPlaneWorldWidth() const;

    static void RegisterClassRecord();
    // Former field name, "OnTransformChanged" handler.
    static void InitializeClass();

    // The drawing of an enabled GUI layer (class 92) on the camera's game object after the camera
    // rendered, with the camera's pixel rectangle; installed by the immediate-mode GUI (null: none).
    static constexpr int32_t kGUILayerClassID = 92;
    using GUILayerRenderer = void (*)(Behaviour& layer, const Rectf& pixelRect);
    static void SetGUILayerRenderer(GUILayerRenderer renderer);

    // The script code's camera events, raised with the camera right after the "OnPreCull",
    // "OnPreRender" and "OnPostRender" messages; installed by scripting (null: none).
    enum ScriptCameraEvent
    {
        kScriptEventPreCull,
        kScriptEventPreRender,
        kScriptEventPostRender,
    };
    using ScriptEventHook = void (*)(Camera& camera, ScriptCameraEvent event);
    static void SetScriptEventHook(ScriptEventHook hook);
    static void RaiseScriptEvent(Camera& camera, ScriptCameraEvent event);

private:
    void MarkProjectionDirty();
    void CalculateCullingParameters(CullResults& results) const;
    void PrepareCullingParameters(const CullingRequest& request, int32_t renderPath, CullResults& results) const;
    // The camera's LOD selection of every LOD group manager, before the culling jobs start.
    void PrepareLODData(CullResults& results) const;
    // Re-adds an added camera to the render manager (re-sorting it).
    void ResortInRenderManager();

    // Serialized, in transfer order.
    uint32_t m_ClearFlags;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect;
    float m_NearClip;
    float m_FarClip;
    float m_FieldOfView;
    bool m_Orthographic;
    float m_OrthographicSize;
    float m_Depth;
    uint32_t m_CullingMask;
    int32_t m_RenderingPath;
    int32_t m_TargetTexture;
    uint32_t m_TargetDisplay;
    int32_t m_TargetEye;
    bool m_HDR;
    bool m_OcclusionCulling;
    float m_StereoConvergence;
    float m_StereoSeparation;
    bool m_StereoMirrorMode;

    // Runtime state.
    uint32_t m_EventMask;
    float m_LayerCullDistances[kLayerCount];
    bool m_LayerCullSpherical;
    uint32_t m_DepthTextureMode;
    int32_t m_TransparencySortMode;
    float m_Aspect;
    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    mutable Matrix4x4f m_NonObliqueProjection;
    mutable bool m_DirtyWorldToCamera;
    mutable bool m_DirtyProjection;
    mutable bool m_DirtyWorldToClip;
    mutable bool m_DirtyNonObliqueProjection;
    bool m_ImplicitWorldToCamera;
    bool m_ImplicitProjection;
    bool m_ImplicitNonObliqueProjection;
    bool m_ImplicitAspect;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    RenderSurfaceBase* m_TargetColorSurfaces[kMaxTargetBuffers];
    int m_TargetColorSurfaceCount;
    RenderSurfaceBase* m_TargetDepthSurface;
    int32_t m_TargetBufferOwners[kMaxTargetBuffers];
    RenderTexture* m_CurrentTargetTexture;
    bool m_IsRendering;
    bool m_IsCulling;
    bool m_IsRenderingStereo = false;
    int32_t m_ReplacementShader;
    EngineString m_ReplacementTag;
    uint32_t m_CullingWord;
    IntermediateRenderers* m_IntermediateRenderers;
    // The parts the camera render pipeline makes and frees (null without one installed).
    RenderLoopContext* m_RenderLoop;
    CommandBufferEventLists* m_CommandBuffers;
    // The shadow maps of the current rendering, cleared after it.
    ShadowMapCache* m_ShadowMapCache;
    // Temporaries of the last render's depth passes, released after it.
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    bool m_UsingHDR;
    // Of the render's image filters (set up with flag 4): the camera's image must end in a
    // texture, and the camera draws straight into its final target.
    bool m_ImageFiltersIntoTexture = false;
    bool m_RenderToTarget = true;
};
} // namespace Nuvra
