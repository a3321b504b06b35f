// Test environment of the 2D physics tests: the engine core classes with the 2D module's, the
// message registry, a 2D physics manager and world, settings in their manager-context slot, a
// component that records the six 2D contact messages, and a scene that builds game objects and
// destroys them at the end (leaving the world empty for the next test).
#pragma once

#include "engine/core/Interfaces/IPhysics2D.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/physics2d/BoxCollider2D.h"
#include "engine/modules/physics2d/Collider2D.h"
#include "engine/modules/physics2d/CollisionListener2D.h"
#include "engine/modules/physics2d/Physics2DClassRegistration.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/Physics2DSettings.h"
#include "engine/modules/physics2d/Rigidbody2D.h"

#include <limits>
#include <string>
#include <vector>

inline constexpr float kInf = std::numeric_limits<float>::infinity();
inline constexpr int32_t kAllLayers = -1;

// Every 2D contact message a recorder received, as "<game object>:<message>:<other game object>".
inline std::vector<std::string>& ContactLog()
{
    static std::vector<std::string> log;
    return log;
}

// Records the 2D messages of its game object (class 298).
class ContactRecorder : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 298;
    ContactRecorder(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }

    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::Component::kClassID, "ContactRecorder", sizeof(ContactRecorder),
                      &ProduceObjectOfClass<ContactRecorder>, false);
    }
    static void Record(Nuvra::Object* receiver, const char* message, const char* other)
    {
        auto* self = static_cast<ContactRecorder*>(static_cast<Nuvra::Component*>(receiver));
        ContactLog().push_back(std::string(self->GetName()) + ":" + message + ":" + other);
        if (self->onMessage)
            self->onMessage(message);
    }
    static const char* OtherOfCollision(Nuvra::Object* receiver, MessageData& data)
    {
        const auto* record = static_cast<const ContactRecord2D*>(data.pointerValue);
        const Collider2D* other = record->flipped ? record->colliderB : record->colliderA;
        (void)receiver;
        return other->GetName();
    }
    static void RegisterMessages()
    {
        RegisterMessage(kClassID, kOnCollisionEnter2D, [](Nuvra::Object* o, int32_t, MessageData& d) {
            Record(o, "CollisionEnter", OtherOfCollision(o, d));
        }, kMessageArgumentCollision2D);
        RegisterMessage(kClassID, kOnCollisionStay2D, [](Nuvra::Object* o, int32_t, MessageData& d) {
            Record(o, "CollisionStay", OtherOfCollision(o, d));
        }, kMessageArgumentCollision2D);
        RegisterMessage(kClassID, kOnCollisionExit2D, [](Nuvra::Object* o, int32_t, MessageData& d) {
            Record(o, "CollisionExit", OtherOfCollision(o, d));
        }, kMessageArgumentCollision2D);
        auto other = [](MessageData& d) {
            return static_cast<Collider2D*>(static_cast<Nuvra::Object*>(d.pointerValue))->GetName();
        };
        (void)other;
        RegisterMessage(kClassID, kOnTriggerEnter2D, [](Nuvra::Object* o, int32_t, MessageData& d) {
            Record(o, "TriggerEnter", static_cast<Collider2D*>(static_cast<Nuvra::Object*>(d.pointerValue))->GetName());
        }, Collider2D::kClassID);
        RegisterMessage(kClassID, kOnTriggerStay2D, [](Nuvra::Object* o, int32_t, MessageData& d) {
            Record(o, "TriggerStay", static_cast<Collider2D*>(static_cast<Nuvra::Object*>(d.pointerValue))->GetName());
        }, Collider2D::kClassID);
        RegisterMessage(kClassID, kOnTriggerExit2D, [](Nuvra::Object* o, int32_t, MessageData& d) {
            Record(o, "TriggerExit", static_cast<Collider2D*>(static_cast<Nuvra::Object*>(d.pointerValue))->GetName());
        }, Collider2D::kClassID);
    }

    void (*onMessage)(const char*) = nullptr;
};

// Writes the stored fields of a body as loaded data would, bypassing the setters' clamps.
class Physics2DTestAccess
{
public:
    static void Set(Rigidbody2D& body, float mass, float drag, float gravity, uint8_t interpolate, uint8_t sleeping,
                    uint8_t detection)
    {
        body.m_Mass = mass;
        body.m_LinearDrag = drag;
        body.m_GravityScale = gravity;
        body.m_Interpolate = interpolate;
        body.m_SleepingMode = sleeping;
        body.m_CollisionDetection = detection;
    }
};

inline Physics2DSettings& EnsurePhysics2DTestEnvironment()
{
    static Physics2DSettings* settings = nullptr;
    if (settings != nullptr)
        return *settings;
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterPhysics2DClasses();
    // The graphics classes: cameras for the 2D ray tests, renderers for the colliders' fitting.
    if (FindClassByID(Mesh::kClassID) == nullptr)
        RegisterGfxClassCallbacks();
    RegisterClassCallback(ContactRecorder::kClassID, &ContactRecorder::RegisterClassRecord, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
    InitializeManagerContext();
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    SetIPhysics2D(new Physics2DManager());
    CallClassInitializationHooks();
    ContactRecorder::RegisterMessages();
    BuildMessageMasks();
    settings = static_cast<Physics2DSettings*>(
        Nuvra::Object::Produce(Physics2DSettings::kClassID, 0, kMemPhysics2D, kCreateObjectDefault));
    SetManagerInContext(ManagerContext::kPhysics2DSettings, settings);
    settings->Reset();
    settings->OnAfterLoad(0);
    return *settings;
}

// Builds game objects with 2D components; destroys them (newest first) at the end, puts the
// settings back to their defaults and runs a step so that the world holds no contacts.
class Physics2DScene
{
public:
    Physics2DScene() : settings(EnsurePhysics2DTestEnvironment())
    {
        settings.Reset();
        settings.OnAfterLoad(0);
        ContactLog().clear();
    }
    ~Physics2DScene()
    {
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
        m_Objects.clear();
        Step();
        ContactLog().clear();
    }

    Nuvra::GameObject& MakeObject(const char* name, Vector3f position = Vector3f(0, 0, 0),
                                  Nuvra::Transform* parent = nullptr)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        AddComponentWithClassID(*go, ContactRecorder::kClassID, nullptr, nullptr, nullptr);
        if (parent != nullptr)
            go->GetTransform().SetParent(parent);
        go->GetTransform().SetPosition(position);
        m_Objects.push_back(go->GetInstanceID());
        return *go;
    }
    template <class T>
    T& Add(Nuvra::GameObject& go)
    {
        return *static_cast<T*>(AddComponentWithClassID(go, T::kClassID, nullptr, nullptr, nullptr));
    }
    // A game object with a box collider of a size, and a dynamic body when asked.
    BoxCollider2D& MakeBox(const char* name, Vector3f position, Vector2f size, bool body)
    {
        Nuvra::GameObject& go = MakeObject(name, position);
        if (body)
            Add<Rigidbody2D>(go);
        BoxCollider2D& box = Add<BoxCollider2D>(go);
        box.SetSize(size);
        return box;
    }
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            GetPhysics2DManager()->FixedUpdate();
    }

    Physics2DSettings& settings;

private:
    std::vector<int32_t> m_Objects;
};
