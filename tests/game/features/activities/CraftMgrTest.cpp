// The crafting manager of window 91 (kept with window 88's tests, whose exchange asks it): the
// recipe list of category 91 with its products, the tabs' order and filters, the shown list, the
// make request's body, the reply's rebuild through the window's hooks, the can-make check and the
// held entries free to use; the scripted world's answers to the make request (reaching the list
// through window 91's result handler) and to the task grid's remote value.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/crafting/EntryDetailMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/lineup/LineupMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "game/features/tasks/TaskGridMgr.h"
#include "tests/game/features/activities/ActivityFeatureTest.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
struct CraftItem
{
    uint16_t id;
    uint8_t kind;
    uint8_t grade;
};

class CraftMgrTest : public ActivityFeatureTest
{
protected:
    CraftMgrTest()
    {
        RegisterCraftClasses();
        CraftMgr::DestroyInstance();
        CraftTables::DestroyInstance();
        BagMgr::DestroyInstance();
        LineupMgr::DestroyInstance();
        CraftMgr::ClearView();
        // Products 500-509 and materials 300 (kind 120), 301 (kind 105), 302 (kind 151), 3 (a
        // resource).
        const CraftItem items[] = {{500, 110, 2}, {501, 110, 4}, {502, 105, 1}, {503, 158, 1}, {504, 151, 1},
                                   {505, 160, 3}, {506, 254, 1}, {507, 110, 4}, {508, 114, 1}, {509, 30, 1},
                                   {300, 120, 1}, {301, 105, 1}, {302, 151, 1}, {3, 3, 1}};
        auto* rows = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(std::size(items)));
        for (int32_t i = 0; i < rows->GetLength(); ++i)
        {
            rows->At(i).Init(0);
            rows->At(i).id = items[i].id;
            rows->At(i).type = items[i].kind;
            rows->At(i).grade = items[i].grade;
        }
        DataMgr::get_Instance()->StoreItemRows(rows);
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);
    }
    ~CraftMgrTest() override
    {
        CraftMgr::ClearView();
        CraftMgr::DestroyInstance();
        CraftTables::DestroyInstance();
        BagMgr::DestroyInstance();
        LineupMgr::DestroyInstance();
    }

    static void HoldAt(uint16_t slot, uint16_t itemId, uint8_t count, uint8_t mark = 0, uint8_t level = 0)
    {
        PlayerRowRecord row = PlayerRowRecord::NewRow();
        row.id = itemId;
        row.byteA = count;
        row.byteB = mark;
        row.byteE = level;
        PlayerDataMgr::get_Instance()->SetItemRow(slot, row);
        BagMgr::get_Instance()->RefreshItemEntry(row, slot);
    }

    static RecipeRow Recipe(uint16_t id, uint16_t product, uint8_t sortKey, uint8_t category = 91)
    {
        RecipeRow row{};
        row.recipeId = id;
        row.category = category;
        row.byteA = sortKey;
        row.productItemId = product;
        row.productCount = 1;
        return row;
    }

    static std::vector<uint16_t> Ids(CraftEntryList* list)
    {
        std::vector<uint16_t> ids;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            ids.push_back(list->Get(i)->id);
        return ids;
    }
};
} // namespace

