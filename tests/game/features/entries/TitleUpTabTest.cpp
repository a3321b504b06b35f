// Window 22's title tab over unit rows, entry records and title rows (the stage rows from the
// table writer), with bag items, against a loopback game server: the ladder's next title, the
// slots and amount B that allow the title-up, the checks before 4/26 and its body, and the reply
// codes.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/records/GameConst.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/TitleUpTab.h"
#include "game/features/entries/UnitLevelCost.h"
#include "game/features/entries/views/UnitTitleBonusWindow.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/playerdata/PlayerReplyHandlers.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/entries/RecycleSkillFixtures.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/ui/CachedUISprite.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/tables/CountedRowFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint16_t kMaterialItem = 501;

class TitleUpTabTest : public ApiTest
{
protected:
    TitleUpTabTest() : texts("t")
    {
        Reset();
        ItemFixtures::Store({ItemFixtures::Row(kMaterialItem, 1)});
        TextUtil::SetTextSource(&texts);
        UIMgr::ResetStatics();
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        window = NewObject("Window22")->AddComponent<UnitUpgradeWindow>();
        EXPECT_TRUE(ui->RegisterWindow(UnitUpgradeWindow::kWindowId, window));
        tab = Runtime::New<TitleUpTab>();
        window->tab1 = tab;
        EntryRecord records[2] = {};
        records[0].id = 3;
        records[1].id = 301;
        records[1].pathFlag = 1;
        LineupTables::get_Instance()->StoreEntries(records, 2);
        // Titles 2..60: tier title / 10, required level 20; each needs two of the item and two
        // units of the same type.
        std::vector<StageRecord> stages;
        for (uint8_t title = 2; title <= 60; ++title)
        {
            StageRecord record{};
            record.stage = title;
            record.tier = static_cast<uint8_t>(title / 10);
            record.requiredLevel = 20;
            const uint16_t needs[4] = {kMaterialItem, kMaterialItem, TitleUpTab::kSameTypeUnit, TitleUpTab::kSameTypeUnit};
            for (int32_t j = 0; j < 4; ++j)
            {
                record.requirements[j].itemId = needs[j];
                record.requirements[j].amount = j < 2 ? 2 : 1;
            }
            // Each title named by text 7000 + title; title 29's bonuses: attribute 37 (shown as
            // 9), none, attribute 6.
            record.nameTextId = 7000u + title;
            if (title == 29)
            {
                record.bonuses[0] = StageBonus{37, 0, 15};
                record.bonuses[2] = StageBonus{6, 0, 40};
            }
            stages.push_back(record);
        }
        const std::vector<uint8_t> file = CountedRowFile(stages);
        EXPECT_TRUE(EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Stages, file.data(), file.size()));
        StoreRow(0, 3, 20, 59);
        StoreRow(1, 301, 10, 1);
        StoreRow(2, 301, 10, 0);
        StoreRow(3, 301, 10, 0);
        PlayerDataMgr::get_Instance()->SetUnitCount(4);
        RequestWaitMgr::get_Instance()->ClearAll();
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        TitleUpTab::RegisterHandlers();
        PlayerReplyHandlers::Register();
    }
    ~TitleUpTabTest() override
    {
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        PlayerReplyHandlers::SetTitleResultListener(nullptr);
    }
    static void Reset()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &LineupTables::DestroyInstance, &EntryRuleTables::DestroyInstance,
                                  &PromptMgr::DestroyInstance, &EntryListMgr::DestroyInstance, &BagMgr::DestroyInstance})
            destroy();
    }
    static void StoreRow(int32_t slot, uint16_t id, uint16_t level, uint8_t title)
    {
        PlayerRow row{};
        row.dataId = id;
        row.valueA = level;
        row.valuesB[3] = title;
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
    }
    // Unit 1 selected with both unit slots chosen, the items held and amount B.
    void Ready(uint16_t items, uint32_t amountB)
    {
        EntryListMgr* entries = EntryListMgr::get_Instance();
        entries->SetSelectedRow(1);
        window->selectedUnit = 1;
        tab->Refresh();
        entries->SetReservedRow(2, 2);
        entries->SetReservedRow(3, 3);
        BagMgr::DestroyInstance();
        for (uint16_t i = 0; i < items; ++i)
            BagMgr::get_Instance()->CreateAndPut(ItemFixtures::Slot(kMaterialItem), static_cast<uint16_t>(i + 1));
        ASSERT_EQ(BagMgr::get_Instance()->CountOfId(kMaterialItem), items);
        PlayerDataMgr::get_Instance()->SetResourceAmount(UnitLevelCost::kResourceB, amountB);
        tab->Refresh();
    }

    EchoTextSource texts;
    UnitUpgradeWindow* window = nullptr;
    TitleUpTab* tab = nullptr;
    LoopbackGameServer server;
};
} // namespace

