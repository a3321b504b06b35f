// Test environment of the renderer tests: the engine core and graphics classes, the message IDs
// and masks (the renderer's, camera's and light's handlers, built once), a recording component for the visibility
// messages (class 297) and a renderer whose
// updates and bounds refreshes are counted (class 296), plus game-object and mesh helpers.
#pragma once

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/lighting/Halo.h"
#include "engine/gfx/lighting/LensFlare.h"
#include "engine/gfx/lighting/Light.h"
#include "engine/gfx/lighting/Projector.h"
#include "engine/gfx/renderers/RendererScene.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/LODGroup.h"
#include "engine/gfx/renderers/MeshFilter.h"
#include "engine/gfx/renderers/MeshRenderer.h"
#include "engine/gfx/renderers/Renderer.h"

#include <functional>
#include <string>
#include <vector>

// Every visibility message and object event of the test renderers, in order.
inline std::vector<std::string>& RendererEventLog()
{
    static std::vector<std::string> log;
    return log;
}

// Records "OnBecameVisible" and "OnBecameInvisible" as "<game object>:visible" / ":invisible".
// Tests of cameras also give it the script messages a camera sends (see CameraTestSupport.h) and
// the supported-message bits a script would declare.
class VisibilityListener : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 297;
    VisibilityListener(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    uint32_t GetSupportedMessages() override { return supportedMessages; }

    uint32_t supportedMessages = 0;
    std::function<void()> onPreCull;
    std::function<void()> onWillRenderObject;
    int willRenderObjectCalls = 0;

    static void Record(Nuvra::Object* receiver, const char* what)
    {
        Nuvra::Component* self = static_cast<Nuvra::Component*>(receiver);
        RendererEventLog().push_back(std::string(self->GetName()) + ":" + what);
    }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::Component::kClassID, "VisibilityListener", sizeof(VisibilityListener),
                      &ProduceObjectOfClass<VisibilityListener>, false);
    }
    static void RegisterMessages()
    {
        RegisterMessage(
            kClassID, kOnBecameVisible, [](Nuvra::Object* o, int32_t, MessageData&) { Record(o, "visible"); },
            kMessageArgumentNone);
        RegisterMessage(
            kClassID, kOnBecameInvisible, [](Nuvra::Object* o, int32_t, MessageData&) { Record(o, "invisible"); },
            kMessageArgumentNone);
        RegisterMessage(
            kClassID, kOnPreCull,
            [](Nuvra::Object* o, int32_t, MessageData&) {
                auto* self = static_cast<VisibilityListener*>(static_cast<Nuvra::Component*>(o));
                if (self->onPreCull)
                    self->onPreCull();
            },
            kMessageArgumentNone);
        RegisterMessage(
            kClassID, kOnWillRenderObject,
            [](Nuvra::Object* o, int32_t, MessageData&) {
                auto* self = static_cast<VisibilityListener*>(static_cast<Nuvra::Component*>(o));
                ++self->willRenderObjectCalls;
                if (self->onWillRenderObject)
                    self->onWillRenderObject();
            },
            kMessageArgumentNone);
    }
};

// A renderer with a fixed local box that counts its updates and local-bounds refreshes and may
// link itself again from its update (as renderers with per-frame geometry do).
class CountingRenderer : public Renderer
{
public:
    static constexpr int32_t kClassID = 296;
    CountingRenderer(MemLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    void Render(int subset, const ChannelMap&) override
    {
        ++renders;
        lastSubset = subset;
    }
    void UpdateLocalAABB() override
    {
        ++boundsRefreshes;
        m_TransformInfo.localAABB = localBox;
    }
    void UpdateRenderer() override
    {
        ++updates;
        if (onUpdate)
            onUpdate();
        Renderer::UpdateRenderer();
        if (relinkOnUpdate)
            SetPendingUpdate(true);
    }
    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Renderer::kClassID, "CountingRenderer", sizeof(CountingRenderer),
                      &ProduceObjectOfClass<CountingRenderer>, false);
    }

    AABB localBox = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    int updates = 0;
    int boundsRefreshes = 0;
    int renders = 0;
    int lastSubset = -1;
    bool relinkOnUpdate = false;
    std::function<void()> onUpdate;
};

