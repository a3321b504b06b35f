// Window 18's page screen over unit rows, entry, type, skill and level records and item rows of
// the bag from the table writer, against a loopback game server: [2] opens the page of the page
// mode (or asks for the mystery shop's goods with 3/34 in page mode 2), the buttons, the mode
// tabs, home and a taken submit reach the page; the item page's selection, totals (grade refunds
// and the enhancement table's level refunds), cells, tray and its 3/16.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/EnhanceTable.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/ItemRecyclePage.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/features/entries/views/UnitInfoWindow.h"
#include "game/features/entries/views/UnitRecyclePage.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/shop/ShopMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/entries/EntryRecordFixtures.h"
#include "tests/game/features/entries/LevelCostFixtures.h"
#include "tests/game/features/entries/RecycleSkillFixtures.h"
#include "tests/game/features/entries/RecyclePageFixture.h"
#include "tests/game/features/prompts/PromptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/tables/EnhanceTableFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using Label = NuvraEngine::UI::Text;

struct ItemSpec
{
    uint8_t kind = 105;
    uint8_t grade = 2;
    uint8_t level = 0;
    uint8_t star = 0;
};

class RecyclePageScreenTest : public RecyclePageFixture
{
protected:
    RecyclePageScreenTest()
    {
        tip = NewObject("Tip")->AddComponent<TipWindow>();
        EXPECT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
        GameObject* root = NewObject(RecycleWindow::kName);
        window = root->AddComponent<RecycleWindow>();
        for (Label** text : {&window->titleText, &window->title2Text, &window->title3Text, &window->totalAText,
                            &window->totalBText, &window->hintText, &window->buttonAText, &window->buttonBText})
            *text = NewObject("Text", root)->AddComponent<Label>();
        window->tabSlots = System::ArrayOf<TabSlotWidgets>::New(3);
        for (int32_t i = 0; i < 3; ++i)
            window->tabSlots->At(i).label = NewObject("Tab", root)->AddComponent<Label>();
        window->currencySlots = System::ArrayOf<IconSlotWidgets>::New(2);
        for (int32_t i = 0; i < 2; ++i)
            window->currencySlots->At(i).amount = NewObject("Amount", root)->AddComponent<Label>();
        EXPECT_TRUE(ui->RegisterWindow(RecycleWindow::kWindowId, window));
    }
    // The main unit and `count` units of types 1..9 (names 501..509) at level 3.
    static void StoreUnits(int32_t count)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        auto* types = System::ArrayOf<CharacterRow>::New(9);
        for (int32_t i = 0; i < 9; ++i)
        {
            types->At(i).Init(0);
            types->At(i).id = static_cast<uint16_t>(i + 1);
            types->At(i).nameText = static_cast<uint32_t>(500 + i + 1);
        }
        DataMgr::get_Instance()->StoreCharacterRows(types);
        PlayerRow main{};
        main.dataId = 1;
        main.valueA = 40;
        player->StoreUnit(0, main);
        for (int32_t i = 1; i <= count; ++i)
        {
            PlayerRow row{};
            row.dataId = static_cast<uint16_t>(1 + i % 9);
            row.valueA = 3;
            row.pairs[0].key = 6;
            player->StoreUnit(i, row);
        }
        player->SetUnitCount(static_cast<uint16_t>(count + 1));
    }
    // Bag rows 1.. of item ids 60.. with the specs, all of the same name order.
    static void StoreItems(const std::vector<ItemSpec>& items)
    {
        auto* rows = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(items.size()));
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetBagCapacity(40);
        for (size_t i = 0; i < items.size(); ++i)
        {
            ItemRow& row = rows->At(static_cast<int32_t>(i));
            row.Init(0);
            row.id = static_cast<uint16_t>(60 + i);
            row.nameText = static_cast<uint32_t>(900060 + i);
            row.type = items[i].kind;
            row.grade = items[i].grade;
        }
        DataMgr::get_Instance()->StoreItemRows(rows);
        for (size_t i = 0; i < items.size(); ++i)
        {
            PlayerRowRecord slot = PlayerRowRecord::NewRow();
            slot.id = static_cast<uint16_t>(60 + i);
            slot.byteA = 1;
            slot.byteC = 255;
            slot.byteD = items[i].level;
            slot.byteE = items[i].star;
            player->SetItemRow(static_cast<int32_t>(i + 1), slot);
            BagMgr::get_Instance()->CreateAndPut(slot, static_cast<uint16_t>(i + 1));
        }
    }
    static System::ArrayOf<int32_t>* Args(std::initializer_list<int32_t> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t value : values)
            args->At(i++) = value;
        return args;
    }
    static std::vector<int32_t> Selection()
    {
        std::vector<int32_t> keys;
        for (int32_t i = 0; i < PickMgr::get_Instance()->GetSelectedCount(); ++i)
            keys.push_back(PickMgr::get_Instance()->GetSelectedAt(i));
        return keys;
    }
    // The next frame sent other than the paid-action price asked on the page screen's show.
    std::string Sent()
    {
        std::string frame = NetTest::NextSentFrame(server);
        while (frame.rfind("3/30:", 0) == 0)
            frame = NetTest::NextSentFrame(server);
        return frame;
    }
    // The 3/16 body of the selection as the server reads it.
    static std::string ItemBody()
    {
        PickMgr* recycle = PickMgr::get_Instance();
        char text[16];
        std::snprintf(text, sizeof text, "3/16: %02x", recycle->GetSelectedCount());
        std::string body = text;
        for (int32_t key : Selection())
        {
            TableEntryRecord* item = nullptr;
            if (!recycle->TryGetItem(key, item))
                return "no item";
            std::snprintf(text, sizeof text, " %02x %02x %02x %02x", item->get_SlotId() & 0xFF, item->get_SlotId() >> 8,
                          item->get_Id() & 0xFF, item->get_Id() >> 8);
            body += text;
        }
        return body;
    }
    std::string TipText() const { return tip->GetTipText() == nullptr ? "" : System::String::ToUtf8(tip->GetTipText()); }
    static std::string Of(Label* text) { return System::String::ToUtf8(text->get_text()); }
    // A mode tab object of window 18 by its mode.
    GameObject* Tab(int32_t mode) { return NewObject(UnitInfoWindow::kPageNames[mode]); }

    TipWindow* tip = nullptr;
    RecycleWindow* window = nullptr;
};
} // namespace

