// The process set-up of the feature tests that run widgets in the framework's scene test host:
// the managed runtime, the main-thread identifier, the allocators, the engine's, the scripting
// API's and the game framework's classes, the graphics classes (cameras), the canvas, GUI event
// and text calls that cameras, input fields and labels make, the UI classes, the feature's own
// classes (registerFeature) and the network client's classes. Then the tests. Also: a connection
// of the network client to a loopback game server started by the test.
#pragma once

#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/canvas/CanvasBindings.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "game/net/ConnectCallback.h"
#include "game/net/GameNetClasses.h"
#include "game/net/NetClient.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

inline int RunSceneWidgetTests(int argc, char** argv, void (*registerFeature)())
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
    registerFeature();
    RegisterGameNetClasses();
    return RUN_ALL_TESTS();
}

inline bool& SceneWidgetConnected()
{
    static bool connected = false;
    return connected;
}

inline void RecordSceneWidgetConnect(bool connected)
{
    SceneWidgetConnected() = connected;
}

// NetClient (initialised) connected to the started server; true once the server has its client.
inline bool ConnectSceneWidgetLoopback(LoopbackGameServer& server)
{
    NetClient::Init();
    SceneWidgetConnected() = false;
    NetClient::Connect(System::String::NewUtf8("127.0.0.1"), server.GetPort(), true,
                       static_cast<ConnectCallback*>(
                           System::Delegate::Of<&RecordSceneWidgetConnect>(Runtime::ClassOf<ConnectCallback>(), nullptr)));
    return SceneWidgetConnected() && server.WaitForClient(1000);
}
