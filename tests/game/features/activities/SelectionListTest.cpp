// Window 88's selection lists: the entry line cell shows the entry's name, marks the selected
// entry and entries of kind 2 and selects its entry on a click; a change of selection while
// window 88 is shown reports 1/99 once and redraws the window's lists; a click while it is hidden
// or a line past the list changes and sends nothing.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/activities/views/SelectableEntryLineCell.h"
#include "game/features/activities/views/ActivityWindow.h"
#include "game/features/activities/SelectionListMgr.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/net/NetClient.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
// The lambdas below capture nothing and reach the test through these variables, which outlive a
// test and are therefore reset in the constructor.
bool s_Shown = true;
int s_Redraws = 0;
// Each pair is group * 1000 + subtype and the length given to the printer. A subtype is at most
// 255, so 1/99 reads as 1099 and no two messages share a number.
std::vector<std::pair<int, int>> s_Sent;

// Sets up four line cells over a list that keeps three entries, so the last cell stands for a line
// past the list.
class SelectionListTest : public UIScriptTest
{
protected:
    SelectionListTest()
    {
        RegisterWindow88Classes();
        RegisterActivityWindowClasses();
        RegisterSelectionListClasses();
        SelectionListMgr::DestroyInstance();
        saved = Window88Mgr::GetView();
        Window88View view{};
        // Read at each call, so a test can hide the window halfway through.
        view.isVisible = [] { return s_Shown; };
        // Counts calls whatever their argument, so redrawing two lists adds 2.
        view.refreshList = [](int32_t) { ++s_Redraws; };
        Window88Mgr::SetView(view);
        NetClient::SetOfflineSendPrinter([](uint8_t group, uint8_t subtype, const uint8_t*, int32_t length) {
            s_Sent.emplace_back(group * 1000 + subtype, length);
        });
        s_Shown = true;
        s_Redraws = 0;
        s_Sent.clear();
        auto* list = System::ArrayOf<SelectionEntry*>::New(4);
        list->At(0) = SelectionEntry::New(4, System::String::NewUtf8("Alpha"), 0);
        list->At(1) = SelectionEntry::New(7, System::String::NewUtf8("Beta"), SelectionEntry::kMarkedKind);
        list->At(2) = SelectionEntry::New(9, System::String::NewUtf8("Gamma"), 1);
        // Id 7 again: SetEntries keeps Beta, the first, and the count becomes 3.
        list->At(3) = SelectionEntry::New(7, System::String::NewUtf8("Beta again"), 0);
        SelectionListMgr::get_Instance()->SetEntries(list);
        GameObject* canvas = MakeCanvas("Canvas");
        for (int32_t i = 0; i < 4; ++i)
        {
            GameObject* line = MakeElement(("Line" + std::to_string(i)).c_str(), canvas, 0, 0, 200, 40);
            line->AddComponent<NuvraEngine::UI::Image>();
            line->AddComponent<NuvraEngine::UI::Button>();
            MakeElement(SelectableEntryLineCell::kNameChild, line, 0, 0, 200, 40)->AddComponent<NuvraEngine::UI::Text>();
            MakeElement(SelectableEntryLineCell::kSelectedChild, line, 0, 0, 200, 40);
            MakeElement(SelectableEntryLineCell::kMarkedChild, line, 0, 0, 20, 20)->AddComponent<NuvraEngine::UI::Image>();
            cells.push_back(line->AddComponent<SelectableEntryLineCell>());
        }
    }
    ~SelectionListTest() override
    {
        NetClient::SetOfflineSendPrinter(nullptr);
        NetClient::SetStateFlag(0);
        Window88Mgr::SetView(saved);
        SelectionListMgr::DestroyInstance();
    }

    void FillAll()
    {
        for (int32_t i = 0; i < 4; ++i)
            cells[i]->Fill(i);
    }
    bool Selected(int32_t line) { return cells[line]->selectedMarker->get_activeSelf(); }
    void Click(int32_t line) { cells[line]->button->get_onClick()->Invoke(); }

    Window88View saved{};
    std::vector<SelectableEntryLineCell*> cells;
};
} // namespace

TEST_F(SelectionListTest, TheLinesShowTheEntriesAndTheSelectionMovesWithAClick)
{
    SelectionListMgr* mgr = SelectionListMgr::get_Instance();
    ASSERT_EQ(mgr->GetCount(), 3) << "the first entry of an id is kept";
    // A position past the list reads as id 0, and an unknown id finds null.
    EXPECT_EQ(mgr->GetIdAt(3), 0);
    EXPECT_EQ(mgr->FindEntry(8), nullptr);
    mgr->SelectEntry(4);
    EXPECT_EQ(s_Sent, (std::vector<std::pair<int, int>>{{1099, 0}}));
    EXPECT_EQ(NetClient::GetStateFlag(), 1);
    FillAll();
    EXPECT_EQ(cells[1]->nameText->get_text()->ToUtf8(), "Beta");
    EXPECT_EQ(cells[3]->nameText, nullptr) << "a line past the list is left as it is";
    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Selected(1));
    EXPECT_FALSE(Selected(2));
    EXPECT_FALSE(cells[0]->kindMarker->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(cells[1]->kindMarker->get_gameObject()->get_activeSelf());

    // The first selection has already redrawn the lists, so the count restarts to measure the
    // click alone.
    s_Redraws = 0;
    Click(2);
    EXPECT_EQ(mgr->GetSelectedId(), 9);
    EXPECT_EQ(s_Sent.size(), 2u);
    EXPECT_EQ(s_Redraws, 2) << "both lists redrawn";
    FillAll();
    FillAll();
    s_Redraws = 0;
    Click(2);
    EXPECT_EQ(s_Sent.size(), 2u) << "the same selection again sends nothing";
    EXPECT_EQ(s_Redraws, 2) << "one listener a line, however often it is filled";
    // The view here only counts redraws, so it is the fills above that bring the markers up to
    // date with the selection.
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(2));

    // Window 88 hidden: a click changes and sends nothing.
    s_Shown = false;
    Click(1);
    EXPECT_EQ(mgr->GetSelectedId(), 9);
    EXPECT_EQ(s_Sent.size(), 2u);
}