// [2] opens the page of the page mode: page mode 0 twice shows the one unit page (its titles,
// tab texts, currencies 16 and 49 and the entry list's hint), page mode 2 sends 3/34 {0} and
// keeps the page current before it; a mode tab of another mode opens that page with the
// selection cleared, the current mode's tab changes nothing; [1, x] clears the page.
TEST_F(RecyclePageScreenTest, TheViewKind2OpensThePageOfThePageMode)
{
    StoreUnits(3);
    PlayerDataMgr::get_Instance()->SetResourceAmount(16, 1234);
    PickMgr* recycle = PickMgr::get_Instance();
    window->OnShow(Args({2}));
    EXPECT_EQ(Sent(), "none");
    auto* unitPage = dynamic_cast<UnitRecyclePage*>(window->GetCurrentPage());
    ASSERT_NE(unitPage, nullptr);
    EXPECT_EQ(recycle->OpenMode, 2);
    EXPECT_EQ(Of(window->titleText), "t21383");
    EXPECT_EQ(Of(window->title3Text), "t21385");
    EXPECT_EQ(Of(window->buttonAText), "t20349");
    EXPECT_EQ(Of(window->buttonBText), "t21386");
    EXPECT_EQ(Of(window->tabSlots->At(1).label), "t20127");
    EXPECT_EQ(Of(window->currencySlots->At(0).amount), "1234");
    EXPECT_EQ(Of(window->totalAText), "0");
    EXPECT_FALSE(window->hintText->get_enabled());
    EXPECT_EQ(EntryListMgr::get_Instance()->GetEntryCount(), 3);
    window->OnShow(Args({2}));
    EXPECT_EQ(window->GetCurrentPage(), unitPage);

    recycle->CurrentTab = 2;
    window->OnShow(Args({2}));
    EXPECT_EQ(Sent(), "3/34: 00");
    EXPECT_EQ(window->GetCurrentPage(), unitPage);

    recycle->CurrentTab = 0;
    recycle->ToggleSelected(1);
    window->OnModeTabClick(Tab(0));
    EXPECT_EQ(Selection(), std::vector<int32_t>{1});
    window->OnModeTabClick(Tab(1));
    EXPECT_EQ(recycle->CurrentTab, 1);
    EXPECT_TRUE(Selection().empty());
    EXPECT_NE(dynamic_cast<ItemRecyclePage*>(window->GetCurrentPage()), nullptr);
    EXPECT_TRUE(window->hintText->get_enabled());
    EXPECT_EQ(Of(window->hintText), "t21447");
    window->OnModeTabClick(Tab(2));
    EXPECT_EQ(Sent(), "3/34: 00");
    EXPECT_NE(dynamic_cast<ItemRecyclePage*>(window->GetCurrentPage()), nullptr);

    window->OnShow(Args({1, 7}));
    EXPECT_EQ(window->GetCurrentPage(), nullptr);
    EXPECT_EQ(recycle->OpenMode, 1);
    // The upgrade list with nothing selected: each upgrade button says so and sends nothing.
    for (void (RecycleWindow::*click)() : {&RecycleWindow::OnMaxUpgradeClick, &RecycleWindow::OnUpgradeClick})
    {
        tip->ShowTip(7, System::String::NewUtf8("-"), 0, false);
        (window->*click)();
        EXPECT_EQ(TipText(), "t" + std::to_string(RecycleWindow::kEmptySelectionText));
    }
    EXPECT_EQ(Sent(), "none");
}

