// Every window of the game in one table: its number, its class, how the game opens it, the page
// or tab shown, and either the frame check's rows on its frame (listed, each with its reason) or
// why it cannot be opened here yet. One bench holds every window whose layout or prefab the
// project's writers make, with the texts of all of them; each row opens its window by id with
// its arguments, as the window's opener would (no row is skipped), draws it, compares the frame
// check's rows over it and hides it again. The managers hold no records at first, so a row of a
// list window shows the list's empty state, and a window that draws next to nothing on its ground
// says why in its row. Each frame is written as "window-<id>-every.png", the rows seen into
// "every-window-rows.txt".
#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/framework/cache/PictureCache.h"
#include "game/features/challenges/views/ChallengeWindow.h"
#include "game/features/challenges/views/StageDetailWindow.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/features/common/views/WindowListItemClasses.h"
#include "game/features/activitypage/views/Window79.h"
#include "game/features/eventchains/views/Window60.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"
#include "game/features/upgrade/views/Window59.h"
#include "game/features/achievements/views/Window36.h"
#include "game/features/achievements/views/AchievementPanel.h"
#include "game/features/slotboard/views/Window12LineAdapters.h"
#include "game/features/badges/views/Window113.h"
#include "game/features/tasks/views/Window109EntryCell.h"
#include "game/features/creation/views/Window102.h"
#include "game/features/creation/views/Window101.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/CostDialog.h"
#include "game/features/trackers/TrackerMgr.h"
#include "game/features/session/Group1Handlers.h"
#include "game/features/session/SessionMgr.h"
#include "game/data/records/ServerRow.h"
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/TitleStage.h"
#include "game/features/catalogue/views/TopicBookWindow.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/features/help/views/HelpTextWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/timedrewards/TimedRewardMgr.h"
#include "game/features/timedrewards/views/TimedRewardWindow.h"
#include "game/features/timedentry/views/TimedEntryWindow.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/features/gifts/views/TimedGiftWindow.h"
#include "game/features/confirm/views/TimedActionWindow.h"
#include "game/features/confirm/ConfirmWindowRelay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Image.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/events/TimedConfirmRequest.h"
#include "platform/runtime/New.h"
#include "game/features/shop/views/TierProgressWindow.h"
#include "game/features/trackers/views/TaskTrackerWindow.h"
#include "game/features/tasks/views/TaskPointsWindow.h"
#include "game/features/markedentries/MarkedEntryMgr.h"
#include "game/features/markedentries/views/MarkedEntryWindow.h"
#include "game/features/story/views/StoryDialogueWindow.h"
#include "game/features/rewardwindow/views/RewardWindow.h"
#include "game/features/boards/views/RewardPreviewWindow.h"
#include "game/features/boards/BoardListMgr.h"
#include "game/features/rewards/views/RewardListWindow.h"
#include "game/features/session/views/PickListWindow.h"
#include "game/features/triopick/views/Window130.h"
#include "game/features/optionmenu/views/MenuSources.h"
#include "game/features/optionmenu/views/OptionMenuWindow.h"
#include "game/features/story/views/OpeningSkipWindow.h"
#include "game/features/noticepages/views/NoticePictureWindow.h"
#include "game/features/modelplay/views/ModelPlayWindow.h"
#include "game/features/profile/views/MailWindow.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "game/features/bag/views/ItemSetWindow.h"
#include "game/features/notices/views/ItemRevealWindow.h"
#include "game/features/bag/views/ItemDetailWindow.h"
#include "game/features/crafting/views/ItemAdvanceWindow.h"
#include "game/features/guide/views/GuideWindow.h"
#include "game/features/shop/views/ExtraAttemptWindow.h"
#include "game/features/tasks/views/EventTaskWindow.h"
#include "game/ui/TabGroup.h"
#include "game/features/dialogs/views/ItemPageCell.h"
#include "game/features/dialogs/views/ItemPromptWindow.h"
#include "game/features/common/views/ItemRewardCells.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/shop/views/DrawWindow.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/crafting/views/ComposeWindow.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "game/features/collection/views/CollectionListPage.h"
#include "game/features/collection/views/MemberUpgradePage.h"
#include "game/ui/UIUtil.h"
#include "game/features/collection/views/SetDetailPage.h"
#include "game/features/collection/views/SetDetailPage.h"
#include "game/features/characterslots/views/CharacterChoiceWindow.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "game/features/slotboard/views/EntryProgressWindow.h"
#include "game/data/records/CharacterRow.h"
#include "game/features/challenges/views/CatalogWindow.h"
#include "game/data/records/BattleUnitState.h"
#include "game/features/battle/rules/BattleManData.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/records/RewardEntry.h"
#include "game/features/battleresult/BattleResultMgr.h"
#include "game/features/battleresult/views/BattleResultWindow.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/bag/views/BagMainPage.h"
#include "game/features/lineup/views/SlotUpgradePanel.h"
#include "game/features/upgrade/views/CharacterUpgradeWindow.h"
#include "game/features/stepchain/views/Window77.h"
#include "game/features/stepchain/views/Window78.h"
#include "game/features/stepchain/StepChainMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/features/progress/ProgressHandlers.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/features/stepchain/Window78Mgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "game/features/activities/views/ActivitySlotLineCell.h"
#include "game/features/activities/views/ActivityRowView.h"
#include "game/features/activities/views/ActivitySlotView.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/ActivityHandlers.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/data/records/ActivityRow.h"
#include "game/features/levelnotice/views/LevelNoticeWindow.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/features/chat/views/ChatWindow.h"
#include "game/features/entrytraining/views/UnitRefineWindow.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/featuremenu/views/FeatureMenuWindow.h"
#include "game/features/boards/views/LeaderboardWindow.h"
#include "game/features/shop/views/ShopWindow.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/views/UnitListWindow.h"
#include "game/features/entries/views/UnitInfoWindow.h"
#include "game/features/entries/views/UnitTitleBonusWindow.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/views/UnitRecyclePage.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/features/badges/Window113Mgr.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/debug/views/DebugPanelWindow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/entryupgrade/views/ItemRefineWindow.h"
#include "game/features/entrytraining/views/EntryTrainingHandlers.h"
#include "game/features/market/views/MarketWindow.h"
#include "game/features/market/MarketHandlers.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/ChatHandlers.h"
#include "game/features/scene/SceneMgr.h"
#include "game/net/NetClient.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/guild/views/MemberGroupActivityLines.h"
#include "game/features/guild/views/GuildEventWindow.h"
#include "game/features/territory/TerritoryMgr.h"
#include "game/lib/generic/ChildComponent.h"
#include "engine/ui/Button.h"
#include "game/features/guild/views/MemberGroupWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/SlotDetailWindow.h"
#include "game/features/lineup/views/SlotItemStageUpWindow.h"
#include "game/features/lineup/views/SlotItemTrainingWindow.h"
#include "game/features/overlay/views/ActorBarSpawner.h"
#include "game/features/playercard/views/PlayerCardWindow.h"
#include "game/features/players/PlayerInfoMgr.h"
#include "game/features/profile/views/PlayerInfoWindow.h"
#include "game/features/progress/views/ProgressGridWindow.h"
#include "game/features/progress/Window87Mgr.h"
#include "game/features/signin/MonthlySignInMgr.h"
#include "game/features/signin/RewardItemEntry.h"
#include "game/features/settings/views/SettingsWindow.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/story/views/CinematicBarsWindow.h"
#include "game/features/talents/SkillTreeMgr.h"
#include "game/features/talents/views/TalentTreeWindow.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/entries/views/UnitTrainingWindow.h"
#include "game/features/team/views/TeamWindow.h"
#include "game/ui/UIMarkupClasses.h"
#include "game/ui/UIMgr.h"
#include "game/data/DataMgr.h"
#include "game/data/records/AttributeSetRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "tools/tables/StageRecordTableFile.h"
#include "tools/tables/ItemAppearanceTableFiles.h"
#include "game/features/crafting/EntryInfoMgr.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/GameDataClasses.h"
#include "game/features/minimap/views/MapWindow.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/TableParser.h"
#include "game/data/records/QuestRow.h"
#include "game/net/PacketCodec.h"
#include "tools/tables/TableLayouts.h"
#include "game/data/records/LoadingScreenRow.h"
#include "platform/runtime/Field.h"
#include "game/data/records/TitleRow.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/guild/Group10Handlers.h"
#include "tools/frames/FrameWriter.h"
#include "game/world/scene/SceneActorHandlers.h"
#include "game/features/unlocks/UnlockListMgr.h"
#include "game/features/unlocks/views/UnlockEntryLineCell.h"
#include "tools/tables/ListRowTableFiles.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/tables/BoardTableFile.h"
#include "tools/tables/ListRowTableFiles.h"
#include "tools/tables/StepTableFile.h"
#include "tools/tables/TopicBookTableFile.h"
#include "tools/tables/TableFolder.h"
#include "game/features/boards/BoardTableFiles.h"
#include "game/features/activities/Group15Handlers.h"
#include "game/framework/TextUtil.h"
#include "tools/windows/ServerRecordFrames.h"
#include "game/features/contacts/ContactHandlers.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/activities/views/CategoryListWindow.h"
#include "game/features/activities/ActivityTabsMgr.h"
#include "game/features/contacts/views/FriendWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/BenchFrameFixture.h"
#include "tests/game/ui/gles/DrawnGameSprites.h"
#include "tests/game/ui/gles/NoticeWindowOpeners.h"
#include "tools/windows/NoticeDialogLayouts.h"
#include "tools/tables/PageLayoutTableFile.h"
#include "game/data/tables/PageLayoutTable.h"
#include "tools/tables/GradeRequirementTableFile.h"
#include "tools/windows/ActivityPrefabs.h"
#include "tools/windows/BagPrefabs.h"
#include "tools/windows/BenchWindows.h"
#include "tools/windows/CellWindowLayouts.h"
#include "tools/windows/CharacterNodeLayouts.h"
#include "tools/windows/TrioPickLayouts.h"
#include "tools/windows/ChallengeLayouts.h"
#include "tools/windows/CreationWindowLayouts.h"
#include "tools/windows/FeatureMenuLayouts.h"
#include "tools/windows/RewardWindowLayouts.h"
#include "game/data/records/AreaRecord.h"
#include "game/data/records/MapPointRecord.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/records/ArrivalPoint.h"
#include "tools/tables/TableFolder.h"
#include "game/data/tables/TaskTables.h"
#include "tools/tables/TableLoaders.h"
#include "tools/tables/TaskTableFiles.h"
#include "game/features/minimap/WaypointMgr.h"
#include "game/features/minimap/AreaMapLayout.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/features/lineup/views/LineupHandlers.h"
#include "game/data/player/PlayerRowRecord.h"
#include "tests/engine/gfx/renderers/gles/FrameTestSupport.h"
#include "tests/game/ui/gles/LoopbackItemTables.h"
#include "game/world/scene/MapMarkers.h"
#include "game/world/stages/ModelSlotMgr.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "game/world/startup/GrantHandlers.h"
#include "game/world/startup/WorldStageStartup.h"
#include "game/world/startup/WorldFeatureHooks.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "tests/game/framework/PictureBundle.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/features/popup/views/PopupWindow.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "tools/windows/DrawLayouts.h"
#include "tools/windows/ItemAdvanceLayouts.h"
#include "tools/windows/TimedGiftLayouts.h"
#include "game/features/gifts/TimedGiftMgr.h"
#include "game/features/gifts/RewardSlot.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/crafting/EntryDetailMgr.h"
#include "tools/windows/CharacterChoiceLayouts.h"
#include "game/data/records/ModelRow.h"
#include "game/features/triopick/TrioPickMgr.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "game/features/notices/NoticeQueueMgr.h"
#include "game/features/activities/views/Window48.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/data/player/PlayerProgress.h"
#include "game/world/model/SkeletonData.h"
#include "game/world/scene/ModelAssetCache.h"
#include "game/world/stages/ModelSlot.h"
#include "tools/ui/MeshPrefabAssets.h"
#include "tools/windows/BattlePrefabs.h"
#include "tools/windows/MainScreenPrefabs.h"
#include "tools/windows/MailContactLayouts.h"
#include "tools/windows/TaskPointsLayouts.h"
#include "tools/windows/EventTaskLayouts.h"
#include "tools/windows/ActivityPageLayouts.h"
#include "game/features/activitypage/ActivityPageMgr.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "tools/windows/PuzzleLayouts.h"
#include "tools/images/PngFixtureWriter.h"
#include "game/features/puzzle/views/PuzzleWindow.h"
#include "game/features/puzzle/views/PuzzlePiece.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/framework/update/ResPath.h"
#include <fstream>
#include "game/features/tasks/TaskMgr.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/data/tables/ActivityTables.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/features/profile/LetterRecords.h"
#include "game/features/profile/ProfileWindowMgr.h"
#include "engine/core/Utilities/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/core/Utilities/PlayerPrefsStore.h"
#include "tools/windows/PanelWindowLayouts.h"
#include "tools/tables/UpgradeEntryTableFile.h"
#include "game/data/tables/UpgradeEntryTable.h"
#include "tools/windows/CollectionPrefabs.h"
#include "tools/windows/CollectionTexts.h"
#include "tests/game/ui/gles/CollectionSetRecords.h"
#include "tools/windows/ComposePrefabs.h"
#include "tools/windows/DevPanelLayouts.h"
#include "tools/windows/EntryProgressPrefabs.h"
#include "tools/windows/InfoWindowLayouts.h"
#include "tools/windows/MapWindowLayouts.h"
#include "tools/tables/FixedRowTableFiles.h"
#include "tools/windows/StoryWindowLayouts.h"
#include "tools/windows/UnitListLayouts.h"
#include "game/data/tables/RefineTargetTable.h"
#include "tools/windows/EntryCatalogLayouts.h"
#include "tools/windows/LeaderboardLayouts.h"
#include "tools/windows/MarketPrefabs.h"
#include "tools/windows/ChatWindowLayouts.h"
#include "tools/windows/MemberActivityLayouts.h"
#include "tools/windows/MemberGroupLayouts.h"
#include "tools/windows/ModelPlayPrefabs.h"
#include "tools/windows/PlayerCardLayouts.h"
#include "tools/windows/PromptWindowPrefabs.h"
#include "tools/windows/RecycleLayouts.h"
#include "tools/windows/RefineWindowLayouts.h"
#include "tools/windows/SessionTexts.h"
#include "tools/windows/SettingsWindowLayouts.h"
#include "tools/windows/ShopPrefabs.h"
#include "tools/windows/SlotItemLayouts.h"
#include "tools/windows/SlotItemTrainingLayouts.h"
#include "tools/windows/StageWindowLayouts.h"
#include "tools/windows/StepChainLayouts.h"
#include "tools/windows/ItemDetailLayouts.h"
#include "tools/windows/ItemSetLayouts.h"
#include "tools/windows/StoryWindowLayouts.h"
#include "tools/windows/TalentTreeLayouts.h"
#include "tools/windows/TeamWindowLayouts.h"
#include "tools/windows/TierProgressPrefabs.h"
#include "tools/windows/UnitInfoLayouts.h"
#include "tools/windows/UnitTitleBonusLayouts.h"
#include "tools/windows/UnitTrainingLayouts.h"
#include "tools/windows/UnitUpgradeLayouts.h"
#include "tools/windows/UnitWindowLayouts.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <cstdlib>
#include <map>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The game's registration of the sign-in manager: window 87's refresh step asks for its data.
void RegisterSignin();

namespace
{
// The preferences the table's windows keep while it runs, as the player's own file keeps them
// (the message box's letters between two showings of window 104).
class EveryWindowPrefs final : public PlayerPrefsStore
{
public:
    bool GetString(const std::string& key, std::string& value) const override { return Get(strings, key, value); }
    bool GetInt(const std::string& key, int& value) const override { return Get(ints, key, value); }
    bool SetString(const std::string& key, const std::string& value) override
    {
        ints.erase(key);
        strings[key] = value;
        return true;
    }
    bool SetInt(const std::string& key, int value) override
    {
        strings.erase(key);
        ints[key] = value;
        return true;
    }
    bool Sync() override { return true; }

private:
    template <class T>
    static bool Get(const std::map<std::string, T>& values, const std::string& key, T& value)
    {
        const auto found = values.find(key);
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
};

// One window: `rows` is what the frame check reports on its frame (empty: nothing), `unopened`
// why it is not opened here (null: it is).
struct EveryWindowRow
{
    int32_t id;
    const char* windowClass;
    const char* opener;
    const char* page;
    std::vector<int32_t> args;
    const char* rows;
    const char* unopened = nullptr;
    // Opens the window as the game does (null: UIMgr::OpenWindow with args, as its opener does).
    void (*open)() = nullptr;
    // Why the window draws next to nothing (null: it draws its frame, titles or empty states).
    const char* blank = nullptr;
    // The frames stepped after it showed before its frame is drawn (a tip slides in).
    int frames = 2;
};

using EveryTextRows = std::vector<std::pair<uint32_t, std::u16string>>;

System::String* EveryString(const char* text)
{
    return System::String::NewUtf8(text);
}
// The player's flag table as the loopback world's login reply sets it: each of its flag bytes
// stored whole, as the reply's reading stores them.
void HoldTheLoginsFlags()
{
    for (const auto& [index, value] : LoopbackGameWorld::LoginFlagBytes())
        PlayerDataMgr::get_Instance()->SetFlagByte(index, value);
}
// The lost connection's question, as the session asks it: two buttons, the default captions.
void AskAsTheSessionDoes()
{
    PromptMgr::get_Instance()->ShowTwoButtonDialog(EveryString("Connection lost"), EveryString("Try again?"), nullptr, 0, nullptr, 1, nullptr, 0);
}
// The guild's window as the main screen's guild entry opens it: a player of legion 12 asks the
// loopback world for its record, members, settings, applicants and log, and the members' reply
// opens window 137 on its member page.
void OpenGuildAsTheGameDoes()
{
    Group10Handlers::Register();
    PlayerDataMgr::get_Instance()->SetPlayerId(7001);
    PlayerDataMgr::get_Instance()->SetLegionId(12);
    GuildMgr::get_Instance()->OpenLegion(true);
}
// Window 19 as the main screen's timed rewards button opens it, with the loopback world holding a
// boost value of 3 and the stage its rewards come from.
LoopbackGameWorld* g_EveryWorld = nullptr;
WindowBench* g_EveryBench = nullptr;
// Window 118 as its way in opens it (-window 118): the territories of activity 58 (Thornfield
// with its reward set of two items, Iron Blade and Tonic, held by Harbour Watch, and Greywater),
// shown; its show asks the loopback world for the claimed territory (15/29: 581, Thornfield),
// whose reply selects it: its texts and its reward cells.
constexpr uint32_t kEveryTerritoryTexts = 64580;
const EveryTextRows kEveryTerritoryTextRows = {{kEveryTerritoryTexts + 1, u"Thornfield"},
                                               {kEveryTerritoryTexts + 2, u"Greywater"},
                                               {kEveryTerritoryTexts + 11, u"Thornfield keep"},
                                               {kEveryTerritoryTexts + 12, u"Greywater ford"}};
GuildEventWindow* OpenGuildEventAsItsWayInDoes()
{
    constexpr uint16_t kLink = 9580;
    constexpr uint16_t kRewardSet = 9581;
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(301 + i);
        items->At(i).type = i == 0 ? 101 : 116;
        items->At(i).grade = i == 0 ? 3 : 2;
        items->At(i).value6 = 1;
        items->At(i).value8 = i == 0 ? 1 : 99;
        items->At(i).nameText = kLoopbackItemNameTexts + 301 + static_cast<uint32_t>(i);
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    auto def = [](uint8_t key, uint16_t id, uint16_t linkId, uint16_t name, uint16_t scene) {
        ActivityDef row{};
        row.Init(0);
        row.key = key;
        row.id = id;
        row.linkId = linkId;
        row.values->At(2) = name;
        row.values->At(6) = scene;
        return row;
    };
    auto* defs = System::ArrayOf<ActivityDef>::New(3);
    defs->At(0) = def(TerritoryMgr::kActivityKey, 58, kLink, 0, 0);
    defs->At(1) = def(59, LoopbackGameWorld::kClaimedTerritory, 0, kEveryTerritoryTexts + 1, 300);
    defs->At(2) = def(60, 582, 0, kEveryTerritoryTexts + 2, 301);
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    auto* links = System::ArrayOf<LinkRow>::New(1);
    links->At(0).Init(0);
    links->At(0).key = kLink;
    links->At(0).items->At(0) = LinkItem{1, kEveryTerritoryTexts + 11, kRewardSet, 59};
    links->At(0).items->At(1) = LinkItem{2, kEveryTerritoryTexts + 12, 0, 60};
    ActivityTables::get_Instance()->StoreLinkRows(links);
    auto* rewards = System::ArrayOf<RewardRecord>::New(1);
    rewards->At(0).id = kRewardSet;
    rewards->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(2);
    rewards->At(0).entries->At(0) = QuestRewardEntry{301, 5u, 0};
    rewards->At(0).entries->At(1) = QuestRewardEntry{302, 2u, 0};
    DataMgr::get_Instance()->StoreRewardRecords(rewards);
    // A fresh list of the territories from the tables just stored.
    TerritoryMgr::DestroyInstance();
    TerritoryMgr::RegisterHandlers();
    TerritoryMgr::get_Instance()->SetHolder(300, 1, 31, EveryString("Harbour Watch"));
    UIMgr::get_Instance()->OpenWindow(GuildEventWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    g_EveryBench->FramesUntil([&] { return TerritoryMgr::get_Instance()->GetSelectedIndex() >= 0; });
    GuildEventWindow* window = nullptr;
    UIMgr::get_Instance()->TryGetWindow(GuildEventWindow::kWindowId, window);
    return window;
}
void OpenGuildEventWithItsRewards()
{
    OpenGuildEventAsItsWayInDoes();
}
// The claimants' pop-up as window 118's claimants button opens it: 15/30 for the selected
// territory, answered by the loopback world with its three claimant legions.
void OpenTheGuildEventsClaimants()
{
    GuildEventWindow* window = OpenGuildEventAsItsWayInDoes();
    if (window == nullptr)
        return;
    auto* send = FindChildComponent<NuvraEngine::UI::Button>(window->get_gameObject(), EveryString("SendButton"));
    if (send != nullptr)
        send->get_onClick()->Invoke();
    g_EveryBench->FramesUntil([&] { return window->popup->get_activeSelf(); });
}

constexpr uint16_t kMarketMaterials = 151;
void StoreTheLoginItemRows();
// The world runs the process since 25 minutes before its clock (the player's clock at the
// world's). Once the window shows it running, a tick's settling (4/40 mode 2, as the manager's
// per-frame update sends it when a tick is due) brings the world's gains: the totals, and two
// tonics and an oak shield put into the bag, a line each.
void OpenTimedRewardsAsTheMainScreenDoes()
{
    PlayerVarMgr::RegisterHandlers();
    TimedRewardMgr::RegisterHandlers();
    StoreTheLoginItemRows();
    DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
    g_EveryWorld->SetShortVariable(TimedRewardMgr::kBoostVariable, 3);
    g_EveryWorld->SetShortVariable(TimedRewardMgr::kSecondVariable, 101);
    g_EveryWorld->SetDoubleVariable(LoopbackGameWorld::kTimedRewardStartVariable, LoopbackGameWorld::kServerTime - 25.0 / (24.0 * 60.0));
    UIMgr::get_Instance()->OpenWindow(TimedRewardWindow::kWindowId, nullptr);
    TimedRewardMgr* rewards = TimedRewardMgr::get_Instance();
    g_EveryBench->FramesUntil([&] { return rewards->IsActive(); });
    rewards->RequestCollect();
    g_EveryBench->FramesUntil([&] {
        TimedRewardWindow* window = TimedRewardWindow::Find();
        return window != nullptr && window->emptyListObject != nullptr && !window->emptyListObject->get_activeSelf();
    });
}
// Window 7 as the main screen's effect markers show it (OnShowWindow7: over the screen, the
// navigation stack untouched), the loopback world running two timed effects, Swift Step for an
// hour and Stone Skin for a day on the world's clock: the client holds the world's list (4/116,
// asked for as the manager asks once an effect has ended), and showing the window lists both,
// each with the icon its status-effect row names (icons 3 and 4 of the demo's ability icons).
constexpr uint32_t kEveryEffectTexts = 64600;
constexpr uint16_t kEveryEffectIcons = 3;
const EveryTextRows kEveryEffectTextRows = {{kEveryEffectTexts + 1, u"Swift Step"},
                                            {kEveryEffectTexts + 2, u"Moves a fifth faster."},
                                            {kEveryEffectTexts + 3, u"Stone Skin"},
                                            {kEveryEffectTexts + 4, u"Blows land softer."}};
void ShowTheEffectsAsTheMainScreenDoes()
{
    std::vector<LoopbackGameWorld::WorldTimedEffect> effects = LoopbackGameWorld::DefaultTimedEffects();
    auto* rows = System::ArrayOf<StatusEffectRow>::New(static_cast<int32_t>(effects.size()));
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        rows->At(i) = StatusEffectRow{};
        rows->At(i).id = effects[static_cast<size_t>(i)].effectId;
        rows->At(i).nameText = kEveryEffectTexts + 1 + 2 * static_cast<uint32_t>(i);
        rows->At(i).descriptionText = kEveryEffectTexts + 2 + 2 * static_cast<uint32_t>(i);
        rows->At(i).iconNumber = static_cast<uint16_t>(kEveryEffectIcons + i);
    }
    DataMgr::get_Instance()->StoreStatusEffectRows(rows);
    DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
    TimedEffectMgr::RegisterHandlers();
    g_EveryWorld->SetTimedEffects(effects);
    NetClient::Send(TimedEffectMgr::kGroup, TimedEffectMgr::kListSubtype, false);
    g_EveryBench->FramesUntil([] { return TimedEffectMgr::get_Instance()->IsReceived(); });
    UIMgr::get_Instance()->ShowWindow(TimedEntryWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
}
// Window 16 as the main screen's units button opens it (no arguments: browsing), over the bench's
// units.
void OpenUnitsAsTheMainScreenDoes()
{
    StoreUnitListBenchUnits();
    UIMgr::get_Instance()->OpenWindow(UnitListWindow::kWindowId, nullptr);
}
// Window 46 as an event script's story step opens it: the elder's dialogue stored with the
// tables, then the step's arguments.
void OpenStoryAsAStepDoes()
{
    DataMgr::get_Instance()->StoreDialogueRows(StoryDialogueDemoRows(true));
    const std::vector<int32_t> args = StoryDialogueDemoArguments(0);
    auto* managed = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
    for (size_t i = 0; i < args.size(); ++i)
        managed->At(static_cast<int32_t>(i)) = args[i];
    UIMgr::get_Instance()->OpenWindow(StoryDialogueLayout::kWindowId, managed);
}
// Window 36 as the main screen's achievements button opens it ([0]), its achievement panel
// installed as the game's start-up installs it.
void OpenAchievementsAsTheMainScreenDoes()
{
    InstallAchievementPanel();
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = Window36::kAchievementMode;
    UIMgr::get_Instance()->OpenWindow(Window36::kWindowId, args);
}
// Window 54 as the relay shows a timed confirm request: its line, the bar filling over 30 seconds.
void AskATimedActionAsTheRelayDoes()
{
    ConfirmWindowRelay::get_Instance()->Open(Runtime::New<TimedConfirmRequest>(EveryString("Gathering herbs"), nullptr, nullptr, 30.0f));
}
// Window 59 as the scene upgrade opens it, in the scene the player stands in: the demo's upgrades
// of that scene and of every scene read from the upgrade entry table's file, their stone and
// preview items beside the item table's rows; the level limit (paid action 137) comes from the
// loopback world's price list.
void ListTheSceneUpgradesAsTheSceneDoes()
{
    using L = PanelWindowLayout;
    // The price list of a fresh session: the requests of earlier rows, sent while the table's
    // handler table held no 3/30 handler, were never answered, and a reply completes the oldest.
    PaidActionMgr::get_Instance()->Reset();
    PaidActionMgr::RegisterHandlers();
    DataMgr* data = DataMgr::get_Instance();
    std::vector<ItemRow> items;
    if (data->GetItemTable() != nullptr)
        for (const ItemRow& row : *data->GetItemTable()->GetValues())
            items.push_back(row);
    const uint16_t ids[3] = {L::kUpgradeStone, L::kUpgradePreviewItems[0], L::kUpgradePreviewItems[1]};
    for (int32_t i = 0; i < 3; ++i)
    {
        ItemRow row{};
        row.Init(0);
        row.id = ids[i];
        row.type = 120;
        row.nameText = L::kUpgradeItemNameBase + static_cast<uint32_t>(i);
        items.push_back(row);
    }
    auto* rows = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(items.size()));
    std::copy(items.begin(), items.end(), rows->Data());
    data->StoreItemRows(rows);
    auto* previews = System::ArrayOf<RewardRecord>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        previews->At(i).id = L::kUpgradePreviewRows[i];
        previews->At(i).entries = System::ArrayOf<QuestRewardEntry>::New(1);
        previews->At(i).entries->At(0) = QuestRewardEntry{L::kUpgradePreviewItems[i], 1u, 0};
    }
    data->StoreRewardRecords(previews);
    // The player holds two hearth stones (enough for the upgrades that need two) in the bag's
    // first place, and the first upgrade is done by the login's flag.
    PlayerRowRecord stones = PlayerRowRecord::NewRow();
    stones.id = L::kUpgradeStone;
    stones.byteA = L::kUpgradeStonesHeld;
    BagMgr::get_Instance()->CreateAndPut(stones, 1);
    HoldTheLoginsFlags();
    // The player stands in the demo's harbour, as its scene entry leaves the scene's key.
    SceneMgr::get_Instance()->SetSceneValue(MapLayout::kDemoHarbourMap);
    const std::vector<uint8_t> file = UpgradeEntryTableFile(SceneUpgradeDemoRows(MapLayout::kDemoHarbourMap));
    EXPECT_TRUE(UpgradeEntryTable::get_Instance()->LoadTable(file.data(), file.size())) << "the upgrade entry table's file";
    SceneUpgradeMgr* upgrades = SceneUpgradeMgr::get_Instance();
    upgrades->Clear();
    UIMgr::get_Instance()->OpenWindow(Window59::kWindowId, System::ArrayOf<int32_t>::New(0));
    // The lists wait for the world's price of the next level.
    EXPECT_TRUE(g_EveryBench->FramesUntil([upgrades] { return upgrades->IsActionReady(); }, 3000)) << "action 137's price";
    // The scene's five: the one the stones suffice for first, the three short of stones, the done
    // one last.
    std::vector<int16_t> order;
    for (int32_t i = 0; i < upgrades->GetCount(); ++i)
        order.push_back(upgrades->GetAt(i).entryId);
    EXPECT_EQ(order, (std::vector<int16_t>{5, 2, 3, 6, 1}));
    // Each line's button as its state gives it: upgrade 6 is short of stones with no way to get
    // them, so its line offers no button; the done one shows its mark instead.
    Window59* window = nullptr;
    UIMgr::get_Instance()->TryGetWindow(Window59::kWindowId, window);
    ASSERT_NE(window, nullptr);
    const auto buttons = [window] {
        std::map<int16_t, bool> shown;
        auto* cells = window->get_gameObject()->GetComponentsInChildren<UnlockEntryLineCell>(false);
        for (int32_t i = 0; i < cells->GetLength(); ++i)
            if (auto* button = cells->At(i)->actionButton)
                shown[cells->At(i)->GetEntry().entryId] = button->get_gameObject()->get_activeSelf();
        return shown;
    };
    EXPECT_TRUE(g_EveryBench->FramesUntil([&] { return buttons().size() == 5; })) << "the five lines drawn";
    EXPECT_EQ(buttons(), (std::map<int16_t, bool>{{5, true}, {2, true}, {3, true}, {6, false}, {1, false}}));
}
// A table file the demo's table bundle ships, read by the start-up load the game runs for it.
void ReadTheDemoTableAsTheGameStartDoes(TableFileLoad* load, const std::vector<uint8_t>& file)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(file.size()));
    std::copy(file.begin(), file.end(), bytes->Data());
    EXPECT_TRUE(load->Load(bytes)) << System::String::ToUtf8(load->GetAssetName());
}
// Window 78 as the main screen's button 9 opens it: through the step chain, pushed on the
// navigation stack.
// The player stands at tier 2 with 340 points and 1,280 gems; the tier table (3/101) and the
// chain's progress entry (15/2: five steps, the player's counter at step 2) come from the
// loopback world, the chain's steps from the table bundle's step table, read as the game's
// start-up reads it.
void OpenTheChainAsTheMainScreenDoes()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetTier(2);
    player->SetTierPoints(340);
    player->SetResourceAmount(Window78::kCurrency, 1280);
    // A fresh tier table (the request an earlier row sent was answered while the table's handler
    // table held no 3/101 handler) and the chain's view, as the game's start-up installs it.
    TierTableMgr::DestroyInstance();
    TierTableMgr::RegisterHandlers();
    ActivityHandlers::Register();
    Window78::InstallView();
    // A fresh chain, as the game's start-up has it when its tables load (a chain an earlier test
    // loaded keeps the steps it loaded: it loads once).
    StepChainMgr::DestroyInstance();
    ReadTheDemoTableAsTheGameStartDoes(StepChainMgr::TableLoad(), StepTableDemoAsset().second);
    StoreStepChainDemo();
    StepChainMgr* chain = StepChainMgr::get_Instance();
    chain->SetWindow78Shown(0);
    // The list is built once the progress entry has answered.
    EXPECT_TRUE(g_EveryBench->FramesUntil([chain] { return chain->GetListRowCount() == StepChainLayout::kDemoSteps; }, 3000))
        << "the chain's progress entry";
}
// Window 77 as the main screen opens it, over a target of three entries the chain handed the
// window's manager (flags 0 and 2 on the first), each rewarding the login's three items (their
// rows in the item table, so that the reward cells show their icons and grade frames).
void OpenTheChainTargetAsTheMainScreenDoes()
{
    StoreTheLoginItemRows();
    auto* target = Runtime::New<Window78Target>();
    target->name = EveryString("Captain Ardel");
    target->spriteName = EveryString(Window77::kPlaceholderSprite);
    target->targetId = 0;
    target->entries = Runtime::New<Window78Target::Entries>();
    // Each entry's rewards: a reward row of three items.
    constexpr uint16_t kRewardRow = 9741;
    auto* rewards = System::ArrayOf<RewardRecord>::New(1);
    rewards->At(0).id = kRewardRow;
    rewards->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(3);
    rewards->At(0).entries->At(0) = QuestRewardEntry{301, 5u, 0};
    rewards->At(0).entries->At(1) = QuestRewardEntry{302, 2u, 0};
    rewards->At(0).entries->At(2) = QuestRewardEntry{310, 1u, 0};
    DataMgr::get_Instance()->StoreRewardRecords(rewards);
    const char* labels[3] = {"Win three stage battles", "Train a unit to level 5", "Join a guild"};
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* entry = Runtime::New<Window78Entry>();
        entry->id = static_cast<uint16_t>(501 + i);
        entry->label = EveryString(labels[i]);
        entry->rewardTableId = kRewardRow;
        entry->flagMask = i == 0 ? 5u : 0u;
        target->entries->Add(entry);
    }
    Window78Mgr::get_Instance()->SetTarget(target);
    StepChainMgr::OpenWindow77(0);
}
// The Ember Guard's four pieces (grade 4, the first one usable) in the item table and the set
// (two bonus steps) in the set table.
constexpr uint16_t kEmberGuardFirstPiece = 3101;
constexpr uint16_t kGrantedItems[3] = {301, 302, 310};
// The bench's own material (the sea glass in the bag).
constexpr uint16_t kBenchMaterial = 330;
void StoreTheEmberGuard()
{
    constexpr uint16_t kSet = 9742;
    DataMgr* data = DataMgr::get_Instance();
    auto* items = System::ArrayOf<ItemRow>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(kEmberGuardFirstPiece + i);
        items->At(i).type = static_cast<uint8_t>(101 + i);
        items->At(i).grade = 4;
        items->At(i).nameText = ItemSetLayout::kSampleItemNames + static_cast<uint32_t>(i);
        items->At(i).value15 = kSet;
        items->At(i).flags = i == 0 ? uint16_t(1u << (ItemDetailLayout0::kUseFlag - 1)) : uint16_t(0);
    }
    data->StoreItemRows(items);
    auto* sets = System::ArrayOf<ParamSetRow>::New(1);
    sets->At(0).Init(0);
    sets->At(0).id = kSet;
    sets->At(0).value2 = ItemSetLayout::kSampleSetName;
    for (int32_t i = 0; i < 4; ++i)
        sets->At(0).values->At(i) = static_cast<uint16_t>(kEmberGuardFirstPiece + i);
    sets->At(0).entries->At(0) = ParamSetEntry{5, 120, 2, 30};
    sets->At(0).entries->At(1) = ParamSetEntry{5, 300, 2, 60};
    data->StoreParamSetRows(sets);
}
// The appearance rows of the demo's items and of the table's own (the Ember Guard's four pieces,
// the activity page's three rewards, the timed gifts' four items, the advance's piece, product and
// materials, the bench's sea glass), one each whose icon number is the item's id, stored in the
// appearance tables; the icon numbers they name.
std::vector<uint16_t> StoreEveryItemAppearances()
{
    std::vector<ItemAppearanceRow> looks = ItemAppearanceDemoRows();
    std::vector<AppearanceRecord> records = AppearanceDemoRows();
    std::vector<uint16_t> own;
    for (uint16_t i = 0; i < 4; ++i)
        own.push_back(static_cast<uint16_t>(kEmberGuardFirstPiece + i));
    own.insert(own.end(), std::begin(ActivityPageLayout::kRewardItems), std::end(ActivityPageLayout::kRewardItems));
    // The timed gifts' items (window 112) and the advance's item, product and materials (133).
    own.insert(own.end(), std::begin(TimedGiftLayout::kItems), std::end(TimedGiftLayout::kItems));
    own.insert(own.end(), {ItemAdvanceLayout::kItem, ItemAdvanceLayout::kProduct, ItemAdvanceLayout::kMaterials[0],
                           ItemAdvanceLayout::kMaterials[1], kBenchMaterial});
    for (uint16_t item : own)
    {
        looks.push_back(ItemAppearanceRow{item, 1, 0, {item, 0, 0}});
        records.push_back(AppearanceRecord{item, item});
    }
    ItemAppearanceTables::get_Instance()->StoreItemAppearances(looks.data(), static_cast<int32_t>(looks.size()));
    ItemAppearanceTables::get_Instance()->StoreAppearances(records.data(), static_cast<int32_t>(records.size()));
    std::vector<uint16_t> icons;
    for (const AppearanceRecord& record : records)
        icons.push_back(record.iconNumber);
    return icons;
}
// Window 72 as an equipment piece's use opens it (window 84's use button): the piece's set on
// the navigation stack.
void OpenTheItemSetAsAPiecesUseDoes()
{
    StoreTheEmberGuard();
    EntryInfoMgr::get_Instance()->ShowEntryById(0, kEmberGuardFirstPiece);
}
// Window 28 as window 13's slot panel opens it ([0]): it asks the loopback world for each slot's
// state (4/52 in mode 1: both empty) and timer (4/130), and shows once both are answered.
void OpenTheSlotsAsWindow13Does()
{
    LineupHandlers::Register();
    PlayerVarMgr::RegisterHandlers();
    UIMgr::get_Instance()->OpenWindow(SlotItemTrainingWindow::kWindowId, System::ArrayOf<int32_t>::New(1));
    SlotItemTrainingWindow* window = nullptr;
    const auto answered = [&window] {
        return UIMgr::get_Instance()->TryGetWindow(SlotItemTrainingWindow::kWindowId, window) && window->GetQueryAll() == 0 &&
               window->GetNextQuery() == SlotItemTrainingWindow::kSlotCount;
    };
    g_EveryBench->FramesUntil([&] { return answered(); }, 3000);
}
// Window 29 as window 28's pick opens it ([0, mode 1]), over the item table the game's start
// loads (the Ember Guard's rows) and the player's candidates, none here.
void PickASlotItemAsWindow28Does()
{
    StoreTheEmberGuard();
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 0;
    args->At(1) = SlotItemTrainingWindow::kPickMode;
    UIMgr::get_Instance()->ShowWindow(SlotItemTrainingWindow::kPickWindow, args);
}
// The world scene's main actor as the team window's per-frame refresh finds it (the bench holds
// no scene).
bool EveryMainActorStands()
{
    return true;
}
// Window 35 in the world scene over the party the player leads alone (the party's slot reply
// with the player in slot 0): its card offers leave, the empty ones invite.
constexpr int32_t kEveryPartyLeader = 5101;
void OpenTheTeamInTheScene()
{
    PlayerDataMgr::get_Instance()->SetPlayerId(kEveryPartyLeader);
    PartyMemberRecord leader{};
    leader.playerId = static_cast<uint32_t>(kEveryPartyLeader);
    leader.slotIndex = 0;
    leader.name = EveryString("Ayla");
    leader.level = 12;
    PartyMgr::get_Instance()->SetMember(leader, false);
    TeamWindow::SetMainActorSource(&EveryMainActorStands);
    UIMgr::get_Instance()->OpenWindow(TeamWindow::kWindowId, nullptr);
}
// The training's four skills of the bench's third unit (ids 11 to 14, icons 1 to 4, two of each
// kind line) with their names, as the skill table holds them.
constexpr uint32_t kEverySkillNames = 960411;
const std::vector<std::pair<uint32_t, std::u16string>> kEverySkillNameRows = {{kEverySkillNames, u"Cleave"},
                                              {kEverySkillNames + 1, u"Bulwark"},
                                              {kEverySkillNames + 2, u"Volley"},
                                              {kEverySkillNames + 3, u"Ember"}};
