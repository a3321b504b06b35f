// Test host for messages, coroutines and invokes: the class registry with the scripting classes,
// the shared test script classes, stand-ins for the engine assembly's coroutine classes (only
// when no library registered them: NuvraEngine.Coroutine, WaitForSeconds, WaitForFixedUpdate,
// WaitForEndOfFrame, AsyncOperation, SetupCoroutine), a filled script manager, and a fake clock driving the
// time manager and the delayed-call manager. Script behaviours are made on active game objects
// and destroyed with them at the end of each test. Main thread only.
#pragma once

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"
#include "tests/engine/scripting/ScriptTestBehaviours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CoroutineStandIn : public System::Object
{
public:
    void* m_Ptr = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<CoroutineStandIn>& builder)
    {
        builder.Field("m_Ptr", &CoroutineStandIn::m_Ptr);
    }
};

class WaitForSecondsStandIn : public System::Object
{
public:
    float m_Seconds = 0.0f;
    static void RegisterClass(Runtime::ClassBuilder<WaitForSecondsStandIn>& builder)
    {
        builder.Field("m_Seconds", &WaitForSecondsStandIn::m_Seconds);
    }
};

// NuvraEngine.AsyncOperation: the engine operation's address in "m_Ptr".
class AsyncOperationStandIn : public System::Object
{
public:
    void* m_Ptr = nullptr;
    static void RegisterClass(Runtime::ClassBuilder<AsyncOperationStandIn>& builder)
    {
        builder.Field("m_Ptr", &AsyncOperationStandIn::m_Ptr);
    }
};

class WaitForFixedUpdateStandIn : public System::Object
{
};
class WaitForEndOfFrameStandIn : public System::Object
{
};

// Records its calls into the shared call log, then throws: a message whose argument needs the
// runtime's own conversion shows up as "SetupCoroutine.InvokeMember(<method>)" plus a logged
// exception.
class SetupCoroutineStandIn : public System::Object
{
public:
    static System::Object* InvokeMember(System::Object*, System::String* name, System::Object*)
    {
        ScriptCallLog().push_back("SetupCoroutine.InvokeMember(" + System::String::ToUtf8(name) + ")");
        Runtime::ThrowInvalidOperation("InvokeMember failed");
    }
    static void RegisterClass(Runtime::ClassBuilder<SetupCoroutineStandIn>& builder)
    {
        builder.Method<&SetupCoroutineStandIn::InvokeMember>("InvokeMember");
    }
};

inline void RegisterScriptCallTestClasses()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    if (FindClassByID(Nuvra::MonoBehaviour::kClassID) == nullptr)
    {
        if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
            RegisterCoreClassCallbacks();
        RegisterScriptingClassCallbacks();
        InitializeClassRegistry();
    }
    RegisterScriptTestBehaviours();
    Runtime::Image* engine = Runtime::MetadataRegistry::CreateImage("NuvraEngine.dll");
    auto missing = [engine](const char* name) {
        return Runtime::MetadataRegistry::FindClass(engine, "NuvraEngine", name) == nullptr;
    };
    if (missing("Coroutine"))
        Runtime::RegisterClass<CoroutineStandIn, System::Object>(engine, "NuvraEngine", "Coroutine");
    if (missing("WaitForSeconds"))
        Runtime::RegisterClass<WaitForSecondsStandIn, System::Object>(engine, "NuvraEngine", "WaitForSeconds");
    if (missing("WaitForFixedUpdate"))
        Runtime::RegisterClass<WaitForFixedUpdateStandIn, System::Object>(engine, "NuvraEngine", "WaitForFixedUpdate");
    if (missing("WaitForEndOfFrame"))
        Runtime::RegisterClass<WaitForEndOfFrameStandIn, System::Object>(engine, "NuvraEngine", "WaitForEndOfFrame");
    if (missing("AsyncOperation"))
        Runtime::RegisterClass<AsyncOperationStandIn, System::Object>(engine, "NuvraEngine", "AsyncOperation");
    if (missing("SetupCoroutine"))
        Runtime::RegisterClass<SetupCoroutineStandIn, System::Object>(engine, "NuvraEngine", "SetupCoroutine");
}