inline void RegisterRendererTestClassRecords()
{
    VisibilityListener::RegisterClassRecord();
    CountingRenderer::RegisterClassRecord();
}

// Classes, message IDs, handlers and masks, once per process.
inline void EnsureRendererTestEnvironment()
{
    static bool ready = false;
    if (ready)
        return;
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    if (FindClassByID(Renderer::kClassID) == nullptr)
        RegisterGfxClassCallbacks();
    RegisterClassCallback(VisibilityListener::kClassID, &RegisterRendererTestClassRecords, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    Renderer::InitializeClass();
    MeshFilter::InitializeClass();
    LODGroup::InitializeClass();
    Nuvra::Camera::InitializeClass();
    Light::InitializeClass();
    Halo::InitializeClass();
    LensFlare::InitializeClass();
    Projector::InitializeClass();
    VisibilityListener::RegisterMessages();
    BuildMessageMasks();
    ready = true;
}

// Collects what the tests create and destroys it at the end; the renderer lists and the scene are
// left empty.
class RendererTestScene
{
public:
    RendererTestScene()
    {
        EnsureRendererTestEnvironment();
        RendererEventLog().clear();
    }
    ~RendererTestScene() { DestroyObjects(); }
    // Destroys what the test created, newest first (a second call finds nothing left).
    void DestroyObjects()
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
        m_Objects.clear();
        FlushPendingRendererUpdates(true);
        RendererEventLog().clear();
    }

    // A game object with a Transform and a visibility listener.
    Nuvra::GameObject& MakeGameObject(const char* name, bool active = true)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, active, 0, nullptr);
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        AddComponentWithClassID(*go, VisibilityListener::kClassID, nullptr, nullptr, nullptr);
        m_Objects.push_back(go->GetInstanceID());
        return *go;
    }
    template <class T>
    T& Add(Nuvra::GameObject& go)
    {
        return *static_cast<T*>(AddComponentWithClassID(go, T::kClassID, nullptr, nullptr, nullptr));
    }
    // The low-level destruction of a component (no deactivation), after it left its game object.
    static void DestroyDetached(Nuvra::Component& component)
    {
        Nuvra::GameObject& go = component.GetGameObject();
        go.RemoveComponentAtIndex(go.GetComponentIndex(&component));
        DestroySingleObject(&component);
    }
    // A game object carrying a counting renderer.
    CountingRenderer& MakeRenderer(const char* name, bool active = true)
    {
        return Add<CountingRenderer>(MakeGameObject(name, active));
    }
    // A mesh of `boxes.size()` submeshes, submesh i an 8-vertex box with the given centre and extent
    // (its bounds computed from the vertices).
    Mesh& MakeMesh(const std::vector<AABB>& boxes)
    {
        auto* mesh = static_cast<Mesh*>(Nuvra::Object::Produce(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        std::vector<Vector3f> positions;
        for (const AABB& box : boxes)
            for (int corner = 0; corner < 8; ++corner)
                positions.push_back(box.m_Center + Vector3f(corner & 1 ? box.m_Extent.x : -box.m_Extent.x,
                                                            corner & 2 ? box.m_Extent.y : -box.m_Extent.y,
                                                            corner & 4 ? box.m_Extent.z : -box.m_Extent.z));
        mesh->SetVertices(positions.data(), uint32_t(positions.size()));
        mesh->SetSubMeshCount(int(boxes.size()), false);
        for (size_t i = 0; i < boxes.size(); ++i)
        {
            const uint16_t v = uint16_t(i * 8);
            const uint16_t indices[] = {v, uint16_t(v + 1), uint16_t(v + 2), uint16_t(v + 4), uint16_t(v + 5),
                                        uint16_t(v + 7)};
            mesh->SetSubMeshIndices16(indices, 6, int(i), kPrimitiveTriangles);
        }
        mesh->RecalculateBounds();
        m_Objects.push_back(mesh->GetInstanceID());
        return *mesh;
    }

private:
    std::vector<int32_t> m_Objects;
};
