// The start-up tables end to end from the table bundle the table tools write with the bundle
// writer: the bundle fetched once from the loopback content server and its text assets served
// by name (ShippedBundleAssets), the two downloads from the same server, the start-up routine,
// and the stores, which hold what loading the same tables from plain files gives.
#include "game/framework/update/ShippedBundleAssets.h"

#include "host/web/WWWConnection.h"
#include "host/web/iPhoneWWW.h"
#include "engine/core/Files/FileSystem.h"
#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/InstanceIDTable.h"
#include "engine/serialize/PathNamePersistentManager.h"
#include "engine/serialize/PersistentManager.h"
#include "engine/serialize/assets/AssetBundle.h"
#include "engine/serialize/assets/PreloadManager.h"
#include "engine/serialize/assets/WebStream.h"
#include "engine/serialize/files/MemoryFileSystem.h"
#include "game/data/DataMgr.h"
#include "game/data/loading/StartupTableRoutine.h"
#include "game/data/loading/StartupTables.h"
#include "game/data/loading/TableLoadRoutine.h"
#include "game/data/loading/TableLoadStep.h"
#include "game/data/records/ServerRow.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/FeatureMenuTable.h"
#include "game/data/tables/ItemGroupTable.h"
#include "game/data/tables/LineupTables.h"
#include "game/data/records/FeatureEntry.h"
#include "game/data/tables/LinkTable.h"
#include "game/data/tables/ModelRecordTable.h"
#include "game/data/tables/PageLayoutTable.h"
#include "game/data/tables/RefineTargetTable.h"
#include "game/data/tables/RosterBonusTable.h"
#include "game/data/tables/TableFileLoad.h"
#include "game/data/records/EffectRecord.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/CameraShotSets.h"
#include "game/data/tables/CharacterNodeTable.h"
#include "game/data/tables/PreviewRowTable.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/EnhanceTable.h"
#include "game/data/tables/FeatureSettingTables.h"
#include "game/data/tables/ItemUseRules.h"
#include "game/data/tables/KindLevelTable.h"
#include "game/data/tables/LevelEntryRecords.h"
#include "game/data/tables/RuleTable.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "game/data/tables/TimedEventTable.h"
#include "game/data/tables/TaskTables.h"
#include "game/data/tables/UpgradeEntryTable.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResPath.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/framework/scene/ContentServerTestSupport.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tests/support/BundleLoadingHost.h"
#include "game/world/scene/MapObjectTypeTable.h"
#include "game/world/scene/SceneObjectDefTable.h"
#include "game/world/scene/SceneTableFiles.h"
#include "game/world/scene/SceneUnitTable.h"
#include "tools/tables/FeatureMenuTableFile.h"
#include "tools/tables/FixedRowTableFiles.h"
#include "tools/tables/ItemGroupTableFile.h"
#include "tools/tables/ItemAppearanceTableFiles.h"
#include "tools/tables/ListRowTableFiles.h"
#include "tools/tables/TimedEventTableFile.h"
#include "tools/tables/StageRecordTableFile.h"
#include "tools/tables/TableFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
class TableBundleTest : public SceneTest
{
protected:
    // Nothing is served yet: the constructor only keeps the bundle's bytes, so a test can swap
    // them with UseBundle before it calls Serve.
    TableBundleTest()
    {
        PointContentAtLoopback();
        InstallWWWTransport();
        m_Host = std::make_unique<BundleLoadingHost>([this] { RefreshClassTables(); });
        UseBundle(TableFolder::BuildBundle(1));
        CreatePathNamePersistentManager()->RaiseInstanceIDCounters();
    }
    // LineupTables is a single instance that outlives the fixture, so it is destroyed here to keep
    // one test's rows out of the next.
    ~TableBundleTest() override
    {
        m_Host->TearDown();
        LineupTables::DestroyInstance();
    }

