// Sets the process up as the engine does on its main thread (the managed runtime, main-thread
// identifier, the built-in allocators and the thread's temporary allocator) and creates the
// runtime statics, registers the text and GUI classes, the scripting API test host's classes and
// the GUI's script classes and internal calls, then runs the tests.
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIText.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/RectOffset.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

// A GUI element of the tests that records its draws (GUITextTest.cpp).
void RegisterRecordingGUIElementClass();
// The OnGUI test scripts (IMGUIModuleTest.cpp).
void RegisterGUITestScripts();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("IMGUI Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterTextRenderingClasses();
    TextRenderingPrivate::RegisterGUITextClasses();
    RegisterRecordingGUIElementClass();
    RegisterApiTestClasses();
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    NuvraEngine::RegisterNuvraEngineRectOffsetClass();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    RegisterTextInternalCalls();
    RegisterGUITestScripts();
    return RUN_ALL_TESTS();
}
