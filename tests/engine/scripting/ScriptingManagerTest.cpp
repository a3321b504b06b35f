/*
 * Tests the manager that links engine class IDs to managed classes, fills the table of commonly
 * used classes and methods, and tracks threads attached to scripting. The manager reads class IDs,
 * names and bases through replaceable hooks, so the tests install small registries of their own
 * and then rebuild the tables. Both the hooks and the current manager are process-wide: a test
 * sets them before use and resets or restores them before its manager goes out of scope. Wrapper
 * creation goes through the current manager and gives null where no managed class can be bound.
 */
#include "engine/scripting/ScriptingManager.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/Throw.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ScriptingTestClasses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

namespace
{
// A small engine class registry: 0 Object, 1 Component, 2 Behaviour (no managed class),
// 3 Camera; 50 is registered later than the table was built and derives from Behaviour.
const char* TestClassName(int32_t id)
{
    // ID 50 falls to the default and has no name here, although TestBaseClassID knows its base.
    switch (id)
    {
    case 0: return "Object";
    case 1: return "Component";
    case 2: return "Behaviour";
    case 3: return "Camera";
    default: return "";
    }
}
int32_t TestBaseClassID(int32_t id)
{
    // The chain from Camera is 3, 2, 1, 0, and 50 joins it at 2. The root answers 0 for itself, so
    // a walk up the chain has to stop at 0.
    switch (id)
    {
    case 2: return 1;
    case 3: return 2;
    case 50: return 2;
    default: return 0;
    }
}
void TestCollect(std::vector<int32_t>& out)
{
    // Leaves out 50, which keeps that class outside the table that RebuildClassTables makes.
    out.insert(out.end(), {0, 1, 2, 3});
}

// Holds the test registry and the manager for one test. The manager is a member, so it exists
// before the constructor body installs it and is destroyed after the destructor body has
// uninstalled it.
struct ManagerScope
{
    ManagerScope()
    {
        SetScriptingClassRegistryHooks({&TestCollect, &TestClassName, &TestBaseClassID});
        SetScriptingManager(&manager);
        // Comes after the hooks are set, since the tables are built from what the hooks report.
        manager.RebuildClassTables();
    }
    ~ManagerScope()
    {
        // Clears the current manager first, so that nothing can reach it while it is being
        // destroyed.
        SetScriptingManager(nullptr);
        SetScriptingClassRegistryHooks({nullptr, nullptr, nullptr});
    }
    ScriptingManager manager;
};

TEST(ScriptingManager, ClassMapBindsNamesAndFallsBackToTheNearestBoundBase)
{
    ManagerScope scope;
    ScriptingClassPtr object = FindScriptingClassGlobal("NuvraEngine.dll", "NuvraEngine", "Object");
    ScriptingClassPtr component = Runtime::ClassOf<TestComponent>();
    ScriptingClassPtr camera = Runtime::ClassOf<TestCamera>();
    // One entry for each ID from 0 to 3.
    EXPECT_EQ(scope.manager.GetClassTableSize(), 4);
    EXPECT_EQ(scope.manager.ClassIDToScriptingClass(0), object);
    EXPECT_EQ(scope.manager.ClassIDToScriptingClass(1), component);
    // Behaviour has no managed class, so ID 2 takes the class of its base, ID 1.
    EXPECT_EQ(scope.manager.ClassIDToScriptingClass(2), component);
    EXPECT_EQ(scope.manager.ClassIDToScriptingClass(3), camera);
    // Only classes bound to an ID of their own map back.
    EXPECT_EQ(scope.manager.ClassIDForScriptingClass(camera), 3);
    // IDs 1 and 2 both lead to this class, but the way back gives 1, the ID to which the class is
    // bound by name.
    EXPECT_EQ(scope.manager.ClassIDForScriptingClass(component), 1);
    EXPECT_EQ(scope.manager.ClassIDForScriptingClass(Runtime::ClassOf<ThrowingScript>()), -1);

    ScriptingObjectPtr behaviourWrapper = CreateScriptingObjectForClassID(2);
    ASSERT_NE(behaviourWrapper, nullptr);
    EXPECT_EQ(GetScriptingObjectClass(behaviourWrapper), component);
    // ID 50 lies beyond the four table entries, so its class comes from its bases: 50 leads to 2,
    // which already resolves to the component class.
    ScriptingObjectPtr lateWrapper = CreateScriptingObjectForClassID(50);
    ASSERT_NE(lateWrapper, nullptr);
    EXPECT_EQ(GetScriptingObjectClass(lateWrapper), component);
    // A wrapper made from a class ID alone belongs to no engine object yet.
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(lateWrapper), 0);
}

