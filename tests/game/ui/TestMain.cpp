// Sets the process up as the player does on its main thread (the managed runtime, the main-thread
// identifier, the allocators, the engine's and the scripting API's classes with the canvas
// classes and their internal calls, the UI classes), then the game's data, wait list and
// game-event hub with the UI framework, the fixture windows and the classes of these tests.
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
#include "game/data/GameDataClasses.h"
#include "game/script/PromptMgr.h"
#include "game/ui/UIComponentClasses.h"
#include "game/windows/block3/RequestWaitMgr.h"
#include "game/windows/block4/AccountStore.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/ui/UIFrameworkTestSupport.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Game UI Test Domain"))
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
    RegisterNuvraEngineUIClasses();
    RegisterGameDataClasses();
    RegisterGameScriptClasses();
    RegisterGameBlock3Classes();
    RegisterGameBlock4Classes();
    RegisterGameUIComponentClasses();
    RegisterFixtureWindowClasses();
    RegisterUIFrameworkTestClasses();
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