// Title 1 on the second path goes to 29, not 2; the title-up needs all four slots and 1000 of
// amount B (999 is not enough); an item held exactly as often as needed counts.
TEST_F(TitleUpTabTest, TheNextTitleAndWhatAllowsIt)
{
    struct Case
    {
        uint16_t items;
        uint32_t amountB;
        int32_t satisfied;
        bool can;
    };
    tab->costText = NewObject("Cost")->AddComponent<NuvraEngine::UI::Text>();
    tab->readyHint = NewObject("Ready");
    for (const Case& c : {Case{2, 1000, 4, true}, Case{2, 999, 4, false}, Case{1, 5000, 2, false}, Case{0, 5000, 2, false}})
    {
        Ready(c.items, c.amountB);
        // The cost label reddens below 1000; the hint shows only while the title-up can go.
        EXPECT_NEAR(tab->costText->get_color().g, c.amountB < 1000 ? 0.0f : 232 / 255.0f, 1e-4) << c.amountB;
        EXPECT_EQ(tab->readyHint->get_activeSelf(), c.can && EntryListMgr::IsReadyForMode1(1, 1)) << c.items;
        EXPECT_EQ(tab->currentTitle, 1);
        EXPECT_EQ(tab->nextTitle, 29);
        EXPECT_EQ(tab->satisfied, c.satisfied) << c.items << " " << c.amountB;
        EXPECT_EQ(tab->canTitleUp, c.can) << c.items << " " << c.amountB;
    }
    // Another unit clears the chosen units.
    EntryListMgr::get_Instance()->SetSelectedRow(2);
    tab->Refresh();
    EXPECT_EQ(EntryListMgr::get_Instance()->GetReservedRow(2), 255);
}

// The checks before 4/26 (main level below the required one, tier above the main unit's) send
// nothing; the request carries the unit and the four slot choices; reply 1 stores the new title
// before the page refreshes, codes 0 and 6 change nothing.
TEST_F(TitleUpTabTest, TheRequestItsChecksAndTheReply)
{
    Ready(2, 1000);
    StoreRow(0, 3, 19, 59);
    tab->OnConfirmTitleUp();
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
    StoreRow(0, 3, 20, 19);
    auto* tip = NewObject("Tip")->AddComponent<TipWindow>();
    ASSERT_TRUE(UIMgr::get_Instance()->RegisterWindow(TipWindow::kWindowId, tip));
    texts.Set(TitleUpTab::kTierText, "Needs {0}");
    tab->OnConfirmTitleUp();
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");
    EXPECT_EQ(tip->GetTipText() == nullptr ? "" : tip->GetTipText()->ToUtf8(), "Needs t69502") << "the next title's tier";
    StoreRow(0, 3, 20, 29);
    tab->OnConfirmTitleUp();
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/26: 01 ff ff 02 03");

    auto deliver = [](uint8_t code) {
        Packet packet = HandlerPacket(TitleUpTab::kGroup, TitleUpTab::kTitleUpSubtype, {code});
        NetClient::GetHandler(TitleUpTab::kGroup, TitleUpTab::kTitleUpSubtype)(packet);
    };
    for (uint8_t code : {0, 6})
    {
        deliver(code);
        EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitRow(1).valuesB[3], 1) << int(code);
    }
    deliver(1);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitRow(1).valuesB[3], 29);
    EXPECT_EQ(tab->currentTitle, 29);
    EXPECT_EQ(tab->nextTitle, 30);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetReservedRow(2), 255);
}

