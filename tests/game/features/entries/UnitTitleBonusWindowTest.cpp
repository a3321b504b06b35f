// Window 24 over the shipped title ladders (the stage rows of the table writer's demo rows) and
// unit rows: the overview's sums from the current title down to the ladder's first, attribute 37
// in tenths under text 69999, the tab and line the first show opens at, the rows' names, bonuses
// and locks, and the show values it reads.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/LineupRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/views/UnitTitleBonusWindow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tools/tables/StageRecordTableFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;

constexpr uint16_t kFirstPath = 3;
constexpr uint16_t kSecondPath = 301;

std::string TitleTextOf(NuvraEngine::UI::Text* text)
{
    return text == nullptr || text->get_text() == nullptr ? "<none>" : System::String::ToUtf8(text->get_text());
}

std::string AttributeName(int32_t kind)
{
    return System::String::ToUtf8(GameUtil::GetAttributeName(kind));
}

class UnitTitleBonusWindowTest : public ApiTest
{
protected:
    UnitTitleBonusWindowTest() : texts("t")
    {
        Reset();
        TextUtil::SetTextSource(&texts);
        UIMgr::ResetStatics();
        UIMgr::Attach(NewObject("UIMgr"));
        EntryRecord records[2] = {};
        records[0].id = kFirstPath;
        records[1].id = kSecondPath;
        records[1].pathFlag = 1;
        LineupTables::get_Instance()->StoreEntries(records, 2);
        std::vector<StageRecord> stages = StageDemoRows();
        // Title 5 asks for title 7 before it counts as reached.
        for (StageRecord& stage : stages)
            if (stage.stage == 5)
                stage.blocked = 7;
        const std::vector<uint8_t> file = StageRecordTableFile(stages);
        EXPECT_TRUE(EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Stages, file.data(), file.size()));
        window = MakeWindow();
    }
    ~UnitTitleBonusWindowTest() override
    {
        UIMgr::ResetStatics();
        Reset();
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        for (void (*destroy)() : {&DataMgr::DestroyInstance, &PlayerDataMgr::DestroyInstance, &LineupTables::DestroyInstance,
                                  &EntryRuleTables::DestroyInstance})
            destroy();
    }
    GameObject* Child(GameObject* parent, const std::string& name) { return NewObject(name.c_str(), parent); }
    void TextChild(GameObject* parent, const std::string& name) { Child(parent, name)->AddComponent<NuvraEngine::UI::Text>(); }
    // The prefab's parts by name; the list pools two lines.
    UnitTitleBonusWindow* MakeWindow()
    {
        GameObject* root = NewObject(UnitTitleBonusWindow::kName);
        GameObject* overview = Child(root, "Overview");
        for (int32_t i = 1; i <= UnitTitleBonusWindow::kOverviewRows; ++i)
        {
            GameObject* row = Child(overview, "Total" + std::to_string(i));
            TextChild(row, "Name");
            TextChild(row, "Value");
        }
        GameObject* titles = Child(Child(root, "List"), "Titles");
        GameObject* line = Child(titles, "Line");
        TextChild(line, "Name");
        for (int32_t i = 1; i <= TitleRowItem::kBonusTexts; ++i)
            TextChild(line, "Bonus" + std::to_string(i));
        Child(line, "Lock");
        line->AddComponent<TitleRowItem>();
        titles->AddComponent<LoopScrollList>()->Configure(line, 2);
        for (int32_t i = 1; i <= UnitTitleBonusWindow::kTabCount; ++i)
        {
            GameObject* tab = Child(root, "Tb0" + std::to_string(i));
            tab->AddComponent<NuvraEngine::UI::Button>();
            Child(tab, "Highlight");
        }
        auto* shown = root->AddComponent<UnitTitleBonusWindow>();
        EXPECT_TRUE(UIMgr::get_Instance()->RegisterWindow(UnitTitleBonusWindow::kWindowId, shown));
        return shown;
    }
    void StoreUnit(int32_t slot, uint16_t type, uint8_t title)
    {
        PlayerRow row{};
        row.dataId = type;
        row.valueA = 30;
        row.valuesB[3] = title;
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
        PlayerDataMgr::get_Instance()->SetUnitCount(4);
    }
    void Show(int32_t unit)
    {
        auto* args = System::ArrayOf<int32_t>::New(3);
        args->At(0) = 5;
        args->At(1) = 1;
        args->At(2) = unit;
        window->OnShow(args);
    }
    std::string Total(int32_t row) { return TitleTextOf(window->overviewRows->At(row).value); }
    std::string TotalName(int32_t row) { return TitleTextOf(window->overviewRows->At(row).name); }
    TitleRowItem* Line(int32_t p) { return window->titleList->GetRow(p)->GetComponent<TitleRowItem>(); }
    bool Highlighted(int32_t tab) { return window->tabs->At(tab).highlight->get_activeSelf(); }

    EchoTextSource texts;
    UnitTitleBonusWindow* window = nullptr;
};
} // namespace

