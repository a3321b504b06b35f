#include "game/world/startup/GameFeatureStartup.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/cache/MaterialCache.h"
#include "game/framework/cache/PictureCache.h"
#include "game/framework/pay/AlipayPay.h"
#include "game/framework/pay/PayChannelMgr.h"
#include "game/framework/pay/PayDialog.h"
#include "game/framework/pay/PayReport.h"
#include "game/framework/pay/WechatPayChannel.h"
#include "game/net/NetClient.h"
#include "game/net/web/WebService.h"
#include "game/script/EventScriptHost.h"
#include "game/ui/cells/ChoiceRows.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/ui/gameutil/GameUtilBindings.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LoadingScreenRow.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "game/features/account/FacebookLoginMgr.h"
#include "game/features/actionlist/ActionListMgr.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/Group15Handlers.h"
#include "game/features/activities/views/TaskSlotPanel.h"
#include "game/features/activities/TimedActivityHandlers.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/achievements/AchievementHandlers.h"
#include "game/features/achievements/views/AchievementPanel.h"
#include "game/features/bag/BagHandlers.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagEquipPage.h"
#include "game/features/bag/views/BagMainPage.h"
#include "game/features/battle/views/MarkedLineCell.h"
#include "game/features/battle/BattleScriptHooks.h"
#include "game/features/battle/BattleTurnMgr.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/boards/BoardListHandlers.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/challenges/ChallengeMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/eventchains/views/Window60.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/FunctionMenuMgr.h"
#include "game/features/entries/views/LevelUpTab.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/signin/MonthlySignInMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/world/startup/GrantHandlers.h"
#include "game/world/battle/BattleActionPresenter.h"
#include "game/world/actors/PlayerMoveController.h"
#include "game/world/avatar/AvatarMeshCombiner.h"
#include "game/world/battle/BattlePresentationClasses.h"
#include "game/world/model/SkeletonData.h"
#include "game/world/effects/afterimage/Afterimages.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "game/features/rewardwindow/views/RewardWindow.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/guild/Group10Handlers.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/inventory/PlayerRowHandlers.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/LineupHandlers.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/TeamFormationPanel.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/features/market/MarketHandlers.h"
#include "game/features/entrytraining/EntryTrainingHandlers.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/features/activitypage/views/Window79.h"
#include "game/features/servernotices/ServerNoticeHandlers.h"
#include "game/features/timedrewards/TimedRewardMgr.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/collection/views/MemberUpgradePage.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "game/features/territory/TerritoryMgr.h"
#include "game/features/activities/DualRewardActivity.h"
#include "game/features/notices/Window86Handlers.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/party/InvitationMgr.h"
#include "game/features/party/PartyHandlers.h"
#include "game/features/profile/ProfileWindowMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/team/views/TeamWindow.h"
#include "game/features/chat/ChatHandlers.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/contacts/ContactHandlers.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/crafting/EntryDetailMgr.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/playerdata/PlayerFlagHandlers.h"
#include "game/features/playerdata/PlayerReplyHandlers.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/views/ProgressGridWindow.h"
#include "game/features/progress/ProgressHandlers.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/progress/Window91Mgr.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "game/features/tasks/TaskMgr.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/features/modelplay/views/WaveText.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/reports/ClientReportMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/refill/RefillCounterMgr.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/noticepages/NoticePageMgr.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "game/features/lineup/views/SlotUpgradePanel.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/trackers/views/TaskTrackerWindow.h"
#include "game/features/overlay/ActorBarSpawner.h"
#include "game/features/overlay/views/FlyIconWindow.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/scene/SceneHandlers.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/scripts/ScriptReplyHandlers.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/session/SessionResetList.h"
#include "game/features/session/Group1Handlers.h"
#include "game/features/battle/Group5Handlers.h"
#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/features/upgrade/views/LevelEntryLineCell.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"
#include "game/world/effects/FxHandle.h"
#include "game/world/effects/SceneFx.h"
#include "game/world/scene/MainActorWalk.h"
#include "game/world/scene/PlayerTravel.h"
#include "game/script/EventScriptMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorHandlers.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneObjectHandlers.h"
#include "game/world/scene/SceneReplyHandlers.h"
#include "game/world/scene/SceneScriptActions.h"
#include "game/world/startup/ActivityWiring.h"
#include "game/world/startup/EntryUpgradeEffectPlayer.h"
#include "game/world/startup/FeatureEntries.h"
#include "game/world/startup/GameDataAndSceneClasses.h"
#include "game/world/startup/GameRuleWiring.h"
#include "game/world/startup/PlaceholderSources.h"
#include "game/world/startup/WorldStageStartup.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

