// Test environment of the physics module: a job scheduler without workers (the waiting thread runs
// the kit's tasks), the core, graphics and physics classes, the kit started, a
// physics manager installed in its manager slot, and a listener component (class 299) that
// records the physics messages its game object receives and declares the message bits a script
// with those handlers would. `PhysicsTestScene` destroys what a test made and steps nothing by
// itself.
#pragma once

#include "engine/core/Jobs/JobScheduler.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageIdentifier.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/gfx/mesh/Mesh.h"
#include "engine/modules/physics/CharacterController.h"
#include "engine/modules/physics/Collider.h"
#include "engine/modules/physics/PhysicMaterial.h"
#include "engine/modules/physics/PhysicsClassRegistration.h"
#include "engine/modules/physics/PhysicsKitGlue.h"
#include "engine/modules/physics/PhysicsManager.h"
#include "engine/modules/physics/PrimitiveColliders.h"
#include "engine/modules/physics/Rigidbody.h"
#include "engine/modules/physics/TerrainCollider.h"
#include "engine/modules/terrain/TerrainManager.h"
#include "tools/physics/PhysicsFixtures.h"
#include "engine/core/Objects/PlayerLoop.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tests/engine/scripting/LogCapture.h"

#include <cmath>
#include <string>
#include <vector>

// One received message. The handlers fill it by position in braces, so the order of the fields
// matters, and fields left off the end keep their defaults. `destroyForbidden` is thus meaningful
// only for trigger and collision messages, whose handlers pass it.
struct PhysicsMessage
{
    std::string receiver;
    std::string message;
    // The other collider's game object (triggers) or the record's other side (collisions).
    std::string other;
    // Filled from the collision record; the other kinds of message leave it at 0.
    size_t contacts = 0;
    // The velocity's y of "OnDidVelocityChange", the force of "OnJointBreak".
    float value = 0;
    // Whether destroying a component at once was refused while the message ran.
    bool destroyForbidden = false;
};

// The single log that handlers append to and tests read. It is returned by reference so that a
// test can clear it between two phases.
inline std::vector<PhysicsMessage>& PhysicsMessageLog()
{
    static std::vector<PhysicsMessage> log;
    return log;
}

