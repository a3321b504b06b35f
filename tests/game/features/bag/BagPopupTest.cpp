// Window 71's action popup: its two panels of window 133 lit by what the window-133 manager
// accepts, their buttons gated by the game function and the player's level before window 133
// opens in its mode, and the use panel opening window 32 on the entry.
#include "tests/game/features/bag/BagWindowFixture.h"

#include "game/features/crafting/views/ComposeWindow.h"
#include "game/features/crafting/CraftMgr.h"

namespace
{
bool SameColour(NuvraEngine::Color colour, uint8_t r, uint8_t g, uint8_t b)
{
    const NuvraEngine::Color expected = ColorTable::FromBytes(r, g, b, 255);
    return colour.r == expected.r && colour.g == expected.g && colour.b == expected.b && colour.a == expected.a;
}

// The item indices of window 71's candidates, in list order.
std::vector<int32_t> CandidateSlots()
{
    std::vector<int32_t> slots;
    for (int32_t i = 0; i < BagMgr::get_Instance()->GetCandidateCount(); ++i)
    {
        TableEntryRecord* entry = nullptr;
        BagMgr::get_Instance()->TryGetCandidate(i, entry);
        slots.push_back(entry->get_SlotId());
    }
    return slots;
}

void SetPlayerLevel(uint16_t level)
{
    PlayerDataMgr::get_Instance()->SetMainLevel(level);
}
} // namespace

TEST_F(BagWindowTest, ThePopupsWindow133PanelsFollowTheManagerAndGateByFunctionAndLevel)
{
    if (!Runtime::ClassOf<BagOpenRecorder>()->IsRegistered())
        Runtime::RegisterClass<BagOpenRecorder, WindowBase>(Runtime::MetadataRegistry::CreateImage("BagTests.dll"), "Tests",
                                                            "BagOpenRecorder");
    TipWindow* tip = NewObject("Tip")->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
    for (int32_t id : {EntryUpgradeMgr::kWindowId, EntryDetailMgr::kWindowId})
        ASSERT_TRUE(ui->RegisterWindow(id, NewObject(("Wi" + std::to_string(id)).c_str())->AddComponent<BagOpenRecorder>()));
    PlayerDataMgr::get_Instance()->SetBagCapacity(8);
    Own(3, 1); // item 1, kind 105, at slot 3
    Show(0);
    TableEntryRecord* entry = Bag()->GetItem(3);
    window->ShowEntryPopup(entry);
    EXPECT_TRUE(Active(window->actionPopup));

    // No recipe takes item 1 as its first material: the make panel is grey; no kind is excluded
    // from refining: the refine panel is lit.
    EXPECT_TRUE(SameColour(window->popupPanelA->title->get_color(), 153, 153, 153));
    EXPECT_TRUE(SameColour(window->popupPanelA->background->get_color(), 153, 153, 153));
    EXPECT_TRUE(SameColour(window->popupPanelB->title->get_color(), 255, 232, 193));
    EXPECT_TRUE(SameColour(window->popupPanelB->icon->get_color(), 255, 255, 255));

    // The panels' buttons: function closed, then by level.
    struct Case
    {
        bool functionsOpen;
        uint16_t level;
        BagPopupPanel* panel;
        const char* tip;
        const char* opened;
    };
    for (const Case& c : {Case{false, 60, window->popupPanelB, "closed", ""},
                          Case{true, 34, window->popupPanelB, "from level 35", ""},
                          Case{true, 35, window->popupPanelB, "", "133:1"},
                          Case{true, 44, window->popupPanelA, "from level 45", ""},
                          Case{true, 45, window->popupPanelA, "no recipe", ""}})
    {
        SCOPED_TRACE(std::string(c.panel == window->popupPanelA ? "make" : "refine") + " at level " +
                     std::to_string(c.level));
        auto* features = System::ArrayOf<uint8_t>::New(16);
        for (int32_t i = 0; i < features->GetLength(); ++i)
            features->At(i) = c.functionsOpen ? 0xFF : 0;
        PlayerDataMgr::get_Instance()->SetFeatureFlags(features);
        SetPlayerLevel(c.level);
        s_Opened.clear();
        System::String* before = tip->GetTipText();
        c.panel->button->get_onClick()->Invoke();
        EXPECT_EQ(tip->GetTipText() == before ? "" : ItemFixtures::Plain(tip->GetTipText()), c.tip);
        EXPECT_EQ(s_Opened.empty() ? "" : s_Opened.back(), c.opened);
        ui->HideWindow(TipWindow::kWindowId, false);
    }

    // The use panel opens window 32 on the entry's category with the entry selected.
    s_Opened.clear();
    window->popupUsePanel->button->get_onClick()->Invoke();
    EXPECT_EQ(s_Opened.empty() ? "" : s_Opened.back(), "32:1");
    EXPECT_EQ(EntryUpgradeMgr::get_Instance()->GetSelectedSlot(), 3);
}

