// Window 18 on the window bench at 1136 x 640 through the OpenGL ES device, opened on its page
// screen with the unit page over three units: the title, the column titles, both buttons' labels,
// the list's unit names and level lines and, after a tap on "Select all", the totals drawn in
// their labels in the shipped font, and the chosen units in the tray's first slots (slots filled
// after the window's first fill showed them empty). Written as "window-018.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/entries/views/RecycleWindow.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/entries/EntryRecordFixtures.h"
#include "tests/game/features/entries/LevelCostFixtures.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/RecycleLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
constexpr uint32_t kRecycleUnitName = 930501;
constexpr uint8_t kTrayTextColour[3] = {RecycleLayout::kLabelColour.r, RecycleLayout::kLabelColour.g, RecycleLayout::kLabelColour.b};

class RecycleFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    RecycleFrameGLESTest() : WindowBenchFrameFixture(RecycleLayout::kWindowId) {}
    ~RecycleFrameGLESTest() override
    {
        PickMgr::DestroyInstance();
        EntryRuleTables::DestroyInstance();
        // The units, their entries and their kinds stay with this test.
        PlayerDataMgr::DestroyInstance();
        LineupTables::DestroyInstance();
        DataMgr::DestroyInstance();
    }
};

std::string RecycleShown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
} // namespace

TEST_F(RecycleFrameGLESTest, TheUnitPageShowsItsLabelsUnitsAndTotals)
{
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    auto texts = RecycleTextRows();
    texts.push_back({kRecycleUnitName, u"Brann"});
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(RecycleWindowPrefab());
    fixtures.texts.insert(fixtures.texts.end(), texts.begin(), texts.end());
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    StoreNineEntryRecords();
    LoadLevelCosts(40, 3, 1);
    auto* types = System::ArrayOf<CharacterRow>::New(1);
    types->At(0).Init(0);
    types->At(0).id = 1;
    types->At(0).nameText = kRecycleUnitName;
    DataMgr::get_Instance()->StoreCharacterRows(types);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t unit = 0; unit <= 3; ++unit)
    {
        PlayerRow row{};
        row.dataId = 1;
        row.valueA = static_cast<uint32_t>(unit == 0 ? 30 : 5 + unit);
        row.status = 2;
        player->StoreUnit(unit, row);
    }
    player->SetUnitCount(4);

    PickMgr::get_Instance()->CurrentTab = 0;
    ASSERT_TRUE(bench->Open(RecycleLayout::kWindowId, {2}));
    RecycleWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(RecycleLayout::kWindowId, window));
    EXPECT_EQ(RecycleShown(window->titleText), "Recycle");
    EXPECT_EQ(RecycleShown(window->buttonBText), "Select all");
    // A tap on button B ("Select all"), at the bottom right.
    bench->Frames(2);
    bench->Tap(781.0f, 586.0f);
    bench->Frames(2);
    EXPECT_EQ(PickMgr::get_Instance()->GetSelectedCount(), 3);
    // Levels 6, 7 and 8 cost 9, 10 and 11: 6 + 7 + 7 back.
    EXPECT_EQ(RecycleShown(window->totalAText), "20");
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Title", "Title2", "Title3", "ButtonALabel", "ButtonBLabel", "TotalA", "TotalB", "Name"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    // The tray's first line: the three chosen units' level texts and icons (the icon's tint 36
    // units above its level text), the fourth slot left empty.
    for (int32_t i = 0; i < 4; ++i)
    {
        const std::string label = "Tray/Viewport/Content/0/Level" + std::to_string(i);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        ASSERT_TRUE(bench->LabelRect(label.c_str(), x0, y0, x1, y1) || i == 3) << label;
        if (i == 3)
        {
            EXPECT_EQ(bench->TextPixelsIn(label.c_str()), -1) << "an empty slot's level text is hidden";
            continue;
        }
        // The small level font never covers a pixel whole: its strokes are counted near the colour.
        int strokes = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                strokes += bench->Near(x, y, kTrayTextColour, 60) ? 1 : 0;
        EXPECT_GE(strokes, 12) << label;
        const uint8_t iconTint[3] = {60, 110, 150};
        EXPECT_TRUE(bench->Near((x0 + x1) / 2, (y0 + y1) / 2 + 36, iconTint)) << "icon of slot " << i;
    }
    const std::string png = (std::filesystem::current_path() / "window-018.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
}
