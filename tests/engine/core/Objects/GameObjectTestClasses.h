// Component classes for the game-object tests: stand-ins with the class IDs and names the
// component rule tables use (Rigidbody, BoxCollider, audio classes ...) and a recording
// component (ID 299), plus helpers that build game objects with Transforms.
#pragma once

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/ComponentRequirement.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "tests/engine/core/Objects/ObjectTestClasses.h"

#include <pthread.h>

#include <functional>
#include <string>
#include <vector>

// A concrete component class with a fixed ID and name over a chosen base.
template <int32_t ID, class Base = Nuvra::Component>
class TestComponentOf : public Base
{
public:
    // Has to equal the ID in the class's row in RegisterGameObjectTestClassRecords. The base class
    // recorded there can differ from the C++ base: TestBoxCollider derives directly from
    // Component, yet its record names 56 as base, and class queries follow the record.
    static constexpr int32_t kClassID = ID;
    TestComponentOf(MemLabel label, ObjectCreationMode mode) : Base(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
};

// Records its life events into one shared log as "<game object name>:<event>".
class RecordingComponent : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 299;
    RecordingComponent(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    // Counts destructions and notes the name of the thread that ran each one, so a test can tell
    // where an object was deleted as well as whether it was.
    ~RecordingComponent() override
    {
        ++s_Destroyed;
        s_DestroyThreads.push_back(CurrentThreadName());
    }
    int32_t GetClassID() const override { return kClassID; }
    void OnAfterLoad(int mode) override
    {
        // Logged before the hook runs, so the event keeps its place even if the hook causes
        // further events.
        Record("load" + std::to_string(mode));
        // The other load modes are logged too, but only activation counts as waking up and reaches
        // the hook.
        if (mode == kLoadModeActivated && s_OnAwake)
            s_OnAwake(*this);
    }
    void Deactivate(int operation) override
    {
        Record("deactivate" + std::to_string(operation));
        // The hook may call back into the game object, for example SetActive or a destroy, while
        // the deactivation is still in progress.
        if (s_OnDeactivate)
            s_OnDeactivate(*this);
    }
    void WillDestroyComponent() override { Record("willDestroy"); }

    void Record(const std::string& event)
    {
        // A component that is not attached has no game object to take a name from, so its events
        // are logged under "?".
        s_Log.push_back(std::string(GetGameObjectPtr() != nullptr ? GetName() : "?") + ":" + event);
    }
    static std::string CurrentThreadName()
    {
        // Zero-filled, so the result is an empty string if the name cannot be read. Linux limits
        // thread names to 16 bytes including the terminator, so 32 is enough.
        char name[32] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        return name;
    }
    // Clears the log and both hooks but not s_Destroyed or s_DestroyThreads. Those grow for the
    // whole run, so tests compare against a value taken beforehand.
    static void ResetLog()
    {
        s_Log.clear();
        s_OnAwake = nullptr;
        s_OnDeactivate = nullptr;
    }

    // Inline statics give all test files that include this header the same log, hooks and
    // counters.
    static inline std::vector<std::string> s_Log;
    static inline std::function<void(RecordingComponent&)> s_OnAwake;
    static inline std::function<void(RecordingComponent&)> s_OnDeactivate;
    static inline int s_Destroyed = 0;
    static inline std::vector<std::string> s_DestroyThreads;
};

using TestRigidbody2D = TestComponentOf<50>;
using TestCollider2D = TestComponentOf<53>;
using TestRigidbody = TestComponentOf<54>;
using TestBoxCollider = TestComponentOf<65>;
using TestAudioListener = TestComponentOf<81>;
using TestAudioSource = TestComponentOf<82>;
using TestAudioLowPassFilter = TestComponentOf<169>;
using TestEffector2D = TestComponentOf<248>;
using TestJoint2D = TestComponentOf<230>;

inline void RegisterGameObjectTestClassRecords()
{
    using Nuvra::Component;
    // Abstract classes have no factory and no C++ type here, so the size of Component stands in.
    // They are registered ahead of the table rows that name 56 and 180 as their base.
    RegisterClass(56, Component::kClassID, "Collider", sizeof(Component), nullptr, true);
    RegisterClass(180, Component::kClassID, "AudioBehaviour", sizeof(Component), nullptr, true);
    const struct
    {
        int32_t id;
        int32_t base;
        const char* name;
        int32_t size;
        ClassFactory factory;
    } classes[] = {
        {50, Component::kClassID, "Rigidbody2D", sizeof(TestRigidbody2D), &ProduceObjectOfClass<TestRigidbody2D>},
        {53, Component::kClassID, "Collider2D", sizeof(TestCollider2D), &ProduceObjectOfClass<TestCollider2D>},
        {54, Component::kClassID, "Rigidbody", sizeof(TestRigidbody), &ProduceObjectOfClass<TestRigidbody>},
        {65, 56, "BoxCollider", sizeof(TestBoxCollider), &ProduceObjectOfClass<TestBoxCollider>},
        {81, 180, "AudioListener", sizeof(TestAudioListener), &ProduceObjectOfClass<TestAudioListener>},
        {82, 180, "AudioSource", sizeof(TestAudioSource), &ProduceObjectOfClass<TestAudioSource>},
        {169, Component::kClassID, "AudioLowPassFilter", sizeof(TestAudioLowPassFilter),
         &ProduceObjectOfClass<TestAudioLowPassFilter>},
        {230, Component::kClassID, "Joint2D", sizeof(TestJoint2D), &ProduceObjectOfClass<TestJoint2D>},
        {248, Component::kClassID, "Effector2D", sizeof(TestEffector2D), &ProduceObjectOfClass<TestEffector2D>},
        {RecordingComponent::kClassID, Component::kClassID, "RecordingComponent", sizeof(RecordingComponent),
         &ProduceObjectOfClass<RecordingComponent>},
    };
    for (const auto& c : classes)
        RegisterClass(c.id, c.base, c.name, c.size, c.factory, false);
}

// The engine core's classes, the object tests' classes and these; the game-object lists exist.
inline void RegisterGameObjectTestClasses()
{
    RegisterObjectTestClasses();
    // The recorder's record serves as the sign that this has run before; MakeGameObject calls in
    // here for every object, so the registration must happen only once.
    if (FindClassByID(RecordingComponent::kClassID) == nullptr)
    {
        // Ensure Component exists before the stand-ins name it as their base.
        RegisterClassCallback(RecordingComponent::kClassID, &RegisterGameObjectTestClassRecords, nullptr, nullptr,
                              nullptr);
        InitializeClassRegistry();
        // Drops requirement tables built before these classes were known.
        ClearComponentRequirementTables();
    }
    // Outside the check above, so it runs on every call and has to tolerate repetition.
    Nuvra::GameObject::InitializeClass();
}

// An active game object named `name` with a Transform (and the given extra class IDs).
inline Nuvra::GameObject* MakeGameObject(const char* name, bool active = true)
{
    // Lets tests without a fixture, such as those in DestroyTest.cpp, create objects without any
    // setup.
    RegisterGameObjectTestClasses();
    Nuvra::GameObject* go = CreateGameObjectWithHideFlags(name, active, 0, nullptr);
    // Added first so that the Transform occupies slot 0, which the index checks in the tests count
    // on.
    AddComponentWithClassID(*go, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
    return go;
}

inline RecordingComponent* AddRecorder(Nuvra::GameObject& go)
{
    // The cast holds because this class ID is registered with the factory for RecordingComponent.
    return static_cast<RecordingComponent*>(
        AddComponentWithClassID(go, RecordingComponent::kClassID, nullptr, nullptr, nullptr));
}

inline void SetParent(Nuvra::GameObject& child, Nuvra::GameObject& parent)
{
    child.GetTransform().SetParent(&parent.GetTransform(), kWorldPositionStays);
}