// The overview sums every title from the current one down to the ladder's first: rows 0, 2 and
// 15 are attributes 9, 6 and 37 (37 in tenths, named by text 69999 once it has a total).
TEST_F(UnitTitleBonusWindowTest, TheOverviewSumsTheReachedTitlesOfTheUnitsLadder)
{
    struct Case
    {
        const char* what;
        int32_t unit;
        uint16_t type;
        uint8_t title;
        const char* attack;
        const char* six;
        const char* tenths;
    };
    const Case cases[] = {
        {"no title yet: every default", 1, kFirstPath, 1, "+0", "+0", "+0"},
        {"titles 2..6", 1, kFirstPath, 6, "+200", "+35", "+0"},
        {"titles 2..12: 55 + 60 tenths", 1, kFirstPath, 12, "+770", "+110", "+11.5%"},
        {"titles 2..13: a whole 18", 1, kFirstPath, 13, "+900", "+126", "+18%"},
        {"the second path starts at 29", 2, kSecondPath, 30, "+50", "+11", "+0"},
        {"the main unit starts at 101", 0, kFirstPath, 102, "+50", "+11", "+0"},
        {"a title below the ladder's first sums nothing", 0, kFirstPath, 60, "+0", "+0", "+0"},
    };
    for (const Case& c : cases)
    {
        StoreUnit(c.unit, c.type, c.title);
        Show(c.unit);
        EXPECT_EQ(Total(0), c.attack) << c.what;
        EXPECT_EQ(Total(2), c.six) << c.what;
        EXPECT_EQ(Total(15), c.tenths) << c.what;
        EXPECT_EQ(Total(1), "+0") << c.what;
        EXPECT_EQ(TotalName(0), AttributeName(9)) << c.what;
        EXPECT_EQ(TotalName(15), std::string(c.tenths) == "+0" ? AttributeName(37) : "t69999") << c.what;
    }
}

// The first show opens the tab of the current title's tier and scrolls to the title (tab 1: at
// most line 4; tabs 2 and 3: three lines kept below it); a later tab change starts at line 0.
TEST_F(UnitTitleBonusWindowTest, TheFirstTabFollowsTheTierAndScrollsToTheTitle)
{
    struct Case
    {
        const char* what;
        int32_t unit;
        uint8_t title;
        int32_t tab;
        int32_t rowBase;
        int32_t line;
    };
    const Case cases[] = {
        {"title 1 opens tab 1 at line 0", 1, 1, 1, 2, 0},
        {"title 3 (tier 0)", 1, 3, 1, 2, 1},
        {"title 6 (tier 2): line 4", 1, 6, 1, 2, 4},
        {"title 12 (tier 5): tab 2", 1, 12, 2, 8, 4},
        {"title 28 (tier 9): tab 3, three lines below", 1, 28, 3, 17, 9},
        {"the main unit's title 110 (tier 4)", 0, 110, 2, 107, 3},
    };
    for (const Case& c : cases)
    {
        StoreUnit(c.unit, kFirstPath, c.title);
        Show(c.unit);
        EXPECT_EQ(window->tab, c.tab) << c.what;
        EXPECT_EQ(window->rowBase, c.rowBase) << c.what;
        EXPECT_EQ(window->titleList->GetFirstLine(), c.line) << c.what;
        for (int32_t t = 0; t < UnitTitleBonusWindow::kTabCount; ++t)
        {
            EXPECT_EQ(Highlighted(t), t == c.tab) << c.what << " tab " << t;
            EXPECT_EQ(window->tabs->At(t).selectable->get_interactable(), t != c.tab) << c.what << " tab " << t;
        }
        EXPECT_FALSE(window->overviewPanel->get_activeSelf()) << c.what;
        EXPECT_TRUE(window->listPanel->get_activeSelf()) << c.what;
    }
    window->SelectTab(window->tabs->At(3).selectable->get_gameObject());
    EXPECT_EQ(window->titleList->GetFirstLine(), 0) << "only the first tab of a show scrolls";
    // The tab buttons select their tabs.
    window->tabs->At(0).selectable->get_onClick()->Invoke();
    EXPECT_EQ(window->tab, 0);
    EXPECT_TRUE(Highlighted(0));
    EXPECT_TRUE(window->overviewPanel->get_activeSelf());
    EXPECT_FALSE(window->listPanel->get_activeSelf());
}

