// nuvra-netprobe <host> <port> [-frames <count>] [-battle <stage>]: connects the game's network
// client to a game server and pumps it as the main component does, N frames (default 300) at 30
// frames a second: the main component's frame step (server clock, receive, dispatch to the
// registered handlers, pending requests). Prints one line per dispatched packet ("packet
// <group>/<subtype> <body bytes>") and each message ("message <style>: <text>") or dialog
// ("dialog: <title> | <text>") shown. The handlers of groups 1, 5 (the battle) and 18 (the event
// scripts' replies) are installed. With -battle the probe asks for a battle of that stage (the
// battle table writer's automatic fight, with the stage's row and the monsters of its wave stage,
// as player 7001), plays it on its
// turn controller frame by frame (null view) and prints when the fight is over ("battle over
// after round <n>") and the result line after the server's answer ("Battle: stage ..."); it ends
// with the battle.
// Exit codes: 0 after the frames, 1 when the connection failed, 2 for bad arguments.
#include "engine/core/Allocator/MemoryManager.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Threads/Thread.h"
#include "engine/core/Utilities/ProgramOptions.h"
#include "engine/gfx/GfxClassRegistration.h"
#include "engine/scripting/MonoBehaviour.h"
#include "engine/scripting/ScriptComponentRules.h"
#include "engine/scripting/ScriptingBridge.h"
#include "engine/scripting/ScriptingClassRegistration.h"
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/net/ConnectCallback.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/Group5Handlers.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "game/features/scripts/ScriptReplyHandlers.h"
#include "game/features/session/Group1Handlers.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/world/main/GameMain.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"
#include "tools/battle/BattleTableWriter.h"
#include "tools/battle/BattleWaveMonsters.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr float kFrameSeconds = 1.0f / 30.0f;

bool s_Connected = false;

int QuietConsole(int, const char*, va_list)
{
    return 0;
}

void RecordConnect(bool connected)
{
    s_Connected = connected;
}

void SetUpEngine()
{
    RecordMainThreadID();
    GetMemoryManager().ThreadInitialize(0);
    SetPrintfConsoleCallback(&QuietConsole);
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
    RegisterPromptViewClasses();
    RegisterGroup1Classes();
    RegisterScriptFeatureClasses();
}

void InstallHandlers()
{
    Group1Handlers::Register();
    Group5Handlers::Register();
    ScriptReplyHandlers::Register();
}

void PrintBattleEnd(System::String* line)
{
    std::printf("%s\n", System::String::ToUtf8(line).c_str());
}

std::string Utf8(System::String* text)
{
    return text == nullptr ? std::string() : System::String::ToUtf8(text);
}

// Prints the packets the next dispatch hands out (at most its per-frame limit).
void PrintQueued()
{
    const PacketQueue& queue = NetClient::GetQueue();
    int32_t index = queue.readIndex;
    for (int32_t n = 0; n < PacketCodec::kDispatchLimit && index != queue.writeIndex; ++n)
    {
        const Packet& packet = queue.ring->At(index);
        std::printf("packet %u/%u %d\n", packet.group, packet.subtype, packet.body.length);
        index = PacketQueue::NextIndex(index);
    }
}

const ProgramOption kNetProbeOptions[] = {{"frames", "count", "frames to run at 30 a second (default 300)"},
                                          {"battle", "stage", "ask for a battle of the stage and play it to its end"}};
const ProgramCommandLine kNetProbeLine{"nuvra-netprobe",
                                       "usage: nuvra-netprobe <host> <port> [-frames <count>] [-battle <stage>]",
                                       "Connects the game's network client to a game server and prints what arrives.",
                                       kNetProbeOptions, 2};
} // namespace

