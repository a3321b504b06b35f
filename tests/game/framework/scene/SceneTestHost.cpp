/*
 * Gives every scene test a small running engine: classes are registered once for the process, then
 * each fixture puts its own script, time, delayed-call and tag managers in the global slots and
 * empties those slots again at the end. Time comes from one static fake clock, which a frame moves
 * forward before the update pass and the delayed calls run. Game objects handed to the fixture are
 * collected and destroyed while the managers are still in place.
 */
#include "tests/game/framework/scene/SceneTestHost.h"

#include "engine/core/Objects/BehaviourManager.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/framework/GameFrameworkClasses.h"
#include "platform/runtime/New.h"


void RegisterSceneTestClasses()
{
    // The test main may have registered the core callbacks already, so they are added here only
    // when the lookup finds no such class.
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    InitializeClassRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    RegisterGameFrameworkClasses();
}

SceneTest::SceneTest()
    : m_Time(kMemBaseObject, kCreateObjectDefault), m_Calls(kMemBaseObject, kCreateObjectDefault),
      m_Tags(kMemBaseObject, kCreateObjectDefault)
{
    SetScriptingManager(&m_Manager);
    m_Manager.FillCommonTable();
    m_Manager.RebuildClassTables();
    m_Tags.Reset();
    // The clock is static and keeps the last test's value, so it is set back before the time
    // manager first reads it.
    s_Now = 10.0;
    m_Time.SetRealTimeSource(&FakeNow);
    m_Time.Reset();
    m_Time.ResetTime(true);
    SetManagerInContext(ManagerContext::kTimeManager, &m_Time);
    SetManagerInContext(ManagerContext::kDelayedCallManager, &m_Calls);
    SetManagerInContext(ManagerContext::kTagManager, &m_Tags);
    // Two steps are taken before the test body runs, which leaves the clock at 10.04.
    AdvanceClock(0.02);
    AdvanceClock(0.02);
}

SceneTest::~SceneTest()
{
    DestroyTestObjects();
    m_Calls.ClearAll();
    SetManagerInContext(ManagerContext::kTagManager, nullptr);
    SetManagerInContext(ManagerContext::kDelayedCallManager, nullptr);
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    SetScriptingManager(nullptr);
}

void SceneTest::DestroyTestObjects()
{
    // The test's objects go, and the persistent root with the routine manager on it.
    m_Objects.push_back(NuvraEngine::GameObject::Find(SceneText("PersistentRoot")));
    // The check passes over a root that was not found and objects the test has destroyed itself.
    for (NuvraEngine::GameObject* gameObject : m_Objects)
        if (NuvraEngine::Object::op_Implicit(gameObject))
            DestroyObjectHighLevel(static_cast<Nuvra::Object*>(gameObject->GetCachedPtr()));
    // Emptied so that the destructor can run this again after a fixture has called it early.
    m_Objects.clear();
}

NuvraEngine::GameObject* SceneTest::NewObject(const char* name)
{
    return Track(Runtime::New<NuvraEngine::GameObject>(SceneText(name)));
}

void SceneTest::AdvanceClock(double seconds)
{
    s_Now += seconds;
    m_Time.Update();
    while (m_Time.StepFixedTime())
    {
    }
}

void SceneTest::Frame(double seconds)
{
    AdvanceClock(seconds);
    Nuvra::GetBehaviourManager().Update();
    m_Calls.Update(Nuvra::DelayedCallManager::kRunDynamicFrameRate);
}
