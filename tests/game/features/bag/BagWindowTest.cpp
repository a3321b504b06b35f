// Window 71 over the bag store: the bag page shows the owned entries four to a line with the
// count text, keeps cells for the capacity and a locked line, fills the detail card of the
// selected entry (once per entry, clearing its new mark), switches filter tabs and categories,
// the layouts by kind and the panel masks, and the bag-full dialog's bag button scrolls the list
// through the scroller the window installs; the equip page lists a slot's candidates with the
// role's level gate and equips one, the picker pages of windows 91 and 133 keep the pick, the
// trade-in picker (kind 2) marks and unmarks entries for window 80; an equipment card opens its
// item set in window 72; over the scripting API's test host.
#include "tests/game/features/bag/BagWindowFixture.h"

#include "engine/scripting/api/core/Transform.h"
#include "platform/kits/tween/DOTween.h"


TEST_F(BagWindowTest, TheBagPageShowsTheOwnedEntriesFourToALineWithTheCountText)
{
    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    for (uint16_t i = 0; i < 5; ++i)
        Own(i, static_cast<uint16_t>(i + 1));
    Bag()->OpenWindow71ForKind(Window71Mode::Features);
    ASSERT_NE(MainPage(), nullptr);
    // Capacity 8 and a locked line: 12 cells, three lines; the first five hold the entries.
    EXPECT_EQ(MainPage()->GetCellCount(), 12);
    EXPECT_EQ(window->grid->GetLineCount(), 3);
    EXPECT_EQ(Bag()->GetCandidateCount(), 5);
    EXPECT_EQ(ItemFixtures::Utf8(window->countText->get_text()), "5/8");
    int32_t shown = 0;
    for (int32_t row = 0; row < 2; ++row)
        for (int32_t i = 0; i < BagWindow::kCellsPerLine; ++i)
        {
            BagCell* cell = CellOf(row, i);
            EXPECT_EQ(cell->index, row * 4 + i);
            EXPECT_EQ(cell->click, BagCell::Click::Select);
            shown += cell->view->icon->get_gameObject()->get_activeSelf() ? 1 : 0;
        }
    EXPECT_EQ(shown, 5);
    for (int32_t i = 0; i < BagWindow::kCellsPerLine; ++i)
        EXPECT_EQ(CellOf(2, i)->click, BagCell::Click::Expand);
    // The first entry is selected: its cell shows the marker, the detail shows, not the empty one.
    EXPECT_EQ(Bag()->GetSelectedIndex(), 0);
    EXPECT_TRUE(Active(CellOf(0, 0)->view->selectionMarker));
    EXPECT_FALSE(Active(CellOf(0, 1)->view->selectionMarker));
    EXPECT_TRUE(Active(window->detail));
    EXPECT_FALSE(Active(window->emptyDetail));
    // Panel mask 1439: every panel but the tab-one marker and the popup.
    EXPECT_TRUE(Active(window->panelA) && Active(window->panelD) && Active(window->countText));
    EXPECT_FALSE(Active(window->tabOneMarker) || Active(window->actionPopup));
}

TEST_F(BagWindowTest, CellCountsFollowTheCapacityAndTheCountTurnsRedPastIt)
{
    struct Case
    {
        int32_t capacity;
        int32_t owned;
        int32_t cells;
        bool red;
    };
    // A capacity that is not a whole number of lines is made one, so that the locked line is whole.
    for (const Case& c : {Case{6, 5, 12, false}, Case{6, 7, 12, true}, Case{5, 9, 16, true}, Case{42, 0, 48, false},
                          Case{8, 5, 12, false}, Case{8, 8, 12, false}, Case{4, 5, 12, true}, Case{4, 9, 16, true}})
    {
        SCOPED_TRACE(c.owned);
        Bag()->Clear();
        PlayerDataMgr::get_Instance()->SetBagCapacity(static_cast<uint16_t>(c.capacity));
        for (int32_t i = 0; i < c.owned; ++i)
            Own(static_cast<uint16_t>(i), static_cast<uint16_t>(1 + i % 5));
        Show(0);
        EXPECT_EQ(MainPage()->GetCellCount(), c.cells);
        EXPECT_EQ(ItemFixtures::Utf8(window->countText->get_text()) != ItemFixtures::Plain(window->countText->get_text()), c.red);
    }
    // Past the capacity an empty cell before the last line shows the over-capacity icon, the last
    // line is locked.
    EXPECT_EQ(CellOf(2, 1)->click, BagCell::Click::Select);
    EXPECT_TRUE(Active(CellOf(2, 1)->view->icon));

    // Capacity 6: the second line's last two cells are empty, the third line is the locked one.
    Bag()->Clear();
    PlayerDataMgr::get_Instance()->SetBagCapacity(6);
    Own(0, 1);
    Show(0);
    for (int32_t i = 2; i < 4; ++i)
        EXPECT_EQ(CellOf(1, i)->click, BagCell::Click::Select);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(CellOf(2, i)->click, BagCell::Click::Expand);
}

TEST_F(BagWindowTest, ACellsButtonRunsTheClickOfWhatTheCellShowsNow)
{
    // 16 owned within a capacity of 16 and the locked line: five lines over the pool's rows.
    PlayerDataMgr::get_Instance()->SetBagCapacity(16);
    for (uint16_t i = 0; i < 16; ++i)
        Own(i, static_cast<uint16_t>(1 + i % 5));
    Show(0);
    ASSERT_LT(window->grid->GetRowCount(), window->grid->GetLineCount());
    BagCell* cell = CellOf(0, 1);
    cell->button->get_onClick()->Invoke();
    EXPECT_EQ(Bag()->GetSelectedIndex(), 1);
    // Scrolled on, the same row shows line 2: its button selects the entry shown there now.
    window->grid->ScrollToLine(2);
    ASSERT_EQ(cell->index, 9);
    cell->button->get_onClick()->Invoke();
    EXPECT_EQ(Bag()->GetSelectedIndex(), 9);
    EXPECT_TRUE(Active(cell->view->selectionMarker));
    // Another page of the same window: the lines draw that page's cells.
    Show(2);
    EXPECT_EQ(CellOf(0, 0)->click, BagCell::Click::Pick);
    Show(0);
    EXPECT_EQ(CellOf(0, 0)->click, BagCell::Click::Select);
}