// The four skills' rows of the skill table.
System::ArrayOf<SkillRow>* EverySkillRows()
{
    constexpr uint8_t kKinds[4][2] = {{1, 1}, {1, 1}, {1, 3}, {2, 4}};
    auto* skills = System::ArrayOf<SkillRow>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        skills->At(i).Init(0);
        skills->At(i).id = static_cast<uint16_t>(11 + i);
        skills->At(i).nameText = kEverySkillNames + static_cast<uint32_t>(i);
        skills->At(i).iconNumber = static_cast<uint16_t>(1 + i);
        skills->At(i).value7 = kKinds[i][0];
        skills->At(i).category = kKinds[i][1];
    }
    return skills;
}
// Window 17 previewing the bench's first unit's type as its opener does
// (OpenWindow17WithTarget): the type's name, category, class, fresh level, power and six
// attributes (its base attribute set's), its two special abilities' and three slots' icons
// (their skill rows in the skill table, the third slot's of mode 2, which shows its marker).
void PreviewTheFirstUnitAsItsOpenerDoes()
{
    StoreUnitListBenchUnits();
    DataMgr* data = DataMgr::get_Instance();
    constexpr uint16_t kBaseSet = 9301;
    auto* sets = System::ArrayOf<AttributeSetRow>::New(1);
    sets->At(0) = AttributeSetRow{};
    sets->At(0).id = kBaseSet;
    sets->At(0).attr1 = 420;
    sets->At(0).attr2 = 180;
    sets->At(0).attr3 = 95;
    sets->At(0).attr4 = 640;
    sets->At(0).attr5 = 60;
    sets->At(0).attr6 = 35;
    data->StoreAttributeSetRows(sets);
    auto* types = System::ArrayOf<CharacterRow>::New(UnitListLayout::kTypes);
    for (int32_t i = 0; i < UnitListLayout::kTypes; ++i)
        types->At(i) = data->GetCharacter(static_cast<uint16_t>(UnitListLayout::kFirstType + i));
    types->At(0).value18 = kBaseSet;
    data->StoreCharacterRows(types);
    const uint16_t abilities[5] = {UnitListLayout::kFirstSpecial, UnitListLayout::kFirstSpecial + 1, UnitListLayout::kFirstSlotAbility,
                                   UnitListLayout::kFirstSlotAbility + 1, UnitListLayout::kFirstSlotAbility + 2};
    auto* skills = System::ArrayOf<SkillRow>::New(5);
    for (int32_t i = 0; i < 5; ++i)
    {
        skills->At(i).Init(0);
        skills->At(i).id = abilities[i];
        skills->At(i).iconNumber = static_cast<uint16_t>(1 + i % 4);
    }
    skills->At(4).value7 = 2;
    data->StoreSkillRows(skills);
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(PlayerDataMgr::get_Instance()->GetUnitRow(0).dataId, nullptr);
}
// Window 15 on its skills tab for the bench's third unit ([1, 2]): its four skills in
// the skill table, the unit's slots holding them at level 3.
void TrainTheThirdUnitAsTheMenuDoes()
{
    DataMgr::get_Instance()->StoreSkillRows(EverySkillRows());
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow unit = player->GetUnitRow(2);
    for (int32_t i = 0; i < 4; ++i)
        unit.pairs[i] = PlayerRowPair{static_cast<uint16_t>(11 + i), 3};
    player->StoreUnit(2, unit);
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 1;
    args->At(1) = 2;
    UIMgr::get_Instance()->OpenWindow(UnitTrainingWindow::kWindowId, args);
}
// Window 53 as the main screen opens it (no arguments): its toggles are the options' (the first,
// no option, hidden), and a tap on its second menu entry opens the help topics (window 58), which
// the table closes again before the frame.
void OpenTheSettingsAsTheMainScreenDoes()
{
    UIMgr* ui = UIMgr::get_Instance();
    ui->OpenWindow(SettingsWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    ASSERT_TRUE(g_EveryBench->FramesUntil([ui] { return ui->IsWindowVisible(SettingsWindow::kWindowId); }, 60));
    g_EveryBench->Frames(1);
    SettingsWindow* settings = nullptr;
    ASSERT_TRUE(ui->TryGetWindow(SettingsWindow::kWindowId, settings));
    ASSERT_NE(settings->toggles, nullptr);
    ASSERT_EQ(settings->toggles->GetLength(), 4);
    EXPECT_FALSE(settings->toggles->At(0)->get_gameObject()->get_activeSelf()) << "option 0 names no flag";
    for (int32_t option = 1; option < 4; ++option)
        EXPECT_EQ(settings->toggles->At(option)->get_isOn(), settings->GetOption(option)) << option;
    g_EveryBench->Tap(840.0f, 308.0f);
    EXPECT_TRUE(g_EveryBench->FramesUntil([ui] { return ui->IsWindowVisible(HelpTextWindow::kWindowId); }, 60))
        << "the help topics entry opens window 58";
    ui->HideWindow(HelpTextWindow::kWindowId, false);
    if (!ui->IsWindowVisible(SettingsWindow::kWindowId))
        ui->OpenWindow(SettingsWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    g_EveryBench->Frames(2);
}
void StoreTheLoginItemRows();
// Window 34 as a won battle's end shows it: the battle's result won, its rewards the login's blade
// and two tonics and a total of 150 of kind 6 (the result manager's reward array, as the battle's
// end hands it over).
void EndAWonBattleAsTheResultDoes()
{
    StoreTheLoginItemRows();
    if (!BattleMgr::HasInstance())
        BattleMgr::Attach(Runtime::New<NuvraEngine::GameObject>(EveryString("BattleMgr")));
    BattleMgr* battle = BattleMgr::get_Instance();
    battle->ResetBattle();
    battle->SetBattleResult(1);
    auto* rewards = System::ArrayOf<RewardEntry>::New(3);
    rewards->At(0) = RewardEntry{301, 1};
    rewards->At(1) = RewardEntry{302, 2};
    rewards->At(2) = RewardEntry{6, 150};
    BattleResultMgr::get_Instance()->SetRewards(rewards, 2);
    UIMgr::get_Instance()->ShowWindow(BattleResultWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
}
// Window 24 as window 22's title tab previews the player's own unit's ladder ([the ladder's path, 0
// for the main unit, the unit]), over the demo's title ladders as the start-up loads them from the
// table bundle.
void PreviewTheTitleLadderAsTheTitleTabDoes()
{
    const std::vector<uint8_t> ladders = StageRecordTableFile(StageDemoRows());
    ASSERT_TRUE(EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Stages, ladders.data(), ladders.size()));
    // The unit untitled (title 1, as window 22's title row has it).
    PlayerRow own = PlayerDataMgr::get_Instance()->GetUnitRow(0);
    own.valuesB[3] = 1;
    PlayerDataMgr::get_Instance()->StoreUnit(0, own);
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->At(0) = LineupTables::get_Instance()->GetLinkedRecord(own.dataId).pathFlag;
    args->At(1) = 0;
    args->At(2) = 0;
    UIMgr::get_Instance()->ShowWindow(UnitTitleBonusWindow::kWindowId, args);
}
template <int X>
void PreviewTheLadderAndTapATab()
{
    PreviewTheTitleLadderAsTheTitleTabDoes();
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(static_cast<float>(X), 65.0f);
    g_EveryBench->Frames(2);
}
// Window 11 as a battle's start opens it (no arguments), the battle manager up before it: the
// window registers with it as it loads.
void OpenTheBattleScreenAsItsStartDoes()
{
    if (!BattleMgr::HasInstance())
        BattleMgr::Attach(Runtime::New<NuvraEngine::GameObject>(EveryString("BattleMgr")));
    UIMgr::get_Instance()->OpenWindow(BattleWindow::kWindowId, nullptr);
}
// Window 11 at the first input turn, as the battle code offers it: the player's unit on its
// marker (AddUnitMarker at the battle's start), fully charged, its special skill Ember and the
// further skills Cleave, Bulwark and Volley, each aimed at the enemy's front row, against one
// enemy there; the unit's turn shows its skills (BattleMgr::ShowSkillPanel: ShowSkillBar in list
// mode).
void OfferTheFirstUnitsSkillsAsTheBattleDoes()
{
    auto* skills = EverySkillRows();
    for (int32_t i = 0; i < skills->GetLength(); ++i)
        skills->At(i).value10 = 10;
    DataMgr::get_Instance()->StoreSkillRows(skills);
    g_EveryBench->Open(BattleWindow::kWindowId);
    BattleMgr* mgr = BattleMgr::get_Instance();
    // A unit of 1000 hit points on the side's first slot.
    const auto record = [](uint8_t side, uint16_t id) {
        BattleUnitState unit{};
        unit.Init(0);
        unit.indexA = side;
        unit.indexB = 0;
        unit.word1 = id;
        unit.core.attrs.attr4 = 1000;
        unit.effects.valueA = 1000;
        return unit;
    };
    mgr->GetFormationSlot(1, 0)->FillFromRecord(record(1, 602), 0);
    BattleUnitState own = record(0, 601);
    own.effects.wordA = 10000;
    own.effects.effectB = BattleEffectEntry{14, 0, 1, 0, 0, 0, 0};
    for (int32_t i = 0; i < 3; ++i)
        own.effects.effects->At(i) = BattleEffectEntry{static_cast<uint16_t>(11 + i), 0, 1, 0, 0, 0, 0};
    BattleManData* unit = mgr->GetFormationSlot(0, 0);
    unit->FillFromRecord(own, 0);
    for (int32_t side = 0; side < BattleMgr::kSideCount; ++side)
    {
        mgr->CountLiving(side);
        mgr->SumLivingMaxHp(side);
    }
    BattleWindow* window = nullptr;
    if (UIMgr::get_Instance()->TryGetWindow(BattleWindow::kWindowId, window))
        window->AddUnitMarker(unit);
    mgr->ShowSkillPanel(unit);
}
// Window 84 as an item cell's tap opens it: the first piece's tip, in the first layout.
void OpenTheItemDetailAsACellsTapDoes()
{
    StoreTheEmberGuard();
    ItemTipUtil::ShowItemTip(kEmberGuardFirstPiece);
}
void StoreTheLoginItemRows();
// Window 74 as the main screen opens it on its buy page, then a tap on the materials kind and on
// its one filter line, as a player picks them: the filter's search (9/4) is answered with the
// loopback world's three listings, whose goods are the login items (each line's item cell drawn
// from its item-table row).
void SearchTheMarketAsAPlayerDoes()
{
    StoreTheLoginItemRows();
    MarketHandlers::Register();
    // The world's clock, as its login sets it: the listings' times left read from it.
    DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
    g_EveryBench->Open(MarketWindow::kWindowId, {MarketWindow::kBuyPage});
    MarketMgr::get_Instance()->OnKindRowClicked(kMarketMaterials, false);
    if (auto* window = dynamic_cast<MarketWindow*>(MarketMgr::GetWindow74()))
        window->SetListLineCount(MarketMgr::get_Instance()->GetCategoryRowCount(), MarketWindow::kCategoryList);
    MarketMgr::get_Instance()->OnFilterRowClicked(kMarketMaterials, false);
}
// Window 74's sell page as a player turns to it: the buy page as the main screen opens it, the
// market's feature open in the server's feature mask (4/131: flag 10), then a tap on the sell tab
// (its stored OnTabClick with the tab's object), which becomes the highlighted tab.
void TurnTheMarketToItsSellPageAsAPlayerDoes()
{
    StoreTheLoginItemRows();
    MarketHandlers::Register();
    g_EveryBench->Open(MarketWindow::kWindowId, {MarketWindow::kBuyPage});
    const uint16_t mask = TierTableMgr::get_Instance()->GetFlagMask() | uint16_t(1u << (MarketMgr::kMarketFunctionBit - 1));
    auto* bytes = System::ArrayOf<uint8_t>::New(2);
    bytes->At(0) = static_cast<uint8_t>(mask & 0xff);
    bytes->At(1) = static_cast<uint8_t>(mask >> 8);
    PacketReader body{0, 2, bytes};
    TierTableMgr::get_Instance()->OnFlagMask(body);
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(260.0f, 113.0f);
    EXPECT_EQ(MarketMgr::get_Instance()->GetTabIndex(), MarketWindow::kSellPage) << "the sell tab's tap turns the page";
}
// Window 83 as the main screen's button 8 opens it over the player's tier as the bench holds it
// (its tier is left alone: a change asks the sign-in's entry again), the tier table asked of the
// loopback world (3/101) by a fresh tier manager whose handler is installed (an earlier row's
// request was answered before it was).
void OpenTheTierProgressAsTheMainScreenDoes()
{
    TierTableMgr::DestroyInstance();
    TierTableMgr::RegisterHandlers();
    UIMgr::get_Instance()->OpenWindow(TierProgressWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    EXPECT_TRUE(g_EveryBench->FramesUntil([] { return TierTableMgr::get_Instance()->GetTiers() != nullptr; }, 3000))
        << "the tier table";
}
// Window 85 over the day's attempts the loopback world counts (variable 5: one of three used).
void CountTheDaysAttemptsAsTheWorldDoes()
{
    g_EveryWorld->SetPairVariable(CountedPurchaseMgr::kCountVar, 1, 3);
    noticeopeners::AskForTheCountedAttempts();
}
// Window 106 as the main screen opens it ([0]: the boards open from there), its boards and
// ranking kinds read from the files the demo's table bundle ships: the first board is chosen as
// the menu's lines come in and its places (15/102) and the character's own place and score
// (15/101) are the loopback world's.
void OpenTheBoardsAsTheMainScreenDoes()
{
    Group15Handlers::Register();
    // The own entry's reply (15/101) and its followers, as the game's start installs them.
    ProgressHandlers::Register();
    InstallProgressValueFollowers();
    PlayerDataMgr::get_Instance()->SetPlayerId(7001);
    PlayerDataMgr::get_Instance()->SetName(EveryString("Ayla"));
    for (const auto& [name, bytes] : BoardDemoAssets())
    {
        const bool read = name == BoardTableFiles::kBoards ? BoardTableFiles::ReadBoards(0, bytes.data(), bytes.size())
                                                           : BoardTableFiles::ReadRankingKinds(0, bytes.data(), bytes.size());
        EXPECT_TRUE(read) << name;
    }
    g_EveryBench->Open(LeaderboardLayout::kWindowId, {0});
    // The own row shows the character's place once the world's answer came, however long it takes:
    // tenth among the world's entries.
    g_EveryBench->FramesUntil([] { return LeaderboardMgr::get_Instance()->IsOwnEntryReceived(); });
    EXPECT_EQ(LeaderboardMgr::get_Instance()->GetOwnEntry().Position, 10) << "the own entry's place (15/101)";
}
// Window 57 as window 53's topic button opens it (an empty array), over the demo's topics.
void OpenTheTopicBookAsTheSettingsDo()
{
    ReadTheDemoTableAsTheGameStartDoes(CatalogMgr::TableLoad(), TopicBookDemoAsset().second);
    g_EveryBench->Open(TopicBookWindow::kWindowId, {});
}
// The same, then taps on its first group's line (the group opens under it) and on that group's
// second topic, as a player reads a topic: the topic's title and body on the right.
void ReadATopicAsAPlayerDoes()
{
    OpenTheTopicBookAsTheSettingsDo();
    g_EveryBench->Frames(2);
    const auto settled = [] {
        auto* window = dynamic_cast<TopicBookWindow*>(CatalogMgr::GetWindow57());
        return window != nullptr && !window->GetList()->IsAnimating();
    };
    g_EveryBench->Tap(225.0f, 171.0f);
    g_EveryBench->FramesUntil(settled, 2);
    g_EveryBench->Tap(225.0f, 285.0f);
    g_EveryBench->FramesUntil(settled, 2);
}
// Window 58 as window 53's help entry opens it (an empty array), over the demo's help topics:
// the content row is as high as the first topic's four lines (its heading and three more) in the
// font its texts took as the window loaded, plus the row's margin.
void OpenTheHelpTopicsAsTheSettingsDo()
{
    for (TableFileLoad* load : TableFileLoads())
        if (System::String::ToUtf8(load->GetAssetName()) == TableFileNames::kHelpTopics)
            ReadTheDemoTableAsTheGameStartDoes(load, ListRowTableFiles::HelpTopicTableFile(ListRowTableFiles::HelpTopicDemoRows()));
    g_EveryBench->Open(HelpTextWindow::kWindowId, {});
    auto* window = dynamic_cast<HelpTextWindow*>(UIMgr::get_Instance()->GetWindow(HelpTextWindow::kWindowId));
    ASSERT_NE(window, nullptr);
    auto* content = window->contentView->get_content()->GetChild(0)->GetComponentInChildren<NuvraEngine::UI::Text>();
    ASSERT_NE(content, nullptr);
    const float height = static_cast<NuvraEngine::RectTransform*>(content->get_transform())->get_sizeDelta().y;
    EXPECT_GT(height - HelpTextWindow::kContentMargin, 3.0f * static_cast<float>(content->get_fontSize()))
        << "the first topic's lines measured in the texts' font";
}
// Window 103 on the world channel as the main screen's chat bar opens it, once the loopback
// world's arrival answer (2/2, the scene entered) brought its three chat lines.
void OpenTheChatAsTheBarDoes()
{
    // The lines' sender records are read by their registered fields, as the game's start registers them.
    RegisterGameDataClasses();
    ChatHandlers::Register();
    SceneMgr::get_Instance()->SetSceneReady(true);
    NetClient::Send(2, 2, false);
    g_EveryBench->FramesUntil([&] { return ChatMgr::get_Instance()->GetChannelCount(LoopbackGameWorld::kWorldChatChannel) >= 3; });
    g_EveryBench->Open(ChatWindow::kWindowId, {LoopbackGameWorld::kWorldChatChannel});
}
// A window shown again as its opener shows it, then a tap on one of its tabs at (x, y) (frame
// points from the top left), as a player picks the tab.
template <int32_t Id, int X, int Y>
void TapATabAsAPlayerDoes()
{
    g_EveryBench->Open(Id);
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(static_cast<float>(X), static_cast<float>(Y));
    g_EveryBench->Frames(2);
}
// The same, and the tab the window shows afterwards (as its reader gives it) is the one tapped.
template <int32_t Id, int X, int Y, int32_t (*Shown)(), int32_t Expected>
void TapATabAndSeeItShown()
{
    TapATabAsAPlayerDoes<Id, X, Y>();
    EXPECT_EQ(Shown(), Expected) << "the tab's tap reaches window " << Id;
}
template <class W>
W* EveryShownWindow()
{
    W* window = nullptr;
    return UIMgr::get_Instance()->TryGetWindow(W::kWindowId, window) ? window : nullptr;
}
// Window 87 as the main screen opens it (OnOpenWindow87: an empty argument list) once the sign-in
// data came from the loopback world: the demo's sign-in tables read as the start-up reads them,
// the login's refresh step asks for entry 1 (15/2) and its counters (4/106). The grid's cells show
// the days' item icons and counts, the six signed days their marks and the seventh, today, its
// sign mark.
void OpenTheSignInAsTheMainScreenDoes()
{
    using World = LoopbackGameWorld;
    // The days' items are the login items, whose rows the game's item table holds from its start.
    StoreTheLoginItemRows();
    ActivityHandlers::Register();
    PlayerVarMgr::RegisterHandlers();
    PaidActionMgr::RegisterHandlers();
    RegisterSignin();
    ASSERT_TRUE(ListRowTableFiles::ReadSignInDemoTables());
    DataMgr::get_Instance()->SetServerTime(World::kServerTime);
    Window87Mgr::get_Instance()->Refresh();
    MonthlySignInMgr* signIn = MonthlySignInMgr::get_Instance();
    ASSERT_TRUE(g_EveryBench->FramesUntil([&] { return signIn->GetSignedDays() == World::kSignInDays; }, 3000))
        << "the entry and its counters";
    UIMgr::get_Instance()->OpenWindow(ProgressGridWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    ASSERT_TRUE(g_EveryBench->FramesUntil([] { return EveryShownWindow<ProgressGridWindow>() != nullptr; }));
    System::ArrayOf<GridCell*>* cells = EveryShownWindow<ProgressGridWindow>()->GetGridCells();
    ASSERT_EQ(cells->GetLength(), ProgressGridWindow::kCellsPerLine + 28);
    for (int32_t day = 0; day < 28; ++day)
    {
        NuvraEngine::GameObject* shown = cells->At(ProgressGridWindow::kCellsPerLine + day)->get_gameObject();
        const RewardItemEntry* entry = cells->At(ProgressGridWindow::kCellsPerLine + day)->GetData();
        ASSERT_NE(entry, nullptr) << day;
        auto* icon = FindChildComponent<NuvraEngine::UI::Image>(shown, EveryString(GridCell::kIconName));
        ASSERT_TRUE(icon != nullptr && icon->get_sprite() != nullptr) << day;
        EXPECT_EQ(System::String::ToUtf8(icon->get_sprite()->get_name()),
                  System::String::ToUtf8(GameUtil::GetItemIconSprite(entry->GetItemId())->get_name()))
            << day;
        EXPECT_EQ(System::String::ToUtf8(FindChildComponent<NuvraEngine::UI::Text>(shown, EveryString(GridCell::kCountName))->get_text()),
                  System::String::ToUtf8(entry->countText))
            << day;
        EXPECT_EQ(FindNamedChild(shown, EveryString(GridCell::kSignedName))->get_activeSelf(), day < World::kSignInDays) << day;
        EXPECT_EQ(FindNamedChild(shown, EveryString(GridCell::kSignName))->get_activeSelf(), day == World::kSignInDays) << day;
    }
}
// Window 87 again, today's cell tapped as a player taps it (its button's click is the cell's press,
// which hands the cell to the window's OnGridCell): the loopback world
// signs the seventh day in (15/3 of entry 1: today's flag, the signed-days counter, the day's
// package), and the accepted reply's follow-up, as the game's start installs it, runs window 87's
// refresh step: the data asked again, the grid redrawn with the seventh day signed and the eighth,
// missed, to make up and selected.
void SignTodayInAsAPlayerDoes()
{
    using World = LoopbackGameWorld;
    OpenTheSignInAsTheMainScreenDoes();
    // 4/103 (today's flag) is the player data's; the follow-ups of the accepted reply the start's.
    PlayerDataHandlers::Register();
    const ActivityMgr::ResultListener before = ActivityMgr::GetResultListener();
    InstallRequestResultFollowers();
    // The day's package brings the world's money (4/101 of kind 13): the player's own amount comes
    // back after the row, as the later rows hold it.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    struct Restored
    {
        ActivityMgr::ResultListener listener;
        PlayerDataMgr* player;
        int32_t moneyCounter;
        uint32_t money;
        ~Restored()
        {
            ActivityMgr::SetResultListener(listener);
            player->SetCounter(13, moneyCounter);
            player->SetResourceAmount(LoopbackGameWorld::kMoneyResource, money);
        }
    } restored{before, player, player->GetCounter(13), player->GetResourceAmount(LoopbackGameWorld::kMoneyResource)};
    auto* grid = EveryShownWindow<ProgressGridWindow>();
    ASSERT_NE(grid, nullptr);
    GridCell* today = grid->GetGridCells()->At(ProgressGridWindow::kCellsPerLine + World::kSignInDays);
    GridCell* missed = grid->GetGridCells()->At(ProgressGridWindow::kCellsPerLine + World::kSignInDays + 1);
    const auto shown = [](GridCell* cell, const char* part) {
        return FindNamedChild(cell->get_gameObject(), EveryString(part))->get_activeSelf();
    };
    // The seventh cell of the grid's first day line, at the window's (96, 153).
    g_EveryBench->Tap(681.0f, 139.0f);
    ASSERT_TRUE(g_EveryBench->FramesUntil(
        [&] { return MonthlySignInMgr::get_Instance()->GetSignedDays() == World::kSignInDays + 1 && shown(today, GridCell::kSignedName); },
        3000))
        << "the day signed and the grid redrawn";
    EXPECT_TRUE(MonthlySignInMgr::get_Instance()->GetSignedToday());
    EXPECT_FALSE(shown(today, GridCell::kSignName));
    EXPECT_TRUE(shown(missed, GridCell::kMakeUpName));
    EXPECT_TRUE(shown(missed, GridCell::kSelectedName));
}
// Window 115 shown, then the marked entries arriving (three, the second marked): it lists them.
void ListMarkedEntriesOnceShown()
{
    UIMgr::get_Instance()->ShowWindow(MarkedEntryWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    ASSERT_TRUE(g_EveryBench->FramesUntil([] { return EveryShownWindow<MarkedEntryWindow>() != nullptr; }));
    auto* entries = System::ArrayOf<MarkedEntry>::New(3);
    entries->At(0) = MarkedEntry{0, 11};
    entries->At(1) = MarkedEntry{1, 12};
    entries->At(2) = MarkedEntry{0, 13};
    MarkedEntryMgr::get_Instance()->SetEntries(entries);
    EXPECT_EQ(EveryShownWindow<MarkedEntryWindow>()->GetList()->GetLineCount(), 3) << "one line an entry";
}
// Whether each name begins a text shown on window W.
template <class W>
bool ShowsTextsBeginningWith(std::initializer_list<const char*> names)
{
    W* window = EveryShownWindow<W>();
    if (window == nullptr)
        return false;
    std::vector<std::string> shown;
    auto* texts = window->get_gameObject()->template GetComponentsInChildren<NuvraEngine::UI::Text>(false);
    for (int32_t i = 0; i < texts->GetLength(); ++i)
        if (texts->At(i)->get_text() != nullptr)
            shown.push_back(System::String::ToUtf8(texts->At(i)->get_text()));
    return std::all_of(names.begin(), names.end(), [&](const char* name) {
        return std::any_of(shown.begin(), shown.end(), [&](const std::string& text) { return text.rfind(name, 0) == 0; });
    });
}
int32_t BagFilterShown()
{
    auto* bag = EveryShownWindow<BagWindow>();
    auto* page = bag != nullptr ? dynamic_cast<BagMainPage*>(bag->GetCurrentPage()) : nullptr;
    return page != nullptr ? page->GetTab() : -1;
}
template <class Row>
System::ArrayOf<Row>* EveryTableRows(const char* table, const std::vector<std::vector<uint32_t>>& rows,
                                     System::ArrayOf<Row>* (*load)(System::ArrayOf<uint8_t>*));
// Window 44's unlock list as the start-up reads it from the demo's table bundle (the groups and
// their tracked records, and the records' quests, whose rewards the detail lists), with the player
// holding the groups' and records' flags as the loopback world's login sets them; the login's
// items named by the rewards.
void HoldTheDemoUnlockList()
{
    for (const auto& [name, bytes] : ListRowTableFiles::UnlockListDemoAssets())
    {
        const bool read = name == UnlockTableFiles::kGroups ? UnlockTableFiles::ReadGroups(0, bytes.data(), bytes.size())
                                                            : UnlockTableFiles::ReadRecords(0, bytes.data(), bytes.size());
        EXPECT_TRUE(read) << name;
    }
    System::ArrayOf<QuestRow>* quests =
        EveryTableRows<QuestRow>("DataTable21", ListRowTableFiles::UnlockListQuestDemoRows(), &TableParser::LoadDataTable21);
    ASSERT_NE(quests, nullptr);
    DataMgr::get_Instance()->StoreQuestRows(quests);
    StoreTheLoginItemRows();
    HoldTheLoginsFlags();
}
// The labels of window 44's shown lines, in line order.
std::vector<std::string> CatalogLinesShown()
{
    std::vector<std::string> labels;
    for (int32_t line = 0; line < UnlockListMgr::get_Instance()->GetItemCount(); ++line)
        labels.push_back(System::String::ToUtf8(UnlockListMgr::get_Instance()->GetItem(line).Label));
    return labels;
}
// Window 44 as the main screen opens it: its first tab lists the groups unlocked in mode 1.
void OpenTheCatalogAsTheMainScreenDoes()
{
    HoldTheDemoUnlockList();
    g_EveryBench->Open(44);
    g_EveryBench->Frames(2);
    EXPECT_EQ(CatalogLinesShown(), (std::vector<std::string>{"Roads of the vale", "Coast and harbour"}));
}
// Then a tap on the first group's line, which opens it under its line, and a tap on its second
// record's line, as a player picks an entry: the detail shows the record's name. Then the
// tracker's first slot (the first tab's state) follows that record at its first step, as the
// player's counter of the record makes it, and the detail shown again has it as the tab's current
// item; a tap on the action button asks the loopback world the price of action 139 and the cost
// dialog asks with it (then closed, and the slot emptied again for the rows after this one).
void PickAnEntryOfTheFirstGroupAsAPlayerDoes()
{
    OpenTheCatalogAsTheMainScreenDoes();
    auto* window = EveryShownWindow<CatalogWindow>();
    ASSERT_NE(window, nullptr);
    g_EveryBench->Tap(248.0f, 174.0f);
    g_EveryBench->FramesUntil([&] { return UnlockListMgr::get_Instance()->GetItemCount() == 4 && !window->IsBusy(); });
    EXPECT_EQ(CatalogLinesShown(),
              (std::vector<std::string>{"Roads of the vale", "Clear the old road", "Guard the ferry", "Coast and harbour"}));
    g_EveryBench->Tap(248.0f, 302.0f);
    g_EveryBench->FramesUntil([] { return UnlockListMgr::get_Instance()->GetSelectedId() == ListRowTableFiles::UnlockListDemo::kRecordIds[1]; });
    g_EveryBench->Frames(2);
    EXPECT_EQ(UnlockListMgr::get_Instance()->GetSelectedId(), ListRowTableFiles::UnlockListDemo::kRecordIds[1]);
    ASSERT_NE(window->entryName, nullptr);
    EXPECT_EQ(System::String::ToUtf8(window->entryName->get_text()), "Guard the ferry");
    // Its quest's rewards: the blade and the draughts in the first two slots, the amounts of no
    // item in the totals.
    ASSERT_NE(window->GetRequirements(), nullptr);
    ASSERT_GE(window->GetRequirements()->GetLength(), 3);
    EXPECT_EQ(window->GetRequirements()->At(0).id, 301);
    EXPECT_EQ(window->GetRequirements()->At(1).id, 302);
    EXPECT_EQ(window->GetRequirements()->At(2).id, CatalogRequirement::kEmpty);
    ASSERT_NE(window->totalTexts, nullptr);
    EXPECT_EQ(System::String::ToUtf8(window->totalTexts->At(0)->get_text()), "120");
    TrackerSlot* slot = TrackerMgr::get_Instance()->GetSlot(1);
    ASSERT_NE(slot, nullptr);
    TrackedRecord* ferry = TrackerMgr::get_Instance()->GetRecords()->Find(ListRowTableFiles::UnlockListDemo::kRecordIds[1]);
    ASSERT_NE(ferry, nullptr);
    slot->TrackedRecord = ferry;
    slot->StepIndex = 0;
    slot->StepText = TextUtil::GetText(ferry->GetStepTextId(0));
    // The detail again, as the list's selection shows it.
    window->ShowDetails(ferry);
    g_EveryBench->Frames(2);
    EXPECT_EQ(window->GetCurrentItem(), ferry);
    g_EveryBench->Tap(804.0f, 544.0f);
    EXPECT_TRUE(g_EveryBench->FramesUntil([&] { return window->GetPendingAction() != nullptr; }));
    EXPECT_TRUE(UIMgr::get_Instance()->IsWindowVisible(DialogWindow::kWindowId)) << "the cost dialog";
    EXPECT_EQ(System::String::ToUtf8(CostDialog::get_Instance()->GetLine(0).amount),
              std::to_string(PaidActionMgr::get_Instance()->GetCostAmount(CatalogWindow::kAction)));
    EXPECT_NE(PaidActionMgr::get_Instance()->GetCostAmount(CatalogWindow::kAction), 0) << "the world's price";
    PromptMgr::get_Instance()->HideDialogIfShown();
    slot->Reset();
}
int32_t CatalogTabShown()
{
    auto* catalog = EveryShownWindow<CatalogWindow>();
    return catalog != nullptr ? catalog->GetTab() : -1;
}
int32_t TalentTabShown()
{
    auto* talents = EveryShownWindow<TalentTreeWindow>();
    return talents != nullptr ? talents->GetCurrentTab() : -1;
}
int32_t HubKindShown() { return Window88Mgr::get_Instance()->GetCurrentTab(); }
// The tier rows window 88's reward list shows (each row's title, progress and its shown rewards'
// counts), in list order.
std::vector<std::string> HubTierRowsShown()
{
    std::vector<std::string> shown;
    ActivityWindow* window = ActivityWindow::GetLoaded();
    LoopScrollList* list = window != nullptr ? window->GetList(0) : nullptr;
    if (list == nullptr)
        return shown;
    auto* views = list->get_gameObject()->GetComponentsInChildren<ActivityRowView>(false);
    for (int32_t i = 0; i < views->GetLength(); ++i)
    {
        ActivityRowView* view = views->At(i);
        if (view->textA == nullptr || view->textB == nullptr || view->slots == nullptr)
            continue;
        std::string line = System::String::ToUtf8(view->textA->get_text()) + " ";
        line += System::String::ToUtf8(view->textB->get_text());
        for (int32_t k = 0; k < view->slots->GetLength(); ++k)
        {
            ActivitySlotView* slot = view->slots->At(k);
            if (slot != nullptr && slot->root->get_activeSelf() && slot->count != nullptr)
                line += " x" + System::String::ToUtf8(slot->count->get_text());
        }
        shown.push_back(line);
    }
    return shown;
}
// A tab of a tier kind tapped as TapATabAndSeeItShown does: the kind shown, and its tier table's
// two rows in its reward list, the tier of 1 point before the one of 5, neither reached (no
// counter or condition of the player counts toward them), each with its two rewards' counts.
template <int X, int Y, int32_t Kind>
void TapATierTabAndSeeItsRows()
{
    TapATabAndSeeItShown<ActivityWindow::kWindowId, X, Y, &HubKindShown, Kind>();
    EXPECT_EQ(Window88Mgr::get_Instance()->GetRowCount(), 2) << "kind " << Kind << "'s tiers";
    g_EveryBench->FramesUntil([] { return HubTierRowsShown().size() == 2; });
    const std::vector<std::string> rows = HubTierRowsShown();
    ASSERT_EQ(rows.size(), 2u) << "kind " << Kind << "'s reward list";
    EXPECT_EQ(rows, (std::vector<std::string>{"Reach tier 1 0/1 x2 x1", "Reach tier 5 0/5 x2 x1"}));
}
// Window 88 shown again on the shop tab (kind 6, as the hub keeps its current tab: the tab list
// scrolled to it), a tap on the tower tab two under it (kind 9: its two tier rows), then a tap
// back on the shop tab, whose page lists no rows: none of the tower's rows stays on it.
void TapATierTabThenOneWithoutRows()
{
    Window88Mgr::get_Instance()->SetCurrentTab(6);
    g_EveryBench->Open(ActivityWindow::kWindowId);
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(142.0f, 232.0f);
    g_EveryBench->Frames(2);
    ASSERT_EQ(HubKindShown(), 9) << "the tower tab's tap";
    g_EveryBench->FramesUntil([] { return HubTierRowsShown().size() == 2; });
    ASSERT_EQ(HubTierRowsShown().size(), 2u) << "the tower's tier rows";
    g_EveryBench->Tap(142.0f, 118.0f);
    g_EveryBench->Frames(2);
    EXPECT_EQ(HubKindShown(), 6) << "the shop tab's tap";
    EXPECT_EQ(HubTierRowsShown(), std::vector<std::string>{}) << "the shop's page after the tower's";
}
int32_t EventDayShown()
{
    auto* tasks = EveryShownWindow<EventTaskWindow>();
    return tasks != nullptr && tasks->GetDayTabs() != nullptr ? tasks->GetDayTabs()->GetSelected() : -1;
}
int32_t EventPageShown()
{
    auto* tasks = EveryShownWindow<EventTaskWindow>();
    return tasks != nullptr && tasks->GetPageTabs() != nullptr ? tasks->GetPageTabs()->GetSelected() : -1;
}
// Window 16 the same way, then a tap on one of its grade filter tabs at (x, y), as a player
// picks it: the window lists that filter's units.
template <int X, int Y, int32_t Filter>
void FilterTheUnitsAsAPlayerDoes()
{
    OpenUnitsAsTheMainScreenDoes();
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(static_cast<float>(X), static_cast<float>(Y));
    g_EveryBench->Frames(2);
    auto* units = EveryShownWindow<UnitListWindow>();
    EXPECT_EQ(units != nullptr ? units->filter : -1, Filter) << "the filter tab's tap reaches window 16";
}
// A demo table file's rows as the game's start-up load reads them (a compressed table inflated
// first).
template <class Row>
System::ArrayOf<Row>* EveryTableRows(const char* table, const std::vector<std::vector<uint32_t>>& rows,
                                     System::ArrayOf<Row>* (*load)(System::ArrayOf<uint8_t>*))
{
    const std::vector<uint8_t> bytes = TableFolder::TableOfRows(table, rows);
    auto* file = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), file->begin());
    if (const TableLayout* layout = TableLayouts::Find(table); layout != nullptr && layout->compressed)
        file = PacketCodec::Decompress(file, 0, file->GetLength());
    return file != nullptr ? load(file) : nullptr;
}
// The demo's three titles in the title table, named and described by their enumeration texts;
// the player owns the first (its flag set by the loopback world's login), and the achievements'
// manager reads them again as its start reads them.
void HoldTheDemoTitles()
{
    DataMgr* data = DataMgr::get_Instance();
    data->StoreTitleRows(EveryTableRows<TitleRow>("DataTable56", AchievementTitleDemoRows(), &TableParser::LoadDataTable56));
    data->StoreDataTable32(EveryTableRows<NameTextBaseRow>("DataTable32", AchievementTitleKindRows(), &TableParser::LoadDataTable32));
    HoldTheLoginsFlags();
    AchievementMgr::get_Instance()->LoadRows();
}
// Window 17's preview, then its skills tab tapped, as a player turns the page (OnPageTabClick
// with the tab's object): the first type's three skills (its hero profile's), each locked in a
// fresh unit, their conditions and effects.
void TurnThePreviewToItsSkillsAsAPlayerDoes()
{
    StoreUnitInfoBenchSkills();
    PreviewTheFirstUnitAsItsOpenerDoes();
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(828.0f, 604.0f);
    g_EveryBench->Frames(2);
    auto* window = EveryShownWindow<UnitInfoWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetPage(), 1) << "the skills tab's tap reaches window 17";
    EXPECT_FALSE(window->page0Object->get_activeSelf());
}
// Window 17 on an owned unit as window 18's unit page opens it (the info action of its first
// cell: the first entry of the player's units, its row, stats and the item rows of its equipment
// slots), then its equipment tab tapped: the ten slots, each empty (the unit wears nothing) and
// showing its slot kind's placeholder in the default frame.
void OpenAnOwnedUnitsEquipmentAsTheUnitPageDoes()
{
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 2;
    UIMgr::get_Instance()->OpenWindow(RecycleWindow::kWindowId, args);
    ASSERT_TRUE(g_EveryBench->FramesUntil([] { return UIMgr::get_Instance()->IsWindowVisible(RecycleWindow::kWindowId); }));
    UnitRecyclePage::OpenUnitInfo(0);
    ASSERT_TRUE(g_EveryBench->FramesUntil([] { return UIMgr::get_Instance()->IsWindowVisible(UnitInfoWindow::kWindowId); }));
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(982.0f, 604.0f);
    g_EveryBench->Frames(2);
    auto* window = EveryShownWindow<UnitInfoWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMode(), UnitInfoWindow::kOwnedMode);
    EXPECT_EQ(window->GetPage(), 2) << "the equipment tab's tap reaches window 17";
}
// Window 36 as the main screen opens it, then a tap on its titles tab, as a player picks it: the
// titles page shows in place of the achievements, its list the demo's three titles (the owned
// one first).
void PickTheTitlesTabAsAPlayerDoes()
{
    HoldTheDemoTitles();
    OpenAchievementsAsTheMainScreenDoes();
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(958.0f, 83.0f);
    g_EveryBench->Frames(2);
    auto* window = EveryShownWindow<Window36>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->secondPage != nullptr && window->secondPage->get_activeSelf()) << "the titles tab's tap reaches window 36";
    EXPECT_FALSE(window->firstPage != nullptr && window->firstPage->get_activeSelf());
    ASSERT_TRUE(window->titles != nullptr);
    EXPECT_EQ(window->titles->GetLength(), PanelWindowLayout::kDemoTitles) << "the titles page lists every title";
}
// Then a tap on the titles page's owned-only toggle, as a player narrows the list: the toggle's
// change hands the toggle itself to the window, and the list holds the owned title alone.
void ListTheOwnedTitlesAsAPlayerDoes()
{
    PickTheTitlesTabAsAPlayerDoes();
    g_EveryBench->Tap(212.0f, 575.0f);
    g_EveryBench->Frames(2);
    auto* window = EveryShownWindow<Window36>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->ownedOnlyToggle != nullptr && window->ownedOnlyToggle->get_isOn()) << "the toggle's tap turns it on";
    ASSERT_TRUE(window->titles != nullptr);
    ASSERT_EQ(window->titles->GetLength(), 1) << "the owned-only list";
    EXPECT_EQ(window->titles->At(0).id, 1);
}
// Then a tap on the equip button with the owned title chosen, as a player wears it: 4/118 goes
// to the loopback world, whose answer for the player's character makes it the title worn: its
// name in place of "No title worn", the button's take-off mark, its plate (kind 1: the head
// plate's title frame 1) either side of its name.
void WearTheOwnedTitleAsAPlayerDoes()
{
    PlayerDataMgr::get_Instance()->SetPlayerId(GameWorldConfig{}.characterId);
    SceneActorHandlers::Register();
    // No title worn yet, as after a login (a run before this one in the process wore it).
    AchievementMgr::get_Instance()->SetEquippedTitle(0);
    PickTheTitlesTabAsAPlayerDoes();
    g_EveryBench->Tap(828.0f, 545.0f);
    ASSERT_TRUE(g_EveryBench->FramesUntil([] { return AchievementMgr::get_Instance()->GetEquippedTitle() == 1; }))
        << "the world's 4/118 answer reaches the achievements' manager";
    g_EveryBench->Frames(2);
    auto* window = EveryShownWindow<Window36>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->titleNameText, nullptr);
    EXPECT_EQ(System::String::ToUtf8(window->titleNameText->get_text()), "Road Warden");
    for (const char* name : AchievementPanel::kPlateNames)
    {
        auto* plate = FindChildComponent<NuvraEngine::UI::Image>(window->secondPage, EveryString(name));
        ASSERT_NE(plate, nullptr) << name;
        EXPECT_TRUE(plate->get_gameObject()->get_activeSelf()) << name;
        ASSERT_NE(plate->get_sprite(), nullptr) << name;
        EXPECT_EQ(System::String::ToUtf8(plate->get_sprite()->get_name()), "title_frame_1") << name;
    }
}
int32_t BoardShown()
{
    return LeaderboardMgr::get_Instance()->GetCurrentRow().BoardId;
}
// Window 106 opened again from the main screen, its menu's own choice of the first board let run
// (the first group opened, its first board chosen), then a tap on the second board's line.
void PickTheSecondBoardAsAPlayerDoes()
{
    g_EveryBench->Open(LeaderboardLayout::kWindowId, {0});
    // The menu's own choice: its first group opened (three lines), then its first board chosen.
    g_EveryBench->FramesUntil([&] { return LeaderboardMgr::get_Instance()->GetMenuItemCount() >= 3; });
    g_EveryBench->Frames(10);
    g_EveryBench->Tap(112.0f, 202.0f);
    g_EveryBench->Frames(2);
    EXPECT_EQ(BoardShown(), BoardDemo::kFirstBoard + 1) << "the menu line's tap reaches the leaderboard";
    // The chosen board asks for the own entry again (15/101).
    g_EveryBench->FramesUntil([] { return LeaderboardMgr::get_Instance()->IsOwnEntryReceived(); });
}
int32_t ChoiceColumnShown()
{
    auto* choice = EveryShownWindow<CharacterChoiceWindow>();
    return choice != nullptr ? choice->GetSelectedColumn() : -1;
}
int32_t CategoryShown()
{
    return EveryShownWindow<CategoryListWindow>() != nullptr ? ActivityTabsMgr::get_Instance()->GetTab() : -1;
}
// Window 127 shown as the main screen shows it (on its member list), over our own collection.
void ListOurCollection()
{
    StoreTheDemoCollection();
    UIMgr::get_Instance()->OpenWindow(CollectionWindow::kWindowId, nullptr);
}
// Window 127 shown as the main screen shows it, then set 1 of our own collection opened on it.
void OpenTheDemoSet()
{
    StoreTheDemoCollection();
    g_EveryBench->Open(CollectionWindow::kWindowId);
    g_EveryBench->Frames(1);
    if (auto* collection = EveryShownWindow<CollectionWindow>())
        collection->OpenSet(1);
    EXPECT_EQ(EveryShownWindow<CollectionWindow>() != nullptr ? EveryShownWindow<CollectionWindow>()->GetDetailPage()->GetShownSet() : -1, 1);
}
int32_t ContactTabShown()
{
    auto* contacts = EveryShownWindow<FriendWindow>();
    return contacts != nullptr ? contacts->mode : -1;
}
// A window opened on a page of its own ([page]) as a link to that page opens it from the main
// screen (opening the window under the top one would go back to it instead).
template <int32_t Id, int32_t Page>
void OpenAPageAsItsLinkDoes()
{
    UIMgr::get_Instance()->BackToMain();
    g_EveryBench->Frames(1);
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = Page;
    UIMgr::get_Instance()->OpenWindow(Id, args);
}
// Window 48 on its category view ([1]), then a tap on one of its category tabs at (x, y), as a
// player picks it: the window lists that category's events.
template <int X, int Y, int32_t Category>
void PickAnEventCategoryAsAPlayerDoes()
{
    OpenAPageAsItsLinkDoes<Window48::kWindowId, 1>();
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(static_cast<float>(X), static_cast<float>(Y));
    g_EveryBench->Frames(2);
    auto* events = EveryShownWindow<Window48>();
    EXPECT_EQ(events != nullptr ? events->GetCategory() : -1, Category) << "the category tab's tap reaches window 48";
    // The kind's own event of category 2 is the one chosen.
    const TimedEventRecord chosen = events != nullptr ? events->GetSelected() : TimedEventRecord{};
    EXPECT_EQ(int32_t(chosen.category) * 10 + chosen.kind, 20 + Category) << "the kind's event of category 2";
}
// Window 138's offerings page as its link opens it, over the legion's offerings of our own tables:
// their definition (kind 31), its row set (the three offerings' item packs, then the day's limits
// by post) and the packs of two rewards each; their costs (3/30) and the day's uses (4/106) come
// from the loopback world.
bool OfferingsUsesShown()
{
    auto* window = EveryShownWindow<MemberGroupActivityWindow>();
    return window != nullptr && window->GetRemainingUses() > 0;
}
void StoreTheLoginItemRows();
// The legion's activities as our own tables hold them, for the player's category: the legion's
// tiers (kind 7), the own tiers (32), the feats (34), the offerings (31) and the call (38, whose
// rewards are row set 57), each definition's row set and the item packs of its rewards.
constexpr uint16_t kLegionTierRows = 9132, kLegionOwnRows = 9133, kLegionFeatRows = 9134, kLegionOfferingRows = 9131;
constexpr uint16_t kLegionCallRows = 57;
constexpr uint16_t kLegionFirstPack = 9201, kLegionRewardPack = 9211;
constexpr uint32_t kLegionRowTexts = 913810;
EveryTextRows LegionActivityTextRows()
{
    return {{kLegionRowTexts + 1, u"Tier 1: 100 legion points"}, {kLegionRowTexts + 2, u"Tier 2: 300 legion points"},
            {kLegionRowTexts + 3, u"Tier 3: 600 legion points"}, {kLegionRowTexts + 4, u"20 points of your own"},
            {kLegionRowTexts + 5, u"60 points of your own"},     {kLegionRowTexts + 6, u"Held the pass {0} times"},
            {kLegionRowTexts + 7, u"Won the fair {0} times"},    {kLegionRowTexts + 8, u"Led the hunt {0} times"},
            {kLegionRowTexts + 9, u"The call answered"},         {kLegionRowTexts + 10, u"The call held a week"},
            {RewardPromptUtil::kLineText, u"{0} x{1}"}};
}
void StoreTheLegionsActivityTables()
{
    const uint8_t category = PlayerDataMgr::get_Instance()->GetPlayerCategory();
    constexpr std::pair<uint16_t, uint16_t> kDefinitions[5] = {
        {7, kLegionTierRows}, {32, kLegionOwnRows}, {34, kLegionFeatRows}, {31, kLegionOfferingRows}, {38, kLegionCallRows}};
    auto* definitions = System::ArrayOf<ActivityDef>::New(5);
    for (int32_t i = 0; i < 5; ++i)
    {
        definitions->At(i).id = kDefinitions[i].first;
        definitions->At(i).tab = category;
        definitions->At(i).linkId = kDefinitions[i].second;
    }
    ActivityTables::get_Instance()->StoreActivityDefs(definitions);
    const auto rows = [](uint16_t key, std::initializer_list<LinkItem> items) {
        LinkRow row{};
        row.key = key;
        row.items = System::ArrayOf<LinkItem>::New(static_cast<int32_t>(items.size()));
        int32_t i = 0;
        for (const LinkItem& item : items)
            row.items->At(i++) = item;
        return row;
    };
    const uint16_t pack = kLegionRewardPack;
    // {threshold (a feat's id on the feats' rows), text, item pack, value}; the offerings' fourth
    // row is the day's limits by post.
    const LinkRow sets[5] = {
        rows(kLegionTierRows, {LinkItem{100, kLegionRowTexts + 1, pack, 1}, LinkItem{300, kLegionRowTexts + 2, uint16_t(pack + 1), 2},
                               LinkItem{600, kLegionRowTexts + 3, uint16_t(pack + 2), 3}}),
        rows(kLegionOwnRows, {LinkItem{20, kLegionRowTexts + 4, pack, 0}, LinkItem{60, kLegionRowTexts + 5, uint16_t(pack + 1), 0}}),
        rows(kLegionFeatRows, {LinkItem{12, kLegionRowTexts + 6, pack, 0}, LinkItem{31, kLegionRowTexts + 7, pack, 0},
                               LinkItem{44, kLegionRowTexts + 8, pack, 0}}),
        rows(kLegionOfferingRows, {LinkItem{0, 0, kLegionFirstPack, 0}, LinkItem{0, 0, uint16_t(kLegionFirstPack + 1), 0},
                                   LinkItem{0, 0, uint16_t(kLegionFirstPack + 2), 0}, LinkItem{3, 4, 5, 6}}),
        rows(kLegionCallRows, {LinkItem{0, kLegionRowTexts + 9, pack, 0}, LinkItem{0, kLegionRowTexts + 10, uint16_t(pack + 2), 0}}),
    };
    auto* links = System::ArrayOf<LinkRow>::New(5);
    for (int32_t i = 0; i < 5; ++i)
        links->At(i) = sets[i];
    ActivityTables::get_Instance()->StoreLinkRows(links);
    // The offerings' packs of two rewards each (coins and favour), then the rewards' packs: tonics,
    // a blade, a shield, of the login items' rows.
    auto* packs = System::ArrayOf<ItemPackRow>::New(6);
    for (int32_t i = 0; i < 3; ++i)
    {
        packs->At(i).id = static_cast<uint16_t>(kLegionFirstPack + i);
        packs->At(i).items = System::ArrayOf<ItemCountEntry>::New(2);
        packs->At(i).items->At(0) = ItemCountEntry{1, static_cast<uint32_t>(100 * (i + 1))};
        packs->At(i).items->At(1) = ItemCountEntry{2, static_cast<uint32_t>(10 * (i + 1))};
    }
    constexpr std::pair<uint16_t, uint32_t> kRewards[3] = {{kGrantedItems[1], 5}, {kGrantedItems[0], 1}, {kGrantedItems[2], 1}};
    for (int32_t i = 0; i < 3; ++i)
    {
        packs->At(3 + i).id = static_cast<uint16_t>(kLegionRewardPack + i);
        packs->At(3 + i).items = System::ArrayOf<ItemCountEntry>::New(1);
        packs->At(3 + i).items->At(0) = ItemCountEntry{kRewards[i].first, kRewards[i].second};
    }
    DataMgr::get_Instance()->StoreItemPackRows(packs);
    StoreTheLoginItemRows();
}
// Window 138's page over the legion's tables, as a link to it opens it: the feats' page (4) waits
// for its holders' names (1/5 of requester 138, the loopback world's guild members).
bool LegionFeatHoldersNamed()
{
    auto* window = EveryShownWindow<MemberGroupActivityWindow>();
    auto* rows = window != nullptr ? window->GetAchievementRows() : nullptr;
    return rows != nullptr && window->GetRewardCount() > 0 && rows->Get(0).name != nullptr && rows->Get(0).name->GetLength() > 0;
}
// The call's page (6) waits for the call's state (15/27), which gives its button's caption.
bool LegionCallCaptionShown(uint32_t caption)
{
    auto* window = EveryShownWindow<MemberGroupActivityWindow>();
    if (window == nullptr || !NuvraEngine::Object::op_Implicit(window->actionCaption))
        return false;
    System::String* text = TextUtil::GetText(caption);
    return System::String::ToUtf8(window->actionCaption->get_text()) == System::String::ToUtf8(text);
}
bool LegionCallStateShown()
{
    return LegionCallCaptionShown(MemberGroupActivityWindow::kSwitchOffCaption);
}
template <int32_t Page>
void OpenALegionPageOverItsTables()
{
    StoreTheLegionsActivityTables();
    // The replies' handlers, as the game's start registers them.
    Group15Handlers::Register();
    OpenAPageAsItsLinkDoes<MemberGroupActivityWindow::kWindowId, Page>();
    if (Page == MemberGroupActivityWindow::AchievementPage)
        g_EveryBench->FramesUntil([] { return LegionFeatHoldersNamed(); });
    if (Page == MemberGroupActivityWindow::SwitchPage)
        g_EveryBench->FramesUntil([] { return LegionCallStateShown(); });
}
// The call's page, then its button tapped as a player does: the state asked again (15/27, off),
// 15/5 switching the call on, and the caption following the loopback world's answer.
void SwitchTheLegionsCallOn()
{
    OpenALegionPageOverItsTables<MemberGroupActivityWindow::SwitchPage>();
    // 15/5's answer is read by the territories' handler, as the game's start registers it.
    TerritoryMgr::RegisterHandlers();
    auto* window = EveryShownWindow<MemberGroupActivityWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(window->actionButton));
    window->actionButton->get_onClick()->Invoke();
    EXPECT_TRUE(window->GetSwitchPending()) << "the tap asks the call's state first";
    EXPECT_TRUE(g_EveryBench->FramesUntil([] { return LegionCallCaptionShown(MemberGroupActivityWindow::kSwitchOnCaption); }))
        << "the call's caption follows 15/5's answer";
    EXPECT_TRUE(window->GetSwitchOn());
}
void OpenTheOfferingsAsTheirLinkDoes()
{
    StoreTheLegionsActivityTables();
    // The replies' handlers, as the game's start registers them.
    PaidActionMgr::RegisterHandlers();
    PlayerVarMgr::RegisterHandlers();
    OpenAPageAsItsLinkDoes<138, 5>();
    // The page shown again once the prices came: an earlier row's request, whose reply the bench
    // did not read, is the one the first answer completes.
    g_EveryBench->FramesUntil([&] { return PaidActionMgr::get_Instance()->GetPendingCount() <= 1; });
    OpenAPageAsItsLinkDoes<138, 5>();
    // The day's uses answer the reopened page's own request: the offerings show as available only
    // once it came, however long the loopback world takes on a loaded machine.
    g_EveryBench->FramesUntil([&] { return OfferingsUsesShown(); });
}
// Window 80's second header tab picked by a tap: the label's stored call reaches the page,
// which highlights that tab.
void PickTheShopsSecondTabAsAPlayerDoes()
{
    TapATabAsAPlayerDoes<80, 253, 18>();
    ShopWindow* shop = ShopWindow::Find();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->GetHighlightedHeaderLabel(), 1) << "the header tab's tap reaches the window";
}
// The characters whose models the windows' model slots show, as the demo's character table names
// their models: the main unit's type (1) and the world's players' heads (31, 32, 41), each its
// first model its own id (the bench's bundle carries those models).
void StoreTheModelledCharacters()
{
    const auto& modelled = BattlePrefabLayout::kModelledCharacters;
    auto* characters = System::ArrayOf<CharacterRow>::New(static_cast<int32_t>(std::size(modelled)));
    for (int32_t i = 0; i < characters->GetLength(); ++i)
    {
        CharacterRow& row = characters->At(i);
        row.Init(0);
        row.id = modelled[i];
        row.modelIds->At(0) = modelled[i];
    }
    DataMgr::get_Instance()->StoreCharacterRows(characters);
}

