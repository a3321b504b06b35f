#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/startup/GameSwitchboard.h"

#include "game/data/DataMgr.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/ProgressHandlers.h"
#include "game/features/progress/Window87Mgr.h"
#include "game/features/signin/MonthlySignInMgr.h"
#include "game/features/session/SessionResetList.h"
#include "game/features/tasks/TaskGridMgr.h"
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

// The feature menu table's rows, as the start-up load read them: the menu's entries.
void LoadFeatureMenu(System::ArrayOf<FeatureMenuRow>* rows)
{
    FeatureMenuMgr::get_Instance()->LoadEntries(rows);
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

// The accepted 15/3 uses and 15/4 claims: the monthly sign-in's (value 1: a day signed, a day's
// bonus claimed) run window 87's refresh step, which asks for the sign-in data again; window 88's
// follow-ups, window 110's play (entry 19's use and its result); the claims then go to the timed
// gifts (values 20 and 21) and the task grids (22-27, 65-70). (The activity page's window 79 hears
// the uses itself.)
void FollowActivityResult(bool claim, uint16_t value, uint8_t extra, bool flag)
{
    if (value == MonthlySignInMgr::kEntryId)
        Window87Mgr::get_Instance()->Refresh();
    Window88Mgr::OnActivityResult(claim, value, extra, flag);
    ModelPlayMgr::OnActivityResult(claim, value, extra);
    if (!claim)
        return;
    TimedGiftMgr::OnClaimAccepted(value, extra, flag);
    TaskGridMgr::OnClaimAccepted(value);
}

} // namespace

void InstallFeatureMenuRows()
{
    FeatureMenuTable::SetRowsListener(&LoadFeatureMenu);
}

void InstallProgressValueFollowers()
{
    ProgressHandlers::SetValueListener(&OnProgressValue);
}

void InstallRequestResultFollowers()
{
    ActivityMgr::SetResultListener(&FollowActivityResult);
    ActivityMgr::SetClaimRefusedListener(&TaskGridMgr::OnClaimRefused);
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
    InstallActivityWiring();
    InstallPlaceholderSources();
    InstallProgressValueFollowers();
    InstallWorldSceneHooks();
    InstallGameRuleSources();
    InstallFeatureMenuRows();
    InstallLoadingSources();
    InstallRewardWindowSources();
    InstallFlyIconEffects();
    InstallLevelNoticeSources();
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
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    RegisterChoiceRowClasses();
    RegisterFeatureEntries();
    InstallMainScreenMovement();
    // After the entries: the activities' classes set the result listener to window 88's alone, and
    // the followers' listener takes window 88's result on to the other features.
    InstallRequestResultFollowers();
}
