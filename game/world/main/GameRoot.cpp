/*
 * Brings the client up on one persistent object and then drives it frame by frame. Awake prepares
 * the paths, settings, network, battle rules and web service, and Init also hands WorldStateCheck
 * the small state questions defined below. Update runs the shared frame step first, so the in-game
 * tick after it works with the clock and packets of the same frame. LateUpdate then goes through
 * ReportPosition, which relies on those state questions before it tells the player data, the
 * server and the listeners where the player stands. The last position, the last report time and
 * the move record stay on the component between frames.
 */
#include "game/world/main/GameRoot.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Screen.h"
#include "engine/scripting/api/core/SystemInfo.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "game/data/DataMgr.h"
#include "game/framework/LocalCache.h"
#include "game/framework/update/ResPath.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/timedrewards/TimedRewardMgr.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/framework/WorldStateCheck.h"
#include "game/script/EventScriptMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/battle/EncounterCheck.h"
#include "game/features/battle/rules/BattleRules.h"
#include "game/features/battle/rules/StatusModifierTable.h"
#include "game/features/events/CountdownMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/events/ServerTimerList.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/main/GameMain.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/net/web/WebService.h"
#include "game/net/web/WwwRequestMgr.h"
#include "game/net/web/WwwServiceForwarder.h"
#include "platform/kits/pathfinding/AstarPath.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <string>

void GameRoot::Awake()
{
    NuvraEngine::Object::DontDestroyOnLoad(get_CachedGameObject());
    ResPath::Init();
    Init();
    AddServices();
}

void GameRoot::AddServices()
{
    WwwRequestMgr::get_Instance();
    NuvraEngine::GameObject* self = get_CachedGameObject();
    // The test keeps a second call from adding a second forwarder to the same object.
    if (self->GetComponent<WwwServiceForwarder>() == nullptr)
        self->AddComponent<WwwServiceForwarder>();
}

void GameRoot::Init()
{
    NuvraEngine::Application::set_targetFrameRate(GameMain::kTargetFrameRate);
    NuvraEngine::Screen::set_sleepTimeout(GameMain::kNeverSleep);
    NuvraEngine::GameObject* kept = NuvraEngine::GameObject::Find(System::String::NewUtf8(kKeptObjectName));
    if (NuvraEngine::Object::op_Implicit(kept))
        NuvraEngine::Object::DontDestroyOnLoad(kept);
    NetClient::Init();
    BattleRules::InitHandlers();
    StatusModifierTable::Init();
    StoreScreenMetrics();
    InstallWorldStateChecks();
}

namespace
{
// Without a battle manager the answer is no, so a missing manager does not block movement.
// InBattle and ScriptRunning follow the same pattern.
bool BattleBusy()
{
    return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsBusy();
}

bool InBattle()
{
    return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle();
}

bool ScriptRunning()
{
    return EventScriptMgr::HasInstance() && EventScriptMgr::get_Instance()->IsRunning();
}

bool PlayerStatePending()
{
    return PlayerDataMgr::get_Instance()->GetPendingState() != 0;
}

// Here a missing piece counts the other way: no actor manager, no main actor or an unfinished
// model all answer true, so the player stays held until there is a ready character to move.
bool MainActorHeld()
{
    SceneActor* actor = SceneActorMgr::HasInstance() ? SceneActorMgr::get_Instance()->GetMainActor() : nullptr;
    return actor == nullptr || !actor->IsCharacterModelReady();
}

bool InParty()
{
    return PartyMgr::get_Instance()->IsGrouped();
}

bool PartyLeader()
{
    return PartyMgr::get_Instance()->IsPlayerFirst();
}
} // namespace

void GameRoot::InstallWorldStateChecks()
{
    WorldStateCheck::AddBlockingState(&BattleBusy);
    WorldStateCheck::AddBlockingState(&InBattle);
    WorldStateCheck::AddBlockingState(&ScriptRunning);
    WorldStateCheck::AddBlockingState(&PlayerStatePending);
    WorldStateCheck::AddBlockingState(&MainActorHeld);
    // The party questions go in as a pair and not as blocking states, because being grouped must
    // not stop the player by itself: the first member still moves.
    WorldStateCheck::SetPartyRule(&InParty, &PartyLeader);
}

void GameRoot::StoreScreenMetrics()
{
    DataMgr* data = DataMgr::get_Instance();
    data->SetScreenWidth(static_cast<float>(NuvraEngine::Screen::get_width()));
    data->SetScreenHeight(static_cast<float>(NuvraEngine::Screen::get_height()));
    // Width and height are stored even when there is no UI manager yet; the UI scale then keeps
    // its former value. The width test also guards the division below against zero.
    if (!UIMgr::HasInstance() || data->GetScreenWidth() <= 0.0f)
        return;
    NuvraEngine::UI::CanvasScaler* scaler = UIMgr::get_Instance()->GetScaler();
    // A reference width of 1280 on a screen 2560 pixels wide gives a scale of 0.5.
    if (NuvraEngine::Object::op_Implicit(scaler))
        data->SetUiScale(scaler->get_referenceResolution().x / data->GetScreenWidth());
}

void GameRoot::Update()
{
    GameMain::RunFrame(NuvraEngine::Time::get_deltaTime());
    // Runs after the frame step, so a login flag set by a packet dispatched in this frame already
    // counts here.
    TickInGame();
    AstarPath::UpdatePaths();
}