    // Copies by range, so zero bytes inside the bundle are kept in the string. Call it before
    // Serve, which builds the server's answer from m_Bundle at that moment.
    void UseBundle(const std::vector<uint8_t>& bundle) { m_Bundle.assign(bundle.begin(), bundle.end()); }
    static std::string Route(const std::string& path)
    {
        return RoutePathOf(ResPath::DataUrl(System::String::NewUtf8(path.c_str())));
    }
    // Serves the bundle and the downloads (or answers 404 for them; the server is shared by the
    // tests) and installs the shipped-bundle loads.
    void Serve(bool downloads)
    {
        ContentServer().Add(Route("tables.assetbundle"), Body(m_Bundle));
        LoopbackHttpServer::Route missing;
        missing.status = 404;
        missing.reason = "Not Found";
        for (const char* name : {"DataTable04", "NoticeTable"})
            ContentServer().Add(Route(TableFolder::DownloadPath(name)),
                                downloads ? Body(TableFolder::JsonTable(name, 1)) : missing);
        // Comes after the routes, so the server already has its answers whenever the fetch begins.
        ShippedBundleAssets::Install(ResPath::DataUrl(System::String::NewUtf8("tables.assetbundle")));
    }
    // Frames (with the web transfers, the bundle streams and the loading thread's results) until
    // done or 3000 frames.
    void PumpUntil(const std::function<bool()>& done)
    {
        // Reaching the limit is not reported, so callers check the outcome. Transfers, streams and
        // preload results are moved on before Frame, so the routines that run in it can see what
        // arrived in the same round.
        for (int i = 0; i < 3000 && !done(); ++i)
        {
            PumpWWWConnections();
            WebStream::UpdateAll();
            GetPreloadManager().UpdatePerFrame();
            Frame();
            // Real time must pass for the sockets and the loading thread; frames alone would use
            // up the 3000 rounds too soon.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Starts the routine and hands it back, so that a test can ask for its state and its uncounted
    // names, or dispose of it while it still waits.
    StartupTableRoutine* StartTables(DataMgr* data)
    {
        auto* routine = static_cast<StartupTableRoutine*>(dynamic_cast<System::Object*>(data->LoadTablesRoutine()));
        CoroutineMgr::StartRoutine(routine);
        return routine;
    }

    std::string m_Bundle;
    std::unique_ptr<BundleLoadingHost> m_Host;
};
} // namespace

TEST_F(TableBundleTest, TheStartupRoutineStoresEveryTableOfTheBundleAndTheDownloads)
{
    Serve(true);
    DataMgr* data = Runtime::New<DataMgr>();
    LogCapture log;
    StartupTableRoutine* routine = StartTables(data);
    // State -1 is the routine's end. A run that hits the frame limit instead is caught by the
    // checks below.
    PumpUntil([&] { return routine->GetState() == -1; });
    EXPECT_TRUE(data->get_TablesLoaded());
    EXPECT_EQ(data->GetLoadedTableCount(), 77.0f);
    EXPECT_TRUE(routine->GetUncountedNames().empty());
    for (const CapturedMessage& message : log.Messages())
        EXPECT_EQ(message.mode & kLogError, 0) << message.text;
    EXPECT_EQ(RequestCountOf(Route("tables.assetbundle")), 1) << "one fetch serves every load";

    // The same tables from plain files: every lookup the tools know gives the same record.
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("nuvra-table-bundle-" + std::to_string(getpid()))).string();
    // The process id in the folder's name keeps test processes that run at the same time out of
    // each other's files.
    std::filesystem::create_directories(folder);
    std::vector<std::string> written;
    // Uses the same argument 1 as the bundle built in the constructor, so both sides start from
    // the same table contents.
    ASSERT_TRUE(TableFolder::Gen(folder, 1, written));
    DataMgr* files = Runtime::New<DataMgr>();
    TableFolder::Load(folder, files);
    // The rows are in memory by now; the comparisons below no longer need the files.
    std::filesystem::remove_all(folder);
    for (const char* table : {"EntryTable", "DataTable05", "DataTable06", "DataTable07", "DataTable14", "DataTable16",
                              "DataTable23", "DataTable25", "DataTable42", "DataTable50"})
        for (uint32_t key : {1u, 2u, 3u})
        {
            // Both lookups must succeed before the texts are compared, because two failed lookups
            // could leave two equal empty lists.
            std::vector<std::string> fromBundle, fromFiles;
            ASSERT_TRUE(TableFolder::Lookup(data, table, key, fromBundle)) << table;
            ASSERT_TRUE(TableFolder::Lookup(files, table, key, fromFiles)) << table;
            EXPECT_EQ(fromBundle, fromFiles) << table << " " << key;
        }
    // The downloads reached their stores: servers sorted by id descending, notices in file order.
    ASSERT_NE(data->GetServerList(), nullptr);
    ASSERT_EQ(data->GetServerList()->GetCount(), 3);
    EXPECT_EQ((*data->GetServerList())[0].id, 3);
    EXPECT_EQ(System::String::ToUtf8(data->FindNoticeText(1)), "Notice 1");
}

// Without the downloads, and with a bundle that cannot be fetched: the loads that got nothing
// stay uncounted (named by the routine), nothing crashes, and the count never reaches 77.
TEST_F(TableBundleTest, MissingDownloadsOrBundleLeaveTheirTablesUncounted)
{
    Serve(false);
    DataMgr* data = Runtime::New<DataMgr>();
    StartupTableRoutine* routine = StartTables(data);
    // Waits for the loads and not for the routine's own end: with two tables uncounted it does not
    // reach 77 and would go on until its wait limit.
    PumpUntil([&] { return routine->AllLoadsEnded(); });
    // 77 tables less the two downloads, which the server answers with 404.
    EXPECT_EQ(data->GetLoadedTableCount(), 75.0f);
    EXPECT_EQ(routine->GetUncountedNames(), (std::vector<std::string>{"DataTable04", "NoticeTable"}));
    EXPECT_FALSE(data->get_TablesLoaded());
    // The routine is still short of its count, so it is ended by hand before a second one starts.
    routine->Dispose();

    // Created only now, so that the messages counted below belong to the second half of the test.
    LogCapture log;
    // No route was added for this name, so the fetch fails.
    ShippedBundleAssets::Install(ResPath::DataUrl(System::String::NewUtf8("no-such.assetbundle")));
    const auto linkTable = [] { return System::String::NewUtf8(LinkTable::kTableName); };
    // Until the fetch has ended, the answer is that the asset may be there; after the failure
    // below the same question gives false.
    EXPECT_TRUE(ResUpdateMgr::MayHoldAsset(linkTable())) << "the fetch not ended yet";
    DataMgr* none = Runtime::New<DataMgr>();
    StartupTableRoutine* missing = StartTables(none);
    PumpUntil([&] { return missing->AllLoadsEnded(); });
    EXPECT_EQ(none->GetLoadedTableCount(), 0.0f);
    EXPECT_FALSE(ResUpdateMgr::MayHoldAsset(linkTable())) << "no load finds an asset in a bundle never fetched";
    // The server still answers 404 for the two downloads, so together with the bundle's 75 tables
    // the full 77 are uncounted.
    EXPECT_EQ(missing->GetUncountedNames().size(), 77u);
    int notFetched = 0;
    // Many loads wait on the one failed fetch; counting the text across the whole log shows that
    // they do not each report it.
    for (const CapturedMessage& message : log.Messages())
        notFetched += message.text.find(ShippedBundleAssets::kNotFetchedText) != std::string::npos ? 1 : 0;
    EXPECT_EQ(notFetched, 1) << "the failed fetch is logged once";
    missing->Dispose();
}

