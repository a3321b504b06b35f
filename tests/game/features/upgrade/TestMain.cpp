// Sets the process up as the player does on its main thread (the managed runtime, the
// main-thread identifier, the allocators, the engine's, the scripting API's and the game
// framework's classes, the graphics classes, the canvas, GUI event and text calls the widgets
// make), with the UI classes, the level entry line cell and the network client's classes, then
// runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "engine/ui/UIClasses.h"
#include "game/features/upgrade/LevelEntryLineCell.h"
#include "game/net/GameNetClasses.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Scene Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    System::RegisterClassLibrary();
    RegisterGfxClassCallbacks();
    RegisterSceneTestClasses();
    RegisterGUIEventInternalCalls();
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    RegisterNuvraEngineUIClasses();
    RegisterGameUIClasses();
    RegisterLevelEntryLineCellClasses();
    RegisterGameNetClasses();
    return RUN_ALL_TESTS();
}
