#include "game/world/startup/GameSwitchboard.h"

#include "game/world/startup/GameRuleWiring.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "game/world/startup/ActivityWiring.h"
#include "game/world/startup/EntryUpgradeEffectPlayer.h"
#include "game/framework/cache/MaterialCache.h"
#include "game/framework/cache/PictureCache.h"
#include "game/framework/pay/WechatPayChannel.h"
#include "game/ui/cells/ChoiceRows.h"
#include "game/features/activities/views/TaskSlotPanel.h"
#include "game/features/achievements/views/AchievementPanel.h"
#include "game/world/actors/PlayerMoveController.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "game/world/battle/BattlePresentationClasses.h"
#include "game/world/model/SkeletonData.h"
#include "game/world/effects/afterimage/Afterimages.h"
#include "game/features/session/SessionResetList.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/world/scene/SceneScriptActions.h"
#include "game/world/startup/FeatureEntries.h"
#include "game/world/startup/PlaceholderSources.h"
#include "game/world/startup/WorldStageStartup.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LoadingScreenRow.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "game/features/account/FacebookLoginMgr.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/DualRewardActivity.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/features/activitypage/views/Window79.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/bag/views/BagEquipPage.h"
#include "game/features/bag/views/BagMainPage.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/Group5Handlers.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/views/MarkedLineCell.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/collection/views/MemberUpgradePage.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/crafting/EntryDetailMgr.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/eventchains/views/Window60.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/features/overlay/views/FlyIconWindow.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/progress/ProgressHandlers.h"
#include "game/features/progress/Window91Mgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "game/features/rewardwindow/views/RewardWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "game/features/team/views/TeamWindow.h"
#include "game/features/territory/TerritoryMgr.h"
#include "game/features/trackers/views/TaskTrackerWindow.h"
#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/features/upgrade/views/LevelEntryLineCell.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/script/EventScriptMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/world/battle/BattleActionPresenter.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/PlayerTravel.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorHandlers.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneObjectHandlers.h"
#include "game/world/scene/SceneReplyHandlers.h"
#include "game/world/startup/GrantHandlers.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

