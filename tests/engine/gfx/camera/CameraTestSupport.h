// Test environment of the camera tests: the renderer test environment plus the Camera class and
// a script stand-in (class 298) whose "OnPreCull" and "OnWillRenderObject" run a test's function,
// and a scene helper that makes cameras and renderers placed in the world.
#pragma once

#include "engine/core/Objects/Behaviour.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/gfx/device/GfxDeviceTypes.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <functional>

class CameraScriptHook : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 298;
    CameraScriptHook(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }

    std::function<void()> onPreCull;
    std::function<void()> onWillRenderObject;
    int willRenderObjectCalls = 0;

    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::Component::kClassID, "CameraScriptHook", sizeof(CameraScriptHook),
                      &ProduceObjectOfClass<CameraScriptHook>, false);
    }
    static void RegisterMessages()
    {
        RegisterMessage(
            kClassID, kOnPreCull,
            [](Nuvra::Object* o, int32_t, MessageData&) {
                auto* self = static_cast<CameraScriptHook*>(static_cast<Nuvra::Component*>(o));
                if (self->onPreCull)
                    self->onPreCull();
            },
            kMessageArgumentNone);
        RegisterMessage(
            kClassID, kOnWillRenderObject,
            [](Nuvra::Object* o, int32_t, MessageData&) {
                auto* self = static_cast<CameraScriptHook*>(static_cast<Nuvra::Component*>(o));
                ++self->willRenderObjectCalls;
                if (self->onWillRenderObject)
                    self->onWillRenderObject();
            },
            kMessageArgumentNone);
    }
};

inline void EnsureCameraTestEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    EnsureRendererTestEnvironment();
    RegisterClassCallback(CameraScriptHook::kClassID, &CameraScriptHook::RegisterClassRecord, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
    Nuvra::Camera::InitializeClass();
    CameraScriptHook::RegisterMessages();
    BuildMessageMasks();
    ready = true;
}

// Cameras and renderers in the world; everything is destroyed at the end and the render manager
// is left without cameras.
class CameraTestScene : public RendererTestScene
{
public:
    CameraTestScene() { EnsureCameraTestEnvironment(); }

    // A camera at `position` looking down +Z (the transform's identity rotation), drawing into a
    // 128 x 128 surface.
    Nuvra::Camera& MakeCamera(const char* name, const Vector3f& position = Vector3f(0, 0, 0), float depth = 0.0f,
                              bool active = true)
    {
        Nuvra::GameObject& go = MakeGameObject(name, active);
        go.GetTransform().SetPosition(position);
        Add<CameraScriptHook>(go);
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
    static CameraScriptHook& Hook(Nuvra::Component& component)
    {
        return *component.GetGameObject().QueryComponentExact<CameraScriptHook>();
    }
    // A counting renderer (unit box) with a script hook at `position` in `layer`.
    CountingRenderer& MakeRendererAt(const char* name, const Vector3f& position, int layer = 0)
    {
        Nuvra::GameObject& go = MakeGameObject(name);
        go.GetTransform().SetPosition(position);
        go.SetLayer(uint32_t(layer));
        Add<CameraScriptHook>(go);
        return Add<CountingRenderer>(go);
    }

private:
    RenderSurfaceBase m_Surface;
    RenderSurfaceBase m_Depth;
};