// On the page screen button A submits and button B selects on the page; home clears the loaded
// flag and runs the page's back; a taken submit (its reply through the pick manager) clears the
// selection; the list lines are the page's (a line past the entry list is hidden).
TEST_F(RecyclePageScreenTest, ButtonsHomeAndATakenSubmitReachThePage)
{
    StoreUnits(12);
    PickMgr* recycle = PickMgr::get_Instance();
    window->OnShow(Args({2}));
    window->OnMaxUpgradeClick();
    EXPECT_EQ(TipText(), "t21504");
    window->OnUpgradeClick();
    EXPECT_EQ(Selection(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Of(window->totalAText), "40");
    window->OnMaxUpgradeClick();
    EXPECT_EQ(Sent().substr(0, 8), "4/2: 0a ");

    GameObject* line = NewObject("Line");
    auto* cell = line->AddComponent<RecycleCellLine>();
    cell->cell.nameText = NewObject("Name", line)->AddComponent<Label>();
    cell->cell.cellRoot = NewObject("Root", line);
    cell->Fill(0);
    EXPECT_TRUE(cell->cell.cellRoot->get_activeSelf());
    EXPECT_EQ(Of(cell->cell.nameText), "t50" + std::to_string(1 + EntryListMgr::get_Instance()->GetEntryAt(0) % 9));
    cell->Fill(40);
    EXPECT_FALSE(cell->cell.cellRoot->get_activeSelf());

    // A taken submit (3/16 or 4/4 with result 1) reaches the page through the pick manager.
    RegisterShopClasses();
    Packet refused = HandlerPacket(4, 4, {2});
    PickMgr::OnCharacterSubmitMessage(refused);
    EXPECT_EQ(Selection().size(), 10u);
    Packet taken = HandlerPacket(4, 4, {1});
    PickMgr::OnCharacterSubmitMessage(taken);
    EXPECT_TRUE(Selection().empty());
    recycle->ToggleSelected(3);
    recycle->KeepListOnOpen = true;
    window->OnHomeClick();
    EXPECT_FALSE(recycle->KeepListOnOpen);
    EXPECT_TRUE(Selection().empty());
}

// The item page: select all with 4 items takes 4, with 15 the first ten (a key chosen before
// kept); an eleventh toggle shows 21505 and changes nothing; the totals add the grade refund
// ((star x 10 + 10) x the kind's factor x {0, 2, 5, 10}[grade - 1]) and the enhancement table's
// factor of the grade at the item's level; a key without an item makes both 0.
TEST_F(RecyclePageScreenTest, TheItemPageSelectsAndTotalsItsItems)
{
    StoreUnits(0);
    EnhanceRecord levels[3]{};
    levels[2].grades[1].factor = 70;
    levels[2].grades[3].factor = 400;
    const std::vector<uint8_t> file = EnhanceTableFile({levels[0], levels[1], levels[2]});
    ASSERT_TRUE(EnhanceTable::LoadTable(file.data(), file.size()));
    std::vector<uint8_t> longer = file;
    longer.push_back(0);
    EXPECT_FALSE(EnhanceTable::LoadTable(longer.data(), longer.size()));
    EXPECT_EQ(EnhanceTable::GetCount(), 3);

    PickMgr* recycle = PickMgr::get_Instance();
    recycle->CurrentTab = 1;
    StoreItems(std::vector<ItemSpec>(4));
    window->OnShow(Args({2}));
    ASSERT_EQ(recycle->GetItemCount(), 4);
    window->OnUpgradeClick();
    EXPECT_EQ(Selection(), (std::vector<int32_t>{0, 1, 2, 3}));

    Reset();
    StoreUnits(0);
    ASSERT_TRUE(EnhanceTable::LoadTable(file.data(), file.size()));
    recycle = PickMgr::get_Instance();
    recycle->CurrentTab = 1;
    StoreItems(std::vector<ItemSpec>(15));
    window->OnShow(Args({2}));
    auto* page = dynamic_cast<ItemRecyclePage*>(window->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    page->ToggleAt(12);
    page->SelectAll();
    EXPECT_EQ(Selection(), (std::vector<int32_t>{12, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    page->ToggleAt(13);
    EXPECT_EQ(TipText(), "t21505");
    EXPECT_EQ(recycle->GetSelectedCount(), 10);
    page->ToggleAt(3);
    EXPECT_EQ(recycle->GetSelectedCount(), 9);

    struct Case
    {
        ItemSpec item;
        int32_t first, second;
    };
    const Case cases[] = {
        {{105, 2, 2, 0}, 70, 80},    // 10 x 4 x 2; level 2, grade 2
        {{114, 4, 2, 2}, 400, 1800}, // 30 x 6 x 10
        {{110, 1, 0, 1}, 0, 0},      // grade 1 refunds nothing; level 0 has no factor
        {{113, 3, 2, 0}, 0, 150},    // 10 x 3 x 5; grade 3 has no factor at level 2
        {{112, 5, 9, 0}, 0, 0},      // grade 5 is past the grade table; level 9 past the levels
    };
    int32_t wantFirst = 0;
    int32_t wantSecond = 0;
    std::vector<ItemSpec> all;
    for (const Case& c : cases)
    {
        all.push_back(c.item);
        wantFirst += c.first;
        wantSecond += c.second;
    }
    Reset();
    StoreUnits(0);
    ASSERT_TRUE(EnhanceTable::LoadTable(file.data(), file.size()));
    recycle = PickMgr::get_Instance();
    recycle->CurrentTab = 1;
    StoreItems(all);
    window->OnShow(Args({2}));
    page = dynamic_cast<ItemRecyclePage*>(window->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    page->SelectAll();
    int32_t first = -1;
    int32_t second = -1;
    page->ComputeTotals(first, second);
    EXPECT_EQ(first, wantFirst);
    EXPECT_EQ(second, wantSecond);
    EXPECT_EQ(Of(window->totalAText), std::to_string(wantFirst));
    EXPECT_EQ(Of(window->totalBText), std::to_string(wantSecond));
    recycle->ToggleSelected(30);
    page->ComputeTotals(first, second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

// Submit: 21501 without items, 21502 without a selection; items up to level 9 go at once as
// 3/16 {count; slot id, table id of each}; a level above 9 asks first (title 21386, text 21387)
// and only the confirming button sends. Star 0 hides the badge of the cell and the tray slot; a
// tray position past the selection shows the empty frame and its click does nothing.
TEST_F(RecyclePageScreenTest, TheItemPageSubmitsAndFillsItsCellsAndTray)
{
    StoreUnits(0);
    PickMgr* recycle = PickMgr::get_Instance();
    recycle->CurrentTab = 1;
    window->OnShow(Args({2}));
    window->OnMaxUpgradeClick();
    EXPECT_EQ(TipText(), "t21501");
    window->OnUpgradeClick();
    EXPECT_EQ(TipText(), "t21501");

    StoreItems({{105, 2, 9, 0}, {110, 3, 10, 2}, {111, 1, 0, 0}});
    window->OnShow(Args({2}));
    ASSERT_EQ(recycle->GetItemCount(), 3);
    auto* page = dynamic_cast<ItemRecyclePage*>(window->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    window->OnMaxUpgradeClick();
    EXPECT_EQ(TipText(), "t21502");
    EXPECT_EQ(Sent(), "none");

    int32_t high = -1;
    for (int32_t i = 0; i < 3; ++i)
    {
        TableEntryRecord* item = nullptr;
        ASSERT_TRUE(recycle->TryGetItem(i, item));
        if (item->get_EnhanceLevel() == 10)
            high = i;
        else
            recycle->ToggleSelected(i);
    }
    ASSERT_GE(high, 0);
    const std::string low = ItemBody();
    ASSERT_EQ(low.size(), std::string("3/16: 02 01 00 3c 00 03 00 3e 00").size());
    window->OnMaxUpgradeClick();
    EXPECT_EQ(Sent(), low);
    EXPECT_FALSE(dialog->IsShown());
    recycle->ToggleSelected(high);
    const std::string all = ItemBody();
    window->OnMaxUpgradeClick();
    EXPECT_EQ(Sent(), "none");
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(Shown(dialog->GetTitle()), "t21386");
    EXPECT_EQ(Shown(dialog->GetText()), "t21387");
    dialog->PressMessageButton(0);
    EXPECT_EQ(Sent(), "none");
    window->OnMaxUpgradeClick();
    dialog->PressMessageButton(2);
    EXPECT_EQ(Sent(), all);

    GameObject* line = NewObject("Line");
    RecycleCellWidgets cell{};
    cell.cellRoot = NewObject("Root", line);
    cell.nameText = NewObject("Name", line)->AddComponent<Label>();
    cell.starImage = NewObject("Badge", line)->AddComponent<NuvraEngine::UI::Image>();
    auto* slots = System::ArrayOf<RecycleTraySlot>::New(5);
    for (int32_t i = 0; i < 5; ++i)
    {
        GameObject* slot = NewObject("Slot", line);
        slots->At(i).slotButton = slot->AddComponent<NuvraEngine::UI::Button>();
        slots->At(i).unitIcon = NewObject("Icon", slot)->AddComponent<NuvraEngine::UI::Image>();
        slots->At(i).starImage = NewObject("Badge", slot)->AddComponent<NuvraEngine::UI::Image>();
    }
    for (int32_t i = 0; i < 3; ++i)
    {
        TableEntryRecord* item = nullptr;
        ASSERT_TRUE(recycle->TryGetItem(i, item));
        page->FillCell(i, cell);
        EXPECT_TRUE(cell.cellRoot->get_activeSelf());
        EXPECT_EQ(Of(cell.nameText), System::String::ToUtf8(item->get_Name()));
        EXPECT_EQ(cell.starImage->get_gameObject()->get_activeSelf(), item->get_Stage() != 0) << i;
    }
    page->FillCell(3, cell);
    EXPECT_FALSE(cell.cellRoot->get_activeSelf());
    page->FillTrayRow(0, slots);
    for (int32_t i = 0; i < 5; ++i)
    {
        TableEntryRecord* item = nullptr;
        const bool found = recycle->TryGetItem(recycle->GetSelectedAt(i), item);
        EXPECT_EQ(slots->At(i).unitIcon->get_gameObject()->get_activeSelf(), found) << i;
        EXPECT_EQ(slots->At(i).starImage->get_gameObject()->get_activeSelf(), found && item->get_Stage() != 0) << i;
    }
    slots->At(4).slotButton->get_onClick()->Invoke();
    EXPECT_EQ(recycle->GetSelectedCount(), 3);
    slots->At(0).slotButton->get_onClick()->Invoke();
    EXPECT_EQ(recycle->GetSelectedCount(), 2);
}