// The slots show the next title's requirements: items with held / needed, unit slots with the
// type's name, the add marker until a unit is chosen and a tap that picks for the slot; at the
// last title all four show the placeholder with no texts.
TEST_F(TitleUpTabTest, TheSlotsShowTheRequirementsAndAUnitSlotsTapPicks)
{
    window->tab1 = tab;
    window->mode = UnitUpgradeMode::Title;
    auto* types = System::ArrayOf<CharacterRow>::New(1);
    types->At(0).Init(0);
    types->At(0).id = 301;
    types->At(0).nameText = 9301;
    DataMgr::get_Instance()->StoreCharacterRows(types);
    for (int32_t j = 0; j < UnitUpgradeWindow::kMaterialSlots; ++j)
    {
        MaterialSlotWidgets& slot = window->materialSlotWidgets->At(j);
        NuvraEngine::GameObject* icon = NewObject("Icon");
        icon->AddComponent<NuvraEngine::RectTransform>();
        slot.iconImage = icon->AddComponent<NuvraEngine::UI::Image>();
        icon->AddComponent<NuvraEngine::UI::Button>();
        slot.addMarker = NewObject("Add")->AddComponent<NuvraEngine::UI::Image>();
        slot.nameText = NewObject("Name")->AddComponent<NuvraEngine::UI::Text>();
        slot.countText = NewObject("Count")->AddComponent<NuvraEngine::UI::Text>();
    }
    const auto shown = [this](int32_t j) {
        const MaterialSlotWidgets& slot = window->materialSlotWidgets->At(j);
        return slot.nameText->get_text()->ToUtf8() + "|" + slot.countText->get_text()->ToUtf8() +
               (slot.addMarker->get_enabled() ? "+" : "");
    };
    Ready(1, 1000);
    EXPECT_EQ(shown(0), "t900501|1/2");
    EXPECT_EQ(shown(1), "t900501|1/2");
    EXPECT_EQ(shown(2), "t9301|");
    // An item slot's tap shows the item's tip.
    ItemTipMgr::get_Instance()->set_Record(nullptr);
    window->materialSlotWidgets->At(0).iconImage->get_gameObject()->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), kMaterialItem);
    EntryListMgr::get_Instance()->SetReservedRow(255, 3);
    tab->Refresh();
    EXPECT_EQ(shown(3), "t9301|+");
    window->materialSlotWidgets->At(3).iconImage->get_gameObject()->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_EQ(window->pickedUnit, 1);
    EXPECT_TRUE(window->returningFromPicker);

    // The last title's slots show the game's empty item-slot sprite (the cache keeps the first
    // sprite of a name, so a repeated run compares names).
    const std::string emptySlot = System::String::ToUtf8(GameConst::SlotSpriteName());
    CacheUISprite(emptySlot.c_str());
    StoreRow(1, 301, 10, 55);
    tab->Refresh();
    for (int32_t j = 0; j < UnitUpgradeWindow::kMaterialSlots; ++j)
    {
        EXPECT_EQ(shown(j), "|") << j;
        NuvraEngine::Sprite* icon = window->materialSlotWidgets->At(j).iconImage->get_overrideSprite();
        ASSERT_NE(icon, nullptr) << j;
        EXPECT_EQ(System::String::ToUtf8(icon->get_name()), emptySlot) << j;
    }
    EXPECT_EQ(tab->satisfied, 0);
}