TEST_F(BagWindowTest, TheCardsAttributeLinesLeaveTheBagBeforeFollowingALinkUntilThePageCloses)
{
    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    Own(0, 1);
    Own(1, 2);
    EntryDetailCard* card = window->GetCard();
    card->attributeLines = System::ArrayOf<RichLinkText*>::New(3);
    card->attributeLines->At(0) = Rect("AttributeLine1", nullptr)->AddComponent<RichLinkText>();
    card->attributeLines->At(2) = Rect("AttributeLine3", nullptr)->AddComponent<RichLinkText>();
    Bag()->OpenWindow71ForKind(Window71Mode::Features);
    CellOf(0, 1)->OnClick();
    ASSERT_EQ(Bag()->GetSelectedIndex(), 1);
    NuvraEngine::Events::EngineAction* action = card->attributeLines->At(0)->GetBeforeClickCallback();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(card->attributeLines->At(2)->GetBeforeClickCallback(), action);
    // The action is the bag page's close: the selection is dropped.
    action->Invoke();
    EXPECT_EQ(Bag()->GetSelectedIndex(), -1);

    // Closing the page clears it from every line.
    Bag()->OpenWindow71ForKind(Window71Mode::Features);
    window->ClosePage();
    EXPECT_EQ(card->attributeLines->At(0)->GetBeforeClickCallback(), nullptr);
    EXPECT_EQ(card->attributeLines->At(2)->GetBeforeClickCallback(), nullptr);
}

TEST_F(BagWindowTest, ASelectedEntryFillsTheCardOnceAndClearsItsNewMark)
{
    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    Own(0, 4);
    TableEntryRecord* flagged = Bag()->GetItem(0);
    flagged->set_IsNew(true);
    Show(0);
    // The only entry is selected: it fills the card and loses its new mark.
    EntryDetailCard* card = window->GetCard();
    EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), "Item 4");
    EXPECT_FALSE(flagged->get_IsNew());
    // Flags 5 and 7: the first two buttons, labelled use and the second's other label.
    EXPECT_TRUE(Active(card->button1));
    EXPECT_TRUE(Active(card->button2));
    EXPECT_FALSE(Active(card->button3));
    EXPECT_EQ(ItemFixtures::Utf8(card->button1Label->get_text()), ItemFixtures::Utf8(TextUtil::GetText(BagMainPage::kUseLabel)));
    EXPECT_EQ(ItemFixtures::Utf8(card->button2Label->get_text()), ItemFixtures::Utf8(TextUtil::GetText(BagMainPage::kSecondAltLabel)));
    // The buttons are bound to the entry: the second one opens equipment's action popup.
    window->ShowPopup(false);
    card->button2->get_onClick()->Invoke();
    EXPECT_TRUE(Active(window->actionPopup));
    // Selecting the same index does not refill the card.
    card->name->set_text(System::String::NewUtf8("kept"));
    window->SelectIndex(0);
    EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), "kept");
    // A changed bag reloads the list: the card shows the entry now at the selected index, even
    // when the index stayed the same.
    Own(1, 2);
    window->OnBagChanged();
    ASSERT_EQ(Bag()->GetCandidateCount(), 2);
    const int32_t chosen = Bag()->GetSelectedIndex();
    TableEntryRecord* at = nullptr;
    ASSERT_TRUE(Bag()->TryGetCandidate(chosen, at));
    EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), ItemFixtures::Utf8(at->get_Name()));
    // A click on the other entry's cell selects it and fills the card with it.
    const int32_t other = 1 - chosen;
    TableEntryRecord* next = nullptr;
    ASSERT_TRUE(Bag()->TryGetCandidate(other, next));
    CellOf(0, other)->OnClick();
    EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), ItemFixtures::Utf8(next->get_Name()));
    EXPECT_EQ(Bag()->GetSelectedIndex(), other);
    EXPECT_EQ(Active(card->button1), next->get_Id() == 4);
    EXPECT_TRUE(Active(CellOf(0, other)->view->selectionMarker));
    EXPECT_FALSE(Active(CellOf(0, chosen)->view->selectionMarker));
    // An index past the list leaves the card and clears the selection.
    window->SelectIndex(7);
    EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), ItemFixtures::Utf8(next->get_Name()));
    EXPECT_FALSE(MainPage()->HasSelection());
    EXPECT_TRUE(Active(window->emptyDetail));
}

TEST_F(BagWindowTest, TheQualityFrameShowsAFigureItemsFigureGradeAndLevelledEquipment)
{
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0).Init(0);
    characters->At(0).id = 77;
    characters->At(0).grade = 3;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    EntryDetailCard* card = window->GetCard();
    struct Case
    {
        uint16_t id;
        uint8_t level;
        int32_t frame; // 0: hidden (the frame's picture is that number's, 250 + n)
    };
    // Item 13's first effect names figure 77 (grade 3), item 14's is of another type; item 1 is
    // equipment, framed by its level.
    for (const Case& c : {Case{13, 0, 4}, Case{14, 0, 0}, Case{1, 0, 0}, Case{1, 2, 2}})
    {
        SCOPED_TRACE(std::to_string(c.id) + " level " + std::to_string(c.level));
        PlayerRowRecord row = Slot(c.id, 1);
        row.byteE = c.level;
        PlayerDataMgr::get_Instance()->SetItemRow(0, row);
        Bag()->CreateAndPut(row, 0);
        card->ShowDetails(Bag()->GetItem(0));
        EXPECT_EQ(Active(card->qualityFrame), c.frame != 0);
    }
}