// A load still waiting for its bundle's fetch when another bundle is installed gets none, and the
// new installation's own load, started at once, finds its asset: the old load does not take the
// new, unfinished fetch as its own (which failed every later load of the new bundle).
TEST_F(TableBundleTest, ALoadOfAnEarlierInstallationLeavesTheNextBundlesFetchAlone)
{
    Serve(true);
    auto* early = Runtime::New<ObjectHolder>();
    // Started under the installation made by Serve, with no pumping before the next Install, so
    // this load is still waiting when the bundle is replaced.
    CoroutineEx* earlyLoad = CoroutineMgr::StartRoutine(
        ResUpdateMgr::LoadAssetRoutine<NuvraEngine::Object>(System::String::NewUtf8(LinkTable::kTableName), early));
    // The same address is installed again, so the two loads differ by their installation and not
    // by what the server holds.
    ShippedBundleAssets::Install(ResPath::DataUrl(System::String::NewUtf8("tables.assetbundle")));
    auto* late = Runtime::New<ObjectHolder>();
    CoroutineEx* lateLoad = CoroutineMgr::StartRoutine(
        ResUpdateMgr::LoadAssetRoutine<NuvraEngine::Object>(System::String::NewUtf8(LinkTable::kTableName), late));
    // Both must have ended before the holders are read, or an empty early holder might just mean a
    // load still under way.
    PumpUntil([&] { return !lateLoad->get_IsRunning() && !earlyLoad->get_IsRunning(); });
    // Uses the engine's own truth test for objects rather than comparing the pointer.
    EXPECT_TRUE(NuvraEngine::Object::op_Implicit(late->get_Value()));
    EXPECT_FALSE(NuvraEngine::Object::op_Implicit(early->get_Value()));
    // The bundle stays usable for the loads after them.
    auto* after = Runtime::New<ObjectHolder>();
    // Asks for the same asset a third time, now that both earlier loads have ended.
    CoroutineEx* afterLoad = CoroutineMgr::StartRoutine(
        ResUpdateMgr::LoadAssetRoutine<NuvraEngine::Object>(System::String::NewUtf8(LinkTable::kTableName), after));
    PumpUntil([&] { return !afterLoad->get_IsRunning(); });
    EXPECT_TRUE(NuvraEngine::Object::op_Implicit(after->get_Value()));
}