// Window 133's material picker: the player's other free copies of the item, the preselected one
// first and kept as the pick; none: text 980016 and window 71 stays closed.
TEST_F(BagWindowTest, TheMaterialPickerOfWindow133ListsTheOtherFreeCopies)
{
    TipWindow* tip = NewObject("Tip")->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
    PlayerDataMgr::get_Instance()->SetBagCapacity(20);
    const auto own = [&](uint16_t index, uint16_t id, uint8_t holder, uint8_t marked, uint8_t stage) {
        PlayerRowRecord row = Slot(id, 1, holder);
        row.byteB = marked;
        row.byteE = stage;
        PlayerDataMgr::get_Instance()->SetItemRow(index, row);
        Bag()->CreateAndPut(row, index);
    };
    own(0, 1, 255, 0, 0); // the item advanced
    own(1, 1, 255, 1, 0); // marked
    own(2, 1, 3, 0, 0);   // held
    own(3, 1, 255, 0, 2); // at a stage
    own(4, 1, 255, 0, 0);
    own(5, 2, 255, 0, 0); // another item
    own(6, 1, 255, 0, 0);

    EXPECT_TRUE(Bag()->ShowItemsForWindow133(1, 0, 6));
    EXPECT_EQ(CandidateSlots(), (std::vector<int32_t>{6, 4}));
    EXPECT_EQ(Bag()->GetListSourceB(), 6);
    EXPECT_EQ(Bag()->GetWindowKind(), Window71Mode::ListB);
    EXPECT_TRUE(ui->IsWindowVisible(BagWindow::kWindowId));
    ui->HideWindow(BagWindow::kWindowId, false);

    EXPECT_FALSE(Bag()->ShowItemsForWindow133(2, 5, -1));
    EXPECT_EQ(Bag()->GetCandidateCount(), 0);
    EXPECT_EQ(Bag()->GetListSourceB(), 6) << "no first index keeps the pick";
    EXPECT_FALSE(ui->IsWindowVisible(BagWindow::kWindowId));
    EXPECT_EQ(System::String::ToUtf8(tip->GetTipText()), "no material");
}

// Window 91's unit picker: the list window 91's manager builds for the material (the player's
// free units of it), the slot's current unit first and kept as the pick; window 71 opens as kind
// 3 only with units, and its confirmed pick becomes window 91's choice for the slot (kept as the
// pick).
TEST_F(BagWindowTest, TheUnitPickerOfWindow91ListsTheMaterialsUnitsAndHandsThePickBack)
{
    // The game's start installed window 91's list of a material's units.
    PlayerDataMgr::get_Instance()->SetBagCapacity(20);
    Own(2, 1);
    Own(5, 1);
    Own(7, 2);
    const struct
    {
        uint16_t item;
        int32_t current;
        bool shown;
        std::vector<int32_t> slots;
        int16_t kept;
    } cases[] = {
        // Window 71's first entry is selected as it opens: the pick.
        {1, -1, true, {2, 5}, 2},
        {1, 5, true, {5, 2}, 5},
        // No unit of item 3: nothing opens, the list is empty.
        {3, -1, false, {}, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.item) + " current " + std::to_string(c.current));
        Bag()->SetListSourceA(-1);
        EXPECT_EQ(Bag()->ShowItemsForWindow91(c.item, c.current), c.shown);
        EXPECT_EQ(CandidateSlots(), c.slots);
        EXPECT_EQ(Bag()->GetListSourceA(), c.kept);
        EXPECT_EQ(ui->IsWindowVisible(BagWindow::kWindowId), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(Bag()->GetWindowKind(), Window71Mode::ListA);
        }
        ui->HideWindow(BagWindow::kWindowId, false);
    }

    // The pick confirmed on the kind-3 page goes to window 91's slot.
    auto* compose = NewObject("Wi091")->AddComponent<ComposeWindow>();
    ASSERT_TRUE(ui->RegisterWindow(ComposeWindow::kWindowId, compose));
    compose->ResetChoices(compose->GetCurrentRecipe());
    ASSERT_TRUE(Bag()->ShowItemsForWindow91(1, -1));
    auto* pick = dynamic_cast<BagWindow91PickPage*>(window->GetCurrentPage());
    ASSERT_NE(pick, nullptr);
    window->SelectIndex(1);
    EXPECT_EQ(Bag()->GetListSourceA(), 5);
    pick->OnCardButton(1, nullptr);
    EXPECT_FALSE(ui->IsWindowVisible(BagWindow::kWindowId));
    EXPECT_EQ(compose->GetChoice(compose->GetCurrentRecipe(), 0), 5);
    EXPECT_EQ(Bag()->GetListSourceA(), 5);

    // Without a list builder there is nothing to pick.
    BagMgr::SetWindow91ListBuilder(nullptr);
    EXPECT_FALSE(Bag()->ShowItemsForWindow91(1, -1));
    EXPECT_FALSE(ui->IsWindowVisible(BagWindow::kWindowId));
    BagMgr::SetWindow91ListBuilder(&CraftMgr::HeldEntriesOf);
}

