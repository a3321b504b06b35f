/*
 * Runs script behaviours through their whole life without an engine loop: binding a script class,
 * waking, starting, the per-frame passes, saving and loading, collection and destruction. The
 * fixture installs its own managers as the process's current ones, drives time by a fake clock,
 * and takes all of it out again afterwards. Script classes append to one shared call log, and
 * tests compare what TakeLog returns after each step. A frame is a DelayedPass, which runs due
 * start steps, followed by FramePasses. Tests that would leave lasting marks on the process run in
 * a child and report through its exit code.
 */
#include "engine/scripting/MonoBehaviour.h"

#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/FixedBehaviourManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/LateBehaviourManager.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Objects/ObjectHooks.h"
#include "engine/core/Objects/PPtr.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/gfx/camera/Camera.h"
#include "engine/gfx/effects/ImageFilters.h"
#include "engine/gfx/camera/RenderManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/core/Objects/TextAsset.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/serialize/CollectUnusedAssets.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/PostLoadWakeQueue.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/core/Objects/RecordingTransfer.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/ScriptTestBehaviours.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using Nuvra::GameObject;
using Nuvra::MonoBehaviour;
using Nuvra::MonoScript;
using Runtime::ClassOf;
using Log = std::vector<std::string>;

namespace
{
// Destroys its own behaviour in Awake; OnEnable and Start must then never run.
class AwakeDestroysItselfScript : public TestMonoBehaviourBase
{
public:
    void Awake()
    {
        // Logged first, because the next line destroys the behaviour this call belongs to.
        ScriptCallLog().push_back("AwakeDestroysItselfScript.Awake");
        // The cached pointer leads from the script object to its native behaviour, which is
        // destroyed while its own Awake is still running.
        DestroyObjectHighLevel(static_cast<Nuvra::Object*>(GetCachedPtr()));
    }
    void OnEnable() { ScriptCallLog().push_back("AwakeDestroysItselfScript.OnEnable"); }
    void Start() { ScriptCallLog().push_back("AwakeDestroysItselfScript.Start"); }
    static void RegisterClass(Runtime::ClassBuilder<AwakeDestroysItselfScript>& builder)
    {
        builder.Method<&AwakeDestroysItselfScript::Awake>("Awake");
        builder.Method<&AwakeDestroysItselfScript::OnEnable>("OnEnable");
        builder.Method<&AwakeDestroysItselfScript::Start>("Start");
    }
};

// Its constructor throws (as a field initialiser calling into a missing internal call would);
// the life-cycle methods record.
class ThrowingConstructorScript : public TestMonoBehaviourBase
{
public:
    // Raised while the instance is being created, before there is an object that Awake or Update
    // could be called on.
    ThrowingConstructorScript() { Runtime::ThrowInvalidOperation("constructor failed"); }
    void Awake() { ScriptCallLog().push_back("ThrowingConstructorScript.Awake"); }
    void Update() { ScriptCallLog().push_back("ThrowingConstructorScript.Update"); }
    static void RegisterClass(Runtime::ClassBuilder<ThrowingConstructorScript>& builder)
    {
        builder.Method<&ThrowingConstructorScript::Awake>("Awake");
        builder.Method<&ThrowingConstructorScript::Update>("Update");
    }
};

// Keeps a managed reference in a field the reachability walk follows.
class HoldingScript : public TestMonoBehaviourBase
{
public:
    System::Object* held = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<HoldingScript>& builder)
    {
        // Registering the field makes it known to the walk; the test then writes the reference
        // into the instance directly.
        builder.Field("held", &HoldingScript::held, Runtime::kFieldPublic);
    }
};

// Receives three engine messages with bits in the game object's message mask, and one without.
class MessageMaskScript : public TestMonoBehaviourBase
{
public:
    // The bodies stay empty because only the presence of the methods matters: CheckMessageMask
    // compares the mask worked out from the registered class.
    void OnTriggerStay() {}
    void OnCollisionEnter() {}
    void OnAnimatorIK() {}
    void OnBecameVisible() {}
    static void RegisterClass(Runtime::ClassBuilder<MessageMaskScript>& builder)
    {
        builder.Method<&MessageMaskScript::OnTriggerStay>("OnTriggerStay");
        builder.Method<&MessageMaskScript::OnCollisionEnter>("OnCollisionEnter");
        builder.Method<&MessageMaskScript::OnAnimatorIK>("OnAnimatorIK");
        builder.Method<&MessageMaskScript::OnBecameVisible>("OnBecameVisible");
    }
};

// Its Update answers a value, which the per-frame entry drops.
class CountingUpdateScript : public TestMonoBehaviourBase
{
public:
    int32_t Update()
    {
        ScriptCallLog().push_back("CountingUpdateScript.Update");
        return ++m_Count;
    }
    static void RegisterClass(Runtime::ClassBuilder<CountingUpdateScript>& builder)
    {
        builder.Method<&CountingUpdateScript::Update>("Update");
    }
    // Gives Update a value to answer; the tests look at the log and not at this count.
    int32_t m_Count = 0;
};

// NuvraEngine.StateMachineBehaviour and a script class deriving from it, registered by the test
// that needs them (in its own process).
class TestStateMachineBehaviourBase : public TestScriptableObjectBase
{
};
// Update is logged when the per-frame pass reaches an instance, which CheckStateMachineUpdates
// expects only while the behaviour is no template.
class StateUpdateScript : public TestStateMachineBehaviourBase
{
public:
    void Update() { ScriptCallLog().push_back("StateUpdateScript.Update"); }
    static void RegisterClass(Runtime::ClassBuilder<StateUpdateScript>& builder)
    {
        builder.Method<&StateUpdateScript::Update>("Update");
    }
};

