/*
 * Keeps the cameras in depth order and drives their culling and rendering, those with a target
 * texture before the others. Cameras are held by instance ID and resolved at each use, so a
 * destroyed camera shows up as null instead of a dangling pointer. While a render pass walks the
 * lists, additions and removals are queued, and they are applied once the pass is over. One global
 * manager, created on demand, connects itself to the player loop and to lower-level code through
 * function pointers.
 */
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/camera/CameraRenderPipeline.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/MainCameraGeneration.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/PlayerLoopServices.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/CullResults.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/mesh/DrawUtil.h"
#include "engine/gfx/renderers/CurrentCameraMatrices.h"
#include "engine/gfx/shaders/GlobalShaderState.h"
#include "engine/gfx/shaders/GrabPassServices.h"
#include "engine/gfx/textures/RenderSurfaceReleaseHook.h"
#include "engine/gfx/vr/IVRDevice.h"

#include <algorithm>

namespace Nuvra
{
namespace
{
Camera* ResolveCamera(int32_t instanceID)
{
    return PPtr<Camera>(instanceID).Get();
}

void RemoveAll(RenderManager::CameraList& list, int32_t instanceID)
{
    list.remove(instanceID);
}

OnRenderObjectInvoker g_OnRenderObjectInvoker = nullptr;

// The render textures and the grab passes below reach the manager through these (it is made on
// first use, as by `GetRenderManager`).
void NotifyRenderSurfaceReleased(const RenderSurfaceBase* surface)
{
    GetRenderManager().OnRenderSurfaceReleased(surface);
}

bool QueryGrabPassCamera(Marliq::GrabPassCamera& grab)
{
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr)
        return false;
    grab.screenViewport = camera->GetScreenViewportRect();
    grab.pixelRect = camera->GetPixelRect();
    grab.hdr = camera->GetHDR();
    return true;
}

// The comma expression installs both hooks during static initialization; the bool only gives that
// a variable to initialize.
const bool g_LowerLayerHooksInstalled = (SetRenderSurfaceReleasedCallback(&NotifyRenderSurfaceReleased),
                                         Marliq::SetGrabPassCameraQuery(&QueryGrabPassCamera), true);
} // namespace

RenderManager::RenderManager()
{
    m_OnRenderObjectCallbacks.MakeEmptyHead();
}

RenderManager::~RenderManager()
{
    // The nodes belong to the registered behaviours, so they are unlinked here rather than left
    // pointing at a list head that is going away.
    m_OnRenderObjectCallbacks.DetachAll();
    m_Renderables.clear();
    m_Cameras.clear();
    m_OffscreenCameras.clear();
    m_CamerasToAdd.clear();
    m_CamerasToRemove.clear();
}

Camera* RenderManager::GetCurrentCamera() const
{
    return m_CurrentCamera != 0 ? ResolveCamera(m_CurrentCamera) : nullptr;
}

void RenderManager::SetCurrentCamera(Camera* camera)
{
    m_CurrentCamera = camera != nullptr ? camera->GetInstanceID() : 0;
}

void RenderManager::AddCamera(Camera* camera)
{
    // Done even for null and for queued calls, so a stale main camera is not kept until the queues
    // are applied.
    InvalidateMainCamera();
    if (camera == nullptr)
        return;
    const int32_t id = camera->GetInstanceID();
    if (m_InsideRenderOrCull)
    {
        // The latest request wins: a removal queued earlier in the same pass is cancelled. An ID
        // queued twice does no harm, since applying it takes the camera out of the lists before
        // inserting it again.
        RemoveAll(m_CamerasToRemove, id);
        m_CamerasToAdd.push_back(id);
        return;
    }
    // Taking the ID out of every list first makes this a move as well: calling it again after a
    // change of depth or target texture puts the camera in its new place without a duplicate.
    RemoveAll(m_CamerasToAdd, id);
    RemoveAll(m_CamerasToRemove, id);
    RemoveAll(m_Cameras, id);
    RemoveAll(m_OffscreenCameras, id);

    CameraList& list = camera->GetTargetTexture() != nullptr ? m_OffscreenCameras : m_Cameras;
    const float depth = camera->GetDepth();
    auto it = list.begin();
    for (; it != list.end(); ++it)
    {
        const Camera* listed = ResolveCamera(*it);
        // Stops at the first strictly greater depth, so equal depths keep the order in which they
        // were added. Adding depth 1 to depths 0, 1, 2 places it after the existing 1. Entries
        // that no longer resolve are stepped over.
        if (listed != nullptr && listed->GetDepth() > depth)
            break;
    }
    list.insert(it, id);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    InvalidateMainCamera();
    if (camera == nullptr)
        return;
    const int32_t id = camera->GetInstanceID();
    RemoveAll(m_CamerasToAdd, id);
    RemoveAll(m_CamerasToRemove, id);
    if (m_InsideRenderOrCull)
    {
        // The ID stays in the camera lists for now, because erasing it could invalidate the
        // iterator of the render loop that is walking them.
        m_CamerasToRemove.push_back(id);
    }
    else
    {
        RemoveAll(m_Cameras, id);
        RemoveAll(m_OffscreenCameras, id);
    }
    // The current camera must not name a removed one; the first on-screen camera takes over, or
    // none. During a pass that can still be the removed camera itself, as its ID has not left the
    // list yet.
    if (m_CurrentCamera == id)
        m_CurrentCamera = m_Cameras.empty() ? 0 : m_Cameras.front();
}

