// Window 88's text line cell: a line inside the list shows its entry's name and tints its
// button's image by the entry's kind (kind 1 colour 3, kind 0 colour 0 when selected and 45 when
// not, other kinds kept); the line at the count is left as it is; a line filled twice keeps one
// click listener, and the click selects the entry of the last fill.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/ListenerCall.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/activities/views/SelectableTextLineCell.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/SelectionListMgr.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/framework/ColorTable.h"
#include "game/net/NetClient.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Wires one cell by hand over four entries, so a test only has to call Fill. The view, the send
// printer, the state flag and the list manager are shared by all tests, so the destructor puts
// them back.
class SelectableTextLineCellTest : public ApiTest
{
protected:
    SelectableTextLineCellTest()
    {
        RegisterWindow88Classes();
        RegisterActivityWindowClasses();
        RegisterSelectionListClasses();
        // A manager left by an earlier test would bring its entries and selection along.
        SelectionListMgr::DestroyInstance();
        saved = Window88Mgr::GetView();
        Window88View view{};
        // The window must count as shown, because a click while it is hidden leaves the selection
        // alone.
        view.isVisible = [] { return true; };
        Window88Mgr::SetView(view);
        // Selecting an entry while the window is shown sends a message; this printer takes it and
        // drops it.
        NetClient::SetOfflineSendPrinter([](uint8_t, uint8_t, const uint8_t*, int32_t) {});
        // No entry's id equals its line number, so mixing up line and id would show.
        auto* list = System::ArrayOf<SelectionEntry*>::New(4);
        list->At(0) = SelectionEntry::New(4, System::String::NewUtf8("Alpha"), 0);
        list->At(1) = SelectionEntry::New(7, System::String::NewUtf8("Beta"), SelectionEntry::kMarkedKind);
        list->At(2) = SelectionEntry::New(9, System::String::NewUtf8("Gamma"), 1);
        list->At(3) = SelectionEntry::New(5, System::String::NewUtf8("Delta"), 0);
        SelectionListMgr::get_Instance()->SetEntries(list);
        // Alpha becomes the selected entry of kind 0 and Delta stays the unselected one, so both
        // tints of that kind are covered.
        SelectionListMgr::get_Instance()->SelectEntry(4);
        NuvraEngine::GameObject* line = NewObject("Line");
        cell = line->AddComponent<SelectableTextLineCell>();
        line->AddComponent<NuvraEngine::UI::Image>();
        cell->record.button = line->AddComponent<NuvraEngine::UI::Button>();
        cell->record.button->set_image(line->GetComponent<NuvraEngine::UI::Image>());
        cell->record.text = NewObject("Text", line)->AddComponent<NuvraEngine::UI::Text>();
    }
    ~SelectableTextLineCellTest() override
    {
        NetClient::SetOfflineSendPrinter(nullptr);
        // The selection sets this flag to 1, so it is cleared here.
        NetClient::SetStateFlag(0);
        Window88Mgr::SetView(saved);
        SelectionListMgr::DestroyInstance();
    }
    NuvraEngine::Color Tint() const { return cell->record.button->get_image()->get_color(); }

    Window88View saved{};
    SelectableTextLineCell* cell = nullptr;
};
} // namespace

TEST_F(SelectableTextLineCellTest, ALineShowsItsEntryTintedByKindAndTheLineAtTheCountIsLeft)
{
    const NuvraEngine::Color kept{0.25f, 0.5f, 0.75f, 1.0f};
    struct Case
    {
        int32_t line;
        const char* text;
        int32_t colour; // -1: the tint is kept
    };
    const Case cases[] = {{0, "Alpha", 0}, {1, "Beta", -1}, {2, "Gamma", 3}, {3, "Delta", 45}, {4, "before", -1}};
    for (const Case& c : cases)
    {
        cell->record.text->set_text(System::String::NewUtf8("before"));
        cell->record.button->get_image()->set_color(kept);
        cell->Fill(c.line);
        EXPECT_EQ(cell->record.text->get_text()->ToUtf8(), c.text) << c.line;
        EXPECT_EQ(Tint(), c.colour < 0 ? kept : ColorTable::Entry(c.colour)) << c.line;
    }
}

TEST_F(SelectableTextLineCellTest, TwoFillsLeaveOneClickThatSelectsTheLastFilledEntry)
{
    // The fills use different entries, ids 9 and 5, so the id the click selects tells which fill
    // the listener follows.
    cell->Fill(2);
    cell->Fill(3);
    EXPECT_EQ(cell->record.button->get_onClick()->GetCallList()->GetRuntimeCount(), 1);
    cell->record.button->get_onClick()->Invoke();
    EXPECT_EQ(SelectionListMgr::get_Instance()->GetSelectedId(), 5);
    // Delta had colour 45 while unselected; this fill works the tint out again under the new
    // selection.
    cell->Fill(3);
    EXPECT_EQ(Tint(), ColorTable::Entry(SelectionListMgr::kSelectedColour)) << "now the selected line";
}
