// Window 24 on the window bench at 1136 x 640 through the OpenGL ES device, over the shipped
// title ladders and a unit at title 12: the first show lists tab 2 with the titles' names and
// bonuses drawn in their labels, and the overview tab the reached titles' totals. Written as
// "window-024.png".
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/UnitTitleBonusWindow.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/tables/StageRecordTableFile.h"
#include "tools/windows/UnitTitleBonusLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
class UnitTitleBonusFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    UnitTitleBonusFrameGLESTest() : WindowBenchFrameFixture(UnitTitleBonusLayout::kWindowId) {}
};

// A missing text becomes a readable string, so a failed expectation prints it and the test goes on
// instead of dereferencing null.
std::string TitleFrameText(NuvraEngine::UI::Text* text)
{
    return text == nullptr ? "<no text>" : System::String::ToUtf8(text->get_text());
}
} // namespace

TEST_F(UnitTitleBonusFrameGLESTest, TheListAndTheOverviewShowTheLaddersTexts)
{
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    StartWith(UnitTitleBonusWindowLayout(), UnitTitleBonusTextRows());
    const std::vector<uint8_t> file = StageRecordTableFile(StageDemoRows());
    ASSERT_TRUE(EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Stages, file.data(), file.size()));
    // The entry's id and the unit row's dataId have to match, as the id ties the stored unit to
    // its type. The unit goes in at index 1, so the count is 2 to take in indices 0 and 1.
    EntryRecord type{};
    type.id = 301;
    LineupTables::get_Instance()->StoreEntries(&type, 1);
    PlayerRow row{};
    row.dataId = 301;
    row.valueA = 20;
    // The title the unit has reached. The expectations below hang on this number: the tab the
    // window opens on, and where the lock markers begin in the list.
    row.valuesB[3] = 12;
    PlayerDataMgr::get_Instance()->StoreUnit(1, row);
    PlayerDataMgr::get_Instance()->SetUnitCount(2);

    ASSERT_TRUE(bench->Open(UnitTitleBonusLayout::kWindowId, {0, 1, 1}));
    UnitTitleBonusWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(UnitTitleBonusLayout::kWindowId, window));
    ASSERT_EQ(window->tab, 2) << "title 12 is of tier 5";
    // Read for the failure message further down, which then tells where the list stood if title 12
    // was not among its rows.
    const int32_t first = window->titleList->GetFirstVisibleLine();
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    // The pooled lines' names and first bonuses; the line of title 12 among them.
    bool sawTwelve = false;
    for (int32_t p = 0; p < window->titleList->GetRowCount(); ++p)
    {
        auto* item = window->titleList->GetRow(p)->GetComponent<TitleRowItem>();
        ASSERT_NE(item, nullptr) << p;
        if (window->titleList->LineOfRow(p) == 4)
        {
            sawTwelve = true;
            EXPECT_EQ(TitleFrameText(item->widgets.name), "Tier 5 Title 11");
            EXPECT_EQ(TitleFrameText(item->widgets.bonuses->At(0)), "Attack +120");
            EXPECT_EQ(TitleFrameText(item->widgets.bonuses->At(2)), "Attack +6%");
            EXPECT_FALSE(item->widgets.lockMarker->get_activeSelf()) << "the unit's own title";
        }
        if (window->titleList->LineOfRow(p) == 5)
        {
            EXPECT_TRUE(item->widgets.lockMarker->get_activeSelf()) << "title 13 is not reached";
        }
    }
    EXPECT_TRUE(sawTwelve) << "first line " << first;
    for (const char* label : {"Name", "Bonus1", "Bonus3"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    std::string error;
    // The list's picture has to be written before the tab changes, because the next draw replaces
    // the frame.
    ASSERT_TRUE(bench->WritePng((std::filesystem::current_path() / "window-024-list.png").string(), error)) << error;

    // Switches tabs through the button's own click event, so the window's handler is tested along
    // with the result. The handler has taken effect once Invoke returns, as the tab is checked
    // with no frame in between.
    window->tabs->At(0).selectable->get_onClick()->Invoke();
    ASSERT_EQ(window->tab, 0);
    EXPECT_EQ(TitleFrameText(window->overviewRows->At(0).value), "+770");
    EXPECT_EQ(TitleFrameText(window->overviewRows->At(15).name), "Crit rate");
    EXPECT_EQ(TitleFrameText(window->overviewRows->At(15).value), "+11.5%");
    // The texts above are read from the objects, but the label checks count pixels, so the
    // overview needs its own frames and draw first; otherwise they would look at the list's
    // picture. Labels count from 1 and rows from 0: Total16 goes with overviewRows 15.
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Total1/Name", "Total1/Value", "Total16/Name", "Total16/Value", "Total3/Value"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    // Looks at the last drawn frame, which is the overview; an empty string means that no fault
    // row was reported.
    EXPECT_EQ(FrameRows(24), "");
    ASSERT_TRUE(bench->WritePng((std::filesystem::current_path() / "window-024.png").string(), error)) << error;
}
