#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/startup/GameSwitchboard.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "game/features/achievements/views/AchievementPanel.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/DualRewardActivity.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/activities/views/TaskSlotPanel.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/features/activitypage/views/Window79.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/bag/views/BagEquipPage.h"
#include "game/features/battle/Group5Handlers.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/crafting/EntryDetailMgr.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/eventchains/views/Window60.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/ProgressHandlers.h"
#include "game/features/progress/Window91Mgr.h"
#include "game/features/session/SessionResetList.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "game/features/territory/TerritoryMgr.h"
#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/framework/cache/MaterialCache.h"
#include "game/framework/cache/PictureCache.h"
#include "game/framework/pay/WechatPayChannel.h"
#include "game/net/NetClient.h"
#include "game/ui/cells/ChoiceRows.h"
#include "game/ui/gameutil/GameUtilBindings.h"
#include "game/world/actors/PlayerMoveController.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "game/world/battle/BattleActionPresenter.h"
#include "game/world/battle/BattlePresentationClasses.h"
#include "game/world/effects/afterimage/Afterimages.h"
#include "game/world/model/SkeletonData.h"
#include "game/world/scene/PlayerTravel.h"
#include "game/world/scene/SceneActorHandlers.h"
#include "game/world/scene/SceneObjectHandlers.h"
#include "game/world/scene/SceneReplyHandlers.h"
#include "game/world/scene/SceneScriptActions.h"
#include "game/world/startup/ActivityWiring.h"
#include "game/world/startup/EntryUpgradeEffectPlayer.h"
#include "game/world/startup/FeatureEntries.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "game/world/startup/GameRuleWiring.h"
#include "game/world/startup/GrantHandlers.h"
#include "game/world/startup/PlaceholderSources.h"
#include "game/world/startup/WorldFeatureHooks.h"
#include "game/world/startup/WorldStageStartup.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

namespace
{
// The travel's test before it goes on after a load: the scene is ready and the main actor has
// its model.
bool IsSceneReadyForTravel()
{
    const SceneActor* actor = SceneActorMgr::FindMainActor();
    return SceneMgr::get_Instance()->IsSceneReady() && actor != nullptr && actor->HasModel();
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
            if (Window79* page = Window79::Find())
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
    InstallWorldHandlerHooks();
    SceneReplyHandlers::Register();
    SceneActorHandlers::Register();
    SceneObjectHandlers::Register();
    GrantHandlers::Register();
    InstallStageWindowSteps();
    RepeatRunMgr::SetOtherWindowSteps(&Window60::RefreshIfShown, &Window48::RefreshIfShown);
    // A confirmed flag group (5/12) redraws window 60 while it is shown.
    Group5Handlers::SetFlagGroupWindowRedraw([](WindowBase*) { Window60::RefreshIfShown(); });
    TimedActivityMgr::SetFirstMemberCheck([] { return PartyMgr::get_Instance()->IsPlayerFirst(); });
}

void RegisterGameFeatures()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterGameDataAndSceneClasses();
    // The closures GameUtil's click bindings put on the buttons they bind.
    RegisterGameFrameworkUtilClasses();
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
    PlayerTravel::SetLoadReadyTest(&IsSceneReadyForTravel);
    InstallMainUnitTraining();
    InstallActivityWiring();
    InstallPlaceholderSources();
    ProgressHandlers::SetValueListener(&OnProgressValue);
    InstallAchievementPanel();
    InstallTaskSlotPanel();
    InstallWorldSceneHooks();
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
    InstallEntryUpgradeEffectPlayer();
    InstallItemAdvanceEffectPlayer();
    InstallUnitRefineEffectPlayer();
    InstallUnitUpgradeEffectPlayer();
    InstallTalentEffectPlayer();
    DualRewardActivity::SetPreviewOpener(&ValuePreviewMgr::ShowRow);
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    RegisterChoiceRowClasses();
    RegisterFeatureEntries();
    // After the entries: the activities' classes set the result listener to window 88's alone, and
    // the followers' listener takes window 88's result on to the other features.
    InstallRequestResultFollowers();
}