TEST_F(BagWindowTest, FilterTabsAndCategoriesReplaceTheListAndTheLayoutFollowsTheKind)
{
    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    Own(0, 1);
    Own(1, 2);
    Own(2, 5);
    Show(0);
    EXPECT_EQ(Bag()->GetCandidateCount(), 3);
    // Tab 1 (equipment): two entries, the tab-one marker, the tab highlighted in near-white.
    window->OnFilterTabClick(window->filterTabs->At(1)->button->get_gameObject());
    EXPECT_EQ(MainPage()->GetTab(), 1);
    EXPECT_EQ(Bag()->GetCandidateCount(), 2);
    EXPECT_TRUE(Active(window->tabOneMarker));
    EXPECT_EQ(ColorTable::ChannelByte(window->filterTabs->At(1)->button->get_image()->get_color().r), 245);
    EXPECT_EQ(ColorTable::ChannelByte(window->filterTabs->At(0)->button->get_image()->get_color().r), 153);
    EXPECT_EQ(MainPage()->GetCellCount(), 20);
    // Category 2 (kind 114) toggles the strip open and lists one kind: item 2 is kind 110, so
    // category 6 (kind 110) lists it alone; category 8 only toggles.
    // The strip's buttons glide over 0.15 s: button k to y -15 + 40k when it opens, all to -15
    // when it closes.
    auto stripY = [this](int32_t k) {
        return static_cast<NuvraEngine::RectTransform*>(window->categoryButtons->At(k)->button->get_transform())
            ->get_anchoredPosition()
            .y;
    };
    window->categoryButtons->At(5)->button->get_onClick()->Invoke();
    EXPECT_TRUE(window->IsStripExpanded());
    EXPECT_EQ(Bag()->GetCandidateCount(), 1);
    EXPECT_EQ(ItemFixtures::Utf8(window->countText->get_text()), "1/8");
    DG::Tweening::DOTween::ManualUpdate(0.05f);
    EXPECT_GT(stripY(3), 0.0f);
    EXPECT_LT(stripY(3), 100.0f) << "still moving";
    DG::Tweening::DOTween::ManualUpdate(0.15f);
    EXPECT_FLOAT_EQ(stripY(3), 105.0f);
    EXPECT_FLOAT_EQ(stripY(7), 265.0f);
    window->categoryButtons->At(7)->button->get_onClick()->Invoke();
    EXPECT_FALSE(window->IsStripExpanded());
    EXPECT_EQ(Bag()->GetCandidateCount(), 1);
    DG::Tweening::DOTween::ManualUpdate(0.2f);
    EXPECT_FLOAT_EQ(stripY(3), -15.0f);
    EXPECT_FLOAT_EQ(stripY(7), -15.0f);
    // A number past the kinds enters the bag page again, in layout A, kind 0's; kind 2 (the
    // trade-in picker) has layout B.
    Show(7);
    EXPECT_NE(MainPage(), nullptr);
    EXPECT_EQ(MainPage()->GetTab(), 1) << "the tab survives a show";
    EXPECT_EQ(Bag()->GetCandidateCount(), 2);
    EXPECT_EQ(window->cardFrame->get_anchoredPosition3D().x, 185.0f);
    EXPECT_EQ(window->cardBody->get_sizeDelta().y, 463.0f);
    Show(2);
    EXPECT_EQ(window->cardFrame->get_anchoredPosition3D().x, 205.0f);
    EXPECT_EQ(window->cardBody->get_sizeDelta().y, 445.0f);
    // Panel mask 137: panel A, D and the card frame, the detail area shown.
    window->ApplyPanelMask(137);
    EXPECT_TRUE(Active(window->panelA) && Active(window->panelD) && Active(window->cardFrame));
    EXPECT_FALSE(Active(window->countText) || Active(window->actionPopup) || Active(window->panelB));
    EXPECT_TRUE(Active(window->detailArea) && Active(window->detail));
}

TEST_F(BagWindowTest, TheBagFullDialogsBagButtonScrollsTheListToTheCapacity)
{
    PlayerDataMgr::get_Instance()->SetBagCapacity(20);
    for (uint16_t i = 0; i < 20; ++i)
        Own(i, static_cast<uint16_t>(1 + i % 5));
    Show(0);
    EXPECT_EQ(window->grid->GetLineCount(), 6);
    EXPECT_EQ(window->grid->GetFirstLine(), 0);
    // The window installed itself at its init: cell 20 (the first locked one) is on line 5,
    // clamped to the last first line the pool of three allows.
    BagMgr::OnBagFullShowBag();
    EXPECT_EQ(window->grid->GetFirstLine(), 3);
    EXPECT_EQ(window->grid->LineOfRow(2), 5);
    EXPECT_EQ(CellOf(2, 0)->click, BagCell::Click::Expand);
}

TEST_F(BagWindowTest, TheCardButtonsCheckTheEntryAndDispatchByKind)
{
    if (!Runtime::ClassOf<BagOpenRecorder>()->IsRegistered())
        Runtime::RegisterClass<BagOpenRecorder, WindowBase>(Runtime::MetadataRegistry::CreateImage("BagTests.dll"), "Tests",
                                                            "BagOpenRecorder");
    TipWindow* tip = NewObject("Tip")->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
    for (int32_t id : {13, 17, 91})
        ASSERT_TRUE(ui->RegisterWindow(id, NewObject(("Wi0" + std::to_string(id)).c_str())->AddComponent<BagOpenRecorder>()));
    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    Show(0);
    struct Case
    {
        uint16_t id;
        int32_t button;
        const char* tip;
        const char* opened;
        bool used;
    };
    // Player level 0: 160 of level 1 is refused for the level, 160 of level 0 has no use here,
    // 192 opens window 13 with 4 and 3 unless its flag 12 refuses it, 152 falls through to the
    // use, 170 ends quietly, 157 opens window 91 with 0. Button 3 (no checks) opens the figure of
    // a kind-116 item's first effect of type 1 in window 17 and nothing for another type.
    Window91Mgr::get_Instance()->SetFlag(true);
    for (const Case& c : {Case{5, 1, "too low", "", false}, Case{7, 1, "not here", "", false}, Case{6, 1, "", "13:4,3", false},
                          Case{8, 1, "not here", "", false}, Case{8, 2, "not here", "", false}, Case{9, 1, "", "", true},
                          Case{10, 1, "", "", false}, Case{15, 1, "", "91:0", false}, Case{13, 3, "", "17:0", false},
                          Case{14, 3, "", "", false}, Case{8, 3, "", "", false}})
    {
        SCOPED_TRACE(std::to_string(c.id) + " button " + std::to_string(c.button));
        s_Opened.clear();
        System::String* before = tip->GetTipText();
        Bag()->SetCurrentItem(nullptr);
        TableEntryRecord* entry = TableEntryRecord::FromRow(c.id, 1);
        MainPage()->OnCardButton(c.button, entry);
        EXPECT_EQ(tip->GetTipText() == before ? "" : ItemFixtures::Plain(tip->GetTipText()), c.tip);
        EXPECT_EQ(s_Opened.empty() ? "" : s_Opened.back(), c.opened);
        EXPECT_EQ(Bag()->GetCurrentItem() == entry, c.used);
    }
    EXPECT_FALSE(Window91Mgr::get_Instance()->GetFlag()) << "window 91 opens with its keep flag cleared";
    EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), 77);
    // Button 3 of a kind-194 item lists the reward row of its first effect in window 89.
    MainPage()->OnCardButton(3, TableEntryRecord::FromRow(12, 1));
    ItemDialogMgr* dialog = ItemDialogMgr::get_Instance();
    EXPECT_EQ(ItemFixtures::Utf8(dialog->GetTitle()), "rewards");
    ASSERT_EQ(dialog->GetItems()->GetCount(), 2);
    EXPECT_EQ(dialog->GetItems()->Get(1).itemId, 4);
    EXPECT_FALSE(dialog->HasConfirm());
    // Equipment above the player's level still opens the action popup from button 2.
    window->ShowPopup(false);
    MainPage()->UseFromButton2(TableEntryRecord::FromRow(11, 1));
    EXPECT_TRUE(Active(window->actionPopup));
    EXPECT_EQ(ItemFixtures::Utf8(window->popupUsePanel->title->get_text()), ItemFixtures::Utf8(TextUtil::GetText(BagWindow::kPopupUseTitle)));
}

