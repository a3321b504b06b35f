// Test environment of the camera tests: the renderer test environment plus the Camera class's
// handlers, the camera's script messages ("OnPreCull", "OnWillRenderObject") delivered to the
// test listener of each game object, and a scene helper that makes cameras and renderers placed
// in the world.
#pragma once

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <functional>

// The camera's script messages reach the test listener of every game object (its handlers are
// registered with the renderer test environment).
using CameraScriptHook = VisibilityListener;

// Cameras and renderers in the world; everything is destroyed at the end and the render manager
// is left without cameras.
// A quality level with shadows, stable fit unless asked otherwise.
class ShadowQuality
{
public:
    explicit ShadowQuality(int projection = 1, float distance = 50.0f) : m_Quality(kMemBaseObject, kCreateObjectDefault)
    {
        m_Quality.Reset();
        // The current level after the reset is the last default one.
        Nuvra::QualitySetting& level = m_Quality.GetLevel(m_Quality.GetLevelCount() - 1);
        level.shadows = 1;
        level.shadowProjection = projection;
        level.shadowDistance = distance;
        previousQuality = GetManagerPtrFromContext(ManagerContext::kQualitySettings);
        SetManagerInContext(ManagerContext::kQualitySettings, &m_Quality);
    }
    ~ShadowQuality() { SetManagerInContext(ManagerContext::kQualitySettings, previousQuality); }
    Nuvra::QualitySetting& Level() { return m_Quality.GetLevel(m_Quality.GetLevelCount() - 1); }

private:
    Nuvra::QualitySettings m_Quality;
    Nuvra::Object* previousQuality = nullptr;
};

class CameraTestScene : public RendererTestScene
{
public:
    // Culling runs its jobs on a scheduler of two workers made for the test when none exists.
    CameraTestScene() : m_OwnsScheduler(GetJobScheduler() == nullptr)
    {
        EnsureRendererTestEnvironment();
        if (m_OwnsScheduler)
            CreateJobScheduler(2);
    }
    ~CameraTestScene()
    {
        DestroyObjects();
        if (m_OwnsScheduler)
            DestroyJobScheduler();
    }

    // A camera at `position` looking down +Z (the transform's identity rotation), drawing into a
    // 128 x 128 surface.
    Nuvra::Camera& MakeCamera(const char* name, const Vector3f& position = Vector3f(0, 0, 0), float depth = 0.0f,
                              bool active = true)
    {
        Nuvra::GameObject& go = MakeGameObject(name, active);
        go.GetTransform().SetPosition(position);
        auto& camera = Add<Nuvra::Camera>(go);
        camera.SetDepth(depth);
        SetTargetSize(camera, 128, 128);
        return camera;
    }
    // Points the camera at a colour surface of the given size (not the back buffer).
    void SetTargetSize(Nuvra::Camera& camera, int width, int height)
    {
        m_Surface.width = width;
        m_Surface.height = height;
        RenderSurfaceBase* color = &m_Surface;
        camera.SetTargetBuffers(nullptr, 1, &color, &m_Depth, nullptr);
    }
    // The supported-message bit of "OnWillRenderObject".
    static constexpr uint32_t kWillRenderObjectMessageBit = 16;

    static CameraScriptHook& Hook(Nuvra::GameObject& go) { return *go.QueryComponentExact<CameraScriptHook>(); }
    static CameraScriptHook& Hook(Nuvra::Component& component) { return Hook(component.GetGameObject()); }
    // A counting renderer (unit box) with a script hook at `position` in `layer`.
    CountingRenderer& MakeRendererAt(const char* name, const Vector3f& position, int layer = 0)
    {
        Nuvra::GameObject& go = MakeGameObject(name);
        go.GetTransform().SetPosition(position);
        go.SetLayer(uint32_t(layer));
        Hook(go).supportedMessages = kWillRenderObjectMessageBit;
        return Add<CountingRenderer>(go);
    }

private:
    bool m_OwnsScheduler;
    RenderSurfaceBase m_Surface;
    RenderSurfaceBase m_Depth;
};