// The lineup, craft and task tables load from the same bundle beside the routine, each by its own
// load: a file that reads whole is stored and counted; a refused one (here the upgrade levels,
// their second row cut short, and the time windows, one byte too many) is logged naming its
// table, stays uncounted and leaves the table as it was; a bundle that cannot be fetched leaves
// all eleven uncounted.
TEST_F(TableBundleTest, TheTablesWithOwnFilesLoadFromTheBundleAndARefusedFileKeepsItsTable)
{
    std::vector<uint8_t> levels;
    std::vector<uint8_t> windows;
    // Picks two files out of the generated assets by name, to damage copies of them below.
    for (const auto& [name, bytes] : TableFolder::BundleAssets(1))
    {
        if (name == "UpgradeLevelTable")
            levels = bytes;
        if (name == "TimeWindowTable")
            windows = bytes;
    }
    // A file is a four-byte row count followed by its rows, three here. These checks also stop the
    // test if a name was not found, since its bytes would then be empty.
    ASSERT_EQ(levels.size(), 4u + 3u * sizeof(UpgradeLevelRow));
    ASSERT_EQ(windows.size(), 4u + 3u * sizeof(TimeWindowRow));
    // The count still promises three rows while the last ten bytes are gone.
    levels.resize(levels.size() - 10);
    // The rows are complete, but one byte is left over after them.
    windows.push_back(0);
    // The damaged files take the place of the generated ones of the same name. This has to happen
    // before Serve, which copies the bundle into the server's answer.
    UseBundle(TableFolder::BuildBundle(1, {{"UpgradeLevelTable", levels}, {"TimeWindowTable", windows}}));
    Serve(true);
    // A marker row: 4242 can only be read back later if the refused file did not touch the table.
    UpgradeLevelRow before{};
    before.level = 1;
    before.firstCosts[0] = 4242;
    LineupTables::get_Instance()->StoreUpgradeLevels(&before, 1);
    TaskTables::get_Instance()->StoreTimeWindows(nullptr);
    // These tables outlive a test, so they are emptied; the values checked below then have to come
    // from the bundle.
    RefineTargetTable::Clear();
    EntryRuleTables::DestroyInstance();
    ItemGroupTable::DestroyInstance();
    AffinityTables::DestroyInstance();

    LogCapture log;
    std::vector<TableFileLoad*> loads = TableFileLoads();
    ASSERT_EQ(loads.size(), static_cast<size_t>(kTableFileLoadCount));
    // The loads are started together and run side by side, each with its own outcome.
    for (TableFileLoad* load : loads)
        CoroutineMgr::StartRoutine(load);
    PumpUntil([&] { return std::all_of(loads.begin(), loads.end(), [](auto* load) { return load->GetState() == -1; }); });
    std::vector<std::string> uncounted;
    // Collected in the order of the load list, which is the order the expected names have to
    // follow.
    for (TableFileLoad* load : loads)
        if (!load->IsCounted())
            uncounted.push_back(System::String::ToUtf8(load->GetAssetName()));
    EXPECT_EQ(uncounted, (std::vector<std::string>{"UpgradeLevelTable", "TimeWindowTable"}));
    int refusals = 0;
    // Adds one for each error message that contains one of the two names, so a total of 2 means
    // one refusal for each damaged file and no repeats.
    for (const CapturedMessage& message : log.Messages())
        for (const char* table : {"UpgradeLevelTable", "TimeWindowTable"})
            refusals += (message.mode & kLogError) != 0 && message.text.find(table) != std::string::npos ? 1 : 0;
    EXPECT_EQ(refusals, 2);
    const LineupTables* tables = LineupTables::get_Instance();
    EXPECT_EQ(tables->GetUpgradeLevel(1).firstCosts[0], 4242u) << "the refused file changed nothing";
    EXPECT_EQ(tables->GetBond(3).conditionKind, 3);
    EXPECT_EQ(tables->GetHeroProfile(2).bondIds[0], 2);
    EXPECT_EQ(tables->GetLinkedRecord(3).kind, 2);
    // An absent key gives a zero row, so id 0 for key 4 shows that the table ends at row 3.
    EXPECT_EQ(tables->GetBond(4).id, 0) << "three rows a table";
    const CraftTables* craft = CraftTables::get_Instance();
    ASSERT_NE(craft->GetExchangeRecipes(), nullptr);
    ASSERT_EQ(craft->GetExchangeRecipes()->GetLength(), 3);
    EXPECT_EQ(craft->GetExchangeRecipes()->At(1).category, 88);
    EXPECT_EQ(craft->GetPriceRow(3).fullPrice, 30);
    const TaskTables* tasks = TaskTables::get_Instance();
    ASSERT_NE(tasks->GetTasks(), nullptr);
    EXPECT_EQ(tasks->GetTasks()->At(2).conditionType, 16);
    TimeWindowRow window{};
    // The table was set to null before the loads and the refused file must leave it so, hence even
    // key 1 is not found.
    EXPECT_FALSE(tasks->GetTimeWindowRecord(1, window)) << "the refused file changed nothing";
    UpgradeEntryList* sceneOne = nullptr;
    // The list is checked to exist before its first entry is read.
    ASSERT_TRUE(UpgradeEntryTable::get_Instance()->GetUpgradeEntryLists()->TryGetValue(1, sceneOne));
    EXPECT_EQ((*sceneOne)[0].entryId, 2) << "entries 1, 2, 3 of scenes 0, 1, 2";
    const RosterBonusTable* roster = RosterBonusTable::get_Instance();
    ASSERT_EQ(roster->GetRowCount(), 3) << "the shipped roster bonus rows";
    EXPECT_EQ(roster->GetRowAt(1).kind1, 3);
    EXPECT_EQ(roster->GetRowAt(2).flagBit, 9);
    EXPECT_EQ(LinkTable::get_Instance()->Find(20244).kind, 2) << "the links the scripts open";
    EXPECT_EQ(LinkTable::get_Instance()->Find(20826).target, 20) << "the window the first link opens";
    EXPECT_EQ(ModelRecordTable::get_Instance()->Find(1002).parameter32, 1500u) << "the shipped model records";
    const PageLayoutTable* pages = PageLayoutTable::get_Instance();
    EXPECT_EQ(pages->GetCount(), 15) << "the shipped pages of window 88 (three, then those of the hub's kinds 5, 8, 9, 6, 10, 11 and 12 to 17)";
    const DataMgr* data = DataMgr::get_Instance();
    EXPECT_EQ(data->GetPageLayout(1).value, 7);
    // Pointers inside a row are asserted before use; a null there should end the test with a
    // message and not with a crash.
    ASSERT_NE(data->GetPageLayout(1).labelButtons, nullptr);
    EXPECT_EQ(data->GetPageLayout(1).labelButtons->At(0).labelTextId, 880013u);
    EXPECT_EQ(data->GetPageLayout(2).style, 2);
    EXPECT_EQ(data->GetPageLayout(3).availability, 2);
    EXPECT_EQ(data->GetPageLayout(4).id, 0);
    EXPECT_EQ(data->GetFeatureEntry(3).requiredFlag, 300) << "the shipped feature entries";
    EXPECT_EQ(data->GetFeatureEntry(33).kind, 33);
    EXPECT_EQ(RefineTargetTable::GetCount(), 3) << "the shipped refine targets";
    EXPECT_EQ(RefineTargetTable::Find(2).pairs[2], (RefineTargetPair{1, 6}));
    EXPECT_NE(RefineTargetTable::Find(3).unitTypeId, 0);
    EXPECT_EQ(EntryRuleTables::get_Instance()->GetGradeRequirements(4).requirements[1].amount, 6)
        << "the star-up requirements of star 3";
    EXPECT_EQ(EntryRuleTables::get_Instance()->GetGradeRequirements(107).requirements[0].itemId, 302);
    const StageRecord title = EntryRuleTables::get_Instance()->GetStageRecord(29);
    EXPECT_EQ(title.nameTextId, kStageDemoNameText) << "the first title of the second ladder";
    EXPECT_EQ(title.bonuses[0].kind, 9);
    EXPECT_EQ(EntryRuleTables::get_Instance()->GetStageRecord(155).stage, 0) << "four ladders of 27 titles";
    const ItemGroupTable* groups = ItemGroupTable::get_Instance();
    EXPECT_EQ(groups->GetItemGroupRecord(2).nameTextId, kItemGroupDemoNameText + 1) << "the shipped item groups";
    EXPECT_EQ(groups->GetItemGroupRecord(3).attributes[2].kind, 31);
    EXPECT_EQ(groups->GetItemGroupRecord(4).key, 0) << "three groups";
    EXPECT_EQ(ItemGroupTable::GroupOfItem(kItemGroupDemoSlotItem).nameTextId, kItemGroupDemoNameText)
        << "the shipped key puts the demo's slot item in group 1";
    // Filled in by the lookup below and then used as the key of the appearance record, so the
    // first lookup has to succeed.
    uint16_t look = 0;
    ASSERT_TRUE(ItemAppearanceTables::get_Instance()->TryGetAppearanceId(kItemGroupDemoSlotItem, 0, look))
        << "the shipped look of the slot item";
    EXPECT_EQ(ItemAppearanceTables::get_Instance()->GetAppearanceRecord(look).iconNumber, kItemGroupDemoSlotItem)
        << "its icon is item_<id>";
    // The same call with 1 in place of 0 finds nothing, so this item has a look under 0 only among
    // the two tried.
    EXPECT_FALSE(ItemAppearanceTables::get_Instance()->TryGetAppearanceId(302, 1, look)) << "one look of item 302";
    EXPECT_EQ(EnhanceTable::GetCount(), 3) << "the shipped enhancement levels";
    EXPECT_EQ(EnhanceTable::GetFactor(2, 5), 125);
    EXPECT_EQ(TimedEventTable::get_Instance()->GetRecord(kTimedEventDemoId + 1).category, 2) << "the shipped events";
    EXPECT_EQ(TimedEventTable::get_Instance()->GetRecord(kTimedEventDemoId).minLevel, 10);
    // The tables of rows kept as they lie in memory.
    EXPECT_EQ(RuleTable::get_Instance()->FindRuleRow(4).levelBase, 25) << "the challenge's rule row";
    EXPECT_EQ(RuleTable::get_Instance()->FindRuleRow(13).tierTableId, 2);
    EXPECT_EQ(ItemUseRules::get_Instance()->GetRule(303).effectId, 51);
    EXPECT_EQ(ItemUseRules::get_Instance()->GetRule(302).directUse, ItemUseRuleRecord::kDirectUse);
    EXPECT_EQ(ItemUseRules::get_Instance()->GetEffectGroup(51).group, 5);
    EXPECT_EQ(LevelEntryRecords::get_Instance()->Get(2).iconId, 42);
    EXPECT_EQ(LevelEntryRecords::get_Instance()->Get(1).nameText, 610001u);
    ASSERT_EQ(KindLevelTable::get_Instance()->GetCount(), 3);
    EXPECT_EQ(KindLevelTable::get_Instance()->GetAt(2).Kind, 4);
    EXPECT_EQ(data->GetIconRecord(2).iconPictureNo, 5002);
    EXPECT_EQ(tables->GetSlotRecord(2).RequirementValue(), 20);
    EXPECT_EQ(CollectionTables::get_Instance()->GetSetHead(1).itemId, 302);
    const ActivityTables* activity = ActivityTables::get_Instance();
    EXPECT_EQ(activity->GetAchievementRow(1).claimedFlag, 1002);
    EXPECT_EQ(activity->GetOfferRecord(1).price, 80);
    EXPECT_EQ(activity->GetOfferRecord(1).ItemId(), 302);
    ASSERT_NE(activity->GetMapPoints(), nullptr);
    EXPECT_EQ(activity->GetMapPoints()->At(0).y, 200);
    ByteKeyItemRecord marks{};
    ASSERT_TRUE(FeatureSettingTables::TryGetByteKeyItemRecord(1, marks));
    EXPECT_EQ(marks.GetFlags(), 5);
    EXPECT_EQ(CharacterNodeTable::get_Instance()->GetNodeDetail(1).iconNumber, 71);
    RewardRecord reward{};
    ASSERT_TRUE(data->GetRewardRecord(1, reward)) << "the shipped reward lists";
    ASSERT_NE(reward.entries, nullptr);
    ASSERT_EQ(reward.entries->GetLength(), 2);
    EXPECT_EQ(reward.entries->At(0).wordA, 302);
    EXPECT_EQ(reward.entries->At(0).value, 5u);
    EXPECT_EQ(reward.entries->At(1).byteA, 3);
    // The record filled by the lookup of key 1 is used again, so the values read after this show
    // that the second lookup overwrote it.
    ASSERT_TRUE(data->GetRewardRecord(2, reward));
    EXPECT_EQ(reward.entries->At(0).wordA, 301);
    // The tables whose rows hold lists.
    const ActivityTables* activities = ActivityTables::get_Instance();
    // The argument here is not the definition's id: 1 gives the definition with id 501. Lookups by
    // id go through GetActivityDefById.
    const ActivityDef def = activities->GetActivityDef(1);
    EXPECT_EQ(def.id, 501) << "the shipped activity definitions";
    EXPECT_EQ(def.linkId, 1);
    EXPECT_EQ(def.ValueAt(1), 2);
    EXPECT_EQ(def.AmountAt(1), 200u);
    EXPECT_EQ(activities->GetActivityDefById(502).serverTimed, 1);
    // A definition without values holds an array of length 0 and not a null one.
    ASSERT_NE(activities->GetActivityDefById(502).values, nullptr);
    EXPECT_EQ(activities->GetActivityDefById(502).values->GetLength(), 0);
    // Follows the link id read from the definition above, so the two tables are checked to fit
    // together: definition 501 leads to link row 1 with its two items.
    const LinkRow link = activities->GetLinkRow(def.linkId);
    ASSERT_EQ(link.GetItemCount(), 2) << "the definition's link row";
    EXPECT_EQ(link.items->At(1).flagId, 900);
    EXPECT_EQ(link.items->At(0).captionText, 650001u);
    EXPECT_EQ(activities->GetLinkRow(2).GetItemCount(), 0);
    EXPECT_EQ(EffectRecordTable::Get(51).assetId, 7) << "the shipped effect records";
    EXPECT_EQ(EffectRecordTable::Get(51).soundCodes, (std::vector<uint32_t>{3001, 3002}));
    const CharacterNodeTable* nodes = CharacterNodeTable::get_Instance();
    // Takes the path in two steps: template 1 gives node table 1, and that number is the key of
    // the node list read next.
    ASSERT_EQ(nodes->GetTemplateNodeTable(1), 1) << "the shipped template's node table";
    CharacterNodeList* nodeList = nodes->GetNodeList(1);
    ASSERT_NE(nodeList, nullptr);
    ASSERT_EQ(nodeList->GetLength(), 1);
    EXPECT_EQ(nodeList->At(0).maxLevel, 3);
    ASSERT_NE(nodeList->At(0).levelValues, nullptr);
    EXPECT_EQ(nodeList->At(0).levelValues->At(2), 30);
    const CollectionEntryRecord entry = CollectionTables::get_Instance()->GetEntry(1);
    EXPECT_EQ(entry.ownedFlag, 901) << "the shipped collection entry";
    // Each level of the nested lists is asserted before the next one is opened: the steps, then
    // the first step's bonuses.
    ASSERT_NE(entry.steps, nullptr);
    ASSERT_EQ(entry.steps->GetLength(), 1);
    ASSERT_NE(entry.steps->At(0).bonuses, nullptr);
    EXPECT_EQ(entry.steps->At(0).bonuses->At(0).value, 5);
    const CollectionSetRecord set = CollectionTables::get_Instance()->GetSet(1);
    EXPECT_EQ(set.iconNumber, 81) << "the shipped collection set";
    ASSERT_NE(set.members, nullptr);
    EXPECT_EQ(set.members->At(0), 1);
    EXPECT_EQ(set.bonuses->At(0).kind, 2);
    FeatureSettingRecord setting{};
    ASSERT_TRUE(FeatureSettingTables::TryGetFeatureSetting(1, setting)) << "the shipped feature setting";
    EXPECT_EQ(setting.chainId, 3);
    EXPECT_EQ(setting.values, (std::vector<uint32_t>{5, 6, 7}));
    // The set is returned as a value whose lists are pointers, so the steps and later the
    // parameters are tested for null before they are read.
    const CameraShotSet shots = CameraShotSets::get_Instance()->GetShotSet(1);
    ASSERT_NE(shots.steps, nullptr) << "the shipped camera-shot set";
    ASSERT_EQ(shots.steps->GetLength(), 1);
    EXPECT_EQ(shots.steps->At(0).durationMs, 1500);
    EXPECT_EQ(shots.steps->At(0).values[2], -5000);
    ASSERT_NE(shots.steps->At(0).parameters, nullptr);
    EXPECT_EQ(shots.steps->At(0).parameters->At(1), 2);
    const PreviewRow preview = PreviewRowTable::get_Instance()->GetRow(1);
    EXPECT_EQ(preview.values[2], 3) << "the shipped preview row";
    EXPECT_EQ(preview.group, 1);
    EXPECT_EQ(System::String::ToUtf8(preview.text), "Preview");

    // The scene's tables load beside them from the same bundle.
    MapObjectTypeTable::Clear();
    // Emptied first, so that the rows read after the loads cannot be left over from earlier.
    SceneObjectDefTable::Clear();
    // Kept in its order, because the scene unit load is used again further down as entry 2.
    std::vector<TableFileLoad*> scene = SceneTableFiles::Loads();
    ASSERT_EQ(scene.size(), static_cast<size_t>(SceneTableFiles::kLoadCount));
    for (TableFileLoad* load : scene)
        CoroutineMgr::StartRoutine(load);
    PumpUntil([&] { return std::all_of(scene.begin(), scene.end(), [](auto* load) { return load->GetState() == -1; }); });
    // Checks each load before any row is read, so a failure names the asset that did not arrive.
    for (TableFileLoad* load : scene)
        EXPECT_TRUE(load->IsCounted()) << System::String::ToUtf8(load->GetAssetName());
    EXPECT_EQ(MapObjectTypeTable::Get(9101).value, 3) << "the shipped map-object types";
    EXPECT_EQ(MapObjectTypeTable::Get(9102).nameTextId, 650002u);
    EXPECT_EQ(SceneObjectDefTable::Get(9101).posZ, -1500) << "the shipped scene object";
    EXPECT_EQ(SceneObjectDefTable::Get(9101).solid, 1);
    const SceneUnitRecord* unit = SceneUnitTable::Find(900);
    ASSERT_NE(unit, nullptr) << "the shipped scene unit";
    EXPECT_EQ(unit->nameTextId, 670001u);
    ASSERT_EQ(unit->spawnPoints.size(), 1u);
    EXPECT_EQ(unit->spawnPoints[0].z, 200);
    // A units' file cut inside its spawn points is refused whole: the table stays as it was.
    std::vector<uint8_t> units = ListRowTableFiles::SceneUnitTableFile({*unit, *unit});
    // The file holds the same unit twice; dropping three bytes cuts the second one at its end,
    // where its spawn point lies, while the count still says two.
    units.resize(units.size() - 3);
    auto* cut = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(units.size()));
    std::copy(units.begin(), units.end(), cut->Data());
    {
        // A capture of its own, so that the single message expected here is the one of this
        // refusal.
        LogCapture log;
        // Hands the bytes straight to the load, without the bundle or a routine.
        EXPECT_FALSE(scene[2]->Load(cut));
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_NE(log.Messages()[0].text.find(SceneTableFiles::kSceneUnits), std::string::npos);
    }
    // The unit loaded earlier is still found, although the refused file held a complete copy of it
    // before the cut.
    EXPECT_NE(SceneUnitTable::Find(900), nullptr);
    // The scene tables are shared by the whole process, so they are left empty for the tests that
    // follow.
    MapObjectTypeTable::Clear();
    SceneObjectDefTable::Clear();
    SceneUnitTable::Clear();

    ShippedBundleAssets::Install(ResPath::DataUrl(System::String::NewUtf8("no-such.assetbundle")));
    // The first half filled these tables; without the reset, its rows would hide that the second
    // half loads nothing.
    LineupTables::DestroyInstance();
    CraftTables::DestroyInstance();
    TaskTables::DestroyInstance();
    EntryRuleTables::DestroyInstance();
    // The earlier loads have run to their end, so a new set is made for the second round.
    loads = TableFileLoads();
    for (TableFileLoad* load : loads)
        CoroutineMgr::StartRoutine(load);
    PumpUntil([&] { return std::all_of(loads.begin(), loads.end(), [](auto* load) { return load->GetState() == -1; }); });
    for (TableFileLoad* load : loads)
        EXPECT_FALSE(load->IsCounted()) << System::String::ToUtf8(load->GetAssetName());
    // The instance is made anew after the reset; id 0 and the null arrays below are what an
    // unfilled table returns.
    EXPECT_EQ(LineupTables::get_Instance()->GetBond(1).id, 0);
    EXPECT_EQ(CraftTables::get_Instance()->GetExchangeRecipes(), nullptr);
    EXPECT_EQ(TaskTables::get_Instance()->GetTasks(), nullptr);
}