// Kind 156 opens window 22 in its mode 1 on the first entry of the whole entry list (the
// entry-list manager's selected row); kinds 162, 164 and 180 close the bag (its page's Close:
// the bag goes back, its selection cleared) and walk to targets 903, 603 and 50 through the
// world's installed walk.
TEST_F(BagWindowTest, TheWalkingItemsCloseTheBagAndWalkAndKind156OpensTheFirstEntryInWindow22)
{
    if (!Runtime::ClassOf<BagOpenRecorder>()->IsRegistered())
        Runtime::RegisterClass<BagOpenRecorder, WindowBase>(Runtime::MetadataRegistry::CreateImage("BagTests.dll"), "Tests",
                                                            "BagOpenRecorder");
    ASSERT_TRUE(ui->RegisterWindow(BagMainPage::kUpgradeWindow, NewObject("Wi022")->AddComponent<BagOpenRecorder>()));
    PlayerRow head{};
    head.dataId = 9;
    PlayerDataMgr::get_Instance()->StoreUnit(3, head);
    PlayerDataMgr::get_Instance()->SetUnitCount(4);
    static std::vector<uint16_t> s_Walked;
    s_Walked.clear();
    BagMainPage::SetWalkToTarget([](uint16_t target) { s_Walked.push_back(target); });
    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    Bag()->OpenWindow71ForKind(Window71Mode::Features);
    ASSERT_TRUE(ui->IsWindowVisible(BagWindow::kWindowId));
    s_Opened.clear();
    MainPage()->OnCardButton(1, TableEntryRecord::FromRow(20, 1));
    EXPECT_EQ(s_Opened.empty() ? "" : s_Opened.back(), "22:1,3");
    EXPECT_EQ(EntryListMgr::get_Instance()->GetSelectedRow(), 3);

    for (const auto& [id, target] : {std::pair<uint16_t, uint16_t>{21, 903}, {22, 603}, {23, 50}})
    {
        SCOPED_TRACE(id);
        Bag()->OpenWindow71ForKind(Window71Mode::Features);
        ASSERT_TRUE(ui->IsWindowVisible(BagWindow::kWindowId));
        Bag()->SetSelectedIndex(0);
        s_Walked.clear();
        MainPage()->OnCardButton(1, TableEntryRecord::FromRow(id, 1));
        EXPECT_FALSE(ui->IsWindowVisible(BagWindow::kWindowId));
        EXPECT_EQ(Bag()->GetSelectedIndex(), -1);
        EXPECT_EQ(s_Walked, std::vector<uint16_t>{target});
    }
    BagMainPage::SetWalkToTarget(nullptr);
    Bag()->OpenWindow71ForKind(Window71Mode::Features);
    MainPage()->OnCardButton(1, TableEntryRecord::FromRow(21, 1));
    EXPECT_FALSE(ui->IsWindowVisible(BagWindow::kWindowId)) << "without a walk the bag still closes";
}

// Kind 168 opens the option menu (window 126) in its flagged mode from button 1 and button 2; the
// flag is set unless the item is the refine window's first material.
TEST_F(BagWindowTest, Kind168OpensTheOptionMenuFlaggedUnlessTheItemIsTheFirstRefineMaterial)
{
    if (!Runtime::ClassOf<BagOpenRecorder>()->IsRegistered())
        Runtime::RegisterClass<BagOpenRecorder, WindowBase>(Runtime::MetadataRegistry::CreateImage("BagTests.dll"), "Tests",
                                                            "BagOpenRecorder");
    ASSERT_TRUE(ui->RegisterWindow(126, NewObject("Wi126")->AddComponent<BagOpenRecorder>()));
    Show(0);
    for (const auto& [id, button, flag] : {std::tuple<uint16_t, int32_t, bool>{25, 1, true}, {25, 2, true},
                                           {EntryUpgradeMgr::kMaterialIds[0], 1, false}, {EntryUpgradeMgr::kMaterialIds[0], 2, false}})
    {
        SCOPED_TRACE(std::to_string(id) + " button " + std::to_string(button));
        s_Opened.clear();
        OptionMenuMgr::get_Instance()->OpenWithFlag(OptionMenuMode::Plain, !flag);
        s_Opened.clear();
        MainPage()->OnCardButton(button, TableEntryRecord::FromRow(id, 1));
        EXPECT_EQ(s_Opened.empty() ? "" : s_Opened.back(), "126:1");
        EXPECT_EQ(OptionMenuMgr::get_Instance()->GetOpenFlag(), flag);
    }
}

