// Sets the process up as the player does on its main thread (the managed runtime, the
// main-thread identifier, the allocators, the engine's, the scripting API's and the game
// framework's classes) with the formation classes, the tests' mover, the movement controller and
// a 1024 x 768 screen, then runs the tests.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "game/world/actors/FormationMovement.h"
#include "game/world/actors/PlayerMoveController.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/game/framework/scene/TestScreen.h"

#include <gtest/gtest.h>

void RegisterRecordingMover();

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Actors Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    System::RegisterClassLibrary();
    RegisterSceneTestClasses();
    RegisterFormationClasses();
    RegisterRecordingMover();
    RegisterPlayerMoveClasses();
    SetScreenManager(new TestScreen());
    // The cameras' calls (no main camera here: the joystick moves nothing).
    RegisterCanvasInternalCalls();
    return RUN_ALL_TESTS();
}