// A component that stands in for a script. Its handlers are static and write to the shared log,
// while the mask of wanted messages belongs to the instance and can change during a test.
class PhysicsListener : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 299;
    PhysicsListener(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    uint32_t GetSupportedMessages() override { return supportedMessages; }
    // Replaces the mask instead of adding to it: after `Want(2)`, a `Want(3)` leaves 3, and
    // `Want(0x200)` would drop both collision bits.
    void Want(uint32_t mask)
    {
        supportedMessages = mask;
        // The game object has to gather its components' masks again, or a change made after the
        // component was added would go unnoticed.
        GetGameObject().UpdateSupportedMessages();
    }

    uint32_t supportedMessages = 0;

    static void RegisterClassRecord()
    {
        RegisterClass(kClassID, Nuvra::Component::kClassID, "PhysicsListener", sizeof(PhysicsListener),
                      &ProduceObjectOfClass<PhysicsListener>, false);
    }
    // Here the message's pointer is the other side's collider. Names are copied into the log, so
    // entries stay readable after the objects are destroyed.
    static void RecordTrigger(Nuvra::Object* receiver, const char* name, MessageData& data)
    {
        auto* self = static_cast<Nuvra::Component*>(receiver);
        auto* other = static_cast<Collider*>(data.pointerValue);
        // The destroy flag is sampled inside the handler, since tests check that it holds during
        // delivery and is lifted after the step.
        PhysicsMessageLog().push_back(
            {self->GetName(), name, other != nullptr ? other->GetName() : "", 0, 0, IsImmediateDestroyDisallowed()});
    }
    // Here the pointer is a collision record, not a collider: the other side's name and the number
    // of contact points are both taken from it while the handler runs.
    static void RecordCollision(Nuvra::Object* receiver, const char* name, MessageData& data)
    {
        auto* self = static_cast<Nuvra::Component*>(receiver);
        auto* record = static_cast<Collision*>(data.pointerValue);
        Collider* other = record->GetOtherCollider();
        PhysicsMessageLog().push_back({self->GetName(), name, other != nullptr ? other->GetName() : "",
                                       record->contacts.size(), 0, IsImmediateDestroyDisallowed()});
    }
    // Attaches one recording handler per message to the listener's class. The last argument of a
    // registration names the kind of data the message carries, and the handler's cast of
    // `pointerValue` has to match it.
    static void RegisterMessages()
    {
        RegisterMessage(
            kClassID, kOnTriggerEnter,
            [](Nuvra::Object* o, int32_t, MessageData& d) { RecordTrigger(o, "OnTriggerEnter", d); }, Collider::kClassID);
        RegisterMessage(
            kClassID, kOnTriggerStay,
            [](Nuvra::Object* o, int32_t, MessageData& d) { RecordTrigger(o, "OnTriggerStay", d); }, Collider::kClassID);
        RegisterMessage(
            kClassID, kOnTriggerExit,
            [](Nuvra::Object* o, int32_t, MessageData& d) { RecordTrigger(o, "OnTriggerExit", d); }, Collider::kClassID);
        RegisterMessage(
            kClassID, kOnControllerColliderHit,
            [](Nuvra::Object* o, int32_t, MessageData& d) {
                auto* self = static_cast<Nuvra::Component*>(o);
                auto* hit = static_cast<ControllerHitRecord*>(d.pointerValue);
                // Both the hit record and its collider may be null, in which case the other side's
                // name is left empty.
                PhysicsMessageLog().push_back({self->GetName(), "OnControllerColliderHit",
                                               hit != nullptr && hit->collider != nullptr ? hit->collider->GetName() : "",
                                               0});
            },
            kMessageArgumentScriptObject);
        RegisterMessage(
            kClassID, kOnDidVelocityChange,
            [](Nuvra::Object* o, int32_t, MessageData& d) {
                auto* self = static_cast<Nuvra::Component*>(o);
                const auto* velocity = static_cast<const Vector3f*>(d.pointerValue);
                // A missing velocity is logged as NaN, which fails any ordering or nearness check,
                // whereas 0 could pass for a real speed.
                PhysicsMessageLog().push_back(
                    {self->GetName(), "OnDidVelocityChange", "", 0, velocity != nullptr ? velocity->y : NAN});
            },
            kMessageArgumentVelocityChange);
        RegisterMessage(
            kClassID, kOnParticleCollision,
            [](Nuvra::Object* o, int32_t, MessageData& d) {
                // The other side is a game object here and not a collider, in line with the class
                // ID given at the end of this registration.
                auto* other = static_cast<Nuvra::GameObject*>(d.pointerValue);
                PhysicsMessageLog().push_back({static_cast<Nuvra::Component*>(o)->GetName(), "OnParticleCollision",
                                               other != nullptr ? other->GetName() : "", 0});
            },
            Nuvra::GameObject::kClassID);
        RegisterMessage(
            kClassID, kOnJointBreak,
            [](Nuvra::Object* o, int32_t, MessageData& d) {
                auto* self = static_cast<Nuvra::Component*>(o);
                // The force travels in the message data itself, so no pointer is read.
                PhysicsMessageLog().push_back({self->GetName(), "OnJointBreak", "", 0, d.floatValue});
            },
            kMessageArgumentFloat);
        RegisterMessage(
            kClassID, kOnCollisionEnter,
            [](Nuvra::Object* o, int32_t, MessageData& d) { RecordCollision(o, "OnCollisionEnter", d); },
            kMessageArgumentCollision);
        RegisterMessage(
            kClassID, kOnCollisionStay,
            [](Nuvra::Object* o, int32_t, MessageData& d) { RecordCollision(o, "OnCollisionStay", d); },
            kMessageArgumentCollision);
        RegisterMessage(
            kClassID, kOnCollisionExit,
            [](Nuvra::Object* o, int32_t, MessageData& d) { RecordCollision(o, "OnCollisionExit", d); },
            kMessageArgumentCollision);
    }
};