// The card's linked figures: the characters whose linked item the entry's item is, at most eight
// rows; five or more make the frame tall and the content 75 longer; none hide the area.
TEST_F(BagWindowTest, TheCardListsTheFiguresLinkedToTheItem)
{
    EntryDetailCard* card = window->GetCard();
    GameObject* root = Rect("Figures", nullptr);
    card->figureArea = root;
    card->figureFrame = Rect("FigureFrame", root)->GetComponent<RectTransform>();
    card->figureRows = System::ArrayOf<GameObject*>::New(EntryDetailCard::kFigureRowCount);
    card->figureNames = System::ArrayOf<UIText*>::New(EntryDetailCard::kFigureRowCount);
    for (int32_t i = 0; i < EntryDetailCard::kFigureRowCount; ++i)
    {
        card->figureRows->At(i) = Rect("FigureRow", root);
        card->figureNames->At(i) = NewText("FigureName", card->figureRows->At(i));
    }
    // Characters 70..78 link item 1 (nine of them), 80 links item 3, 81 links nothing.
    auto* figures = System::ArrayOf<CharacterRow>::New(11);
    for (int32_t i = 0; i < figures->GetLength(); ++i)
    {
        CharacterRow& figure = figures->At(i);
        figure.Init(0);
        figure.id = static_cast<uint16_t>(i < 9 ? 70 + i : 71 + i);
        figure.linkedItemId = static_cast<uint16_t>(i < 9 ? 1 : i == 9 ? 3 : 0);
        figure.grade = 2;
        figure.nameText = 950040; // "Twin set", a text of the fixture
    }
    DataMgr::get_Instance()->StoreCharacterRows(figures);
    System::ArrayOf<uint16_t>* linked = BagMgr::GetLinkedFigures(1);
    ASSERT_EQ(linked->GetLength(), 9);
    EXPECT_EQ(linked->At(0), 70);
    EXPECT_EQ(BagMgr::GetLinkedFigures(0)->GetLength(), 0) << "item 0 links nothing";

    // item, figures shown, frame height, content growth past the blocks
    const struct
    {
        uint16_t item;
        int32_t shown;
        float frame;
        float extra;
    } cases[] = {{2, 0, 0.0f, 0.0f}, {3, 1, 150.0f, 150.0f}, {1, 8, 190.0f, 190.0f + 75.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("item " + std::to_string(c.item));
        TableEntryRecord* entry = TableEntryRecord::FromRow(c.item, 1);
        card->figureFrame->set_sizeDelta(NuvraEngine::Vector2{300.0f, 0.0f});
        card->figureArea->SetActive(false);
        for (int32_t i = 0; i < EntryDetailCard::kFigureRowCount; ++i)
            card->figureRows->At(i)->SetActive(i % 2 == 0);
        card->ShowDetails(entry);
        const float withFigures = card->GetContentHeight();
        EXPECT_EQ(Active(card->figureArea), c.shown > 0);
        int32_t rows = 0;
        for (int32_t i = 0; i < EntryDetailCard::kFigureRowCount; ++i)
            rows += Active(card->figureRows->At(i)) ? 1 : 0;
        if (c.shown > 0)
        {
            EXPECT_EQ(rows, c.shown);
            EXPECT_EQ(card->figureFrame->get_sizeDelta().y, c.frame);
        }
        // The same entry without figure widgets measures the blocks alone.
        card->figureFrame = nullptr;
        card->ShowDetails(entry);
        EXPECT_FLOAT_EQ(withFigures - card->GetContentHeight(), c.extra);
        card->figureFrame = root->get_transform()->Find(System::String::NewUtf8("FigureFrame"))->GetComponent<RectTransform>();
    }
    EXPECT_EQ(ItemFixtures::Plain(card->figureNames->At(0)->get_text()), "Twin set");
}

// The card's attribute lines: the extra text ids of the item row under the title, a line per id
// that is not 0, the frame 30 a line + 85 high, placed 30 under the last block or under the
// figures (65 lower under five or more) and counted in the content less 20; all ids 0 hide it.
TEST_F(BagWindowTest, TheCardListsTheItemsAttributeLinesUnderTheBlocksOrTheFigures)
{
    EntryDetailCard* card = window->GetCard();
    GameObject* area = Rect("Attributes", nullptr);
    card->attributeArea = area;
    card->attributeTitle = NewText("AttributeTitle", area);
    card->attributeLines = System::ArrayOf<RichLinkText*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        card->attributeLines->At(i) = Rect("AttributeLine", area)->AddComponent<RichLinkText>();
    card->attributeFrame = Rect("AttributeFrame", area)->GetComponent<RectTransform>();
    GameObject* figures = Rect("Figures", nullptr);
    card->figureArea = figures;
    card->figureFrame = Rect("FigureFrame", figures)->GetComponent<RectTransform>();
    // Characters 70..74 link item 1.
    auto* characters = System::ArrayOf<CharacterRow>::New(5);
    for (int32_t i = 0; i < 5; ++i)
    {
        characters->At(i).Init(0);
        characters->At(i).id = static_cast<uint16_t>(70 + i);
        characters->At(i).linkedItemId = 1;
    }
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    // The fixture's items again, items 1 to 3 with their attribute ids.
    const std::vector<std::vector<uint32_t>> attributeIds = {{20069, 0, 0}, {20854, 0, 20069}, {0, 0, 0}};
    EditItems([&](ItemRow& row) {
        if (row.id < 1 || row.id > 3)
            return;
        row.extraTexts = System::ArrayOf<uint32_t>::New(3);
        for (int32_t k = 0; k < 3; ++k)
            row.extraTexts->At(k) = attributeIds[row.id - 1u][static_cast<size_t>(k)];
    });

    const struct
    {
        uint16_t item;
        bool shown;
        const char* lines; // 1: line shown
        float frame;
        bool underFigures;
    } cases[] = {{3, false, "", 0.0f, false}, {2, true, "101", 145.0f, false}, {1, true, "100", 115.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("item " + std::to_string(c.item));
        TableEntryRecord* entry = TableEntryRecord::FromRow(c.item, 1);
        card->attributeFrame->set_sizeDelta(NuvraEngine::Vector2{300.0f, 0.0f});
        card->ShowDetails(entry);
        const float withAttributes = card->GetContentHeight();
        EXPECT_EQ(Active(area), c.shown);
        RectTransform* frame = card->attributeFrame;
        card->attributeFrame = nullptr;
        card->ShowDetails(entry);
        const float without = card->GetContentHeight();
        card->attributeFrame = frame;
        if (!c.shown)
        {
            EXPECT_FLOAT_EQ(withAttributes, without) << "not counted in the content";
            continue;
        }
        card->ShowDetails(entry);
        std::string lines;
        for (int32_t i = 0; i < 3; ++i)
            lines += Active(card->attributeLines->At(i)) ? '1' : '0';
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(frame->get_sizeDelta().y, c.frame);
        EXPECT_FLOAT_EQ(withAttributes - without, c.frame - 20.0f);
        float expectedY = 0.0f;
        if (c.underFigures)
        {
            expectedY = card->figureFrame->get_anchoredPosition3D().y - card->figureFrame->get_sizeDelta().y - 65.0f;
        }
        else
        {
            EntryCardTextBlock* last = nullptr;
            for (int32_t i = 0; i < EntryDetailCard::kTextBlockCount; ++i)
                if (Active(card->textBlocks->At(i).root))
                    last = &card->textBlocks->At(i);
            ASSERT_NE(last, nullptr);
            expectedY = last->frame->get_anchoredPosition3D().y - last->frame->get_sizeDelta().y - 30.0f;
        }
        EXPECT_FLOAT_EQ(frame->get_anchoredPosition3D().y, expectedY);
    }
    EXPECT_EQ(ItemFixtures::Plain(card->attributeLines->At(0)->get_text()), "Rate");
    EXPECT_EQ(ItemFixtures::Plain(card->attributeTitle->get_text()), ItemFixtures::Plain(TextUtil::GetText(20500)));
    EXPECT_NE(ItemFixtures::Utf8(card->attributeTitle->get_text()), ItemFixtures::Plain(card->attributeTitle->get_text()))
        << "the title in its colour";
}