// Window 105 as the main screen's contacts button opens it: the loopback world's contact list
// (8/3: Brin and Cato friends, Rook asked by the player) and the gifts claimed today (8/12 kind 13)
// are in, as is the daily claim limit the list's arrival asks the world for (4/106 value 131), and
// the briefs the window asks for as it shows (8/12 kind 4) come back from the world (8/12 kind 3:
// name, level, class, head, online).
LoopbackGameServer* g_EveryServer = nullptr;
void OpenContactsAsTheMainScreenDoes()
{
    // The profile's model is the main unit's: the login's unit rows (4/1) name its type.
    StoreTheModelledCharacters();
    PlayerDataHandlers::Register();
    const GameWorldConfig login;
    const std::vector<std::vector<uint8_t>> frames = LoopbackGameWorld::PlayerRowFrames(login.level, 0);
    ASSERT_GE(frames.size(), 2u);
    g_EveryServer->SendBytes(frames[1]);
    ASSERT_TRUE(g_EveryBench->FramesUntil([] { return PlayerDataMgr::get_Instance()->GetUnitRow(0).dataId != 0; }));
    ContactHandlers::Register();
    g_EveryServer->SendBytes(FrameWriter::Frame(ContactHandlers::kGroup, 3, LoopbackGameWorld::ContactListBody(LoopbackGameWorld::DefaultContacts())));
    g_EveryServer->SendBytes(FrameWriter::Frame(ContactHandlers::kGroup, 12,
                                                LoopbackGameWorld::GiftClaimsBody(LoopbackGameWorld::kGiftClaimsToday)));
    // The friendship levels' thresholds (8/14: fourteen of them, then how many are used: four).
    constexpr uint16_t kBondThresholds[4] = {50, 150, 300, 500};
    std::vector<uint8_t> thresholds;
    for (int32_t i = 0; i < 14; ++i)
    {
        const uint16_t value = i < 4 ? kBondThresholds[i] : 0;
        thresholds.push_back(static_cast<uint8_t>(value & 0xff));
        thresholds.push_back(static_cast<uint8_t>(value >> 8));
    }
    thresholds.push_back(4);
    g_EveryServer->SendBytes(FrameWriter::Frame(ContactHandlers::kGroup, 14, thresholds));
    ContactMgr* contacts = ContactMgr::get_Instance();
    g_EveryBench->FramesUntil([&] {
        return contacts->GetContactCount() != 0 && contacts->GetKind13Value() == LoopbackGameWorld::kGiftClaimsToday &&
               contacts->GetSetting131() == LoopbackGameWorld::kDailyGiftClaims && contacts->GetThreshold(1) == kBondThresholds[0];
    });
    UIMgr::get_Instance()->OpenWindow(FriendWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
}

// Then a tap on the first friend's row, left of its texts (the row's button: OpenDetail): the
// detail panel shows that friend, named by the world's brief.
void OpenAFriendsDetailAsAPlayerDoes()
{
    g_EveryBench->Open(FriendWindow::kWindowId);
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(103.0f, 258.0f);
    g_EveryBench->Frames(2);
    FriendWindow* window = EveryShownWindow<FriendWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->detailPanel->get_activeSelf()) << "the row's tap shows the detail panel";
    ASSERT_GT(window->GetFriendEntryCount(), 0);
    const ContactInfo brief = ContactMgr::get_Instance()->FindInfo(static_cast<uint32_t>(window->friendEntries->Get(0).id));
    NuvraEngine::Transform* name = window->detailPanel->get_transform()->Find(EveryString(FriendWindow::kDetailNameName));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(System::String::ToUtf8(name->GetComponent<NuvraEngine::UI::Text>()->get_text()), System::String::ToUtf8(brief.name));
}

// Window 108 as a player's name in chat opens it: the brief the name's inspection brings (1/5),
// Brin of the loopback world (class 2, head: the character 31, which the character table holds
// as the demo's does: its class row and head icon read it), then the card presented ([1]).
void OpenTheCardAsAChatNameDoes()
{
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0).id = 31;
    characters->At(0).classKind = 2;
    characters->At(0).iconNumber = 31;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    PlayerSummary brief;
    brief.Clear();
    brief.id = static_cast<int32_t>(LoopbackGameWorld::kPartyFixtureIds[0]);
    brief.name = System::String::NewUtf8("Brin");
    brief.byte1 = 2;
    // Her tier: silver (its name the tier's text).
    brief.byte2 = 2;
    brief.value1 = 55;
    brief.value2 = 31;
    brief.value4 = 91450;
    PlayerInfoMgr::get_Instance()->StoreInspected(1, brief, static_cast<uint32_t>(brief.id));
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 1;
    UIMgr::get_Instance()->OpenWindow(PlayerCardWindow::kWindowId, args);
}

