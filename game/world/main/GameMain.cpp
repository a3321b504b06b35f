/*
 * Drives the game's main loop from one engine component: startup, the work of each frame, and
 * shutdown. A frame updates the clocks, receives network data, dispatches the queued packets, and
 * then handles the back key and the request wait timer. Quitting tells the server first and closes
 * the connection after that. Two optional hooks, held in file-level pointers, let other code run
 * just before dispatch and at the very end of quitting.
 */
#include "game/world/main/GameMain.h"

#include "game/features/scene/SceneMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Input.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/Time.h"
#include "game/data/DataMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/net/RequestWaitMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
void (*s_QuitRoutine)() = nullptr;
void (*s_DispatchWatcher)() = nullptr;

// The parameters go unused; they are there to fit the DialogCallback delegate built in
// CheckBackKey.
void QuitGame(System::Object*, int32_t)
{
    ResUpdateMgr::Quit();
}
} // namespace

void GameMain::Start()
{
    NuvraEngine::Application::set_targetFrameRate(kTargetFrameRate);
    NuvraEngine::Screen::set_sleepTimeout(kNeverSleep);
    NetClient::Init();
    StartNativeListener(get_gameObject());
}

void GameMain::StartNativeListener(NuvraEngine::GameObject* host)
{
    RegisterNativeEventListenerClass();
    // The listener class must be registered before Attach, and a null result simply means no
    // listener is started.
    if (NativeEventListener* listener = NativeEventListener::Attach(host))
        listener->Start();
}

void GameMain::Update()
{
    RunFrame(NuvraEngine::Time::get_deltaTime());
}

void GameMain::RunFrame(float deltaTime)
{
    DataMgr::get_Instance()->UpdateServerTime();
    SceneMgr* scene = SceneMgr::get_Instance();
    // The flag holds back only the scene clock; packets are still received and dispatched while it
    // is off.
    if (scene->IsUpdateEnabled())
        scene->UpdateSceneClock();
    NetClient::Receive();
    // Called after Receive and before dispatch, so the watcher runs while newly queued packets are
    // still undelivered.
    if (s_DispatchWatcher != nullptr)
        s_DispatchWatcher();
    PacketCodec::DispatchQueued(NetClient::GetQueue());
    CheckBackKey();
    RequestWaitMgr::get_Instance()->TickBy(deltaTime);
}

void GameMain::CheckBackKey()
{
    if (NuvraEngine::Application::get_platform() != kAndroidPlatform || !NuvraEngine::Input::GetKeyDown(kBackKey))
        return;
    // A static function needs no target object, hence the null. It is the only delegate given to
    // the dialog, so the stay choice has no action of its own.
    auto* quit = static_cast<DialogCallback*>(System::Delegate::Of<&QuitGame>(Runtime::ClassOf<DialogCallback>(), nullptr));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kQuitTitleText), TextUtil::GetText(kQuitMessageText),
                                                     nullptr, 0, nullptr, 0, TextUtil::GetText(kStayLabelText), quit, 0,
                                                     TextUtil::GetText(kQuitLabelText), kQuitMessageAlignment);
}

void GameMain::OnQuit()
{
    Quit();
}

void GameMain::Quit()
{
    if (NetClient::IsConnected())
    {
        // The player number has to be written before Send, which is given only the message group
        // and subtype. Shutdown follows, since the message needs a live connection.
        PacketCodec::WriteUInt32(PlayerDataMgr::get_Instance()->GetPlayerNumber());
        NetClient::Send(kLeaveGroup, kLeaveSubtype, true);
    }
    NetClient::Shutdown();
    if (s_QuitRoutine != nullptr)
        s_QuitRoutine();
}

void GameMain::SetDispatchWatcher(void (*watcher)())
{
    // Holds one watcher at a time: a new one replaces the last, and null turns the hook off.
    s_DispatchWatcher = watcher;
}

void GameMain::SetQuitRoutine(void (*routine)())
{
    s_QuitRoutine = routine;
}

void GameMain::RegisterClass(Runtime::ClassBuilder<GameMain>& builder)
{
    builder.Method<&GameMain::Start>("Start");
    builder.Method<&GameMain::Update>("Update");
    builder.Method<&GameMain::OnQuit>("OnQuit");
    // OnQuit is registered under a second name, so either message ends in Quit.
    builder.Method<&GameMain::OnQuit>("OnApplicationQuit");
}

void RegisterGameMainClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations run, so a call made from within them returns at once.
    s_Registered = true;
    RegisterPlayerDataClasses();
    RegisterPromptViewClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<GameMain, NuvraEngine::MonoBehaviour>(game, "", "GameMain");
}