// A time manager on a fake clock: every `PhysicsTestClock::Frame` is a 0.02 s frame.
struct PhysicsTestClock
{
    // Starts above zero and only grows through `Advance`, so time in the tests doesn't depend on
    // the real clock.
    static inline double now = 10.0;
    static double Now() { return now; }
    // Creates the time manager on first use and installs it in its manager slot. The pointer is
    // set before the two `Frame` calls because they come back here through `Advance`; by then it
    // is no longer null, so the creation isn't entered again.
    static Nuvra::TimeManager& Time()
    {
        static Nuvra::TimeManager* time = nullptr;
        if (time == nullptr)
        {
            time = new Nuvra::TimeManager(kMemBaseObject, kCreateObjectDefault);
            time->SetRealTimeSource(&Now);
            time->Reset();
            time->ResetTime(true);
            SetManagerInContext(ManagerContext::kTimeManager, time);
            Frame();
            Frame();
        }
        return *time;
    }
    static void Frame() { Advance(0.02); }
    static void Advance(double seconds)
    {
        // The clock moves before `Update`, which reads it through `Now`.
        now += seconds;
        Time().Update();
        // Takes all fixed steps that have come due, so less than one fixed step remains. The
        // condition does the work, hence the empty body. No physics runs here; a test calls `Step`
        // for that.
        while (Time().StepFixedTime())
        {
        }
    }
};