// The base order is kind ascending, grade descending, sort key ascending (ties in table order);
// every tab filters it by the product's kind. Category 88 rows and repeated ids are not listed.
TEST_F(CraftMgrTest, TabsFilterTheBaseOrderByTheProductsKind)
{
    StoreRecipes({Recipe(1, 500, 5), Recipe(2, 501, 9), Recipe(3, 507, 2), Recipe(4, 502, 0), Recipe(5, 503, 0),
                  Recipe(6, 504, 0), Recipe(7, 505, 0), Recipe(8, 506, 0), Recipe(9, 508, 0), Recipe(10, 509, 0),
                  Recipe(11, 500, 0, 88), Recipe(3, 509, 0)});
    HoldAt(0, 500, 1);
    CraftMgr* craft = CraftMgr::get_Instance();
    craft->Rebuild();
    EXPECT_EQ(craft->GetEntryCount(), 10);

    struct Case
    {
        bool main;
        int32_t tab;
        std::vector<uint16_t> ids;
    };
    const Case cases[] = {
        {true, 0, {10, 4, 3, 2, 1, 9, 6, 5, 7, 8}},
        {true, 1, {4, 3, 2, 1, 9}},
        {true, 2, {5}},
        {true, 3, {7, 8}},
        {true, 4, {6}},
        {false, 0, {4}},
        {false, 1, {3, 2, 1}},
        {false, 2, {}},
        {false, 5, {9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ids(c.main ? craft->SelectMainTab(c.tab) : craft->SelectKindTab(c.tab)), c.ids)
            << (c.main ? "main " : "kind ") << c.tab;
    EXPECT_EQ(Ids(craft->SelectMainTab(7)), (std::vector<uint16_t>{9})) << "no such tab: the last list as it was";

    CraftEntry* entry = nullptr;
    ASSERT_TRUE(craft->TryGetByProduct(500, entry));
    EXPECT_EQ(entry->id, 1);
    EXPECT_EQ(entry->product->get_Kind(), 110);
    EXPECT_FALSE(craft->TryGetByProduct(999, entry));

    craft->SetShownList(craft->SelectMainTab(1));
    EXPECT_EQ(craft->GetShownCount(), 5);
    ASSERT_TRUE(craft->TryGetShown(4, entry));
    EXPECT_EQ(entry->id, 9);
    EXPECT_FALSE(craft->TryGetShown(5, entry));
    EXPECT_FALSE(craft->TryGetShown(-1, entry));
    EXPECT_EQ(craft->IndexOfShown(2), 2);
    EXPECT_EQ(craft->IndexOfShown(10), -1);
}

// The reply rebuilds only while window 91 is visible: the window's current tab becomes the shown
// list, then the window redraws, re-selects and refreshes, in that order.
TEST_F(CraftMgrTest, TheMakeReplyRebuildsTheVisibleWindowsTab)
{
    static bool visible = false;
    static std::vector<std::string> steps;
    steps.clear();
    visible = false;
    CraftWindowView view;
    view.isVisible = [] { return visible; };
    view.currentTab = [] { return 2; };
    view.redrawList = [] { steps.push_back("redraw"); };
    view.reselectEntry = [] { steps.push_back("reselect"); };
    view.refresh = [] { steps.push_back("refresh"); };
    CraftMgr::InstallView(view);
    StoreRecipes({Recipe(1, 503, 0), Recipe(2, 500, 0)});
    CraftMgr* craft = CraftMgr::get_Instance();
    craft->OnMakeReply();
    EXPECT_EQ(craft->GetEntryCount(), 0) << "hidden: nothing rebuilt";
    EXPECT_TRUE(steps.empty());

    visible = true;
    craft->OnMakeReply();
    EXPECT_EQ(craft->GetEntryCount(), 2);
    EXPECT_EQ(Ids(craft->GetShownList()), (std::vector<uint16_t>{1}));
    EXPECT_EQ(steps, (std::vector<std::string>{"redraw", "reselect", "refresh"}));
}

// Mode 0 or recipe 0 sends nothing; the batch-0 list's length is written only when that list is
// not empty, then every present batch below the count, in batch order.
TEST_F(CraftMgrTest, TheMakeRequestWritesThePresentBatchesMaterials)
{
    const std::map<uint8_t, std::vector<CraftMaterial>> two = {{0, {{1, 0x0203, 4}, {2, 5, 6}}}, {1, {{3, 7, 8}}}};
    CraftMgr::SendMake(0, 5, 1, two);
    CraftMgr::SendMake(1, 0, 1, two);
    CraftMgr::SendMake(1, 5, 2, two);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/26: 01 05 00 02 02 01 03 02 04 00 02 05 00 06 00 03 07 00 08 00");
    CraftMgr::SendMake(2, 6, 3, {{0, {}}, {2, {{9, 1, 1}}}, {5, {{1, 1, 1}}}});
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/26: 02 06 00 03 09 01 00 01 00") << "no count byte, batch 5 past the count";
    CraftMgr::SendMake(3, 7, 1, {});
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/26: 03 07 00 01");
}

// Held entries free to use: not marked, level 0, highest main value first, and no kind-151 item a
// lineup holds as its item; the counts and checks read them.
TEST_F(CraftMgrTest, HeldEntriesLeaveOutMarkedLevelledAndLineupItems)
{
    HoldAt(0, 300, 4);
    HoldAt(1, 300, 3);
    HoldAt(2, 300, 9, 0, 2);
    HoldAt(3, 301, 1);
    HoldAt(4, 301, 1, 1);
    HoldAt(5, 302, 1);
    HoldAt(6, 302, 1);
    PlayerDataMgr::get_Instance()->SetFormationValue(1, 6);
    LineupMgr::get_Instance()->LoadLineups();
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 50);

    EXPECT_EQ(CraftMgr::HeldEntriesOf(300)->GetCount(), 2) << "the levelled one is not free";
    EXPECT_EQ(CraftMgr::CountHeld(300), 7u) << "kind 120 sums the held counts";
    EXPECT_EQ(CraftMgr::CountHeld(301), 1u) << "kind 105 counts the unmarked records";
    auto* lineupItems = CraftMgr::HeldEntriesOf(302);
    ASSERT_EQ(lineupItems->GetCount(), 1) << "lineup 1 holds slot 6";
    EXPECT_EQ(lineupItems->Get(0)->get_SlotId(), 5);

    RecipeRow exchange = Recipe(2, 500, 0, 88);
    exchange.materials[0] = {300, 7};
    exchange.extraItemId = 3;
    exchange.extraCount = 51;
    RecipeRow craft = Recipe(1, 500, 0);
    craft.materials[0] = {300, 7};
    craft.materials[3] = {301, 1};
    craft.extraItemId = 3;
    craft.extraCount = 51;
    RecipeRow short1 = Recipe(3, 500, 0);
    short1.materials[1] = {301, 2};
    StoreRecipes({craft, exchange, short1});
    EXPECT_TRUE(CraftMgr::CanMake(1)) << "the extra item counts only for category 88";
    EXPECT_FALSE(CraftMgr::CanMake(2));
    EXPECT_FALSE(CraftMgr::CanMake(3));
    EXPECT_TRUE(CraftMgr::CanMake(99)) << "no row: no materials";
}

// The world's 3/26 reply reaches the crafting list through window 91's result handler, as the
// game's start-up installed it: the visible window's tab is rebuilt from the recipe table.
TEST_F(CraftMgrTest, TheScriptedWorldAnswersTheMakeRequestAndTheRemoteValue)
{
    static int32_t redraws = 0;
    redraws = 0;
    CraftWindowView view;
    view.isVisible = [] { return true; };
    view.redrawList = [] { ++redraws; };
    CraftMgr::InstallView(view);
    StoreRecipes({Recipe(5, 503, 0), Recipe(6, 500, 0)});
    LoopbackGameWorld world(server, GameWorldConfig{});
    CraftMgr::SendMake(1, 5, 1, {{0, {{0, 3, 1}}}});
    TaskGridMgr::RequestRemoteValue(18, 2);
    const auto logged = [&world](const std::string& line) {
        const std::vector<std::string> log = world.GetLog();
        return std::find(log.begin(), log.end(), line) != log.end();
    };
    ASSERT_TRUE(NetTest::PumpUntil([&] { return logged("3/26 make 5 (mode 1): result 1") && logged("15/101 value 18: 3"); }, 2000));
    ASSERT_TRUE(NetTest::PumpUntil([] { return redraws == 1; }, 2000));
    EXPECT_EQ(Ids(CraftMgr::get_Instance()->GetShownList()), (std::vector<uint16_t>{6, 5})) << "tab 0: every recipe";
    EXPECT_TRUE(Tips().empty()) << "result 1 shows nothing";

    // A refused make (mode 0, which SendMake never sends: written here) refreshes window 133 only
    // while it is visible.
    static int32_t detailRefreshes = 0;
    static bool detailVisible = false;
    detailRefreshes = 0;
    EntryDetailView detail;
    detail.isVisible = [] { return detailVisible; };
    detail.refresh = [] { ++detailRefreshes; };
    EntryDetailMgr::InstallView(detail);
    for (bool visible : {false, true})
    {
        detailVisible = visible;
        PacketCodec::WriteByte(0);
        PacketCodec::WriteUInt16(5);
        PacketCodec::WriteByte(1);
        NetClient::Send(CraftMgr::kMakeGroup, CraftMgr::kMakeSubtype, false);
        ASSERT_TRUE(NetTest::PumpUntil([&] { return redraws == (visible ? 3 : 2); }, 2000));
    }
    EXPECT_EQ(detailRefreshes, 1) << "hidden: not refreshed";
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#28110", "#28110"}));
    EntryDetailMgr::ClearView();
}
