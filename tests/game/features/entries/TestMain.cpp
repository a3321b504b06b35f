// The entry list tests' process set-up, as bag/FeatureTestMain.h has it (the managed runtime, the
// main-thread identifier, the allocators, the engine's and the scripting API's classes, the
// game's feature classes and the network client with their handlers), with the canvas and text
// classes the entry windows' widgets are (window 22's pager on its scroll view): their class
// callbacks before the engine's classes, their internal calls after the features; the audio
// classes likewise (no audio manager unless a test makes one: window 17's voice).
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Objects/MessageRegistry.h"
#include "engine/modules/audio/AudioBindings.h"
#include "engine/modules/audio/AudioModule.h"
#include "engine/core/Threads/Thread.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "game/net/NetClient.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ManagedRuntime.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!Runtime::ManagedRuntime::Initialize("Entry List Test Domain"))
        return 1;
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    RegisterCanvasClassCallbacks();
    RegisterTextRenderingClasses();
    RegisterAudioClassCallbacks();
    // The engine's messages get their ids before the classes register their handlers.
    InitializeMessageRegistry();
    RegisterApiTestClasses();
    RegisterGameFeatures();
    RegisterCanvasInternalCalls();
    RegisterTextInternalCalls();
    RegisterAudioInternalCalls();
    RegisterNuvraEngineUIClasses();
    RegisterUIScriptTestClasses();
    BuildMessageMasks();
    NetClient::Init();
    return RUN_ALL_TESTS();
}
