// The UI control tests' entry: the managed runtime, the canvas and text classes with
// their internal calls, the API test host's classes, the UI classes and the test components.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/ui/controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

// Fontconfig keeps its configuration and caches for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("UI Controls Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    // The messages the canvas classes and the UI behaviours handle, numbered before the classes
    // register their handlers.
    InitializeMessageRegistry();
    RegisterApiTestClasses();
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    RegisterNuvraEngineUIClasses();
    RegisterUIScriptTestClasses();
    RegisterControlTestClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
