// Group-1 replies of arbitrary bytes in every state of the session, and the world file of the
// loopback game world. The first input byte picks the case: from 0xF8 the rest is a world file's
// text, which must either be refused with a line number or read back the same after its writer
// wrote it; below, its low two bits set the session's state before the reply (logged out, a login
// pending, logged in, a quick start pending: the flags the session's steps set) and the next
// byte the subtype (of the 17 handled), the rest being the reply's body, dispatched from the
// receive ring as a received frame is. There is no connection: requests the handlers send end in
// the connection-lost dialog. A crash, a hang, a sanitizer report or a world file that does not
// read back is a finding.
#include "FuzzEngineSetup.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/session/Group1Handlers.h"
#include "game/windows/prompts/PromptMgr.h"
#include "game/ui/UIMgr.h"
#include "game/windows/prompts/DialogWindow.h"
#include "game/windows/prompts/TipWindow.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "game/windows/account/LoginMgr.h"
#include "game/windows/session/SessionMgr.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>


namespace
{
constexpr uint8_t kSubtypes[Group1Handlers::kHandlerCount] = {5,  8,  10, 19, 50, 51, 60, 68, 71,
                                                              72, 73, 78, 80, 86, 99, 100, 101};

template <class T>
void AddWindow(UIMgr* ui, int32_t id)
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Window"));
    ui->RegisterWindow(id, holder->AddComponent<T>());
}

bool InitializeSessionRepliesFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Session Replies Fuzz Domain"))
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
    InstallScriptBehaviourHooks();
    InstallScriptComponentRules();
    static ScriptingManager manager;
    SetScriptingManager(&manager);
    manager.FillCommonTable();
    manager.RebuildClassTables();
    static Nuvra::TimeManager time(kMemBaseObject, kCreateObjectDefault);
    time.Reset();
    SetManagerInContext(ManagerContext::kTimeManager, &time);
    RegisterGameDataAndSceneClasses();
    RegisterPromptClasses();
    RegisterGroup1Classes();
    NetClient::SetHandlerInstaller(&Group1Handlers::Register);
    NetClient::Init();
    UIMgr* ui = UIMgr::Attach(Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("UIMgr")));
    AddWindow<TipWindow>(ui, TipWindow::kWindowId);
    AddWindow<DialogWindow>(ui, DialogWindow::kWindowId);
    AddWindow<WindowBase>(ui, 2);
    return true;
}

PacketReader Over(const uint8_t* data, size_t size)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return PacketReader{0, static_cast<int32_t>(size), bytes};
}

void SetState(uint8_t state)
{
    LoginMgr* login = LoginMgr::get_Instance();
    login->Reset(false);
    login->SetIssuedFlag(false);
    NetClient::SetStateFlag(0);
    switch (state & 3)
    {
    case 1:
        login->SetAccount(System::String::NewUtf8("ayla"));
        login->SetLoginPending(true);
        NetClient::SetStateFlag(1);
        break;
    case 2:
        login->SetLoggedIn(true);
        break;
    case 3:
        login->SetIssuedFlag(true);
        login->SetLoginPending(true);
        NetClient::SetStateFlag(1);
        break;
    default:
        break;
    }
}

void Dispatch(uint8_t subtype, const uint8_t* data, size_t size)
{
    PacketQueue& queue = NetClient::GetQueue();
    Packet& slot = queue.ring->At(queue.writeIndex);
    slot = Packet{};
    slot.group = Group1Handlers::kGroup;
    slot.subtype = subtype;
    slot.body = Over(data, size);
    queue.writeIndex = PacketQueue::NextIndex(queue.writeIndex);
    PacketCodec::DispatchQueued(queue);
    PacketReader& written = PacketCodec::GetBody();
    written.position = 0;
    written.length = 0;
}

void CheckWorldFile(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<GameWorldConfig> config = ParseGameWorld(text, error);
    if (!config)
    {
        if (error.rfind("line ", 0) != 0)
            std::abort();
        return;
    }
    const std::string written = WriteGameWorld(*config);
    std::optional<GameWorldConfig> again = ParseGameWorld(written, error);
    if (!again || WriteGameWorld(*again) != written)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeSessionRepliesFuzz();
    (void)initialized;
    if (size < 2 || size > 65529)
        return 0;
    if (data[0] >= 0xF8)
    {
        CheckWorldFile(data + 1, size - 1);
        return 0;
    }
    SetState(data[0]);
    Dispatch(kSubtypes[data[1] % Group1Handlers::kHandlerCount], data + 2, size - 2);
    return 0;
}
