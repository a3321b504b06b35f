// Window 84, the item detail window: its three layouts' geometry and use button over the bag's
// item rows, the re-show of the layout before for another kind, and its close actions.
#include "tests/game/features/bag/BagWindowFixture.h"

#include "game/features/bag/views/ItemDetailWindow.h"

namespace
{
// Fixture that builds the detail window out of bare rects, registers it as window 84 and keeps
// window 89 at hand. The tests drive it through the tip manager, which holds the record and the
// kind, or call the window directly, then read the rects, the buttons and which windows are shown.
class ItemDetailWindowTest : public BagWindowTest
{
protected:
    ItemDetailWindowTest()
    {
        GameObject* root = Rect("Wi084Detail", nullptr);
        root->SetActive(false);
        detail = root->AddComponent<ItemDetailWindow>();
        detail->panel = Runtime::New<EntryDetailCard>();
        BuildCard(detail->panel, Rect("Card", root));
        detail->firstRect = Rect("First", root)->GetComponent<RectTransform>();
        detail->secondRect = Rect("Second", root)->GetComponent<RectTransform>();
        detail->thirdRect = Rect("Third", root)->GetComponent<RectTransform>();
        detail->closeButton = NewButton("Close", root);
        EXPECT_TRUE(ui->RegisterWindow(ItemDetailWindow::kWindowId, detail));
        // The bag's fixture may hold a window 89 already.
        prompt = ui->GetWindow(ItemDetailLayout0::kPromptWindowId);
        if (prompt == nullptr)
        {
            prompt = Rect("Wi089", nullptr)->AddComponent<WindowBase>();
            EXPECT_TRUE(ui->RegisterWindow(ItemDetailLayout0::kPromptWindowId, prompt));
        }
    }
    // The record goes in before Show, so the window opens on this item and not on the one set
    // earlier. The cast checks nothing, which lets a test pass kind 3, a kind with no layout of
    // its own.
    void ShowItem(uint16_t id, int32_t kind)
    {
        ItemTipMgr::get_Instance()->set_Record(TableEntryRecord::FromRow(id, 1));
        ItemTipMgr::get_Instance()->Show(static_cast<ItemTipMode>(kind));
    }

    ItemDetailWindow* detail = nullptr;
    WindowBase* prompt = nullptr;
};
} // namespace

TEST_F(ItemDetailWindowTest, LayoutsPlaceTheRectsAndShowTheUseButtonByFlagFour)
{
    // The assignment replaces all flags of row 3, leaving the single bit 1 << 3 = 8. Row 1 stays
    // as the fixture made it and serves as the case with the button hidden.
    EditItems([](ItemRow& row) {
        if (row.id == 3)
            row.flags = 1u << 3; // flag 4
    });
    // The cases run in order on one window, so the last one depends on the one before it.
    // firstHeight is checked on the second rect as well, and item 3 in kind 2 hides the button
    // although its flag is set.
    const struct
    {
        uint16_t item;
        int32_t kind;
        float firstY, firstHeight, thirdHeight;
        bool useButton;
    } cases[] = {
        {3, 0, -38.0f, 270.0f, 235.0f, true}, {1, 0, -38.0f, 270.0f, 235.0f, false}, {3, 1, -65.0f, 315.0f, 285.0f, true},
        {3, 2, -20.0f, 225.0f, 185.0f, false},
        // Another kind keeps the layout shown before (layout 2 here).
        {3, 3, -20.0f, 225.0f, 185.0f, false},
    };
    for (const auto& c : cases)
    {
        ShowItem(c.item, c.kind);
        const std::string where = std::to_string(c.item) + " in " + std::to_string(c.kind);
        ASSERT_TRUE(detail->IsShown()) << where;
        // The manager reports the kind asked for even when the window keeps older geometry: the
        // last case reads 3 here with the sizes of layout 2.
        EXPECT_EQ(ItemTipMgr::get_Instance()->get_LayoutKind(), c.kind) << where;
        EXPECT_FLOAT_EQ(detail->firstRect->get_anchoredPosition3D().y, c.firstY) << where;
        EXPECT_FLOAT_EQ(detail->firstRect->get_sizeDelta().y, c.firstHeight) << where;
        EXPECT_FLOAT_EQ(detail->secondRect->get_sizeDelta().y, c.firstHeight) << where;
        EXPECT_FLOAT_EQ(detail->secondRect->get_anchoredPosition3D().y, 0.0f) << where;
        EXPECT_FLOAT_EQ(detail->thirdRect->get_sizeDelta().x, 320.0f) << where;
        EXPECT_FLOAT_EQ(detail->thirdRect->get_sizeDelta().y, c.thirdHeight) << where;
        EXPECT_EQ(Active(detail->panel->button3), c.useButton) << where;
        // False for the disjunction means that both other buttons are hidden.
        EXPECT_FALSE(Active(detail->panel->button1) || Active(detail->panel->button2)) << where;
        EXPECT_EQ(System::String::ToUtf8(detail->panel->name->get_text()),
                  System::String::ToUtf8(TableEntryRecord::FromRow(c.item, 1)->get_Name())) << where;
    }
}

