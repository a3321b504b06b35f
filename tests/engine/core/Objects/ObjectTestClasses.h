// Engine classes for the object-model tests (IDs 261-265, which no engine class uses) and the
// one-time registration of the engine core's classes with them.
#pragma once

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Objects/LevelGameManager.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/Transfer.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"

#include <string>
#include <vector>

// Concrete test class whose overrides append a line to `s_Log`, so a test can compare the order in
// which the object model calls them. The log is one static list shared by all instances, those of
// `TestDerivedThing` included, and nothing in this class empties it; a test that compares its
// whole content has to clear it first.
class TestThing : public Nuvra::NamedObject
{
public:
    static constexpr int32_t kClassID = 261;
    TestThing(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    ~TestThing() override { Log("destructor"); }
    int32_t GetClassID() const override { return kClassID; }
    void Reset() override
    {
        NamedObject::Reset();
        m_Count = 0;
        Log("Reset");
    }
    void OnAfterLoad(int mode) override { Log("OnAfterLoad " + std::to_string(mode)); }
    void CleanupBeforeDestroy() override
    {
        // The object has already left the table, but still knows its ID.
        const bool reachable = Nuvra::Object::IDToPointer(GetInstanceID()) != nullptr;
        // The ID is tested first, so an object without one logs "no ID" whatever the lookup of 0
        // gave. The line is written before the base cleanup runs.
        Log(GetInstanceID() == 0 ? "cleanup: no ID" : reachable ? "cleanup: reachable" : "cleanup: unreachable");
        NamedObject::CleanupBeforeDestroy();
    }
    void TransferFields(Transfer& transfer) override
    {
        // Base fields come first, then `m_Count`, then `m_Target`. One method serves reading and
        // writing, so the order here is also the order of the stored data.
        NamedObject::TransferFields(transfer);
        TransferField(transfer, "m_Count", m_Count);
        TransferPPtr(transfer, "m_Target", "PPtr<TestThing>", m_Target);
    }
    static void RegisterClassRecord()
    {
        // Hands over the base's ID together with its registration function, then this class's size
        // and factory. The last argument is false here and true for `TestAbstractThing`, which has
        // no factory.
        RegisterClassWithBase(kClassID, NamedObject::kClassID, &NamedObject::RegisterClassRecord, "TestThing",
                              sizeof(TestThing), &ProduceObjectOfClass<TestThing>, false);
    }
    static void Log(const std::string& line) { s_Log.push_back(line); }

    int32_t m_Count = 0;
    PPtr<TestThing> m_Target;
    static inline std::vector<std::string> s_Log;
};

class TestDerivedThing : public TestThing
{
public:
    static constexpr int32_t kClassID = 262;
    TestDerivedThing(MemLabel label, ObjectCreationMode mode) : TestThing(label, mode) {}
    // Without this override the object would report 261, the ID inherited from `TestThing`.
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, TestThing::kClassID, &TestThing::RegisterClassRecord, "TestDerivedThing",
                              sizeof(TestDerivedThing), &ProduceObjectOfClass<TestDerivedThing>, false);
    }
};

class TestAbstractThing : public Nuvra::EditorExtension
{
public:
    static constexpr int32_t kClassID = 263;
    static void RegisterClassRecord()
    {
        // A null factory and the abstract flag: the class takes a place in the hierarchy but
        // offers nothing to produce objects with. It adds no fields, so the base's size serves.
        RegisterClassWithBase(kClassID, EditorExtension::kClassID, &EditorExtension::RegisterClassRecord,
                              "TestAbstractThing", sizeof(EditorExtension), nullptr, true);
    }
};

// A manager outside the `TestThing` branch; the pointer tests use it as the object that a
// `PPtr<TestThing>` must refuse.
class TestGlobalManager : public Nuvra::GlobalGameManager
{
public:
    static constexpr int32_t kClassID = 264;
    TestGlobalManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord,
                              "TestGlobalManager", sizeof(TestGlobalManager), &ProduceObjectOfClass<TestGlobalManager>,
                              false);
    }
};

class TestLevelManager : public Nuvra::LevelGameManager
{
public:
    static constexpr int32_t kClassID = 265;
    TestLevelManager(MemLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, LevelGameManager::kClassID, &LevelGameManager::RegisterClassRecord,
                              "TestLevelManager", sizeof(TestLevelManager), &ProduceObjectOfClass<TestLevelManager>,
                              false);
    }
};

// Registers the engine core's classes (unless someone did already) and the test classes, then
// builds the derivation matrix.
inline void RegisterObjectTestClasses()
{
    // One class stands for the whole set: once `TestThing` is found, a further call changes
    // nothing. `CreateTestObject` relies on this, as it calls the function for each object.
    if (FindClassByID(TestThing::kClassID) != nullptr)
        return;
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    // Registered derived-first on purpose: registration runs in class-ID order anyway.
    RegisterClassCallback(TestLevelManager::kClassID, &TestLevelManager::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(TestGlobalManager::kClassID, &TestGlobalManager::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(TestAbstractThing::kClassID, &TestAbstractThing::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(TestDerivedThing::kClassID, &TestDerivedThing::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(TestThing::kClassID, &TestThing::RegisterClassRecord, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
}

template <class T>
T* CreateTestObject()
{
    RegisterObjectTestClasses();
    // Instance ID 0 leaves the choice of a real ID to `Produce`; the pointer tests look objects up
    // by that ID afterwards.
    Nuvra::Object* object = Nuvra::Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object != nullptr)
    {
        // Completes the creation by hand, `Reset` before `OnAfterLoad`, so a `TestThing` logs
        // those two lines in that order. A null result skips both and is returned as it is.
        object->Reset();
        object->OnAfterLoad(kLoadModeCreatedAtRunTime);
    }
    // The cast is unchecked: it holds because `T::kClassID` selects the factory registered for
    // `T`.
    return static_cast<T*>(object);
}
