/*
 * Builds the environment for scripting API tests. RegisterApiTestClasses fills the engine's class
 * registry and the managed metadata, and each ApiTest then installs its own managers, backed by a
 * clock that moves only when a test advances it. Objects made through NewObject are remembered and
 * destroyed with the fixture, while test scripts report their calls through the shared ApiCallLog.
 */
#include "tests/engine/scripting/api/ApiTestHost.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/scripting/api/social/GameCenterPlatform.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

std::vector<std::string>& ApiCallLog()
{
    static std::vector<std::string> log;
    return log;
}

void PingReceiver::OnPing(System::Object*)
{
    // The name is logged first because the game object may be destroyed by the next statement.
    ApiCallLog().push_back("ping " + Utf8(Runtime::Ref<NuvraEngine::GameObject>(get_gameObject())->get_name()));
    if (m_DestroyOnPing)
        NuvraEngine::Object::DestroyImmediate(get_gameObject());
}

void PingReceiver::RegisterClass(Runtime::ClassBuilder<PingReceiver>& builder)
{
    builder.Method<&PingReceiver::OnPing>("OnPing");
}

void Prober::RegisterClass(Runtime::ClassBuilder<Prober>& builder)
{
    builder.Implements<IProbe>();
}

void RegisterApiTestClasses()
{
    // The core callbacks are registered only if the EditorExtension class is not yet known, so a
    // process that already has them does not add them again.
    if (FindClassByID(Nuvra::EditorExtension::kClassID) == nullptr)
        RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterNuvraEngineGameCenterClasses();
    RegisterCoreInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    Runtime::RegisterClass<PingReceiver, NuvraEngine::MonoBehaviour>(tests, "Tests", "PingReceiver");
    Runtime::RegisterClass<Marker, NuvraEngine::MonoBehaviour>(tests, "Tests", "Marker");
    // The interface is registered ahead of Prober, whose RegisterClass declares that it implements
    // IProbe.
    Runtime::RegisterInterface<IProbe>(tests, "Tests", "IProbe");
    Runtime::RegisterClass<Prober, NuvraEngine::MonoBehaviour>(tests, "Tests", "Prober");
}

ApiTest::ApiTest()
    : m_Time(kMemBaseObject, kCreateObjectDefault), m_Calls(kMemBaseObject, kCreateObjectDefault),
      m_Tags(kMemBaseObject, kCreateObjectDefault)
{
    // The script manager is made current before its tables are filled and stays so until the
    // destructor clears it.
    SetScriptingManager(&m_Manager);
    m_Manager.FillCommonTable();
    m_Manager.RebuildClassTables();
    m_Tags.Reset();
    // The clock starts at 10.0 before the time manager is given its source and reset. The two
    // later advances of 0.02 bring it to 10.04, so a test body starts with two updates already
    // done.
    s_Now = 10.0;
    m_Time.SetRealTimeSource(&FakeNow);
    m_Time.Reset();
    m_Time.ResetTime(true);
    SetManagerInContext(ManagerContext::kTimeManager, &m_Time);
    SetManagerInContext(ManagerContext::kDelayedCallManager, &m_Calls);
    SetManagerInContext(ManagerContext::kTagManager, &m_Tags);
    AdvanceClock(0.02);
    AdvanceClock(0.02);
    ApiCallLog().clear();
}

ApiTest::~ApiTest()
{
    // Objects go while the managers are still installed. The op_Implicit check skips those a test
    // has already destroyed, for example through m_DestroyOnPing.
    for (NuvraEngine::GameObject* gameObject : m_Objects)
        if (NuvraEngine::Object::op_Implicit(gameObject))
            DestroyObjectHighLevel(static_cast<Nuvra::Object*>(gameObject->GetCachedPtr()));
    m_Calls.ClearAll();
    SetManagerInContext(ManagerContext::kTagManager, nullptr);
    SetManagerInContext(ManagerContext::kDelayedCallManager, nullptr);
    SetManagerInContext(ManagerContext::kTimeManager, nullptr);
    SetScriptingManager(nullptr);
}

NuvraEngine::GameObject* ApiTest::NewObject(const char* name, NuvraEngine::GameObject* parent)
{
    NuvraEngine::GameObject* gameObject = Runtime::New<NuvraEngine::GameObject>(Text(name));
    if (parent != nullptr)
        gameObject->get_transform()->SetParent(parent->get_transform(), false);
    m_Objects.push_back(gameObject);
    return gameObject;
}

void ApiTest::AdvanceClock(double seconds)
{
    // The fake time moves first because the manager reads it through FakeNow. The empty loop then
    // runs the pending fixed steps until StepFixedTime returns false.
    s_Now += seconds;
    m_Time.Update();
    while (m_Time.StepFixedTime())
    {
    }
}

void ApiTest::Frame(double seconds)
{
    // The clock must advance before the delayed calls are updated, so that calls falling due
    // within this frame run in it and not a frame later.
    AdvanceClock(seconds);
    m_Calls.Update(Nuvra::DelayedCallManager::kRunDynamicFrameRate);
}