TEST(ScriptingManager, NoBoundClassGivesNoWrapper)
{
    // Asked before this test installs a manager: the answer is null, not a failure.
    EXPECT_EQ(CreateScriptingObjectForClassID(3), nullptr);
    // No class registry behind the manager: other suites leave the engine's hooks installed.
    const ScriptingClassRegistryHooks previous = GetScriptingClassRegistryHooks();
    SetScriptingClassRegistryHooks({nullptr, nullptr, nullptr});
    ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.RebuildClassTables();
    // Without hooks the table still has an entry for ID 0, but no class is bound to it, so the
    // wrapper request below gives null.
    EXPECT_EQ(manager.GetClassTableSize(), 1);
    EXPECT_EQ(CreateScriptingObjectForClassID(0), nullptr);
    SetScriptingManager(nullptr);
    // Puts back the hooks that were found, as later suites in the process may depend on them.
    SetScriptingClassRegistryHooks(previous);
}

// A wrapper class whose constructor throws (as a field initialiser calling into a missing internal
// call would), bound to the game object's class ID by the registry hooks below.
class ThrowingWrapper : public NuvraEngine::Object
{
public:
    ThrowingWrapper() { Runtime::ThrowInvalidOperation("wrapper constructor failed"); }
};
const char* ThrowingWrapperClassName(int32_t id)
{
    // The game object's ID gets the name of the throwing class, and this name is what makes the
    // manager bind that class to game objects.
    return id == 0 ? "Object" : id == Nuvra::GameObject::kClassID ? "ThrowingWrapper" : "";
}
int32_t RootBaseClassID(int32_t)
{
    return 0;
}
void CollectObjectAndGameObject(std::vector<int32_t>& out)
{
    out.insert(out.end(), {0, Nuvra::GameObject::kClassID});
}