int main(int argc, char** argv)
{
    ProgramArguments arguments;
    const int status = FinishProgramArguments(kNetProbeLine, arguments, arguments.Read(kNetProbeLine, argc, argv));
    if (status >= 0)
        return status;
    const std::vector<std::string>& positionals = arguments.Positionals();
    if (positionals.size() != 2)
        return ProgramUsageError(kNetProbeLine, "give the server's host and port");
    int64_t port = 0;
    if (!ParseProgramNumber(positionals[1], 1, 65535, port))
        return ProgramUsageError(kNetProbeLine, "the port must be a number from 1 to 65535, not \"" + positionals[1] + "\"");
    int64_t frames = 300;
    const std::string* framesText = arguments.Value("frames");
    if (framesText != nullptr && !ParseProgramNumber(*framesText, 0, 1000000, frames))
        return ProgramUsageError(kNetProbeLine, arguments.Spelling("frames") + " needs a number from 0 to 1000000, not \"" +
                                                    *framesText + "\"");
    int64_t battleStage = 0;
    const std::string* battleText = arguments.Value("battle");
    if (battleText != nullptr && !ParseProgramNumber(*battleText, 1, 4294967295LL, battleStage))
        return ProgramUsageError(kNetProbeLine, arguments.Spelling("battle") + " needs a stage id from 1 to 4294967295, not \"" +
                                                    *battleText + "\"");
    const char* host = positionals[0].c_str();
    if (!Runtime::ManagedRuntime::Initialize("NetProbe Domain"))
        return 1;
    SetUpEngine();
    NetClient::SetHandlerInstaller(&InstallHandlers);
    NetClient::Init();
    GameMain::SetDispatchWatcher(&PrintQueued);
    UIMgr* ui = UIMgr::Attach(Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("UIMgr")));
    auto* tip = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Tip"))->AddComponent<TipWindow>();
    auto* dialog =
        Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Dialog"))->AddComponent<DialogWindow>();
    ui->RegisterWindow(TipWindow::kWindowId, tip);
    ui->RegisterWindow(DialogWindow::kWindowId, dialog);

    System::String* lastTip = tip->GetTipText();
    System::String* lastDialog = dialog->GetText();
    auto* callback = static_cast<ConnectCallback*>(
        System::Delegate::Of<&RecordConnect>(Runtime::ClassOf<ConnectCallback>(), nullptr));
    try
    {
        NetClient::Connect(System::String::NewUtf8(host), static_cast<int32_t>(port), false, callback);
    }
    catch (System::Exception* error)
    {
        std::fprintf(stderr, "nuvra-netprobe: %s\n", Utf8(error->GetMessage()).c_str());
        return 1;
    }
    auto showTexts = [&] {
        if (tip->GetTipText() != lastTip)
        {
            lastTip = tip->GetTipText();
            std::printf("message %d: %s\n", tip->GetTipStyle(), Utf8(lastTip).c_str());
        }
        if (dialog->GetText() != lastDialog)
        {
            lastDialog = dialog->GetText();
            std::printf("dialog: %s | %s\n", Utf8(dialog->GetTitle()).c_str(), Utf8(lastDialog).c_str());
        }
        std::fflush(stdout);
    };
    showTexts();
    if (!s_Connected)
        return 1;
    std::printf("connected to %s:%lld\n", host, static_cast<long long>(port));
    BattleMgr* battle = nullptr;
    BattleTurnMgr* turns = nullptr;
    if (battleStage != 0)
    {
        RegisterBattleViewClasses();
        BattleRules::InitHandlers();
        StatusModifierTable::Init();
        BattleTableWriter::StoreAutomaticFight({static_cast<uint32_t>(battleStage)});
        BattleTableWriter::StoreWaveMonsters();
        PlayerDataMgr::get_Instance()->SetPlayerId(7001);
        battle = BattleMgr::get_Instance();
        turns = BattleTurnMgr::get_Instance();
        BattleMgr::SetBattleEndSink(&PrintBattleEnd);
        battle->SendBattleRequest(static_cast<uint32_t>(battleStage));
    }
    for (int64_t frame = 0; frame < frames; ++frame)
    {
        const auto start = std::chrono::steady_clock::now();
        GameMain::RunFrame(kFrameSeconds);
        if (battle != nullptr)
        {
            const uint8_t state = turns->GetState();
            // No routine manager steps the battle's start sequence here: it is played at once.
            battle->FinishStartInPlace();
            battle->Update();
            turns->Tick(kFrameSeconds);
            if (state != BattleTurnMgr::kBattleOver && turns->GetState() == BattleTurnMgr::kBattleOver)
                std::printf("battle over after round %d\n", turns->GetRound());
            if (battle->GetLastResultLine() != nullptr)
                break;
        }
        showTexts();
        std::this_thread::sleep_until(start + std::chrono::duration<float>(kFrameSeconds));
    }
    NetClient::Shutdown();
    return 0;
}
