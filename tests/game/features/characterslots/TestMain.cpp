// The character slot tests' process set-up: the feature tests' one (bag/FeatureTestMain.h) with
// the UI's canvas and text classes, as window 132's labels need them.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/core/Threads/Thread.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "game/net/NetClient.h"
#include "game/world/startup/GameFeatureStartup.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Character Slot Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    // The engine's messages get their ids before the classes register their handlers.
    InitializeMessageRegistry();
    RegisterApiTestClasses();
    RegisterGameFeatures();
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    RegisterNuvraEngineUIClasses();
    RegisterUIScriptTestClasses();
    BuildMessageMasks();
    NetClient::Init();
    return RUN_ALL_TESTS();
}