// The item tip by item id: nothing for id 0 or an id the item table lacks; a reward-list item
// (194) lists its first reference's reward list in window 89 under its name; others open window
// 84 with the amount held (a resource's amount below type 50, else the bag's count; type 116 in
// the contained mode). A reward entry opens its item with the reward's amount.
TEST_F(BagWindowTest, ItemTipsShowTheAmountHeldOrTheRewardListAndNothingForUnknownItems)
{
    if (!Runtime::ClassOf<BagOpenRecorder>()->IsRegistered())
        Runtime::RegisterClass<BagOpenRecorder, WindowBase>(Runtime::MetadataRegistry::CreateImage("BagTests.dll"), "Tests",
                                                            "BagOpenRecorder");
    ASSERT_TRUE(ui->RegisterWindow(ItemTipMgr::kWindowId, NewObject("Wi084")->AddComponent<BagOpenRecorder>()));
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 4200);
    Bag()->CreateAndPut(ItemFixtures::Slot(5, 1), 1);
    Bag()->CreateAndPut(ItemFixtures::Slot(5, 1), 2);
    struct Case
    {
        uint16_t id;
        bool shown;
        const char* opened; // window 84's show, "" for none
        const char* amount; // the record's amount text (the fixture's count format "x{0}")
    } cases[] = {
        {0, false, "", ""}, {999, false, "", ""}, {24, true, "84:0", "x4200"}, {5, true, "84:0", "x2"}, {13, true, "84:2", "x0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        s_Opened.clear();
        ItemTipMgr::get_Instance()->set_Record(nullptr);
        EXPECT_EQ(ItemTipUtil::ShowItemTip(c.id), c.shown);
        EXPECT_EQ(s_Opened.empty() ? "" : s_Opened.back(), c.opened);
        TableEntryRecord* record = ItemTipMgr::get_Instance()->get_Record();
        if (!c.shown)
        {
            EXPECT_EQ(record, nullptr);
            continue;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->get_Id(), c.id);
        EXPECT_EQ(ItemFixtures::Utf8(record->get_AmountText()), c.amount);
    }
    // Item 12 lists reward list 31 (its first reference) in window 89 under its name.
    EXPECT_TRUE(ItemTipUtil::ShowItemTip(12));
    ItemDialogMgr* dialog = ItemDialogMgr::get_Instance();
    EXPECT_EQ(ItemFixtures::Utf8(dialog->GetTitle()), ItemFixtures::Utf8(TextUtil::GetText(900012)));
    ASSERT_EQ(dialog->GetItems()->GetCount(), 2);
    EXPECT_EQ(dialog->GetItems()->Get(0).itemId, 3);

    s_Opened.clear();
    EXPECT_FALSE(ItemTipUtil::ShowRewardTip(ItemAmount{0, 5}));
    EXPECT_FALSE(ItemTipUtil::ShowRewardTip(ItemAmount{999, 5}));
    EXPECT_TRUE(s_Opened.empty());
    EXPECT_TRUE(ItemTipUtil::ShowRewardTip(ItemAmount{5, 7}));
    EXPECT_EQ(s_Opened.empty() ? "" : s_Opened.back(), "84:0");
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 5);
    EXPECT_EQ(ItemFixtures::Utf8(ItemTipMgr::get_Instance()->get_Record()->get_AmountText()), "x7");
}

TEST_F(BagWindowTest, WhileShownTheWindowFollowsBagChangesAndABoughtExpansion)
{
    TipWindow* tip = NewObject("Tip")->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
    PlayerDataMgr::get_Instance()->SetBagCapacity(12);
    Own(0, 1);
    // Hidden: a change leaves the window's list alone.
    Show(0);
    Own(1, 2);
    BagMgr::NotifyBagChanged();
    EXPECT_EQ(Bag()->GetCandidateCount(), 1);
    Bag()->OpenWindow71ForKind(Window71Mode::Features);
    ASSERT_TRUE(ui->IsWindowVisible(BagWindow::kWindowId));
    EXPECT_EQ(Bag()->GetCandidateCount(), 2);
    Own(2, 3);
    BagMgr::NotifyBagChanged();
    EXPECT_EQ(Bag()->GetCandidateCount(), 3);
    EXPECT_EQ(ItemFixtures::Utf8(window->countText->get_text()), "3/12");
    // Every row again with a new capacity: the page is entered again and counts its cells anew.
    PlayerDataMgr::get_Instance()->SetBagCapacity(16);
    Bag()->LoadFromPlayerData();
    BagMgr::NotifyBagChanged(true);
    EXPECT_EQ(window->grid->GetLineCount(), 5);
    EXPECT_EQ(ItemFixtures::Utf8(window->countText->get_text()), "3/16");
    PlayerDataMgr::get_Instance()->SetBagCapacity(12);
    BagMgr::NotifyBagChanged(true);
    // A bought expansion (action 11 done) shows the last cells: 16 cells, line 4 of 4 in view.
    EXPECT_EQ(window->grid->GetFirstLine(), 0);
    Bag()->OnExpandDone(true, BagMgr::kExpandAction);
    EXPECT_EQ(window->grid->GetFirstLine(), 1);
    EXPECT_EQ(window->grid->LineOfRow(2), 3);
}

TEST_F(BagWindowTest, TheEquipPageListsTheSlotsCandidatesGatesByTheRolesLevelAndEquips)
{
    TipWindow* tip = NewObject("Tip")->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
    {
        constexpr uint8_t kRole = 1;
        PlayerRow unit{};
        unit.dataId = 41;
        unit.valueA = 20;
        PlayerDataMgr::get_Instance()->StoreUnit(kRole, unit);
        // Weapon kind 105 (mask bit 4).
        const RoleRecord roles[] = {{41, 0x10, {0, 0, 0, 0}}};
        AffinityTables::get_Instance()->StoreRoles(roles, 1);
    }
    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    Own(0, 1);
    Own(1, 11); // kind 105, level 30: above the role's 20
    Own(2, 2);  // a helm: a candidate of slot 1 only
    ASSERT_TRUE(Bag()->ShowSlotCandidates(BagMgr::kNoItem, 1, 0));
    ASSERT_TRUE(ui->IsWindowVisible(BagWindow::kWindowId));
    auto* page = dynamic_cast<BagEquipPage*>(window->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    // Panel mask 137, layout A; one line of two candidates, the rest cleared.
    EXPECT_FALSE(Active(window->countText));
    EXPECT_TRUE(Active(window->panelA) && Active(window->cardFrame));
    EXPECT_EQ(window->cardBody->get_sizeDelta().y, 463.0f);
    EXPECT_EQ(page->GetCellCount(), 2);
    EXPECT_EQ(window->grid->GetLineCount(), 1);
    EXPECT_TRUE(Active(CellOf(0, 1)->view->icon));
    EXPECT_FALSE(Active(CellOf(0, 2)->view->icon));
    EXPECT_EQ(CellOf(0, 3)->click, BagCell::Click::Select);
    EntryDetailCard* card = window->GetCard();
    auto label = [&] { return ItemFixtures::Utf8(card->button1Label->get_text()); };
    auto red = [](NuvraEngine::UI::Graphic* graphic) { return ColorTable::ChannelByte(graphic->get_color().r); };
    EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), "Item 1");
    EXPECT_EQ(label(), ItemFixtures::Utf8(TextUtil::GetText(BagEquipPage::kEquipLabel)));
    EXPECT_TRUE(card->button1->get_interactable());
    // The candidate above the role's level: button 1 grey and closed, the level red; pressing it
    // equips nothing.
    CellOf(0, 1)->OnClick();
    EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), "Item 11");
    EXPECT_FALSE(card->button1->get_interactable());
    EXPECT_EQ(red(card->button1->get_image()), 153);
    EXPECT_EQ(red(card->requiredLevel), 187);
    card->button1->get_onClick()->Invoke();
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitStats(1).equipSlots[0], -1);
    EXPECT_TRUE(ui->IsWindowVisible(BagWindow::kWindowId));
    // An item of flag 12 is refused with its tip.
    page->EquipSelected(TableEntryRecord::FromRow(8, 1));
    EXPECT_EQ(ItemFixtures::Plain(tip->GetTipText()), "not here");
    // The first candidate equips: the role wears it, the page closes and forgets the slot's item;
    // the listener of an equipment choice hears of it once.
    static int32_t s_Chosen = 0;
    s_Chosen = 0;
    BagEquipPage::SetEquipChosenListener([] { ++s_Chosen; });
    CellOf(0, 0)->OnClick();
    EXPECT_TRUE(card->button1->get_interactable());
    EXPECT_EQ(red(card->button1->get_image()), 255);
    card->button1->get_onClick()->Invoke();
    BagEquipPage::SetEquipChosenListener(nullptr);
    EXPECT_EQ(s_Chosen, 1);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitStats(1).equipSlots[0], 0);
    EXPECT_FALSE(ui->IsWindowVisible(BagWindow::kWindowId));
    EXPECT_EQ(Bag()->GetSlotItem(), BagMgr::kNoItem);
    EXPECT_EQ(Bag()->GetSelectedIndex(), -1);
    EXPECT_EQ(page->GetSelectedIndex(), -1);
    // The helm slot: its one candidate equips too.
    ASSERT_TRUE(Bag()->ShowSlotCandidates(BagMgr::kNoItem, 1, 1));
    EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), "Item 2");
    card->button1->get_onClick()->Invoke();
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitStats(1).equipSlots[1], 2);
    // Opened again for the weapon slot with its item: that item comes first, labelled as equipped.
    ASSERT_TRUE(Bag()->ShowSlotCandidates(0, 1, 0));
    EXPECT_EQ(window->GetCurrentPage(), page) << "the page is kept";
    EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), "Item 1");
    EXPECT_EQ(label(), ItemFixtures::Utf8(TextUtil::GetText(BagEquipPage::kEquippedLabel)));
    // Button 2 sends both pending edits as one 3/5 before the popup shows; a second press sends
    // nothing more.
    window->ShowPopup(false);
    card->button2->get_onClick()->Invoke();
    EXPECT_TRUE(Active(window->actionPopup));
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 3);
    EXPECT_EQ(frame->subtype, 5);
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{2, 1, 0, 0, 0, 1, 1, 2, 0}));
    card->button2->get_onClick()->Invoke();
    EXPECT_FALSE(server.ReadFrame(200).has_value());
}

