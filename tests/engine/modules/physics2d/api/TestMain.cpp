// Sets the process up as the player does on its main thread: the managed runtime, the main-thread
// identifier, the allocators, the runtime statics, the 2D physics module's classes and internal
// calls with its manager installed, the API test host's classes, the UI's script classes with
// the canvas calls (the camera's among them) and a screen of 320 x 480 pixels for the cameras.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Interfaces/IPhysics2D.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/RuntimeStatic.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/gfx/shaders/BuiltinShaderParamNames.h"
#include "engine/modules/physics2d/Physics2DClassRegistration.h"
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
class TestScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 320; }
    int GetHeight() const override { return 480; }
};
} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!Runtime::ManagedRuntime::Initialize("Physics2D API Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    InstallBuiltinShaderNameTables();
    InitializeRuntimeStatics();
    RegisterPhysics2DClasses();
    InitializeMessageRegistry();
    SetIPhysics2D(new Physics2DManager());
    RegisterApiTestClasses();
    InitializeManagerContext();
    RegisterNuvraEngineUIClasses();
    // The camera's internal calls (its pointer ray) come with the canvas calls.
    RegisterCanvasInternalCalls();
    SetScreenManager(new TestScreen());
    BuildMessageMasks();
    return RUN_ALL_TESTS();
}