// A wrapper whose constructor threw is torn down: the object keeps none and the caller gets null,
// the exception logged against the object; a later request makes a new one rather than answering
// the broken one.
TEST(ScriptingManager, WrapperWhoseConstructorThrewIsNotKept)
{
    // Another suite in the same process may already have set up the class registry, so each step
    // is taken only if a lookup shows that its result is missing.
    if (FindClassByID(Nuvra::GameObject::kClassID) == nullptr)
    {
        if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
            RegisterCoreClassCallbacks();
        InitializeClassRegistry();
    }
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    // The managed class stays registered for the life of the process; the lookup prevents a second
    // registration when the test is repeated.
    if (Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", "ThrowingWrapper") == nullptr)
        Runtime::RegisterClass<ThrowingWrapper, NuvraEngine::Object>(engine, "NuvraEngine", "ThrowingWrapper");
    const ScriptingClassRegistryHooks previous = GetScriptingClassRegistryHooks();
    SetScriptingClassRegistryHooks({&CollectObjectAndGameObject, &ThrowingWrapperClassName, &RootBaseClassID});
    ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.RebuildClassTables();
    // If the binding failed, the null wrappers below would prove nothing about the throwing
    // constructor, so the test stops here.
    ASSERT_EQ(manager.ClassIDToScriptingClass(Nuvra::GameObject::kClassID), Runtime::ClassOf<ThrowingWrapper>());

    Nuvra::GameObject* gameObject = CreateGameObject("thrower", nullptr);
    ASSERT_NE(gameObject, nullptr);
    int thrownAgainstObject = 0;
    {
        LogCapture log;
        // First of two attempts. The wrapper must not stay cached on the object, or the second
        // attempt, made through the instance ID, would answer the half-built one.
        EXPECT_EQ(Scripting::WrapperForObject(gameObject), nullptr);
        EXPECT_EQ(gameObject->GetCachedScriptingObject(), nullptr);
        EXPECT_EQ(Scripting::WrapperForInstanceID(gameObject->GetInstanceID()), nullptr);
        EXPECT_EQ(gameObject->GetCachedScriptingObject(), nullptr);
        // Counts only messages that carry both this object's ID and the constructor's text, so
        // unrelated log output does not disturb the result.
        for (const CapturedMessage& m : log.Messages())
            if (m.instanceID == gameObject->GetInstanceID() &&
                m.text.find("wrapper constructor failed") != std::string::npos)
                ++thrownAgainstObject;
    }
    EXPECT_EQ(thrownAgainstObject, 2) << "each attempt constructs anew and logs its exception";
    // Destroyed while the manager and the test hooks are still in place; these are taken down
    // afterwards.
    DestroyObjectHighLevel(gameObject);
    SetScriptingManager(nullptr);
    SetScriptingClassRegistryHooks(previous);
}

// Runs in a child process: other tests register script stand-ins (MonoBehaviour, IEnumerator)
// process-wide, and this one needs the registry as the test main leaves it.
static void CheckCommonTableFill()
{
    LogCapture log;
    ScriptingManager manager;
    // The list of entries already reported is shared by the managers of the process. Emptying it
    // makes the fill below log its missing entries even if an earlier one did so.
    ScriptingManager::ForgetLoggedMissingEntries();
    manager.FillCommonTable();
    const CommonScriptingClasses& common = manager.GetCommonClasses();
    EXPECT_EQ(manager.GetCommonClass(kCommonClass_Object),
              FindScriptingClassGlobal("NuvraEngine.dll", "NuvraEngine", "Object"));
    EXPECT_EQ(manager.GetCommonClass(kCommonClass_Component), Runtime::ClassOf<TestComponent>());
    EXPECT_EQ(manager.GetCommonClass(kCommonClass_Camera), Runtime::ClassOf<TestCamera>());
    EXPECT_EQ(manager.GetCommonClass(kCommonClass_SystemString), Runtime::ClassOf<System::String>());
    EXPECT_EQ(manager.GetCommonClass(kCommonClass_SystemInt32), Runtime::ClassOf<int32_t>());
    // No such class is registered in this process, so the entry stays null, and the missing type
    // is expected in the log below.
    EXPECT_EQ(manager.GetCommonClass(kCommonClass_MonoBehaviour), nullptr);
    EXPECT_EQ(common.engineImage, OpenScriptingImage("NuvraEngine.dll"));
    EXPECT_EQ(common.floatSingleArray, Runtime::ClassOf<float>()->GetArrayClass(1));
    EXPECT_EQ(manager.GetCommonMethod(kCommonMethod_Camera_FireOnPreCull), nullptr);

    // Looks for an exact text and answers true if the first message with it is an error. A text
    // logged with another mode therefore counts as not logged.
    auto logged = [&](const std::string& text) {
        for (const CapturedMessage& m : log.Messages())
            if (m.text == text)
                return m.mode == kLogError;
        return false;
    };
    EXPECT_TRUE(logged("Unable to find type [NuvraEngine.dll]NuvraEngine.MonoBehaviour"));
    EXPECT_TRUE(logged("Unable to find type [NuvraEngine.dll]NuvraEngine.Rendering.SphericalHarmonicsL2"));
    // The class itself is present here, so it is the method that gets reported, along with the
    // class it was sought in.
    EXPECT_TRUE(logged("Unable to find method FireOnPreCull in [NuvraEngine.dll]NuvraEngine.Camera"));
    EXPECT_TRUE(logged("Unable to find method MoveNext in [mscorlib.dll]System.Collections.IEnumerator"));
    // Optional entries stay null silently; present ones are never reported.
    EXPECT_FALSE(logged("Unable to find type [NuvraEngine.dll]NuvraEngine.Vector2"));
    EXPECT_FALSE(logged("Unable to find type [NuvraEngine.dll]NuvraEngine.Camera"));
    EXPECT_FALSE(logged("Unable to find type [mscorlib.dll]System.String"));

    // Another manager of the process counts the same missing entries and logs none of them again.
    const size_t loggedBefore = log.Messages().size();
    // Counting is done per manager while logging is done once per process, so the count must match
    // and the log must not grow.
    ScriptingManager second;
    second.FillCommonTable();
    EXPECT_EQ(second.GetMissingCommonEntryCount(), manager.GetMissingCommonEntryCount());
    EXPECT_GT(second.GetMissingCommonEntryCount(), 0);
    EXPECT_EQ(log.Messages().size(), loggedBefore);
}

TEST(ScriptingManager, CommonTableIsFilledFromRegisteredClassesAndReportsMissingOnes)
{
    // A failed expectation in the child process is not seen by the parent, so the exit code
    // carries it: 1 if anything failed, 0 otherwise. The child has to leave through exit, because
    // returning from the statement counts as a failure.
    EXPECT_EXIT(
        {
            CheckCommonTableFill();
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ScriptingManager, ThreadAttachmentNestsAndRefusesStrangers)
{
    ScriptingManager manager;
    SetScriptingManager(&manager);
    // Each flag starts with the opposite of its expected value, so an assignment that was never
    // reached makes the test fail.
    bool attachedAfterOneDetach = false;
    bool detachedAtZero = false;
    bool secondDetach = true;
    bool strangerDetach = true;
    std::thread worker([&] {
        // This thread has not attached yet, so there is nothing to detach and the call is refused.
        strangerDetach = DetachThreadFromScripting();
        ScriptingThreadPtr first = AttachThreadToScripting(GetScriptingDomain());
        // Attaching again returns the same thread object and raises the nesting to 2. The first
        // detach leaves 1 and the thread stays attached, the second reaches 0, and a third is
        // refused.
        ScriptingThreadPtr second = AttachThreadToScripting(GetScriptingDomain());
        EXPECT_NE(first, nullptr);
        EXPECT_EQ(first, second);
        EXPECT_TRUE(DetachThreadFromScripting());
        attachedAfterOneDetach = GetScriptingCurrentThread() != nullptr;
        EXPECT_TRUE(DetachThreadFromScripting());
        detachedAtZero = GetScriptingCurrentThread() == nullptr;
        secondDetach = DetachThreadFromScripting();
    });
    // The worker uses the manager and writes to locals of this test, so it has to end before the
    // manager is cleared and the flags are read.
    worker.join();
    SetScriptingManager(nullptr);
    EXPECT_FALSE(strangerDetach);
    EXPECT_TRUE(attachedAfterOneDetach);
    EXPECT_TRUE(detachedAtZero);
    EXPECT_FALSE(secondDetach);
}
} // namespace