// The tables whose rows hold lists: a file cut inside a row or a list, one with bytes after its
// last row or a count its bytes cannot hold is refused whole, with one line naming the table, and
// changes nothing; the whole file then loads.
TEST_F(TableBundleTest, AListRowFileThatDoesNotHoldItsRowsIsRefusedWhole)
{
    // One list-row table with a two-row file. The cut offset differs by table because the row
    // sizes do.
    struct Case
    {
        const char* table;
        std::vector<uint8_t> file;
        // Cut after a row's fixed head: the count, the first row's bytes and this many more.
        size_t firstRow;
        // Each case looks up the second row of its file, so it turns true only once the file has
        // been taken in.
        std::function<bool()> stored;
    };
    // The offset sum is the first row's size plus the second row's head. For the effect records
    // the first row takes 2 + 2 + 1 + 4 = 9 bytes and the head 5 more; with the four-byte count
    // the file is cut at byte 18, where the second row announces two codes and none follow.
    const Case cases[] = {
        {TableFileNames::kActivityDefs,
         ListRowTableFiles::ActivityDefTableFile(
             {{7, 601, 0, 1, 1, {5}, 0, 0, 3, {9}}, {8, 602, 0, 1, 1, {6, 7}, 0, 0, 4, {}}}),
         1 + 2 + 1 + 1 + 1 + 1 + 2 + 1 + 1 + 2 + 1 + 4 + 4,
         [] { return ActivityTables::get_Instance()->GetActivityDefById(602).id == 602; }},
        {TableFileNames::kActivityLinks,
         ListRowTableFiles::ActivityLinkTableFile({{7, {LinkItem{1, 2, 3, 4}}}, {8, {LinkItem{5, 6, 7, 8}}}}),
         2 + 1 + 12 + 3,
         [] { return ActivityTables::get_Instance()->GetLinkRow(8).GetItemCount() == 1; }},
        {TableFileNames::kEffectRecords, ListRowTableFiles::EffectRecordTableFile({{61, 1, {11}}, {62, 2, {12, 13}}}),
         2 + 2 + 1 + 4 + 5,
         [] { return EffectRecordTable::Get(62).soundCodes.size() == 2; }},
        {TableFileNames::kCharacterNodeLists,
         ListRowTableFiles::CharacterNodeListTableFile({{71, {{1, 1, 0, 1, 2, 1, {4, 5}}}}, {72, {{2, 1, 0, 2, 1, 1, {6}}}}}),
         2 + 1 + 11 + 4 + 3 + 9,
         [] { return CharacterNodeTable::get_Instance()->GetNodeList(72) != nullptr; }},
        {TableFileNames::kTemplateNodeTables, ListRowTableFiles::TemplateNodeTableFile({{71, 2}, {72, 3}}), 4 + 2,
         [] { return CharacterNodeTable::get_Instance()->GetTemplateNodeTable(72) == 3; }},
        {TableFileNames::kCollectionEntries,
         ListRowTableFiles::CollectionEntryTableFile({{71, 1, 2, 1, 3, 1, {{5, 1, {}}}}, {72, 1, 2, 1, 3, 1, {{6, 1, {{1, 2}}}}}}),
         9 + 4 + 9,
         [] { return CollectionTables::get_Instance()->GetEntry(72).id == 72; }},
        {TableFileNames::kCollectionSets,
         ListRowTableFiles::CollectionSetTableFile({{71, 1, {1}, 1, {}, 2, 3}, {72, 1, {1, 2}, 1, {{1, 2}}, 2, 3}}),
         16 + 7,
         [] { return CollectionTables::get_Instance()->GetSet(72).id == 72; }},
        {TableFileNames::kFeatureSettings, ListRowTableFiles::FeatureSettingTableFile({{71, 1, 2, {3}}, {72, 1, 2, {4, 5}}}),
         11 + 6,
         [] {
             FeatureSettingRecord record{};
             // The record is filled but not used; what counts is whether the key was found.
             return FeatureSettingTables::TryGetFeatureSetting(72, record);
         }},
        {TableFileNames::kCameraShotSets,
         ListRowTableFiles::CameraShotSetTableFile({{71, 0, {}}, {72, 0, {{1, 0, 5, {}, {}, {7}}}}}), 5 + 5 + 8,
         [] { return CameraShotSets::get_Instance()->GetShotSet(72).id == 72; }},
        {TableFileNames::kPreviewRows,
         ListRowTableFiles::PreviewRowTableFile({{71, 1, 1, {1, 2, 3}, u"a", 1}, {72, 1, 1, {1, 2, 3}, u"bc", 1}}), 15 + 12,
         [] { return PreviewRowTable::get_Instance()->GetRow(72).key == 72; }},
    };
    // Every table starts empty, as before the game's first load: a run before this one left the
    // whole files' rows in them.
    ActivityTables::DestroyInstance();
    // The checks after a refusal expect the second row to be absent, which a row left from an
    // earlier run would break.
    EffectRecordTable::Clear();
    CharacterNodeTable::DestroyInstance();
    CollectionTables::DestroyInstance();
    FeatureSettingTables::Clear();
    CameraShotSets::DestroyInstance();
    PreviewRowTable::DestroyInstance();
    // These loads are never started as routines. The test calls Load on them with its own bytes,
    // so it needs no server and no bundle.
    std::vector<TableFileLoad*> loads = TableFileLoads();
    for (const Case& each : cases)
    {
        TableFileLoad* load = nullptr;
        // Matched by asset name, so the cases do not depend on the order of the load list.
        for (TableFileLoad* candidate : loads)
            if (System::String::ToUtf8(candidate->GetAssetName()) == each.table)
                load = candidate;
        ASSERT_NE(load, nullptr) << each.table;
        std::vector<uint8_t> trailing = each.file;
        trailing.push_back(0);
        std::vector<uint8_t> tooMany = each.file;
        // The first four bytes are the row count; 200 in the first of them makes it claim far more
        // rows than the two that follow.
        tooMany[0] = 200;
        // The damage is made the same way for each table: two bytes off the end, a cut at 4 plus
        // the case's offset, one byte too many, an inflated count, and a file of two bytes, which
        // is shorter than the count itself.
        const std::vector<std::pair<const char*, std::vector<uint8_t>>> refused = {
            {"cut inside the last row", std::vector<uint8_t>(each.file.begin(), each.file.end() - 2)},
            {"cut after the second row's head", std::vector<uint8_t>(each.file.begin(), each.file.begin() + 4 + each.firstRow)},
            {"a byte after the last row", trailing},
            {"more rows than bytes", tooMany},
            {"no count", {1, 0}},
        };
        for (const auto& [why, file] : refused)
        {
            // A fresh capture for each file, so that exactly one message can be expected each
            // time.
            LogCapture log;
            // The array is made exactly as long as the file, because its length is what tells the
            // reader where the bytes end.
            auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(file.size()));
            std::copy(file.begin(), file.end(), bytes->Data());
            EXPECT_FALSE(load->Load(bytes)) << each.table << ": " << why;
            EXPECT_FALSE(each.stored()) << each.table << ": " << why;
            // Fatal, since the next line reads the first message.
            ASSERT_EQ(log.Messages().size(), 1u) << each.table << ": " << why;
            EXPECT_NE(log.Messages()[0].text.find(each.table), std::string::npos) << why;
        }
        auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(each.file.size()));
        std::copy(each.file.begin(), each.file.end(), bytes->Data());
        // The same load object takes the whole file after five refusals, so a refusal must not
        // leave it in a state that blocks the next one.
        ASSERT_TRUE(load->Load(bytes)) << each.table;
        EXPECT_TRUE(each.stored()) << each.table;
    }
}

