// Window 91's triple line cell: line L shows entries L x 3 + i in its slots (line 2: entries 6, 7
// and 8), a missing entry hiding only its own slot's item display; a line filled twice keeps one
// click listener on each slot's button.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/ListenerCall.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/crafting/views/ComposeCells.h"
#include "game/features/crafting/views/ComposeWindow.h"
#include "game/features/crafting/CraftMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The shown list and the cells are both made in code: the constructor fills the managers that a
// cell reads, and Line() supplies the objects it writes to.
class Window91LineCellsTest : public ApiTest
{
protected:
    Window91LineCellsTest() : texts("#")
    {
        // Both registrations come before the first managed object or component of these classes is
        // created.
        RegisterCraftClasses();
        RegisterComposeWindowClasses();
        CraftMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        // Entries 0..7 make items 500..507 (names 9500..9507); entry 8 is missing.
        auto* rows = System::ArrayOf<ItemRow>::New(8);
        auto* shown = Runtime::New<CraftEntryList>();
        for (int32_t i = 0; i < 8; ++i)
        {
            rows->At(i).Init(0);
            rows->At(i).id = static_cast<uint16_t>(500 + i);
            rows->At(i).nameText = 9500u + static_cast<uint32_t>(i);
        }
        // Stored before the entries are made, because each product record below is built from an
        // item id alone and needs the item's row to be there.
        DataMgr::get_Instance()->StoreItemRows(rows);
        for (int32_t i = 0; i < 8; ++i)
        {
            auto* entry = Runtime::New<CraftEntry>();
            entry->id = static_cast<uint16_t>(100 + i);
            entry->recipe.productItemId = static_cast<uint16_t>(500 + i);
            entry->product = TableEntryRecord::FromRow(entry->recipe.productItemId, 1);
            shown->Add(entry);
        }
        CraftMgr::get_Instance()->SetShownList(shown);
    }
    ~Window91LineCellsTest() override
    {
        CraftMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        // The source points at a member of this fixture, so it is cleared before that member goes
        // away.
        TextUtil::SetTextSource(nullptr);
    }
    // Each slot's item display, ready mark and button are separate children of the row. That
    // separation lets a display hide while its button stays active. The cell's arrays already
    // exist once the component is added; only their elements are assigned.
    Window91TripleLineCell* Line()
    {
        NuvraEngine::GameObject* object = NewObject("RecipeRow");
        auto* line = object->AddComponent<Window91TripleLineCell>();
        for (int32_t i = 0; i < Window91TripleLineCell::kSlots; ++i)
        {
            auto* view = Runtime::New<ItemCellView>();
            view->root = NewObject("Slot", object);
            view->name = NewObject("Name", view->root)->AddComponent<NuvraEngine::UI::Text>();
            line->views->At(i) = view;
            line->composableMarks->At(i) = NewObject("Ready", object);
            line->buttons->At(i) = NewObject("Press", object)->AddComponent<NuvraEngine::UI::Button>();
        }
        return line;
    }
    static std::string Name(ItemCellView* view) { return System::String::ToUtf8(view->name->get_text()); }

    EchoTextSource texts;
};
} // namespace

TEST_F(Window91LineCellsTest, ATripleLineShowsItsThreeEntriesAndHidesOnlyAMissingOnesDisplay)
{
    Window91TripleLineCell* line = Line();
    // Eight entries end at index 7, so this line is only partly filled: two slots have entries and
    // the third has none.
    line->Fill(2);
    ASSERT_TRUE(line->views->At(0)->root->get_activeSelf());
    ASSERT_TRUE(line->views->At(1)->root->get_activeSelf());
    EXPECT_EQ(Name(line->views->At(0)), "#9506");
    EXPECT_EQ(Name(line->views->At(1)), "#9507");
    EXPECT_FALSE(line->views->At(2)->root->get_activeSelf()) << "entry 8 is missing";
    EXPECT_TRUE(line->buttons->At(2)->get_gameObject()->get_activeSelf()) << "only the display hides";

    // Filled again with another line: each button keeps one listener.
    line->Fill(0);
    // Slot 2 had no entry in the previous fill; now it takes entry 0 x 3 + 2 = 2, whose item name
    // is text 9502. Cells are reused for other lines, so a fill has to replace what the last one
    // left.
    EXPECT_EQ(Name(line->views->At(2)), "#9502");
    // Two fills that only added a listener would leave 2 on each button, and one press would then
    // act twice. The count is checked on every slot, including the one that had no entry at first.
    for (int32_t i = 0; i < Window91TripleLineCell::kSlots; ++i)
        EXPECT_EQ(line->buttons->At(i)->get_onClick()->GetCallList()->GetRuntimeCount(), 1) << i;
}
