// Sets the process up as the player does on its main thread (the managed runtime, the
// main-thread identifier, the allocators, the engine's, the scripting API's and the game
// framework's classes, the animation module's classes and internal calls, the GUI's classes and
// internal calls, the graphics classes and the canvas calls with the meshes') with the world's tool classes, then runs the
// tests.
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/modules/animation/AnimationBindings.h"
#include "engine/modules/animation/AnimationClassRegistration.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/imgui/Event.h"
#include "engine/ui/imgui/RectOffset.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "game/world/devscenes/ReachabilityGridTool.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Tools Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    System::RegisterClassLibrary();
    RegisterGfxClassCallbacks();
    RegisterAnimationModuleClasses();
    RegisterSceneTestClasses();
    RegisterAnimationInternalCalls();
    NuvraEngine::RegisterNuvraEngineGUIEventClass();
    NuvraEngine::RegisterNuvraEngineRectOffsetClass();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    RegisterTextInternalCalls();
    RegisterCanvasInternalCalls();
    RegisterWorldToolClasses();
    return RUN_ALL_TESTS();
}