// Must run with `m_InsideRenderOrCull` already false, or the calls below would queue everything
// again instead of applying it.
void RenderManager::AddRemoveCamerasDelayed()
{
    // Taken out first: the calls below must not find the queues they are walking.
    CameraList removals;
    removals.swap(m_CamerasToRemove);
    for (const int32_t id : removals)
        if (Camera* camera = ResolveCamera(id))
            RemoveCamera(camera);
        else
        {
            // The camera object is gone, so its ID is erased directly; `RemoveCamera` needs an
            // object to read the ID from.
            RemoveAll(m_Cameras, id);
            RemoveAll(m_OffscreenCameras, id);
        }
    CameraList additions;
    additions.swap(m_CamerasToAdd);
    // A camera destroyed since it was queued resolves to null, and `AddCamera` then only
    // invalidates the main camera.
    for (const int32_t id : additions)
        AddCamera(ResolveCamera(id));
}

void RenderManager::CullAndRenderCamera(Camera& camera)
{
    IVRDevice* vr = GetIVRDevice();
    if (camera.RendersThroughVRDevice(vr))
    {
        camera.CullAndRenderThroughVRDevice(*vr, Camera::kRenderFlagSetViewport);
        return;
    }
    CullResults results;
    if (camera.GetEnabled())
        camera.Cull(results);
    // A culling callback may have disabled the camera.
    if (camera.GetEnabled())
        camera.Render(results, GetGlobalShaderState(), Camera::kRenderFlagSetViewport);
    // Reached even when rendering was skipped: the jobs started by the cull must finish before
    // `results`, which is local, is destroyed.
    results.SyncJobs();
}

void RenderManager::AddOnRenderObject(BehaviourListNode& node)
{
    // Unlinking first turns a second registration into a move, so a node is not linked twice.
    node.Unlink();
    node.AppendTo(*m_OnRenderObjectCallbacks.GetNext());
}

void RenderManager::InvokeOnRenderObject()
{
    if (m_OnRenderObjectCallbacks.IsEmptyHead())
        return;
    // The callbacks are moved to a local list and put back one at a time, each before its own
    // call. A callback can therefore unlink itself or another node, and one registered meanwhile
    // goes to the member list and waits for the next invocation. The node is not touched after its
    // call, so the callback may also destroy it.
    BehaviourListNode pending;
    pending.MakeEmptyHead();
    pending.SpliceAtEnd(m_OnRenderObjectCallbacks);
    while (!pending.IsEmptyHead())
    {
        BehaviourListNode* node = pending.GetNext();
        node->Unlink();
        node->AppendTo(m_OnRenderObjectCallbacks);
        if (g_OnRenderObjectInvoker != nullptr && node->GetOwner() != nullptr)
            g_OnRenderObjectInvoker(*node->GetOwner());
    }
}

void RenderManager::SetOnRenderObjectInvoker(OnRenderObjectInvoker invoker)
{
    g_OnRenderObjectInvoker = invoker;
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideRenderOrCull = true;
    for (const int32_t id : m_OffscreenCameras)
    {
        Camera* camera = ResolveCamera(id);
        if (camera == nullptr)
        {
            m_CurrentCamera = 0;
            continue;
        }
        m_CurrentCamera = id;
        CullAndRenderCamera(*camera);
    }
    // The order matters: the flag is cleared first so that the queued changes take effect, and the
    // reflection probes are updated after that.
    m_InsideRenderOrCull = false;
    AddRemoveCamerasDelayed();
    GetCameraRenderPipeline().updateReflectionProbes();
}

void RenderManager::RenderCameras()
{
    m_InsideRenderOrCull = true;
    RendererScene* scene = GetRendererScenePtr();
    for (const int32_t id : m_Cameras)
    {
        Camera* camera = ResolveCamera(id);
        // Only display 0 is active on this platform.
        if (camera != nullptr && camera->GetTargetDisplay() != 0)
            continue;
        // The scene is brought up to date before each camera and its pending removals are applied
        // after each, so changes made while one camera renders are settled before the next one
        // culls.
        if (scene != nullptr)
            scene->RebuildIfDirty();
        if (camera == nullptr)
            m_CurrentCamera = 0;
        else
        {
            m_CurrentCamera = id;
            CullAndRenderCamera(*camera);
        }
        if (scene != nullptr)
            scene->ApplyPendingRemovals();
    }
    m_InsideRenderOrCull = false;
    AddRemoveCamerasDelayed();
}

