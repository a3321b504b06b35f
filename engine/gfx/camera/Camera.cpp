/*
 * Holds a camera's settings and derives from them its view, projection and clip matrices, its
 * viewport in pixels and the conversions between screen, viewport and world space. Setters only
 * store a value and raise dirty flags; the const matrix getters rebuild their caches on the next
 * read. Each matrix and the aspect also has an implicit flag: while it is set the value follows
 * the transform, lens or target, and an explicit value stays until the matching reset. Target
 * changes go through SetTargetBuffers, which also refreshes the aspect and the camera's place in
 * the render manager.
 */
#include "engine/gfx/camera/Camera.h"

#include "engine/core/Math/ColorTransfer.h"
#include "engine/core/Math/MathTransfers.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MainCameraGeneration.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/OldFieldNameRegistry.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/camera/CameraRenderPipeline.h"
#include "engine/gfx/shaders/CameraUtils.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDevice.h"
#include "engine/gfx/renderers/IntermediateRenderers.h"
#include "engine/gfx/renderers/LODGroupManager.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/gfx/textures/RenderTexture.h"
#include "engine/gfx/textures/ScreenSize.h"

#include <algorithm>
#include <cmath>

namespace Nuvra
{
namespace
{
// Displays the application shell reports on this platform: the main screen only.
constexpr uint32_t kCameraDisplayCount = 1;

// The cast relies on InitializeClass registering this handler under Camera's own class ID.
void HandleCameraTransformChanged(Object* receiver, int32_t, MessageData&)
{
    static_cast<Camera*>(static_cast<Component*>(receiver))->TransformChanged();
}

// When BeginField declines the field, nothing is transferred and EndField must not be called, so
// bits keeps its value.
void TransferCameraBitField(Transfer& transfer, const char* name, uint32_t& bits)
{
    if (!transfer.BeginField(name, "BitField", 0))
        return;
    transfer.SetVersion(2);
    TransferField(transfer, "m_Bits", bits, 0x400001);
    transfer.EndField();
}

// Gives null while no device exists, so a camera can be constructed before the graphics device.
// GetScreenViewportRect treats a null first surface like the back buffer and uses the screen size.
RenderSurfaceBase* BackBufferColorSurface()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetBackBufferColorSurface() : nullptr;
}

RenderSurfaceBase* BackBufferDepthSurface()
{
    return IsGfxDeviceCreated() ? GetGfxDevice().GetBackBufferDepthSurface() : nullptr;
}

// (x, y, z, 1) through m, all four rows.
void TransformHomogeneous(const Matrix4x4f& m, const Vector3f& p, float out[4])
{
    for (int row = 0; row < 4; ++row)
        out[row] = m.Get(row, 0) * p.x + m.Get(row, 1) * p.y + m.Get(row, 2) * p.z + m.Get(row, 3);
}
} // namespace

