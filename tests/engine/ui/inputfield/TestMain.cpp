// The input field tests' entry: the managed runtime, the canvas and text classes with their
// internal calls, the API test host's classes, the UI classes, the GUI's event queue and clipboard,
// and a platform id the tests set (InputFieldTestSupport.h).
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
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
#include "tests/engine/ui/inputfield/InputFieldTestSupport.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <gtest/gtest.h>

// Fontconfig keeps its configuration and caches for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Input Field Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeMessageRegistry();
    RegisterApiTestClasses();
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    InstallTestPlatform();
    RegisterNuvraEngineUIClasses();
    RegisterUIScriptTestClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