void RenderManager::UpdateCameraAspects()
{
    // Only on-screen cameras are visited, and an aspect that was set explicitly is left alone.
    for (const int32_t id : m_Cameras)
        if (Camera* camera = ResolveCamera(id))
            if (camera->IsAspectImplicit())
                camera->ResetAspect();
}

void RenderManager::ClearCameraIntermediateRenderers()
{
    if (RendererScene* scene = GetRendererScenePtr())
        scene->UpdateDirtyBounds();
    // Both lists are covered, including cameras that `RenderCameras` skips for their target
    // display, so their intermediate renderers do not pile up.
    for (const CameraList* list : {&m_OffscreenCameras, &m_Cameras})
        for (const int32_t id : *list)
            if (Camera* camera = ResolveCamera(id))
                camera->GetIntermediateRenderers().Clear(0);
}

void RenderManager::OnRenderSurfaceReleased(const RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    // Setting the target moves the camera out of this list: walk a copy.
    const CameraList offscreen = m_OffscreenCameras;
    for (const int32_t id : offscreen)
    {
        Camera* camera = ResolveCamera(id);
        if (camera == nullptr)
            continue;
        // Either match counts, the first colour surface or the depth surface. The camera is
        // reported and detached so that it no longer renders into a released surface.
        if (camera->GetTargetColorSurface(0) == surface || camera->GetTargetDepthSurface() == surface)
        {
            NUVRA_ERROR_OBJ("Releasing render texture that is set as Camera.targetTexture!", id);
            camera->SetTargetTexture(nullptr);
        }
    }
}

void RenderManager::AddCameraRenderable(CameraRenderable* renderable, int32_t queue)
{
    // A multimap inserts after the entries of an equal key.
    m_Renderables.emplace(queue, renderable);
}

void RenderManager::RemoveCameraRenderable(CameraRenderable* renderable)
{
    // Drops every entry of the renderable, whatever its queue. `erase` returns the following
    // iterator, which keeps the walk valid.
    for (auto it = m_Renderables.begin(); it != m_Renderables.end();)
        it = it->second == renderable ? m_Renderables.erase(it) : std::next(it);
}

namespace
{
RenderManager* g_RenderManager = nullptr;

void RenderAllCameras()
{
    // These service functions test the pointer instead of calling `GetRenderManager`, so a player
    // loop callback does not create a manager.
    if (g_RenderManager == nullptr)
        return;
    g_RenderManager->RenderOffscreenCameras();
    g_RenderManager->RenderCameras();
}

void ClearAllCameraIntermediateRenderers()
{
    if (g_RenderManager != nullptr)
        g_RenderManager->ClearCameraIntermediateRenderers();
}

bool CurrentCameraView(Matrix4x4f& worldToCamera)
{
    const Camera* camera = g_RenderManager != nullptr ? g_RenderManager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    worldToCamera = camera->GetWorldToCameraMatrix();
    return true;
}

bool CurrentCameraMatrices(Matrix4x4f& worldToCamera, Matrix4x4f& cameraToWorld)
{
    const Camera* camera = g_RenderManager != nullptr ? g_RenderManager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    worldToCamera = camera->GetWorldToCameraMatrix();
    cameraToWorld = camera->GetCameraToWorldMatrix();
    return true;
}

void InstallRenderManagerPlayerLoopServices(bool install)
{
    DrawUtil::SetCurrentCameraViewSource(install ? &CurrentCameraView : nullptr);
    SetCurrentCameraMatricesSource(install ? &CurrentCameraMatrices : nullptr);
    // The whole struct is read, changed in two fields and written back, which preserves the
    // services installed by others.
    PlayerLoopServices services = GetPlayerLoopServices();
    services.renderCameras = install ? &RenderAllCameras : nullptr;
    services.clearCameraIntermediateRenderers = install ? &ClearAllCameraIntermediateRenderers : nullptr;
    SetPlayerLoopServices(services);
}
} // namespace

// Creates the manager when there is none, also after a cleanup; callers that must not trigger this
// use `GetRenderManagerPtr`.
RenderManager& GetRenderManager()
{
    if (g_RenderManager == nullptr)
        InitializeRenderManager();
    return *g_RenderManager;
}

RenderManager* GetRenderManagerPtr()
{
    return g_RenderManager;
}

void InitializeRenderManager()
{
    if (g_RenderManager != nullptr)
        return;
    g_RenderManager = new RenderManager();
    InstallRenderManagerPlayerLoopServices(true);
}

void CleanupRenderManager()
{
    // The services are withdrawn before the deletion, so the player loop holds no callbacks into a
    // manager that is being destroyed. With no manager, the whole call has no effect.
    if (g_RenderManager != nullptr)
        InstallRenderManagerPlayerLoopServices(false);
    delete g_RenderManager;
    g_RenderManager = nullptr;
}
} // namespace Nuvra