// All matrices start implicit and dirty, so the first getter call computes them. createRenderLoop
// receives this camera while it is still under construction: the matrices and the first color
// surface are set only in the body below.
Camera::Camera(MemLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_ClearFlags(kClearSkybox), m_BackGroundColor(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f),
      m_NormalizedViewPortRect(0.0f, 0.0f, 1.0f, 1.0f), m_NearClip(0.3f), m_FarClip(1000.0f), m_FieldOfView(60.0f),
      m_Orthographic(false), m_OrthographicSize(5.0f), m_Depth(0.0f), m_CullingMask(0xFFFFFFFFu),
      m_RenderingPath(kRenderPathUsePlayerSettings), m_TargetTexture(0), m_TargetDisplay(0), m_TargetEye(3),
      m_HDR(false), m_OcclusionCulling(true), m_StereoConvergence(10.0f), m_StereoSeparation(0.022f),
      m_StereoMirrorMode(false), m_EventMask(0xFFFFFFFFu), m_LayerCullDistances{}, m_LayerCullSpherical(false),
      m_DepthTextureMode(0), m_TransparencySortMode(0), m_Aspect(1.0f), m_DirtyWorldToCamera(true),
      m_DirtyProjection(true), m_DirtyWorldToClip(true), m_DirtyNonObliqueProjection(true),
      m_ImplicitWorldToCamera(true), m_ImplicitProjection(true), m_ImplicitNonObliqueProjection(true),
      m_ImplicitAspect(true), m_Velocity(0.0f, 0.0f, 0.0f), m_LastPosition(0.0f, 0.0f, 0.0f),
      m_TargetColorSurfaces{}, m_TargetColorSurfaceCount(1), m_TargetDepthSurface(BackBufferDepthSurface()),
      m_TargetBufferOwners{}, m_CurrentTargetTexture(nullptr), m_IsRendering(false), m_IsCulling(false),
      m_ReplacementShader(0), m_CullingWord(1), m_IntermediateRenderers(new IntermediateRenderers()),
      m_RenderLoop(GetCameraRenderPipeline().createRenderLoop(*this)),
      m_CommandBuffers(GetCameraRenderPipeline().createCommandBuffers()),
      m_ShadowMapCache(GetCameraRenderPipeline().createShadowMapCache()), m_UsingHDR(false)
{
    m_WorldToCameraMatrix.SetIdentity();
    m_ProjectionMatrix.SetIdentity();
    m_WorldToClipMatrix.SetIdentity();
    m_NonObliqueProjection.SetIdentity();
    m_TargetColorSurfaces[0] = BackBufferColorSurface();
}

Camera::~Camera()
{
    // The render loop, command buffers and shadow map cache came from the pipeline and go back
    // through its destroy functions; only the intermediate renderers were allocated here with new.
    const CameraRenderPipeline& pipeline = GetCameraRenderPipeline();
    pipeline.destroyCommandBuffers(m_CommandBuffers);
    pipeline.destroyRenderLoop(m_RenderLoop);
    pipeline.destroyShadowMapCache(m_ShadowMapCache);
    delete m_IntermediateRenderers;
}

void Camera::RegisterClassRecord()
{
    RegisterClassWithBase(kClassID, Behaviour::kClassID, &Behaviour::RegisterClassRecord, "Camera",
                          int32_t(sizeof(Camera)), &ProduceObjectOfClass<Camera>, false);
}

void Camera::InitializeClass()
{
    // Lets data that names the field "is ortho graphic" load into "orthographic", the name
    // TransferFields uses.
    RegisterAllowNameConversion("Camera", "is ortho graphic", "orthographic");
    RegisterMessage(kClassID, kOnTransformChanged, &HandleCameraTransformChanged, kMessageArgumentInt);
}

void Camera::CleanupBeforeDestroy()
{
    // The base clean-up runs last, after the main camera lookup, the target texture and the LOD
    // group managers have been dealt with.
    InvalidateMainCamera();
    if (RenderTexture* texture = GetTargetTexture())
        texture->Release();
    RemoveCameraFromLODGroupManagers(this);
    Behaviour::CleanupBeforeDestroy();
}

void Camera::OnAfterLoad(int mode)
{
    Behaviour::OnAfterLoad(mode);
    // Loading may have replaced m_Depth or the target, so a camera already in the render manager
    // is taken out and put in again. Mode values with the lowest bit set skip this.
    if ((mode & 1) == 0 && IsAddedToManagers())
        ResortInRenderManager();
    // The transfer writes the fields directly, past the setters, so the caches have to be
    // invalidated here.
    m_DirtyWorldToCamera = true;
    MarkProjectionDirty();
    if (m_ImplicitAspect)
        ResetAspect();
}

void Camera::CheckConsistency()
{
    Behaviour::CheckConsistency();
    m_RenderingPath = std::clamp<int32_t>(m_RenderingPath, kRenderPathUsePlayerSettings, kRenderPathDeferred);
    // The near plane is corrected first because the far limit is derived from it: a perspective
    // camera with near 0 and far 0 ends with 0.01 and 0.02. Orthographic cameras may keep a zero
    // or negative near plane.
    if (!m_Orthographic && m_NearClip < 0.01f)
        m_NearClip = 0.01f;
    if (m_FarClip < m_NearClip + 0.01f)
        m_FarClip = m_NearClip + 0.01f;
}

void Camera::Reset()
{
    Behaviour::Reset();
    m_NormalizedViewPortRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
    m_BackGroundColor = ColorRGBAf(49.0f / 255.0f, 77.0f / 255.0f, 121.0f / 255.0f, 5.0f / 255.0f);
    m_Depth = 0.0f;
    m_NearClip = 0.3f;
    m_FarClip = 1000.0f;
    m_RenderingPath = kRenderPathUsePlayerSettings;
    m_Aspect = 1.0f;
    m_Orthographic = false;
    m_HDR = false;
    m_TransparencySortMode = 0;
    m_OrthographicSize = 5.0f;
    m_FieldOfView = 60.0f;
    m_ClearFlags = kClearSkybox;
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = true;
    m_TargetDisplay = 0;
    m_TargetEye = 3;
}

// Field names, their order and the Align calls make up the serialized layout, so changing any of
// them changes how stored cameras are read. Align follows runs of bools, which would otherwise
// leave the next field unaligned.
void Camera::TransferFields(Transfer& transfer)
{
    Behaviour::TransferFields(transfer);
    transfer.SetVersion(2);
    TransferField(transfer, "m_ClearFlags", m_ClearFlags, 0x800);
    TransferColorRGBAf(transfer, "m_BackGroundColor", m_BackGroundColor, 0x800);
    TransferRectf(transfer, "m_NormalizedViewPortRect", m_NormalizedViewPortRect);
    TransferField(transfer, "near clip plane", m_NearClip);
    TransferField(transfer, "far clip plane", m_FarClip);
    TransferField(transfer, "field of view", m_FieldOfView, 0x800);
    TransferField(transfer, "orthographic", m_Orthographic);
    transfer.Align();
    TransferField(transfer, "orthographic size", m_OrthographicSize);
    TransferField(transfer, "m_Depth", m_Depth);
    TransferCameraBitField(transfer, "m_CullingMask", m_CullingMask);
    TransferField(transfer, "m_RenderingPath", m_RenderingPath);
    TransferPPtr(transfer, "m_TargetTexture", "PPtr<RenderTexture>", m_TargetTexture, 0);
    TransferField(transfer, "m_TargetDisplay", m_TargetDisplay);
    TransferField(transfer, "m_TargetEye", m_TargetEye);
    TransferField(transfer, "m_HDR", m_HDR);
    TransferField(transfer, "m_OcclusionCulling", m_OcclusionCulling);
    transfer.Align();
    TransferField(transfer, "m_StereoConvergence", m_StereoConvergence);
    TransferField(transfer, "m_StereoSeparation", m_StereoSeparation);
    TransferField(transfer, "m_StereoMirrorMode", m_StereoMirrorMode);
}

void Camera::AddToManager()
{
    GetRenderManager().AddCamera(this);
    if (m_ImplicitAspect)
        ResetAspect();
    // Starting from the current position with zero velocity keeps the jump from a stale
    // m_LastPosition from counting as movement.
    m_LastPosition = GetPosition();
    m_Velocity = Vector3f(0.0f, 0.0f, 0.0f);
    // Only display 0 exists here, so a camera set to display 1 or above is disabled as soon as it
    // is added.
    if (m_TargetDisplay >= kCameraDisplayCount)
        SetEnabled(false);
}

void Camera::RemoveFromManager()
{
    GetRenderManager().RemoveCamera(this);
}

// Goes through AddToManager, so besides sorting again it zeroes the velocity and refreshes an
// implicit aspect. SetDepth on an added camera has these effects too.
void Camera::ResortInRenderManager()
{
    RemoveFromManager();
    AddToManager();
}

// ---- Settings ----

void Camera::MarkProjectionDirty()
{
    // The clip matrix contains the projection, so it must be marked along with it; otherwise
    // GetWorldToClipMatrix would return the old product.
    m_DirtyProjection = true;
    m_DirtyWorldToClip = true;
    m_DirtyNonObliqueProjection = true;
}

// While an explicit projection is set, this and the other lens setters have no visible effect on
// the projection matrix: the value is stored and first used after ResetProjectionMatrix.
void Camera::SetFov(float fov)
{
    m_FieldOfView = fov;
    MarkProjectionDirty();
}

void Camera::SetNear(float nearClip)
{
    m_NearClip = nearClip;
    MarkProjectionDirty();
}

void Camera::SetFar(float farClip)
{
    m_FarClip = farClip;
    MarkProjectionDirty();
}

void Camera::SetOrthographicSize(float size)
{
    m_OrthographicSize = size;
    MarkProjectionDirty();
}

void Camera::SetOrthographic(bool orthographic)
{
    m_Orthographic = orthographic;
    MarkProjectionDirty();
}

// Pins the aspect: later changes of viewport or target leave it alone until ResetAspect makes it
// implicit again.
void Camera::SetAspect(float aspect)
{
    m_Aspect = aspect;
    m_ImplicitAspect = false;
    MarkProjectionDirty();
}

void Camera::ResetAspect()
{
    const Rectf rect = GetScreenViewportRect();
    // The aspect is that of the viewport, not of the whole target: the left half of a 1920x1080
    // screen gives 960 / 1080, about 0.89. An empty viewport falls back to 1 and avoids a division
    // by zero.
    m_Aspect = rect.height != 0.0f ? rect.width / rect.height : 1.0f;
    m_ImplicitAspect = true;
    MarkProjectionDirty();
}

void Camera::SetDepth(float depth)
{
    m_Depth = depth;
    if (IsAddedToManagers())
        ResortInRenderManager();
}

void Camera::SetNormalizedViewportRect(const Rectf& rect)
{
    m_NormalizedViewPortRect = rect;
    if (m_ImplicitAspect)
        ResetAspect();
}

// The caller must pass at least kLayerCount floats, which are copied.
void Camera::SetLayerCullDistances(const float* distances)
{
    std::copy(distances, distances + kLayerCount, m_LayerCullDistances);
}

Shader* Camera::GetReplacementShader() const
{
    return PPtr<Shader>(m_ReplacementShader).Get();
}

void Camera::SetReplacementShader(Shader* shader, const EngineString& tag)
{
    // Only the instance ID is kept, 0 for no shader, and GetReplacementShader resolves it on each
    // call.
    m_ReplacementShader = shader != nullptr ? shader->GetInstanceID() : 0;
    m_ReplacementTag = tag;
}

// Shadows never reach past the far plane: with far 1000 and a quality distance of 150 the result
// is 150, with far 50 it is 50. Without loaded quality settings the far plane alone decides.
float Camera::GetShadowDistance() const
{
    const QualitySettings* quality = GetQualitySettingsIfLoaded();
    if (quality == nullptr)
        return m_FarClip;
    return std::min(m_FarClip, quality->GetCurrentLevel().shadowDistance);
}

// ---- Target ----

RenderTexture* Camera::GetTargetTexture() const
{
    return PPtr<RenderTexture>(m_TargetTexture).Get();
}

void Camera::SetTargetTexture(RenderTexture* texture)
{
    // A null texture selects the back buffer surfaces. Passing the addresses of these locals is
    // fine because SetTargetBuffers copies the entries.
    RenderSurfaceBase* color = texture != nullptr ? texture->GetColorSurface() : BackBufferColorSurface();
    RenderSurfaceBase* depth = texture != nullptr ? texture->GetDepthSurface() : BackBufferDepthSurface();
    RenderTexture* owner = texture;
    SetTargetBuffers(texture, 1, &color, depth, &owner);
}

void Camera::SetTargetBuffers(RenderTexture* texture, int count, RenderSurfaceBase* const* colorSurfaces,
                              RenderSurfaceBase* depthSurface, RenderTexture* const* owners)
{
    count = std::clamp(count, 0, kMaxTargetBuffers);
    const int32_t textureID = texture != nullptr ? texture->GetInstanceID() : 0;
    // Setting the same texture again is a no-op. Without a texture the ID is 0 both for the back
    // buffer and for loose surfaces, so there the count and the surfaces must be compared as well.
    if (textureID == m_TargetTexture)
    {
        if (texture != nullptr)
            return;
        bool same = count == m_TargetColorSurfaceCount && depthSurface == m_TargetDepthSurface;
        for (int i = 0; same && i < count; ++i)
            same = colorSurfaces[i] == m_TargetColorSurfaces[i];
        if (same)
            return;
    }
    RenderManager& manager = GetRenderManager();
    // Both facts describe the state before the change and must be read before the members below
    // are overwritten and the camera leaves the manager.
    const bool wasCurrent = manager.GetCurrentCamera() == this;
    bool hadNoTarget = m_TargetTexture == 0;
    for (int i = 0; hadNoTarget && i < kMaxTargetBuffers; ++i)
        hadNoTarget = m_TargetBufferOwners[i] == 0;

    m_TargetTexture = textureID;
    bool hasOwner = false;
    // Slots from count upward are cleared, so no surface or owner of a former, larger set remains.
    for (int i = 0; i < kMaxTargetBuffers; ++i)
    {
        m_TargetColorSurfaces[i] = i < count ? colorSurfaces[i] : nullptr;
        m_TargetBufferOwners[i] = i < count && owners != nullptr && owners[i] != nullptr ? owners[i]->GetInstanceID() : 0;
        hasOwner = hasOwner || m_TargetBufferOwners[i] != 0;
    }
    m_TargetColorSurfaceCount = count;
    m_TargetDepthSurface = depthSurface;
    // Has to follow the assignments above, because ResetAspect measures the new target.
    if (m_ImplicitAspect)
        ResetAspect();
    // Calls the manager directly instead of ResortInRenderManager, which leaves the velocity and
    // the last position untouched.
    if (IsAddedToManagers())
    {
        manager.RemoveCamera(this);
        manager.AddCamera(this);
    }
    // Makes the camera current again when it was so before and has just moved from having no
    // texture or owner to having one.
    if (wasCurrent && hadNoTarget && (textureID != 0 || hasOwner))
        manager.SetCurrentCamera(this);
}

// ---- Matrices ----

const Matrix4x4f& Camera::GetWorldToCameraMatrix() const
{
    // The transform looks along +z while camera space looks along -z, hence the flip: a point 10
    // units ahead gets z = -10. Scale is left out so that a scaled object does not distort the
    // view. Without a game object the flip alone is used.
    if (m_DirtyWorldToCamera && m_ImplicitWorldToCamera)
    {
        Matrix4x4f flipZ;
        flipZ.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
        const Transform* transform = GetGameObjectPtr() != nullptr ? GetTransformPtr() : nullptr;
        if (transform != nullptr)
            MultiplyMatrices4x4(flipZ, transform->GetWorldToLocalMatrixNoScale(), m_WorldToCameraMatrix);
        else
            m_WorldToCameraMatrix = flipZ;
    }
    m_DirtyWorldToCamera = false;
    return m_WorldToCameraMatrix;
}

Matrix4x4f Camera::GetProjectionMatrixWithNearFar(float nearClip, float farClip) const
{
    Matrix4x4f m;
    if (m_Orthographic)
        m.SetOrtho(-m_OrthographicSize * m_Aspect, m_OrthographicSize * m_Aspect, -m_OrthographicSize,
                   m_OrthographicSize, nearClip, farClip);
    else
        m.SetPerspective(m_FieldOfView, m_Aspect, nearClip, farClip);
    return m;
}

const Matrix4x4f& Camera::GetProjectionMatrix() const
{
    // The flag is cleared for an explicit matrix too; that loses nothing, as ResetProjectionMatrix
    // raises it again.
    if (m_DirtyProjection && m_ImplicitProjection)
        m_ProjectionMatrix = GetProjectionMatrixWithNearFar(m_NearClip, m_FarClip);
    m_DirtyProjection = false;
    return m_ProjectionMatrix;
}

const Matrix4x4f& Camera::GetWorldToClipMatrix() const
{
    // Projection times view, for column vectors. The two getters bring their own caches up to date
    // first, so no order of calls is needed from outside.
    if (m_DirtyWorldToClip)
        MultiplyMatrices4x4(GetProjectionMatrix(), GetWorldToCameraMatrix(), m_WorldToClipMatrix);
    m_DirtyWorldToClip = false;
    return m_WorldToClipMatrix;
}

Matrix4x4f Camera::GetCameraToWorldMatrix() const
{
    Matrix4x4f inverse;
    // A full inverse is needed because SetWorldToCameraMatrix accepts any matrix, not just
    // rotation and translation.
    InvertMatrix4x4Full(GetWorldToCameraMatrix(), inverse);
    return inverse;
}

// From here on, moving the transform no longer affects the view, until ResetWorldToCameraMatrix.
void Camera::SetWorldToCameraMatrix(const Matrix4x4f& matrix)
{
    m_WorldToCameraMatrix = matrix;
    m_ImplicitWorldToCamera = false;
    m_DirtyWorldToClip = true;
}

void Camera::ResetWorldToCameraMatrix()
{
    m_ImplicitWorldToCamera = true;
    m_DirtyWorldToCamera = true;
    m_DirtyWorldToClip = true;
}

void Camera::SetProjectionMatrix(const Matrix4x4f& matrix)
{
    m_ProjectionMatrix = matrix;
    m_ImplicitProjection = false;
    m_DirtyWorldToClip = true;
    // Elements 2 and 6 are the x and y terms of the clip z row; a nonzero value tilts the near
    // plane. Such an oblique matrix is not stored as the non-oblique one, so
    // GetSkyboxProjectionMatrix goes on using the previous one.
    if (matrix[2] == 0.0f && matrix[6] == 0.0f)
    {
        m_NonObliqueProjection = matrix;
        m_ImplicitNonObliqueProjection = false;
        m_DirtyNonObliqueProjection = false;
    }
}

void Camera::ResetProjectionMatrix()
{
    m_ImplicitProjection = true;
    m_ImplicitNonObliqueProjection = true;
    MarkProjectionDirty();
}

bool Camera::IsProjectionOblique() const
{
    const Matrix4x4f& m = GetProjectionMatrix();
    return m[2] != 0.0f || m[6] != 0.0f;
}

float Camera::GetProjectionNear() const
{
    const Matrix4x4f& m = GetProjectionMatrix();
    // The plane formula below is used only for an explicit matrix without these terms; otherwise
    // the m_NearClip field is returned.
    const bool offDiagonal = m[1] != 0.0f || m[2] != 0.0f || m[4] != 0.0f || m[6] != 0.0f || m[8] != 0.0f || m[9] != 0.0f;
    if (m_ImplicitProjection || offDiagonal)
        return m_NearClip;
    // The near plane is the sum of the clip w and z rows, and its offset over the length of its
    // normal is the distance. For near 1 and far 3, m[10] = -2, m[11] = -1 and m[14] = -3, which
    // gives 3 / 3 = 1.
    const float length = Magnitude(Vector3f(m[3] + m[2], m[7] + m[6], m[11] + m[10]));
    return -(m[15] + m[14]) / length;
}

float Camera::GetProjectionFar() const
{
    const Matrix4x4f& m = GetProjectionMatrix();
    const bool offDiagonal = m[1] != 0.0f || m[2] != 0.0f || m[4] != 0.0f || m[6] != 0.0f || m[8] != 0.0f || m[9] != 0.0f;
    if (m_ImplicitProjection || offDiagonal)
        return m_FarClip;
    // The far plane is the w row minus the z row. With the same matrix for near 1 and far 3 the
    // normal has length 1 and the result is 3 / 1 = 3.
    const float length = Magnitude(Vector3f(m[3] - m[2], m[7] - m[6], m[11] - m[10]));
    return (m[15] - m[14]) / length;
}

Matrix4x4f Camera::GetSkyboxProjectionMatrix(float nearClip) const
{
    if (m_ImplicitNonObliqueProjection)
    {
        // Refreshes the cached matrix as a side effect, while the result is built separately with
        // the near plane passed in.
        if (m_DirtyNonObliqueProjection)
        {
            m_NonObliqueProjection = GetProjectionMatrixWithNearFar(m_NearClip, m_FarClip);
            m_DirtyNonObliqueProjection = false;
        }
        return GetProjectionMatrixWithNearFar(nearClip, m_FarClip);
    }
    // The frustum of the stored projection at its own near plane, scaled to the new one.
    const Matrix4x4f& m = m_NonObliqueProjection;
    const float oldNear = m_NearClip;
    // Inverts the frustum terms: with near 1, m[0] = 0.5 and m[8] = 0.25 the width is 4 and the
    // center 0.5, so the sides are -1.5 and 2.5. A new near plane of 0.5 halves them to -0.75 and
    // 1.25, which keeps the viewing angles.
    const float width = 2.0f * oldNear / m[0];
    const float height = 2.0f * oldNear / m[5];
    const float centerX = m[8] * width * 0.5f;
    const float centerY = m[9] * height * 0.5f;
    const float scale = oldNear != 0.0f ? nearClip / oldNear : 1.0f;
    const float left = (centerX - width * 0.5f) * scale;
    const float right = (centerX + width * 0.5f) * scale;
    const float bottom = (centerY - height * 0.5f) * scale;
    const float top = (centerY + height * 0.5f) * scale;
    Matrix4x4f result;
    result.SetFrustum(left, right, top, bottom, nearClip, m_FarClip);
    return result;
}

// Copies the caches as they are, without the dirty flags. An implicit matrix may be out of date
// here, which does no harm since SetMatrixState has it rebuilt.
Camera::MatrixState Camera::GetMatrixState() const
{
    MatrixState state;
    state.worldToCamera = m_WorldToCameraMatrix;
    state.projection = m_ProjectionMatrix;
    state.nonObliqueProjection = m_NonObliqueProjection;
    state.implicitWorldToCamera = m_ImplicitWorldToCamera;
    state.implicitProjection = m_ImplicitProjection;
    state.implicitNonObliqueProjection = m_ImplicitNonObliqueProjection;
    return state;
}

void Camera::SetMatrixState(const MatrixState& state)
{
    m_WorldToCameraMatrix = state.worldToCamera;
    m_ProjectionMatrix = state.projection;
    m_NonObliqueProjection = state.nonObliqueProjection;
    m_ImplicitWorldToCamera = state.implicitWorldToCamera;
    m_ImplicitProjection = state.implicitProjection;
    m_ImplicitNonObliqueProjection = state.implicitNonObliqueProjection;
    // Implicit matrices are recomputed on the next read. Explicit ones are used as restored,
    // because the getters rebuild only when the implicit flag is set as well.
    m_DirtyWorldToCamera = m_DirtyProjection = m_DirtyWorldToClip = m_DirtyNonObliqueProjection = true;
}

void Camera::TransformChanged()
{
    // The clip matrix depends on the view, so both are marked; the projection does not depend on
    // the transform.
    m_DirtyWorldToCamera = true;
    m_DirtyWorldToClip = true;
}

// ---- Viewport ----

Rectf Camera::GetScreenViewportRect() const
{
    float width = 0.0f;
    float height = 0.0f;
    // The size comes from the target texture, else from a first color surface other than the back
    // buffer, else from the screen. If none of them supplies one it stays 0 and the result is an
    // empty rectangle.
    if (const RenderTexture* texture = GetTargetTexture())
    {
        width = float(texture->GetWidth());
        height = float(texture->GetHeight());
    }
    else if (m_TargetColorSurfaces[0] != nullptr && m_TargetColorSurfaces[0] != BackBufferColorSurface())
    {
        width = float(m_TargetColorSurfaces[0]->width);
        height = float(m_TargetColorSurfaces[0]->height);
    }
    else if (int screenWidth = 0, screenHeight = 0; GetScreenSize(screenWidth, screenHeight))
    {
        width = float(screenWidth);
        height = float(screenHeight);
    }
    const Rectf& v = m_NormalizedViewPortRect;
    // Intersected with (0, 0, width, height).
    const float x0 = std::clamp(v.x * width, 0.0f, width);
    const float y0 = std::clamp(v.y * height, 0.0f, height);
    const float x1 = std::clamp((v.x + v.width) * width, 0.0f, width);
    const float y1 = std::clamp((v.y + v.height) * height, 0.0f, height);
    return Rectf(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

Rectf Camera::GetPixelRect() const
{
    const RectInt r = RectfToPixelRect(GetScreenViewportRect());
    return Rectf(float(r.x), float(r.y), float(r.width), float(r.height));
}

Rectf Camera::GetCurrentTargetRect() const
{
    // While rendering goes to some texture other than the camera's own target, the whole of that
    // texture counts and the normalized viewport is not applied.
    if (m_CurrentTargetTexture != nullptr && m_CurrentTargetTexture != GetTargetTexture())
        return Rectf(0.0f, 0.0f, float(m_CurrentTargetTexture->GetWidth()), float(m_CurrentTargetTexture->GetHeight()));
    return GetPixelRect();
}

bool Camera::IsValidToRender() const
{
    // The setters store values unchecked, so sizes, planes and angles are tested here. A rectangle
    // that only touches the target's edge, such as x = 1, counts as outside. Orthographic cameras
    // may have a near plane at or below 0, perspective ones may not.
    const Rectf& v = m_NormalizedViewPortRect;
    if (v.width <= 1e-5f || v.height <= 1e-5f)
        return false;
    if (v.x >= 1.0f || v.x + v.width <= 0.0f || v.y >= 1.0f || v.y + v.height <= 0.0f)
        return false;
    if (m_FarClip <= m_NearClip)
        return false;
    if (m_Orthographic)
        return std::fabs(m_OrthographicSize) >= 1e-6f;
    return m_NearClip > 0.0f && std::fabs(m_FieldOfView) >= 1e-6f;
}

// ---- Conversions ----

Vector3f Camera::GetPosition() const
{
    const Transform* transform = GetGameObjectPtr() != nullptr ? GetTransformPtr() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

bool Camera::WorldToScreenPoint(const Vector3f& point, Vector3f& out) const
{
    float clip[4];
    TransformHomogeneous(GetWorldToClipMatrix(), point, clip);
    // A w near zero means that the point lies in the plane through the eye, where the divide has
    // no usable result.
    if (std::fabs(clip[3]) <= 1e-7f)
    {
        out = Vector3f(0.0f, 0.0f, 0.0f);
        return false;
    }
    const Rectf p = GetPixelRect();
    const Vector3f forward = -GetCameraToWorldMatrix().GetAxisZ();
    // Maps -1..1 to the pixel rectangle: 0.5 on a viewport 800 wide at x = 0 gives 1.5 * 800 * 0.5
    // = 600. z is the distance along the view direction in world units, negative behind the
    // camera, and not a clip depth.
    out.x = p.x + (clip[0] / clip[3] + 1.0f) * p.width * 0.5f;
    out.y = p.y + (clip[1] / clip[3] + 1.0f) * p.height * 0.5f;
    out.z = Dot(point - GetPosition(), forward);
    return true;
}

Vector3f Camera::WorldToViewportPoint(const Vector3f& point) const
{
    Vector3f screen;
    WorldToScreenPoint(point, screen);
    return ScreenToViewportPoint(screen);
}

Vector3f Camera::ScreenToViewportPoint(const Vector3f& point) const
{
    const Rectf p = GetPixelRect();
    return Vector3f((point.x - p.x) / p.width, (point.y - p.y) / p.height, point.z);
}

bool Camera::ScreenToWorldPoint(const Vector3f& point, Vector3f& out) const
{
    // Cleared first, so callers that ignore the result, such as ViewportToWorldPoint, get the zero
    // vector on failure.
    out = Vector3f(0.0f, 0.0f, 0.0f);
    const Rectf p = GetPixelRect();
    Matrix4x4f clipToWorld;
    InvertMatrix4x4Full(GetWorldToClipMatrix(), clipToWorld);
    // The depth 0.95 only picks some point on the pixel's line of sight; the point is then moved
    // to the requested distance below.
    const Vector3f ndc((point.x - p.x) * 2.0f / p.width - 1.0f, (point.y - p.y) * 2.0f / p.height - 1.0f, 0.95f);
    float world[4];
    TransformHomogeneous(clipToWorld, ndc, world);
    if (std::fabs(world[3]) <= 1e-7f)
        return false;
    const Vector3f onPlane(world[0] / world[3], world[1] / world[3], world[2] / world[3]);
    const Vector3f position = GetPosition();
    const Vector3f forward = -GetCameraToWorldMatrix().GetAxisZ();
    const Vector3f d = onPlane - position;
    const float depth = Dot(d, forward);
    if (std::fabs(depth) < 1e-6f)
        return false;
    // Decided from the inverse matrix and not from m_Orthographic, so an explicit projection of
    // the other kind is handled as well.
    const bool orthographic =
        clipToWorld.Get(3, 0) == 0.0f && clipToWorld.Get(3, 1) == 0.0f && clipToWorld.Get(3, 2) == 0.0f && clipToWorld.Get(3, 3) == 1.0f;
    // With depth 4 and a requested z of 10, the orthographic branch moves 6 units along the view
    // direction, while the perspective branch stretches the offset from the eye by 10 / 4 = 2.5.
    if (orthographic)
        out = onPlane + forward * (point.z - depth);
    else
        out = position + d * (point.z / depth);
    return true;
}

Vector3f Camera::ViewportToWorldPoint(const Vector3f& point) const
{
    const Rectf p = GetPixelRect();
    Vector3f out;
    ScreenToWorldPoint(Vector3f(p.x + point.x * p.width, p.y + point.y * p.height, point.z), out);
    return out;
}

void Camera::ScreenPointToRay(const Vector3f& point, Vector3f& origin, Vector3f& direction) const
{
    Vector3f nearPoint;
    // The ray starts on the near plane, not at the eye. If the conversion fails, the ray starts at
    // the camera and points along world +z.
    if (!ScreenToWorldPoint(Vector3f(point.x, point.y, m_NearClip), nearPoint))
    {
        origin = GetPosition();
        direction = Vector3f(0.0f, 0.0f, 1.0f);
        return;
    }
    origin = nearPoint;
    // Orthographic rays are parallel, so each pixel shares the view direction and no second point
    // is needed.
    if (m_Orthographic)
    {
        direction = Normalize(-GetCameraToWorldMatrix().GetAxisZ());
        return;
    }
    Vector3f farPoint;
    // A second point 1000 units deeper on the same pixel fixes the direction.
    if (!ScreenToWorldPoint(Vector3f(point.x, point.y, m_NearClip + 1000.0f), farPoint))
    {
        origin = GetPosition();
        direction = Vector3f(0.0f, 0.0f, 1.0f);
        return;
    }
    direction = Normalize(farPoint - origin);
}

Vector3f Camera::ViewportToCameraPoint(const Vector3f& point) const
{
    Matrix4x4f inverse;
    InvertMatrix4x4Full(GetProjectionMatrix(), inverse);
    // x and y go from 0..1 to -1..1, and a z equal to m_NearClip maps to -1. The depth serves only
    // to unproject x and y; the returned z is the one passed in.
    const Vector3f ndc(2.0f * point.x - 1.0f, 2.0f * point.y - 1.0f, 2.0f * (point.z - m_NearClip) / m_FarClip - 1.0f);
    float v[4];
    TransformHomogeneous(inverse, ndc, v);
    if (std::fabs(v[3]) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, point.z);
    return Vector3f(v[0] / v[3], v[1] / v[3], point.z);
}

float Camera::GetFarPlaneWorldWidth() const
{
    const Rectf p = GetPixelRect();
    Vector3f a;
    Vector3f b;
    // Measures between the two lower corners of the viewport at far plane depth. Failed
    // conversions leave zero vectors, so if both fail the width is 0.
    ScreenToWorldPoint(Vector3f(p.x, p.y, m_FarClip), a);
    ScreenToWorldPoint(Vector3f(p.x + p.width, p.y, m_FarClip), b);
    return Magnitude(b - a);
}
} // namespace Nuvra