TEST_F(BagWindowTest, ThePickerPagesOfWindows91And133KeepThePickAndHideTheWindow)
{
    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    for (uint16_t i = 0; i < 6; ++i)
        Own(i, static_cast<uint16_t>(i + 1));
    for (int32_t kind : {3, 4})
    {
        SCOPED_TRACE(kind);
        Bag()->SetListSourceA(-1);
        Bag()->SetListSourceB(-1);
        auto* list = Runtime::New<EntryList>();
        for (uint16_t i = 0; i < 6; ++i)
            list->Add(Bag()->GetItem(static_cast<uint16_t>(5 - i)));
        Bag()->SetCandidates(list);
        (*list)[3]->set_IsNew(true);
        Bag()->OpenWindow71ForKind(static_cast<Window71Mode>(kind));
        ASSERT_TRUE(ui->IsWindowVisible(BagWindow::kWindowId));
        auto* page = dynamic_cast<BagListPickPage*>(window->GetCurrentPage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(kind == 3, dynamic_cast<BagWindow91PickPage*>(page) != nullptr);
        EXPECT_EQ(Bag()->GetCandidates(), list) << "the list the manager prepared";
        int16_t (BagMgr::*pick)() const = kind == 3 ? &BagMgr::GetListSourceA : &BagMgr::GetListSourceB;
        int16_t (BagMgr::*other)() const = kind == 3 ? &BagMgr::GetListSourceB : &BagMgr::GetListSourceA;
        // Six candidates: two lines, cells 6 and 7 empty; the first selected, one button (20001).
        EXPECT_EQ(window->grid->GetLineCount(), 2);
        EXPECT_TRUE(Active(CellOf(1, 1)->view->icon));
        EXPECT_FALSE(Active(CellOf(1, 2)->view->icon));
        EntryDetailCard* card = window->GetCard();
        EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), "Item 6");
        EXPECT_TRUE(Active(card->button1));
        EXPECT_FALSE(Active(card->button2) || Active(card->button3));
        EXPECT_EQ(ItemFixtures::Utf8(card->button1Label->get_text()), ItemFixtures::Utf8(TextUtil::GetText(20001)));
        EXPECT_EQ((Bag()->*pick)(), 5);
        // Shown again over another list without a pick in between: the card follows its first entry.
        auto* again = Runtime::New<EntryList>();
        again->Add(Bag()->GetItem(0));
        Bag()->SetCandidates(again);
        Bag()->OpenWindow71ForKind(static_cast<Window71Mode>(kind));
        EXPECT_EQ(ItemFixtures::Utf8(card->name->get_text()), "Item 1");
        Bag()->SetCandidates(list);
        Bag()->OpenWindow71ForKind(static_cast<Window71Mode>(kind));
        // Another cell: its entry is the pick (its new mark cleared); the button keeps it and
        // hides the window.
        CellOf(0, 3)->OnClick();
        EXPECT_EQ((Bag()->*pick)(), 2);
        EXPECT_FALSE((*list)[3]->get_IsNew());
        card->button1->get_onClick()->Invoke();
        EXPECT_FALSE(ui->IsWindowVisible(BagWindow::kWindowId));
        EXPECT_EQ(Bag()->GetSelectedIndex(), -1);
        EXPECT_EQ(page->GetSelectedIndex(), -1);
        EXPECT_EQ((Bag()->*pick)(), 2);
        EXPECT_EQ((Bag()->*other)(), -1);
    }
}

