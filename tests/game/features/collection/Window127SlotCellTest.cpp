// Window 127's slot cells: a slot line registers its first object as the object of slot line
// modulo 3, and the window keeps the first object of a slot while it is alive (line 4 does not
// replace line 1's; a destroyed one is replaced by the next line of that slot); a list scrolled
// through 50 lines keeps its first three lines' objects; without window 127 nothing is kept.
#include "engine/scripting/api/core/GameObject.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/collection/views/CollectionWindow.h"
#include "game/features/collection/views/Window127SlotCell.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
class Window127SlotCellTest : public ApiTest
{
protected:
    Window127SlotCellTest()
    {
        RegisterCollectionWindowClasses();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        window = NewObject("UI127Collection")->AddComponent<CollectionWindow>();
    }
    ~Window127SlotCellTest() override { UIMgr::ResetStatics(); }
    Window127SlotCell* Cell(const char* name)
    {
        auto* cell = NewObject(name)->AddComponent<Window127SlotCell>();
        cell->record.first = NewObject("Holder", cell->get_gameObject());
        return cell;
    }

    UIMgr* ui = nullptr;
    CollectionWindow* window = nullptr;
};
} // namespace

TEST_F(Window127SlotCellTest, ASlotKeepsItsFirstLiveObject)
{
    Window127SlotCell* one = Cell("One");
    Window127SlotCell* four = Cell("Four");
    Window127SlotCell* two = Cell("Two");

    // Not registered: nothing is kept.
    one->Fill(1);
    EXPECT_EQ(window->GetSlotObject(1), nullptr);

    ASSERT_TRUE(ui->RegisterWindow(CollectionWindow::kWindowId, window));
    one->Fill(1);
    four->Fill(4);
    two->Fill(2);
    EXPECT_EQ(window->GetSlotObject(1), one->record.first) << "line 4 leaves line 1's object";
    EXPECT_EQ(window->GetSlotObject(2), two->record.first);
    EXPECT_EQ(window->GetSlotObject(0), nullptr);
    EXPECT_EQ(window->GetSlotObject(3), nullptr);

    // Once line 1's object is gone, the next line of the slot takes it.
    NuvraEngine::Object::DestroyImmediate(one->record.first);
    EXPECT_EQ(window->GetSlotObject(1), nullptr);
    four->Fill(4);
    EXPECT_EQ(window->GetSlotObject(1), four->record.first);
}

TEST_F(Window127SlotCellTest, AListScrolledThrough50LinesKeepsItsFirstThreeLinesObjects)
{
    ASSERT_TRUE(ui->RegisterWindow(CollectionWindow::kWindowId, window));
    auto* list = NewObject("Slots", window->get_gameObject())->AddComponent<LoopScrollList>();
    NuvraEngine::GameObject* line = NewObject("Line", list->get_gameObject());
    line->AddComponent<Window127SlotCell>();
    list->Configure(line, 4);
    list->EnsureInit();
    for (int32_t row = 0; row < list->GetRowCount(); ++row)
        list->GetRow(row)->GetComponent<Window127SlotCell>()->record.first = NewObject("Holder", list->GetRow(row));
    ASSERT_TRUE(list->SetLineCount(50));
    auto first = [&](int32_t row) { return list->GetRow(row)->GetComponent<Window127SlotCell>()->record.first; };
    for (int32_t top = 0; top + 4 <= 50; ++top)
    {
        list->ScrollToLine(top);
        for (int32_t slot = 0; slot < CollectionWindow::kSlotObjects; ++slot)
            ASSERT_EQ(window->GetSlotObject(slot), first(slot)) << "scrolled to " << top;
    }
}