namespace
{
// The event-script gate's scene test: the scene manager's ready flag (set as a scene is entered,
// cleared on arrival), so no script starts while the player is between scenes.
bool IsCurrentSceneReady()
{
    return SceneMgr::get_Instance()->IsSceneReady();
}

// The travel's test before it goes on after a load: the scene is ready and the main actor has
// its model.
bool IsSceneReadyForTravel()
{
    const SceneActor* actor = SceneActorMgr::FindMainActor();
    return IsCurrentSceneReady() && actor != nullptr && actor->HasModel();
}

// The prompt manager's two-button dialog without buttons.
void ShowButtonlessDialog(System::String* title, System::String* text, System::String* label, int32_t alignment)
{
    PromptMgr::get_Instance()->ShowTwoButtonDialog(title, text, nullptr, 0, nullptr, 0, label, alignment);
}

// The social web login's time-out: the prompt manager's two-button dialog, style 4.
void ShowWebLoginTimeoutDialog(System::String* title, System::String* text)
{
    ShowButtonlessDialog(title, text, TextUtil::GetEmptyText(), 4);
}

// The payment channels' dialog: the prompt manager's two-button dialog, style 4.
void ShowPayDialog(uint32_t title, uint32_t text)
{
    ShowButtonlessDialog(TextUtil::GetText(title), TextUtil::GetText(text), TextUtil::GetEmptyText(), 4);
}

// The Alipay channel's charge records: the data tables' recharge products.
bool LookUpChargeRecord(int32_t id, ChargeRecord& record)
{
    return DataMgr::get_Instance()->TryGetChargeRecord(id, record);
}

// The payment channels' failure dialog: a composed body, no buttons, style 4.
void ShowPayTextDialog(uint32_t title, System::String* body)
{
    ShowButtonlessDialog(TextUtil::GetText(title), body, TextUtil::GetEmptyText(), 4);
}

// The web service's dialog: no buttons, in the alignment it asks for.
void ShowWebServiceDialog(System::String* title, System::String* text, int32_t alignment)
{
    ShowButtonlessDialog(title, text, System::String::NewUtf8(""), alignment);
}

// Window 3 shown with the arguments, hidden with notice; nothing when it is already in that state.
void ShowOrHideWindow3(bool show, System::ArrayOf<int32_t>* args)
{
    UIMgr* ui = UIMgr::get_Instance();
    const bool visible = ui->IsWindowVisible(3);
    if (show && !visible)
        ui->ShowWindow(3, args);
    else if (!show && visible)
        ui->HideWindow(3, true);
}

// The payment channels' wait: window 3 without an argument list.
void ShowOrHideWaitWindow(bool show)
{
    ShowOrHideWindow3(show, nullptr);
}

// The web service's wait: window 3 with an empty argument list.
void ShowOrHideWebServiceWait(bool show)
{
    ShowOrHideWindow3(show, show ? System::ArrayOf<int32_t>::New(0) : nullptr);
}

// Window 18's success effect: a scene effect of kind 0 under the window, at the default offsets.
void PlayPickSuccessEffect(uint16_t effect, NuvraEngine::Transform* parent)
{
    SceneFx::PlayEffect(0, effect, false, parent);
}

// The web service's and the payment channels' reports go to the game server as client reports.
void SendClientReport(int32_t category, int32_t code, System::String* source, System::String* extra)
{
    ClientReportMgr::get_Instance()->Report(category, code, source, extra);
}

void SendPayReport(int32_t kind, int32_t subKind, const std::string& text, const std::string& extra)
{
    SendClientReport(kind, subKind, System::String::NewUtf8(text.c_str()), System::String::NewUtf8(extra.c_str()));
}

// A short or int variable the server updated: the feature-state manager's goals of it.
void CheckVarGoals(uint8_t id, uint32_t value)
{
    FeatureStateMgr::get_Instance()->CheckVarGoals(id, value);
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

// The logout's reset of the refill counter (nothing to reset before its first use).
void ResetRefillCounter()
{
    if (RefillCounterMgr::HasInstance())
        RefillCounterMgr::get_Instance()->Reset();
}

void ResetTimedRewards()
{
    if (TimedRewardMgr::HasInstance())
        TimedRewardMgr::get_Instance()->Reset();
}

void ResetTimedActivity()
{
    if (TimedActivityMgr::HasInstance())
        TimedActivityMgr::get_Instance()->Reset();
}

void ResetMarket()
{
    if (!MarketMgr::HasInstance())
        return;
    MarketMgr::get_Instance()->ClearOwnListings();
    MarketMgr::get_Instance()->ClearResults();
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

void ResetNoticeQueue()
{
    if (NoticeQueueMgr::HasInstance())
        NoticeQueueMgr::get_Instance()->Reset();
}

void ResetPlayerVars()
{
    if (PlayerVarMgr::HasInstance())
        PlayerVarMgr::get_Instance()->Reset();
}

void ClearBag()
{
    if (BagMgr::HasInstance())
        BagMgr::get_Instance()->Clear();
}

void EndGuideQuietly()
{
    if (GuideMgr::HasInstance())
        GuideMgr::get_Instance()->EndGuide(true, false);
}

// Window 88's entries, tabs and remote value of the player who left.
void ResetWindow88()
{
    if (Window88Mgr::HasInstance())
        Window88Mgr::get_Instance()->Reset();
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

// At logout the title music comes back (track 1, once, at full volume).
void PlayTitleMusic()
{
    GameAudioMgr::get_Instance()->Play(1, false, 1.0f);
}

// The message box of the player who left: letters shown, mails and notices (the letters stored
// for the device's other accounts stay).
void ClearMessageBox()
{
    ProfileWindowMgr::get_Instance()->ClearAll();
}

// The party, its invitations and candidates of the player who left.
void ResetParty()
{
    PartyMgr::get_Instance()->Reset();
}

// The task window's server tasks, counters and day of its last request, of the player who left.
void ResetTasks()
{
    if (TaskMgr::HasInstance())
        TaskMgr::get_Instance()->Reset();
}

// The group-15 entries, their waiters and the ranking of the player who left.
void ClearActivityEntries()
{
    ActivityMgr::get_Instance()->Clear();
}

// The contacts of the player who left.
void ResetContacts()
{
    if (ContactMgr::HasInstance())
        ContactMgr::get_Instance()->Reset();
}

// A counter entry set or cleared in the player data goes out on the hub's counter channel (the
// tracker slots listen there): the entry's value and id, and its change kind as the state.
void FireCounterChange(uint64_t change)
{
    GameEventHub::get_Instance()->Fire(CounterEvent{static_cast<int32_t>(change & 0xFFFFFFFFu), static_cast<uint16_t>(change >> 32)});
}

void ResetStepChain()
{
    if (StepChainMgr::HasInstance())
        StepChainMgr::get_Instance()->Reset();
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

void ShowNoticePagesAtLogin()
{
    NoticePageMgr::get_Instance()->ShowFrom(0);
}

void ResetSlotBoard()
{
    if (SlotBoardMgr::HasInstance())
        SlotBoardMgr::get_Instance()->Reset();
}

void ResetCharacterSlots()
{
    if (CharacterSlotMgr::HasInstance())
        CharacterSlotMgr::get_Instance()->Reset();
}

// Short variable 73 updated: the result of an opened item.
void ShowOpenedItemTip()
{
    BagMgr::get_Instance()->OnOpenedResult();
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

void InstallUnitVoices()
{
    UnitTrainingWindow::VoicePlayers players;
    players.typeVoice = [](uint16_t typeId, int32_t index) { GameAudioMgr::get_Instance()->PlayEntrySound(typeId, index); };
    players.skinVoice = [](const ModelRow& skin) { GameAudioMgr::get_Instance()->PlayRecordSoundRandom(skin); };
    UnitTrainingWindow::SetVoicePlayers(players);
    LevelUpTab::SetVoicePlayer([](uint16_t soundId, int32_t mode) { GameAudioMgr::get_Instance()->PlaySound(soundId, mode, 1.0f); });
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

void InstallShortageFollowUps()
{
    RewardPromptUtil::SetShortageFollowUp(1, [] { CountedPurchaseMgr::get_Instance()->RequestActionEntries(); });
    RewardPromptUtil::SetShortageFollowUp(26, [] { PickMgr::get_Instance()->ShowWindow18WithValue(1); });
    MenuEntryAction::SetShopOpener([](int32_t tab) { PickMgr::get_Instance()->ShowWindow18WithValue(tab); });
}

void InstallPaymentHooks()
{
    PayChannelMgr::SetDialog(&ShowPayDialog);
    AlipayPayHandler::SetChargeLookup(&LookUpChargeRecord);
    PayChannelMgr::SetPurchaseListener(
        {&ShopMgr::OnGoodsPaymentPaid, &ShopMgr::OnGoodsPaymentFailed, &ShopMgr::OnGoodsPaymentEnded});
}

void InstallWindow80PageSource()
{
    Window80PageSource source;
    source.queryEntries = [](int32_t sub, int32_t extra, bool withState) {
        return ShopMgr::get_Instance()->BuildGoodsList(sub, extra, withState);
    };
    source.isEntryAvailable = [](const Window80PageEntry& entry) { return ShopMgr::IsEntryMarked(entry); };
    Window80Mgr::SetPageSource(source);
}

void InstallGameHandlers()
{
    Group1Handlers::Register();
    TimedGiftMgr::RegisterHandlers();
    ActivityPageMgr::RegisterHandlers();
    SlotBoardMgr::RegisterHandlers();
    SlotUpgradePanel::RegisterHandlers();
    Group5Handlers::Register();
    // The answers to the battle's round requests (5/21 the round done, 5/22 the round's
    // commands) are taken once per request, as its start and wave-end replies are: a duplicate,
    // or one that answers nothing sent, is dropped. The round itself (5/20) comes unasked.
    NetClient::MarkReplyId(5, 21);
    NetClient::MarkReplyId(5, 22);
    Group5Handlers::SetMainActorRefresh([] {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->RefreshModel();
    });
    ScriptReplyHandlers::Register();
    SceneReplyHandlers::Register();
    SceneActorHandlers::Register();
    SceneHandlers::Register();
    SceneObjectHandlers::Register();
    TimedActivityHandlers::Register();
    BoardListHandlers::Register();
    PlayerRowHandlers::Register();
    BagHandlers::Register();
    TimedEffectMgr::RegisterHandlers();
    TimedEffectMgr::SetMainActorRefresher([] {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->ApplyPlayerSpeed();
    });
    TimedEffectMgr::SetHudRefresher([] {
        MainHudWindow* hud = MainHudWindow::Get();
        if (hud != nullptr && hud->get_gameObject()->get_activeInHierarchy())
            hud->RefreshMarkers();
    });
    PlayerDataHandlers::Register();
    LineupHandlers::Register();
    CharacterSlotMgr::RegisterHandlers();
    CharacterNodeMgr::RegisterHandlers();
    SceneUpgradeMgr::RegisterHandlers();
    EntryUpgradeMgr::RegisterHandlers();
    GrantHandlers::Register();
    PlayerFlagHandlers::Register();
    InstallStageWindowSteps();
    RepeatRunMgr::SetOtherWindowSteps(&Window60::RefreshIfShown, &Window48::RefreshIfShown);
    // A confirmed flag group (5/12) redraws window 60 while it is shown.
    Group5Handlers::SetFlagGroupWindowRedraw([](WindowBase*) { Window60::RefreshIfShown(); });
    Window48::SetCharacterWindowOpener(
        [](uint16_t id) { EntryListMgr::get_Instance()->OpenWindow17WithTarget(id, nullptr); });
    ProgressGridWindow::SetLinkOpener(
        [](uint16_t value) { EntryListMgr::get_Instance()->OpenWindow17WithTarget(value, nullptr); });
    Window48::SetWindow78Opener([](int32_t flag) { StepChainMgr::get_Instance()->SetWindow78Shown(flag); });
    PlayerVarMgr::RegisterHandlers();
    PlayerReplyHandlers::Register();
    EntryTrainingHandlers::Register();
    PartyHandlers::Register();
    InvitationMgr::RegisterHandlers();
    ChatHandlers::Register();
    ContactHandlers::Register();
    ChatMgr::SetPartyCheck([] { return PartyMgr::get_Instance()->IsInParty(); });
    ChatMgr::SetTargetRequest([](uint32_t playerId) { PartyMgr::get_Instance()->SendApply(playerId); });
    ChatMgr::SetEntryDetail([](int32_t mode, const PlayerRowRecord& entry) {
        MarketMgr::get_Instance()->OpenWindowForItem(mode, MarketGoods{0, entry});
    });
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
    // Window 13's team view reads the party: its membership and each member's status byte.
    TeamFormationPanel::SetPartyHooks({[] { return PartyMgr::get_Instance()->IsInParty(); },
                                       [](int32_t member) { return PartyMgr::get_Instance()->GetMember(member).byteC; }});
    GuideMgr::RegisterHandlers();
    // Window 13 takes no touches while a guide runs.
    FormationWindow::SetGuideRunning([] { return GuideMgr::HasInstance() && GuideMgr::get_Instance()->IsRunning(); });
    Group10Handlers::Register();
    Window86Handlers::Register();
    ActivityHandlers::Register();
    Group15Handlers::Register();
    EntryListMgr::RegisterHandlers();
    AchievementHandlers::Register();
    ProgressHandlers::Register();
    PaidActionMgr::RegisterHandlers();
    ActionListMgr::RegisterHandlers();
    ChallengeMgr::RegisterHandlers();
    ShopMgr::RegisterHandlers();
    PickMgr::RegisterHandlers();
    DrawPoolMgr::RegisterHandlers();
    Window91Mgr::RegisterHandlers();
    TierTableMgr::RegisterHandlers();
    TaskMgr::RegisterHandlers();
    MarketHandlers::Register();
    ServerNoticeHandlers::Register();
    TimedRewardMgr::RegisterHandlers();
    CollectionMgr::RegisterHandlers();
    TerritoryMgr::RegisterHandlers();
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
    RegisterPromptClasses();
    RegisterOverlayClasses();
    RegisterWindow80Classes();
    RegisterGroup1Classes();
    RegisterScriptFeatureClasses();
    RegisterBattleClasses();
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
    EventScriptHost scriptHost = EventScriptHost::Get();
    scriptHost.isSceneReady = &IsCurrentSceneReady;
    EventScriptHost::Install(scriptHost);
    // The player's movement and the main camera's rig, which the staged scenes' camera commands
    // and the scene manager's camera placements reach.
    RegisterPlayerMoveClasses();
    // The player's travel follows the hub's state codes and scene events from the player data's
    // start, and goes on after a load once the scene is ready and the main actor has its model.
    PlayerTravel::InstallEventHooks();
    PlayerTravel::SetLoadReadyTest(&IsSceneReadyForTravel);
    InstallRequestResultFollowers();
    InstallUnitVoices();
    InstallMainUnitTraining();
    InstallActivityWiring();
    InstallPlaceholderSources();
    ProgressHandlers::SetValueListener(&OnProgressValue);
    AddSessionResetStep({"Window88Mgr::Reset", &ResetWindow88});
    AddSessionResetStep({"TaskMgr::Reset", &ResetTasks});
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
    PlayerDataHandlers::SetPanelListener(&MainHudWindow::RefreshPanelIfActive);
    PlayerDataHandlers::SetUnitTableListener(&EntryListMgr::OnUnitTableMessage);
    PlayerDataHandlers::SetTreePointsListener(&EntryListMgr::OnTreePointsStored);
    PlayerDataMgr::SetTierChangeListener(&MonthlySignInMgr::OnTierChanged);
    // The units' progress and unit bonuses follow the role collection.
    PlayerDataMgr::SetCollectionSource({[] { return CollectionMgr::get_Instance()->GetTotalPoints(); },
                                        [](uint8_t entry) { return CollectionMgr::get_Instance()->IsOwned(entry); },
                                        [](uint8_t entry) { return static_cast<int32_t>(CollectionMgr::GetStage(entry)); },
                                        [] { return CollectionMgr::get_Instance()->GetOwnedCount(); },
                                        [](int32_t index) { return CollectionMgr::get_Instance()->GetOwnedAt(index); }});
    // Their support bonus follows the lineup's assist list.
    PlayerDataMgr::SetSupportLinkSource([] { return LineupMgr::kMemberCount; },
                                        [](int32_t index)
                                        {
                                            const AssistEntry entry = LineupMgr::get_Instance()->GetAssistEntry(index);
                                            return PlayerDataMgr::SupportLink{entry.effectId, entry.value, entry.slot};
                                        });
    PlayerDataHandlers::SetPortraitListener(&MainHudWindow::RefreshPortraitIfLoaded);
    PlayerDataHandlers::SetLevelChangeListener([](uint16_t before) { Window88Mgr::get_Instance()->KeepFirstOldId(before); });
    PlayerDataHandlers::SetCounterListeners([] { StepChainMgr::get_Instance()->OnCounterChanged(); },
                                            &StepChainMgr::RefreshWindow78Page);
    StepChainMgr::SetWindow88Refresh([] { Window88Mgr::get_Instance()->Refresh(); });
    InstallMainScreenSources();
    InstallGameRuleSources();
    InstallBadgeFollowers();
    InstallLoadingSources();
    InstallRewardWindowSources();
    InstallFlyIconEffects();
    InstallLevelEntryLines();
    AddSessionResetStep({"ContactMgr::Reset", &ResetContacts});
    RegisterMaterialCacheClasses();
    RegisterPictureCacheClasses();
    RegisterWorldStageClasses();
    // The notice pages are walked from page 0 at the end of every login's start steps.
    Group1Handlers::SetLoginEndHook(&ShowNoticePagesAtLogin);
    AddSessionResetStep({"PlayerVarMgr::Reset", &ResetPlayerVars, 7});
    AddSessionResetStep({"RefillCounterMgr::Reset", &ResetRefillCounter, 16});
    AddSessionResetStep({"TimedRewardMgr::Reset", &ResetTimedRewards, 17});
    AddSessionResetStep({"TimedActivityMgr::Reset", &ResetTimedActivity, 17});
    AddSessionResetStep({"BagMgr::Clear", &ClearBag, 20});
    AddSessionResetStep({"Shop managers", &ResetShopManagers, 21});
    AddSessionResetStep({"MarketMgr::ClearOwnListings and ClearResults", &ResetMarket, 22});
    AddSessionResetStep({"GuideMgr::EndGuide", &EndGuideQuietly, 23});
    AddSessionResetStep({"NoticeQueueMgr::Reset", &ResetNoticeQueue, 24});
    AddSessionResetStep({"SlotBoardMgr::Reset", &ResetSlotBoard, 25});
    AddSessionResetStep({"CharacterSlotMgr::Reset", &ResetCharacterSlots, 29});
    AddSessionResetStep({"StepChainMgr::Reset", &ResetStepChain, 37});
    AddSessionResetStep({"GameAudioMgr title music", &PlayTitleMusic, 5});
    AddSessionResetStep({"MessageBoxMgr::ClearAll", &ClearMessageBox, 11});
    AddSessionResetStep({"PartyMgr::Reset", &ResetParty, 15});
    AddSessionResetStep({"ActivityMgr::Clear", &ClearActivityEntries, 40});
    InstallShortageFollowUps();
    PlayerDataMgr::SetCounterChangeListener(&FireCounterChange);
    InstallWindow80PageSource();
    RegisterPayClasses();
    InstallPaymentHooks();
    FacebookLoginMgr::SetTimeoutDialog(&ShowWebLoginTimeoutDialog);
    PayReport::SetHook(&SendPayReport);
    PickMgr::SetSuccessEffect(&PlayPickSuccessEffect);
    InstallEntryUpgradeEffectPlayer();
    InstallItemAdvanceEffectPlayer();
    InstallUnitRefineEffectPlayer();
    InstallUnitUpgradeEffectPlayer();
    InstallTalentEffectPlayer();
    PayDialog::SetTextDialog(&ShowPayTextDialog);
    PayDialog::SetWaitWindow(&ShowOrHideWaitWindow);
    WebService::InstallHost({&ShowOrHideWebServiceWait, &SendClientReport, &ShowWebServiceDialog});
    PlayerVarMgr::SetGoalCheck(&CheckVarGoals);
    PlayerVarMgr::SetOpenedItemHandler(&ShowOpenedItemTip);
    FeatureMenuMgr::SetUseTargetSource(&MainActorModel);
    DualRewardActivity::SetPreviewOpener(&ValuePreviewMgr::ShowRow);
    BagMgr::SetWindow91ListBuilder(&CraftMgr::HeldEntriesOf);
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    RegisterChoiceRowClasses();
    RegisterFeatureEntries();
}