// Window 109 as the main screen's tasks button opens it, over the point tiers of the link table
// (row 6: 20, 40, 60 and 80 points) and the demo's daily task table: its request for the day's
// tasks (4/17) answered by the loopback world, which names the table's first three tasks (the
// first, of the current list, open; the second done; the third open), so its list holds those
// three, its points read 0 (the tasks carry none) and its four slots are open. The table's tasks
// of the second and third lists show under tabs 2 and 3.
void OpenTaskPointsAsTheMainScreenDoes()
{
    for (const auto& [name, bytes] : TaskTableAssets(TableFolder::kRowsPerScale))
        for (int32_t table = 0; table < TaskTables::kTableCount; ++table)
            if (name == TaskTables::TableName(static_cast<TaskTable>(table)))
                TaskTables::get_Instance()->LoadTable(static_cast<TaskTable>(table), bytes.data(), bytes.size());
    auto* links = System::ArrayOf<LinkRow>::New(1);
    links->At(0).key = TaskMgr::kTierTable;
    links->At(0).items = System::ArrayOf<LinkItem>::New(TaskPointsWindow::kSlotCount);
    for (int32_t tier = 0; tier < TaskPointsWindow::kSlotCount; ++tier)
        links->At(0).items->At(tier) = LinkItem{static_cast<uint32_t>(20 * (tier + 1)), 0, 0, static_cast<uint16_t>(900 + tier)};
    ActivityTables::get_Instance()->StoreLinkRows(links);
    TaskMgr::RegisterHandlers();
    UIMgr::get_Instance()->OpenWindow(TaskPointsWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
}
int32_t TaskTabShown()
{
    TaskPointsWindow* window = nullptr;
    return UIMgr::get_Instance()->TryGetWindow(TaskPointsWindow::kWindowId, window) ? window->GetCurrentTab() : -1;
}
// A tab of window 109 tapped (x, the tab's centre), its list shown and its selected mark on it
// alone; the slots show the UI sprite cache's open and claimed sprites by their states.
template <int X, int32_t Tab>
void TapATaskTabAndSeeTheSlotSprites()
{
    TapATabAndSeeItShown<TaskPointsWindow::kWindowId, X, 110, &TaskTabShown, Tab>();
    TaskPointsWindow* window = nullptr;
    ASSERT_TRUE(UIMgr::get_Instance()->TryGetWindow(TaskPointsWindow::kWindowId, window));
    for (int32_t i = 0; i < TaskPointsWindow::kTabCount; ++i)
        EXPECT_EQ(FindNamedChild(window->GetTabs()->GetTabObject(i), EveryString(TaskPointsWindow::kTabSelectedName))->get_activeSelf(),
                  i == Tab)
            << "tab " << i;
    for (int32_t j = 0; j < TaskPointsWindow::kSlotCount; ++j)
    {
        NuvraEngine::Sprite* sprite = window->GetSlot(j)->image->get_sprite();
        ASSERT_NE(sprite, nullptr) << "slot " << j;
        EXPECT_EQ(System::String::ToUtf8(sprite->get_name()), window->GetSlotState(j) == TaskPointsWindow::kClaimedState
                                                                  ? TaskPointsWindow::kClaimedSlotSprite
                                                                  : TaskPointsWindow::kOpenSlotSprite)
            << "slot " << j;
    }
}

// The files the openers put in the local folder (the test's own persistent data folder), removed
// when the test ends so that no later test finds them.
std::vector<std::string> g_LocalFiles;
void WriteLocalFile(const char* name, const std::vector<uint8_t>& bytes)
{
    const std::string path = System::String::ToUtf8(ResPath::LocalPath(System::String::NewUtf8(name)));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    g_LocalFiles.push_back(path);
}

// Window 79 as the activity page opens it for kind 50 (a window's or the server's call) once the
// entry cache hands back the page's entry: three tiers of the demo's page, the first under way.
void OpenTheActivityPageAsItsEntryArrives()
{
    ActivityEntry* entry = StoreActivityPageDemo();
    ActivityPageMgr* page = ActivityPageMgr::get_Instance();
    page->OpenActivity(ActivityPageLayout::kPageKind);
    AnswerActivityPageTierStates();
    page->OnEntryLoaded(true, entry);
}

// Window 90 as grid 22's entry reply opens it after the main screen's button 11 (OpenGrid), over
// the demo's grid: the event on its third day, its first day's first page of level tasks.
void OpenTheEventTasksAsTheGridsReplyDoes()
{
    ActivityEntry* entry = StoreEventTaskDemoGrid();
    TaskGridMgr* grids = TaskGridMgr::get_Instance();
    grids->OpenGrid(TaskGridMgr::kFirstGrid);
    grids->OnGridEntry(true, entry);
}

// Window 111 with its picture in the local folder: a drawn picture of six tiles in their own
// hues, each with a light corner at its upper left, so the scrambled pieces show which is which.
void OpenThePuzzleOverItsPicture()
{
    Nuvra::Tools::PngFixture picture;
    picture.width = 96;
    picture.height = 64;
    const uint16_t hues[6][3] = {{200, 70, 60}, {220, 160, 50}, {90, 170, 80}, {60, 150, 190}, {110, 90, 200}, {190, 80, 160}};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const int tile = (y / 32) * 3 + x / 32;
            const bool corner = x % 32 < 10 && y % 32 < 10;
            for (int channel = 0; channel < 3; ++channel)
                picture.samples.push_back(corner ? 240 : hues[tile][channel]);
            picture.samples.push_back(255);
        }
    WriteLocalFile(PuzzleWindow::kPictureName, Nuvra::Tools::WritePngFixture(picture));
    UIMgr::get_Instance()->OpenWindow(PuzzleWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
}

// Window 104 as the main screen's mail button opens it, over the two server mails the 8/11 list
// hands the message box (the welcome letter first, then a gift mail nearly out of time) and its
// item parcel.
void StoreTheDemoMails()
{
    const double now = DataMgr::get_Instance()->GetServerNow().ToOADate();
    for (const MailRecord& mail : DemoMailRecords(now))
        ProfileWindowMgr::get_Instance()->AddMail(mail);
    ProfileWindowMgr::get_Instance()->AddNotice(DemoParcelRecord(now));
}
// The loopback world's letter from Brin (8/53, kind 1) in too, its sender's name as the name
// query's answer (1/5) hands it to the message box.
void OpenMailAsTheMainScreenDoes()
{
    DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
    StoreTheDemoMails();
    ChatHandlers::Register();
    const LoopbackGameWorld::WorldContact brin = LoopbackGameWorld::DefaultContacts()[0];
    g_EveryServer->SendBytes(FrameWriter::Frame(ChatHandlers::kGroup, 53,
                                                LoopbackGameWorld::LetterBody(static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetPlayerNumber()),
                                                                              brin.id, u"See you at the harbour tonight.")));
    ProfileWindowMgr* box = ProfileWindowMgr::get_Instance();
    g_EveryBench->FramesUntil([&] { return box->GetStoredCount() != 0; });
    PlayerSummary sender;
    sender.Clear();
    sender.id = static_cast<int32_t>(brin.id);
    sender.name = System::String::NewUtf16(brin.name.data(), static_cast<int32_t>(brin.name.size()));
    box->UpdateEntryName(sender);
    UIMgr::get_Instance()->OpenWindow(MailWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
}
// Then a tap on one of its buttons at (x, y), on its first tab (TabX 0) or after a tap on the tab
// at (TabX, 59): the new letter's (OpenCompose 1, the tab's mode kept) or the letter's reply
// (OpenCompose 3, mode 5: its recipient the letter's sender, in the recipient input's hint).
template <int TabX, int X, int Y, int32_t Mode>
void TapAMailButtonAsAPlayerDoes()
{
    g_EveryBench->Open(MailWindow::kWindowId);
    g_EveryBench->Frames(2);
    if (TabX != 0)
    {
        g_EveryBench->Tap(static_cast<float>(TabX), 59.0f);
        g_EveryBench->Frames(2);
    }
    g_EveryBench->Tap(static_cast<float>(X), static_cast<float>(Y));
    g_EveryBench->Frames(2);
    MailWindow* window = EveryShownWindow<MailWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMode(), Mode);
    EXPECT_TRUE(window->composePanel->get_activeSelf()) << "the button's tap shows the compose panel";
    if (Mode == 5)
    {
        EXPECT_EQ(System::String::ToUtf8(static_cast<NuvraEngine::UI::Text*>(window->recipientInput->get_emptyHint())->get_text()), "Brin");
    }
}
// The new letter's friends' choice (OpenCompose 2) over the loopback world's contacts (8/3): its
// two friends, their names as the world's briefs (8/12 kind 3) answer the choice's request.
void ChooseRecipientsAsAPlayerDoes()
{
    ContactHandlers::Register();
    g_EveryServer->SendBytes(FrameWriter::Frame(ContactHandlers::kGroup, 3, LoopbackGameWorld::ContactListBody(LoopbackGameWorld::DefaultContacts())));
    g_EveryBench->FramesUntil([&] { return ContactMgr::get_Instance()->GetContactCount() != 0; });
    TapAMailButtonAsAPlayerDoes<0, 861, 60, 1>();
    g_EveryBench->Tap(834.0f, 225.0f);
    MailWindow* window = EveryShownWindow<MailWindow>();
    ASSERT_NE(window, nullptr);
    g_EveryBench->FramesUntil([&] { return window->RecipientName(1)->GetLength() != 0; });
    g_EveryBench->Frames(2);
    EXPECT_EQ(window->GetMode(), 4) << "the choice's tap reaches the window";
}
void TipAsAFeatureDoes()
{
    PromptMgr::get_Instance()->ShowMessage(7, EveryString("Lineup saved"));
}