// The success display titles the result with text 20845 and the reached title's name, and fills a
// row per bonus of that title: the attribute's name, its value when the request was confirmed and
// after (kind 37 as attribute 9); a bonus of kind 0 leaves its row as it was.
TEST_F(TitleUpTabTest, ASuccessTitlesTheResultAndFillsOneRowPerBonus)
{
    texts.Set(TitleUpTab::kResultTitleText, "Title {0} reached");
    window->resultTitleText = NewObject("ResultTitle")->AddComponent<NuvraEngine::UI::Text>();
    auto rows = [this](const char* name) {
        auto* list = System::ArrayOf<NuvraEngine::UI::Text*>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            list->At(i) = NewObject(name)->AddComponent<NuvraEngine::UI::Text>();
            list->At(i)->set_text(System::String::NewUtf8("kept"));
        }
        return list;
    };
    tab->resultNameTexts = rows("Name");
    tab->resultOldTexts = rows("Old");
    tab->resultNewTexts = rows("New");
    Ready(2, 1000);
    StoreRow(0, 3, 20, 29);
    tab->OnConfirmTitleUp();
    ASSERT_EQ(NetTest::NextSentFrame(server), "4/26: 01 ff ff 02 03");
    // The value before is the one taken at the confirmation, not computed again.
    tab->statsBefore.values.attr9 = 1234;
    tab->statsBefore.values.attr6 = 77;
    Packet packet = HandlerPacket(TitleUpTab::kGroup, TitleUpTab::kTitleUpSubtype, {1});
    NetClient::GetHandler(TitleUpTab::kGroup, TitleUpTab::kTitleUpSubtype)(packet);

    PlayerRow reached = PlayerDataMgr::get_Instance()->GetUnitRow(1);
    const FinalAttributes after = PlayerDataMgr::get_Instance()->PreviewUnitStats(1, reached).values;
    EXPECT_EQ(window->resultTitleText->get_text()->ToUtf8(), "Title t7029 reached");
    const auto row = [this](int32_t i) {
        return tab->resultNameTexts->At(i)->get_text()->ToUtf8() + "|" + tab->resultOldTexts->At(i)->get_text()->ToUtf8() +
               "|" + tab->resultNewTexts->At(i)->get_text()->ToUtf8();
    };
    EXPECT_EQ(row(0), "t20049|1234|" + std::to_string(after.attr9));
    EXPECT_EQ(row(1), "kept|kept|kept");
    EXPECT_EQ(row(2), "t20046|77|" + std::to_string(after.attr6));
}

// The preview button, bound on entering the tab, shows window 24 for the unit on display: its
// ladder by the unit's path, the main unit's own ladder for unit 0.
TEST_F(TitleUpTabTest, ThePreviewButtonShowsTheUnitsTitleLadder)
{
    auto* ladder = NewObject(UnitTitleBonusWindow::kName)->AddComponent<UnitTitleBonusWindow>();
    ASSERT_TRUE(UIMgr::get_Instance()->RegisterWindow(UnitTitleBonusWindow::kWindowId, ladder));
    tab->previewButton = NewObject("Preview")->AddComponent<NuvraEngine::UI::Button>();
    tab->Enter();
    struct Case
    {
        uint8_t unit;
        uint8_t titleBase;
    };
    for (const Case& c : {Case{1, 29}, Case{0, 101}})
    {
        EntryListMgr::get_Instance()->SetSelectedRow(c.unit);
        tab->Refresh();
        tab->previewButton->get_onClick()->Invoke();
        EXPECT_EQ(ladder->unitIndex, c.unit);
        EXPECT_EQ(ladder->isMainUnit, c.unit == 0);
        EXPECT_EQ(ladder->titleBase, c.titleBase) << int(c.unit);
    }
}

// The page's titles by the unit's title: title 1 shows the placeholder and text 69510 and offers
// title 29; the next title's bonus lines (attribute 37 in tenths, kind 0 empty); at the ladder's
// last title the next ones show the placeholder and the header text 28057.
TEST_F(TitleUpTabTest, ThePageNamesBothTitlesAndTheNextTitlesBonuses)
{
    auto text = [this](const char* name) { return NewObject(name)->AddComponent<NuvraEngine::UI::Text>(); };
    tab->titleNameText = text("TitleName");
    tab->titleDescText = text("TitleDesc");
    tab->nextNameText = text("NextName");
    tab->nextDescText = text("NextDesc");
    tab->nextHeaderText = text("NextHeader");
    tab->bonusTexts = System::ArrayOf<NuvraEngine::UI::Text*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        tab->bonusTexts->At(i) = text("Bonus");
    auto shown = [](NuvraEngine::UI::Text* label) { return label->get_text()->ToUtf8(); };
    struct Case
    {
        uint8_t title;
        const char* current;
        const char* next;
        const char* bonuses;
    };
    for (const Case& c : {Case{1, "-- t69510", "t69502 t7029 t7029", "t20049 +1.5%||t20046 +40"},
                          Case{29, "t69502 t7029", "t69503 t7030 t7030", "||"},
                          Case{55, "t69505 t7055", "-- -- t28057", "--|--|--"}})
    {
        StoreRow(1, 301, 10, c.title);
        EntryListMgr::get_Instance()->SetSelectedRow(1);
        tab->Refresh();
        EXPECT_EQ(shown(tab->titleNameText) + " " + shown(tab->titleDescText), c.current) << int(c.title);
        EXPECT_EQ(shown(tab->nextNameText) + " " + shown(tab->nextDescText) + " " + shown(tab->nextHeaderText), c.next)
            << int(c.title);
        EXPECT_EQ(shown(tab->bonusTexts->At(0)) + "|" + shown(tab->bonusTexts->At(1)) + "|" + shown(tab->bonusTexts->At(2)),
                  c.bonuses)
            << int(c.title);
    }
}

