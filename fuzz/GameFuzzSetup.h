// Process set-up shared by the game's harnesses: the managed runtime, the engine core's, the
// scripting bridge's and the graphics classes with their internal calls, a filled script manager
// and the time manager, as the player's main thread has them (the game's own classes and handlers
// are each harness's); and the UI manager with the tip window, the dialog window and a plain
// window 2, which the handlers open. Runs once, on the fuzzing thread.
#pragma once

#include "FuzzEngineSetup.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

inline void InitializeGameFuzzEngine(const char* domain)
{
    if (!Runtime::ManagedRuntime::Initialize(domain))
        std::abort();
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    SetPrintfConsoleCallback(&SwallowConsole);
    RegisterCoreClassCallbacks();
    RegisterScriptingClassCallbacks();
    RegisterGfxClassCallbacks();
    InitializeClassRegistry();
    CallClassInitializationHooks();
    RegisterScriptingBridgeClasses();
    RegisterNuvraEngineCoreClasses();
    RegisterCoreInternalCalls();
    // The scene's camera placements ask for the main camera (none here: null).
    RegisterCanvasInternalCalls();
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    static ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    manager.RebuildClassTables();
    static Nuvra::TimeManager time(kMemBaseObject, kCreateObjectDefault);
    time.Reset();
    SetManagerInContext(ManagerContext::kTimeManager, &time);
}

template <class T>
void AddGameFuzzWindow(UIMgr* ui, int32_t id)
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Window"));
    ui->RegisterWindow(id, holder->AddComponent<T>());
}

inline UIMgr* AttachGameFuzzUI()
{
    UIMgr* ui = UIMgr::Attach(Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("UIMgr")));
    AddGameFuzzWindow<TipWindow>(ui, TipWindow::kWindowId);
    AddGameFuzzWindow<DialogWindow>(ui, DialogWindow::kWindowId);
    AddGameFuzzWindow<WindowBase>(ui, 2);
    return ui;
}

// The bytes as a received body (a managed copy).
inline PacketReader GameFuzzBody(const uint8_t* data, size_t size)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return PacketReader{0, static_cast<int32_t>(size), bytes};
}

// The bytes as the body of a received frame of (group, subtype), dispatched from the receive
// ring as a frame from the connection is; whatever the handler wrote for a request is dropped.
inline void DispatchGameFuzzFrame(uint8_t group, uint8_t subtype, const uint8_t* data, size_t size)
{
    PacketQueue& queue = NetClient::GetQueue();
    Packet& slot = queue.ring->At(queue.writeIndex);
    slot = Packet{};
    slot.group = group;
    slot.subtype = subtype;
    slot.body = GameFuzzBody(data, size);
    queue.writeIndex = PacketQueue::NextIndex(queue.writeIndex);
    PacketCodec::DispatchQueued(queue);
    PacketReader& written = PacketCodec::GetBody();
    written.position = 0;
    written.length = 0;
}