// A WaitForSeconds of the registered class (stand-in or not: the seconds field is "m_Seconds").
inline System::Object* NewWaitForSeconds(float seconds)
{
    const Runtime::Class* klass = GetScriptingManager().GetCommonClass(kCommonClass_WaitForSeconds);
    System::Object* wait = CreateScriptingObject(const_cast<Runtime::Class*>(klass));
    const ScriptingFieldPtr field = GetScriptingFieldByName(const_cast<Runtime::Class*>(klass), "m_Seconds");
    *reinterpret_cast<float*>(reinterpret_cast<char*>(wait) + GetScriptingFieldOffset(field)) = seconds;
    return wait;
}

class ScriptCallTest : public testing::Test
{
protected:
    static inline double s_Now = 0.0;
    static double FakeNow() { return s_Now; }

    ScriptCallTest()
        : m_Time(kMemBaseObject, kCreateObjectDefault), m_Calls(kMemBaseObject, kCreateObjectDefault)
    {
        RegisterScriptCallTestClasses();
        SetScriptingManager(&m_Manager);
        m_Manager.FillCommonTable();
        s_Now = 10.0;
        m_Time.SetRealTimeSource(&FakeNow);
        m_Time.Reset();
        m_Time.ResetTime(true);
        SetManagerInContext(ManagerContext::kTimeManager, &m_Time);
        SetManagerInContext(ManagerContext::kDelayedCallManager, &m_Calls);
        // Past the skipped and nominal frames: the clocks run with the fake time.
        AdvanceClock(0.02);
        AdvanceClock(0.02);
        ScriptCallLog().clear();
    }
    ~ScriptCallTest() override
    {
        for (int32_t id : m_GameObjects)
            if (Nuvra::Object* gameObject = Nuvra::Object::IDToPointer(id))
                DestroyObjectHighLevel(gameObject);
        m_Calls.ClearAll();
        SetManagerInContext(ManagerContext::kDelayedCallManager, nullptr);
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        SetScriptingManager(nullptr);
    }

    // The dynamic clock, then the fixed clock catching up (no fixed passes run).
    void AdvanceClock(double seconds)
    {
        s_Now += seconds;
        m_Time.Update();
        while (m_Time.StepFixedTime())
        {
        }
    }
    // One frame of the given length: the clock, then the delayed-call pass of the frame.
    void Frame(double seconds = 0.02)
    {
        AdvanceClock(seconds);
        m_Calls.Update(Nuvra::DelayedCallManager::kRunDynamicFrameRate);
    }

    Nuvra::GameObject* NewGameObject(const char* name)
    {
        Nuvra::GameObject* gameObject = CreateGameObject(name, nullptr);
        m_GameObjects.push_back(gameObject->GetInstanceID());
        return gameObject;
    }
    // A behaviour of the script class on the game object (Awake and OnEnable run when active).
    Nuvra::MonoBehaviour* AddScript(Nuvra::GameObject& gameObject, ScriptingClassPtr klass)
    {
        Nuvra::Object* object =
            Nuvra::Object::Produce(Nuvra::MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault);
        Nuvra::Object::AllocateAndAssignInstanceID(object);
        Nuvra::MonoBehaviour* behaviour = static_cast<Nuvra::MonoBehaviour*>(object);
        behaviour->AssignScriptForClass(klass);
        gameObject.AddComponentInternal(*behaviour);
        return behaviour;
    }
    static std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(ScriptCallLog());
        return log;
    }
    using Log = std::vector<std::string>;

    ScriptingManager m_Manager;
    Nuvra::TimeManager m_Time;
    Nuvra::DelayedCallManager m_Calls;
    std::vector<int32_t> m_GameObjects;
};