// Window 10 as the game shows a level notice: queued for the player's level, it shows once the main
// screen comes back (window 2 shown).
void NoticeALevelAsTheMainScreenDoes()
{
    StoreLevelNoticeDemoRow(PlayerDataMgr::get_Instance()->GetLevel());
    NoticeQueueMgr::get_Instance()->QueueLevelNotice(true);
    UIMgr::get_Instance()->HideWindow(2, false);
    UIMgr::get_Instance()->OpenWindow(2, nullptr);
}
// Window 50 as the board handlers open it: the reply's rows A stored, then [mode 0].
void PreviewBoardRewardsAsTheRepliesDo()
{
    StoreRewardPreviewDemoRows();
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 0;
    UIMgr::get_Instance()->OpenWindow(RewardPreviewWindow::kWindowId, args);
}
// Window 50 as a grouped board's reply opens it: the loopback server sends the reply's rows B (19/7
// of mode 1), whose handler stores them and opens the window with [1].
void PreviewGroupedBoardRewardsAsTheReplyDoes()
{
    BoardListHandlers::Register();
    g_EveryServer->SendBytes(RewardPreviewDemoRowsBFrame());
}
// Then a tap on the second row's plate, right of its entries, as a player asks for a row's
// detail: the popup shows that row's three entries as its columns (their names on the first line,
// their second items on the second).
void OpenAGroupedRowsDetailAsAPlayerDoes()
{
    // From the main screen, where the boards are asked for (the table's earlier rows of window 50
    // leave it under the top of the windows' stack).
    UIMgr::get_Instance()->BackToMain();
    g_EveryBench->Frames(1);
    PreviewGroupedBoardRewardsAsTheReplyDoes();
    const auto groupedShown = [] {
        auto* preview = EveryShownWindow<RewardPreviewWindow>();
        return preview != nullptr && g_EveryBench->GetUI()->IsWindowVisible(RewardPreviewWindow::kWindowId) && preview->GetMode() == 1;
    };
    for (int frame = 0; frame < 600 && !groupedShown(); ++frame)
        g_EveryBench->Frames(1);
    ASSERT_TRUE(groupedShown()) << "the grouped reply shows its rows";
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(868.0f, 335.0f);
    g_EveryBench->Frames(2);
    auto* preview = EveryShownWindow<RewardPreviewWindow>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->detailRoot != nullptr && preview->detailRoot->get_activeSelf()) << "the row's tap shows its detail";
    const char* const names[BoardRowB::kEntryCount] = {"Stone", "Gale", "Spark"};
    for (int32_t k = 0; k < BoardRowB::kEntryCount; ++k)
        EXPECT_EQ(System::String::ToUtf8(preview->detailSlots->At(k)->name->get_text()), names[k]) << "the tapped row's entry " << k;
    // The popup is stored hidden, out of the load's reach: its close button's caption is its text.
    NuvraEngine::Transform* caption = preview->detailRoot->get_transform()->Find(EveryString("CloseDetail/CloseDetailCaption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(System::String::ToUtf8(caption->get_gameObject()->GetComponent<NuvraEngine::UI::Text>()->get_text()), "Close");
}
// Window 48 as window 88's task slot opens it ([0], the party's events) over the event table's rows,
// the player's event counters as the login gives them (one entry of the first party event used,
// and one of the first event of the category view); the party events' rewards are the login's
// items (their rows in the item table, so that the reward cells show their icons).
void ListTimedEventsAsTheTaskSlotDoes()
{
    StoreTheLoginItemRows();
    StoreTimedEventDemoRows();
    using L = CellWindowLayout;
    auto* counters = System::ArrayOf<uint8_t>::New(L::kFirstCategoryEventCounter + L::kCategoryEventCount - 1);
    counters->At(0) = 1;
    counters->At(L::kFirstCategoryEventCounter - 1) = 1;
    PlayerDataMgr::get_Instance()->LoadNibbleBytes(counters->Data(), counters->GetLength());
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 0;
    UIMgr::get_Instance()->OpenWindow(Window48::kWindowId, args);
    // The first event's reward cells show the first list's items with their amounts (a single
    // item none), the second list's lead item its own cell.
    Window48* window = nullptr;
    ASSERT_TRUE(g_EveryBench->FramesUntil([&] {
        return UIMgr::get_Instance()->TryGetWindow(Window48::kWindowId, window) && window->rewardIcons != nullptr &&
               window->selected.id == 1;
    }));
    ASSERT_EQ(window->rewardIcons->GetLength(), L::kEventRewardCells);
    const char* amounts[L::kEventRewardCells] = {"", "x3", ""};
    for (int32_t i = 0; i < L::kEventRewardCells; ++i)
    {
        ItemCellView* cell = window->rewardIcons->At(i);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->root->get_activeSelf()) << i;
        EXPECT_EQ(System::String::ToUtf8(cell->amount->get_text()), amounts[i]) << i;
    }
    ASSERT_NE(window->secondRewardIcon, nullptr);
    EXPECT_TRUE(window->secondRewardIcon->root->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(window->secondRewardIcon->amount->get_text()), "x1");
}
// A drawn picture of the size in one hue, lighter along its upper edge, into the local folder.
void WriteLocalPicture(const char* name, int width, int height, const uint8_t (&hue)[3])
{
    Nuvra::Tools::PngFixture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            for (int channel = 0; channel < 3; ++channel)
                picture.samples.push_back(y < height / 5 ? 230 : hue[channel]);
            picture.samples.push_back(255);
        }
    WriteLocalFile(name, Nuvra::Tools::WritePngFixture(picture));
}
// A drawn picture of the size in one hue inside a rim of another, `rim` pixels wide, into the
// local folder.
void WriteRimmedLocalPicture(const char* name, int width, int height, const uint8_t (&hue)[3], const uint8_t (&rimHue)[3], int rim)
{
    Nuvra::Tools::PngFixture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const bool edge = x < rim || y < rim || x >= width - rim || y >= height - rim;
            for (int channel = 0; channel < 3; ++channel)
                picture.samples.push_back(edge ? rimHue[channel] : hue[channel]);
            picture.samples.push_back(255);
        }
    WriteLocalFile(name, Nuvra::Tools::WritePngFixture(picture));
}
// Window 114 as the main screen's button opens it, on its first tab, over the activity tiles of
// the demo's activity definitions (read by the table's start-up load, sorted into the tabs as the
// game does once its tables are in: three tiles in the first tab, the third needing level 99,
// one in the second), their pictures in the local folder, where the content update's full packs
// put them.
void OpenTheActivityTilesAsTheMainScreenDoes()
{
    for (TableFileLoad* load : TableFileLoads())
        if (System::String::ToUtf8(load->GetAssetName()) == TableFileNames::kActivityDefs)
            ReadTheDemoTableAsTheGameStartDoes(load, ListRowTableFiles::ActivityDefTableFile(ListRowTableFiles::ActivityDefDemoRows()));
    ActivityTabsMgr::DestroyInstance();
    ActivityTabsMgr::get_Instance()->Rebuild();
    const uint8_t hues[ListRowTableFiles::ActivityTileDemo::kTiles][3] = {{150, 110, 60}, {60, 120, 160}, {110, 70, 130}, {60, 130, 90}};
    for (int32_t i = 0; i < ListRowTableFiles::ActivityTileDemo::kTiles; ++i)
    {
        std::string name = ActivitySlotLineCell::kPictureFormat;
        name.replace(name.find("{0}"), 3, std::to_string(ListRowTableFiles::ActivityTileDemo::kPictures[i]));
        WriteRimmedLocalPicture(name.c_str(), 46, 36, hues[i], {230, 230, 230}, 2);
    }
    // The second tab left current by an earlier visit: the main screen's opener starts the window
    // on the first again, then opens it (the opener's own known-window check is left out: the UI
    // manager's layer table has no row for window 114 while it is not loaded).
    ActivityTabsMgr::get_Instance()->SetTab(2);
    CategoryListWindow::StartOnFirstTab();
    UIMgr::get_Instance()->OpenWindow(CategoryListWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
}
// Window 130 with its two pictures in the local folder, then, once it shows, the server's roll
// of three candidates (15/21) handed to the trio pick as its handler does.
void RollTheTrioPickOverItsPictures()
{
    WriteLocalPicture(Window130::kTopImageName, 128, 16, {60, 90, 150});
    WriteLocalPicture(Window130::kMarkerImageName, 16, 16, {200, 160, 50});
    g_EveryBench->Open(Window130::kWindowId);
    Packet reply = HandlerPacket(TrioPickMgr::kGroup, TrioPickMgr::kRollSubtype, TrioPickDemoCandidates());
    TrioPickMgr::OnCandidatesMessage(reply);
}
// Window 126 as the option menu shows it, its emblem in the local folder as the content download
// leaves it.
void ShowTheOptionMenuOverItsPicture()
{
    WriteLocalPicture(MenuListSource::kImageName, 56, 56, {80, 130, 180});
    noticeopeners::OpenTheOptionMenu();
}
// Window 113 on page 1 as window 999's button opens it, page 1's two pictures in the local folder.
void OpenTheInfoPageOverItsPictures()
{
    WriteLocalPicture(Window113::kPictureA, 380, 210, {70, 100, 140});
    WriteLocalPicture(Window113::kPictureB, 380, 210, {120, 80, 60});
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 1;
    UIMgr::get_Instance()->OpenWindow(Window113::kWindowId, args);
}
// Window 125 with its three pictures in the local folder, then, once it shows, the server's
// three opponents (15/11) handed to the challenge as its handler does; their cards are revealed,
// and the loopback world's counters fill the status, progress, number and message widgets.
void ShowTheChallengesOpponents()
{
    WriteLocalPicture(ChallengeWindow::kBackground1Picture, 128, 16, {90, 60, 120});
    WriteLocalPicture(ChallengeWindow::kFrame2Picture, 16, 16, {240, 200, 80});
    WriteLocalPicture(ChallengeWindow::kBackground2Picture, 128, 16, {60, 50, 90});
    // The character's challenge counters in the world: one of five attempts used, three of five
    // wins towards the chest, a bonus of 4, two wins in a row; and 12 of the special counter.
    g_EveryWorld->SetPairVariable(16, 1, 5);
    g_EveryWorld->SetPairVariable(28, 3, 5);
    g_EveryWorld->SetPairVariable(27, 4, 0);
    g_EveryWorld->SetPairVariable(30, 2, 0);
    g_EveryWorld->SetShortVariable(ChallengeMgr::kSpecialCounterKey, 12);
    g_EveryBench->Open(ChallengeWindow::kWindowId);
    Packet reply = HandlerPacket(ChallengeMgr::kGroup, ChallengeMgr::kOpponentsSubtype, ChallengeDemoOpponents());
    ChallengeMgr::OnOpponentsMessage(reply);
    EXPECT_TRUE(g_EveryBench->FramesUntil([] { return ChallengeMgr::get_Instance()->GetAttemptsTotal() == 5; }))
        << "the world's counters (4/106)";
}
// Window 110 as the model play's start message opens it, its three pictures (the back, the
// model's stage and the rules, the last one even: the rule lines stand on it) in the local folder.
void OpenTheModelPlayOverItsPictures()
{
    WriteLocalPicture(ModelPlayWindow::kPictureNames[0], 128, 16, {40, 50, 80});
    WriteLocalPicture(ModelPlayWindow::kPictureNames[1], 64, 64, {70, 110, 90});
    WriteLocalPicture(ModelPlayWindow::kPictureNames[2], 64, 4, {60, 52, 40});
    UIMgr::get_Instance()->OpenWindow(ModelPlayWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
}
// Window 33 as window 42's talent button opens it ([0]), over the demo talents of the leader.
void OpenTheTalentsAsTheStageMapDoes()
{
    ASSERT_TRUE(StoreTalentTreeDemoRows());
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 0;
    UIMgr::get_Instance()->OpenWindow(TalentTreeLayout::kWindowId, args);
}
// Window 42 as the main screen opens it, over the demo's stage map (the chapter-stage and stage
// tables as the player's data holds them: chapter 1 with its two sections, their stages open)
// and the sections' rows of the chapter reward table (no reward pack, no claim flag).
void OpenTheStageMapOverTheDemosChapter()
{
    const std::vector<std::vector<uint32_t>> chapters = StageMapDemoChapterRows();
    auto* chapterRows = System::ArrayOf<ChapterStageRow>::New(static_cast<int32_t>(chapters.size()));
    for (size_t i = 0; i < chapters.size(); ++i)
    {
        const std::vector<uint32_t>& r = chapters[i];
        chapterRows->At(static_cast<int32_t>(i)) = ChapterStageRow{r[0], static_cast<uint8_t>(r[1]), static_cast<uint8_t>(r[2]),
                                                                   static_cast<uint8_t>(r[3]), r[4], static_cast<uint8_t>(r[5])};
    }
    DataMgr::get_Instance()->StoreChapterStageRows(chapterRows);
    const std::vector<std::vector<uint32_t>> stages = StageMapDemoStageRows();
    auto* stageRows = System::ArrayOf<StageRow>::New(static_cast<int32_t>(stages.size()));
    for (size_t i = 0; i < stages.size(); ++i)
    {
        // The row's numbers in the table file's field order (fields past its end stay 0).
        std::vector<uint32_t> r = stages[i];
        r.resize(20, 0);
        stageRows->At(static_cast<int32_t>(i)) =
            StageRow{r[0], r[1], static_cast<uint8_t>(r[2]), static_cast<uint8_t>(r[3]), static_cast<uint8_t>(r[4]),
                     static_cast<uint16_t>(r[5]), static_cast<uint16_t>(r[6]), static_cast<uint16_t>(r[7]),
                     static_cast<uint16_t>(r[8]), static_cast<uint16_t>(r[9]), static_cast<uint8_t>(r[10]),
                     static_cast<uint8_t>(r[11]), static_cast<uint8_t>(r[12]), static_cast<uint16_t>(r[13]),
                     static_cast<uint16_t>(r[14]), static_cast<uint16_t>(r[15]), r[16], static_cast<uint16_t>(r[17]),
                     r[18], static_cast<uint8_t>(r[19])};
    }
    DataMgr::get_Instance()->StoreStageRows(stageRows);
    auto* rewards = System::ArrayOf<ChapterRewardRow>::New(2);
    rewards->At(0) = ChapterRewardRow{101, 0, 0, 0, 0, 0, 0};
    rewards->At(1) = ChapterRewardRow{102, 0, 0, 0, 0, 0, 0};
    DataMgr::get_Instance()->StoreChapterRewardRows(rewards);
    UIMgr::get_Instance()->OpenWindow(StageMapLayout::kWindowId, System::ArrayOf<int32_t>::New(0));
}
// Window 14 as the main screen's button 5 opens it once the loopback world's login filled the
// player data: the login's base record (its name and class 1) and id, the login's unit rows (4/1:
// the main unit at the world's level 12 with 12,000 experience) and the level table's row of that
// level (20,000 to the next), so that it reads "Ayla", "Lv.12  60%", 7001, "Blade class" and "No
// title yet" (the world's unit rows carry title 0).
void OpenTheProfileAfterTheLogin()
{
    const GameWorldConfig login;
    PlayerDataHandlers::Register();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetPlayerId(login.characterId);
    const std::vector<uint8_t> base = LoopbackGameWorld::BaseRecordBytes(
        login.characterId, std::u16string(login.character.begin(), login.character.end()));
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(base.size()));
    std::copy(base.begin(), base.end(), bytes->Data());
    PacketReader reader{0, bytes->GetLength(), bytes};
    PlayerBaseRecord record;
    record.Clear();
    ASSERT_TRUE(PacketCodec::Read(reader, record));
    player->SetBaseRecord(record);
    // The login's frames: items (3/1), units (4/1), progress (6/2); the unit rows alone fill
    // what this window reads.
    const std::vector<std::vector<uint8_t>> frames = LoopbackGameWorld::PlayerRowFrames(login.level, 0);
    ASSERT_GE(frames.size(), 2u);
    g_EveryServer->SendBytes(frames[1]);
    ASSERT_TRUE(g_EveryBench->FramesUntil([&] { return player->GetUnitRow(0).Level() == login.level; }));
    auto* levels = System::ArrayOf<PlayerLevelRow>::New(1);
    levels->At(0) = PlayerLevelRow{};
    levels->At(0).level = login.level;
    levels->At(0).value2 = 20000;
    levels->At(0).pairs = System::ArrayOf<LevelPairEntry>::New(PlayerLevelRow::kPairCount);
    DataMgr::get_Instance()->StorePlayerLevelRows(levels);
    StoreTheModelledCharacters();
    UIMgr::get_Instance()->OpenWindow(PlayerInfoWindow::kWindowId, nullptr);
}
// The demo's reward table as the game's start reads it (the first stage's reward pack among its
// rows), with the rows of the items the pack names: the login's items and the bonus items; the
// player's level row (the bonus figures) when the level table lacks it.
void HoldTheDemoStageRewards()
{
    for (TableFileLoad* load : TableFileLoads())
        if (System::String::ToUtf8(load->GetAssetName()) == TableFileNames::kRewards)
            ReadTheDemoTableAsTheGameStartDoes(load, FixedRowTableFiles::RewardTableFile(FixedRowTableFiles::RewardDemoRows()));
    // The item rows replace the table's: the login's rows go in again beside the bonus items'.
    StoreTheLoginItemRows();
    DataMgr* data = DataMgr::get_Instance();
    std::vector<ItemRow> rows;
    for (const ItemRow& row : *data->GetItemTable()->GetValues())
        rows.push_back(row);
    for (const FixedRowTableFiles::BonusDemoItem& item : FixedRowTableFiles::kStageBonusItems)
    {
        ItemRow& row = rows.emplace_back();
        row.Init(0);
        row.id = item.id;
        row.type = item.kind;
        row.nameText = item.nameText;
        row.value6 = 1;
    }
    auto* items = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        items->At(static_cast<int32_t>(i)) = rows[i];
    data->StoreItemRows(items);
    const uint16_t level = static_cast<uint16_t>(PlayerDataMgr::get_Instance()->GetLevel());
    PlayerLevelRow row{};
    if (!data->TryGetPlayerLevelRow(level, row))
    {
        auto* levels = System::ArrayOf<PlayerLevelRow>::New(1);
        levels->At(0) = PlayerLevelRow{};
        levels->At(0).level = level;
        levels->At(0).pairs = System::ArrayOf<LevelPairEntry>::New(PlayerLevelRow::kPairCount);
        data->StorePlayerLevelRows(levels);
    }
}
// Window 45 as window 42's stage button opens it: the first stage of the demo's stage map (the
// map's row stored the demo's chapters and stages and left window 42 loaded) with the map's
// arguments: its name and cost, its conditions from its goals' texts, its attempts, its reward
// icons and its bonus totals shown.
void OpenAStageAsTheStageMapsButtonDoes()
{
    HoldTheDemoStageRewards();
    StageMapWindow* map = nullptr;
    if (!UIMgr::get_Instance()->TryGetWindow<StageMapWindow>(StageMapLayout::kWindowId, map))
    {
        OpenTheStageMapOverTheDemosChapter();
        g_EveryBench->FramesUntil([&] { return UIMgr::get_Instance()->TryGetWindow<StageMapWindow>(StageMapLayout::kWindowId, map); });
    }
    ASSERT_NE(map, nullptr);
    // The first stage with a daily limit on one of the player's counters, two of its attempts
    // used today (the counters as the login gives them; earlier rows' counters kept).
    using L = StageDetailLayout;
    DataMgr* data = DataMgr::get_Instance();
    auto* stages = System::ArrayOf<StageRow>::New(0);
    if (data->GetStageTable() != nullptr)
    {
        std::vector<StageRow> rows;
        for (const StageRow& row : *data->GetStageTable()->GetValues())
            rows.push_back(row);
        stages = System::ArrayOf<StageRow>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
        {
            StageRow& row = stages->At(static_cast<int32_t>(i)) = rows[i];
            if (row.id == StageMapDemoStageRows().front()[0])
            {
                row.attemptCounterId = L::kDemoAttemptCounter;
                row.attemptLimit = L::kDemoAttemptLimit;
            }
        }
    }
    data->StoreStageRows(stages);
    PlayerDataMgr::get_Instance()->SetNibbleByte(L::kDemoAttemptCounter - 1, 2);
    map->OnStageClick(StageMapDemoStageRows().front()[0]);
    ASSERT_TRUE(g_EveryBench->FramesUntil([] { return EveryShownWindow<StageDetailWindow>() != nullptr; }));
    auto* window = EveryShownWindow<StageDetailWindow>();
    EXPECT_EQ(window->GetAttemptsLeft(), 3);
    auto* today = FindChildComponent<NuvraEngine::UI::Text>(window->get_gameObject(), EveryString(StageDetailWindow::kAttemptsName));
    auto* total = FindChildComponent<NuvraEngine::UI::Text>(window->get_gameObject(), EveryString(StageDetailWindow::kAttemptsTotalName));
    ASSERT_NE(today, nullptr);
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(today->get_gameObject()->get_activeSelf()) << "a limited stage shows the day's attempts";
    EXPECT_EQ(System::String::ToUtf8(today->get_text()), "Entries left 3");
    EXPECT_EQ(System::String::ToUtf8(total->get_text()), "Attempts left 3");
    auto* caption = FindChildComponent<NuvraEngine::UI::Text>(window->get_gameObject(), EveryString(StageDetailWindow::kCaptionName));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(System::String::ToUtf8(caption->get_text()), "Started");
    // The reward pack's three items in the icons (the draughts' amount shown), each icon's button
    // on; its bonus items summed into the three totals.
    System::ArrayOf<ItemCellView*>* icons = window->GetRewardSlots();
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->GetLength(), 3);
    for (int32_t i = 0; i < 3; ++i)
    {
        ASSERT_NE(icons->At(i), nullptr) << i;
        EXPECT_TRUE(icons->At(i)->root->GetComponent<NuvraEngine::UI::Button>()->get_interactable()) << i;
    }
    EXPECT_EQ(System::String::ToUtf8(icons->At(1)->amount->get_text()), "3");
    for (int32_t i = 0; i < 3; ++i)
    {
        auto* bonus = FindChildComponent<NuvraEngine::UI::Text>(window->get_gameObject(), EveryString(StageDetailWindow::kBonusNames[i]));
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(System::String::ToUtf8(bonus->get_text()), std::to_string(FixedRowTableFiles::kStageBonusItems[i].amount)) << i;
    }
}
// Window 132 over the bench's four character types (its tables choose them, one a column), as
// the window table opens it; the model table the game's start loads is there, with one model
// none of the four wears.
void ChooseAmongTheBenchsCharacters()
{
    StoreUnitListBenchUnits();
    auto* models = System::ArrayOf<ModelRow>::New(1);
    models->At(0) = ModelRow{};
    models->At(0).id = 1;
    DataMgr::get_Instance()->StoreModelRows(models);
    UIMgr::get_Instance()->OpenWindow(CharacterChoiceWindow::kWindowId, nullptr);
}
// Window 73 as the main screen's free button opens it (no arguments), over the demo's draw pools:
// pool 1's five figures (three of the top grade featured), pools 2 to 5 locked.
void OpenTheDrawPoolsAsTheMainScreenDoes()
{
    StoreDrawDemoPools();
    UIMgr::get_Instance()->OpenWindow(DrawWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
}
// Window 73 shown again as the main screen's free button shows it, over the demo's pools with pools
// 2 to 5 opened by their flags, then a tap on the tab of a kind at (x, 107) (SelectKind with the
// tab's kind), as a player picks it: that pool's two figures.
template <int X, int32_t Kind>
void PickADrawKindAsAPlayerDoes()
{
    StoreDrawDemoPools();
    UnlockDrawDemoPools();
    UIMgr::get_Instance()->OpenWindow(DrawWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(static_cast<float>(X), 107.0f);
    g_EveryBench->Frames(2);
    EXPECT_EQ(DrawPoolMgr::get_Instance()->GetSelectedTab(), Kind) << "the kind tab's tap reaches window 73";
    EXPECT_EQ(DrawPoolMgr::get_Instance()->GetPool(), Kind) << "an open pool becomes the pool drawn from";
}
// Window 131 as the function menu's workshop key opens it ([0]: the roster's first character),
// over the bench's units and a node table of three nodes for its template (the first learned).
void ShowCharacterNodesOfTheFirstUnit()
{
    StoreUnitListBenchUnits();
    StoreCharacterNodeDemoRows();
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 0;
    UIMgr::get_Instance()->OpenWindow(CharacterUpgradeWindow::kWindowId, args);
    g_EveryBench->FramesUntil([] { return EveryShownWindow<CharacterUpgradeWindow>() != nullptr; });
    g_EveryBench->Frames(2);
    auto* window = EveryShownWindow<CharacterUpgradeWindow>();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->entryList, nullptr);
    // Each visible node's line shows its name, the selected node's line its mark.
    std::vector<std::string> names;
    auto* cells = window->entryList->GetComponentsInChildren<CharacterNodeLineCell>();
    for (int32_t i = 0; i < cells->GetLength(); ++i)
        if (cells->At(i)->GetShownLine() >= 0 && cells->At(i)->nameText != nullptr)
            names.push_back(System::String::ToUtf8(cells->At(i)->nameText->get_text()));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Iron Stance", "Swift Step", "War Cry"}));
}
// Then a tap on the second node's line, as a player picks a node: the node is chosen and the
// window shows it.
void PickTheSecondNodeAsAPlayerDoes()
{
    ShowCharacterNodesOfTheFirstUnit();
    g_EveryBench->Tap(225.0f, 173.0f);
    g_EveryBench->Frames(2);
    auto* window = EveryShownWindow<CharacterUpgradeWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CharacterUpgradeMgr::get_Instance()->GetSelectedIndex(), 1) << "the line's tap selects its node";
    ASSERT_NE(window->nameText, nullptr);
    EXPECT_EQ(System::String::ToUtf8(window->nameText->get_text()), "Swift Step");
}
// Window 25 as window 16's function menu opens it ([0]), over the bench's units and refine
// targets: the loopback world answers the targets it offers (4/31), the apply's price (action 28)
// and the refine count (pair variable 29, 3 of 15 used); the targets' names show once they came,
// and a free draw (4/30) shows the next ones.
void RefineTheFirstUnitAsTheMenuDoes()
{
    EntryTrainingHandlers::Register();
    PaidActionMgr::RegisterHandlers();
    PlayerVarMgr::RegisterHandlers();
    StoreUnitListBenchUnits();
    // The first unit's refined stats: its guard at the type's maximum, the others below theirs.
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow first = player->GetUnitRow(0);
    const uint16_t refined[PlayerRow::kValueCount] = {150, UnitListLayout::kRefineMaxima[1], 40, 0, 95};
    std::copy(std::begin(refined), std::end(refined), first.valuesA);
    player->StoreUnit(0, first);
    RefineTargetTable::Store(RefineBenchTargets());
    g_EveryWorld->SetPairVariable(UnitRefineWindow::kRenewKey, 3, 15);
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 0;
    UIMgr::get_Instance()->OpenWindow(UnitRefineWindow::kWindowId, args);
    const auto named = [] {
        auto* window = EveryShownWindow<UnitRefineWindow>();
        NuvraEngine::UI::Text* last = window != nullptr && window->targetNameTexts != nullptr ? window->targetNameTexts->At(2) : nullptr;
        return last != nullptr && System::String::ToUtf8(last->get_text()) != "" && window->GetApplyCost() != 0;
    };
    EXPECT_TRUE(g_EveryBench->FramesUntil(named)) << "the world's targets and the apply's price";
    auto* window = EveryShownWindow<UnitRefineWindow>();
    if (window == nullptr)
        return;
    for (int32_t i = 0; i < UnitRefineWindow::kOptionCount; ++i)
        EXPECT_EQ(window->GetOfferedId(i), LoopbackGameWorld::kRefineTargets[i]);
    EXPECT_EQ(System::String::ToUtf8(window->targetNameTexts->At(0)->get_text()), "Marrow Knight");
    EXPECT_EQ(window->GetRefinesUsed(), 3);
    // Each stat against its type's maximum, the one at its maximum in the other colour.
    ASSERT_NE(window->statTexts, nullptr);
    const std::string might = System::String::ToUtf8(window->statTexts->At(0)->get_text());
    const std::string guard = System::String::ToUtf8(window->statTexts->At(1)->get_text());
    EXPECT_NE(might.find("150"), std::string::npos) << might;
    EXPECT_NE(might.find("/ 240"), std::string::npos) << might;
    EXPECT_NE(guard.find("/ 200"), std::string::npos) << guard;
    // The value's colour markup: up to the first '>' after the stat's name.
    const auto markup = [](const std::string& line) { return line.substr(line.find(' '), line.find('>') - line.find(' ')); };
    EXPECT_NE(markup(might), markup(guard)) << might << " | " << guard << ": below and at the maximum coloured apart";
    // A free draw: the world moves every target on to its next key and the names follow.
    window->Renew(false);
    EXPECT_TRUE(g_EveryBench->FramesUntil([window] { return window->GetOfferedId(0) == 2; })) << "the draw's new targets";
    EXPECT_EQ(window->GetOfferedId(2), 1);
    EXPECT_EQ(System::String::ToUtf8(window->targetNameTexts->At(0)->get_text()), "Fen Archer");
}
// Window 60 on its chains' tab ([1]) as the panel's second control opens it, over the table's two
// event chains (the first step's three reward pictures) and the player's lineups as the loopback
// world hands them (4/12): the active lineup's two members, the bench's units of slots 0 and 1, in
// the team strip.
void ListEventChainsAsThePanelDoes()
{
    StoreTimedEventDemoRows();
    StoreUnitListBenchUnits();
    PlayerDataHandlers::Register();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    g_EveryServer->SendBytes(g_EveryWorld->LineupsFrame());
    // The active lineup's first place (its slot and cell) as the game stores it once the frame is in.
    const uint8_t active = g_EveryWorld->GetActiveLineup();
    const std::vector<uint8_t> lineup = g_EveryWorld->GetLineup(active);
    ASSERT_EQ(lineup.size(), size_t(LoopbackGameWorld::kLineupBytes));
    const uint16_t first = static_cast<uint16_t>(lineup[4] | (lineup[5] << 8));
    ASSERT_TRUE(g_EveryBench->FramesUntil(
        [&] { return player->GetCurrentFormationIndex() == active && player->GetFormationEntry(active, 0) == first; }));
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 1;
    UIMgr::get_Instance()->OpenWindow(Window60::kWindowId, args);
    ASSERT_TRUE(g_EveryBench->FramesUntil([] { return EveryShownWindow<Window60>() != nullptr; }));
    auto* window = EveryShownWindow<Window60>();
    ASSERT_TRUE(window->spriteStrip != nullptr && window->teamStrip != nullptr);
    int pictures = 0;
    for (int32_t i = 0; i < window->spriteStrip->GetLength(); ++i)
        pictures += window->spriteStrip->At(i)->get_gameObject()->get_activeSelf() ? 1 : 0;
    int members = 0;
    for (int32_t i = 0; i < window->teamStrip->GetLength(); ++i)
        members += window->teamStrip->At(i).background->get_gameObject()->get_activeSelf() ? 1 : 0;
    EXPECT_EQ(pictures, 3) << "the first step's reward list holds three items";
    EXPECT_EQ(members, 2) << "the active lineup holds two members";
}
// Window 60 on its stage entries' tab as the panel's first control opens it (no arguments), over
// the demo's two stage entries; the player's use counters as the login gives them (the first timed
// event's entry used once, as window 48's openers have it, and one of the first stage entry's three
// tries) and the first entry's stage 1 cleared. Its first entry is open (its opening time long
// past): a tap on the enter button opens the stage panel, as a player enters.
void EnterTheStagesAsThePanelDoes()
{
    StoreStageEntryDemoRows();
    auto* counters = System::ArrayOf<uint8_t>::New(CellWindowLayout::kStageEntryCounter);
    counters->At(0) = 1;
    counters->At(CellWindowLayout::kStageEntryCounter - 1) = 1;
    PlayerDataMgr::get_Instance()->LoadNibbleBytes(counters->Data(), counters->GetLength());
    constexpr int32_t kFlag = CellWindowLayout::kFirstStageClearFlag - 1;
    auto* stageFlags = System::ArrayOf<uint8_t>::New(kFlag / 8 + 1);
    stageFlags->At(kFlag / 8) = uint8_t(1 << (kFlag % 8));
    PlayerDataMgr::get_Instance()->SetFlagSet2(stageFlags);
    UIMgr::get_Instance()->OpenWindow(Window60::kWindowId, System::ArrayOf<int32_t>::New(0));
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(716.0f, 574.0f);
    g_EveryBench->Frames(2);
    auto* window = EveryShownWindow<Window60>();
    EXPECT_TRUE(window != nullptr && window->GetTab() == 0 && window->stagePanel->get_activeSelf())
        << "the enter button's tap opens the stage panel";
}
// Window 116 as window 101's world button opens it: its list (found by its name) holds the three
// worlds two to a line.
void PickAWorldAsWindow101Does()
{
    noticeopeners::PickAWorld();
    ASSERT_TRUE(g_EveryBench->FramesUntil([] { return EveryShownWindow<PickListWindow>() != nullptr; }));
    LoopScrollList* list = EveryShownWindow<PickListWindow>()->GetList();
    ASSERT_NE(list, nullptr) << "the window finds its list";
    EXPECT_EQ(list->GetLineCount(), 2);
}
// Window 8 as the world scene's entry shows the heads-up windows (8, 49 and 51).
void ShowTheHudAsTheSceneDoes()
{
    UIMgr::get_Instance()->ShowHudWindows(false);
}
// Window 101 as the title stage shows it: the server list holds the loopback world's address
// (the bench's server) under its name, that server chosen.
void ShowTheLoginAsTheTitleStageDoes()
{
    auto* servers = System::ArrayOf<ServerRow>::New(1);
    servers->At(0) = ServerRow{4, 0, EveryString("Harbour Deep"), EveryString("127.0.0.1")};
    DataMgr::get_Instance()->StoreServerRows(servers);
    PlayerDataMgr::get_Instance()->SetSelectedServer(4);
    UIMgr::get_Instance()->OpenWindow(CreationLayout::kLoginId, System::ArrayOf<int32_t>::New(0));
}
// Window 102 as the login's reply for a new account opens it: the quick start asks the loopback
// world for an account (1/80), the issued account logs in (1/71) and the world answers that it
// has no character yet (result 3). The opening switches gender A and class 0 on, so the class
// description reads "Knight of the vale".
void CreateARoleAsTheLoginsReplyDoes()
{
    Group1Handlers::Register();
    SessionMgr::get_Instance()->DoQuickStart();
    g_EveryBench->FramesUntil([&] { return LoginMgr::get_Instance()->HasIssuedCredentials(); });
    NetClient::SetStateFlag(0);
    SessionMgr::get_Instance()->DoLogin();
}
// Window 21 as the main screen's function button opens it ([1, 0]), the player at the loopback
// world's character level (12): three functions open, the four from level 17 on locked.
void OpenTheFunctionsAsTheMainScreenDoes()
{
    PlayerDataMgr::get_Instance()->SetMainLevel(GameWorldConfig{}.level);
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 1;
    args->At(1) = 0;
    UIMgr::get_Instance()->OpenWindow(FeatureMenuWindow::kWindowId, args);
}
// The loopback world's three login items (a blade, a stack of tonics, a shield) in the item
// table as the demo data's item table has them, named by the table's rows, and a material of the
// bench's own (sea glass, kind 151).
void StoreTheLoginItemRows()
{
    constexpr uint16_t ids[4] = {kGrantedItems[0], kGrantedItems[1], kGrantedItems[2], kBenchMaterial};
    constexpr uint8_t kinds[4] = {101, 116, 110, 151};
    constexpr uint8_t grades[4] = {3, 2, 4, 1};
    constexpr uint8_t countCaps[4] = {1, 99, 1, 99};
    auto* rows = System::ArrayOf<ItemRow>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        rows->At(i).Init(0);
        rows->At(i).id = ids[i];
        rows->At(i).type = kinds[i];
        rows->At(i).grade = grades[i];
        rows->At(i).value6 = 1;
        rows->At(i).value8 = countCaps[i];
        rows->At(i).nameText = kLoopbackItemNameTexts + ids[i];
    }
    DataMgr::get_Instance()->StoreItemRows(rows);
}
// Window 89 as an item dialog opens it over the login items' rows: its grid's first line shows
// the dialog's two items, each with its icon and amount.
void AskAboutTheLoginItems()
{
    StoreTheLoginItemRows();
    noticeopeners::AskAboutItems();
    // The line's four displays: the first two show the items, the two past them are hidden.
    const auto shownDisplays = [] {
        auto* prompt = EveryShownWindow<ItemPromptWindow>();
        if (prompt == nullptr)
            return -1;
        int32_t shown = 0;
        auto* lines = prompt->get_gameObject()->GetComponentsInChildren<ItemPageCell>(false);
        for (int32_t i = 0; i < lines->GetLength(); ++i)
            for (int32_t d = 0; lines->At(i)->GetDisplays() != nullptr && d < lines->At(i)->GetDisplays()->GetLength(); ++d)
                shown += lines->At(i)->GetDisplays()->At(d)->GetRoot()->get_activeSelf() ? 1 : 0;
        return shown;
    };
    g_EveryBench->FramesUntil([&] { return shownDisplays() == 2; });
    EXPECT_EQ(shownDisplays(), 2) << "the grid shows the dialog's two items";
    auto* prompt = EveryShownWindow<ItemPromptWindow>();
    auto* scroll = prompt != nullptr ? prompt->get_gameObject()->GetComponentInChildren<NuvraEngine::UI::ScrollRect>() : nullptr;
    EXPECT_TRUE(scroll != nullptr && !scroll->get_enabled()) << "two items do not scroll the grid";
}
// The bag holding what the world's login gives (a blade, five tonics, a shield) and three sea
// glasses in places 1 to 4, its capacity twenty places.
void HoldTheLoginItems()
{
    StoreTheLoginItemRows();
    constexpr uint16_t kIds[4] = {kGrantedItems[0], kGrantedItems[1], kGrantedItems[2], kBenchMaterial};
    constexpr uint8_t kHeld[4] = {1, 5, 1, 3};
    for (int32_t i = 0; i < 4; ++i)
    {
        PlayerRowRecord held = PlayerRowRecord::NewRow();
        held.id = kIds[i];
        held.byteA = kHeld[i];
        BagMgr::get_Instance()->CreateAndPut(held, static_cast<uint16_t>(i + 1));
    }
    PlayerDataMgr::get_Instance()->SetBagCapacity(20);
}
// Window 71 as the main screen's bag button opens it ([0]: the bag itself), over the login items.
void OpenTheBagAsTheMainScreenDoes()
{
    HoldTheLoginItems();
    g_EveryBench->Open(BagWindow::kWindowId, {0});
}
// Window 71 as the main screen opens it, then its category strip unfolded by a tap on its head,
// as a player opens it: the eight buttons stand one above the other.
void UnfoldTheBagsCategoriesAsAPlayerDoes()
{
    g_EveryBench->Open(BagWindow::kWindowId, {0});
    g_EveryBench->Frames(2);
    g_EveryBench->Tap(30.0f, 545.0f);
    g_EveryBench->Frames(12);
    auto* bag = EveryShownWindow<BagWindow>();
    EXPECT_TRUE(bag != nullptr && bag->IsStripExpanded()) << "the head's tap unfolds the strip";
}
// Then the equipment part of kind 110 picked by a tap on its button in the unfolded strip (the
// strip stays unfolded while the window is hidden), as a player picks a category: the strip
// folds over its head again and the list holds that part's entries alone (the shield).
void PickABagCategoryAsAPlayerDoes()
{
    g_EveryBench->Open(BagWindow::kWindowId, {0});
    g_EveryBench->Frames(2);
    auto* bag = EveryShownWindow<BagWindow>();
    ASSERT_TRUE(bag != nullptr && bag->IsStripExpanded()) << "the strip is still unfolded";
    g_EveryBench->Tap(30.0f, 261.0f);
    g_EveryBench->Frames(12);
    EXPECT_FALSE(bag->IsStripExpanded()) << "a category's tap folds the strip";
    BagMgr* entries = BagMgr::get_Instance();
    TableEntryRecord* only = nullptr;
    EXPECT_EQ(entries->GetCandidateCount(), 1) << "the category lists its part's entries";
    EXPECT_TRUE(entries->TryGetCandidate(0, only) && only->get_Id() == kGrantedItems[2]) << "the shield, kind 110";
}
// A grant of the login items (3/100) of a kind, pushed by the world.
void GrantTheLoginItems(uint8_t kind)
{
    GrantHandlers::Register();
    StoreTheLoginItemRows();
    // The grant's body: its kind, the count, then each item's id (16 bits) and amount (32 bits),
    // little-endian as the world writes them.
    std::vector<uint8_t> grant = {kind, 3};
    for (int32_t i = 0; i < 3; ++i)
    {
        const uint32_t amount = static_cast<uint32_t>(5 * (i + 1));
        for (int32_t shift = 0; shift < 16; shift += 8)
            grant.push_back(static_cast<uint8_t>(kGrantedItems[i] >> shift));
        for (int32_t shift = 0; shift < 32; shift += 8)
            grant.push_back(static_cast<uint8_t>(amount >> shift));
    }
    g_EveryServer->SendFrame(3, 100, grant);
}
template <class Row>
System::ArrayOf<Row>* TableFileRows(const char* table, const std::vector<uint8_t>& file);
// The loading screen's hint lines (the window picks one of its hint ids at random once the
// tables are in): our own five hints, in turn over the ids.
std::vector<std::pair<uint32_t, std::u16string>> EveryLoadingHintRows()
{
    const std::u16string hints[5] = {u"Units rest between battles: train them while they wait.",
                                     u"A set's bonus grows with every piece worn.",
                                     u"Legions share their rewards with every member who signed up.",
                                     u"The market's listings end at the time shown under them.",
                                     u"Daily tasks renew at midnight on the server's clock."};
    std::vector<std::pair<uint32_t, std::u16string>> rows;
    for (int32_t id = LoadingWindow::kHintFirstId; id < LoadingWindow::kHintEndId; ++id)
        rows.emplace_back(static_cast<uint32_t>(id), hints[(id - LoadingWindow::kHintFirstId) % 5]);
    return rows;
}
// The data manager's load state as its start-up routine leaves it (its field by name): the
// loading window reads the tables' pictures once the tables are in.
void SetEveryTablesLoaded(bool loaded)
{
    DataMgr* data = DataMgr::get_Instance();
    const Runtime::Field* field = Runtime::ClassOf<DataMgr>()->FindField("tablesLoaded");
    ASSERT_NE(field, nullptr);
    *reinterpret_cast<bool*>(reinterpret_cast<char*>(data) + field->GetOffset()) = loaded;
}
// Window 4 as a battle's start opens it (no arguments), the loading sources installed as the
// game's start-up installs them: before the tables are in it shows the default picture, which
// the picture cache loads from the game's resources, served here by the test's picture bundle
// (a plain white picture, so the image draws its own colour).
std::optional<PictureBundle> g_EveryPictures;
void ShowTheLoadingScreenAsABattleStartDoes()
{
    InstallLoadingSources();
    g_EveryPictures.emplace();
    g_EveryPictures->AddResourcePicture(LoadingWindow::kDefaultPicture);
    UIMgr::get_Instance()->OpenWindow(LoadingWindow::kWindowId, nullptr);
}
// The same once the tables are in: the demo's loading table (its file as the demo's table bundle
// ships it) read by the game's loader and stored as the start-up stores it, and the data
// manager's load state as the start-up leaves it. The window shows one of the table's pictures,
// which the picture cache loads from the game's bundles (served by the test's picture bundle).
void ShowADemoLoadingPictureAsABattleStartDoes()
{
    std::vector<uint8_t> file;
    for (const auto& [name, bytes] : TableFolder::BundleAssets(1))
        if (name == "DataTable31")
            file = bytes;
    ASSERT_FALSE(file.empty()) << "the demo's bundle ships the loading table";
    auto* rows = TableFileRows<LoadingScreenRow>("DataTable31", file);
    ASSERT_NE(rows, nullptr);
    ASSERT_GT(rows->GetLength(), 0);
    DataMgr* data = DataMgr::get_Instance();
    data->StoreLoadingScreenRows(rows);
    SetEveryTablesLoaded(true);
    InstallLoadingSources();
    g_EveryPictures.emplace();
    PictureBundle::Asked().clear();
    UIMgr::get_Instance()->OpenWindow(LoadingWindow::kWindowId, nullptr);
    g_EveryBench->FramesUntil([] { return !PictureBundle::Asked().empty(); });
    ASSERT_EQ(PictureBundle::Asked().size(), 1u) << "one of the table's pictures";
    EXPECT_EQ(PictureBundle::Asked().front().rfind(LoadingWindow::kPicturePrefix, 0), 0u) << PictureBundle::Asked().front();
}
// The roster the opener set up, as the server's 4/1 reply brings it after a login: the rows leave
// the player's table and come back through the game's handler, which marks the player's data
// ready and computes every unit's stats (the unit detail's values).
void SendTheRosterAsTheLoginDoes()
{
    PlayerDataHandlers::Register();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    FrameWriter roster;
    std::vector<std::pair<uint16_t, PlayerRow>> rows;
    for (int32_t slot = 0; slot < player->GetUnitCount(); ++slot)
        if (player->GetUnitRow(slot).dataId != 0)
            rows.emplace_back(static_cast<uint16_t>(slot), player->GetUnitRow(slot));
    roster.PutUInt16(player->GetUnitCount()).PutUInt16(static_cast<uint16_t>(rows.size()));
    for (const auto& [slot, row] : rows)
    {
        uint8_t bytes[PlayerRow::kWireSize];
        row.Write(bytes);
        roster.PutUInt16(slot).PutBytes(std::vector<uint8_t>(bytes, bytes + PlayerRow::kWireSize));
    }
    player->AllocateUnits();
    g_EveryServer->SendBytes(roster.Frame(PlayerDataHandlers::kGroup, 1));
    EXPECT_TRUE(g_EveryBench->FramesUntil([player] { return player->GetUnitRow(0).dataId != 0; })) << "the roster's 4/1";
    EXPECT_TRUE(player->IsReady()) << "the roster marks the player's data ready";
}
// The shown window 22's unit detail: each of its six values computed (none 0).
void ExpectTheUnitDetailsStats()
{
    const auto values = [] {
        std::vector<std::string> shown;
        UnitUpgradeWindow* window = nullptr;
        if (!UIMgr::get_Instance()->TryGetWindow(UnitUpgradeLayout::kWindowId, window) || window->attributeRows == nullptr)
            return shown;
        for (int32_t i = 0; i < window->attributeRows->GetLength(); ++i)
            if (auto* text = window->attributeRows->At(i).valueText)
                shown.push_back(System::String::ToUtf8(text->get_text()));
        return shown;
    };
    EXPECT_TRUE(g_EveryBench->FramesUntil([&] { return values().size() == 6; })) << "the unit detail's six values";
    for (const std::string& value : values())
        EXPECT_NE(value, "0") << "a unit detail value the roster's arrival computes";
}
// Window 22 on its star tab as window 16's function menu opens it ([2, 0]) over the player's own
// unit, chosen in window 16: the bench's units with the player's own at star 2 (its row as the
// world sends it), the table bundle's star-up requirements (for star 3: another unit of its type,
// four tonics, a blade and a shield), the login items in the item table and the bag holding what
// the world's login gives (a blade, five tonics, a shield).
// Window 22 opened from the main screen's menu on a mode ([mode, 0]): opening it under the top
// window would go back to it with its earlier arguments instead.
void OpenTheUpgradeOnAMode(int32_t mode)
{
    UIMgr::get_Instance()->BackToMain();
    g_EveryBench->Frames(1);
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = mode;
    args->At(1) = 0;
    UIMgr::get_Instance()->OpenWindow(UnitUpgradeLayout::kWindowId, args);
}
// Window 22 as window 16's function menu opens it on the level tab ([0, 0]) over the second
// unit (level 15, below the player's level 20), with the level table's row of level 15.
void LevelUpTheSecondUnitAsTheMenuDoes()
{
    StoreUnitListBenchUnits();
    LevelRecord level{};
    level.level = 15;
    level.requiredAmount = 340;
    EntryRuleTables::get_Instance()->StoreLevels(&level, 1);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow own = player->GetUnitRow(0);
    own.valueA = 20;
    player->StoreUnit(0, own);
    SendTheRosterAsTheLoginDoes();
    EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 0, 0);
    EntryListMgr::get_Instance()->SetSelectedRow(1);
    OpenTheUpgradeOnAMode(0);
    ExpectTheUnitDetailsStats();
}
// The title ladder's first steps of the player's own unit (titles 100 to 102): the untitled
// start, then two titles of tiers 1 and 2, each asking for tonics, a blade, a shield and another
// unit of the same type, their bonuses.
constexpr uint32_t kEveryTitleNames = 922100;
EveryTextRows TitleLadderTextRows()
{
    return {{TitleUpTab::kNoTitleText, u"No title yet"},
            {TitleUpTab::kTierTextBase + 1, u"Bronze"},
            {TitleUpTab::kTierTextBase + 2, u"Silver"},
            {kEveryTitleNames + 101, u"Gate Warden"},
            {kEveryTitleNames + 102, u"Key Keeper"}};
}
// Window 22 the same way on the title tab ([1, 0]) over the player's own unit, still untitled
// (title 1), the next title (101) asking for its materials.
void TitleUpTheOwnUnitAsTheMenuDoes()
{
    StoreUnitListBenchUnits();
    HoldTheLoginItems();
    std::vector<StageRecord> titles;
    for (uint8_t stage = 101; stage <= 102; ++stage)
    {
        StageRecord title{};
        title.stage = stage;
        title.tier = static_cast<uint8_t>(stage - 100);
        title.nameTextId = kEveryTitleNames + stage;
        title.requiredLevel = 10;
        title.requirements[0] = EntryRequirement{302, static_cast<uint8_t>(2 * title.tier), 0};
        title.requirements[1] = EntryRequirement{301, 1, 0};
        title.requirements[2] = EntryRequirement{310, 1, 0};
        title.requirements[3] = EntryRequirement{0xFFFF, 1, 0};
        title.bonuses[0] = StageBonus{9, 0, static_cast<uint16_t>(40 * title.tier)};
        title.bonuses[1] = StageBonus{6, 0, static_cast<uint16_t>(25 * title.tier)};
        titles.push_back(title);
    }
    EntryRuleTables::get_Instance()->StoreStages(titles.data(), static_cast<int32_t>(titles.size()));
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow own = player->GetUnitRow(0);
    own.valuesB[3] = 1;
    player->StoreUnit(0, own);
    SendTheRosterAsTheLoginDoes();
    EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 0, 0);
    EntryListMgr::get_Instance()->SetSelectedRow(0);
    OpenTheUpgradeOnAMode(1);
    ExpectTheUnitDetailsStats();
}
void StarUpTheOwnUnitAsTheMenuDoes()
{
    StoreUnitListBenchUnits();
    const std::vector<GradeRequirementRecord> steps = GradeRequirementDemoRows();
    EntryRuleTables::get_Instance()->StoreGradeRequirements(steps.data(), static_cast<int32_t>(steps.size()));
    HoldTheLoginItems();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow own = player->GetUnitRow(0);
    own.status = 2;
    player->StoreUnit(0, own);
    SendTheRosterAsTheLoginDoes();
    EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 0, 0);
    EntryListMgr::get_Instance()->SetSelectedRow(0);
    // The star steps' prices from a fresh price list (an earlier row's unanswered request would
    // take the first reply).
    PaidActionMgr::get_Instance()->Reset();
    PaidActionMgr::RegisterHandlers();
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 2;
    args->At(1) = 0;
    UIMgr::get_Instance()->OpenWindow(UnitUpgradeLayout::kWindowId, args);
    const auto tab = [] {
        auto* window = EveryShownWindow<UnitUpgradeWindow>();
        return window != nullptr ? static_cast<StarUpTab*>(window->GetTab(UnitUpgradeMode::Star)) : nullptr;
    };
    EXPECT_TRUE(g_EveryBench->FramesUntil([&] { return tab() != nullptr && tab()->GetStarCost(1) != 0; }))
        << "the world's prices of the star steps";
    StarUpTab* page = tab();
    if (page == nullptr)
        return;
    EXPECT_EQ(page->GetStarCost(0), 800u);
    EXPECT_EQ(page->GetStarCost(5), 4800u);
    // The prices fill the tab's table without a redraw: the player coming back to the window sees
    // the step's price (the known prices answer the new enter's request at once).
    OpenTheUpgradeOnAMode(2);
    const auto shown = [&] {
        StarUpTab* again = tab();
        return again != nullptr && again->costText != nullptr && System::String::ToUtf8(again->costText->get_text()) == "1600";
    };
    EXPECT_TRUE(g_EveryBench->FramesUntil(shown)) << "star 2's step, action 113";
    ExpectTheUnitDetailsStats();
}
EveryTextRows GrantedItemTextRows()
{
    return {{kLoopbackItemNameTexts + 301, u"Iron Blade"}, {kLoopbackItemNameTexts + 302, u"Tonic"},
            {kLoopbackItemNameTexts + 310, u"Oak Shield"}, {kLoopbackItemNameTexts + kBenchMaterial, u"Sea Glass"},
            {kLoopbackItemNameTexts + ShopDemoGoods::kPaidGoodsItem, u"Gem Pouch"},
            {20181, u"Items gained"}};
}
// Window 6 as a grant of kind 12 opens it: the three items in the reward list under its title (no
// overlay, no effect); the cells pop in one after another.
void ShowRewardsAsAGrantDoes() { GrantTheLoginItems(12); }
// Window 9 as a grant of kind 13 opens it: "+<amount> <name>" rising for each item, one after
// another.
void FloatTheGrantAsItArrives() { GrantTheLoginItems(13); }
// The player's slot items: items 1 (quality 3, group 5, two attributes) and 2 (quality 2, group
// 7) of the attachable kind, four copies of the first and one of the second among the player's
// item rows.
void HoldTheSlotItems()
{
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(i + 1);
        items->At(i).type = LineupMgr::kAttachableKind;
        items->At(i).grade = static_cast<uint8_t>(3 - i);
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    const ItemGroupKeyRow keys[] = {{1, 5}, {2, 7}};
    AffinityTables::get_Instance()->StoreItemGroupKeys(keys, 2);
    ItemGroupRecord five{};
    five.key = 5;
    five.attributes[0] = ItemAttribute{1, 5, 10, 3};
    five.attributes[1] = ItemAttribute{2, 30, 15, 3};
    ItemGroupRecord seven{};
    seven.key = 7;
    const ItemGroupRecord groups[] = {five, seven};
    ItemGroupTable::get_Instance()->StoreGroups(groups, 2);
    const uint16_t ids[] = {1, 1, 2, 1, 1};
    for (int32_t i = 0; i < 5; ++i)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = ids[i];
        row.byteD = static_cast<uint8_t>(i % 3);
        row.pair[0] = static_cast<uint16_t>(i % 2);
        row.pair[1] = static_cast<uint16_t>(20 * i);
        PlayerDataMgr::get_Instance()->SetItemRow(i, row);
    }
}
// Window 31 as window 28's stage-up button opens it, over the player's slot items: the first
// target picked, the action's price asked.
void StageUpAsWindow28Does()
{
    LineupHandlers::Register();
    HoldTheSlotItems();
    UIMgr::get_Instance()->OpenWindow(SlotItemLayout::kStageUpWindowId, System::ArrayOf<int32_t>::New(0));
}
// Window 39 as a slot of window 13 opens it ([2, skill 12, level 7]), the skill in the skill table.
void ShowASlotsSkillAsWindow13Does()
{
    auto* skills = System::ArrayOf<SkillRow>::New(2);
    const uint16_t ids[] = {1, 12};
    for (int32_t i = 0; i < 2; ++i)
    {
        SkillRow& skill = skills->At(i);
        skill.Init(0);
        skill.id = ids[i];
        skill.nameText = 1000u + ids[i];
        skill.extraText = 2000u + ids[i];
        skill.category = 3;
        skill.value10 = 6;
        // An ability icon the demo's sprite lists draw ("icon_2").
        skill.iconNumber = 2;
    }
    DataMgr::get_Instance()->StoreSkillRows(skills);
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->At(0) = 2;
    args->At(1) = 12;
    args->At(2) = 7;
    UIMgr::get_Instance()->OpenWindow(SlotItemLayout::kDetailWindowId, args);
}
// The rows of a table file as the game's loader reads them.
template <class Row>
System::ArrayOf<Row>* TableFileRows(const char* table, const std::vector<uint8_t>& file)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(file.size()));
    std::copy(file.begin(), file.end(), bytes->Data());
    return static_cast<System::ArrayOf<Row>*>(TableLoaders::Find(table)->load(bytes));
}
// The rows of the demo's table (its file as the demo data writes it) as the game's loader reads them.
template <class Row>
System::ArrayOf<Row>* DemoTableRows(const char* table, const std::vector<std::vector<uint32_t>>& rows)
{
    return TableFileRows<Row>(table, TableFolder::TableOfRows(table, rows));
}
// Window 80 as the main screen's shop button opens it: page group 1, its first page ([1, 1, 0]),
// over the demo's goods (its goods table as the demo data writes it, without the bundle's
// generated rows) and their items' rows as the demo's item table has them (the worn blade 301,
// the gem pouch 303): the list shows the two goods under its header.
void OpenTheShopAsTheMainScreenDoes()
{
    // The goods' items and the currency the first goods cost (cost type 1, item 1), whose icon
    // the price shows.
    constexpr uint16_t ids[3] = {ShopDemoGoods::kDemoGoodsItem, ShopDemoGoods::kPaidGoodsItem, 1};
    constexpr uint8_t kinds[3] = {101, 116, 116};
    constexpr uint8_t countCaps[3] = {1, 99, 99};
    auto* items = System::ArrayOf<ItemRow>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = ids[i];
        items->At(i).type = kinds[i];
        items->At(i).grade = 3;
        items->At(i).value6 = 1;
        items->At(i).value8 = countCaps[i];
        items->At(i).nameText = kLoopbackItemNameTexts + ids[i];
    }
    DataMgr* data = DataMgr::get_Instance();
    data->StoreItemRows(items);
    data->StoreFeatureListRows(TableFileRows<FeatureListRow>("DataTable39", ShopDemoGoodsTable(0)));
    ASSERT_EQ(data->GetFeatureListRow(ShopDemoGoods::kDemoGoods).itemId, ShopDemoGoods::kDemoGoodsItem)
        << "the demo's goods table reads back";
    Window80Mgr::get_Instance()->OpenPageWith(1, 1, 0);
    EXPECT_TRUE(g_EveryBench->FramesUntil([] { return ShowsTextsBeginningWith<ShopWindow>({"Iron Blade", "Gem Pouch"}); }))
        << "the goods' cells show their items' names";
}
// The loopback world's map (1) for window 41, as the demo ships its map, scene settings and
// arrival tables (read by the game's loaders, stored as the start-up stores them): its record
// names the harbour, its scene settings allow the area view (flag 6), its world-map scene is 1
// (the demo's first world-map point, beside the second); the scene is an open world's (its grid
// map) and lists two marked areas (the gate and the market), which the marker list shows.
// Window 41 is loaded with it.
void PrepareTheDemoMap()
{
    DataMgr* data = DataMgr::get_Instance();
    data->StoreMapRows(DemoTableRows<MapRow>("DataTable05", MapDemoMapRows()));
    data->StoreMapSceneRows(DemoTableRows<MapSceneRow>("DataTable06", MapDemoSceneRows()));
    data->StoreArrivalPointRows(DemoTableRows<ArrivalPointRow>("DataTable18", MapDemoArrivalRows()));
    const MapRow map = data->FindMapRow(GameWorldConfig{}.map);
    ASSERT_EQ(map.id, GameWorldConfig{}.map) << "the demo ships the loopback world's map";
    SceneMgr::get_Instance()->SetSceneRecord(map);
    // Entered as the game enters it: an open world's grid map (its record's kind).
    SceneMgr::get_Instance()->SetSceneKind(SceneMgr::KindOfRecord(map));
    const std::vector<MapPointRecord> points = FixedRowTableFiles::MapPointDemoRows();
    auto* pointRows = System::ArrayOf<MapPointRecord>::New(static_cast<int32_t>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        pointRows->At(static_cast<int32_t>(i)) = points[i];
    ActivityTables::get_Instance()->StoreMapPoints(pointRows);
    const AreaRecord gate{1, 0, 0, 15000, 18000, 21000, 24000, 1, MapLayout::kDemoGateNameText};
    const AreaRecord market{2, 0, 0, 26000, 12000, 32000, 17000, 1, MapLayout::kDemoMarketNameText};
    SceneAreaMgr::get_Instance()->CreateArea(gate);
    SceneAreaMgr::get_Instance()->CreateArea(market);
    // The harbour's grid cells, a block of four by four, as the per-map routine stores the map's
    // cell table (the demo ships none for its maps: these rows are the table's own).
    auto* cells = System::ArrayOf<MapCellRow>::New(16);
    for (int32_t i = 0; i < 16; ++i)
        cells->At(i) = MapCellRow{static_cast<uint16_t>((1 + i / 4) * 100 + 1 + i % 4), 0, 0, 0, static_cast<uint8_t>(1 + i % 5), 0};
    data->StoreDataTable02(cells);
    // The map's marker sources as the scene's class registration hands them over (a test of the
    // map window alone puts in its own and takes them away).
    InstallMapMarkerSources();
    // The game loads the map with the scene (opened without a purpose it goes back at once).
    g_EveryBench->Open(MapLayout::kWindowId);
}
// Window 41 as the waypoint list's map button opens it for the area view.
void OpenTheAreaMapAsTheWaypointListDoes()
{
    PrepareTheDemoMap();
    WaypointMgr::OpenMap(WaypointMgr::kAreaPurpose);
}
// Window 41 as the main screen's world-map action opens it for the waypoint view: the world map
// with the selection, which carries the player's portrait (the second set's here, the player's
// portrait flag set), as the show sets it.
void OpenTheWorldMapAsTheMainScreenDoes()
{
    PlayerDataMgr::get_Instance()->SetPortraitFlag(1);
    PrepareTheDemoMap();
    WaypointMgr::OpenMap(WaypointMgr::kWaypointPurpose);
    MapWindow* map = nullptr;
    ASSERT_TRUE(g_EveryBench->GetUI()->TryGetWindow(MapLayout::kWindowId, map));
    ASSERT_NE(map->portraitImage, nullptr) << "the layout holds the portrait";
    NuvraEngine::Sprite* portrait = map->portraitImage->get_sprite();
    ASSERT_NE(portrait, nullptr) << "the show sets the portrait from the UI sprite cache";
    EXPECT_EQ(System::String::ToUtf8(portrait->get_name()).rfind("leader_b", 0), 0u) << "the portrait flag's set";
    NuvraEngine::Transform* travel = map->waypointViewRoot->get_transform()->Find(EveryString("Travel/TravelCaption"));
    ASSERT_NE(travel, nullptr);
    EXPECT_EQ(System::String::ToUtf8(travel->get_gameObject()->GetComponent<NuvraEngine::UI::Text>()->get_text()), "Travel")
        << "the hidden view's caption is its text";
    PlayerDataMgr::get_Instance()->SetPortraitFlag(0);
}
// Window 41 as the main screen's area-map button opens it: the main screen from the game's own
// layout, then the same map and areas (the demo's scene settings allow the area view, flag 6),
// then a tap on the layout's button (OnMinimapKind2): the slot board's fetch (3/21) goes to the
// loopback world, whose reply runs the map's opening for the area purpose, and the marker list
// holds the two areas.
void OpenTheAreaMapFromTheMainScreensButton()
{
    ASSERT_TRUE(g_EveryBench->Open(2));
    PrepareTheDemoMap();
    MainHudWindow* hud = nullptr;
    ASSERT_TRUE(g_EveryBench->GetUI()->TryGetWindow(2, hud));
    NuvraEngine::Transform* button = hud->get_transform()->Find(EveryString(MainScreenPrefabLayout::kMinimapButtonNames[0]));
    ASSERT_NE(button, nullptr) << "the main screen's layout holds the area-map button";
    button->get_gameObject()->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    for (int i = 0; i < 200 && !g_EveryBench->GetUI()->IsWindowVisible(MapLayout::kWindowId); ++i)
        g_EveryBench->Frames(1);
    ASSERT_TRUE(g_EveryBench->GetUI()->IsWindowVisible(MapLayout::kWindowId)) << "the tap opens the map";
    MapWindow* map = nullptr;
    ASSERT_TRUE(g_EveryBench->GetUI()->TryGetWindow(MapLayout::kWindowId, map));
    EXPECT_EQ(MapViewState::GetView(), MapViewState::kAreaView);
    EXPECT_EQ(map->GetGridMarkerCount(), 2) << "the gate's and the market's lines";
}

// Window 12 in its slot view as the character slots' manager opens it ([2, 9999], CharacterSlotMgr's
// refresh): it hides itself and asks for the slots (3/50), which the server answers with three
// slots open, the first two holding Mirel (grade 1) and Oskar (grade 3, claimed).
constexpr uint32_t kEverySlotCharacterTexts = 960521;
const EveryTextRows kEverySlotCharacterTextRows = {{kEverySlotCharacterTexts, u"Mirel"},
                                                   {kEverySlotCharacterTexts + 1, u"Oskar"},
                                                   {kEverySlotCharacterTexts + 2, u"A scout from the marsh villages."},
                                                   {kEverySlotCharacterTexts + 3, u"A smith who fights with his hammer."}};
void ShowTheCharacterSlotsAsTheirManagerDoes()
{
    RegisterCharacterSlotClasses();
    CharacterSlotMgr::RegisterHandlers();
    auto* characters = System::ArrayOf<CharacterRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        CharacterRow& row = characters->At(i);
        row.Init(0);
        row.id = kDemoSlotCharacters[i];
        row.nameText = kEverySlotCharacterTexts + static_cast<uint32_t>(i);
        row.descriptionText = kEverySlotCharacterTexts + 2u + static_cast<uint32_t>(i);
        row.grade = static_cast<uint8_t>(1 + 2 * i);
    }
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    g_EveryServer->SetScriptedReply(CharacterSlotMgr::kGroup, CharacterSlotMgr::kListSubtype, {DemoCharacterSlotsFrame()});
    auto* args = System::ArrayOf<int32_t>::New(2);
    args->At(0) = 2;
    args->At(1) = EntryProgressWindow::kAnyKind;
    UIMgr* ui = UIMgr::get_Instance();
    ui->OpenWindow(EntryProgressWindow::kWindowId, args);
    // The slots' answer shows the window again.
    EntryProgressWindow* window = nullptr;
    g_EveryBench->FramesUntil([&] {
        return ui->TryGetWindow(EntryProgressWindow::kWindowId, window) && window->IsSlotPanelShown() &&
               window->get_gameObject()->get_activeSelf();
    });
}

