// Window 32's panels over the bag's entries and an upgrade level row from the table writer: the
// success rate of the chosen material in tenths of a percent, the badges (a stage of 0 hides the
// numbered badge and leaves its sprite), the manager's row count bounding the attribute rows, and
// the info button bound to one cached action; the priced upgrade's price and action by tab, the
// prices asked (3/30) when the window shows, before the action is performed (3/31).
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/entryupgrade/views/ItemRefineWindow.h"
#include "game/features/entryupgrade/views/RefineCostPanel.h"
#include "game/features/entryupgrade/views/RefineItemPanel.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/net/NetClient.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/data/LineupTableFixtures.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ItemFixtures;

namespace
{
// Item 1 (kind 105, grade 2) with four fixed attributes and a main one (five names) held in slot
// 3 at level 4, stage 0; slot 4 holds it at level 4, stage 2. Level 5's row: rates 15 (material 0) and 1000
// (material 1).
class RefinePanelsTest : public ApiTest
{
protected:
    // The order matters: managers are dropped first, then the item row, player rows, bag and level
    // table are filled, then the object tree is built, and the panels bind to it near the end.
    // Each test starts from this state and picks its own slot and material.
    RefinePanelsTest() : texts("t")
    {
        Reset();
        RegisterPromptViewClasses();
        RegisterBagClasses();
        RegisterEntryUpgradeClasses();
        RegisterItemRefineWindowClasses();
        ItemRow attributed = Row(1, 105, 2);
        // The first values run 30, 31, 32, 33, so the fixed attributes stay distinguishable.
        // Together with the main one below they make the five names the row test counts.
        for (int32_t i = 0; i < ItemRow::kBonusCount; ++i)
            attributed.bonuses->At(i) = AttributeBonusEntry{static_cast<uint8_t>(30 + i), 25};
        attributed.bonus = ItemBonusEntry{7, 12};
        Store({attributed});
        TextUtil::SetTextSource(&texts);
        UIMgr::Attach(NewObject("UIMgr"));
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetBagCapacity(10);
        // Both slots get the same item at the same level, so a difference between them on the
        // panel can come from the stage alone.
        for (uint8_t stage : {0, 2})
        {
            PlayerRowRecord row = Slot(1);
            row.byteD = 4;
            row.byteE = stage;
            player->SetItemRow(stage == 0 ? 3 : 4, row);
        }
        // The rows must already be stored: the bag is filled from the player data here, and
        // nothing later in the fixture loads it again.
        BagMgr::get_Instance()->LoadFromPlayerData();
        UpgradeLevelRow level{};
        // Both entries stand at level 4 and look up the row of the next level, 4 + 1 = 5. No other
        // level is in the table, so any other lookup finds nothing.
        level.level = 5;
        level.rates[0] = 15;
        level.rates[1] = 1000;
        EXPECT_TRUE(LoadLineupRows(LineupTable::UpgradeLevels, &level, 1));
        // The tree uses the panels' own name constants and has to be complete before Bind receives
        // the root.
        root = NewObject(ItemRefineWindow::kName);
        rate = Child(root, RefineCostPanel::kRateName)->AddComponent<NuvraEngine::UI::Text>();
        badge = Child(root, RefineItemPanel::kBadgeName)->AddComponent<NuvraEngine::UI::Image>();
        Child(root, RefineItemPanel::kStepLabelName)->AddComponent<NuvraEngine::UI::Text>();
        info = Child(root, RefineItemPanel::kInfoName)->AddComponent<NuvraEngine::UI::Button>();
        // Each row object is named by the prefix plus its index from 0 and carries three texts:
        // label, value and next value.
        for (int32_t row = 0; row < RefineItemPanel::kRowCount; ++row)
        {
            NuvraEngine::GameObject* line = Child(root, (std::string(RefineItemPanel::kRowPrefix) + std::to_string(row)).c_str());
            for (const char* name : {RefineItemPanel::kRowLabelName, RefineItemPanel::kRowValueName, RefineItemPanel::kRowNextName})
                Child(line, name)->AddComponent<NuvraEngine::UI::Text>();
        }
        costs = Runtime::New<RefineCostPanel>();
        costs->Bind(root);
        item = Runtime::New<RefineItemPanel>();
        item->Bind(root);
        Upgrade()->OpenCategory(0);
    }
    // The body runs before the members are destroyed, so TextUtil lets go of the address of texts
    // while that object still exists.
    ~RefinePanelsTest() override
    {
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    // Singletons outlive a test, so without this the slot, material and bag of one test would
    // reach the next. It runs at both ends of the fixture, and a later get_Instance starts afresh.
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        EntryUpgradeMgr::DestroyInstance();
        PromptMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        ItemTipMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
    }
    // Passing false keeps the child's local transform values instead of its world position. The
    // object is returned so that a component can be added in the same expression.
    NuvraEngine::GameObject* Child(NuvraEngine::GameObject* parent, const char* name)
    {
        NuvraEngine::GameObject* object = NewObject(name);
        object->get_transform()->SetParent(parent->get_transform(), false);
        return object;
    }
    static EntryUpgradeMgr* Upgrade() { return EntryUpgradeMgr::get_Instance(); }
    // Converting to a std::string makes the comparisons work on the characters rather than on the
    // address of a managed string.
    static std::string Shown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }

