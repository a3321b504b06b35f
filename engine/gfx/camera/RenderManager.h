// `Nuvra::RenderManager`: the one render manager of the engine, reached by `GetRenderManager`.
// It knows the camera being rendered (none outside a camera's render) and the cameras that
// draw into render surfaces. Main thread only.
//
// Cameras are not built yet: the camera list stays empty and the current camera null, so
// `ReleaseCamerasTargeting` finds no camera to detach. The camera component fills both.
#pragma once

struct RenderSurfaceBase;

namespace Nuvra
{
class Camera;

class RenderManager
{
public:
    // The camera being rendered, or null.
    Camera* GetCurrentCamera() const { return m_CurrentCamera; }
    void SetCurrentCamera(Camera* camera) { m_CurrentCamera = camera; }

    // Detaches every camera whose target colour or depth surface is `surface`, with the error
    // "Releasing render texture that is set as Camera.targetTexture!" for each. A null surface
    // matches nothing.
    void ReleaseCamerasTargeting(const RenderSurfaceBase* surface);

private:
    Camera* m_CurrentCamera = nullptr;
};

// The process-wide render manager. The graphics settings' class initialisation creates it
// (`InitializeRenderManager`) and its class clean-up destroys it (`CleanupRenderManager`); code
// that runs without the class hooks (tools, tests) gets it made on first use.
RenderManager& GetRenderManager();
// Null while none exists.
RenderManager* GetRenderManagerPtr();
void InitializeRenderManager();
void CleanupRenderManager();
} // namespace Nuvra