// Registers the native and script classes these tests need, once per process. Each step first asks
// whether the class is already there, so it can run after other tests that registered some of
// them.
void EnsureRegistered()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (FindClassByID(MonoBehaviour::kClassID) == nullptr)
    {
        // The core classes are checked separately, since they can be present while the scripting
        // classes are not.
        if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
            RegisterCoreClassCallbacks();
        RegisterScriptingClassCallbacks();
        InitializeClassRegistry();
    }
    if (FindClassByID(MonoScript::kClassID) == nullptr)
    {
        // Only the class record is supplied; the other callbacks are optional and stay null.
        // InitializeClassRegistry runs after each addition so that the new class can be found.
        RegisterClassCallback(MonoScript::kClassID, &MonoScript::RegisterClassRecord, nullptr, nullptr, nullptr);
        InitializeClassRegistry();
    }
    if (FindClassByID(Nuvra::Camera::kClassID) == nullptr)
    {
        RegisterClassCallback(Nuvra::Camera::kClassID, &Nuvra::Camera::RegisterClassRecord, nullptr, nullptr, nullptr);
        InitializeClassRegistry();
    }
    RegisterScriptTestBehaviours();
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly);
    // The class is looked up by image, namespace and name, so the names here must equal those
    // given to RegisterClass.
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "AwakeDestroysItselfScript") == nullptr)
        Runtime::RegisterClass<AwakeDestroysItselfScript, TestMonoBehaviourBase>(tests, "Tests", "AwakeDestroysItselfScript");
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "MessageMaskScript") == nullptr)
        Runtime::RegisterClass<MessageMaskScript, TestMonoBehaviourBase>(tests, "Tests", "MessageMaskScript");
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "CountingUpdateScript") == nullptr)
        Runtime::RegisterClass<CountingUpdateScript, TestMonoBehaviourBase>(tests, "Tests", "CountingUpdateScript");
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "ThrowingConstructorScript") == nullptr)
        Runtime::RegisterClass<ThrowingConstructorScript, TestMonoBehaviourBase>(tests, "Tests",
                                                                                 "ThrowingConstructorScript");
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "HoldingScript") == nullptr)
        Runtime::RegisterClass<HoldingScript, TestMonoBehaviourBase>(tests, "Tests", "HoldingScript");
    InstallScriptBehaviourHooks();
}

// The player loop's pieces for script behaviours: the script manager, the three update
// managers, and a fake clock driving the time manager and the delayed-call manager.
class MonoBehaviourTest : public testing::Test
{
protected:
    // The time source is a plain function pointer without a context argument, so the clock has to
    // be static. It therefore keeps its value between tests until the constructor sets it.
    static inline double s_Now = 0.0;
    static double FakeNow() { return s_Now; }

    // Makes the member managers current for one test. Classes are registered first, then the
    // script manager fills its table from them, then the clock is set and the time manager reset
    // on it.
    MonoBehaviourTest() : m_Time(kMemBaseObject, kCreateObjectDefault), m_Calls(kMemBaseObject, kCreateObjectDefault)
    {
        EnsureRegistered();
        SetScriptingManager(&m_Manager);
        m_Manager.FillCommonTable();
        Nuvra::SetBehaviourManager(&m_Update);
        Nuvra::SetFixedBehaviourManager(&m_Fixed);
        Nuvra::SetLateBehaviourManager(&m_Late);
        // Puts the static clock back to a fixed start before the time manager is reset, so the
        // previous test's time does not carry over.
        s_Now = 10.0;
        m_Time.SetRealTimeSource(&FakeNow);
        m_Time.Reset();
        m_Time.ResetTime(true);
        SetManagerInContext(ManagerContext::kTimeManager, &m_Time);
        SetManagerInContext(ManagerContext::kDelayedCallManager, &m_Calls);
        // Two ordinary steps take the time manager past its reset state before a test begins.
        AdvanceClock(0.02);
        AdvanceClock(0.02);
        ScriptCallLog().clear();
    }
    // Objects are destroyed while the managers are still installed, since a behaviour leaves the
    // managers' lists on its way out. Only then are pending calls cleared and the global pointers
    // set to null, before the members they point to disappear.
    ~MonoBehaviourTest() override
    {
        // The list holds IDs and not pointers: an object the test destroyed, or one that went with
        // its game object, resolves to null and is skipped.
        for (int32_t id : m_Owned)
            if (Nuvra::Object* object = Nuvra::Object::IDToPointer(id))
                DestroyObjectHighLevel(object);
        m_Calls.ClearAll();
        SetManagerInContext(ManagerContext::kDelayedCallManager, nullptr);
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        Nuvra::SetBehaviourManager(nullptr);
        Nuvra::SetFixedBehaviourManager(nullptr);
        Nuvra::SetLateBehaviourManager(nullptr);
        SetScriptingManager(nullptr);
    }

    void AdvanceClock(double seconds)
    {
        s_Now += seconds;
        m_Time.Update();
    }
    // The delayed-call pass of a frame (runs due start steps).
    void DelayedPass()
    {
        // Time moves on first so that a start step scheduled since the last frame is due when the
        // delayed calls run.
        AdvanceClock(0.02);
        m_Calls.Update(Nuvra::DelayedCallManager::kRunDynamicFrameRate);
    }
    // The three per-frame passes in the player loop's order.
    void FramePasses()
    {
        // The clock stands still here, so each call gives exactly one pass of each manager,
        // whatever the time.
        m_Fixed.Update();
        m_Update.Update();
        m_Late.Update();
    }