TEST_F(ItemDetailWindowTest, TheFirstShowOfAnotherKindShowsNothingAndTheCloseHidesBothWindows)
{
    // The one argument is the kind. OnShow is called directly on a new window, so kind 3 finds no
    // earlier layout to keep.
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = 3;
    ItemTipMgr::get_Instance()->set_Record(TableEntryRecord::FromRow(3, 1));
    // The height is read before the call, so the check holds whatever size the fixture's rect
    // starts with.
    const float before = detail->firstRect->get_sizeDelta().y;
    detail->OnShow(args);
    EXPECT_EQ(detail->GetCurrentLayout(), nullptr);
    EXPECT_FLOAT_EQ(detail->firstRect->get_sizeDelta().y, before);

    ShowItem(3, 0);
    ui->ShowWindow(ItemDetailLayout0::kPromptWindowId, System::ArrayOf<int32_t>::New(0));
    // Window 89 has to be up first, or finding it hidden after the click would prove nothing.
    ASSERT_TRUE(prompt->IsShown());
    detail->closeButton->get_onClick()->Invoke();
    EXPECT_FALSE(detail->IsShown());
    EXPECT_FALSE(prompt->IsShown());
    // The close button hid both windows, so both are shown again before the other way of closing
    // is tried.
    ShowItem(3, 0);
    ui->ShowWindow(ItemDetailLayout0::kPromptWindowId, System::ArrayOf<int32_t>::New(0));
    detail->CloseLayout();
    EXPECT_FALSE(detail->IsShown());
    EXPECT_TRUE(prompt->IsShown()) << "the window's close leaves window 89";
}