// A line shows its title's tier name and name, its three bonuses (37 in tenths, kind 0 empty)
// and its lock: below the ladder, past the unit's title or short of the title the row requires.
TEST_F(UnitTitleBonusWindowTest, LinesShowTheirTitlesBonusesAndLocks)
{
    StoreUnit(1, kFirstPath, 12);
    Show(1);
    ASSERT_EQ(window->tab, 2);
    // Line 4 of tab 2 is title 12: offset 10 of the ladder, tier 5.
    const TitleRowWidgets& first = Line(0)->widgets;
    EXPECT_EQ(TitleTextOf(first.name), "t69505t69610");
    EXPECT_EQ(TitleTextOf(first.bonuses->At(0)), AttributeName(9) + " +120");
    EXPECT_EQ(TitleTextOf(first.bonuses->At(1)), AttributeName(6) + " +15");
    EXPECT_EQ(TitleTextOf(first.bonuses->At(2)), AttributeName(37) + " +6%");
    window->SelectTab(window->tabs->At(1).selectable->get_gameObject());
    // Line 0 of tab 1 is title 2, tier 0 (no tier name) and no third bonus.
    EXPECT_EQ(TitleTextOf(Line(0)->widgets.name), "t69600");
    EXPECT_EQ(TitleTextOf(Line(0)->widgets.bonuses->At(2)), "");

    struct Case
    {
        uint8_t title;
        uint8_t required;
        int32_t line;
        bool locked;
    };
    const Case cases[] = {{12, 0, 10, false}, {12, 0, 11, true}, {12, 13, 0, true}, {12, 12, 0, false},
                          {1, 0, 0, true},    {2, 0, 0, false},  {2, 0, 1, true}};
    for (const Case& c : cases)
    {
        window->unitRow.valuesB[3] = c.title;
        EXPECT_EQ(window->IsRowLocked(c.required, c.line), c.locked)
            << "title " << int(c.title) << " required " << int(c.required) << " line " << c.line;
    }
    // Title 5 asks for title 7: at title 6 its line (3 of tab 1) is locked, title 4's is not.
    StoreUnit(1, kFirstPath, 6);
    Show(1);
    window->SelectTab(window->tabs->At(1).selectable->get_gameObject());
    window->titleList->ScrollToLine(2);
    EXPECT_FALSE(Line(0)->widgets.lockMarker->get_activeSelf()) << "title 4";
    EXPECT_TRUE(Line(1)->widgets.lockMarker->get_activeSelf()) << "title 5";
}

// Only the third show value is read; fewer than three is the runtime's range error.
TEST_F(UnitTitleBonusWindowTest, OnlyTheThirdShowValueIsRead)
{
    StoreUnit(1, kFirstPath, 6);
    StoreUnit(2, kFirstPath, 3);
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->At(0) = 2;
    args->At(1) = 2;
    args->At(2) = 1;
    window->OnShow(args);
    EXPECT_EQ(window->unitIndex, 1);
    EXPECT_EQ(Total(0), "+200");
    auto* two = System::ArrayOf<int32_t>::New(2);
    two->At(0) = 0;
    two->At(1) = 2;
    EXPECT_ANY_THROW(window->OnShow(two));
}