// The reward table's rows hold entry lists: a file cut inside a row or an entry, one with bytes
// after its last row or a count its bytes cannot hold is refused whole and changes nothing.
TEST_F(TableBundleTest, ARewardFileThatDoesNotHoldItsRowsIsRefusedWhole)
{
    const std::vector<uint8_t> shipped =
        FixedRowTableFiles::RewardTableFile({{7, {QuestRewardEntry{41, 3, 1}}}, {8, {QuestRewardEntry{42, 4, 1}}}});
    TableFileLoad* load = nullptr;
    // Only the pointer is taken from the temporary list, which is gone after the loop.
    for (TableFileLoad* each : TableFileLoads())
        if (System::String::ToUtf8(each->GetAssetName()) == TableFileNames::kRewards)
            load = each;
    ASSERT_NE(load, nullptr);
    // Copies a file into a runtime array of the same length, byte by byte, as the load expects it.
    const auto bytesOf = [](const std::vector<uint8_t>& file) {
        auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(file.size()));
        for (size_t i = 0; i < file.size(); ++i)
            bytes->At(static_cast<int32_t>(i)) = file[i];
        return bytes;
    };
    std::vector<uint8_t> trailing = shipped;
    trailing.push_back(0);
    std::vector<uint8_t> tooMany = shipped;
    // Raises the row count at the front of the file while the two rows behind it stay as they are.
    tooMany[0] = 200;
    DataMgr::DestroyInstance(); // no reward rows, as before the game's first load
    // A row is a head of 3 bytes and entries of 7, so this file has 4 + 2 * 10 = 24 bytes. The
    // first cut keeps 21 and ends inside the last entry; the second keeps 4 + 3 + 7 + 3 = 17 and
    // ends where the second row's entry should begin.
    const std::vector<std::pair<const char*, std::vector<uint8_t>>> refused = {
        {"cut inside the last entry", std::vector<uint8_t>(shipped.begin(), shipped.end() - 3)},
        {"cut after a row's head", std::vector<uint8_t>(shipped.begin(), shipped.begin() + 4 + 3 + 7 + 3)},
        {"a byte after the last row", trailing},
        {"more rows than bytes", tooMany},
        {"no count", {1, 0}},
    };
    for (const auto& [why, file] : refused)
    {
        LogCapture log;
        EXPECT_FALSE(load->Load(bytesOf(file))) << why;
        RewardRecord record{};
        // Asks for the first row, which is complete in both cut files: it must not be kept when a
        // later row fails.
        EXPECT_FALSE(DataMgr::get_Instance()->GetRewardRecord(7, record)) << why;
        ASSERT_EQ(log.Messages().size(), 1u) << why;
        EXPECT_NE(log.Messages()[0].text.find("RewardTable"), std::string::npos) << why;
    }
    // The undamaged file goes through the same load, which shows that the refusals came from the
    // damage.
    ASSERT_TRUE(load->Load(bytesOf(shipped)));
    RewardRecord record{};
    // Reads the second row this time, so the file was followed to its end.
    ASSERT_TRUE(DataMgr::get_Instance()->GetRewardRecord(8, record));
    ASSERT_EQ(record.entries->GetLength(), 1);
    EXPECT_EQ(record.entries->At(0).value, 4u);
}