// The use button by the item's kind: 194 lists its reward row in window 89, 116 of a first effect
// of type 1 opens its figure in window 17 (window 89 closed first), equipment opens its set in
// window 72 with the layout's use mode; window 84 closes after each use in layout 1 and after the
// figure only in layout 0. A set the table lacks, another effect type, another kind or an item
// without effects opens nothing.
TEST_F(ItemDetailWindowTest, TheUseButtonUsesTheItemByItsKindAndLayoutOneClosesAfterwards)
{
    // The class registration outlives a single test, so the guard keeps it from being made twice
    // in one process.
    if (!Runtime::ClassOf<BagOpenRecorder>()->IsRegistered())
        Runtime::RegisterClass<BagOpenRecorder, WindowBase>(Runtime::MetadataRegistry::CreateImage("BagTests.dll"), "Tests",
                                                            "BagOpenRecorder");
    for (int32_t id : {17, 72})
        ASSERT_TRUE(ui->RegisterWindow(id, NewObject(("Wi0" + std::to_string(id)).c_str())->AddComponent<BagOpenRecorder>()));
    // The table stored here holds set 40 alone, so a lookup of any other id misses.
    ParamSetRow set{};
    set.Init(0);
    set.id = 40;
    auto* sets = System::ArrayOf<ParamSetRow>::New(1);
    sets->At(0) = set;
    DataMgr::get_Instance()->StoreParamSetRows(sets);
    // Item 26: a reward list without any effect.
    ItemRow bare = Row(26, 194, 1, 0);
    bare.refs = System::ArrayOf<ItemRefEntry>::New(0);
    {
        // The present rows are copied ahead of the new one and stored together: with n rows, item
        // 26 lands at index n of an array of n + 1.
        System::Collections::Generic::List<ItemRow>* all = DataMgr::get_Instance()->GetAllItems();
        auto* items = System::ArrayOf<ItemRow>::New(all->GetCount() + 1);
        for (int32_t i = 0; i < all->GetCount(); ++i)
            items->At(i) = all->Get(i);
        items->At(all->GetCount()) = bare;
        DataMgr::get_Instance()->StoreItemRows(items);
    }
    struct Case
    {
        uint16_t item;
        int32_t layout;
        // 0 means that neither window 17 nor window 72 opens. Item 12 also has 0, since its
        // rewards go to window 89, and only the dialog checks tell it from a use that does
        // nothing.
        int32_t opened;
        bool promptShown, detailShown;
    };
    const Case cases[] = {
        {12, 0, 0, true, true},   {12, 1, 0, true, false}, {13, 0, 17, false, false}, {13, 1, 17, false, false},
        {14, 0, 0, true, true},   {18, 0, 72, true, true}, {18, 1, 72, true, false},  {19, 1, 0, true, true},
        {6, 1, 0, true, true},    {26, 1, 0, true, true},
    };
    for (const Case& c : cases)
    {
        const std::string where = std::to_string(c.item) + " in layout " + std::to_string(c.layout);
        // A window opened by the case before would still be up: item 13 leaves 17 shown, and item
        // 14 right after it expects 17 hidden.
        for (int32_t id : {17, 72})
            if (ui->GetWindow(id)->IsShown())
                ui->HideWindow(id, false);
        // Dropping the managers clears what the last use left in them. Otherwise the 77 from item
        // 13 could still be read for item 14, which expects 0.
        ItemDialogMgr::DestroyInstance();
        EntryListMgr::DestroyInstance();
        EntryInfoMgr::DestroyInstance();
        ShowItem(c.item, c.layout);
        // Window 89 is shown before the click, so finding it hidden afterwards shows that the use
        // closed it.
        ui->ShowWindow(ItemDetailLayout0::kPromptWindowId, System::ArrayOf<int32_t>::New(0));
        detail->panel->button3->get_onClick()->Invoke();
        EXPECT_EQ(ui->IsWindowVisible(17), c.opened == 17) << where;
        EXPECT_EQ(ui->IsWindowVisible(72), c.opened == 72) << where;
        EXPECT_EQ(prompt->IsShown(), c.promptShown) << where;
        EXPECT_EQ(detail->IsShown(), c.detailShown) << where;
        ItemDialogMgr* dialog = ItemDialogMgr::get_Instance();
        if (c.item == 12)
        {
            EXPECT_EQ(ItemFixtures::Utf8(dialog->GetTitle()), "rewards") << where;
            // The count is asserted, not just expected, because the next line reads element 0.
            ASSERT_EQ(dialog->GetItems()->GetCount(), 2) << where;
            EXPECT_EQ(dialog->GetItems()->Get(0).itemId, 3) << where;
        }
        else
        {
            EXPECT_EQ(ItemFixtures::Utf8(dialog->GetTitle()), "") << where;
        }
        EXPECT_EQ(EntryListMgr::get_Instance()->GetDetailValue(), c.item == 13 ? 77 : 0) << where;
        if (c.item == 18)
        {
            // The use mode equals the layout number, so item 18 in layout 1 must give 1.
            EXPECT_EQ(EntryInfoMgr::get_Instance()->GetOpenMode(), c.layout) << where;
        }
    }
}
