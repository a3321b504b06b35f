// Window 15 on the window bench at 1136 x 640 through the OpenGL ES device, opened on tab 1 with
// a unit of star 3: its name, the currency label and the four training slots (two open, two
// locked with the stars they need) drawn in their labels, the slots' states in their colours at
// key pixels within 2; on tab 0 the level bar filled to the unit's experience; a 1 s hold on
// slot 0 sends one 4/22 with five levels to the bench's server. Written as "window-015.png".
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/records/SkillRow.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/UnitTrainingWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/tables/CountedRowFile.h"
#include "tools/windows/UnitTrainingLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kUnitNameText = 930301;

class UnitTrainingFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    UnitTrainingFrameGLESTest() : WindowBenchFrameFixture(UnitTrainingLayout::kWindowId) {}
};

std::string Shown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }

// The pixels of the label's rectangle within 2 of the colour on the last drawn frame.
int PixelsOfColour(const WindowBench& bench, const char* label, const uint8_t (&rgb)[3])
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!bench.LabelRect(label, x0, y0, x1, y1))
        return -1;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            count += bench.Near(x, y, rgb) ? 1 : 0;
    return count;
}
} // namespace

TEST_F(UnitTrainingFrameGLESTest, TheTrainingTabShowsTheSlotsAndAHoldSendsItsLevels)
{
    RegisterEntryListClasses();
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    // The layout's prefab, whose train buttons call the window when pressed.
    fixtures.prefabs.push_back(UnitTrainingWindowPrefab());
    for (const UISpriteSpec& sprite : UnitTrainingSpriteSpecs())
        fixtures.sprites.push_back(sprite);
    auto texts = UnitTrainingTextRows();
    texts.push_back({kUnitNameText, u"Brann"});
    fixtures.texts.insert(fixtures.texts.end(), texts.begin(), texts.end());
    std::string error;
    ASSERT_TRUE(bench->Start(fixtures, error)) << error;
    auto* types = System::ArrayOf<CharacterRow>::New(1);
    types->At(0).Init(0);
    types->At(0).id = 301;
    types->At(0).nameText = kUnitNameText;
    DataMgr::get_Instance()->StoreCharacterRows(types);
    auto* skills = System::ArrayOf<SkillRow>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        skills->At(i).Init(0);
        skills->At(i).id = static_cast<uint16_t>(11 + i);
    }
    DataMgr::get_Instance()->StoreSkillRows(skills);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow main{};
    main.dataId = 3;
    main.valueA = 60;
    player->StoreUnit(0, main);
    // Level 20 needs 1000 experience; the unit has 250 of them.
    LevelRecord level{};
    level.level = 20;
    level.requiredAmount = 1000;
    const std::vector<uint8_t> levels = CountedRowFile(std::vector<LevelRecord>{level});
    ASSERT_TRUE(EntryRuleTables::get_Instance()->LoadTable(EntryRuleTable::Levels, levels.data(), levels.size()));
    PlayerRow unit{};
    unit.dataId = 301;
    unit.valueA = 20;
    unit.valueB = 250;
    unit.status = 3;
    for (int32_t i = 0; i < 4; ++i)
        unit.pairs[i] = PlayerRowPair{static_cast<uint16_t>(11 + i), static_cast<uint16_t>(10 - i)};
    player->StoreUnit(1, unit);
    player->SetUnitCount(2);
    player->SetResourceAmount(UnitTrainingWindow::kTrainResource, 12345);

    ASSERT_TRUE(bench->Open(UnitTrainingLayout::kWindowId, {1, 1}));
    UnitTrainingWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(UnitTrainingLayout::kWindowId, window));
    ASSERT_NE(window->slotCostTexts, nullptr);
    EXPECT_EQ(window->GetTabIndex(), 1);
    EXPECT_EQ(Shown(window->nameText), "Brann");
    EXPECT_EQ(Shown(window->currencyText), "12345");
    EXPECT_EQ(Shown(window->slotCostTexts->At(0)), "1000");
    EXPECT_EQ(Shown(window->slotLevelTexts->At(1)), "9");
    EXPECT_EQ(Shown(window->slotCostTexts->At(2)), "Needs 4 stars");
    EXPECT_EQ(Shown(window->slotCostTexts->At(3)), "Needs 5 stars");
    EXPECT_EQ(window->GetSlotState(0), UnitTrainingWindow::kSlotTrainable);
    EXPECT_EQ(window->GetSlotState(3), UnitTrainingWindow::kSlotLocked);
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Name", "Currency", "SlotCost0", "SlotCost2", "SlotCost3", "SlotLevel0", "SlotButton1"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    // A locked slot shows no level and no train button.
    for (const char* label : {"SlotLevel2", "SlotButton3"})
        EXPECT_LE(bench->TextPixelsIn(label), 0) << label;
    // The states' colours: slot 0 trains (its cost dark brown under a cream label), slots 2 and 3
    // are locked (their requirements red).
    const uint8_t brown[3] = {64, 32, 10};
    const uint8_t cream[3] = {255, 232, 193};
    const uint8_t red[3] = {178, 14, 14};
    EXPECT_GE(PixelsOfColour(*bench, "SlotCost0", brown), 12);
    EXPECT_EQ(PixelsOfColour(*bench, "SlotCost0", red), 0);
    EXPECT_GE(PixelsOfColour(*bench, "SlotButton0", cream), 12);
    for (const char* label : {"SlotCost2", "SlotCost3"})
    {
        EXPECT_GE(PixelsOfColour(*bench, label, red), 12) << label;
        EXPECT_EQ(PixelsOfColour(*bench, label, brown), 0) << label;
    }
    const std::string png = (std::filesystem::current_path() / "window-015.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;

    // Tab 0: the level bar filled a quarter from the left. The currency label (centre and width
    // known) gives the frame's scale and origin.
    window->SetTab(0);
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    ASSERT_TRUE(bench->LabelRect("Currency", cx0, cy0, cx1, cy1));
    const float scale = static_cast<float>(cx1 - cx0) / UnitTrainingLayout::kLabelSize.x;
    const float originX = (cx0 + cx1) / 2.0f - UnitTrainingLayout::kCurrencyCentre.x * scale;
    // Frame rows count up from the bottom, as the window's y does.
    const float originY = (cy0 + cy1) / 2.0f - UnitTrainingLayout::kCurrencyCentre.y * scale;
    const ColorRGBA32 barColour = UnitTrainingLayout::kBarColour;
    const uint8_t bar[3] = {barColour.r, barColour.g, barColour.b};
    const float left = UnitTrainingLayout::kBarCentre.x - UnitTrainingLayout::kBarSize.x / 2;
    const int barY = static_cast<int>(originY + UnitTrainingLayout::kBarCentre.y * scale);
    for (const auto& [fraction, filled] : {std::pair{0.05f, true}, std::pair{0.2f, true}, std::pair{0.3f, false},
                                           std::pair{0.9f, false}})
    {
        const int x = static_cast<int>(originX + (left + UnitTrainingLayout::kBarSize.x * fraction) * scale);
        EXPECT_EQ(bench->Near(x, barY, bar), filled) << fraction << " at " << x << ", " << barY;
    }
    window->SetTab(1);

    // A finger down on slot 0's train button starts the hold with one level.
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    ASSERT_TRUE(bench->LabelRect("SlotButton0", bx0, by0, bx1, by1));
    const float pressX = (bx0 + bx1) / 2.0f;
    // Touches count rows from the top.
    const float pressY = WindowBench::kHeight - (by0 + by1) / 2.0f;
    bench->Hold(pressX, pressY, pressX, pressY, 1);
    EXPECT_EQ(window->GetHoldState(), UnitTrainingWindow::kHoldHolding);
    EXPECT_EQ(EntryListMgr::get_Instance()->GetSelectedSkill(), 0);
    // Held for 1 s in frames of 1/16 s: the first level and four steps.
    for (int32_t frame = 0; frame < 16; ++frame)
        window->StepHold(0.0625f, true);
    EXPECT_EQ(Shown(window->currencyText), std::to_string(12345 - (1000 + 1100 + 1200 + 1300 + 1400)));
    bench->Lift(pressX, pressY);
    window->StepHold(0.0f, false);
    bench->Frames(4);
    std::vector<std::vector<uint8_t>> sent;
    for (const auto& request : bench->Requests())
        if (request.group == 4 && request.subtype == 22)
            sent.push_back(request.body);
    EXPECT_EQ(sent, (std::vector<std::vector<uint8_t>>{{1, 0, 5, 0}}));
}
