// The game UI component tests' entry: the managed runtime, the API test host's classes with the
// canvas classes and their internal calls, the text classes and calls, the GUI event and utility
// calls the text input uses, the UI classes, the built-in shaders and textures,
// then the game's UI classes and the test asset source.
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "game/framework/cache/PictureCache.h"
#include "game/ui/UIComponentClasses.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/ui/api/UITestSupport.h"
#include "tests/game/ui/components/UIComponentTestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Game UI Component Test Domain"))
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
    // The text input reads key events and the clipboard through these.
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    RegisterUITestClasses();
    RegisterGameUIComponentClasses();
    RegisterPictureCacheClasses();
    RegisterUIComponentTestClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
