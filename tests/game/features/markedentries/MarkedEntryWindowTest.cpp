// Window 115: set up with an empty list and its title; a row's mark shown exactly when its
// entry's first value is not 0 (an index past the entries hides it), the first mark starting the
// once-a-second remaining-time call; the remaining time up to the period's end; new entries
// listed one line each, each row with its entry's id.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/features/markedentries/MarkedEntryMgr.h"
#include "game/features/markedentries/views/MarkedEntryWindow.h"
#include "game/features/markedentries/views/Window115Line.h"
#include "game/framework/TextUtil.h"
#include "game/ui/IListItem.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

using NuvraEngine::GameObject;

namespace
{
class MarkedTestRow final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    void Fill(int32_t) override {}
    GameObject* GetGameObject() override { return get_gameObject(); }
    static void RegisterClass(Runtime::ClassBuilder<MarkedTestRow>& builder) { builder.Implements<IListItem>(); }
};

class MarkedEntryWindowTest : public UIScriptTest
{
protected:
    MarkedEntryWindowTest() : texts("#")
    {
        RegisterMarkedEntryClasses();
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            Runtime::RegisterClass<MarkedTestRow, NuvraEngine::MonoBehaviour>(Runtime::MetadataRegistry::CreateImage("ApiTests.dll"),
                                                                               "Tests", "MarkedTestRow");
        }
        MarkedEntryMgr::DestroyInstance();
        savedTexts = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement("Wi115MarkedEntries", canvas, 0, 0, 600, 500);
        title = MakeElement(MarkedEntryWindow::kTitleName, root, 0, 220, 300, 40)->AddComponent<NuvraEngine::UI::Text>();
        GameObject* listObject = MakeElement(MarkedEntryWindow::kListName, root, 0, 0, 500, 400);
        GameObject* row = MakeElement("Row", listObject, 0, 0, 500, 60);
        row->AddComponent<MarkedTestRow>();
        listObject->AddComponent<LoopScrollList>()->Configure(row, 3);
        mark = MakeElement("Mark", root, 0, 0, 10, 10);
        window = root->AddComponent<MarkedEntryWindow>();
        window->InitWidgets();
        window->OnInit();
    }
    ~MarkedEntryWindowTest() override
    {
        TextUtil::SetTextSource(savedTexts);
        MarkedEntryMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    EchoTextSource texts;
    TextSource* savedTexts = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    GameObject* mark = nullptr;
    MarkedEntryWindow* window = nullptr;
};
} // namespace

TEST_F(MarkedEntryWindowTest, ARowsMarkFollowsItsEntrysFirstValue)
{
    EXPECT_EQ(title->get_text()->ToUtf8(), "#210067");
    EXPECT_EQ(window->GetList()->GetLineCount(), 0);
    auto* entries = System::ArrayOf<MarkedEntry>::New(2);
    entries->At(0) = MarkedEntry{3, 11};
    entries->At(1) = MarkedEntry{0, 12};
    MarkedEntryMgr::get_Instance()->SetEntries(entries);
    System::String* method = System::String::NewUtf8(MarkedEntryWindow::kRepeatingMethod);
    EXPECT_FALSE(window->IsInvoking(method));
    struct Case
    {
        int32_t index;
        bool shown;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{0, true}, Case{2, false}})
    {
        mark->SetActive(!c.shown);
        window->SetRowMark(c.index, mark);
        EXPECT_EQ(mark->get_activeSelf(), c.shown) << c.index;
        EXPECT_TRUE(window->IsInvoking(method));
    }

    DataMgr::get_Instance()->SetServerTime(46000.5);
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    const System::DateTime end = now.AddSeconds(3725.0);
    window->SetEndDate(end);
    EXPECT_EQ(window->RemainingText()->ToUtf8(), GameUtil::FormatRemaining(now, end)->ToUtf8());
}

// Window 115's line adapter: a list scrolled through 50 lines has each pooled line's mark shown
// exactly when its line's entry is marked (every third); without window 115 registered a fill
// leaves the mark alone.
TEST_F(MarkedEntryWindowTest, Window115LinesScrolledThrough50LinesMarkTheirEntries)
{
    auto* entries = System::ArrayOf<MarkedEntry>::New(50);
    for (int32_t i = 0; i < 50; ++i)
        entries->At(i) = MarkedEntry{static_cast<uint16_t>(i % 3 == 0 ? 1 : 0), static_cast<uint16_t>(i)};
    MarkedEntryMgr::get_Instance()->SetEntries(entries);
    GameObject* area = NewObject("Adapters", window->get_gameObject());
    auto* list = area->AddComponent<LoopScrollList>();
    GameObject* line = NewObject("Line", area);
    line->AddComponent<Window115Line>();
    list->Configure(line, 4);
    list->EnsureInit();
    for (int32_t row = 0; row < list->GetRowCount(); ++row)
        list->GetRow(row)->GetComponent<Window115Line>()->mark = NewObject("Mark", list->GetRow(row));
    auto markOf = [&](int32_t row) { return list->GetRow(row)->GetComponent<Window115Line>()->mark; };

    // Not registered yet: the marks stay as made.
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    ASSERT_TRUE(list->SetLineCount(50));
    EXPECT_TRUE(markOf(1)->get_activeSelf());

    ASSERT_TRUE(ui->RegisterWindow(MarkedEntryWindow::kWindowId, window));
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t shown = list->LineOfRow(row);
            ASSERT_EQ(shown, first + row);
            ASSERT_EQ(markOf(row)->get_activeSelf(), shown % 3 == 0) << "line " << shown;
        }
    }
    UIMgr::ResetStatics();
}

// Each new entry list, once window 115 is set up and registered, sets its list to one line an
// entry (an empty list to none); a row's label shows its entry's id, empty past the entries.
TEST_F(MarkedEntryWindowTest, NewEntriesListOneLineEachWithTheEntrysIdOnItsRow)
{
    UIMgr::ResetStatics();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    ASSERT_TRUE(ui->RegisterWindow(MarkedEntryWindow::kWindowId, window));
    auto* entries = System::ArrayOf<MarkedEntry>::New(2);
    entries->At(0) = MarkedEntry{0, 11};
    entries->At(1) = MarkedEntry{1, 12};
    MarkedEntryMgr::get_Instance()->SetEntries(entries);
    EXPECT_EQ(window->GetList()->GetLineCount(), 2);
    auto* label = MakeElement("Label", window->get_gameObject(), 0, 0, 100, 40)->AddComponent<NuvraEngine::UI::Text>();
    struct Case
    {
        int32_t index;
        const char* shown;
    };
    for (const Case& c : {Case{0, "11"}, Case{1, "12"}, Case{2, ""}, Case{-1, ""}})
    {
        window->SetRowId(c.index, label);
        EXPECT_EQ(label->get_text()->ToUtf8(), c.shown) << c.index;
    }
    MarkedEntryMgr::get_Instance()->SetEntries(System::ArrayOf<MarkedEntry>::New(0));
    EXPECT_EQ(window->GetList()->GetLineCount(), 0);
    UIMgr::ResetStatics();
}