    EchoTextSource texts;
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* rate = nullptr;
    NuvraEngine::UI::Image* badge = nullptr;
    NuvraEngine::UI::Button* info = nullptr;
    RefineCostPanel* costs = nullptr;
    RefineItemPanel* item = nullptr;
};
} // namespace

TEST_F(RefinePanelsTest, TheRateIsTheTabsTenthsOfAPercent)
{
    struct Case
    {
        uint16_t tenths;
        const char* text;
    } cases[] = {{0, "0%"}, {15, "1.5%"}, {1000, "100%"}, {1, "0.1%"}, {999, "99.9%"}};
    // The decimal appears only when needed: 15 gives 1 and 5 tenths, "1.5%", while 1000 gives 100
    // and no tenths, "100%". A value below ten keeps its leading zero, as in "0.1%".
    for (const Case& c : cases)
        EXPECT_EQ(System::String::ToUtf8(RefineCostPanel::RateText(c.tenths)), c.text) << c.tenths;

    // The chosen material's rate of the next level (level 4 + 1); the tabs' refresh shows it again.
    Upgrade()->SetSelectedSlot(3);
    // The material names run against the index of the rates: Second shows rates[0], 15, and First
    // shows rates[1], 1000.
    Upgrade()->SetMaterial(UpgradeMaterial::Second);
    costs->RefreshAll();
    EXPECT_EQ(Shown(rate), "1.5%");
    Upgrade()->SetMaterial(UpgradeMaterial::First);
    costs->RefreshTabs();
    EXPECT_EQ(Shown(rate), "100%");
    // No entry selected: level 1's row, which the table lacks: 0.
    Upgrade()->SetSelectedSlot(9);
    // The label still reads "100%" at this point, so "0%" proves that a missing row overwrites the
    // old text instead of leaving it.
    costs->ShowRate();
    EXPECT_EQ(Shown(rate), "0%");
}

TEST_F(RefinePanelsTest, AStageOfZeroHidesTheBadgeAndTheRowCountBoundsTheRows)
{
    // Stage 2 comes first so that the badge is visible and its sprite can be noted before stage 0
    // hides it.
    Upgrade()->SetSelectedSlot(4);
    item->Refresh();
    EXPECT_TRUE(badge->get_gameObject()->get_activeSelf()) << "stage 2";
    NuvraEngine::Sprite* shown = badge->get_overrideSprite();
    Upgrade()->SetSelectedSlot(3);
    item->Refresh();
    EXPECT_FALSE(badge->get_gameObject()->get_activeSelf()) << "stage 0";
    EXPECT_EQ(badge->get_overrideSprite(), shown) << "the sprite is left as it was";
    // The step label is still filled in at stage 0, from the item's kind 105 and level 4.
    EXPECT_EQ(Shown(item->GetBadges().stepLabel), System::String::ToUtf8(BagMgr::FormatCountText(105, 4)));

    // Five names over a row count of 3: three rows shown, the layout's rows past them untouched.
    ASSERT_EQ(Upgrade()->GetAttributeNames()->GetCount(), 5);
    // Rows below the row count are switched on or off by whether a name exists; rows at or past it
    // keep their state. With 3, rows 3 to 5 stay as preset; with 6, row 5 is switched off because
    // there are only five names.
    struct Case
    {
        uint8_t rowCount;
        bool othersBefore;
        std::vector<bool> shown;
    } cases[] = {
        {3, false, {true, true, true, false, false, false}},
        {3, true, {true, true, true, true, true, true}},
        {6, true, {true, true, true, true, true, false}},
    };
    for (const Case& c : cases)
    {
        // Every row is preset, so no case inherits what the previous one left active.
        for (int32_t row = 0; row < RefineItemPanel::kRowCount; ++row)
            item->GetRow(row)->SetActive(c.othersBefore);
        Upgrade()->SetRowCount(c.rowCount);
        item->ShowAttributes();
        for (int32_t row = 0; row < RefineItemPanel::kRowCount; ++row)
            EXPECT_EQ(item->GetRow(row)->get_activeSelf(), c.shown[row]) << int(c.rowCount) << " row " << row;
    }
    EXPECT_EQ(Shown(item->GetCell(0, 2)), System::String::ToUtf8(Upgrade()->GetAttributeNames()->Get(2)));
}