// The title-up button asks first: the unit, its current and next titles, and for a unit other
// than the main unit the marked-ability warning when its materials' abilities end on a marked
// one (a marked ability of places 0 and 1 followed by an empty one does not warn, the rule's
// reading); the third button sends 4/26.
TEST_F(TitleUpTabTest, TheTitleUpButtonAsksWithBothTitlesAndWarnsOfMarkedAbilities)
{
    auto* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(UIMgr::get_Instance()->RegisterWindow(DialogWindow::kWindowId, dialog));
    texts.Set(TitleUpTab::kDialogUnitText, "Up {0}");
    texts.Set(TitleUpTab::kDialogCurrentText, "From {0} {1}");
    texts.Set(TitleUpTab::kDialogNextText, "To {0} {1}");
    auto* types = System::ArrayOf<CharacterRow>::New(1);
    types->At(0).Init(0);
    types->At(0).id = 301;
    types->At(0).nameText = 9301;
    DataMgr::get_Instance()->StoreCharacterRows(types);
    StoreRecycleSkills();
    tab->titleUpButton = NewObject("TitleUp")->AddComponent<NuvraEngine::UI::Button>();
    tab->Enter();
    struct Case
    {
        uint8_t unit;
        std::vector<uint16_t> placeZeroSkills;
        std::vector<uint16_t> placeThreeSkills;
        bool warns;
    };
    const std::vector<Case> cases = {
        {1, {}, {6}, false},
        {1, {}, {6, 0, 0, 7}, true},
        {1, {7, 0}, {}, false},
        {0, {}, {7}, false},
    };
    for (const Case& c : cases)
    {
        Ready(2, 1000);
        StoreRow(c.unit, c.unit == 0 ? 3 : 301, 20, 29);
        PlayerRow material{};
        material.dataId = 301;
        material.valueA = 10;
        for (size_t k = 0; k < c.placeThreeSkills.size(); ++k)
            material.pairs[k].key = c.placeThreeSkills[k];
        PlayerDataMgr::get_Instance()->StoreUnit(3, material);
        if (!c.placeZeroSkills.empty())
        {
            PlayerRow first{};
            first.dataId = 301;
            for (size_t k = 0; k < c.placeZeroSkills.size(); ++k)
                first.pairs[k].key = c.placeZeroSkills[k];
            PlayerDataMgr::get_Instance()->StoreUnit(2, first);
            EntryListMgr::get_Instance()->SetReservedRow(2, 0);
        }
        EntryListMgr::get_Instance()->SetSelectedRow(c.unit);
        window->selectedUnit = c.unit;
        tab->Refresh();
        tab->titleUpButton->get_onClick()->Invoke();
        const std::string text = System::String::ToUtf8(dialog->GetText());
        const std::string at = std::to_string(c.unit) + " " + std::to_string(c.placeThreeSkills.size());
        EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "t20249") << at;
        EXPECT_EQ(text.rfind("Up ", 0), 0u) << text;
        if (c.unit == 1)
        {
            EXPECT_NE(text.find("t9301</color>\n"), std::string::npos) << "the unit's name in its grade's colour: " << text;
        }
        EXPECT_NE(text.find("From t69502 t7029\nTo t69503 t7030\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("t20827") != std::string::npos, c.warns) << at << ": " << text;
        EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), "t20001") << at;
        if (c.unit == 1 && !c.warns && c.placeZeroSkills.empty())
        {
            dialog->PressMessageButton(2);
            EXPECT_EQ(NetTest::NextSentFrame(server), "4/26: 01 ff ff 02 03");
        }
    }
}