TEST_F(BagWindowTest, TheTradeInPickerListsTheEntriesWithAWorthAndMarksThemForWindow80)
{
    PlayerDataMgr::get_Instance()->SetBagCapacity(40);
    GameObject* shopObject = Rect("Wi080Shop", nullptr);
    auto* shop = shopObject->AddComponent<ShopWindow>();
    ASSERT_TRUE(ui->RegisterWindow(ShopWindow::kWindowId, shop));
    // 30 owned: 7 materials (one a stack of 3) and 2 free pieces with a worth, 1 held piece and
    // 20 entries without a worth: 9 candidates in cells for all 30 (8 lines).
    uint16_t index = 0;
    for (; index < 7; ++index)
        Own(index, 16, index == 6 ? 3 : 1);
    Own(index++, 17);
    Own(index++, 17);
    Own(index++, 17, 1, 0);
    while (index < 30)
        Own(index++, 5);
    Bag()->OpenWindow71ForKind(Window71Mode::Selection);
    auto* page = dynamic_cast<BagWindow80PickPage*>(window->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Bag()->GetCandidateCount(), 9);
    EXPECT_EQ(page->GetCellCount(), 30);
    EXPECT_EQ(window->grid->GetLineCount(), 8);
    EXPECT_TRUE(Active(CellOf(2, 0)->view->icon));
    for (int32_t i = 1; i < BagWindow::kCellsPerLine; ++i)
        EXPECT_FALSE(Active(CellOf(2, i)->view->icon)) << i;
    // Panel mask 192: no panels, no count text.
    EXPECT_FALSE(Active(window->panelA) || Active(window->panelD) || Active(window->countText));

    // A candidate clicked twice: marked (its cell redrawn, window 80 told), then unmarked.
    TableEntryRecord* first = nullptr;
    ASSERT_TRUE(Bag()->TryGetCandidate(1, first));
    CellOf(0, 1)->OnClick();
    EXPECT_TRUE(Bag()->IsSelected(first));
    EXPECT_TRUE(Active(CellOf(0, 1)->view->selectionMarker));
    EXPECT_EQ(shop->GetPickChangeCount(), 1);
    CellOf(0, 1)->OnClick();
    EXPECT_FALSE(Bag()->IsSelected(first));
    EXPECT_FALSE(Active(CellOf(0, 1)->view->selectionMarker));
    EXPECT_EQ(shop->GetPickChangeCount(), 2);
    // An empty cell picks nothing.
    CellOf(2, 1)->OnClick();
    EXPECT_EQ(Bag()->GetSelection()->GetCount(), 0);
    EXPECT_EQ(shop->GetPickChangeCount(), 2);

    // The stack of 3 asks for the amount; the amount chosen marks it with that amount.
    int32_t stack = -1;
    for (int32_t i = 0; i < Bag()->GetCandidateCount(); ++i)
    {
        TableEntryRecord* entry = nullptr;
        if (Bag()->TryGetCandidate(i, entry) && entry->get_Count() == 3)
            stack = i;
    }
    ASSERT_GE(stack, 0);
    ASSERT_LT(stack, 12) << "drawn by the pool's three lines";
    CellOf(stack / 4, stack % 4)->OnClick();
    EXPECT_EQ(shop->GetPickChangeCount(), 2) << "nothing picked before the amount";
    Bag()->OnSelectAmountChosen(2);
    BagCell* stackCell = CellOf(stack / 4, stack % 4);
    EXPECT_TRUE(Active(stackCell->view->selectionMarker));
    EXPECT_EQ(ItemFixtures::Utf8(stackCell->view->amount->get_text()), "2");
    EXPECT_EQ(shop->GetPickChangeCount(), 3);

    // A changed bag lists the candidates again, the picks kept.
    Own(30, 16);
    BagMgr::NotifyBagChanged();
    EXPECT_EQ(Bag()->GetCandidateCount(), 10);
    ASSERT_EQ(Bag()->GetSelection()->GetCount(), 1);
    const int32_t moved = Bag()->GetCandidates()->IndexOf(Bag()->GetSelection()->Get(0));
    ASSERT_TRUE(moved >= 0 && moved < 12);
    EXPECT_TRUE(Active(CellOf(moved / 4, moved % 4)->view->selectionMarker));

    // The shop closes the page: window 71 hidden, the picks kept for the trade.
    window->ClosePage();
    EXPECT_FALSE(ui->IsWindowVisible(BagWindow::kWindowId));
    EXPECT_EQ(page->GetSelectedIndex(), -1);
    EXPECT_EQ(Bag()->GetSelection()->GetCount(), 1);
}

TEST_F(BagWindowTest, APickInTheTradeInShowsInTheShopAndASaleClearsBothWindows)
{
    RegisterShopViewClasses();
    ShopMgr::DestroyInstance();
    ShopMgr::RegisterHandlers();
    TextUtil::SetValueResolver(&ShopTest::ResolveArgument);
    TipWindow* tip = NewObject("Tip")->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
    auto* shop = Rect("Wi080Shop", nullptr)->AddComponent<ShopWindow>();
    ASSERT_TRUE(ui->RegisterWindow(ShopWindow::kWindowId, shop));
    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    Own(0, 16, 3); // a stack of materials worth 50 each
    Own(1, 17);    // a piece worth 80
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->At(0) = 2;
    shop->Show(args);
    // The shop's trade-in opens the bag window with its trade-in picker.
    shop->OnModeClick(Rect("Tab1", nullptr));
    ASSERT_TRUE(ui->IsWindowVisible(BagWindow::kWindowId));
    ASSERT_NE(dynamic_cast<BagWindow80PickPage*>(window->GetCurrentPage()), nullptr);
    int32_t piece = -1;
    for (int32_t i = 0; i < Bag()->GetCandidateCount(); ++i)
    {
        TableEntryRecord* entry = nullptr;
        if (Bag()->TryGetCandidate(i, entry) && entry->get_Id() == 17)
            piece = i;
    }
    ASSERT_GE(piece, 0);
    BagCell* cell = CellOf(piece / 4, piece % 4);
    cell->OnClick();
    EXPECT_TRUE(Active(cell->view->selectionMarker));
    EXPECT_EQ(ItemFixtures::Plain(shop->GetOptionText(0)), "worth 80");
    EXPECT_EQ(ItemFixtures::Plain(shop->GetSwitchNote()), "1 picked");

    // Confirmed on the switch panel: 3/4 with the piece; the server's answer through the
    // client's dispatch shows the gain and clears the picks in both windows.
    shop->PressSwitch(ShopSwitch::Switch4);
    auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->subtype, ShopMgr::kSellSubtype);
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{1, 1, 0, 17, 0, 1}));
    ASSERT_TRUE(server.SendFrame(3, 4, {1}));
    ASSERT_TRUE(NetTest::PumpUntil([] { return Bag()->GetSelection()->GetCount() == 0; }, 3000));
    EXPECT_EQ(ItemFixtures::Plain(tip->GetTipText()), "gained worth 80");
    EXPECT_FALSE(Active(CellOf(piece / 4, piece % 4)->view->selectionMarker));
    EXPECT_EQ(ItemFixtures::Plain(shop->GetOptionText(0)), "worth 0");
    EXPECT_EQ(ItemFixtures::Plain(shop->GetSwitchNote()), "0 picked");
    ShopMgr::DestroyInstance();
}