TEST_F(TableBundleTest, TheFeatureMenuTableLoadsItsShippedRowsAndWithoutTheBundleStaysUncounted)
{
    Serve(true);
    // Drops rows from earlier tests, so that those compared below come from this load.
    FeatureMenuTable::DestroyInstance();
    // Runs one load to its end and returns it, whether or not it was counted. It is used once with
    // the bundle and once without.
    const auto load = [this] {
        auto* routine = Runtime::New<TableFileLoad>(FeatureMenuTable::kTableName, &FeatureMenuTable::ReadFile, 0);
        CoroutineMgr::StartRoutine(routine);
        PumpUntil([&] { return routine->GetState() == -1; });
        return routine;
    };
    TableFileLoad* shipped = load();
    EXPECT_TRUE(shipped->IsCounted());
    EXPECT_EQ(System::String::ToUtf8(shipped->GetAssetName()), "FeatureMenuTable");
    // The expected rows come from the table tools and are not repeated here, so a change to the
    // demo rows needs no change in this test.
    const std::vector<FeatureMenuRow> expected = FeatureMenuDemoRows();
    System::ArrayOf<FeatureMenuRow>* rows = FeatureMenuTable::get_Instance()->GetRows();
    ASSERT_NE(rows, nullptr);
    // Fatal, because the loop indexes both lists by the length of the first.
    ASSERT_EQ(rows->GetLength(), static_cast<int32_t>(expected.size()));
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        EXPECT_EQ(rows->At(i).id, expected[i].id) << i;
        EXPECT_EQ(rows->At(i).featureId, expected[i].featureId) << i;
    }

    ShippedBundleAssets::Install(ResPath::DataUrl(System::String::NewUtf8("no-such.assetbundle")));
    // Without this, the rows of the first load would still be there and the null check below would
    // fail.
    FeatureMenuTable::DestroyInstance();
    EXPECT_FALSE(load()->IsCounted());
    EXPECT_EQ(FeatureMenuTable::get_Instance()->GetRows(), nullptr);
    // The check above made an instance again, so it is destroyed once more to leave none for the
    // next test.
    FeatureMenuTable::DestroyInstance();
}