namespace
{
// The social web login's time-out: the prompt manager's two-button dialog, style 4.
void ShowWebLoginTimeoutDialog(System::String* title, System::String* text)
{
    PromptMgr::get_Instance()->ShowTwoButtonDialog(title, text, nullptr, 0, nullptr, 0, TextUtil::GetEmptyText(), 4);
}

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

// The main screen follows the badge checks: each badge tick (every 2 s of server time) re-runs
// the feature menu's checks through their feature channels, so a variable the server changed
// shows within one tick, and switches mark N from the menu's category badges.
bool AnyFeatureMenuBadge()
{
    if (!FeatureMenuMgr::HasInstance())
        return false;
    System::ArrayOf<bool>* badges = FeatureMenuMgr::get_Instance()->GetCategoryBadges();
    for (int32_t i = 0; badges != nullptr && i < badges->GetLength(); ++i)
        if (badges->At(i))
            return true;
    return false;
}

// The feature menu table's rows, as the start-up load read them: the menu's entries.
void LoadFeatureMenu(System::ArrayOf<FeatureMenuRow>* rows)
{
    FeatureMenuMgr::get_Instance()->LoadEntries(rows);
}

void FollowBadgeTick()
{
    if (FeatureMenuMgr::HasInstance())
        FeatureMenuMgr::get_Instance()->RefreshAll();
    HudBadgeState::get_Instance()->RefreshMarkN();
}

// The logout's resets of the features above the session's own list (nothing to reset in a
// manager never used).
// The main screen's timed event is the group-19 timed activity.
void InstallMainScreenSources()
{
    MainHudSources sources;
    sources.timedEventState = [] {
        const TimedActivityMgr* activity = TimedActivityMgr::get_Instance();
        return activity->IsActive() ? static_cast<int32_t>(std::max<uint32_t>(activity->GetActivityId(), 1)) : 0;
    };
    sources.timedEventEnded = [] { return !TimedActivityMgr::get_Instance()->IsActive(); };
    sources.timedEventRemaining = [] {
        return TimedActivityMgr::get_Instance()->GetEndTime().Subtract(DataMgr::get_Instance()->GetServerNow()).GetTotalSeconds();
    };
    sources.lineColourFlag = [](int32_t line) { return TimedActivityMgr::get_Instance()->GetValueA(line - 1); };
    // The progress line of special scenes is the territory's heads-up line (10/32).
    sources.progressLine = [](int32_t line) {
        const TerritoryMgr* territory = TerritoryMgr::get_Instance();
        return line == 1 ? territory->GetHudProgressText() : territory->GetHudStatusText();
    };
    MainHudWindow::SetSources(sources);
}

// The loading window's pictures are the loading-screen rows; their linked record is a character.
void InstallLoadingSources()
{
    LoadingSources sources;
    sources.pictureIds = [] {
        System::ArrayOf<uint16_t>* keys = DataMgr::get_Instance()->GetLoadingScreens();
        auto* ids = System::ArrayOf<int32_t>::New(keys != nullptr ? keys->GetLength() : 0);
        for (int32_t i = 0; i < ids->GetLength(); ++i)
            ids->At(i) = keys->At(i);
        return ids;
    };
    sources.picture = [](int32_t id) {
        const LoadingScreenRow row = DataMgr::get_Instance()->GetLoadingScreen(static_cast<uint16_t>(id));
        return LoadingPictureRecord{static_cast<uint8_t>(row.id != 0 ? 1 : 0), row.pictureNumber, row.characterId};
    };
    sources.linkedCaption = [](uint16_t id, System::String*& caption) {
        auto* characters = DataMgr::get_Instance()->GetCharacterTable();
        CharacterRow row{};
        if (characters == nullptr || !characters->TryGetValue(id, row) || row.id == 0)
            return false;
        caption = System::String::Concat(System::String::Concat(TextUtil::GetText(row.nameText), System::String::NewUtf8(" - ")),
                                         TextUtil::GetText(row.descriptionText));
        return true;
    };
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

// 15/101 {2, id, value, ...}: the remote values the task grid's conditions compare with; id 18
// is also the one of window 88's activity conditions. Every 15/101 is also the leaderboard's own
// entry (position c, score d).
void OnProgressValue(uint8_t a, uint16_t b, uint16_t c, uint32_t d)
{
    LeaderboardMgr::get_Instance()->OnOwnEntry(c, d);
    if (a != 2)
        return;
    TaskGridMgr::get_Instance()->StoreRemoteValue(b, c);
    if (b == 18)
        Window88Mgr::get_Instance()->SetRemoteValue(c);
}

// The accepted 15/3 uses and 15/4 claims: window 88's follow-ups, window 110's play (entry 19's
// use and its result); an accepted use of activity 40
// redraws the activity page while its window is loaded; the claims then go to the timed gifts
// (values 20 and 21) and the task grids (22-27, 65-70).
void FollowActivityResult(bool claim, uint16_t value, uint8_t extra, bool flag)
{
    Window88Mgr::OnActivityResult(claim, value, extra, flag);
    ModelPlayMgr::OnActivityResult(claim, value, extra);
    if (!claim)
    {
        constexpr uint16_t kActivityPageUse = 40;
        if (value == kActivityPageUse && ActivityPageMgr::HasInstance())
            if (Window79* page = ActivityPageMgr::get_Instance()->GetWindow79())
                page->Refresh();
        return;
    }
    TimedGiftMgr::OnClaimAccepted(value, extra, flag);
    TaskGridMgr::OnClaimAccepted(value);
}

// Every 3/26 result: the crafting list rebuilt while window 91 is visible, then window 133
// refreshed while it is visible.
void FollowMakeResult()
{
    CraftMgr::get_Instance()->OnMakeReply();
    EntryDetailMgr::OnMakeResult();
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
} // namespace

void InstallBadgeFollowers()
{
    HudBadgeSources sources;
    sources.fourthNotice = &AnyFeatureMenuBadge;
    // Mark K is the function menu's badge: it recomputes the menu's notices once the prices are in.
    sources.handFunctionMenuMark = [](NuvraEngine::GameObject* mark) { FunctionMenuMgr::get_Instance()->RefreshHudBadge(mark); };
    HudBadgeState::SetSources(sources);
    GuildMgr::SetServerFlagListener([](uint8_t flag) { HudBadgeState::get_Instance()->SetFlag5(flag); });
    BadgeCheckRegistry::SetTickListener(&FollowBadgeTick);
    FeatureMenuTable::SetRowsListener(&LoadFeatureMenu);
}

void InstallRequestResultFollowers()
{
    ActivityMgr::SetResultListener(&FollowActivityResult);
    ActivityMgr::SetClaimRefusedListener(&TaskGridMgr::OnClaimRefused);
    Window91Mgr::SetRefreshListener(&FollowMakeResult);
    // An item equipped from window 71's chooser: window 15 shows the change.
    BagEquipPage::SetEquipChosenListener(&UnitTrainingWindow::OnEquipChosen);
}

// Window 15 trains the main unit's skills as the nodes of its character.
void InstallMainUnitTraining()
{
    UnitTrainingWindow::MainTraining training;
    training.refresh = [] { CharacterNodeMgr::get_Instance()->Load(0); };
    training.isOpen = [](uint16_t skillId) { return CharacterNodeMgr::get_Instance()->IsNodeUnlocked(skillId); };
    training.isAtMax = [](uint16_t skillId, int32_t level) { return CharacterNodeMgr::get_Instance()->IsAtMaxLevel(skillId, level); };
    training.requiredLevel = [](uint16_t skillId) { return CharacterNodeMgr::get_Instance()->GetRequiredLevel(skillId); };
    training.cost = [](uint16_t skillId, int32_t level) {
        return static_cast<uint32_t>(CharacterNodeMgr::get_Instance()->GetNodeValueAtLevel(skillId, level));
    };
    UnitTrainingWindow::SetMainTraining(training);
}

void InstallGameHandlers()
{
    StoreFeatureMessageHandlers();
    Group5Handlers::SetMainActorRefresh([] {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->RefreshModel();
    });
    SceneReplyHandlers::Register();
    SceneActorHandlers::Register();
    SceneObjectHandlers::Register();
    TimedEffectMgr::SetMainActorRefresher([] {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->ApplyPlayerSpeed();
    });
    GrantHandlers::Register();
    InstallStageWindowSteps();
    RepeatRunMgr::SetOtherWindowSteps(&Window60::RefreshIfShown, &Window48::RefreshIfShown);
    // A confirmed flag group (5/12) redraws window 60 while it is shown.
    Group5Handlers::SetFlagGroupWindowRedraw([](WindowBase*) { Window60::RefreshIfShown(); });
    PartyMgr::SetActorLookup(
        [](uint32_t playerId) { return SceneActorMgr::HasInstance() ? SceneActorMgr::get_Instance()->GetActor(playerId) : nullptr; });
    TimedActivityMgr::SetFirstMemberCheck([] { return PartyMgr::get_Instance()->IsPlayerFirst(); });
    // The bag's walking items send the player's character to a target of the scene the player is
    // in (nothing while another scene shows).
    BagMainPage::SetWalkToTarget([](uint16_t target) {
        const int32_t scene = PlayerDataMgr::get_Instance()->GetMapId();
        if (scene != 0 && scene == static_cast<int32_t>(SceneMgr::get_Instance()->GetSceneValue()))
            WalkMainActorTo(scene, 1, target, nullptr, true, 0, 0.0f, 0.0f, PlayerTravel::kArrivalDistance);
    });
}

void RegisterGameFeatures()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameDataAndSceneClasses();
    // The session's own logout reset steps come first: a feature's step of an equal number runs
    // after them.
    AddSessionOwnResetSteps();
    InstallBattleWorldHooks();
    // Battles are presented: unit views, action queues and the opening.
    RegisterBattlePresentationClasses();
    BattleActionPresenter::Install();
    // Character models (with the scene actors' access to them) and avatars (with the
    // model-assembly reset step), after the world's scene classes they build on.
    RegisterWorldModelClasses();
    // The afterimages, with the bodies' afterimage of placement mode 1.
    RegisterAfterimageClasses();
    RegisterWorldAvatarClasses();
    RegisterSceneScriptActions();
    // The player's movement and the main camera's rig, which the staged scenes' camera commands
    // and the scene manager's camera placements reach.
    RegisterPlayerMoveClasses();
    // The player's travel follows the hub's state codes and scene events from the player data's
    // start.
    PlayerTravel::InstallEventHooks();
    InstallMainUnitTraining();
    InstallActivityWiring();
    InstallPlaceholderSources();
    ProgressHandlers::SetValueListener(&OnProgressValue);
    InstallAchievementPanel();
    InstallTaskSlotPanel();
    SceneActorMgr::SetArrivalStep(&LocationTitleWindow::ShowOnArrival);
    {
        // Window 51's walking indicator reads the scene, the battle, the event scripts and the
        // main figure's walk.
        TaskTrackerWorld tracker;
        tracker.sceneReady = [] { return SceneMgr::HasInstance() && SceneMgr::get_Instance()->IsSceneReady(); };
        tracker.inBattle = [] { return BattleMgr::HasInstance() && BattleMgr::get_Instance()->IsInBattle(); };
        tracker.scriptRunning = [] { return EventScriptMgr::HasInstance() && EventScriptMgr::get_Instance()->IsRunning(); };
        tracker.figureWalking = [] {
            SceneActor* actor = SceneActorMgr::FindMainActor();
            return actor != nullptr && actor->IsMovingToTarget();
        };
        // The walk button heads for the task's destination while the player may steer the figure.
        tracker.canActNow = [] { return GameUtil::CanControlMainActor(); };
        tracker.goToDestination = &GoToDestination;
        TaskTrackerWindow::SetWorld(tracker);
    }
    // The player's shortcuts (kind 2 of the shortcut dispatcher) travel to their destination.
    PlayerDataMgr::SetShortcutRunner(&GoToDestination);
    TeamWindow::SetMainActorSource([] { return SceneActorMgr::FindMainActor() != nullptr; });
    StepChainMgr::SetWindow88Refresh([] { Window88Mgr::get_Instance()->Refresh(); });
    InstallMainScreenSources();
    InstallGameRuleSources();
    InstallBadgeFollowers();
    InstallLoadingSources();
    InstallRewardWindowSources();
    InstallFlyIconEffects();
    InstallLevelEntryLines();
    RegisterMaterialCacheClasses();
    RegisterPictureCacheClasses();
    RegisterWorldStageClasses();
    RegisterPayClasses();
    FacebookLoginMgr::SetTimeoutDialog(&ShowWebLoginTimeoutDialog);
    PickMgr::SetSuccessEffect(&PlayPickSuccessEffect);
    InstallEntryUpgradeEffectPlayer();
    InstallItemAdvanceEffectPlayer();
    InstallUnitRefineEffectPlayer();
    InstallUnitUpgradeEffectPlayer();
    InstallTalentEffectPlayer();
    FeatureMenuMgr::SetUseTargetSource(&MainActorModel);
    DualRewardActivity::SetPreviewOpener(&ValuePreviewMgr::ShowRow);
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    RegisterChoiceRowClasses();
    RegisterFeatureEntries();
    // After the entries: the activities' classes set the result listener to window 88's alone, and
    // the followers' listener takes window 88's result on to the other features.
    InstallRequestResultFollowers();
}
