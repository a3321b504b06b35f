// The event system tests' entry: the managed runtime, the API test host's classes with the UI
// classes and the test components.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/ui/UIClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/ui/events/EventTestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("UI Event Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterApiTestClasses();
    RegisterNuvraEngineUIClasses();
    RegisterEventTestClasses();
    return RUN_ALL_TESTS();
}
