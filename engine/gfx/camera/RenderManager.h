// `Nuvra::RenderManager`: the one render manager of the engine, reached by `GetRenderManager`.
// It keeps the active cameras in two lists ordered by ascending depth (on-screen cameras, and
// off-screen cameras: those with a target texture), among equal depths the most recently added
// last; it culls them once a frame through `RenderOffscreenCameras` and `RenderCameras`, queuing
// the list changes that arrive meanwhile until the last camera of that entry point is done
// (removals applied before additions). It remembers the camera being culled or rendered and keeps
// the queue-ordered table of extra scene renderables the render loops draw between queues.
//
// Cameras are kept by instance ID and resolved on use; a listed camera whose object no longer
// exists is skipped and stays listed until it is removed. Main thread only.
#pragma once

#include "engine/core/Objects/BehaviourListNode.h"

#include <cstdint>
#include <list>
#include <map>

class CullResults;
struct RenderSurfaceBase;
namespace Marliq
{
class PropertySheet;
}

namespace Nuvra
{
class Camera;

// A scene renderable drawn by the render loops when their drawing reaches its queue (halos,
// projectors).
class CameraRenderable
{
public:
    virtual ~CameraRenderable() = default;
    // Draws for the camera when its loop reaches `queue`, with the camera's culling results (null
    // when the loop has none) and the global property sheet; nothing here.
    virtual void RenderRenderable(int32_t, Camera&, const CullResults*, Marliq::PropertySheet&) {}
};

// Calls a behaviour's script "OnRenderObject" (installed by the scripting layer).
using OnRenderObjectInvoker = void (*)(Behaviour& behaviour);

class RenderManager
{
public:
    using CameraList = std::list<int32_t>;
    using Renderables = std::multimap<int32_t, CameraRenderable*>;

    RenderManager();
    ~RenderManager();
    RenderManager(const RenderManager&) = delete;
    RenderManager& operator=(const RenderManager&) = delete;

    // The camera being culled or rendered, or null (also when its object no longer exists).
    Camera* GetCurrentCamera() const;
    void SetCurrentCamera(Camera* camera);

    // Lists the camera at its depth in the on- or off-screen list (queued while cameras render).
    void AddCamera(Camera* camera);
    // Unlists the camera (queued while cameras render); a current camera hands over to the first
    // on-screen camera, or to none.
    void RemoveCamera(Camera* camera);
    // The queued removals, then the queued additions, in queue order.
    void AddRemoveCamerasDelayed();

    // Culls every off-screen camera, front to back.
    void RenderOffscreenCameras();
    // Culls every on-screen camera of display 0, front to back, between the renderer scene's
    // rebuild and its deferred removals.
    void RenderCameras();

    // Recomputes the aspect of every on-screen camera whose aspect is implicit.
    void UpdateCameraAspects();
    // The renderer scene's dirty bounds, then the one-frame intermediate renderers of every
    // off-screen and then every on-screen camera.
    void ClearCameraIntermediateRenderers();
    // Detaches every off-screen camera whose first target colour surface or target depth surface
    // is `surface`, with the error "Releasing render texture that is set as
    // Camera.targetTexture!" for each; a null surface matches nothing.
    void OnRenderSurfaceReleased(const RenderSurfaceBase* surface);

    // After the entries of the same queue.
    void AddCameraRenderable(CameraRenderable* renderable, int32_t queue);
    // Every entry of the renderable.
    void RemoveCameraRenderable(CameraRenderable* renderable);
    const Renderables& GetRenderables() const { return m_Renderables; }

    // The behaviours whose script receives "OnRenderObject": a node links at the front; unlinking
    // the node (`BehaviourListNode::Unlink`) leaves the list.
    void AddOnRenderObject(BehaviourListNode& node);
    // Calls every linked behaviour once, front to back, through the installed invoker; the list
    // is detached while it is walked and each node re-linked before its call, so calls may unlink
    // any node.
    void InvokeOnRenderObject();
    static void SetOnRenderObjectInvoker(OnRenderObjectInvoker invoker);

    const CameraList& GetOnscreenCameras() const { return m_Cameras; }
    const CameraList& GetOffscreenCameras() const { return m_OffscreenCameras; }
    bool IsInsideRenderOrCull() const { return m_InsideRenderOrCull; }

private:
    // Culls one camera into a culling-results record of its own, renders it (flags 2) when it is
    // still enabled, and waits for the record's jobs; through the installed VR device when the
    // camera renders through it.
    void CullAndRenderCamera(Camera& camera);

    int32_t m_CurrentCamera = 0;
    CameraList m_Cameras;
    CameraList m_OffscreenCameras;
    CameraList m_CamerasToAdd;
    CameraList m_CamerasToRemove;
    bool m_InsideRenderOrCull = false;
    Renderables m_Renderables;
    BehaviourListNode m_OnRenderObjectCallbacks;
};

// The process-wide render manager. The graphics settings' class initialisation creates it
// (`InitializeRenderManager`, which also gives the player loop its camera step: the off-screen
// cameras, then the on-screen ones) and its class clean-up destroys it (`CleanupRenderManager`,
// taking the step back); code that runs without the class hooks (tools, tests) gets it made on
// first use.
RenderManager& GetRenderManager();
// Null while none exists.
RenderManager* GetRenderManagerPtr();
void InitializeRenderManager();
void CleanupRenderManager();
} // namespace Nuvra