TEST_F(BagWindowTest, AnEquipmentCardOpensItsItemSetWithItsPiecesAndBonusRows)
{
    // Set 40: pieces 18 and 3 in places 0 and 2; bonuses for 2 and 3 worn pieces, the first
    // with no second attribute.
    ParamSetRow set{};
    set.Init(0);
    set.id = 40;
    set.value2 = 950040;
    set.values->At(0) = 18;
    set.values->At(2) = 3;
    set.entries->At(0) = ParamSetEntry{1, 10, 0, 0};
    set.entries->At(1) = ParamSetEntry{30, 125, 2, 5};
    auto* sets = System::ArrayOf<ParamSetRow>::New(1);
    sets->At(0) = set;
    DataMgr::get_Instance()->StoreParamSetRows(sets);

    GameObject* root = Rect("Wi072ItemSet", nullptr);
    auto* setWindow = root->AddComponent<ItemSetWindow>();
    setWindow->background = Rect("Background", root)->GetComponent<RectTransform>();
    auto* section = Runtime::New<ItemSetSection>();
    section->root = Rect("Section", root);
    section->rect = section->root->GetComponent<RectTransform>();
    section->rect->set_sizeDelta(NuvraEngine::Vector2{0.0f, 300.0f});
    section->name = NewText("SetName", section->root);
    constexpr int32_t kPlaces = 5;
    section->itemButtons = System::ArrayOf<UIButton*>::New(kPlaces);
    section->itemNames = System::ArrayOf<UIText*>::New(kPlaces);
    section->gradeFrames = System::ArrayOf<UIImage*>::New(kPlaces);
    section->itemIcons = System::ArrayOf<UIImage*>::New(kPlaces);
    for (int32_t j = 0; j < kPlaces; ++j)
    {
        section->itemButtons->At(j) = NewButton("Item", section->root);
        section->itemNames->At(j) = NewText("ItemName", section->root);
        section->gradeFrames->At(j) = NewImage("Grade", section->root);
        section->itemIcons->At(j) = NewImage("ItemIcon", section->root);
    }
    section->bonusRows = System::ArrayOf<ItemSetBonusRow*>::New(4);
    for (int32_t l = 0; l < 4; ++l)
    {
        auto* row = Runtime::New<ItemSetBonusRow>();
        row->root = Rect("Bonus", section->root);
        row->label = NewText("Label", row->root);
        row->values = System::ArrayOf<UIText*>::New(2);
        row->values->At(0) = NewText("Value1", row->root);
        row->values->At(1) = NewText("Value2", row->root);
        section->bonusRows->At(l) = row;
    }
    setWindow->section = section;
    EXPECT_EQ(EntryInfoMgr::GetWindow72(), nullptr) << "no window 72 yet";
    ASSERT_TRUE(ui->RegisterWindow(ItemSetWindow::kWindowId, setWindow));
    EXPECT_EQ(EntryInfoMgr::GetWindow72(), setWindow);

    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    Own(0, 18);
    Own(1, 19);
    Own(2, 5);
    Show(0);
    // Not equipment: no set to show.
    MainPage()->UseFromButton3(Bag()->GetItem(2));
    EXPECT_FALSE(ui->IsWindowVisible(ItemSetWindow::kWindowId));
    // The equipment card's third button: window 72 over the bag, the navigation stack unchanged.
    const int32_t depth = UIMgr::GetNavigationStack()->GetLength();
    MainPage()->UseFromButton3(Bag()->GetItem(0));
    ASSERT_TRUE(ui->IsWindowVisible(ItemSetWindow::kWindowId));
    EXPECT_EQ(ItemFixtures::Utf8(section->name->get_text()), "Twin set");
    for (int32_t j = 0; j < kPlaces; ++j)
        EXPECT_EQ(Active(section->itemButtons->At(j)) && Active(section->itemNames->At(j)), j == 0 || j == 2) << j;
    EXPECT_EQ(ItemFixtures::Utf8(section->itemNames->At(2)->get_text()), "Item 3");
    EXPECT_EQ(section->itemNames->At(0)->get_color(), ColorTable::GetGradeColor(3));
    EXPECT_EQ(section->gradeFrames->At(0)->get_overrideSprite(), GameUtil::GetSpriteByGrade(3));
    auto attribute = [](int32_t type, int32_t value) {
        return ItemFixtures::Utf8(GameUtil::GetAttributeName(type)) + " +" +
               ItemFixtures::Utf8(GameUtil::FormatAttributeValue(type, value, false, 1));
    };
    struct Row
    {
        int32_t l;
        bool shown;
        const char* label;
        std::string first;
        std::string second;
    };
    for (const Row& r : {Row{0, true, "2 pieces", attribute(1, 10), attribute(0, 0)},
                         Row{1, true, "3 pieces", attribute(30, 125), attribute(2, 5)}, Row{2, false, "", "", ""},
                         Row{3, false, "", "", ""}})
    {
        SCOPED_TRACE(r.l);
        ItemSetBonusRow* row = section->bonusRows->At(r.l);
        EXPECT_EQ(Active(row->root), r.shown);
        if (!r.shown)
            continue;
        EXPECT_EQ(ItemFixtures::Utf8(row->label->get_text()), r.label);
        EXPECT_EQ(ItemFixtures::Utf8(row->values->At(0)->get_text()), r.first);
        EXPECT_EQ(ItemFixtures::Utf8(row->values->At(1)->get_text()), r.second);
    }
    EXPECT_EQ(setWindow->background->get_sizeDelta().y, 350.0f);
    // A piece's click shows its tip.
    section->itemButtons->At(2)->get_onClick()->Invoke();
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 3);
    // Closed as it was opened: hidden, the stack as it was.
    setWindow->Close();
    EXPECT_FALSE(ui->IsWindowVisible(ItemSetWindow::kWindowId));
    EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), depth);

    // Opened on the stack, the close button goes back.
    ASSERT_TRUE(EntryInfoMgr::get_Instance()->ShowEntry(0, Bag()->GetItem(0)));
    EXPECT_EQ(UIMgr::GetTopWindowId(), ItemSetWindow::kWindowId);
    setWindow->Close();
    EXPECT_NE(UIMgr::GetTopWindowId(), ItemSetWindow::kWindowId);

    // A piece whose set the table lacks opens nothing; drawn anyway, the section hides and the
    // background shrinks to 50.
    EXPECT_FALSE(EntryInfoMgr::get_Instance()->ShowEntry(1, Bag()->GetItem(1)));
    EXPECT_FALSE(ui->IsWindowVisible(ItemSetWindow::kWindowId));
    setWindow->Refresh();
    EXPECT_FALSE(Active(section->root));
    EXPECT_EQ(setWindow->background->get_sizeDelta().y, 50.0f);
}
