// Window 7 over the timed effects: a cell per shown entry with its texts and countdown, an ended
// entry showing the ended text,
// the cells past the entries hidden, the once-a-second tick starting with the first cell, and
// the action button removing the later of two slots holding one id, and a new list redrawing the
// shown window.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/tables/TextTable.h"
#include "game/data/TextLookup.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/timedentry/views/TimedEntryWindow.h"
#include "game/features/timedentry/views/Window7LineCell.h"
#include "game/ui/LoopScrollList.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

using NuvraEngine::GameObject;

namespace
{
// Today as an OLE Automation date (the days since 1899-12-30).
double TodayAsDate()
{
    // 25569 is the number of days from 1899-12-30 to 1970-01-01, and the division turns seconds
    // into days. A clock of 43200 seconds gives 25569.5, noon on 1970-01-01 in UTC.
    return 25569.0 + static_cast<double>(std::time(nullptr)) / 86400.0;
}

// The fixture wires a window by hand with four cells and feeds it through the real message
// handler. Effects 3 and 4 exist, but only effect 3 has texts stored and passes the action test.
class TimedEntryWindowTest : public UIScriptTest
{
protected:
    static constexpr int32_t kCells = 4;

    TimedEntryWindowTest()
    {
        // The managers are singletons that outlive a test, so they are dropped before new rows and
        // texts are stored in them.
        Reset();
        // The names come from the data manager's text table, whatever source an earlier test left.
        savedTexts = TextUtil::GetTextSource();
        TextUtil::SetTextSource(GetDataTextSource());
        ui = UIMgr::Attach(NewObject("UIMgr"));
        auto* effects = System::ArrayOf<StatusEffectRow>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            effects->At(i) = StatusEffectRow{};
            effects->At(i).id = static_cast<uint16_t>(3 + i);
            // Effect 3 gets name 700 and description 800, effect 4 gets 701 and 801. The text
            // table below holds 700 and 800 only, so tests that check wording use effect 3.
            effects->At(i).nameText = 700u + i;
            effects->At(i).descriptionText = 800u + i;
        }
        DataMgr::get_Instance()->StoreStatusEffectRows(effects);
        auto* texts = System::ArrayOf<TextTable>::New(2);
        texts->At(0) = TextTable{700, System::String::NewUtf8("Swift")};
        texts->At(1) = TextTable{800, System::String::NewUtf8("Moves faster")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        // The server clock is set from the same function that dates the entries, so an end given
        // as two hours from now still lies ahead when the window compares it.
        DataMgr::get_Instance()->SetServerTime(TodayAsDate());
        DataMgr::get_Instance()->UpdateServerTime();
        TimedEntryWindow::SetActionTest([](const StatusEffectRow& row) { return row.id == 3; });

        GameObject* root = MakeElement("TimedEntries", MakeCanvas("Canvas"), 0, 0, 400, 400);
        window = root->AddComponent<TimedEntryWindow>();
        window->list = MakeElement("List", root, 0, 0, 400, 400);
        window->content = MakeElement("Content", root, 0, 0, 400, 400);
        window->cells = System::ArrayOf<TimedEntryCell*>::New(kCells);
        for (int32_t i = 0; i < kCells; ++i)
        {
            auto* cell = Runtime::New<TimedEntryCell>();
            cell->root = MakeElement("Cell", window->list, 0, 0, 300, 60);
            cell->nameText = MakeElement("Name", cell->root, 0, 0, 100, 20)->AddComponent<NuvraEngine::UI::Text>();
            cell->infoText = MakeElement("Info", cell->root, 0, 0, 100, 20)->AddComponent<NuvraEngine::UI::Text>();
            cell->countdownText = MakeElement("Time", cell->root, 0, 0, 100, 20)->AddComponent<NuvraEngine::UI::Text>();
            cell->actionButton = MakeElement("Action", cell->root, 0, 0, 40, 20);
            cell->actionButton->AddComponent<NuvraEngine::UI::Button>();
            window->cells->At(i) = cell;
        }
        EXPECT_TRUE(ui->RegisterWindow(TimedEntryWindow::kWindowId, window));
    }
    ~TimedEntryWindowTest() override
    {
        // The action test and the text source are static hooks shared by the whole program. Both
        // are put back before the managers go, so the next test does not run with this fixture's
        // choices.
        TimedEntryWindow::SetActionTest(nullptr);
        TextUtil::SetTextSource(savedTexts);
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        Reset();
    }
    static void Reset()
    {
        TimedEffectMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    // 4/116: the slots as (slot, effect id, end in hours from now).
    void ReceiveEntries(std::initializer_list<std::tuple<uint8_t, uint16_t, double>> entries)
    {
        // The body is a count byte, then for each entry a slot byte, a 16-bit effect id and the
        // end as a double. Dates count in days, so hours are divided by 24: -1.0 gives an end one
        // hour ago.
        FrameWriter w;
        w.PutByte(static_cast<uint8_t>(entries.size()));
        for (const auto& [slot, id, hours] : entries)
            w.PutByte(slot).PutUInt16(id).PutDouble(TodayAsDate() + hours / 24.0);
        Packet packet = HandlerPacket(4, 116, w.Body());
        TimedEffectMgr::OnEffectsMessage(packet);
        // The display list is rebuilt explicitly, so it matches the message just handled before a
        // test reads it or refreshes the window.
        TimedEffectMgr::get_Instance()->RebuildDisplayList();
    }
    static std::string TextOf(NuvraEngine::UI::Text* text)
    {
        // A label that was never given a text reads as empty here, so comparisons need no null
        // check of their own.
        return text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
    }
    TimedEntryCell* Cell(int32_t i) { return window->cells->At(i); }

    UIMgr* ui = nullptr;
    TimedEntryWindow* window = nullptr;
    TextSource* savedTexts = nullptr;
};
} // namespace

TEST_F(TimedEntryWindowTest, CellsShowTheirEntriesAndHideTheRest)
{
    // Slot 0 holds effect 3 with two hours left, slot 2 holds effect 4 that ended an hour ago. The
    // ended entry still counts in the display list, so two of the four cells are used.
    ReceiveEntries({{0, 3, 2.0}, {2, 4, -1.0}});
    ASSERT_EQ(TimedEffectMgr::get_Instance()->GetDisplayList()->GetCount(), 2);
    EXPECT_FALSE(window->IsTicking());
    window->Refresh();
    EXPECT_TRUE(window->IsTicking());
    EXPECT_TRUE(Cell(0)->root->get_activeSelf());
    EXPECT_EQ(TextOf(Cell(0)->nameText), "Swift");
    EXPECT_EQ(TextOf(Cell(0)->infoText), "Moves faster");
    // The exact countdown depends on the moment the test runs, so it is only checked to differ
    // from the ended text.
    EXPECT_NE(TextOf(Cell(0)->countdownText), TimedEntryWindow::kEndedText);
    EXPECT_TRUE(Cell(0)->actionButton->get_activeSelf());
    // The ended one shows the ended text and no button; the cells past the entries are hidden.
    EXPECT_EQ(TextOf(Cell(1)->countdownText), TimedEntryWindow::kEndedText);
    EXPECT_FALSE(Cell(1)->actionButton->get_activeSelf());
    EXPECT_FALSE(Cell(2)->root->get_activeSelf());
    EXPECT_FALSE(Cell(3)->root->get_activeSelf());
}

// While window 7 is shown, each new list the effects' manager receives redraws its cells.
TEST_F(TimedEntryWindowTest, ANewListRedrawsTheShownWindow)
{
    RegisterTimedEntryClasses();
    window->Show(nullptr);
    // No refresh is called after this, so the redraw has to come from the arrival of the list. The
    // entry sits in slot 4 yet appears in cell 0, because cells follow the display list and not
    // the slot numbers.
    ReceiveEntries({{4, 3, 2.0}});
    EXPECT_TRUE(Cell(0)->root->get_activeSelf());
    EXPECT_EQ(TextOf(Cell(0)->nameText), "Swift");
    EXPECT_FALSE(Cell(1)->root->get_activeSelf());
}

TEST_F(TimedEntryWindowTest, TheButtonRemovesTheLaterSlotOfAnId)
{
    // Slots 0 and 5 both hold effect 3, and slot 5 has the higher number as well as the later end.
    // Asking for a removal from slot 0 must therefore answer 5.
    ReceiveEntries({{0, 3, 2.0}, {5, 3, 3.0}});
    window->Refresh();
    Cell(0)->actionButton->GetComponent<NuvraEngine::UI::Button>()->get_onClick()->Invoke();
    EXPECT_EQ(TimedEffectMgr::get_Instance()->GetLastRemovedId(), 3);
    EXPECT_EQ(TimedEffectMgr::get_Instance()->SlotForRemoval(0, 3), 5);
}

TEST_F(TimedEntryWindowTest, TheTickRunsEverySecondOnceStarted)
{
    // Five seconds pass before the first refresh, and that alone must not start the tick.
    window->Step(5.0f);
    EXPECT_FALSE(window->IsTicking());
    ReceiveEntries({{0, 3, 2.0}});
    window->Refresh();
    // Overwriting the name makes a refresh visible: the text returns to "Swift" only if the cell
    // was filled again.
    Cell(0)->nameText->set_text(System::String::NewUtf8("stale"));
    window->Step(0.5f);
    EXPECT_EQ(TextOf(Cell(0)->nameText), "stale");
    // 0.5 and 0.6 seconds add up to 1.1, which passes the one-second mark that 0.5 alone did not
    // reach.
    window->Step(0.6f);
    EXPECT_EQ(TextOf(Cell(0)->nameText), "Swift");
    // A hidden list is not refreshed.
    window->list->SetActive(false);
    Cell(0)->nameText->set_text(System::String::NewUtf8("stale"));
    // Another full second goes by, so a tick is due, but the stale name must survive because the
    // list object is inactive.
    window->Step(1.0f);
    EXPECT_EQ(TextOf(Cell(0)->nameText), "stale");
}

// Window 7's line cell: a list scrolled through 50 lines has each pooled line show its entry's
// name (the lines past the display list's entries are the window's to leave); with window 7 gone
// from the registry a fill leaves the line alone.
TEST_F(TimedEntryWindowTest, Window7LinesScrolledThrough50LinesShowTheirEntries)
{
    // Fifty effects get the ids 100 to 149, the name texts 9000 to 9049 and the names n0 to n49,
    // so an id leads straight to its expected name: 107 belongs to "n7".
    auto* effects = System::ArrayOf<StatusEffectRow>::New(50);
    auto* names = System::ArrayOf<TextTable>::New(50);
    FrameWriter w;
    w.PutByte(50);
    for (int32_t i = 0; i < 50; ++i)
    {
        effects->At(i) = StatusEffectRow{};
        effects->At(i).id = static_cast<uint16_t>(100 + i);
        effects->At(i).nameText = 9000u + static_cast<uint32_t>(i);
        names->At(i) = TextTable{9000u + static_cast<uint32_t>(i), System::String::NewUtf8(("n" + std::to_string(i)).c_str())};
        w.PutByte(static_cast<uint8_t>(i)).PutUInt16(static_cast<uint16_t>(100 + i)).PutDouble(TodayAsDate() + 1.0);
    }
    DataMgr::get_Instance()->StoreStatusEffectRows(effects);
    DataMgr::get_Instance()->StoreTextTable(names);
    Packet packet = HandlerPacket(4, 116, w.Body());
    TimedEffectMgr::OnEffectsMessage(packet);
    TimedEffectMgr::get_Instance()->RebuildDisplayList();
    auto* shown = TimedEffectMgr::get_Instance()->GetDisplayList();
    const int32_t entries = shown->GetCount();
    // More entries than the four pooled rows are needed, or scrolling would never put a new entry
    // into a reused row. The count may stay below the 50 sent, which is why the loop below tests
    // against it.
    ASSERT_GT(entries, 4);

    GameObject* area = MakeElement("Lines", window->get_gameObject(), 0, 0, 300, 300);
    auto* list = area->AddComponent<LoopScrollList>();
    GameObject* line = MakeElement("Line", area, 0, 0, 300, 60);
    line->AddComponent<Window7LineCell>();
    list->Configure(line, 4);
    list->EnsureInit();
    for (int32_t row = 0; row < list->GetRowCount(); ++row)
    {
        // The pooled rows were made without widgets in their records. Root and name label are
        // assigned here, before the line count is set, so that fills have something to write to.
        TimedEntryCell* cell = list->GetRow(row)->GetComponent<Window7LineCell>()->record;
        cell->root = list->GetRow(row);
        cell->nameText = MakeElement("Name", list->GetRow(row), 0, 0, 100, 20)->AddComponent<NuvraEngine::UI::Text>();
    }
    ASSERT_TRUE(list->SetLineCount(50));
    auto name = [&](int32_t row) { return list->GetRow(row)->GetComponent<Window7LineCell>()->record->nameText; };
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t at = list->LineOfRow(row);
            ASSERT_EQ(at, first + row);
            if (at >= entries)
                continue; // past the display list: the window leaves the line
            // The expected name comes from the display list's own record, so the check does not
            // depend on the order in which the manager lists the entries.
            const uint16_t id = shown->Get(at).record.id;
            ASSERT_EQ(TextOf(name(row)), "n" + std::to_string(id - 100)) << "line " << at;
        }
    }

    UIMgr::ResetStatics();
    UIMgr::Attach(NewObject("OtherUIMgr"));
    name(0)->set_text(System::String::NewUtf8("kept"));
    list->GetRow(0)->GetComponent<Window7LineCell>()->Fill(5);
    EXPECT_EQ(TextOf(name(0)), "kept");
}