    GameObject* NewGameObject(const char* name, bool active = true)
    {
        // The object is created active and switched off before any script is added, so no script
        // sees that change.
        GameObject* gameObject = CreateGameObject(name, nullptr);
        m_Owned.push_back(gameObject->GetInstanceID());
        if (!active)
            gameObject->SetActive(false);
        return gameObject;
    }
    // Makes a new script object on each call, so two behaviours can have different execution
    // orders even for the same class.
    MonoScript* NewScript(ScriptingClassPtr klass, int32_t executionOrder = 0)
    {
        MonoScript* script = MonoScript::CreateForClass(klass);
        script->SetExecutionOrder(executionOrder);
        m_Owned.push_back(script->GetInstanceID());
        return script;
    }
    // Added as the object model adds a component: attached, script assigned, post-load hook.
    MonoBehaviour* AddScript(GameObject& gameObject, MonoScript& script, bool enabled = true)
    {
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(
            Nuvra::Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Disabled before it is attached, so no OnEnable is given while the script is being added.
        if (!enabled)
            behaviour->SetEnabled(false);
        // Kept aside because the object may be gone after AssignScript and could then not be asked
        // for its ID.
        const int32_t id = behaviour->GetInstanceID();
        // Attached before the script is assigned: Awake can run inside AssignScript, and whether
        // it does depends on the game object being active.
        gameObject.AddComponentInternal(*behaviour);
        behaviour->AssignScript(script.GetInstanceID());
        // The script's own initialisation may have destroyed it.
        if (Nuvra::Object::IDToPointer(id) != behaviour)
            return nullptr;
        // Runs only for a behaviour that outlived its script's Awake; a caller whose script may
        // destroy itself has to expect null.
        behaviour->OnAfterLoad(kLoadModeCreatedAtRunTime);
        return behaviour;
    }
    MonoBehaviour* AddScript(GameObject& gameObject, ScriptingClassPtr klass, bool enabled = true)
    {
        return AddScript(gameObject, *NewScript(klass), enabled);
    }
    // Makes a behaviour without a game object. A null class is allowed and leaves the script to be
    // assigned or read later; the post-load hook is left to the caller.
    MonoBehaviour* NewDetached(ScriptingClassPtr klass)
    {
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(
            Nuvra::Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Owned.push_back(behaviour->GetInstanceID());
        behaviour->AssignScriptForClass(klass);
        return behaviour;
    }
    // These three run in a child process and answer its exit code: 0 for success, anything else
    // for a failed step.
    int LoadBehaviourFromBuiltFile();
    int CheckMessageMask();
    int CheckStateMachineUpdates();
    // Hands out the log and leaves it empty, so each expectation covers just the calls made since
    // the previous TakeLog.
    static Log TakeLog()
    {
        Log log;
        log.swap(ScriptCallLog());
        return log;
    }

    ScriptingManager m_Manager;
    Nuvra::BehaviourManager m_Update;
    Nuvra::FixedBehaviourManager m_Fixed;
    Nuvra::LateBehaviourManager m_Late;
    Nuvra::TimeManager m_Time;
    Nuvra::DelayedCallManager m_Calls;
    std::vector<int32_t> m_Owned;
};
} // namespace

TEST_F(MonoBehaviourTest, LifeCycleOrderByStartingState)
{
    // The three ways a behaviour can begin; the latter two differ in which switch the test turns
    // on later.
    enum Start
    {
        kEnabled,
        kDisabled,
        kInactiveGameObject,
    };
    struct Case
    {
        const char* name;
        Start start;
        // The calls expected after each of four steps: adding the script, the first frame,
        // switching on, and the frame after that.
        Log atAdd;
        Log atFirstFrame;
        Log afterSwitchOn;
        Log atNextFrame;
    };
    // Awake waits for an active game object but not for the enabled flag, while OnEnable needs
    // both. So the disabled case logs Awake on adding and OnEnable on switching on, and the
    // inactive case logs both only when the game object is activated. Start follows in the next
    // frame.
    const Case cases[] = {
        {"enabled",
         kEnabled,
         {"LifecycleScript.Awake", "LifecycleScript.OnEnable"},
         {"LifecycleScript.Start", "LifecycleScript.FixedUpdate", "LifecycleScript.Update",
          "LifecycleScript.LateUpdate"},
         {},
         {"LifecycleScript.FixedUpdate", "LifecycleScript.Update", "LifecycleScript.LateUpdate"}},
        {"disabled",
         kDisabled,
         {"LifecycleScript.Awake"},
         {},
         {"LifecycleScript.OnEnable"},
         {"LifecycleScript.Start", "LifecycleScript.FixedUpdate", "LifecycleScript.Update",
          "LifecycleScript.LateUpdate"}},
        {"inactive game object",
         kInactiveGameObject,
         {},
         {},
         {"LifecycleScript.Awake", "LifecycleScript.OnEnable"},
         {"LifecycleScript.Start", "LifecycleScript.FixedUpdate", "LifecycleScript.Update",
          "LifecycleScript.LateUpdate"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TakeLog();
        GameObject* go = NewGameObject("go", c.start != kInactiveGameObject);
        MonoBehaviour* b = AddScript(*go, ClassOf<LifecycleScript>(), c.start != kDisabled);
        EXPECT_EQ(TakeLog(), c.atAdd);
        // Coming before the three passes, this gives Start its place ahead of FixedUpdate.
        DelayedPass();
        FramePasses();
        EXPECT_EQ(TakeLog(), c.atFirstFrame);
        // The case that began enabled does nothing here, hence its empty afterSwitchOn list.
        if (c.start == kDisabled)
            b->SetEnabled(true);
        if (c.start == kInactiveGameObject)
            go->SetActive(true);
        EXPECT_EQ(TakeLog(), c.afterSwitchOn);
        DelayedPass();
        FramePasses();
        EXPECT_EQ(TakeLog(), c.atNextFrame);

        // Disable, re-enable (Start never again), then destruction on an active game object.
        b->SetEnabled(false);
        EXPECT_EQ(TakeLog(), Log{"LifecycleScript.OnDisable"});
        b->SetEnabled(true);
        DelayedPass();
        FramePasses();
        EXPECT_EQ(TakeLog(), (Log{"LifecycleScript.OnEnable", "LifecycleScript.FixedUpdate",
                                  "LifecycleScript.Update", "LifecycleScript.LateUpdate"}));
        EXPECT_TRUE(b->IsAwakeCalled() && b->IsStarted());
        // The behaviour is enabled at this point, so destruction gives OnDisable before OnDestroy.
        DestroyObjectHighLevel(b);
        EXPECT_EQ(TakeLog(), (Log{"LifecycleScript.OnDisable", "LifecycleScript.OnDestroy"}));
        // The destroyed behaviour has to be out of all three lists, or a pass would still call it.
        FramePasses();
        EXPECT_TRUE(TakeLog().empty());
    }
}

TEST_F(MonoBehaviourTest, StartRunsAtFirstPerFrameEntryWhenNoDelayedPassCameFirst)
{
    GameObject* go = NewGameObject("go");
    AddScript(*go, ClassOf<LifecycleScript>());
    TakeLog();
    // No delayed pass has run, so the start step is still pending; the per-frame entry runs Start
    // itself before it calls Update.
    m_Update.Update();
    EXPECT_EQ(TakeLog(), (Log{"LifecycleScript.Start", "LifecycleScript.Update"}));
    // The scheduled start step finds it done.
    DelayedPass();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(MonoBehaviourTest, ThrowingAwakeIsLoggedAndDisablesTheBehaviour)
{
    GameObject* go = NewGameObject("go");
    // Has to exist before the script is added, because Awake throws inside AddScript.
    LogCapture capture;
    MonoBehaviour* b = AddScript(*go, ClassOf<ThrowingAwakeScript>());
    EXPECT_EQ(TakeLog(), Log{"ThrowingAwakeScript.Awake"});
    EXPECT_FALSE(b->GetEnabled());
    // Being disabled also takes the behaviour out of the update managers, so later passes do not
    // reach it.
    EXPECT_FALSE(b->IsAddedToManagers());
    // Searches all messages for one that names this behaviour, without demanding that it be the
    // only one.
    bool logged = false;
    for (const CapturedMessage& m : capture.Messages())
        logged |= m.instanceID == b->GetInstanceID() && m.text.find("Awake failed") != std::string::npos;
    EXPECT_TRUE(logged);
    // No start step is left pending; neither Start nor Update ever runs.
    EXPECT_EQ(m_Calls.GetEntryCount(), 0u);
    DelayedPass();
    FramePasses();
    EXPECT_TRUE(TakeLog().empty());
}

// A constructor that throws leaves no instance: the exception and the failed instantiation are
// logged against the behaviour, and no life-cycle call reaches the torn-down object.
TEST_F(MonoBehaviourTest, ThrowingConstructorLeavesTheBehaviourWithoutAnInstance)
{
    GameObject* go = NewGameObject("go");
    LogCapture capture;
    MonoBehaviour* b = AddScript(*go, ClassOf<ThrowingConstructorScript>());
    // The native behaviour itself survives and is returned; only its script instance is absent.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetInstance(), nullptr);
    EXPECT_FALSE(b->IsInstanceAlive());
    // Tracked separately because the exception and the failed creation are two facts, and both
    // must show up among this behaviour's messages.
    bool thrown = false, failed = false;
    for (const CapturedMessage& m : capture.Messages())
    {
        if (m.instanceID != b->GetInstanceID())
            continue;
        thrown |= m.text.find("constructor failed") != std::string::npos;
        failed |= m.text.find("could not be instantiated") != std::string::npos;
    }
    EXPECT_TRUE(thrown);
    EXPECT_TRUE(failed);
    DelayedPass();
    FramePasses();
    // Without an instance a call by name does nothing and answers false.
    EXPECT_FALSE(b->InvokeByName("Update"));
    EXPECT_TRUE(TakeLog().empty());
}

// An exception out of Update is logged against the behaviour that threw it; the pass goes on
// to the next behaviour, and the thrower stays enabled and runs again in the next pass.
TEST_F(MonoBehaviourTest, ThrowingUpdateIsLoggedAndThePassGoesOn)
{
    GameObject* go = NewGameObject("go");
    // Added first, so it runs ahead of UpdateOnlyScript at equal execution order; the second log
    // entry then proves that the pass went on after the exception.
    MonoBehaviour* thrower = AddScript(*go, ClassOf<ThrowingUpdateScript>());
    AddScript(*go, ClassOf<UpdateOnlyScript>());
    DelayedPass();
    TakeLog();
    for (int pass = 0; pass < 2; ++pass)
    {
        // A new capture in each round clears the messages, so the expected count of one applies to
        // every pass separately.
        LogCapture capture;
        m_Update.Update();
        EXPECT_EQ(TakeLog(), (Log{"ThrowingUpdateScript.Update", "UpdateOnlyScript.Update"})) << pass;
        int logged = 0;
        for (const CapturedMessage& m : capture.Messages())
            logged += m.instanceID == thrower->GetInstanceID() && m.text.find("Update failed") != std::string::npos;
        EXPECT_EQ(1, logged) << pass;
        EXPECT_TRUE(thrower->GetEnabled());
    }
}

TEST_F(MonoBehaviourTest, ScriptDestroyingItselfInAwakeEndsTheSequence)
{
    GameObject* go = NewGameObject("go");
    // Awake ran inside AssignScript, and AddScript found the ID no longer leading to the
    // behaviour.
    EXPECT_EQ(AddScript(*go, ClassOf<AwakeDestroysItselfScript>()), nullptr);
    EXPECT_EQ(TakeLog(), Log{"AwakeDestroysItselfScript.Awake"});
    // The game object has dropped the component as well, so it holds no pointer to the destroyed
    // behaviour.
    EXPECT_EQ(go->GetComponentCount(), 0);
    DelayedPass();
    FramePasses();
    EXPECT_TRUE(TakeLog().empty());
}

// A behaviour whose script defines OnRenderObject joins the render manager's list while it is
// enabled (front first) and leaves it when disabled; the list's call runs the script method.
TEST_F(MonoBehaviourTest, OnRenderObjectBehavioursJoinTheRenderManagersList)
{
    GameObject* go = NewGameObject("go");
    // UpdateOnlyScript is placed between the two to show that a script without OnRenderObject does
    // not join the list.
    MonoBehaviour* first = AddScript(*go, ClassOf<RenderObjectScript>());
    AddScript(*go, ClassOf<UpdateOnlyScript>());
    MonoBehaviour* second = AddScript(*go, ClassOf<RenderObjectScript>());
    DelayedPass();
    TakeLog();
    Nuvra::GetRenderManager().InvokeOnRenderObject();
    // Both entries log the same text, so this checks the number of calls and not their order.
    EXPECT_EQ(TakeLog(), (Log{"RenderObjectScript.OnRenderObject", "RenderObjectScript.OnRenderObject"}));
    first->SetEnabled(false);
    second->SetEnabled(false);
    Nuvra::GetRenderManager().InvokeOnRenderObject();
    EXPECT_TRUE(TakeLog().empty());
    second->SetEnabled(true);
    Nuvra::GetRenderManager().InvokeOnRenderObject();
    // One line only: the first behaviour is still disabled.
    EXPECT_EQ(TakeLog(), Log{"RenderObjectScript.OnRenderObject"});
}

// A behaviour whose script defines OnRenderImage on a game object with a camera is one of the
// camera's image filters while it is enabled: the final list, or the after-opaque list when the
// method carries "ImageEffectOpaque", in component order; the filter calls the script method.
TEST_F(MonoBehaviourTest, OnRenderImageBehavioursAreImageFiltersOfTheirCamera)
{
    GameObject* go = NewGameObject("camera");
    auto* camera = static_cast<Nuvra::Camera*>(
        AddComponentWithClassID(*go, Nuvra::Camera::kClassID, nullptr, nullptr, nullptr));
    ASSERT_NE(camera, nullptr);
    MonoBehaviour* first = AddScript(*go, ClassOf<ImageFilterScript>());
    // Sits between the two ordinary filters as a component, yet it must turn up in the other list
    // and leave no gap in the final one.
    MonoBehaviour* opaque = AddScript(*go, ClassOf<OpaqueImageFilterScript>());
    MonoBehaviour* second = AddScript(*go, ClassOf<ImageFilterScript>());
    // Without a camera: no filter anywhere, and nothing breaks on disabling.
    GameObject* plain = NewGameObject("plain");
    MonoBehaviour* alone = AddScript(*plain, ClassOf<ImageFilterScript>());
    alone->SetEnabled(false);

    const Nuvra::ImageFilters& filters = camera->GetImageFilters();
    // Reduces a filter list to its owners, so that membership and order can be compared in one
    // step.
    auto owners = [](const std::vector<Nuvra::ImageFilter>& list) {
        std::vector<Nuvra::Object*> out;
        for (const Nuvra::ImageFilter& filter : list)
            out.push_back(filter.owner);
        return out;
    };
    EXPECT_EQ(owners(filters.GetFinalFilters()), (std::vector<Nuvra::Object*>{first, second}));
    // Must hold before the first element is read below.
    ASSERT_EQ(owners(filters.GetAfterOpaqueFilters()), std::vector<Nuvra::Object*>{opaque});
    EXPECT_TRUE(filters.GetAfterOpaqueFilters()[0].transformsToLDR);
    EXPECT_FALSE(filters.GetFinalFilters()[0].transformsToLDR);
    EXPECT_FALSE(filters.GetFinalFilters()[0].afterOpaque);

    TakeLog();
    const Nuvra::ImageFilter filter = filters.GetFinalFilters()[0];
    // The filter carries a function and an owner, and the owner has to be passed back in. Both
    // image arguments are null, which the scripts log as "null null".
    filter.render(filter.owner, nullptr, nullptr);
    const Nuvra::ImageFilter opaqueFilter = filters.GetAfterOpaqueFilters()[0];
    opaqueFilter.render(opaqueFilter.owner, nullptr, nullptr);
    EXPECT_EQ(TakeLog(), (Log{"ImageFilterScript.OnRenderImage null null",
                              "OpaqueImageFilterScript.OnRenderImage null null"}));

    // Disabled, a filter leaves its list; enabled again, it returns to its component's place.
    first->SetEnabled(false);
    opaque->SetEnabled(false);
    EXPECT_EQ(owners(filters.GetFinalFilters()), std::vector<Nuvra::Object*>{second});
    EXPECT_TRUE(filters.GetAfterOpaqueFilters().empty());
    first->SetEnabled(true);
    // Though it rejoined last, the first behaviour stands ahead of the second again: position
    // follows component order and not the time of enabling.
    EXPECT_EQ(owners(filters.GetFinalFilters()), (std::vector<Nuvra::Object*>{first, second}));
    EXPECT_TRUE(camera->HasImageFilters());
}

TEST_F(MonoBehaviourTest, PassesCallExactlyTheBehavioursDefiningTheirMethod)
{
    GameObject* go = NewGameObject("go");
    AddScript(*go, ClassOf<LifecycleScript>());
    AddScript(*go, ClassOf<UpdateOnlyScript>());
    // Its Update does not have the expected signature and must be left out, while its LateUpdate
    // is valid and must still be called.
    AddScript(*go, ClassOf<WrongUpdateSignatureScript>());
    DelayedPass();
    TakeLog();
    m_Fixed.Update();
    EXPECT_EQ(TakeLog(), Log{"LifecycleScript.FixedUpdate"});
    // The instances live through a full collection: each behaviour holds its strong handle.
    CollectScriptingGarbage();
    m_Update.Update();
    EXPECT_EQ(TakeLog(), (Log{"LifecycleScript.Update", "UpdateOnlyScript.Update"}));
    m_Late.Update();
    EXPECT_EQ(TakeLog(), (Log{"LifecycleScript.LateUpdate", "WrongUpdateSignatureScript.LateUpdate"}));
}

TEST_F(MonoBehaviourTest, ExecutionOrderDecidesPassOrder)
{
    struct Case
    {
        int32_t lifecycleOrder;
        int32_t updateOnlyOrder;
        Log update;
    };
    // Lower numbers run first, so with 5 and -5 the later-added script overtakes the earlier one.
    // At equal numbers the order of adding decides.
    const Case cases[] = {
        {0, 0, {"LifecycleScript.Update", "UpdateOnlyScript.Update"}},
        {5, -5, {"UpdateOnlyScript.Update", "LifecycleScript.Update"}},
        {-100, 100, {"LifecycleScript.Update", "UpdateOnlyScript.Update"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lifecycleOrder);
        GameObject* go = NewGameObject("go");
        MonoBehaviour* first = AddScript(*go, *NewScript(ClassOf<LifecycleScript>(), c.lifecycleOrder));
        MonoBehaviour* second = AddScript(*go, *NewScript(ClassOf<UpdateOnlyScript>(), c.updateOnlyOrder));
        EXPECT_EQ(first->GetExecutionOrder(), c.lifecycleOrder);
        DelayedPass();
        TakeLog();
        m_Update.Update();
        EXPECT_EQ(TakeLog(), c.update);
        // Both would otherwise stay in the update list and add their calls to the next case.
        DestroyObjectHighLevel(second);
        DestroyObjectHighLevel(first);
        // Throws away the calls that destruction logged.
        TakeLog();
    }
}

TEST_F(MonoBehaviourTest, LoadedBehavioursWakeByExecutionOrder)
{
    // The post-load wake queue sorts script behaviours through the installed order query.
    GameObject* go = NewGameObject("go");
    MonoScript* late = NewScript(ClassOf<LifecycleScript>(), 10);
    MonoScript* early = NewScript(ClassOf<UpdateOnlyScript>(), -10);
    MonoBehaviour* a = AddScript(*go, *late);
    MonoBehaviour* b = AddScript(*go, *early);
    PostLoadWakeQueue queue(kMemTempAlloc);
    // Queued in the wrong order on purpose: 10 goes in before -10, so the sort has to swap them.
    queue.Add(*a);
    queue.Add(*b);
    queue.AwakeAll(kLoadModeFromFile, false);
    // The bucket still holds its entries after AwakeAll, now in the order in which they were
    // woken.
    const auto& bucket = queue.GetBucket(PostLoadWakeQueue::kScriptBehaviourBucket);
    ASSERT_EQ(bucket.size(), 2u);
    EXPECT_EQ(bucket[0].object, b);
    EXPECT_EQ(bucket[1].object, a);
}

TEST_F(MonoBehaviourTest, InvalidScriptClassLogsOnceAndStaysInert)
{
    struct Case
    {
        ScriptingClassPtr klass;
        std::string message;
    };
    const Case cases[] = {
        {nullptr, "The referenced script on this Behaviour is missing!"},
        {ClassOf<MethodBase>(), "The class named 'Tests.MethodBase' is not derived from MonoBehaviour or ScriptableObject!"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        GameObject* go = NewGameObject("go");
        // Built by hand and not by AddScript, so that the class can be bound directly, null
        // included, and the capture covers only the binding and the post-load hook.
        MonoBehaviour* b = static_cast<MonoBehaviour*>(
            Nuvra::Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        go->AddComponentInternal(*b);
        LogCapture capture;
        b->BindScriptClass(c.klass);
        b->OnAfterLoad(kLoadModeCreatedAtRunTime);
        // Binding and the post-load hook both meet the invalid class, yet together they may log
        // just one message.
        ASSERT_EQ(capture.Messages().size(), 1u);
        EXPECT_EQ(capture.Messages()[0].text, c.message);
        EXPECT_EQ(capture.Messages()[0].mode, 512);
        EXPECT_EQ(capture.Messages()[0].instanceID, b->GetInstanceID());
        // Inert means no instance, no message bits, a refused call by name, and nothing logged in
        // the passes that follow.
        EXPECT_EQ(b->GetInstance(), nullptr);
        EXPECT_EQ(b->GetSupportedMessages(), 0u);
        EXPECT_FALSE(b->InvokeByName("Update"));
        DelayedPass();
        FramePasses();
        EXPECT_TRUE(TakeLog().empty());
    }
}

TEST_F(MonoBehaviourTest, ScriptableObjectGetsAwakeEnableAndDisableDestroy)
{
    MonoBehaviour* b = NewDetached(ClassOf<RecordingScriptableObject>());
    EXPECT_EQ(b->GetScriptType(), 1);
    b->OnAfterLoad(kLoadModeCreatedAtRunTime);
    EXPECT_EQ(TakeLog(), (Log{"RecordingScriptableObject.Awake", "RecordingScriptableObject.OnEnable"}));
    // This only notifies the behaviour; the object itself stays alive, which is why it can be
    // notified again below.
    b->WillDestroyComponent();
    EXPECT_EQ(TakeLog(), (Log{"RecordingScriptableObject.OnDisable", "RecordingScriptableObject.OnDestroy"}));
    // A second notification only logs.
    LogCapture capture;
    b->WillDestroyComponent();
    EXPECT_TRUE(TakeLog().empty());
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].text,
              "DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour");
}

TEST_F(MonoBehaviourTest, NameBelongsToGameObjectWhenAttached)
{
    MonoBehaviour* detached = NewDetached(ClassOf<UpdateOnlyScript>());
    // Without a game object the name is stored in the behaviour itself.
    detached->SetName("Own");
    EXPECT_STREQ(detached->GetName(), "Own");
    GameObject* go = NewGameObject("Player");
    MonoBehaviour* attached = AddScript(*go, ClassOf<UpdateOnlyScript>());
    EXPECT_STREQ(attached->GetName(), "Player");
    // An attached behaviour passes the name on, so this renames the whole game object.
    attached->SetName("Renamed");
    EXPECT_STREQ(go->GetName(), "Renamed");
    // The display name is made from the script class, so renaming the game object leaves it alone.
    EXPECT_EQ(attached->ScriptDisplayName(), "Tests.UpdateOnlyScript");
}

TEST_F(MonoBehaviourTest, TransferRoundTripRebuildsTheInstance)
{
    MonoScript* script = NewScript(ClassOf<LifecycleScript>());
    MonoBehaviour* source = NewDetached(nullptr);
    // Assigned through the script object and not by class, so there is an instance ID for m_Script
    // to be written from.
    source->AssignScript(script->GetInstanceID());
    source->SetName("Saved");
    // The flag leaves out the link to the game object, so the fields begin with m_Enabled.
    RecordingTransfer writer(RecordingTransfer::kWrite, kTransferOmitHierarchyLinks);
    source->TransferFields(writer);
    // Keeps only the lines that open a field. The two IDs that follow m_Script are the parts of
    // that pointer.
    const Log fields = [&] {
        Log begins;
        for (const std::string& line : writer.log)
            if (line.rfind("begin ", 0) == 0)
                begins.push_back(line);
        return begins;
    }();
    EXPECT_EQ(fields, (Log{"begin m_Enabled UInt8 257", "begin m_Script PPtr<MonoScript> 0",
                           "begin m_FileID int 1", "begin m_PathID SInt64 1", "begin m_Name string 1"}));

    // Starts with no script, so everything checked below must come from the bytes that are read.
    MonoBehaviour* target = NewDetached(nullptr);
    RecordingTransfer reader(RecordingTransfer::kRead, kTransferOmitHierarchyLinks);
    reader.bytes = writer.bytes;
    target->TransferFields(reader);
    // Reading has to use up exactly what was written, or the two directions disagree about the
    // layout.
    EXPECT_EQ(reader.cursor, writer.bytes.size());
    EXPECT_EQ(target->GetScriptInstanceID(), script->GetInstanceID());
    EXPECT_STREQ(target->GetName(), "Saved");
    EXPECT_EQ(target->GetScriptClass(), ClassOf<LifecycleScript>());
    ASSERT_NE(target->GetInstance(), nullptr);
    // The target creates an instance of its own; sharing the source's would tie two behaviours to
    // one script object.
    EXPECT_NE(target->GetInstance(), source->GetInstance());
    EXPECT_TRUE(target->IsInstanceAlive());
}

TEST_F(MonoBehaviourTest, UnusedAssetCollectionFollowsManagedReferences)
{
    // The collection deletes every unreferenced object of the process: run it in a child.
    EXPECT_EXIT(
        {
            auto fail = [](const char* why) {
                // Ends the child at the first failed check, and the text tells which one it was.
                std::fprintf(stderr, "%s\n", why);
                std::exit(1);
            };
            auto newText = [] {
                // These objects are not entered in m_Owned: they exist only in the child, which
                // leaves through std::exit and does not run the fixture's destructor.
                return static_cast<Nuvra::TextAsset*>(
                    Nuvra::Object::Produce(Nuvra::TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            };
            const int32_t heldID = newText()->GetInstanceID();
            const int32_t looseID = newText()->GetInstanceID();
            GameObject* go = NewGameObject("holder");
            MonoScript* script = NewScript(ClassOf<HoldingScript>());
            MonoBehaviour* holder = AddScript(*go, *script);
            ScriptingObjectPtr wrapper = CreateScriptingObject(m_Manager.GetCommonClass(kCommonClass_Object));
            SetInstanceIDOnScriptingWrapper(wrapper, heldID);
            static_cast<HoldingScript*>(holder->GetInstance())->held = wrapper;
            MonoBehaviour* detached = NewDetached(ClassOf<LifecycleScript>());
            const int32_t detachedID = detached->GetInstanceID();
            ScriptingObjectPtr detachedInstance = detached->GetInstance();

            CollectUnusedAssets();
            if (Nuvra::Object::IDToPointer(heldID) == nullptr)
                fail("held text asset was collected");
            if (Nuvra::Object::IDToPointer(script->GetInstanceID()) == nullptr)
                fail("the holder's script was collected");
            if (Nuvra::Object::IDToPointer(looseID) != nullptr)
                fail("unreferenced text asset survived");
            if (Nuvra::Object::IDToPointer(detachedID) != nullptr)
                fail("detached behaviour survived");
            if (GetCachedPtrFromScriptingWrapper(detachedInstance) != nullptr)
                fail("collected behaviour's instance still points at it");
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// The load road: a built file with a script and a behaviour pointing to it; the behaviour is loaded
// through its persistent pointer. Answers the child's exit code.
int MonoBehaviourTest::LoadBehaviourFromBuiltFile()
{
    // Every failure answers 1, so the printed text is what tells them apart.
    auto fail = [](const char* why) {
        std::fprintf(stderr, "%s\n", why);
        return 1;
    };
    MonoScript* script = NewScript(ClassOf<RecordingScriptableObject>());
    SerializedFileBuilder builder;
    // Streamed reads of the running layout: no stored type trees.
    builder.SetTypeTreesPresent(false);
    // The script gets path ID 9 in the file; the behaviour's bytes and the lookups below refer to
    // it by that number.
    builder.AddObject(9, *script);
    LocalObjectIdentifier scriptIdentifier;
    scriptIdentifier.pathID = 9;
    // The index ties the raw behaviour record to its script type and is passed along when the
    // record is added.
    const int16_t scriptIndex = builder.AddScriptType(scriptIdentifier);
    // m_GameObject (none), m_Enabled 1 and padding, m_Script (file 0, path 9), m_Name "Saved".
    std::vector<uint8_t> bytes(12, 0);
    // Follows the 12 zero bytes of m_GameObject: 1 and three bytes of padding, a 4-byte file ID of
    // 0, an 8-byte path ID of 9 with the low byte first, then the length 5, the letters of "Saved"
    // and three bytes of padding. That makes 28 bytes, 40 in all.
    const uint8_t rest[] = {1, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0,
                            5, 0, 0, 0, 'S', 'a', 'v', 'e', 'd', 0, 0, 0};
    bytes.insert(bytes.end(), std::begin(rest), std::end(rest));
    builder.AddRawObject(1, MonoBehaviour::kClassID, bytes, nullptr, 0, scriptIndex);
    // The process ID keeps test processes running at the same time from writing to one file.
    const std::string path = "/tmp/MonoBehaviourTest-" + std::to_string(getpid()) + ".assets";
    if (!builder.WriteToFile(path.c_str()))
        return fail("fixture not written");

    if (GetFileSystem() == nullptr)
        CreateFileSystem();
    SetPersistentManagerHooks(nullptr);
    PersistentManager& manager = *CreatePathNamePersistentManager();
    // As at start-up, the script manager's script list has loaded the script first.
    if (PPtr<Nuvra::Object>(manager.GetInstanceIDOfObject(path.c_str(), 9)).Get() == nullptr)
        return fail("script not loaded");
    // Drops anything logged so far, so the calls compared at the end come from loading the
    // behaviour.
    TakeLog();
    // The instance ID stands for path ID 1 in this file, and Get performs the load when the object
    // is not in memory yet.
    Nuvra::Object* object = PPtr<Nuvra::Object>(manager.GetInstanceIDOfObject(path.c_str(), 1)).Get();
    // The behaviour is already in memory, and removing the file ahead of the checks covers their
    // early returns.
    std::remove(path.c_str());
    if (object == nullptr || !object->IsMonoBehaviour())
        return fail("behaviour not loaded");
    auto* behaviour = static_cast<MonoBehaviour*>(object);
    // File 0 means the behaviour's own file, so the script must be the one loaded from path ID 9
    // and not the object this function created to write it.
    if (behaviour->GetScriptInstanceID() != manager.GetInstanceIDOfObject(path.c_str(), 9))
        return fail("m_Script not resolved");
    if (behaviour->GetScriptClass() != ClassOf<RecordingScriptableObject>() || !behaviour->IsInstanceAlive())
        return fail("no script instance");
    if (std::string(behaviour->GetName()) != "Saved")
        return fail("m_Name not read");
    // Get alone has to give Awake and OnEnable; nothing here calls the post-load hook by hand.
    const Log calls = TakeLog();
    if (calls != Log{"RecordingScriptableObject.Awake", "RecordingScriptableObject.OnEnable"})
        return fail("post-load calls wrong");
    return 0;
}

TEST_F(MonoBehaviourTest, LoadedFromFileGetsScriptInstanceAndPostLoadCalls)
{
    // The persistent manager is process-wide and stays: run it in a child.
    EXPECT_EXIT(std::exit(LoadBehaviourFromBuiltFile()), testing::ExitedWithCode(0), "");
}

// Message IDs are assigned once per process, before the caches that use them are built.
int MonoBehaviourTest::CheckMessageMask()
{
    InitializeMessageRegistry();
    GameObject* go = NewGameObject("go");
    MonoBehaviour* b = AddScript(*go, ClassOf<MessageMaskScript>());
    // One bit for each of the three methods with a message, 642 in sum. OnBecameVisible adds none,
    // and the exact comparison would catch it if it did.
    const uint32_t expected = 512u | 2u | 128u;
    if (b->GetSupportedMessages() != expected)
        return 1;
    // The game object's mask may hold further bits, so only the expected ones are tested. The
    // codes 1 and 2 tell whether the behaviour or the game object was wrong.
    return (go->GetSupportedMessages() & expected) == expected ? 0 : 2;
}

TEST_F(MonoBehaviourTest, MessageMaskFromTheScriptsMessageMethods)
{
    // Run in a child because the message IDs must be assigned before any class caches them, which
    // earlier tests in this process may already have caused.
    EXPECT_EXIT(std::exit(CheckMessageMask()), testing::ExitedWithCode(0), "");
}

// The per-frame entries read the game object's activity when its cached value was dropped (here by
// copying another game object's flags, which runs no activation): an active one gets its calls,
// an inactive one none.
TEST_F(MonoBehaviourTest, PerFrameEntriesWorkOutAnUnknownActivity)
{
    struct Case
    {
        bool sourceActive;
        Log expected;
    };
    const Case cases[] = {
        {true, Log{"LifecycleScript.FixedUpdate", "LifecycleScript.Update", "LifecycleScript.LateUpdate"}},
        {false, Log{}},
    };
    for (const Case& c : cases)
    {
        GameObject* go = NewGameObject("go");
        GameObject* source = NewGameObject("source", c.sourceActive);
        AddScript(*go, ClassOf<LifecycleScript>());
        // Lets the behaviour start and run a frame while its game object is active, so the pass
        // after the copy differs only in the activity.
        DelayedPass();
        FramePasses();
        TakeLog();
        go->CopyFrom(*source);
        // Makes sure the copy really dropped the cached value; otherwise the pass would not
        // exercise the case.
        ASSERT_EQ(go->GetActiveCacheInternal(), GameObject::kActiveCacheUnknown);
        FramePasses();
        // The behaviour is still in the update lists in both cases, since no deactivation ran; the
        // entries themselves hold back the calls for the inactive one.
        EXPECT_EQ(TakeLog(), c.expected) << c.sourceActive;
        EXPECT_EQ(go->IsActiveInHierarchy(), c.sourceActive);
        // Takes this case's behaviour out of play, or it would be called again during the next
        // case.
        go->SetActive(false);
    }
}

TEST_F(MonoBehaviourTest, UpdateAnsweringAValueRunsEveryPass)
{
    GameObject* go = NewGameObject("go");
    AddScript(*go, ClassOf<CountingUpdateScript>());
    TakeLog();
    m_Update.Update();
    // The second pass shows that the answered value neither stops nor removes the behaviour.
    m_Update.Update();
    EXPECT_EQ(TakeLog(), (Log{"CountingUpdateScript.Update", "CountingUpdateScript.Update"}));
}

int MonoBehaviourTest::CheckStateMachineUpdates()
{
    // Registered under the engine's own image, namespace and class name, so that the script
    // manager takes it for the real base class.
    Runtime::RegisterClass<TestStateMachineBehaviourBase, TestScriptableObjectBase>(
        Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll"), "NuvraEngine", "StateMachineBehaviour");
    Runtime::RegisterClass<StateUpdateScript, TestStateMachineBehaviourBase>(
        Runtime::MetadataRegistry::CreateImage(kScriptTestAssembly), "Tests", "StateUpdateScript");
    // The fixture filled the table before this class existed, so it has to be filled again.
    m_Manager.FillCommonTable();
    GameObject* go = NewGameObject("go");
    MonoBehaviour* b = AddScript(*go, ClassOf<StateUpdateScript>());
    // Unlike an ordinary ScriptableObject, this behaviour is expected to join the update managers.
    if (b == nullptr || !b->IsAddedToManagers())
        return 1;
    TakeLog();
    m_Update.Update();
    if (TakeLog() != Log{"StateUpdateScript.Update"})
        return 2;
    // Made persistent while in the update list, it is a template: no more calls.
    b->SetIsPersistent(true);
    if (!b->IsTemplate())
        return 3;
    // The behaviour was not taken out of the list, so the pass still comes to it and has to skip
    // it as a template.
    m_Update.Update();
    if (!TakeLog().empty())
        return 4;
    // Calls resume without any enabling or adding, which shows that the behaviour had kept its
    // place in the list.
    b->SetIsPersistent(false);
    m_Update.Update();
    return TakeLog() == Log{"StateUpdateScript.Update"} ? 0 : 5;
}

// A state-machine behaviour that is no template gets its per-frame calls; once it is a template
// it gets none, though it is still in the update list.
TEST_F(MonoBehaviourTest, StateMachineBehavioursUpdateUnlessTemplates)
{
    // Run in a child because registering the base class changes the class table for good. Exit
    // codes 1 to 5 name the step that failed.
    EXPECT_EXIT(std::exit(CheckStateMachineUpdates()), testing::ExitedWithCode(0), "");
}