// Sets up the process once and returns the same manager afterwards. The order matters: class
// callbacks, class registry, message registry, the classes' own initialization, the listener's
// handlers, the message masks, and then the manager.
inline PhysicsManager& EnsurePhysicsTestEnvironment()
{
    static PhysicsManager* manager = nullptr;
    if (manager != nullptr)
        return *manager;
    // These three checks let the setup run in a process where other test code has already made the
    // scheduler or registered the core or graphics classes.
    if (GetJobScheduler() == nullptr)
        CreateJobScheduler(0);
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    if (FindClassByID(Mesh::kClassID) == nullptr)
        RegisterGfxClassCallbacks();
    RegisterPhysicsClassCallbacks();
    RegisterClassCallback(PhysicsListener::kClassID, &PhysicsListener::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterPhysicsFixtureClasses();
    // The terrain classes and the terrain collider, for the terrain collider's tests.
    Nuvra::RegisterTerrainClassCallbacks();
    RegisterTerrainPhysicsModule();
    InitializeClassRegistry();
    // A negative ID means the message registry hasn't numbered the messages yet.
    if (kOnTransformChanged.messageID < 0)
        InitializeMessageRegistry();
    Nuvra::GameObject::InitializeClass();
    // The behaviour managers, for the constant force's fixed-update pass.
    Nuvra::Behaviour::InitializeClass();
    Collider::InitializeClass();
    Rigidbody::InitializeClass();
    PhysicMaterial::InitializeClass();
    CharacterController::InitializeClass();
    TerrainCollider::InitializeClass();
    PhysicsListener::RegisterMessages();
    // The masks are built from the registered handlers, so this follows the last registration, the
    // listener's.
    BuildMessageMasks();
    PhysicsManager::InitializeClass();
    manager = static_cast<PhysicsManager*>(
        Nuvra::Object::Produce(PhysicsManager::kClassID, 0, kMemDefault, kCreateObjectDefault));
    // The manager is in its slot before `OnAfterLoad` runs, so code that looks it up there finds
    // it.
    SetManagerInContext(ManagerContext::kPhysicsManager, manager);
    manager->OnAfterLoad(0);
    PhysicsTestClock::Time();
    Nuvra::CreateTerrainManager();
    return *manager;
}

// Owns the game objects of one test, while the physics manager is shared by all scenes. Settings
// its destructor doesn't reset, such as gravity, must be put back by the test that changes them.
class PhysicsTestScene
{
public:
    PhysicsTestScene() : manager(EnsurePhysicsTestEnvironment()) { PhysicsMessageLog().clear(); }
    ~PhysicsTestScene()
    {
        // Goes backwards, so a child made after its parent is destroyed first. IDs are kept
        // instead of pointers because an object may already be gone, and its lookup then gives
        // null and is skipped.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(*it))
                DestroyObjectHighLevel(object, true);
        // Lets the kit report the lost pairs of the destroyed shapes, then forgets the messages.
        manager.SimulateStep(0.02f);
        PhysicsMessageLog().clear();
        // Query and layer settings live in the shared manager and would otherwise carry over into
        // the next test.
        manager.SetQueriesHitTriggers(true);
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b)
                manager.IgnoreLayerCollision(a, b, false);
    }

    Nuvra::GameObject& MakeGameObject(const char* name, const Vector3f& position, Nuvra::GameObject* parent = nullptr,
                                      bool listener = true)
    {
        Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, true, 0, nullptr);
        // The transform comes first, since parenting and positioning below both need it.
        AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        if (listener)
            AddComponentWithClassID(*go, PhysicsListener::kClassID, nullptr, nullptr, nullptr);
        if (parent != nullptr)
            go->GetTransform().SetParent(parent->GetTransformPtr());
        // Set after the parent, so `position` is a world position whatever the parent's own pose
        // is.
        go->GetTransform().SetPosition(position);
        m_Objects.push_back(go->GetInstanceID());
        return *go;
    }
    template <class T>
    T& Add(Nuvra::GameObject& go)
    {
        // The result is dereferenced unchecked, so the class must be registered and allowed on the
        // object.
        return *static_cast<T*>(AddComponentWithClassID(go, T::kClassID, nullptr, nullptr, nullptr));
    }
    // Works only for objects made with `listener` true; without the component the lookup has
    // nothing to dereference.
    static PhysicsListener& Listener(Nuvra::GameObject& go) { return *go.QueryComponentExact<PhysicsListener>(); }
    void Step(int count)
    {
        // Steps the manager directly and leaves `PhysicsTestClock` where it is.
        for (int i = 0; i < count; ++i)
            manager.SimulateStep(0.02f);
    }
    static std::vector<std::string> Messages(const std::string& receiver)
    {
        std::vector<std::string> out;
        // Keeps the order of arrival and yields texts such as "OnTriggerEnter:Zone". A message
        // without another side ends in the bare colon.
        for (const PhysicsMessage& m : PhysicsMessageLog())
            if (m.receiver == receiver)
                out.push_back(m.message + ":" + m.other);
        return out;
    }

    PhysicsManager& manager;

private:
    std::vector<int32_t> m_Objects;
};

// How many captured messages read exactly `text`.
inline int CountMessages(const LogCapture& capture, const std::string& text)
{
    int count = 0;
    for (const CapturedMessage& m : capture.Messages())
        if (m.text == text)
            ++count;
    return count;
}

// The world plays while it lives.
class WorldPlaying
{
public:
    // The earlier state is remembered and not assumed to be false, so nested instances restore it
    // correctly.
    WorldPlaying() : m_Previous(IsWorldPlaying()) { SetIsWorldPlaying(true); }
    ~WorldPlaying() { SetIsWorldPlaying(m_Previous); }

private:
    bool m_Previous;
};

// Reads path 1 of serialized-file bytes into a new object of the class.
template <class T>
inline T* ReadRecordBytes(std::vector<uint8_t> bytes)
{
    // `bytes` is taken by value, so the buffer the reader points into lives until the file has
    // been released. The result is null if the file doesn't open; otherwise the new object is the
    // caller's to destroy.
    SerializedFile* file = new SerializedFile();
    T* copy = nullptr;
    if (file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "record", ResourceImageGroup(), 0, 0,
                             -1) == 0)
    {
        copy = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
        file->ReadObject(1, 1, false, *copy);
    }
    file->Release();
    return copy;
}

template <class T>
inline T* Produce()
{
    // The object is recorded in no scene, so the caller destroys it, as the material tests do with
    // `DestroySingleObject`.
    return static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
}