// Window 88 as the main screen's button 10 opens it (Window88Mgr::OpenAt): the hub asks the
// loopback world for the activities of its eighteen kinds and lists them on its tab list. The
// activity table names the kinds; kinds 8 to 17 run over one tier table (tiers at 1 and 5 points,
// each giving reward set 9750: two of item 301 and one of item 302).
constexpr uint32_t kEveryHubKindTexts = 960600;
constexpr uint32_t kEveryHubTierText = 960630;
constexpr uint16_t kEveryHubTierLink = 9751;
constexpr uint16_t kEveryHubRewardSet = 9750;
EveryTextRows EveryHubTextRows()
{
    const char16_t* names[Window88Mgr::kKindCount] = {u"Daily gifts",   u"Growth fund",   u"First purchase", u"Weekly pass",
                                                      u"Lucky wheel",   u"Star shop",     u"Login streak",   u"Arena climb",
                                                      u"Tower ascent",  u"Guild drive",   u"Harvest feast",  u"Forge week",
                                                      u"Monster hunt",  u"Treasure trail", u"Rune week",     u"Beast taming",
                                                      u"Sky regatta",   u"Token trade"};
    EveryTextRows rows;
    for (int32_t kind = 1; kind <= Window88Mgr::kKindCount; ++kind)
        rows.push_back({kEveryHubKindTexts + static_cast<uint32_t>(kind), names[kind - 1]});
    rows.push_back({kEveryHubTierText, u"Reach tier {0}"});
    // The tier rows' states: not reached yet, and ready to collect.
    rows.push_back({20516, u"Not yet"});
    rows.push_back({20006, u"Collect"});
    return rows;
}
// Window 112 as the main screen opens it (OnOpenWindow112), once the server's periodic reset
// (1/19) has set the timed gifts up: the demo's gifts and counter reward in the tables, the
// counter's dated entry (21) among the loopback world's activities and the world's answers to
// the state requests (15/24): the first two gifts taken (the first marked), the third to claim,
// the fourth counting down; the counter reward ready to claim. The window's background and its
// cards' picture are in the local folder, where the content update's full packs put them.
void OpenTimedGiftsAsTheMainScreenDoes()
{
    WriteRimmedLocalPicture(TimedGiftWindow::kBackgroundName, 184, 104, {30, 34, 58}, {70, 80, 120}, 2);
    WriteRimmedLocalPicture(TimedGiftWindow::kCardBackgroundName, 64, 64, {46, 38, 74}, {120, 104, 170}, 2);
    RegisterGroup1Classes();
    Group1Handlers::Register();
    ActivityHandlers::Register();
    TimedGiftMgr::RegisterHandlers();
    DataMgr::get_Instance()->SetServerTime(LoopbackGameWorld::kServerTime);
    std::vector<LoopbackGameWorld::WorldActivity> activities = LoopbackGameWorld::DefaultActivities();
    activities.push_back(LoopbackGameWorld::TimedGiftCounterActivity());
    g_EveryWorld->SetActivities(activities);
    StoreTimedGiftDemo();
    TimedGiftMgr* gifts = TimedGiftMgr::get_Instance();
    gifts->OnLogin();
    g_EveryServer->SendFrame(1, 19, FrameWriter().PutBool(false).PutBool(false).PutDouble(LoopbackGameWorld::kServerTime).Body());
    g_EveryBench->FramesUntil([&] {
        return gifts->GetTasks() != nullptr && gifts->GetCounterSlot()->values != nullptr &&
               gifts->GetState() == TimedGiftMgr::kReady;
    });
    EXPECT_NE(gifts->GetTasks(), nullptr) << "the gifts' state answered";
    EXPECT_EQ(gifts->GetState(), TimedGiftMgr::kReady) << "the counter's entry and state answered";
    UIMgr::get_Instance()->OpenWindow(TimedGiftWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
}

void OpenTheHubAsTheMainScreenDoes()
{
    ActivityHandlers::Register();
    g_EveryWorld->SetActivities(LoopbackGameWorld::Window88Activities());
    DataMgr* data = DataMgr::get_Instance();
    data->SetServerTime(LoopbackGameWorld::kServerTime);
    auto* kinds = System::ArrayOf<ActivityRow>::New(Window88Mgr::kKindCount);
    auto* defs = System::ArrayOf<ActivityDef>::New(Window88Mgr::kKindCount);
    for (int32_t i = 0; i < Window88Mgr::kKindCount; ++i)
    {
        const int32_t kind = i + 1;
        ActivityRow& row = kinds->At(i);
        row.Init(0);
        row.id = static_cast<uint32_t>(kind);
        row.kind = static_cast<uint8_t>(kind);
        row.category = 1;
        row.nameText = kEveryHubKindTexts + static_cast<uint32_t>(kind);
        ActivityDef& def = defs->At(i);
        def.Init(0);
        def.key = static_cast<uint8_t>(kind);
        def.id = static_cast<uint16_t>(Window88Mgr::GetDetailId(kind));
        def.serverTimed = 1;
        def.linkId = kind >= 8 && kind <= 17 ? kEveryHubTierLink : 0;
    }
    data->StoreActivityRows(kinds);
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    auto* links = System::ArrayOf<LinkRow>::New(1);
    links->At(0).key = kEveryHubTierLink;
    links->At(0).items = System::ArrayOf<LinkItem>::New(2);
    links->At(0).items->At(0) = LinkItem{1, kEveryHubTierText, kEveryHubRewardSet, 900};
    links->At(0).items->At(1) = LinkItem{5, kEveryHubTierText, kEveryHubRewardSet, 901};
    ActivityTables::get_Instance()->StoreLinkRows(links);
    auto* rewards = System::ArrayOf<RewardRecord>::New(1);
    rewards->At(0).id = kEveryHubRewardSet;
    rewards->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(2);
    rewards->At(0).entries->At(0) = QuestRewardEntry{301, 2u, 0};
    rewards->At(0).entries->At(1) = QuestRewardEntry{302, 1u, 0};
    data->StoreRewardRecords(rewards);
    // The demo's page layout table, as the game's tables load it: the pages of the hub's kinds.
    const std::vector<uint8_t> pages = PageLayoutTableFile(PageLayoutDemoPages());
    EXPECT_TRUE(PageLayoutTable::get_Instance()->LoadTable(pages.data(), pages.size()));
    ActivityWindow::InstallView();
    Window88Mgr::get_Instance()->OpenAt(0);
}

// Window 86 as a new unit's row message queues it (Window86QueueMgr::Enqueue with the unit's
// character and status) and the notice queue's turn shows it (ShowNext): the character 31 of the
// character table (grade 2, class row 2, its name text), the model-slot hooks the world's start-up
// installs; the panel shows once the slot has reported its model.
constexpr uint32_t kEveryRevealNameText = 960531;
const EveryTextRows kEveryRevealTextRows = {{kEveryRevealNameText, u"Tamsin"}};
void RevealANewUnitAsItsRowMessageDoes()
{
    RegisterWorldStageClasses();
    RegisterWindow86QueueClasses();
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0).Init(0);
    characters->At(0).id = 31;
    characters->At(0).grade = 2;
    characters->At(0).classKind = 2;
    characters->At(0).nameText = kEveryRevealNameText;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    Window86QueueMgr* queue = Window86QueueMgr::get_Instance();
    queue->Reset();
    queue->Enqueue(31, 3);
    queue->ShowNext();
    UIMgr* ui = UIMgr::get_Instance();
    ItemRevealWindow* window = nullptr;
    g_EveryBench->FramesUntil([&] { return ui->TryGetWindow(ItemRevealWindow::kWindowId, window) && window->IsPresented(); });
}

// Window 133 as the bag popup's make action opens it (EntryDetailMgr::Open in mode 0 on the held
// piece's slot): the item table's piece, its product and two materials, the one recipe that makes
// the product from the piece, and the bag holding the piece (level 3, its two stats' values) in
// slot 0 and three of the first material in slot 1, as the item rows' messages store and refresh
// them; none of the second.
void HoldTheDemoPiece()
{
    using L = ItemAdvanceLayout;
    StoreItemAdvanceDemoRows();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRowRecord piece = PlayerRowRecord::NewRow();
    piece.id = L::kItem;
    piece.byteA = 1;
    piece.data[0] = 3;
    for (int32_t k = 0; k < PlayerRowRecord::kPairCount; ++k)
        piece.pair[k] = L::kStatValues[k];
    player->SetItemRow(0, piece);
    PlayerRowRecord ore = PlayerRowRecord::NewRow();
    ore.id = L::kMaterials[0];
    ore.byteA = 3;
    player->SetItemRow(1, ore);
    BagMgr::get_Instance()->RefreshSlot(0);
    BagMgr::get_Instance()->RefreshSlot(1);
}
void AdvanceAHeldPieceAsTheBagPopupDoes()
{
    HoldTheDemoPiece();
    EntryDetailMgr::get_Instance()->Open(ItemAdvanceWindow::kEvolveMode, 0);
}
// Its refine page as the bag popup's refine action opens it (EntryDetailMgr::Open in mode 1 on the
// same piece).
void RefineAHeldPieceAsTheBagPopupDoes()
{
    HoldTheDemoPiece();
    EXPECT_TRUE(EntryDetailMgr::get_Instance()->Open(ItemAdvanceWindow::kRefineMode, 0)) << "a piece the refine takes";
}