TEST_F(RefinePanelsTest, TheInfoButtonHoldsOneCachedAction)
{
    Upgrade()->SetSelectedSlot(3);
    info->get_onClick()->AddListener(RefineItemPanel::GetInfoAction());
    item->BindInfoButton();
    EXPECT_EQ(RefineItemPanel::GetInfoAction(), RefineItemPanel::GetInfoAction());
    // Pressed, the action shows the tip of the entry selected then (once: the earlier listener went).
    Upgrade()->SetSelectedSlot(4);
    // The button was bound while slot 3 was selected, so a tip for slot 4 shows that the action
    // reads the selection when pressed.
    info->get_onClick()->Invoke();
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record(), Upgrade()->GetSelected());
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_SlotId(), 4);
}

namespace
{
std::vector<std::string>& RefineSent()
{
    // The list lives in a function because the send printer's lambda captures nothing and must
    // still reach it. It lasts for the whole process, so users clear it before recording.
    static std::vector<std::string> sent;
    return sent;
}
} // namespace

TEST_F(RefinePanelsTest, ThePricedUpgradeAsksThePricesFirstAndPerformsTheTabsAction)
{
    // Each message is kept as group/subtype and the first body byte only: "3/31: 20" is group 3,
    // subtype 31, first byte 20. An empty body ends at the colon.
    NetClient::SetOfflineSendPrinter([](uint8_t group, uint8_t subtype, const uint8_t* body, int32_t length) {
        RefineSent().push_back(std::to_string(group) + "/" + std::to_string(subtype) + ":" +
                               (length > 0 ? " " + std::to_string(body[0]) : std::string()));
    });
    RefineSent().clear();
    auto* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(UIMgr::get_Instance()->RegisterWindow(DialogWindow::kWindowId, dialog));
    auto* window = NewObject(ItemRefineWindow::kName)->AddComponent<ItemRefineWindow>();
    ASSERT_TRUE(UIMgr::get_Instance()->RegisterWindow(ItemRefineWindow::kWindowId, window));
    texts.Set(EntryUpgradeMgr::kPaidCostText, "pay {0}");
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = ItemRefineWindow::kModeOne;
    window->OnShow(args);
    ASSERT_EQ(RefineSent(), std::vector<std::string>{"3/30: 4"}) << "the four prices asked on show";
    // The prices arrive: action 20 costs 7, action 21 costs 9 (resource kind 1).
    PaidActionMgr::get_Instance()->SetEntry(20, 1, 7, 0, 0);
    PaidActionMgr::get_Instance()->SetEntry(21, 1, 9, 0, 0);
    // An amount of 100 covers either price, 7 or 9, so a shortage plays no part in the cases.
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 100);
    Upgrade()->SetSelectedSlot(3);
    struct Case
    {
        UpgradeMaterial tab;
        const char* price;
        const char* performed;
    } cases[] = {{UpgradeMaterial::First, "pay 7", "3/31: 20"}, {UpgradeMaterial::Second, "pay 9", "3/31: 21"}};
    for (const Case& c : cases)
    {
        // Cleared per case, since the comparison after the press expects exactly one message.
        RefineSent().clear();
        Upgrade()->SetMaterial(c.tab);
        Upgrade()->AskPaidUpgrade();
        ASSERT_NE(dialog->GetText(), nullptr);
        EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), c.price);
        EXPECT_TRUE(RefineSent().empty()) << "nothing before the confirmation";
        // Button 2 confirms: the list is empty up to this press and then holds the request for the
        // tab's action.
        dialog->PressMessageButton(2);
        EXPECT_EQ(RefineSent(), std::vector<std::string>{c.performed});
    }
    // The printer is static and would go on recording the sends of later tests.
    NetClient::SetOfflineSendPrinter(nullptr);
}
