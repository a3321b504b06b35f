// Window 15 on the window bench at 1136 x 640 through the OpenGL ES device, opened on tab 1 with
// a unit of star 3: its name, the currency label and the four training slots (two open, two
// locked with the stars they need) drawn in their labels; a 1 s hold on slot 0 sends one 4/22
// with five levels to the bench's server. Written as "window-015.png".
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/UnitTrainingWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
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
} // namespace

TEST_F(UnitTrainingFrameGLESTest, TheTrainingTabShowsTheSlotsAndAHoldSendsItsLevels)
{
    RegisterEntryListClasses();
    auto texts = UnitTrainingTextRows();
    texts.push_back({kUnitNameText, u"Brann"});
    StartWith(UnitTrainingWindowLayout(), texts);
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
    PlayerRow unit{};
    unit.dataId = 301;
    unit.valueA = 20;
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
    std::string error;
    const std::string png = (std::filesystem::current_path() / "window-015.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;

    // A scripted 1 s hold on slot 0 in frames of 1/16 s: the first level and four steps.
    window->OnSlotPressed(Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(UnitTrainingWindow::kSlotNames[0])));
    for (int32_t frame = 0; frame < 16; ++frame)
        window->StepHold(0.0625f, true);
    EXPECT_EQ(Shown(window->currencyText), std::to_string(12345 - (1000 + 1100 + 1200 + 1300 + 1400)));
    window->StepHold(0.0f, false);
    bench->Frames(4);
    std::vector<std::vector<uint8_t>> sent;
    for (const auto& request : bench->Requests())
        if (request.group == 4 && request.subtype == 22)
            sent.push_back(request.body);
    EXPECT_EQ(sent, (std::vector<std::vector<uint8_t>>{{1, 0, 5, 0}}));
}