// What the frame rows name, in the table's order: the windows opened here first, then those that
// cannot be yet.
const std::vector<EveryWindowRow>& EveryWindowTable()
{
    static const std::vector<EveryWindowRow> table = {
        // Opened here.
        {1, "DialogWindow", "a lost connection or any window's question (PromptMgr)", "two buttons", {}, "", nullptr, &AskAsTheSessionDoes},
        {3, "WaitWindow", "a request that waits for its reply (RequestMgr)", "-", {}, ""},
        // The tip's line on its plate, which sizes to the line as measured in the built-in font.
        {5, "TipWindow", "a tip of any feature (PromptMgr::ShowMessage)", "-", {}, "", nullptr, &TipAsAFeatureDoes, nullptr, 40},
        // With no candidate the comparison shows the empty entry's group icon ("icon_0").
        {27, "SlotTransferWindow", "window 16's function menu (FunctionMenuMgr)", "-", {1}, ""},
        // Buttons C to E toggle the option and choose the stone or crystal tab (the tabs are their
        // plates, with their marks and counts).
        {32, "ItemRefineWindow", "the item refine entry (EntryUpgradeMgr)", "mode 1", {ItemRefineWindow::kModeOne}, ""},
        // The buy page with the loopback world's three listings of the materials filter (the
        // item's cell, level, count, time left, price); the sell page's kind buttons hide with
        // its panel.
        {74, "MarketWindow", "main screen (OnOpenWindow74), MarketMgr", "buy page, materials", {},
         "", nullptr, &SearchTheMarketAsAPlayerDoes, nullptr, 20},
        // The sell page's five slots: the free one and the locked ones with their texts.
        {74, "MarketWindow", "the market's sell tab (MarketWindow::OnTabClick)", "sell page", {}, "", nullptr,
         &TurnTheMarketToItsSellPageAsAPlayerDoes},
        // The loopback world's three lines of the world channel, each in its bubble.
        {103, "ChatWindow", "main screen's chat bar", "channel 2", {},
         "",
         nullptr, &OpenTheChatAsTheBarDoes, nullptr, 10},
        {13, "FormationWindow", "main screen button 4 (OnOpenWindow13)", "own lineup", {1, 0}, ""},
        // The unit tray's slots show their empty entries.
        {18, "RecycleWindow", "main screen (OnOpenWindow18)", "units", {2}, ""},
        // Over the demo's title ladders, for the player's own unit (untitled: its first show picks
        // the first list tab).
        {24, "UnitTitleBonusWindow", "window 22's title preview (TitleUpTab::OnPreviewClick)", "rank I", {}, "", nullptr,
         &PreviewTheTitleLadderAsTheTitleTabDoes},
        // Its other tabs, each picked by a tap.
        {24, "UnitTitleBonusWindow", "its tab 1 (TitleTabClick)", "overview", {}, "", nullptr, &PreviewTheLadderAndTapATab<141>},
        {24, "UnitTitleBonusWindow", "its tab 3 (TitleTabClick)", "rank II", {}, "", nullptr, &PreviewTheLadderAndTapATab<709>},
        {24, "UnitTitleBonusWindow", "its tab 4 (TitleTabClick)", "rank III", {}, "", nullptr, &PreviewTheLadderAndTapATab<993>},
        {28, "SlotItemTrainingWindow", "window 13's slot panel, the slots' state (4/52) and timers (4/130)", "both slots empty", {}, "",
         nullptr, &OpenTheSlotsAsWindow13Does},
        // With no candidate the detail shows the zeroed entry's group icon ("icon_0").
        {29, "SlotItemPickWindow", "window 28's slot pick (SlotItemTrainingWindow::PickItem)", "mode 1", {}, "", nullptr,
         &PickASlotItemAsWindow28Does},
        {33, "TalentTreeWindow", "window 42's talent button (StageMapWindow)", "first tab", {0}, "", nullptr, &OpenTheTalentsAsTheStageMapDoes},
        // Its further tabs of the leader's talents, each picked by a tap.
        {33, "TalentTreeWindow", "its tab 2 (the tab buttons' OnClick)", "second tab", {0}, "", nullptr, &TapATabAndSeeItShown<33, 206, 36, &TalentTabShown, 1>},
        {33, "TalentTreeWindow", "its tab 3 (the tab buttons' OnClick)", "third tab", {0}, "", nullptr, &TapATabAndSeeItShown<33, 343, 36, &TalentTabShown, 2>},
        // The party the player leads alone, in the world scene: leave on the own card, invite on the others.
        {35, "TeamWindow", "the party's invite reply (PartyMgr)", "-", {}, "", nullptr, &OpenTheTeamInTheScene},
        {42, "StageMapWindow", "main screen (OnOpenWindow42)", "first chapter", {}, "", nullptr, &OpenTheStageMapOverTheDemosChapter},
        // The first stage of the demo's map: its name and cost, conditions, the day's attempts of
        // its daily limit, bonus totals and buttons.
        {45, "StageDetailWindow", "window 42's stage button (StageMapWindow::OnStageClick)", "first stage", {}, "", nullptr,
         &OpenAStageAsTheStageMapsButtonDoes},
        {52, "CinematicBarsWindow", "an event script's window step (WindowStep)", "-", {}, "", nullptr, nullptr,
         "its bars slide in over the script's time: two frames after the open they are not in yet"},
        {53, "SettingsWindow", "main screen (OnOpenWindow53)", "-", {}, "", nullptr, &OpenTheSettingsAsTheMainScreenDoes},
        // Opened with kind 0 (the bag itself), as the main screen's button opens it, over the
        // login items and the sea glass: its twenty places and the locked line.
        {71, "BagWindow", "main screen button 1 (OnOpenWindow71)", "all items", {0},
         "", nullptr, &OpenTheBagAsTheMainScreenDoes},
        // Its further filter tabs, each picked by a tap (the tab's stored call with its own object):
        // equipment, the stacks of kind 116, materials; the three log tabs keep the list the
        // last one left.
        {71, "BagWindow", "its filter tab 2 (OnFilterTabClick)", "equipment", {0},
         "", nullptr, &TapATabAndSeeItShown<71, 159, 80, &BagFilterShown, 1>},
        {71, "BagWindow", "its filter tab 3 (OnFilterTabClick)", "kind 116", {0},
         "", nullptr, &TapATabAndSeeItShown<71, 230, 80, &BagFilterShown, 2>},
        {71, "BagWindow", "its filter tab 4 (OnFilterTabClick)", "materials", {0},
         "", nullptr, &TapATabAndSeeItShown<71, 301, 80, &BagFilterShown, 3>},
        {71, "BagWindow", "its filter tab 5 (OnFilterTabClick)", "log 1", {0},
         "", nullptr, &TapATabAndSeeItShown<71, 372, 80, &BagFilterShown, 4>},
        {71, "BagWindow", "its filter tab 6 (OnFilterTabClick)", "log 2", {0},
         "", nullptr, &TapATabAndSeeItShown<71, 443, 80, &BagFilterShown, 5>},
        {71, "BagWindow", "its filter tab 7 (OnFilterTabClick)", "log 3", {0},
         "", nullptr, &TapATabAndSeeItShown<71, 514, 80, &BagFilterShown, 6>},
        // Its category strip unfolded by a tap on the strip's head, then a category picked by a
        // tap on it (each tap: ToggleCategoryStrip, then OnCategoryClick).
        {71, "BagWindow", "its category strip's head (ToggleCategoryStrip)", "categories unfolded", {0},
         "", nullptr, &UnfoldTheBagsCategoriesAsAPlayerDoes},
        {71, "BagWindow", "its category strip (ToggleCategoryStrip, OnCategoryClick)", "kind 110", {0},
         "", nullptr, &PickABagCategoryAsAPlayerDoes},
        {80, "ShopWindow", "main screen button 2 (OnOpenWindow80A: page group 1, [1, 1, 0])", "first tab", {}, "", nullptr,
         &OpenTheShopAsTheMainScreenDoes},
        // Its second header tab, picked by a tap (the label's stored call).
        {80, "ShopWindow", "its header tab 2 (ShopWindow::OnTabClick)", "second tab", {}, "", nullptr, &PickTheShopsSecondTabAsAPlayerDoes},
        {83, "TierProgressWindow", "main screen button 8 (OnOpenWindow83)", "the player's tier", {}, "", nullptr, &OpenTheTierProgressAsTheMainScreenDoes},
        // The monthly sign-in's days from the loopback world (entry 1 and its counters): six signed,
        // the seventh to sign today.
        {87, "ProgressGridWindow", "main screen (OnOpenWindow87), window 999's button 11", "sign-in days", {}, "", nullptr,
         &OpenTheSignInAsTheMainScreenDoes},
        // Today's cell pressed: the loopback world signs the seventh day in; the eighth to make up.
        {87, "ProgressGridWindow", "its day cell's tap (GridCell::Press, OnGridCell: 15/3)", "today signed", {}, "", nullptr, &SignTodayInAsAPlayerDoes},
        {91, "ComposeWindow", "main screen (OnOpenWindow91), the craft reply (CraftMgr)", "-", {}, ""},
        // The menu's group and two boards, the first board's places from the loopback world.
        {106, "LeaderboardWindow", "main screen (OnOpenWindow106)", "first board", {}, "", nullptr, &OpenTheBoardsAsTheMainScreenDoes, nullptr, 60},
        // Its second board, picked by a tap on its menu line (the line's item's click: SelectBoard),
        // its places asked again (15/102).
        {106, "LeaderboardWindow", "its second board (the menu line's click)", "second board", {}, "", nullptr,
         &PickTheSecondBoardAsAPlayerDoes, nullptr, 10},
        {108, "PlayerCardWindow", "a player's name in chat or a list (PlayerCardMgr)", "Brin's card", {},
         "", nullptr, &OpenTheCardAsAChatNameDoes},
        {110, "ModelPlayWindow", "the model play's start message (ModelPlayMgr)", "start", {}, "", nullptr, &OpenTheModelPlayOverItsPictures},
        {113, "Window113", "main screen (OnOpenWindow113), window 999's button 11", "page 1", {1}, "", nullptr, &OpenTheInfoPageOverItsPictures, nullptr, 30},
        {134, "EntryCatalogWindow", "window 21's entry (FeatureMenuMgr)", "first tab", {},
         ""},
        {134, "EntryCatalogWindow", "its tab 2 (OnTabPressed)", "second tab", {},
         "", nullptr, &TapATabAsAPlayerDoes<134, 567, 53>},
        {134, "EntryCatalogWindow", "its tab 3 (OnTabPressed)", "third tab", {},
         "", nullptr, &TapATabAsAPlayerDoes<134, 827, 53>},
        // Opened by the members' reply of the loopback world (guild 12, five members).
        {137, "MemberGroupWindow", "the guild entry's requests to the world (GuildMgr::OpenLegion)", "members", {},
         "", nullptr, &OpenGuildAsTheGameDoes},
        {137, "MemberGroupWindow", "its tab 2 (the tab bar)", "tab 2", {},
         "", nullptr, &TapATabAsAPlayerDoes<137, 390, 38>},
        {137, "MemberGroupWindow", "its tab 3 (the tab bar)", "tab 3", {},
         "", nullptr, &TapATabAsAPlayerDoes<137, 568, 38>},
        {137, "MemberGroupWindow", "its tab 4 (the tab bar)", "tab 4", {},
         "", nullptr, &TapATabAsAPlayerDoes<137, 745, 38>},
        // The member page lists the loopback world's five guild members, which window 137's opening
        // loaded.
        {138, "MemberGroupActivityWindow", "a reward prompt's link (RewardPromptUtil)", "members", {1},
         "", nullptr, nullptr, nullptr, 20},
        // Its further pages, each as a link to it opens it from the main screen, over the legion's
        // activity tables of our own: the tiers' rows with their rewards, the feats of the
        // loopback world's 10/30 list with their holders' names (1/5), the call's rows.
        {138, "MemberGroupActivityWindow", "a reward prompt's link (RewardPromptUtil)", "guild tiers", {2}, "", nullptr, &OpenALegionPageOverItsTables<2>},
        {138, "MemberGroupActivityWindow", "a reward prompt's link (RewardPromptUtil)", "own tiers", {3}, "", nullptr, &OpenALegionPageOverItsTables<3>},
        {138, "MemberGroupActivityWindow", "a reward prompt's link (RewardPromptUtil)", "achievements", {4}, "", nullptr, &OpenALegionPageOverItsTables<4>},
        {138, "MemberGroupActivityWindow", "a reward prompt's link (RewardPromptUtil)", "paid actions", {5}, "", nullptr, &OpenTheOfferingsAsTheirLinkDoes, nullptr, 6},
        {138, "MemberGroupActivityWindow", "a reward prompt's link (RewardPromptUtil)", "switch", {6}, "", nullptr, &OpenALegionPageOverItsTables<6>},
        // The call's page again, its button tapped: the loopback world switches the call on (15/5).
        {138, "MemberGroupActivityWindow", "a reward prompt's link (RewardPromptUtil)", "switch on", {6}, "", nullptr, &SwitchTheLegionsCallOn},
        {139, "FlyIconWindow", "an item's flight to the bag (OverlayEffectMgr)", "-", {}, ""},
        {999, "DebugPanelWindow", "-window 999 (a developer build's panel)", "-", {}, ""},
        // Windows 16, 19, 20, 46 and 58, opened here from their layouts in the demo's window bundle.
        // Window 19 reads the loopback world's boost and stage variables (4/114) as it shows; its
        // totals are text 20555 formatted with each ("Cost 0" here: the text is also window 45's
        // cost line).
        {19, "TimedRewardWindow", "main screen (OnOpenWindow19)", "-", {}, "", nullptr, &OpenTimedRewardsAsTheMainScreenDoes},
        {20, "StaticInfoWindow", "a link record's target (GameUtil::OpenLink)", "-", {}, ""},
        // Window 16 over the bench's five units (the player's own first, one in the lineup).
        {16, "UnitListWindow", "main screen button 3 (OnOpenWindow16)", "all units", {}, "",
         nullptr, &OpenUnitsAsTheMainScreenDoes},
        // Its grade filter tabs picked by a tap (OnFilterTabClick with the tab's object): the
        // bench's five units are all of grade 0 (their star rank), so grade 0 lists them all and
        // grades 1 to 4 show the empty hint.
        {16, "UnitListWindow", "its filter tab 2 (OnFilterTabClick)", "grade 0", {}, "", nullptr, &FilterTheUnitsAsAPlayerDoes<355, 148, 1>},
        {16, "UnitListWindow", "its filter tab 3 (OnFilterTabClick)", "grade 1", {}, "", nullptr, &FilterTheUnitsAsAPlayerDoes<497, 148, 2>},
        {16, "UnitListWindow", "its filter tab 4 (OnFilterTabClick)", "grade 2", {}, "", nullptr, &FilterTheUnitsAsAPlayerDoes<639, 148, 3>},
        {16, "UnitListWindow", "its filter tab 5 (OnFilterTabClick)", "grade 3", {}, "", nullptr, &FilterTheUnitsAsAPlayerDoes<781, 148, 4>},
        {16, "UnitListWindow", "its filter tab 6 (OnFilterTabClick)", "grade 4", {}, "", nullptr, &FilterTheUnitsAsAPlayerDoes<923, 148, 5>},
        // Window 12 on its intro, as the slot board's kind 101 opens it ([1, kind]): its title, the
        // intro's pictures and texts; the progress list waits under the object the intro hides.
        {12, "EntryProgressWindow", "main screen, the slot board (EntryProgressWindowSlots)", "intro", {1, 101}, ""},
        // Its slot view, as the character slots' manager opens it ([2, 9999]) and the server's slots fill it:
        // each line's icon border, the locked slot's lock mark and the empty slots' empty marks.
        {12, "EntryProgressWindow", "the character slots (CharacterSlotMgr::RefreshWindow), [2, 9999]", "slots", {}, "", nullptr,
         &ShowTheCharacterSlotsAsTheirManagerDoes, nullptr, 20},
        // Windows 15, 17 and 22 over the same units.
        // Its skills tab over the third unit's four skills: two to train, two locked by its stars.
        {15, "UnitTrainingWindow", "window 16's function menu (FunctionMenuMgr)", "third unit", {}, "", nullptr, &TrainTheThirdUnitAsTheMenuDoes},
        {17, "UnitInfoWindow", "window 16's unit cell (EntryListMgr)", "first unit", {}, "", nullptr, &PreviewTheFirstUnitAsItsOpenerDoes},
        {17, "UnitInfoWindow", "its skills tab (OnPageTabClick)", "skills", {}, "", nullptr, &TurnThePreviewToItsSkillsAsAPlayerDoes},
        {17, "UnitInfoWindow", "window 18's unit page (UnitRecyclePage::OpenUnitInfo), then its equipment tab", "owned unit's equipment", {}, "", nullptr, &OpenAnOwnedUnitsEquipmentAsTheUnitPageDoes},
        // Over the player's own unit (its name and level line), its star tab stored with the prefab
        // and its unit pager: the four materials of its next star, each slot's button holding the
        // material's name and count.
        {22, "UnitUpgradeWindow", "window 16's function menu, grade (FunctionMenuMgr)", "star up", {2, 0},
         "", nullptr, &StarUpTheOwnUnitAsTheMenuDoes},
        // Its level tab over the second unit: its five stats, the next level's costs and the
        // player's amounts, the level-up button (the unit is below the player's level) and the
        // up-to-max button; its title tab over the player's own unit: the current and next
        // titles, the next one's bonuses and its materials.
        {22, "UnitUpgradeWindow", "window 16's function menu, level (FunctionMenuMgr)", "level up", {0, 0},
         "", nullptr, &LevelUpTheSecondUnitAsTheMenuDoes},
        {22, "UnitUpgradeWindow", "window 16's function menu, title (FunctionMenuMgr)", "title up", {1, 0},
         "", nullptr, &TitleUpTheOwnUnitAsTheMenuDoes},
        {46, "StoryDialogueWindow", "a story step of an event script (WindowStep)", "the elder's line", {}, "", nullptr, &OpenStoryAsAStepDoes, nullptr, 240},
        // Its topic list and the first topic's text from the demo's help topics.
        {58, "HelpTextWindow", "window 53's help entry (an empty array) or the main screen's help (no arguments): the topics", "topics", {}, "",
         nullptr, &OpenTheHelpTopicsAsTheSettingsDo},
        {58, "HelpTextWindow", "a help link with its text ([0, text id])", "one text", {0, static_cast<int32_t>(InfoWindowLayout::kHelpSampleText)}, ""},
        // Windows 7, 36, 57 and 59 from their layouts in the demo's window bundle.
        {7, "TimedEntryWindow", "main screen (OnShowWindow7)", "-", {}, "", nullptr, &ShowTheEffectsAsTheMainScreenDoes},
        {36, "Window36", "main screen button 6 (OnOpenWindow36)", "achievements", {}, "", nullptr, &OpenAchievementsAsTheMainScreenDoes},
        // Its titles tab picked by a tap (OnTabToggle with the tab's object): the demo's three
        // titles (the first owned), the worn title's line (none worn), the owned count and the
        // bonus summary; then its owned-only toggle tapped (OnOwnedOnlyToggle with the toggle).
        {36, "Window36", "its titles tab (OnTabToggle)", "titles", {}, "", nullptr, &PickTheTitlesTabAsAPlayerDoes},
        {36, "Window36", "its owned-only toggle (OnOwnedOnlyToggle)", "owned titles", {}, "", nullptr, &ListTheOwnedTitlesAsAPlayerDoes},
        {36, "Window36", "its equip button (OnEquipTitle), the world's 4/118", "title worn", {}, "", nullptr, &WearTheOwnedTitleAsAPlayerDoes},
        // In the open world: the tracker alone (the scene panel and the counter are an instance scene's).
        {51, "TaskTrackerWindow", "the world scene's entry (SceneMgr)", "no task", {}, ""},
        {54, "TimedActionWindow", "a timed confirm request (ConfirmWindowRelay)", "a 30 second action", {}, "", nullptr, &AskATimedActionAsTheRelayDoes},
        {56, "GuideWindow", "a guide step (GuideMgr)", "no step", {}, "", nullptr, nullptr,
         "with no guide step every part stays hidden (its mask, panel, pointer and bubble show as a step asks)"},
        // The demo's two groups, closed; then the first opened and its second topic read by taps.
        {57, "TopicBookWindow", "window 53's topic button (SettingsWindow)", "topics", {}, "", nullptr, &OpenTheTopicBookAsTheSettingsDo},
        {57, "TopicBookWindow", "its group and topic lines (OnGroupClick, OnEntryClick)", "a topic", {}, "", nullptr, &ReadATopicAsAPlayerDoes},
        // Window 59 over the demo's upgrades of the player's scene.
        {59, "Window59", "the scene upgrade (SceneUpgradeMgr)", "scene upgrades", {}, "", nullptr, &ListTheSceneUpgradesAsTheSceneDoes},
        // Window 127 from its prefab in the demo's window bundle, on its member list over our own
        // collection.
        {127, "CollectionWindow", "main screen (OnOpenWindow127)", "member list", {}, "", nullptr, &ListOurCollection},
        // Its set detail page as a set's line opens it (OpenSet), over our own collection.
        {127, "CollectionWindow", "a set opened from the member list (CollectionWindow::OpenSet)", "set detail", {}, "", nullptr,
         &OpenTheDemoSet},
        {49, "JoystickWindow", "the world scene's entry (SceneMgr)", "-", {}, "", nullptr, nullptr,
         "with no scene target its base and thumb stay hidden (the look's drag flag) and the pad draws nothing"},
        // Windows 2, 4 and 34 from the prefabs of the session demo's and the battle's bundles.
        {2, "MainHudWindow", "the session's entry to the game (SceneMgr, Group1Handlers)", "-", {}, ""},
        // Its default picture, the caption and the hint line over the bar (no tables on the bench).
        {4, "LoadingWindow", "a battle's start (BattleStartRoutine)", "-", {}, "", nullptr, &ShowTheLoadingScreenAsABattleStartDoes, nullptr, 10},
        // Once the tables are in: a picture of the demo's loading table, its caption over the bar.
        {4, "LoadingWindow", "a battle's start (BattleStartRoutine), the tables loaded", "a table's picture", {}, "", nullptr,
         &ShowADemoLoadingPictureAsABattleStartDoes, nullptr, 10},
        {34, "BattleResultWindow", "a won battle's end (BattleResultMgr)", "victory", {}, "", nullptr, &EndAWonBattleAsTheResultDoes},
        // Window 104 from its layout in the demo's window bundle, over the message box's two mails.
        {104, "MailWindow", "main screen (OnOpenWindow104), the server's mails (8/11)", "server mails", {}, "", nullptr, &OpenMailAsTheMainScreenDoes},
        // Its letters' and parcels' tabs, each picked by a tap (SetTab with the tab's number).
        {104, "MailWindow", "its tab 2 (SetTab)", "letters", {}, "", nullptr, &TapATabAsAPlayerDoes<104, 538, 59>},
        {104, "MailWindow", "its tab 3 (SetTab)", "parcels", {}, "", nullptr, &TapATabAsAPlayerDoes<104, 715, 59>},
        // Its compose panel by the new letter's button, the recipient panel by the compose
        // panel's friends button, and the reply to Brin's letter by the letter's reply button.
        {104, "MailWindow", "its new letter's button (OpenCompose 1)", "compose", {}, "", nullptr, &TapAMailButtonAsAPlayerDoes<0, 861, 60, 1>},
        {104, "MailWindow", "the compose panel's friends button (OpenCompose 2)", "recipients", {}, "", nullptr, &ChooseRecipientsAsAPlayerDoes, nullptr, 10},
        {104, "MailWindow", "a letter's reply button (OpenCompose 3)", "reply", {}, "", nullptr, &TapAMailButtonAsAPlayerDoes<538, 947, 492, 5>},
        // Window 105 from its layout in the demo's window bundle, over the loopback world's contacts and
        // their briefs (the heads: characters the bench's tables lack, drawn as the fallback icon).
        {105, "FriendWindow", "main screen (OnOpenWindow105), the server's contacts (8/3) and briefs (8/12)", "friends", {},
         "", nullptr, &OpenContactsAsTheMainScreenDoes, nullptr, 20},
        // Its tabs 2 to 4, each picked by a tap (SetTab with the tab's number): Cato's gift to
        // claim, the world's four suggested players (8/12 kind 6, their briefs asked as the tab
        // gathers them) and the player's own profile.
        {105, "FriendWindow", "its tab 2 (SetTab)", "gifts to claim", {}, "", nullptr, &TapATabAndSeeItShown<105, 420, 120, &ContactTabShown, 2>},
        {105, "FriendWindow", "its tab 3 (SetTab)", "search", {}, "", nullptr, &TapATabAndSeeItShown<105, 663, 120, &ContactTabShown, 3>, nullptr, 10},
        {105, "FriendWindow", "its tab 4 (SetTab)", "profile", {}, "", nullptr, &TapATabAndSeeItShown<105, 906, 120, &ContactTabShown, 4>},
        // Its detail panel by a tap on the first friend's row (OpenDetail: a friend's panel).
        {105, "FriendWindow", "a friend's row (OpenDetail)", "detail", {}, "", nullptr, &OpenAFriendsDetailAsAPlayerDoes},
        // Window 109 from its prefab in the demo's window bundle.
        {109, "TaskPointsWindow", "main screen (OnOpenWindow109), a reward prompt; the day's tasks (4/17)", "the demo's tasks", {}, "", nullptr,
         &OpenTaskPointsAsTheMainScreenDoes, nullptr, 20},
        // Its second and third tabs by a tap on each (OnTabChanged): the table's weekly and
        // festival tasks.
        {109, "TaskPointsWindow", "its tab 2 (OnTabChanged)", "second list", {}, "", nullptr, &TapATaskTabAndSeeTheSlotSprites<296, 1>},
        {109, "TaskPointsWindow", "its tab 3 (OnTabChanged)", "third list", {}, "", nullptr, &TapATaskTabAndSeeTheSlotSprites<467, 2>},
        // Window 111 from its prefab in the demo's window bundle, its picture in the local folder.
        // Left: the pieces draw black here, though each holds the loaded picture (96 x 64): a
        // picture the local image cache loads does not reach this bench's device.
        {111, "PuzzleWindow", "-window 111 (no opener in the game)", "scrambled", {}, "", nullptr, &OpenThePuzzleOverItsPicture, nullptr, 30},
        // Before the first turn the skill bar's slots wait hidden: a unit's input turn fills them (ShowSkillBar).
        {11, "BattleWindow", "a battle's start (BattleStartRoutine)", "before the first turn", {}, "", nullptr, &OpenTheBattleScreenAsItsStartDoes},
        // The unit's four skills and the switch slot toward its basic set.
        {11, "BattleWindow", "the first unit's input turn (BattleMgr::ShowSkillPanel)", "list mode", {}, "", nullptr,
         &OfferTheFirstUnitsSkillsAsTheBattleDoes},
        {101, "Window101", "the title stage (TitleStage)", "no remembered account", {}, "", nullptr, &ShowTheLoginAsTheTitleStageDoes,
         "its account layout draws the chosen server's name alone (the log-in form opens on its button)"},
        {102, "Window102", "window 101's reply for a new account (Group1Handlers::OnLogin)", "the new account", {}, "", nullptr, &CreateARoleAsTheLoginsReplyDoes},
        // The functions' icons are sprites of the UI sprite cache (function_levelup ...).
        {21, "FeatureMenuWindow", "main screen (OnOpenWindow21)", "level 12", {}, "",
         nullptr, &OpenTheFunctionsAsTheMainScreenDoes},
        {6, "RewardWindow", "a grant of kind 12 (3/100, GrantHandlers: RewardListMgr)", "three items", {},
         "",
         nullptr, &ShowRewardsAsAGrantDoes, nullptr, 150},
        {9, "PopupWindow", "a grant's floating text (3/100 of kind 13, GrantHandlers: FloatTextMgr)", "the lines rising", {}, "", nullptr, &FloatTheGrantAsItArrives,
         "a popup is one rising line of text at a time", 60},
        // The target's detail, the empty material slot and the list's lines on their plates.
        {31, "SlotItemStageUpWindow", "window 28's stage-up button", "the first target", {}, "", nullptr, &StageUpAsWindow28Does},
        {39, "SlotDetailWindow", "window 13's slot (FormationWindow)", "skill 12, level 7", {}, "", nullptr, &ShowASlotsSkillAsWindow13Does},
        // Not opened here yet.
        {61, "LocationTitleWindow", "a scene's arrival (LocationTitleWindow::ShowOnArrival)", "banner A", {}, "", nullptr, &noticeopeners::ArriveInAScene, nullptr, 80},
        {62, "OpeningSkipWindow", "the opening story's set-up (StoryMgr)", "-", {}, ""},
        {65, "ScreenFadeWindow", "a scene change's fade (the event scripts' fade action)", "-", {}, "", nullptr, &noticeopeners::FadeTheScreen,
         "a veil of one colour over the whole screen: the frame's ground is the veil", 30},
        {72, "ItemSetWindow", "window 84's use of an equipment piece (EntryInfoMgr::ShowEntryById)", "a set of four", {}, "", nullptr, &OpenTheItemSetAsAPiecesUseDoes},
        {73, "DrawWindow", "main screen button 7 (OnOpenWindow73Free)", "pool 1", {},
         "",
         nullptr, &OpenTheDrawPoolsAsTheMainScreenDoes},
        // Its further kinds, opened by the player's flags, each picked by a tap on its tab: the
        // pool's two figures of the top grade featured, the draw buttons lit.
        {73, "DrawWindow", "its kind tab 2 (SelectKind)", "pool 2", {}, "", nullptr, &PickADrawKindAsAPlayerDoes<361, 2>},
        {73, "DrawWindow", "its kind tab 3 (SelectKind)", "pool 3", {}, "", nullptr, &PickADrawKindAsAPlayerDoes<568, 3>},
        {73, "DrawWindow", "its kind tab 4 (SelectKind)", "pool 4", {}, "", nullptr, &PickADrawKindAsAPlayerDoes<775, 4>},
        {73, "DrawWindow", "its kind tab 5 (SelectKind)", "pool 5", {}, "", nullptr, &PickADrawKindAsAPlayerDoes<982, 5>},
        {77, "Window77", "main screen (OnOpenWindow77), window 78", "three entries", {}, "", nullptr, &OpenTheChainTargetAsTheMainScreenDoes},
        {78, "Window78", "main screen button 9 (OnOpenWindow78)", "-", {}, "", nullptr, &OpenTheChainAsTheMainScreenDoes},
        // The rows' item cells show their amounts and icons.
        {79, "Window79", "the activity page's entry (ActivityPageMgr::OpenActivity, kind 50)", "three tiers", {}, "",
         nullptr, &OpenTheActivityPageAsItsEntryArrives},
        {84, "ItemDetailWindow", "an item cell's tap (ItemTipUtil::ShowItemTip, ItemTipMgr)", "first layout", {}, "", nullptr, &OpenTheItemDetailAsACellsTapDoes},
        {85, "ExtraAttemptWindow", "the counted purchase's replies (CountedPurchaseMgr::RequestActionEntries: 3/30, 4/106)", "-", {}, "", nullptr, &CountTheDaysAttemptsAsTheWorldDoes},
        {86, "ItemRevealWindow", "a new unit's row message, the notice queue's turn (Window86QueueMgr)", "a grade 2 unit", {}, "", nullptr,
         &RevealANewUnitAsItsRowMessageDoes},
        {89, "ItemPromptWindow", "an item dialog (ItemDialogMgr::ShowWindow89)", "-", {}, "", nullptr, &AskAboutTheLoginItems},
        {90, "EventTaskWindow", "the task grid's reply (TaskGridMgr), main screen button 11 (OpenGrid)", "day 1, first page", {}, "", nullptr,
         &OpenTheEventTasksAsTheGridsReplyDoes, nullptr, 20},
        // Its further open days and the first day's further pages, each picked by a tap.
        {90, "EventTaskWindow", "its day tab 2 (the day tabs)", "day 2", {}, "", nullptr, &TapATabAndSeeItShown<90, 301, 121, &EventDayShown, 1>},
        {90, "EventTaskWindow", "its day tab 3 (the day tabs)", "day 3", {}, "", nullptr, &TapATabAndSeeItShown<90, 479, 121, &EventDayShown, 2>},
        {90, "EventTaskWindow", "its page 2 (the page buttons)", "day 1, second page", {}, "", nullptr, &TapATabAndSeeItShown<90, 165, 305, &EventPageShown, 1>},
        {90, "EventTaskWindow", "its page 3 (the page buttons)", "day 1, third page", {}, "", nullptr, &TapATabAndSeeItShown<90, 165, 400, &EventPageShown, 2>},
        {92, "OptionNoticeWindow", "a value preview (ValuePreviewMgr::Show, window 77's preview)", "-", {}, "", nullptr, &noticeopeners::PreviewAValue},
        {93, "TextInputDialogWindow", "a text report (TextSubmitMgr::ShowWindow93, window 92's actions)", "two fields", {}, "", nullptr, &noticeopeners::AskForAReport},
        {107, "RewardListWindow", "a tier reward list (RewardListMgr::Show)", "-", {}, "", nullptr, &noticeopeners::ShowRewardSteps},
        // Window 112 from its layout in the demo's window bundle, over the demo's five gifts (two
        // taken, one to claim, one counting down with its wait marks) and the counter reward ready
        // to claim.
        {112, "TimedGiftWindow", "main screen (OnOpenWindow112), after the periodic reset (1/19) and the gifts' state (15/24)", "five gifts", {}, "",
         nullptr, &OpenTimedGiftsAsTheMainScreenDoes, nullptr, 20},
        {114, "CategoryListWindow", "main screen (OnOpenWindow114)", "first category", {}, "", nullptr, &OpenTheActivityTilesAsTheMainScreenDoes},
        // Its second category (the event) by a tap on its button (SelectCategory).
        {114, "CategoryListWindow", "its second category (SelectCategory)", "second category", {}, "", nullptr,
         &TapATabAndSeeItShown<114, 411, 98, &CategoryShown, 2>},
        {115, "MarkedEntryWindow", "-window 115 (no opener in the game)", "-", {}, "", nullptr, &ListMarkedEntriesOnceShown},
        {116, "PickListWindow", "window 101's world button (ChoiceListMgr)", "worlds", {}, "", nullptr, &PickAWorldAsWindow101Does},
        {117, "NoticePictureWindow", "the notice pages' download (NoticePageMgr::OnPageLoaded)", "page 1", {}, "", nullptr, &noticeopeners::ShowANoticePage<0>},
        // Its pages 2 and 3 as their downloads end (each page's picture in).
        {117, "NoticePictureWindow", "the notice pages' download (NoticePageMgr::OnPageLoaded)", "page 2", {}, "", nullptr, &noticeopeners::ShowANoticePage<1>},
        {117, "NoticePictureWindow", "the notice pages' download (NoticePageMgr::OnPageLoaded)", "page 3", {}, "", nullptr, &noticeopeners::ShowANoticePage<2>},
        {118, "GuildEventWindow", "-window 118 (no opener in the game)", "the claimed territory", {}, "", nullptr, &OpenGuildEventWithItsRewards},
        {118, "GuildEventWindow", "-window 118, its claimants button", "the claimants' pop-up", {}, "", nullptr, &OpenTheGuildEventsClaimants},
        {125, "ChallengeWindow", "the challenge reply (ChallengeMgr)", "three opponents", {}, "", nullptr, &ShowTheChallengesOpponents, nullptr, 30},
        {126, "OptionMenuWindow", "the option menu (OptionMenuMgr::Show)", "plain", {}, "", nullptr, &ShowTheOptionMenuOverItsPicture},
        {130, "Window130", "the trio pick (TrioPickMgr)", "three candidates rolled", {}, "", nullptr, &RollTheTrioPickOverItsPictures, nullptr, 30},
        // Left: the description and requirement lines read texts 21450 and 21451 as window 39's rows
        // give them (their placeholders are not the "{0}" this window formats).
        {131, "CharacterUpgradeWindow", "the function menu's workshop key (FunctionMenuMgr, 21452), [0]", "the first unit's nodes", {}, "", nullptr, &ShowCharacterNodesOfTheFirstUnit},
        {131, "CharacterUpgradeWindow", "its node line's tap (CharacterNodeLineCell)", "the second node", {}, "", nullptr, &PickTheSecondNodeAsAPlayerDoes},
        {132, "CharacterChoiceWindow", "-window 132 (no opener in the game)", "first column", {}, "", nullptr, &ChooseAmongTheBenchsCharacters},
        // Its second, third and fourth columns, each chosen by a tap on its tab (SelectColumn with
        // the tab's number).
        {132, "CharacterChoiceWindow", "its column 2 (SelectColumn)", "second column", {}, "", nullptr,
         &TapATabAndSeeItShown<132, 189, 239, &ChoiceColumnShown, 1>},
        {132, "CharacterChoiceWindow", "its column 3 (SelectColumn)", "third column", {}, "", nullptr,
         &TapATabAndSeeItShown<132, 189, 348, &ChoiceColumnShown, 2>},
        {132, "CharacterChoiceWindow", "its column 4 (SelectColumn)", "fourth column", {}, "", nullptr,
         &TapATabAndSeeItShown<132, 189, 457, &ChoiceColumnShown, 3>},
        {133, "ItemAdvanceWindow", "the bag popup's make action (EntryDetailMgr::Open, mode 0)", "make page", {}, "", nullptr,
         &AdvanceAHeldPieceAsTheBagPopupDoes},
        {133, "ItemAdvanceWindow", "the bag popup's refine action (EntryDetailMgr::Open, mode 1)", "refine page", {}, "", nullptr,
         &RefineAHeldPieceAsTheBagPopupDoes},
        // Windows 10, 50 and 8 from their layouts in the demo's window bundle, their arrays of
        // cells filled by the layouts. Window 10's level line is text 20008 formatted with the
        // notice's level (the text is also window 17's level line).
        {10, "LevelNoticeWindow", "a level notice queued for the main screen (NoticeQueueMgr, window 2 shown)", "level up", {}, "",
         nullptr, &NoticeALevelAsTheMainScreenDoes},
        // The board's three rows with their names, counts and values. Left: the rows' item icons are
        // lookups of the UI sprite cache, which this bench does not fill.
        // Over the bench's units and refine targets, the loopback world answering the targets, the
        // apply's price and the refine count.
        {25, "UnitRefineWindow", "window 16's function menu (FunctionMenuMgr), over the bench's units", "first unit", {0}, "",
         nullptr, &RefineTheFirstUnitAsTheMenuDoes},
        // Its tabs and labels; the list stays empty (the unlock list holds no tracked record here),
        // the requirement slots hidden (no detail fills them).
        {44, "CatalogWindow", "main screen (OnOpenWindow44)", "first tab", {}, "", nullptr, &OpenTheCatalogAsTheMainScreenDoes},
        {44, "CatalogWindow", "its group's and entry's lines (CatalogLineRow)", "an entry chosen", {}, "", nullptr,
         &PickAnEntryOfTheFirstGroupAsAPlayerDoes},
        // Its further tabs, each picked by a tap (SelectTab with the tab's number).
        {44, "CatalogWindow", "its tab 2 (SelectTab)", "second tab", {}, "", nullptr, &TapATabAndSeeItShown<44, 366, 41, &CatalogTabShown, 2>},
        {44, "CatalogWindow", "its tab 3 (SelectTab)", "third tab", {}, "", nullptr, &TapATabAndSeeItShown<44, 568, 41, &CatalogTabShown, 3>},
        {44, "CatalogWindow", "its tab 4 (SelectTab)", "fourth tab", {}, "", nullptr, &TapATabAndSeeItShown<44, 769, 41, &CatalogTabShown, 4>},
        {44, "CatalogWindow", "its tab 5 (SelectTab)", "fifth tab", {}, "", nullptr, &TapATabAndSeeItShown<44, 970, 41, &CatalogTabShown, 5>},
        // The three party events of the table, the first one's detail with its reward cells. Left:
        // its buttons' sprites (the atlas's).
        {48, "Window48", "window 88's task slot (TaskSlotPanel), [0]", "party events", {}, "", nullptr, &ListTimedEventsAsTheTaskSlotDoes},
        // Its category view ([1]): the table's three events of category 2 by their short names,
        // the first one's detail, with the activate button.
        {48, "Window48", "its category view, [1] (the window's second mode)", "category events", {1}, ""},
        // Its category tabs picked by a tap (SelectCategory with the tab's number): each kind's
        // one event of category 2.
        {48, "Window48", "its category tab 2 (SelectCategory)", "kind 1", {1}, "", nullptr, &PickAnEventCategoryAsAPlayerDoes<645, 29, 1>},
        {48, "Window48", "its category tab 3 (SelectCategory)", "kind 2", {1}, "", nullptr, &PickAnEventCategoryAsAPlayerDoes<799, 29, 2>},
        {48, "Window48", "its category tab 4 (SelectCategory)", "kind 3", {1}, "", nullptr, &PickAnEventCategoryAsAPlayerDoes<953, 29, 3>},
        {50, "RewardPreviewWindow", "a board's reward reply (the board handlers, 6/6 and 19/7), [0]", "rows A", {}, "",
         nullptr, &PreviewBoardRewardsAsTheRepliesDo},
        {50, "RewardPreviewWindow", "a grouped board's reply (19/7 of mode 1, the board handler), [1]", "rows B", {}, "", nullptr,
         &PreviewGroupedBoardRewardsAsTheReplyDoes},
        {50, "RewardPreviewWindow", "a tap on a row B's plate (ShowDetail with the row's index)", "detail of rows B", {}, "", nullptr,
         &OpenAGroupedRowsDetailAsAPlayerDoes},
        // The table's two chains, the first one's step with its reward pictures and the team strip.
        {60, "Window60", "a panel's control for the chains ([1]; no game code opens the panel yet)", "chains", {}, "", nullptr,
         &ListEventChainsAsThePanelDoes},
        // Tab 0, its first stage entry entered: the stage panel's rows of its three stages (the first
        // cleared, the first two entered alone or with the team, the third behind the second), its
        // last two rows hidden.
        {60, "Window60", "a panel's first control (no arguments), then its enter button (OnEnterButton)", "stage rows", {}, "", nullptr,
         &EnterTheStagesAsThePanelDoes},
        {8, "OverlayWindow", "the world scene's heads-up windows (UIMgr::ShowHudWindows)", "-", {}, "", nullptr, &ShowTheHudAsTheSceneDoes,
         "its bars are the scene actors' head labels (OverlayBarsFrameGLESTest draws one), and the bench's world holds no actor"},
        // The hub over the loopback world's activities of its eighteen kinds: six tabs of the kinds
        // the hub offers in its first screen, the first one current (its plate the tab sprite, white).
        // Left: that kind's page (5, the wheel) shows nothing of its own without its records.
        {88, "ActivityWindow", "main screen button 10 (OnOpenWindow88: Window88Mgr::OpenAt)", "first tab", {}, "", nullptr,
         &OpenTheHubAsTheMainScreenDoes, nullptr, 30},
        // Its further tabs of the first screen, each tapped after the hub shows again on its current
        // tab, which its tab list scrolls to the top: the second tab (kind 6) under the first, then
        // each next one second from the top (kinds 8 and 9 over the tier table, then 10 and 11),
        // each becoming current with its page's title and lines.
        {88, "ActivityWindow", "its tab 2 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "shop tab", {}, "", nullptr,
         &TapATabAndSeeItShown<88, 142, 175, &HubKindShown, 6>, nullptr, 10},
        {88, "ActivityWindow", "its tab 3 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "arena tab", {}, "", nullptr,
         &TapATierTabAndSeeItsRows<142, 175, 8>, nullptr, 10},
        {88, "ActivityWindow", "its tab 4 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "tower tab", {}, "", nullptr,
         &TapATierTabAndSeeItsRows<142, 175, 9>, nullptr, 10},
        {88, "ActivityWindow", "its tab 5 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "guild tab", {}, "", nullptr,
         &TapATierTabAndSeeItsRows<142, 175, 10>, nullptr, 10},
        {88, "ActivityWindow", "its tab 6 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "harvest tab", {}, "", nullptr,
         &TapATierTabAndSeeItsRows<142, 175, 11>, nullptr, 10},
        // Its second screen of tabs, reached the same way, each next tab second from the top until
        // the list's end stops its scroll (the fourteenth kind second from the top, the later ones
        // below it): kinds 12 to 17 over the tier table, each with its page's title and lines.
        {88, "ActivityWindow", "its tab 7 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "forge tab", {}, "", nullptr,
         &TapATierTabAndSeeItsRows<142, 175, 12>, nullptr, 10},
        {88, "ActivityWindow", "its tab 8 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "hunt tab", {}, "", nullptr,
         &TapATierTabAndSeeItsRows<142, 175, 13>, nullptr, 10},
        {88, "ActivityWindow", "its tab 9 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "trail tab", {}, "", nullptr,
         &TapATierTabAndSeeItsRows<142, 175, 14>, nullptr, 10},
        {88, "ActivityWindow", "its tab 10 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "rune tab", {}, "", nullptr,
         &TapATierTabAndSeeItsRows<142, 232, 15>, nullptr, 10},
        {88, "ActivityWindow", "its tab 11 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "taming tab", {}, "", nullptr,
         &TapATierTabAndSeeItsRows<142, 289, 16>, nullptr, 10},
        {88, "ActivityWindow", "its tab 12 (ActivityTabView::OnClick: Window88Mgr::ShowWindowTab)", "regatta tab", {}, "", nullptr,
         &TapATierTabAndSeeItsRows<142, 346, 17>, nullptr, 10},
        // A tier tab's rows, then a tab whose page has none: the page shows its lines alone.
        {88, "ActivityWindow", "its tab of kind 9, then its tab of kind 6 (ActivityTabView::OnClick)", "shop tab after the tower tab",
         {}, "", nullptr, &TapATierTabThenOneWithoutRows, nullptr, 10},
        // Last: the scene record it opens over stays for the rows after it.
        {41, "MapWindow", "the waypoint list's map button (WaypointMgr::OpenMap, area purpose)", "area view", {}, "", nullptr, &OpenTheAreaMapAsTheWaypointListDoes},
        {41, "MapWindow", "the main screen's area-map button (OnMinimapKind2, the scene settings' flag 6)", "area view from the main screen", {}, "", nullptr, &OpenTheAreaMapFromTheMainScreensButton},
        {41, "MapWindow", "the main screen's world-map action (WaypointMgr::OpenMap, waypoint purpose)", "waypoint view", {}, "", nullptr,
         &OpenTheWorldMapAsTheMainScreenDoes},
        // After the login: the name, the main unit's level and experience, the player id and the
        // stage line (the world's main unit holds no title yet). After every other row, since the
        // login's unit rows stay in the player data.
        {14, "PlayerInfoWindow", "main screen button 5 (OnOpenWindow14)", "after the login", {}, "", nullptr, &OpenTheProfileAfterTheLogin},
    };
    return table;
}

// The bench's own fixtures with every window the table opens, and the texts of all of them (the
// first row of an id kept, as the demo's text table keeps it).
WindowBenchFixtures EveryWindowFixtures()
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    for (WindowLayout& layout : BenchWindowLayouts())
        fixtures.layouts.push_back(std::move(layout));
    for (WindowLayout layout :
         {FormationWindowLayout(), PlayerInfoWindowLayout(), UnitInfoWindowLayout(), UnitUpgradeWindowLayout(),
          UnitTitleBonusWindowLayout(), SlotItemTrainingWindowLayout(), SlotItemPickWindowLayout(), SlotItemStageUpWindowLayout(),
          TalentTreeWindowLayout(), TeamWindowLayout(), StageMapWindowLayout(), StageDetailWindowLayout(),
          CinematicBarsWindowLayout(), LeaderboardWindowLayout(), PlayerCardWindowLayout(), EntryCatalogWindowLayout(),
          MemberGroupWindowLayout(), MemberActivityWindowLayout(), SlotTransferWindowLayout(), ItemRefineWindowLayout(),
          SlotDetailWindowLayout(), ChatWindowLayout()})
        fixtures.layouts.push_back(std::move(layout));
    for (WindowLayout& layout : DevPanelOpenedWindowLayouts())
        fixtures.layouts.push_back(std::move(layout));
    for (WindowLayout& layout : InfoWindowLayouts())
        fixtures.layouts.push_back(std::move(layout));
    fixtures.layouts.push_back(MapWindowLayout());
    fixtures.layouts.push_back(UnitListWindowLayout());
    fixtures.layouts.push_back(StoryDialogueWindowLayout());
    for (WindowLayout& layout : PanelWindowLayouts())
        fixtures.layouts.push_back(std::move(layout));
    for (WindowLayout& layout : CellWindowLayouts())
        fixtures.layouts.push_back(std::move(layout));
    fixtures.layouts.push_back(Window78Layout());
    fixtures.layouts.push_back(Window77Layout());
    fixtures.layouts.push_back(CharacterUpgradeWindowLayout());
    fixtures.layouts.push_back(TrioPickWindowLayout());
    fixtures.layouts.push_back(ChallengeWindowLayout());
    fixtures.layouts.push_back(DrawPoolWindowLayout());
    fixtures.layouts.push_back(CharacterChoiceWindowLayout());
    fixtures.layouts.push_back(EventTaskWindowLayout());
    fixtures.layouts.push_back(ActivityPageWindowLayout());
    fixtures.layouts.push_back(LoginWindowLayout());
    fixtures.layouts.push_back(RoleCreationWindowLayout());
    fixtures.layouts.push_back(FeatureMenuWindowLayout());
    fixtures.layouts.push_back(RewardWindowLayoutOf());
    fixtures.layouts.push_back(PopupWindowLayout());
    for (WindowLayout& layout : MailContactLayouts())
        fixtures.layouts.push_back(std::move(layout));
    fixtures.layouts.push_back(ItemAdvanceWindowLayout());
    fixtures.layouts.push_back(TimedGiftWindowLayout());
    for (UIPrefabSpec prefab : {DialogWindowPrefab(), WaitWindowPrefab(), TipWindowPrefab(), SettingsWindowPrefab(), BagWindowPrefab(),
                                ShopWindowPrefab(), PageLayoutWindowPrefab(), ModelPlayWindowPrefab(), RecycleWindowPrefab(),
                                UnitTrainingWindowPrefab(), DevPanelWindowPrefab(), TierProgressWindowPrefab(), ComposeWindowPrefab(),
                                MarketWindowPrefab(), EntryProgressWindowPrefab(), CollectionWindowPrefab(), MainHudWindowPrefab(), BattleLoadingWindowPrefab(),
                                BattleResultWindowPrefab(), ItemSetWindowPrefab(), ItemDetailWindowPrefab(), BattleWindowPrefab()})
        fixtures.prefabs.push_back(std::move(prefab));
    for (UIPrefabSpec& prefab : NoticeDialogPrefabs())
        fixtures.prefabs.push_back(std::move(prefab));
    fixtures.prefabs.push_back(TaskPointsWindowPrefab());
    fixtures.prefabs.push_back(PuzzleWindowPrefab());
    for (UIPrefabSpec& prefab : MailContactPrefabs())
        fixtures.prefabs.push_back(std::move(prefab));
    for (const std::vector<UISpriteSpec>& sprites : {BenchSpriteSpecs(), TaskPointsSpriteSpecs(), MemberActivitySpriteSpecs(), ModelPlaySpriteSpecs(),
                                                     UnitTrainingSpriteSpecs(), SlotItemTrainingSpriteSpecs(), BagSpriteSpecs(),
                                                     PromptSpriteSpecs(), ChatSpriteSpecs(), BattleSpriteSpecs(), ActivitySpriteSpecs(),
                                                     MapSpriteSpecs(), CellWindowSpriteSpecs()})
        fixtures.sprites.insert(fixtures.sprites.end(), sprites.begin(), sprites.end());
    // Window 12's gauge fill (white, tinted by the window) and its slot lines' marks.
    for (const UISpriteSpec& sprite : EntryProgressSpriteSpecs())
        fixtures.sprites.push_back(sprite);
    std::set<uint32_t> held;
    for (const auto& row : fixtures.texts)
        held.insert(row.first);
    for (const EveryTextRows& rows :
         {SessionWindowTextRows(), FormationTextRows(), PlayerInfoTextRows(), UnitInfoTextRows(), UnitUpgradeTextRows(),
          UnitTitleBonusTextRows(), SlotItemTrainingTextRows(), SlotItemTextRows(), TalentTreeTextRows(), TeamTextRows(),
          StageMapTextRows(), StageDetailTextRows(), LeaderboardWindowTextRows(), PlayerCardTextRows(), EntryCatalogTextRows(),
          MemberGroupTextRows(), MemberActivityTextRows(), DevPanelTextRows(), SettingsTextRows(), BagTextRows(),
          RecycleTextRows(), UnitTrainingTextRows(), ModelPlayTextRows(), PageLayoutDemoTextRows(), ComposeDemoTextRows(),
          SlotTransferTextRows(), ItemRefineTextRows(), ChatTextRows(), InfoWindowTextRows(),
          MapWindowTextRows(), StoryDialogueTextRows(), UnitListTextRows(), NoticeDialogTextRows(), PanelWindowTextRows(),
          EntryProgressTextRows(), CollectionTextRows(), CellWindowTextRows(), StepChainTextRows(), ItemSetTextRows(), ItemDetailTextRows(), MarketWindowTextRows(), BoardDemoTextRows(), MailContactTextRows(), TaskPointsTextRows(), PuzzleTextRows(), CharacterNodeTextRows(), TrioPickTextRows(), ChallengeTextRows(), DrawTextRows(), CharacterChoiceTextRows(), EventTaskTextRows(), ActivityPageTextRows(), CreationTextRows(), FeatureMenuTextRows(), RewardWindowTextRows(), GrantedItemTextRows(), TitleLadderTextRows(), kEverySkillNameRows, kEverySlotCharacterTextRows, EveryHubTextRows(), kEveryRevealTextRows, kEveryTerritoryTextRows, kEveryEffectTextRows, ItemAdvanceTextRows(), TimedGiftTextRows(), TaskTableTextRows(TableFolder::kRowsPerScale), ListRowTableFiles::UnlockListDemoTextRows(), ListRowTableFiles::ActivityTileDemoTextRows(), TopicBookDemoTextRows(), LegionActivityTextRows(),
          EveryLoadingHintRows()})
        for (const auto& row : rows)
            if (held.insert(row.first).second)
                fixtures.texts.push_back(row);
    return fixtures;
}

void RegisterEveryWindowClass()
{
    // The game's start-up registers the picture cache's classes before any window opens.
    RegisterPictureCacheClasses();
    RegisterBenchWindowClasses();
    RegisterOverlayClasses();
    RegisterLineupClasses();
    RegisterPlayerInfoWindowClasses();
    RegisterSettingsClasses();
    RegisterBagPrefabClasses();
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    RegisterPlayerCardClasses();
    RegisterModelPlayPrefabClasses();
    RegisterActivityPrefabClasses();
    RegisterShopViewClasses();
    RegisterRepeatRunClasses();
    RegisterSlotItemTrainingClasses();
    RegisterSlotItemStageUpClasses();
    RegisterFeatureMenuClasses();
    RegisterMemberGroupWindowClasses();
    RegisterDebugPanelWindowClasses();
    RegisterProgressGridClasses();
    RegisterHudBadgeClasses();
    RegisterMemberGroupActivityLineClasses();
    RegisterPromptPrefabClasses();
    RegisterTeamWindowClasses();
    RegisterSkillTreeClasses();
    RegisterTalentTreeWindowClasses();
    RegisterLeaderboardClasses();
    RegisterCinematicBarsWindowClasses();
    RegisterComposePrefabClasses();
    RegisterSlotDetailClasses();
    RegisterEntryTrainingClasses();
    RegisterEntryUpgradeClasses();
    RegisterMarketPrefabClasses();
    RegisterChatClasses();
    RegisterStageWindowClasses();
    RegisterChallengeWindowClasses();
    RegisterBagWindowClasses();
    RegisterCatalogWindowClass();
    RegisterCharacterChoiceWindowClasses();
    RegisterCollectionWindowClasses();
    RegisterComposeWindowClasses();
    RegisterDialogWindowClasses();
    RegisterDrawWindowClasses();
    RegisterEventTaskWindowClasses();
    RegisterExtraAttemptWindowClasses();
    RegisterGuideWindowClasses();
    RegisterItemAdvanceWindowClasses();
    RegisterItemDetailWindowClasses();
    RegisterItemRevealWindowClasses();
    RegisterItemSetWindowClasses();
    RegisterLocationTitleWindowClasses();
    RegisterMailWindowClasses();
    RegisterModelPlayWindowClasses();
    RegisterNoticePictureWindowClasses();
    RegisterOpeningSkipWindowClasses();
    RegisterOptionMenuWindowClasses();
    RegisterPageLayoutWindowClasses();
    RegisterPartyWindowClasses();
    RegisterTrioPickLayoutClasses();
    RegisterChallengeLayoutClasses();
    RegisterDrawLayoutClasses();
    RegisterCharacterChoiceLayoutClasses();
    RegisterItemAdvanceLayoutClasses();
    RegisterTimedGiftLayoutClasses();
    RegisterPickListWindowClasses();
    RegisterRewardListWindowClasses();
    RegisterRewardPreviewWindowClasses();
    RegisterRewardWindowClasses();
    RegisterStoryDialogueWindowClasses();
    RegisterTaskPointsWindowClasses();
    RegisterTaskTrackerWindowClasses();
    RegisterTierProgressWindowClasses();
    RegisterTimedActionWindowClasses();
    RegisterTimedGiftWindowClasses();
    RegisterTimedRewardWindowClasses();
    RegisterTipWindowClasses();
    RegisterTopicBookWindowClasses();
    RegisterWindow101Classes();
    RegisterWindow102Classes();
    RegisterWindow109EntryClasses();
    RegisterWindow113Classes();
    RegisterWindow12LineClasses();
    RegisterWindow36Classes();
    RegisterWindow59Classes();
    RegisterWindow60Classes();
    RegisterWindow79Classes();
    RegisterWindowListItemClasses();
    RegisterLeaderboardWindowClasses();
    RegisterFeatureMenuWindowClasses();
    RegisterEntryTrainingWindowClasses();
    RegisterItemRefineWindowClasses();
    RegisterMarketWindowClasses();
    RegisterChatWindowClasses();
    RegisterFormationWindowClasses();
    RegisterActivityWindowClasses();
    RegisterActivitySlotClasses();
    RegisterStepChainClasses();
    RegisterStepChainWindowClasses();
    RegisterCharacterUpgradeWindowClasses();
    RegisterSlotUpgradeClasses();
    RegisterInfoWindowClasses();
    RegisterEntryProgressPrefabClasses();
    RegisterMinimapClasses();
    RegisterGameUIMarkupClasses();
    RegisterNoticeDialogLayoutClasses();
    RegisterPanelWindowClasses();
    RegisterMailContactClasses();
    RegisterMainScreenClasses();
    RegisterBattlePrefabClasses();
    RegisterCellWindowClasses();
    RegisterLoginSceneClasses();
    RegisterPopupClasses();
}

