// Sets the process up as the engine does on its main thread: the managed runtime, the engine's,
// the scripting layer's and the audio classes, a stand-in body component of class 54 (what puts
// listeners and sources in the fixed step), the scripting API's core and audio classes with their
// internal calls; then runs the tests.
#include "engine/modules/audio/AudioBindings.h"
#include "engine/modules/audio/AudioModule.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"

#include <gtest/gtest.h>

namespace
{
// Only its class ID matters to the audio code.
class TestBody : public Nuvra::Component
{
public:
    static constexpr int32_t kClassID = 54;
    TestBody(MemLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    int32_t GetClassID() const override { return kClassID; }
    static void RegisterClassRecord()
    {
        RegisterClassWithBase(kClassID, Component::kClassID, &Component::RegisterClassRecord, "Rigidbody",
                              int32_t(sizeof(TestBody)), &ProduceObjectOfClass<TestBody>, false);
    }
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Audio Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitializeRuntimeStatics();
    RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterAudioClassCallbacks();
    RegisterClassCallback(TestBody::kClassID, &TestBody::RegisterClassRecord, nullptr, nullptr, nullptr);
    InitializeClassRegistry();
    InitializeManagerContext();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterScriptingAPI();
    RegisterAudioInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    CreateFileSystem();
    const int result = RUN_ALL_TESTS();
    DestroyFileSystem();
    return result;
}
