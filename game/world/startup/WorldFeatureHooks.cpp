#include "game/world/startup/WorldFeatureHooks.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/bag/views/BagMainPage.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/Group5Handlers.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/views/MarkedLineCell.h"
#include "game/features/collection/views/MemberUpgradePage.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/levelnotice/views/LevelNoticeWindow.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/overlay/views/FlyIconWindow.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "game/features/rewardwindow/views/RewardWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "game/features/team/views/TeamWindow.h"
#include "game/features/trackers/views/TaskTrackerWindow.h"
#include "game/features/upgrade/views/LevelEntryLineCell.h"
#include "game/framework/CoroutineMgr.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/LinkTravel.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/world/scene/PlayerTravel.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

namespace
{
// Window 18's success effect: a scene effect of kind 0 under the window, at the default offsets.
void PlayPickSuccessEffect(uint16_t effect, NuvraEngine::Transform* parent)
{
    SceneFx::PlayEffect(0, effect, false, parent);
}

// What a feature-menu entry starts its script on: the main actor's model object.
System::Object* MainActorModel()
{
    SceneActor* actor = SceneActorMgr::FindMainActor();
    return actor != nullptr ? actor->GetModelObject() : nullptr;
}
} // namespace

// The loading window's picture loader, its hidden listener and its effect mode's scene effect.
void InstallLoadingSources()
{
    LoadingSources sources;
    // The main screen takes the minimap once a load ends.
    sources.hidden = &MainHudWindow::OnLoadingHidden;
    sources.loadPicture = &LoadingWindow::LoadPicture;
    // Effect mode's scene effect: kind 0, effect 3, on the UI layer, not looping.
    sources.playEffect = [](NuvraEngine::Transform* parent) -> System::Object* {
        return SceneFx::PlayEffectOnLayer(0, 3, SceneFx::kUiLayer, false, parent);
    };
    sources.stopEffect = [](System::Object* effect) { SceneFx::StopEffect(static_cast<FxHandle*>(effect)); };
    LoadingWindow::SetSources(sources);
}
// Window 6's scene effect; the linked records' tier is not in the tables yet, so every item pops.
void InstallRewardWindowSources()
{
    RewardWindowSources sources;
    sources.playEffect = [](int32_t id, NuvraEngine::Transform* parent) -> System::Object* {
        return SceneFx::PlayEffect(0, static_cast<uint16_t>(id), false, parent);
    };
    sources.stopEffect = [](System::Object* handle) { SceneFx::StopEffect(static_cast<FxHandle*>(handle)); };
    RewardWindow::SetSources(sources);
}
// Window 10's scene effects (kind 0) with their stop, and its level-up sound. The feature records,
// the class grant's item and the refresh after the last feature have no table or manager to
// answer them yet, so those grants stay skipped.
void InstallLevelNoticeSources()
{
    LevelNoticeSources sources;
    sources.playEffect = [](int32_t id, bool loop, NuvraEngine::Transform* parent) -> System::Object* {
        return SceneFx::PlayEffect(0, static_cast<uint16_t>(id), loop, parent);
    };
    sources.stopEffect = [](System::Object* effect) { SceneFx::StopEffect(static_cast<FxHandle*>(effect)); };
    sources.playSound = [](int32_t id) { GameAudioMgr::get_Instance()->Play(id, false, 1.0f); };
    LevelNoticeWindow::SetSources(sources);
}
// Window 139's scene effect under the flying icon, and its stop.
void InstallFlyIconEffects()
{
    FlyIconWindow::EffectHooks hooks;
    hooks.play = [](int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent) -> System::Object* {
        return SceneFx::PlayEffect(kind, id, loop, parent);
    };
    hooks.stop = [](System::Object* effect) { SceneFx::StopEffect(static_cast<FxHandle*>(effect)); };
    FlyIconWindow::SetEffectHooks(hooks);
}
// The level entry lines' cell and the scene effect of their notice.
void InstallLevelEntryLines()
{
    RegisterLevelEntryLineCellClasses();
    LevelEntryLineCell::SetPlayEffect([](int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent) -> System::Object* {
        return SceneFx::PlayEffect(kind, id, loop, parent);
    });
}
// What the battle asks of the world: the object its event scripts start on (the main actor's
// model), the effects the scripts play at a slot, and the preload of a unit's skill effects,
// each a routine of its own.
void InstallBattleWorldHooks()
{
    BattleTurnMgr::SetScriptTargetSource([]() -> System::Object* {
        SceneActor* actor = SceneActorMgr::FindMainActor();
        return actor != nullptr ? actor->GetModelObject() : nullptr;
    });
    BattleMgr::SetEffectPlayer([](int32_t kind, uint16_t effectId, NuvraEngine::Vector3 position, NuvraEngine::Vector3 angles) {
        SceneFx::PlayEffectAt(kind, effectId, false, position, angles, NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    });
    BattleManData::ViewHooks hooks = BattleManData::GetViewHooks();
    hooks.preloadEffect = [](uint16_t effectId) { CoroutineMgr::StartRoutine(SceneFx::PreloadEffect(2, effectId)); };
    BattleManData::SetViewHooks(hooks);
    MemberUpgradePage::SetEffectHooks(
        [](int32_t kind, uint16_t effect, bool loop, NuvraEngine::Transform* parent) -> System::Object* {
            return SceneFx::PlayEffect(kind, effect, loop, parent);
        },
        [](System::Object* handle) { SceneFx::StopEffect(static_cast<FxHandle*>(handle)); });
    // The marked-line cells' looping effects.
    MarkedLineCell::SetEffectHooks(
        {[](int32_t kind, uint16_t effect, NuvraEngine::Transform* parent) -> System::Object* {
             return SceneFx::PlayEffect(kind, effect, true, parent);
         },
         [](System::Object* handle) { SceneFx::StopEffect(static_cast<FxHandle*>(handle)); },
         [](System::Object* handle) { return static_cast<FxHandle*>(handle)->Id; }});
}

void InstallMainScreenSceneRefresh()
{
    SceneMgr::SetMainScreenRefresh([] {
        if (MainHudWindow* hud = MainHudWindow::Get())
        {
            hud->RefreshMode();
            hud->AttachMinimap(true);
        }
    });
}

void InstallMainScreenMovement()
{
    MainHudSources sources = MainHudWindow::GetSources();
    sources.mainCharacterMoving = [] {
        SceneActor* actor = SceneActorMgr::FindMainActor();
        return actor != nullptr && actor->IsMoving();
    };
    MainHudWindow::SetSources(sources);
}

void InstallTaskTrackerWorld()
{
    // Window 51's walking indicator reads the main figure's walk (the scene, the battle and
    // the event scripts it reads itself).
    TaskTrackerWorld tracker;
    tracker.figureWalking = [] {
        SceneActor* actor = SceneActorMgr::FindMainActor();
        return actor != nullptr && actor->IsMovingToTarget();
    };
    // Its scene panel inside an instance scene (scene kinds 2 and 7) shows the special map's
    // facts: extra C on the event maps, the counter on the territory map (its timer, title
    // and icon) and the map's status line.
    tracker.instanceScene = [] {
        if (!SceneMgr::HasInstance())
            return false;
        const int32_t kind = SceneMgr::get_Instance()->get_SceneKind();
        return kind == 2 || kind == 7;
    };
    tracker.showsSceneExtra = &ActivityMgr::IsEventMap;
    tracker.hasSceneCounter = &ActivityMgr::IsTerritoryMap;
    tracker.sceneCounter = [] { return ActivityMgr::get_Instance()->GetTerritoryTimer(); };
    tracker.counterName = &ActivityMgr::GetTerritoryTitle;
    tracker.counterIcon = &ActivityMgr::GetTerritoryIcon;
    tracker.sceneInfoText = &ActivityMgr::GetMapStatusText;
    TaskTrackerWindow::SetWorld(tracker);
}

void InstallWorldSceneHooks()
{
    InstallMainScreenSceneRefresh();
    SceneActorMgr::SetArrivalStep(&LocationTitleWindow::ShowOnArrival);
    InstallTaskTrackerWorld();
    // The player's shortcuts (kind 2 of the shortcut dispatcher, and window 51's walk button)
    // travel to their destination.
    PlayerDataMgr::SetShortcutRunner(&GoToDestination);
    // Window 41's travel button starts the selected point's travel link; the window goes back
    // once the travel has started.
    LinkTravel::InstallWorldMapTravel();
    TeamWindow::SetMainActorSource([] { return SceneActorMgr::FindMainActor() != nullptr; });
    // Window 18's success effect and the feature menu's script target.
    PickMgr::SetSuccessEffect(&PlayPickSuccessEffect);
    FeatureMenuMgr::SetUseTargetSource(&MainActorModel);
}

void InstallWorldHandlerHooks()
{
    Group5Handlers::SetMainActorRefresh([] {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->RefreshModel();
    });
    TimedEffectMgr::SetMainActorRefresher([] {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->ApplyPlayerSpeed();
    });
    PartyMgr::SetActorLookup(
        [](uint32_t playerId) { return SceneActorMgr::HasInstance() ? SceneActorMgr::get_Instance()->GetActor(playerId) : nullptr; });
    // The bag's walking items send the player's character to a target of the scene the player is
    // in (nothing while another scene shows).
    BagMainPage::SetWalkToTarget([](uint16_t target) {
        const int32_t scene = PlayerDataMgr::get_Instance()->GetMapId();
        if (scene != 0 && scene == static_cast<int32_t>(SceneMgr::get_Instance()->GetSceneValue()))
            WalkMainActorTo(scene, 1, target, nullptr, true, 0, 0.0f, 0.0f, PlayerTravel::kArrivalDistance);
    });
}