// Starts the bench with every window's fixtures; their bundle is written once in the program (the
// same layouts give the same bytes, so each case loads what it would have written itself).
bool StartEveryWindowBench(WindowBench& bench, std::string& error)
{
    RegisterEveryWindowClass();
    static std::vector<uint8_t> written;
    const WindowBenchFixtures fixtures = EveryWindowFixtures();
    if (written.empty())
    {
        // The characters' models the windows' slots load, in the bundle the windows come from
        // (as the demo's window bundle has them).
        MeshPrefabAssets models;
        std::vector<UIPrefabSpec> prefabs = fixtures.prefabs;
        for (UIPrefabSpec& prefab : WindowModelPrefabs(models))
            prefabs.push_back(std::move(prefab));
        EXPECT_GT(prefabs.size(), fixtures.prefabs.size()) << "the windows' models (the skinned humanoid)";
        written = BuildWindowLayoutBundle("bench", fixtures.layouts, fixtures.sprites, error, prefabs);
    }
    return !written.empty() && bench.Start(fixtures, written, error);
}

// The frames (window, page from 1) that show a character's model in a model slot: the revealed
// character (86), the profile's and the friend's models (105's profile tab and detail), the main
// unit's (14), the previewed unit type's (17's first page) and the timed gifts' first model (112).
bool EveryModelFrame(int32_t id, int page)
{
    static const std::set<std::pair<int32_t, int>> frames = {{86, 1}, {105, 4}, {105, 5}, {14, 1}, {17, 1}, {112, 1}};
    return frames.count({id, page}) != 0;
}

// The pixels of the windows' models' body colour (BattlePrefabLayout::kHeroBody, within 3 a
// channel) in the frame (RGBA).
int ModelBodyPixels(const std::vector<uint8_t>& rgba)
{
    const uint8_t* body = BattlePrefabLayout::kHeroBody;
    int count = 0;
    for (size_t at = 0; at + 3 < rgba.size(); at += 4)
        count += std::abs(int(rgba[at]) - body[0]) <= 3 && std::abs(int(rgba[at + 1]) - body[1]) <= 3 &&
                 std::abs(int(rgba[at + 2]) - body[2]) <= 3;
    return count;
}

// Whether a model slot's load is under way.
bool AnyModelSlotLoading()
{
    for (int32_t i = 0; i < ModelSlotMgr::SlotCount; ++i)
        if (ModelSlot* slot = ModelSlotMgr::GetSlot(i); slot != nullptr && (slot->get_Loading() || slot->get_RequestActive()))
            return true;
    return false;
}

// The hub's reports hold "window <id> shown" since `from`.
bool EveryShownSince(const WindowBench& bench, size_t from, int32_t id)
{
    const std::vector<std::string>& reports = bench.Reports();
    const std::string shown = "window " + std::to_string(id) + " shown";
    return std::find(reports.begin() + static_cast<std::ptrdiff_t>(std::min(from, reports.size())), reports.end(), shown) != reports.end();
}

// The pixels of the frame (RGBA) that differ by more than 8 in a channel from its most common
// colour (the backdrop, or the plate of a window that covers the screen): what the window drew
// on its ground.
int DrawnPixels(const std::vector<uint8_t>& rgba)
{
    // Counted a run of one colour at a time, through a plain pointer: a frame is mostly long runs
    // of its plates' colours, and a look-up a pixel was a third of the table's time.
    const uint8_t* const begin = rgba.data();
    const uint8_t* const end = begin + rgba.size() / 4 * 4;
    std::map<uint32_t, int> counts;
    uint32_t run = 0;
    int length = 0;
    for (const uint8_t* p = begin; p != end; p += 4)
    {
        const uint32_t colour = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        if (length > 0 && colour != run)
        {
            counts[run] += length;
            length = 0;
        }
        run = colour;
        ++length;
    }
    if (length > 0)
        counts[run] += length;
    uint32_t ground = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most)
        {
            most = count;
            ground = colour;
        }
    const int r = int(ground >> 16), g = int((ground >> 8) & 0xff), b = int(ground & 0xff);
    int drawn = 0;
    for (const uint8_t* p = begin; p != end; p += 4)
        drawn += std::abs(int(p[0]) - r) > 8 || std::abs(int(p[1]) - g) > 8 || std::abs(int(p[2]) - b) > 8;
    return drawn;
}

std::string EveryRowName(const EveryWindowRow& row)
{
    return "window " + std::to_string(row.id) + " (" + row.windowClass + ", " + row.page + ")";
}

class EveryWindowFrameGLESTest : public BenchFrameFixture
{
protected:
    // The local folder is one of the test's own: the user's is shared with the user's other
    // processes, whose tests expect the pictures written here not to be there.
    EveryWindowFrameGLESTest()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nuvra-every-window-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        localFolder = pattern;
        SetDocumentsFolder(localFolder);
        RestoreTheHandlerTable();
        // Model slots of the table's own, whatever windows an earlier test's slots stood in, and
        // no model an earlier test's bundles loaded (gone with them) in the models' cache.
        ModelSlotMgr::ResetStatics();
        ModelAssetCache::Clear();
        animateModels = true;
    }
    ~EveryWindowFrameGLESTest() override
    {
        TextUtil::SetValueResolver(nullptr);
        bench.reset();
        DestroyUI();
        // The handlers the rows' openers registered go with the table: with window 138's paid
        // actions handled, a later window 59 would hear its action's answer and go back at once.
        RestoreTheHandlerTable();
        // The openers' player (its units, name and guild) and window 54's relay (a request it
        // delivered), window 104's mails, window 105's contacts, window 109's tasks and tiers and the
        // openers' variable requests stay with this test.
        PlayerDataMgr::DestroyInstance();
        ConfirmWindowRelay::DestroyInstance();
        ProfileWindowMgr::DestroyInstance();
        ContactMgr::DestroyInstance();
        PlayerInfoMgr::DestroyInstance();
        // Window 4's loading sources and picture bundle, window 22's and 133's bag.
        LoadingWindow::SetSources(LoadingSources{});
        g_EveryPictures.reset();
        BagMgr::DestroyInstance();
        // Window 33's talents.
        EntryRuleTables::DestroyInstance();
        LineupTables::DestroyInstance();
        TaskMgr::DestroyInstance();
        ActivityPageMgr::DestroyInstance();
        FeatureSettingTables::Clear();
        TaskGridMgr::ClearView();
        TaskGridMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        RewardListMgr::DestroyInstance();
        Window86QueueMgr::DestroyInstance();
        FloatTextMgr::DestroyInstance();
        // Window 106's menu (built once a manager's life), window 59's lists and window 138's paid
        // actions.
        LeaderboardMgr::DestroyInstance();
        SceneUpgradeMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        // Window 10's queue hears the main screen on the game event hub of its first use: a later
        // test's hub would be another.
        NoticeQueueMgr::DestroyInstance();
        // Window 12's character slots.
        CharacterSlotMgr::DestroyInstance();
        // Window 88's hub; window 112's gifts.
        Window88Mgr::DestroyInstance();
        TimedGiftMgr::DestroyInstance();
        PageLayoutTable::DestroyInstance();
        // Window 41's scene and view.
        SceneMgr::DestroyInstance();
        MapViewState::ResetStatics();
        WaypointMgr::ResetStatics();
        // Window 11's battle: its units and the window's markers.
        BattleMgr::DestroyInstance();
        // The model slots of windows 86 and 125: their objects went with the windows, and a slot
        // once created never makes its object again. The models the slots loaded went with the
        // bench's bundle.
        ModelSlotMgr::ResetStatics();
        ModelAssetCache::Clear();
        // Window 31's slot items; the items' appearances.
        ItemGroupTable::DestroyInstance();
        ItemAppearanceTables::DestroyInstance();
        AffinityTables::DestroyInstance();
        LineupMgr::DestroyInstance();
        // Windows 101 and 102: the session's account and the stages their opening made.
        SessionMgr::DestroyInstance();
        LoginMgr::DestroyInstance();
        AccountStore::DestroyInstance();
        if (TitleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(TitleStage::get_Instance()->get_CachedGameObject());
        if (RoleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(RoleStage::get_Instance()->get_CachedGameObject());
        TitleStage::ResetStatics();
        RoleStage::ResetStatics();
        for (const std::string& path : g_LocalFiles)
        {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
        g_LocalFiles.clear();
        SetDocumentsFolder("");
        std::error_code ignored;
        std::filesystem::remove_all(localFolder, ignored);
    }

    // The program's own handler table, the group 1 handlers alone: whatever an earlier test or
    // row registered answers none of this test's replies.
    static void RestoreTheHandlerTable()
    {
        NetClient::SetHandlerInstaller(&Group1Handlers::Register);
        NetClient::Init();
    }

    std::string localFolder;
};
} // namespace

TEST_F(EveryWindowFrameGLESTest, EachWindowsFramePassesTheCheckOrItsRowSaysWhyItIsNotOpened)
{
    RegisterEveryWindowClass();
    // The player's built-in resources, its built-in font among them: a window's texts that carry
    // no font take it as the window loads, and measure in it before the window first shows.
    LoadFrameTestBuiltinResources();
    std::string error;
    ASSERT_TRUE(StartEveryWindowBench(*bench, error)) << error;
    // The loopback world answers the requests of the windows opened through the server.
    // Its social records too (mail, contacts; chat lines on the arrival's answer).
    GameWorldConfig config;
    config.social = true;
    LoopbackGameWorld world(bench->Server(), config);
    g_EveryWorld = &world;
    // The table's placeholders expand as the game's start-up has them expand.
    PlaceholderValues::Install();
    // The windows' model slots load their characters' models as the game's start-up has them load:
    // the slots' hooks, and the hosts' loads through the character models (from the bench's
    // bundle, which carries the models).
    RegisterWorldStageClasses();
    RegisterWorldModelClasses();
    // The UI sprite cache holds the demo's drawn sprites, as the player's preload of the demo's
    // sprite lists files them: the windows' icon, frame and button lookups find them.
    GameSpriteNumbers drawnNumbers;
    drawnNumbers.abilityIcons = {1, 2, 3, 4};
    // The bench's character types' portraits, as the demo draws its character rows' portraits.
    for (int32_t i = 0; i < UnitListLayout::kTypes; ++i)
        drawnNumbers.unitIcons.push_back(static_cast<uint16_t>(UnitListLayout::kFirstIcon + i));
    // The items find their icons through the appearance table as the game's start-up loads it:
    // the demo's rows, and the rows' own items (the Ember Guard's pieces, the activity page's
    // rewards), each an appearance whose icon number is the item's id; their icons are drawn.
    drawnNumbers.itemIcons = StoreEveryItemAppearances();
    const DrawnGameSprites drawnSprites(drawnNumbers);
    g_EveryServer = &bench->Server();
    g_EveryBench = bench.get();
    EveryWindowPrefs prefs;
    ::PlayerPrefs::SetStore(&prefs);
    struct PrefsRemoved
    {
        ~PrefsRemoved() { ::PlayerPrefs::SetStore(nullptr); }
    } prefsRemoved;
    std::map<int32_t, int> pagesShown;
    int opened = 0;
    int clean = 0;
    std::string seen;
    for (const EveryWindowRow& row : EveryWindowTable())
    {
        SCOPED_TRACE(EveryRowName(row));
        EXPECT_NE(std::string(row.opener), "") << "every row names how the game opens its window";
        if (row.unopened != nullptr)
        {
            EXPECT_GT(std::string(row.unopened).size(), 10u) << "a window not opened says why";
            continue;
        }
        ++opened;
        bool shown = false;
        if (row.open == nullptr)
            shown = bench->Open(row.id, row.args);
        else
        {
            // The game loads the prompts' windows at start and shows them through their manager.
            if (row.id == 1 || row.id == 5)
            {
                bench->Open(row.id);
                bench->GetUI()->HideWindow(row.id, false);
                bench->Frames(1);
            }
            const size_t from = bench->Reports().size();
            row.open();
            shown = bench->FramesUntil([&] { return EveryShownSince(*bench, from, row.id); }, 3000);
        }
        EXPECT_TRUE(shown) << EveryRowName(row) << " did not show";
        if (!shown)
        {
            seen += "== " + std::to_string(row.id) + " not shown\n";
            continue;
        }
        bench->Frames(row.frames);
        // The models the window's slots load come from the bundle a few frames later: the frame
        // shows them loaded (a slot whose model is missing ends its load too).
        EXPECT_TRUE(bench->FramesUntil([] { return !AnyModelSlotLoading(); }, 1)) << "a model slot still loading";
        // The wait sign of the window's requests (the bench's server answers none), an earlier
        // tip and the heads-up windows shown with window 8 (49 and 51) are other windows: hidden,
        // so that the frame holds this window alone.
        for (int32_t other : {3, 5, 49, 51})
            if (other != row.id)
                bench->GetUI()->HideWindow(other, false);
        ASSERT_TRUE(bench->Draw());
        // Never a blank window: with its lists empty a window still draws its titles, labels and
        // empty states on its ground (a line of text is about 1,500 pixels).
        const int drawn = DrawnPixels(bench->Pixels());
        if (row.blank == nullptr)
            EXPECT_GT(drawn, 3000) << "a blank window";
        else
            EXPECT_LE(drawn, 3000) << "drawn now (" << row.blank << "): the row's reason is out of date";
        const std::string rows = FrameRows(row.id);
        EXPECT_EQ(rows, row.rows);
        clean += rows.empty() ? 1 : 0;
        seen += "== " + std::to_string(row.id) + " drawn " + std::to_string(drawn) + "\n" + rows;
        // A window's further tabs and pages: "window-<id>-every-<n>.png" from the second on.
        char name[48];
        const int page = ++pagesShown[row.id];
        if (EveryModelFrame(row.id, page))
        {
            EXPECT_GT(ModelBodyPixels(bench->Pixels()), 1500) << "the character's model in its slot";
        }
        if (page == 1)
            std::snprintf(name, sizeof name, "window-%03d-every.png", row.id);
        else
            std::snprintf(name, sizeof name, "window-%03d-every-%d.png", row.id, page);
        const std::string png = (std::filesystem::current_path() / name).string();
        EXPECT_TRUE(bench->WritePng(png, error)) << error;
        bench->GetUI()->HideWindow(row.id, false);
        // The level notice works over the main screen its opener showed: both go, so that the
        // next rows' windows are not drawn over it.
        if (row.id == LevelNoticeWindow::kWindowId)
            bench->GetUI()->HideWindow(MainHudWindow::kWindowId, false);
        bench->Frames(1);
    }
    TeamWindow::SetMainActorSource(nullptr);
    // Window 4's second row left the tables marked loaded.
    SetEveryTablesLoaded(false);
    PartyMgr::get_Instance()->Reset();
    PlayerDataMgr::get_Instance()->SetPlayerId(0);
    // The rows' activity definitions, details, hub build and activity tabs go with the table: a
    // later test's hub would wait for answers to ids only these rows defined.
    Window88Mgr::DestroyInstance();
    ActivityMgr::DestroyInstance();
    ActivityTables::DestroyInstance();
    ActivityTabsMgr::DestroyInstance();
    std::FILE* file = std::fopen("every-window-rows.txt", "w");
    if (file != nullptr)
    {
        std::fputs(seen.c_str(), file);
        std::fclose(file);
    }
    std::printf("windows in the table %zu, opened %d, clean %d\n", EveryWindowTable().size(), opened, clean);
}

// Empty lists show the window's empty state, never a blank window: window 31 with no slot item
// to stage up goes back to the main screen and says so in a tip ("no items"); window 17 with no
// unit in the list still shows, and the windows after it open.
TEST_F(EveryWindowFrameGLESTest, EmptyListsShowTheirEmptyStateNotABlankWindow)
{
    RegisterEveryWindowClass();
    std::string error;
    ASSERT_TRUE(StartEveryWindowBench(*bench, error)) << error;
    ASSERT_TRUE(bench->Open(5));
    bench->GetUI()->HideWindow(5, false);
    const size_t from = bench->Reports().size();
    EXPECT_FALSE(bench->Open(31, {}, 30)) << "no slot item: no stage-up window";
    EXPECT_TRUE(EveryShownSince(*bench, from, 5)) << "the no-items tip";
    ASSERT_TRUE(bench->Open(17, {0}));
    EXPECT_TRUE(bench->Open(24)) << "the windows after it still open";
}

// A layout's label shows its text row and its buttons call their window's methods: window 19's
// switch asks the server to start the timer (4/40 {mode 1, on}), and its back button closes it.
TEST_F(EveryWindowFrameGLESTest, ALayoutsLabelsShowTheirTextsAndItsButtonsCallTheirWindow)
{
    RegisterEveryWindowClass();
    std::string error;
    ASSERT_TRUE(StartEveryWindowBench(*bench, error)) << error;
    ASSERT_TRUE(bench->Open(TimedRewardWindow::kWindowId));
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(bench->ExpectTextIn("TotalsLabel")) << "pixels " << bench->TextPixelsIn("TotalsLabel");
    const auto tap = [this](const char* label) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(bench->LabelRect(label, x0, y0, x1, y1)) << label;
        bench->Tap((x0 + x1) * 0.5f, WindowBench::kHeight - (y0 + y1) * 0.5f);
        bench->Frames(2);
    };
    bench->Requests();
    tap("Switch/SwitchCaption");
    std::vector<std::string> sent;
    for (const auto& request : bench->Requests())
        sent.push_back(std::to_string(request.group) + "/" + std::to_string(request.subtype));
    EXPECT_NE(std::find(sent.begin(), sent.end(), "4/40"), sent.end()) << "the switch's request";
    tap("Back/BackCaption");
    EXPECT_FALSE(bench->GetUI()->IsWindowVisible(TimedRewardWindow::kWindowId)) << "the back button closes it";
}

// Window 118 keeps the widgets its prefab gives (its fields are stored with the prefab): shown, it
// has its texts, its reward cells, its pop-up and the pop-up's list, and the pop-up starts closed.
TEST_F(EveryWindowFrameGLESTest, TheGuildEventWindowFindsTheWidgetsItsPrefabGives)
{
    RegisterEveryWindowClass();
    std::string error;
    ASSERT_TRUE(StartEveryWindowBench(*bench, error)) << error;
    ASSERT_TRUE(bench->Open(GuildEventWindow::kWindowId));
    GuildEventWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(GuildEventWindow::kWindowId, window));
    EXPECT_NE(window->nameText, nullptr);
    EXPECT_NE(window->countText, nullptr);
    EXPECT_NE(window->popupList, nullptr);
    for (int32_t j = 0; j < GuildEventWindow::kRewardCellCount; ++j)
        EXPECT_NE(window->rewardCells->At(j).button, nullptr) << "reward cell " << j;
    ASSERT_NE(window->popup, nullptr);
    EXPECT_FALSE(window->popup->get_activeSelf()) << "the pop-up opens only for a count";
}

// A layout's slider row is the bar its window fills: window 54's bar, shown by the relay with a
// timed confirm request of one second, starts empty and is full once the action has run; the
// fill's right edge follows the value.
TEST_F(EveryWindowFrameGLESTest, ALayoutsSliderIsTheBarItsWindowFills)
{
    RegisterEveryWindowClass();
    std::string error;
    ASSERT_TRUE(StartEveryWindowBench(*bench, error)) << error;
    // Loaded first, as the game's start loads it, then shown by the relay.
    ASSERT_TRUE(bench->Open(TimedActionWindow::kWindowId));
    bench->GetUI()->HideWindow(TimedActionWindow::kWindowId, false);
    bench->Frames(1);
    const size_t from = bench->Reports().size();
    ConfirmWindowRelay::get_Instance()->Open(Runtime::New<TimedConfirmRequest>(EveryString("Gathering herbs"), nullptr, nullptr, 1.0f));
    bench->FramesUntil([&] { return EveryShownSince(*bench, from, TimedActionWindow::kWindowId); });
    TimedActionWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(TimedActionWindow::kWindowId, window));
    ASSERT_NE(window->GetBar(), nullptr) << "the layout's slider is the window's bar";
    EXPECT_LT(window->GetBarValue(), 0.5f);
    bench->FramesUntil([&] { return !window->IsRunning(); });
    EXPECT_FALSE(window->IsRunning()) << "the action ran its second";
    EXPECT_NEAR(window->GetBarValue(), 1.0f, 0.01f);
    NuvraEngine::RectTransform* fill = window->GetBar()->get_fillRect();
    ASSERT_NE(fill, nullptr) << "the slider's fill";
    EXPECT_EQ(System::String::ToUtf8(fill->get_gameObject()->get_name()), "BarFill");
    EXPECT_NEAR(fill->get_anchorMax().x, 1.0f, 0.01f) << "the fill spans the track once full";
}

// Window 127 opens on its member list over our own collection: its line shows the four members,
// the held ones bright and the missing ones dimmed, under the points of the held members' stages;
// the kind tab of kind 1 lists that kind's two members alone and lights its tab; a held member's
// tap opens its upgrade page. Its set detail page, a plain object the window holds, keeps the
// page's node, title and four members from the prefab and is hidden while the member list shows.
TEST_F(EveryWindowFrameGLESTest, TheCollectionWindowListsItsMembersByKindAndKeepsTheSetDetailPageItsPrefabGives)
{
    RegisterEveryWindowClass();
    std::string error;
    ASSERT_TRUE(StartEveryWindowBench(*bench, error)) << error;
    PlaceholderValues::Install();
    StoreTheDemoCollection();
    ASSERT_TRUE(bench->Open(CollectionWindow::kWindowId));
    CollectionWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(CollectionWindow::kWindowId, window));
    SetDetailPage* detail = window->GetDetailPage();
    ASSERT_NE(detail, nullptr);
    EXPECT_NE(detail->root, nullptr);
    EXPECT_NE(detail->title, nullptr);
    ASSERT_NE(detail->members, nullptr);
    ASSERT_EQ(detail->members->GetLength(), CollectionPrefabLayout::kMembers);
    EXPECT_NE(detail->members->At(0)->icon, nullptr);
    EXPECT_FALSE(detail->root->get_activeSelf()) << "the member list shows first";
    CollectionListPage* list = window->GetListPage();
    ASSERT_NE(list->root, nullptr);
    EXPECT_TRUE(list->root->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(list->totalLabel->get_text()), "Points 15");
    NuvraEngine::GameObject* first = UIUtil::FindChildByName(window->get_gameObject(), EveryString("Item1"));
    ASSERT_NE(first, nullptr) << "the grid's first line";
    auto* line = first->GetComponent<MemberLineCell>();
    ASSERT_NE(line, nullptr);
    for (int32_t slot = 0; slot < MemberLineCell::kSlots; ++slot)
        EXPECT_EQ(line->GetShown(slot), slot + 1) << "slot " << slot;
    EXPECT_GT(line->members->At(0)->icon->get_color().r, 0.9f) << "held";
    EXPECT_LT(line->members->At(1)->icon->get_color().r, 0.35f) << "missing";
    EXPECT_EQ(System::String::ToUtf8(line->members->At(1)->name->get_text()), "Brin");
    const auto tap = [this](const char* label) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(bench->Draw());
        ASSERT_TRUE(bench->LabelRect(label, x0, y0, x1, y1)) << label;
        bench->Tap((x0 + x1) * 0.5f, WindowBench::kHeight - (y0 + y1) * 0.5f);
        bench->Frames(2);
    };
    tap("KindTab2/Label");
    EXPECT_EQ(list->GetSelectedKind(), 1);
    EXPECT_EQ(line->GetShown(0), 3);
    EXPECT_EQ(line->GetShown(1), 4);
    EXPECT_EQ(line->GetShown(2), 0) << "kind 1 has two members";
    EXPECT_GT(list->kindTabs->At(2)->background->get_color().r, 0.9f) << "its tab lit";
    EXPECT_LT(list->kindTabs->At(0)->background->get_color().r, 0.7f) << "the others dimmed";
    tap("KindTab0/Label");
    EXPECT_EQ(list->GetSelectedKind(), CollectionListPage::kAllKinds);
    EXPECT_EQ(line->GetShown(3), 4) << "all kinds again";
    tap("Member0/Button/Name");
    EXPECT_EQ(window->GetCurrentTab(), 2) << "a held member's tap opens its page";
    EXPECT_EQ(window->GetUpgradePage()->GetCurrentKey(), 1);
}

// Window 104's prefab hands its rows their widgets and its tabs their calls: a tap on the second
// mail's row shows that mail (its title, and its one attachment's slot with the count); the
// parcels' tab shows its list and parcel, the letters' tab its empty note; the close button goes
// back.
TEST_F(EveryWindowFrameGLESTest, TheMailWindowsRowsShowTheirMailAndItsAttachments)
{
    RegisterEveryWindowClass();
    std::string error;
    ASSERT_TRUE(StartEveryWindowBench(*bench, error)) << error;
    StoreTheDemoMails();
    ASSERT_TRUE(bench->Open(MailWindow::kWindowId));
    MailWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(MailWindow::kWindowId, window));
    bench->Frames(2);
    EXPECT_EQ(System::String::ToUtf8(window->titleText->get_text()), "Welcome to the harbour");
    EXPECT_FALSE(window->systemAttachmentList->get_gameObject()->get_activeSelf()) << "the welcome letter has no attachment";
    const auto tap = [this](const char* label) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(bench->LabelRect(label, x0, y0, x1, y1)) << label;
        bench->Tap((x0 + x1) * 0.5f, WindowBench::kHeight - (y0 + y1) * 0.5f);
        bench->Frames(2);
    };
    ASSERT_TRUE(bench->Draw());
    tap("MailList/Viewport/Content/1/Row/Title");
    EXPECT_EQ(window->selectedIndex, 1);
    EXPECT_EQ(System::String::ToUtf8(window->titleText->get_text()), "A blade for new sailors");
    ASSERT_TRUE(window->systemAttachmentList->get_gameObject()->get_activeSelf()) << "the gift mail's attachment";
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(bench->ExpectTextIn("Attachments/Viewport/Content/0/AttachmentSlot/Count")) << "the attachment's count";
    // The parcels' tab: its list in place of the notices', the parcel shown with its slot (the
    // mails' slots put away).
    tap("Tab3/Tab3Caption");
    EXPECT_EQ(window->GetMode(), 3);
    EXPECT_EQ(System::String::ToUtf8(window->titleText->get_text()), "Harbour parcel");
    EXPECT_TRUE(window->itemMailList->get_gameObject()->get_activeInHierarchy()) << "the parcels' list";
    EXPECT_FALSE(window->systemMailList->get_gameObject()->get_activeInHierarchy()) << "the notices' list put away";
    EXPECT_FALSE(window->systemAttachmentList->get_gameObject()->get_activeSelf());
    ASSERT_TRUE(window->itemAttachmentList->get_gameObject()->get_activeSelf()) << "the parcel's attachment";
    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(bench->ExpectTextIn("ParcelSlots/Viewport/Content/0/AttachmentSlot/Count")) << "the parcel's count";
    // The new letter's panel over the tab, its inputs' hints; its close puts it away.
    tap("Write/WriteCaption");
    ASSERT_TRUE(window->composePanel->get_activeSelf());
    EXPECT_EQ(window->GetMode(), 3) << "a new letter keeps the tab";
    EXPECT_EQ(System::String::ToUtf8(static_cast<NuvraEngine::UI::Text*>(window->contentInput->get_emptyHint())->get_text()), "Your letter");
    tap("Compose/ComposeClose/ComposeCloseCaption");
    EXPECT_FALSE(window->composePanel->get_activeSelf());
    EXPECT_EQ(window->GetMode(), 2) << "closed from a tab past the first, the letters' tab";
    // The letters' tab: no letter yet, its empty note.
    tap("Tab2/Tab2Caption");
    EXPECT_EQ(window->GetMode(), 2);
    EXPECT_FALSE(window->tabButtons->At(1).panel->get_activeInHierarchy() &&
                 window->tabButtons->At(1).panel->get_transform()->Find(System::String::NewUtf8(MailWindow::kReplyPartName))->get_gameObject()->get_activeSelf())
        << "no reply without a player's letter";
    EXPECT_EQ(System::String::ToUtf8(window->emptyText->get_text()), "No mail");
    tap("Close/CloseCaption");
    EXPECT_FALSE(bench->GetUI()->IsWindowVisible(MailWindow::kWindowId)) << "the close button goes back";
}

// Window 111's prefab gives the window its six pieces, each named by its index: shown, they stand
// scrambled by the start layout (piece 0 where piece 1 was laid out, piece 1 where piece 4 was), and
// a drag of one onto another swaps the two.
TEST_F(EveryWindowFrameGLESTest, ThePuzzlesPiecesStandScrambledByTheStartLayout)
{
    RegisterEveryWindowClass();
    std::string error;
    ASSERT_TRUE(StartEveryWindowBench(*bench, error)) << error;
    ASSERT_TRUE(bench->Open(PuzzleWindow::kWindowId));
    bench->Frames(2);
    PuzzleWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(PuzzleWindow::kWindowId, window));
    ASSERT_NE(window->pieces, nullptr);
    ASSERT_EQ(window->pieces->GetLength(), PuzzleLayout::kColumns * PuzzleLayout::kRows);
    // Laid out: piece i in column i % 3, row i / 3, the rows 150 points apart about the centre.
    const auto laid = [](int32_t piece) {
        return std::pair<float, float>{(static_cast<float>(piece % PuzzleLayout::kColumns) - 1.0f) * PuzzleLayout::kPieceSide,
                                       (0.5f - static_cast<float>(piece / PuzzleLayout::kColumns)) * PuzzleLayout::kPieceSide};
    };
    for (int32_t i = 0; i < window->pieces->GetLength(); ++i)
    {
        PuzzlePiece* piece = window->pieces->At(i);
        ASSERT_NE(piece, nullptr) << i;
        EXPECT_EQ(System::String::ToUtf8(piece->get_gameObject()->get_name()), std::to_string(i));
        EXPECT_TRUE(piece->IsShown()) << i;
        // Piece layout[j] goes where piece j stood.
        int32_t from = 0;
        while (PuzzleWindow::kStartLayout[from] != i)
            ++from;
        const NuvraEngine::Vector3 home = window->GetHome(piece);
        EXPECT_EQ(std::make_pair(home.x, home.y), laid(from)) << "piece " << i;
    }

    // A drag of piece 0 onto piece 1 reaches the window through the pieces' stored drag listeners
    // and swaps their homes; a drag of piece 0 off the board returns it to its new home.
    constexpr float kScale = WindowBench::kWidth / 960.0f;
    const auto home = [&](int32_t piece) { return window->GetHome(window->pieces->At(piece)); };
    const auto point = [&](NuvraEngine::Vector3 local) {
        return std::pair<float, float>{WindowBench::kWidth * 0.5f + local.x * kScale, WindowBench::kHeight * 0.5f - local.y * kScale};
    };
    const NuvraEngine::Vector3 home0 = home(0);
    const NuvraEngine::Vector3 home1 = home(1);
    const auto from = point(home0);
    const auto onto = point(home1);
    bench->Drag(from.first, from.second, onto.first, onto.second, 8);
    bench->Frames(2);
    EXPECT_EQ(std::make_pair(home(0).x, home(0).y), std::make_pair(home1.x, home1.y));
    EXPECT_EQ(std::make_pair(home(1).x, home(1).y), std::make_pair(home0.x, home0.y));
    const NuvraEngine::Vector3 placed = window->pieces->At(1)->get_transform()->get_localPosition();
    EXPECT_EQ(std::make_pair(placed.x, placed.y), std::make_pair(home0.x, home0.y)) << "piece 1 stands at piece 0's old home";
    bench->Drag(onto.first, onto.second, onto.first, 30.0f, 8);
    bench->Frames(2);
    const NuvraEngine::Vector3 back = window->pieces->At(0)->get_transform()->get_localPosition();
    EXPECT_EQ(std::make_pair(back.x, back.y), std::make_pair(home1.x, home1.y)) << "dropped on nothing, piece 0 goes home";
}

// The layouts' bundle is the same bytes before and after a bench ran (its start installs the
// script host's hooks and their classes): the chat window's voice-source field is stored in both,
// and a later case's bundle is the one the first case loaded.
TEST_F(EveryWindowFrameGLESTest, TheSameLayoutsGiveTheSameBundleBeforeAndAfterABench)
{
    RegisterEveryWindowClass();
    auto build = [] {
        UISpriteSet sprites;
        for (const UISpriteSpec& spec : BenchSpriteSpecs())
            sprites.Add(spec);
        std::string error;
        std::vector<uint8_t> bytes =
            BuildUIPrefabBundle("bench", sprites, {WindowLayoutPrefab(ChatWindowLayout())}, error, {}, false);
        EXPECT_FALSE(bytes.empty()) << error;
        return bytes;
    };
    const std::vector<uint8_t> before = build();
    std::string error;
    ASSERT_TRUE(bench->Start(EveryWindowFixtures(), error)) << error;
    const std::vector<uint8_t> after = build();
    EXPECT_EQ(before.size(), after.size());
    EXPECT_TRUE(before == after);
    const std::string field = "playingVoiceSource";
    EXPECT_NE(std::search(before.begin(), before.end(), field.begin(), field.end()), before.end());
}
