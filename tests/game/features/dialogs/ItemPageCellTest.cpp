// Window 89's item page cell over the item dialog's entries: with five displays line 2 shows
// entries 10 to 14 and hides the displays past the list; a click takes the entry its display
// shows (slot 3 of line 1: entry 8) into the item tip.
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/common/views/ItemRewardCells.h"
#include "game/features/dialogs/views/ItemPageCell.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
// The fixture gives the item dialog twelve entries and hands the cell five displays whose root
// objects can be read back. The cell is not given the entries, so a test sees its paging only
// through which roots are active and which record the item tip holds.
class ItemPageCellTest : public ApiTest
{
protected:
    ItemPageCellTest()
    {
        // The managers are process-wide, so entries or a tip record left by an earlier test would
        // otherwise still be there; the destructor clears the same three.
        ItemDialogMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
        UIMgr::DestroyInstance();
        UIMgr::Attach(NewObject("UIMgr"));
        auto* rows = System::ArrayOf<ItemRow>::New(12);
        auto* list = Runtime::New<ItemDialogMgr::Items>();
        for (int32_t i = 0; i < rows->GetLength(); ++i)
        {
            rows->At(i).Init(0);
            // Ids run from 100 in entry order, so an id tells its entry: 108 is entry 8.
            rows->At(i).id = static_cast<uint16_t>(100 + i);
            list->Add(ItemAmount{static_cast<uint16_t>(100 + i), static_cast<uint32_t>(i + 1)});
        }
        DataMgr::get_Instance()->StoreItemRows(rows);
        ItemDialogMgr::get_Instance()->SetItems(list);
        ItemDialogMgr::get_Instance()->ShowWindow89(nullptr, nullptr, nullptr, nullptr, nullptr);
        GameObject* line = NewObject("ItemPage");
        auto* views = System::ArrayOf<ItemDisplay*>::New(5);
        for (int32_t i = 0; i < 5; ++i)
        {
            views->At(i) = Runtime::New<ItemDisplay>();
            views->At(i)->root = NewObject(("Display" + std::to_string(i)).c_str(), line);
        }
        cell = line->AddComponent<ItemPageCell>();
        cell->SetDisplays(views);
        displays = views;
    }
    ~ItemPageCellTest() override
    {
        ItemDialogMgr::DestroyInstance();
        ItemTipMgr::DestroyInstance();
        UIMgr::DestroyInstance();
    }
    using GameObject = NuvraEngine::GameObject;
    bool Shown(int32_t i) { return displays->At(i)->root->get_activeSelf(); }

    ItemPageCell* cell = nullptr;
    // Holds the same display objects the cell was given, which is how Shown sees what Fill did to
    // them.
    System::ArrayOf<ItemDisplay*>* displays = nullptr;
};
} // namespace

TEST_F(ItemPageCellTest, ALineShowsItsPageAndAClickTakesTheShownEntry)
{
    ASSERT_EQ(ItemDialogMgr::get_Instance()->GetDisplayEntries()->GetLength(), 12);
    cell->Fill(2);
    const bool shown[] = {true, true, false, false, false};
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_EQ(Shown(i), shown[i]) << i;
    // Going back from the short line checks that the three hidden displays come back for entries 5
    // to 9.
    cell->Fill(1);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_TRUE(Shown(i)) << i;
    cell->OnClick(3);
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 108) << "slot 3 of line 1: entry 8";
    cell->OnClick(5); // past the page: nothing
    // The record from the click before must still be there: were slot 5 let through, 1 * 5 + 5
    // would give entry 10, id 110.
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), 108);
}
