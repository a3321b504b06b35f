// The level entry lines in a recycling list on the window bench at 1136 x 640 through the OpenGL
// ES device: an owned affordable entry, a short one, one at its maximum and one whose requirement
// is not met draw their names, levels, captions and requirement texts in the shipped font; the
// cost texts in (64, 32, 10) and (178, 14, 14) and the backgrounds of owned and other lines are
// checked at key pixels within 2. Written as "level-entries.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LevelEntryRecords.h"
#include "game/features/upgrade/views/LevelEntryLineCell.h"
#include "game/features/upgrade/LevelEntryMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/LevelEntryLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
using LevelList = LevelEntryListLayout;

class LevelEntryListFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    LevelEntryListFrameGLESTest() : WindowBenchFrameFixture(LevelList::kWindowId) {}
    ~LevelEntryListFrameGLESTest() override
    {
        LevelEntryMgr::DestroyInstance();
        LevelEntryRecords::DestroyInstance();
    }

    // Entry line: entry id line + 1, record 200 + line named by the layout's text of the line,
    // maxLevel levels of cost costPerLevel each.
    static LevelEntry Entry(int32_t line, uint8_t maxLevel, uint16_t requirement, uint16_t costPerLevel)
    {
        auto* costs = System::ArrayOf<uint16_t>::New(maxLevel);
        for (int32_t i = 0; i < maxLevel; ++i)
            costs->At(i) = costPerLevel;
        return LevelEntry{0, 0, 0, static_cast<uint8_t>(line + 1), static_cast<uint16_t>(200 + line), maxLevel, requirement, costs};
    }
    static void StoreBenchEntries()
    {
        const LevelEntry rows[] = {Entry(0, 5, 0, 100), Entry(1, 5, 0, 200), Entry(2, 5, 0, 100), Entry(3, 5, 30, 100)};
        auto* list = System::ArrayOf<LevelEntry>::New(4);
        LevelEntryRecord records[4];
        for (int32_t i = 0; i < 4; ++i)
        {
            list->At(i) = rows[i];
            records[i] = LevelEntryRecord{rows[i].recordId, LevelList::kNameTextBase + static_cast<uint32_t>(i), 1,
                                          static_cast<uint8_t>(i + 1), 0};
        }
        LevelEntryRecords::get_Instance()->Store(records, 4);
        LevelEntryMgr* entries = LevelEntryMgr::get_Instance();
        entries->SetEntries(list);
        auto* levels = System::ArrayOf<uint8_t>::New(5);
        levels->At(1) = 2;
        levels->At(2) = 1;
        levels->At(3) = 5;
        levels->At(4) = 3;
        entries->SetLevels(levels);
        auto* owned = System::ArrayOf<uint16_t>::New(1);
        owned->At(0) = 200;
        entries->SetOwned(owned);
        entries->SetRequirementValue(29);
        PlayerDataMgr::get_Instance()->SetResourceAmount(LevelEntryMgr::kSpendResource, 150);
    }
};
} // namespace

TEST_F(LevelEntryListFrameGLESTest, TheLinesDrawTheirTextsAndCostColours)
{
    StartWith(LevelEntryListWindowLayout(), LevelEntryListTextRows());
    StoreBenchEntries();
    ASSERT_TRUE(bench->Open(LevelList::kWindowId));
    LevelEntryBenchWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(LevelList::kWindowId, window));
    ASSERT_NE(window->entryList, nullptr);
    bench->Frames(3);
    // The pooled lines take their line's number as their name, so each line's labels are found.
    int32_t named = 0;
    for (int32_t p = 0; p < window->entryList->GetRowCount(); ++p)
    {
        NuvraEngine::GameObject* row = window->entryList->GetRow(p);
        const int32_t line = window->entryList->LineOfRow(p);
        if (line >= 0 && line < 4 && row->get_activeSelf())
        {
            row->set_name(System::String::NewUtf8(("Entry" + std::to_string(line)).c_str()));
            ++named;
        }
    }
    ASSERT_EQ(named, 4);
    ASSERT_TRUE(bench->Draw());

    for (const char* label : {"Entry0/Name", "Entry0/Level", "Entry0/Cost", "Entry0/LevelUp/Caption", "Entry1/Name",
                              "Entry1/Cost", "Entry2/Level", "Entry2/LevelUp/Caption", "Entry2/Requirement", "Entry3/Name",
                              "Entry3/Requirement"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    auto cellOf = [&](int32_t line) -> LevelEntryLineCell* {
        for (int32_t p = 0; p < window->entryList->GetRowCount(); ++p)
            if (window->entryList->LineOfRow(p) == line)
                return window->entryList->GetRow(p)->GetComponent<LevelEntryLineCell>();
        return nullptr;
    };
    auto textOf = [](NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); };
    for (int32_t line = 0; line < 4; ++line)
        ASSERT_NE(cellOf(line), nullptr) << line;
    EXPECT_EQ(textOf(cellOf(0)->GetWidgets().costText), "100");
    EXPECT_EQ(textOf(cellOf(1)->GetWidgets().costText), "200");
    EXPECT_EQ(textOf(cellOf(2)->GetWidgets().levelText), "MAX");
    EXPECT_EQ(textOf(cellOf(2)->GetWidgets().captionText), "Mastered");
    EXPECT_FALSE(cellOf(2)->GetWidgets().levelUpButton->get_interactable());
    EXPECT_EQ(textOf(cellOf(3)->GetWidgets().requirementText), "Needs rank 30");
    EXPECT_FALSE(cellOf(3)->GetWidgets().levelUpButton->get_gameObject()->get_activeSelf());

    // Key pixels: the cost texts' glyphs in their colours; the backgrounds left of the level-up
    // buttons, white on the owned line and (255, 232, 193) on the others.
    const uint8_t affordable[3] = {64, 32, 10};
    const uint8_t shortOf[3] = {178, 14, 14};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto glyphs = [&](const char* label, const uint8_t* rgb) {
        int count = 0;
        if (bench->LabelRect(label, x0, y0, x1, y1))
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    count += bench->Near(x, y, rgb) ? 1 : 0;
        return count;
    };
    EXPECT_GE(glyphs("Entry0/Cost", affordable), 12);
    EXPECT_EQ(glyphs("Entry0/Cost", shortOf), 0);
    EXPECT_GE(glyphs("Entry1/Cost", shortOf), 12);
    EXPECT_EQ(glyphs("Entry1/Cost", affordable), 0);
    const uint8_t white[3] = {255, 255, 255};
    const uint8_t cream[3] = {255, 232, 193};
    for (int32_t line = 0; line < 4; ++line)
    {
        ASSERT_TRUE(bench->LabelRect(("Entry" + std::to_string(line) + "/Cost").c_str(), x0, y0, x1, y1)) << line;
        // Just right of the cost text, level with it, clear of the markers.
        EXPECT_TRUE(bench->Near(x1 + 30, (y0 + y1) / 2, line == 0 ? white : cream)) << line;
    }
    std::string error;
    ASSERT_TRUE(bench->WritePng((std::filesystem::current_path() / "level-entries.png").string(), error)) << error;
}
