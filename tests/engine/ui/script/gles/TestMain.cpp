// The UI frame tests' entry: the managed runtime, the canvas and text classes with their internal
// calls, the API test host's classes and the UI classes; the GL context comes with the first
// device a test makes.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/serialize/files/CommandLine.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:swrast_dri.so\nleak:libEGL\nleak:libGLES\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("UI Frame Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InitCommandLine(argc, argv);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    InitializeMessageRegistry();
    RegisterApiTestClasses();
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    RegisterNuvraEngineUIClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