void GameRoot::TickInGame()
{
    if (!LoginMgr::get_Instance()->IsLoggedIn())
        return;
    // Read once and passed on, so the countdown, the timers and the hub agree on the time within a
    // frame. While the player is not logged in the field keeps its last value, which GetServerNow
    // goes on returning.
    serverNow = DataMgr::get_Instance()->GetServerNow();
    CountdownMgr::get_Instance()->Tick(serverNow);
    ServerTimerList::Tick(serverNow);
    GameEventHub::get_Instance()->NotifyTimeTick(serverNow);
    GameEventHub::get_Instance()->Fire(serverNow);
    TimedRewardMgr::get_Instance()->Update();
    BadgeCheckRegistry::Tick();
    // The time-limited event's end, once it is past (its manager exists once an event was told).
    if (TimedActivityMgr::HasInstance())
        TimedActivityMgr::get_Instance()->CheckEventEnd();
}

CoroutineEx* GameRoot::StartLoading()
{
    return s_LoadingStarter != nullptr ? s_LoadingStarter() : nullptr;
}

void GameRoot::PlayIntroMovie()
{
    NuvraEngine::Handheld::PlayFullScreenMovie(System::String::NewUtf8(kIntroMovie), NuvraEngine::Color{0, 0, 0, 1},
                                               kMovieControlsHidden, kMovieAspectFit);
    // The listener's class is registered before get_Instance asks for the object.
    RegisterNativeEventListenerClass();
    NativeEventListener::get_Instance()->Start();
    StartLoading();
}

bool GameRoot::IsSystemVersion()
{
    // This is a plain substring search: "iPhone OS 7.1" contains the first text, while "iPhone OS
    // 8.0" contains neither.
    const std::string text = System::String::ToUtf8(NuvraEngine::SystemInfo::get_operatingSystem());
    return text.find(kSystemVersionA) != std::string::npos || text.find(kSystemVersionB) != std::string::npos;
}

// Nothing is changed until every test has passed, so a refused report is only put off: the actor's
// position still differs from the one kept, and the next LateUpdate tries again.
bool GameRoot::ReportPosition()
{
    if (SceneMgr::get_Instance()->get_SceneKind() == kNoReportSceneKind || !SceneActorMgr::HasInstance())
        return false;
    SceneActor* actor = SceneActorMgr::get_Instance()->GetMainActor();
    if (actor == nullptr || !actor->HasCharacterModel() || !NuvraEngine::Object::op_Implicit(NuvraEngine::Camera::get_main()))
        return false;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    if (player->GetPositionHold() || !WorldStateCheck::IsFreeToMove())
        return false;
    const NuvraEngine::Vector3 position = actor->GetPosition();
    // A change of height alone passes this test too, although the height is left out of both the
    // stored position and the move sent below.
    if (position == lastReportedPosition)
        return false;
    const float now = NuvraEngine::Time::get_time();
    // With the last report at 10.0 s, a frame at 10.15 s is refused and one at 10.25 s goes
    // through.
    if (now <= lastReportTime + kReportInterval)
        return false;
    // The old position is saved before the field is overwritten, because the listeners get both
    // ends of the move.
    const NuvraEngine::Vector3 old = lastReportedPosition;
    lastReportedPosition = position;
    lastReportTime = now;
    player->SetPosition(position.x, 0.0f, position.z);
    SceneMgr::SendMove(position.x, position.z);
    // One record is made at the first report and refilled for each later one. A listener that
    // keeps the pointer will see the values of the next report, so it has to copy what it needs.
    if (movedRecord == nullptr)
        movedRecord = Runtime::New<PlayerMovedRecord>();
    movedRecord->PlayerId = player->GetPlayerId();
    movedRecord->OldPosition = old;
    movedRecord->NewPosition = position;
    GameEventHub::get_Instance()->NotifyPlayerMoved(movedRecord);
    if (SceneMgr::get_Instance()->get_SceneKind() == kEncounterSceneKind)
        EncounterCheck::get_Instance()->OnStep(position.x, position.z);
    return true;
}

void GameRoot::OnQuit()
{
    // Without a connection there is nobody to say goodbye to, and the client is left as it is.
    if (NetClient::IsConnected())
        GameMain::Quit();
    LocalCache::FlushAll();
}

// Reached from both the pause and the focus message, so it can run twice for one switch to the
// background.
void GameRoot::FlushPendingOnPause()
{
    if (!UIMgr::HasInstance())
        return;
    UIMgr* ui = UIMgr::get_Instance();
    if (ui->IsWindowVisible(BagMgr::kWindowId) || ui->IsWindowVisible(kPausedPricedWindow))
        BagMgr::get_Instance()->FlushPendingRequest();
}

void GameRoot::RegisterClass(Runtime::ClassBuilder<GameRoot>& builder)
{
    builder.Field("lastReportTime", &GameRoot::lastReportTime);
    builder.Field("lastReportedPosition", &GameRoot::lastReportedPosition);
    builder.Field("movedRecord", &GameRoot::movedRecord);
    builder.Field("serverNow", &GameRoot::serverNow);
    builder.Method<&GameRoot::Awake>("Awake");
    builder.Method<&GameRoot::Update>("Update");
    builder.Method<&GameRoot::LateUpdate>("LateUpdate");
    builder.Method<&GameRoot::OnQuit>("OnQuit");
    // The same method goes in under two names, so the engine's quit message and a call of OnQuit
    // by name end in the same code.
    builder.Method<&GameRoot::OnQuit>("OnApplicationQuit");
    builder.Method<&GameRoot::OnApplicationPause>("OnApplicationPause");
    builder.Method<&GameRoot::OnApplicationFocus>("OnApplicationFocus");
}

void RegisterGameRootClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the nested registrations, so a call that comes back here from one of them returns
    // at once.
    s_Registered = true;
    RegisterGameMainClasses();
    RegisterGameEventHubClasses();
    RegisterBadgeClasses();
    RegisterEncounterClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<GameRoot, CachedBehaviour>(game, "", "GameRoot");
    RegisterWebServiceClasses(game);
}
