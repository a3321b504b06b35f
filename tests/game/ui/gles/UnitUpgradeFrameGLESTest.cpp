// Window 22 on the window bench at 1136 x 640 through the OpenGL ES device, opened on its star
// tab for a unit at star 3 whose next star asks for another unit of its type and three of an
// item (two held): the unit's name and level, its attribute rows' names and values, the five stats at both stars, the step's cost and
// the slots' names and count drawn in their labels, nothing in the two empty slots; the stars'
// images, the unchosen unit slot's grey icon and the item slot's white one at key pixels.
// Written as "window-022.png".
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entries/views/EntryWindows.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/views/StarUpTab.h"
#include "game/features/entries/views/UnitUpgradeWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/UnitUpgradeLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kUpgradeUnitNameText = 930401;
constexpr uint32_t kUpgradeItemNameText = 930402;
constexpr uint16_t kUpgradeUnitType = 301;
constexpr uint16_t kUpgradeItem = 601;

class UnitUpgradeFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    UnitUpgradeFrameGLESTest() : WindowBenchFrameFixture(UnitUpgradeLayout::kWindowId) {}
    ~UnitUpgradeFrameGLESTest() override
    {
        EntryRuleTables::DestroyInstance();
        BagMgr::DestroyInstance();
    }
};

std::string UpgradeShown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }

// A window point (origin at the window's centre, y up) as a frame pixel, the canvas drawn at
// `scale` frame pixels a point.
int UpgradePixelX(float x, float scale) { return WindowBench::kWidth / 2 + static_cast<int>(x * scale); }
int UpgradePixelY(float y, float scale) { return WindowBench::kHeight / 2 + static_cast<int>(y * scale); }
} // namespace

TEST_F(UnitUpgradeFrameGLESTest, TheStarTabShowsBothStarsStatsAndTheMaterialSlots)
{
    using L = UnitUpgradeLayout;
    RegisterEntryListClasses();
    RegisterEntryWindowClasses();
    auto texts = UnitUpgradeTextRows();
    texts.push_back({kUpgradeUnitNameText, u"Brann"});
    texts.push_back({kUpgradeItemNameText, u"Rune Shard"});
    StartWith(UnitUpgradeWindowLayout(), texts);
    DataMgr* data = DataMgr::get_Instance();
    auto* types = System::ArrayOf<CharacterRow>::New(1);
    types->At(0).Init(0);
    types->At(0).id = kUpgradeUnitType;
    types->At(0).grade = 2;
    types->At(0).nameText = kUpgradeUnitNameText;
    data->StoreCharacterRows(types);
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = kUpgradeItem;
    items->At(0).nameText = kUpgradeItemNameText;
    items->At(0).type = 116;
    items->At(0).grade = 2;
    data->StoreItemRows(items);
    GradeRequirementRecord star3{};
    star3.key = 4;
    star3.requirements[0] = EntryRequirement{StarUpTab::kSameTypeUnit, 1, 0};
    star3.requirements[1] = EntryRequirement{kUpgradeItem, 3, 0};
    EntryRuleTables::get_Instance()->StoreGradeRequirements(&star3, 1);
    for (uint16_t place : {1, 2})
    {
        PlayerRowRecord held = PlayerRowRecord::NewRow();
        held.id = kUpgradeItem;
        held.byteA = 1;
        BagMgr::get_Instance()->CreateAndPut(held, place);
    }
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow main{};
    main.dataId = 3;
    main.valueA = 60;
    player->StoreUnit(0, main);
    PlayerRow unit{};
    unit.dataId = kUpgradeUnitType;
    unit.valueA = 20;
    unit.status = 3;
    player->StoreUnit(1, unit);
    unit.status = 2;
    player->StoreUnit(2, unit);
    player->SetUnitCount(3);
    EntryListMgr::get_Instance()->RebuildEntryList(0, 0, 0, 0);
    EntryListMgr::get_Instance()->SetSelectedRow(1);

    // The shown window is the prefab's copy: its star tab is the one stored with the prefab, and
    // its pager shows the selected unit.
    ASSERT_TRUE(bench->Open(L::kWindowId, {2, 0}));
    UnitUpgradeWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(L::kWindowId, window));
    EXPECT_EQ(window->get_Mode(), UnitUpgradeMode::Star);
    StarUpTab* tab = window->tab2;
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(window->currentTab, tab);
    EXPECT_EQ(window->get_SelectedUnit(), 1);
    for (int32_t step = 0; step < StarUpTab::kStarSteps; ++step)
        tab->starCosts[step] = 100u * static_cast<uint32_t>(step + 1);
    tab->Refresh();
    EXPECT_EQ(UpgradeShown(window->nameText), "Brann");
    EXPECT_EQ(UpgradeShown(tab->costText), "300");
    EXPECT_EQ(UpgradeShown(window->materialSlotWidgets->At(1).countText), "2/3");
    EXPECT_EQ(tab->satisfiedSlots, 2);
    EXPECT_FALSE(tab->starUpButton->get_interactable());
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"Name", "Level", "AttrName0", "AttrName5", "AttrValue0", "CurrentStat0", "CurrentStat4", "NextStat0", "NextStat4", "Cost",
                              "SlotName0", "SlotName1", "SlotCount1"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    for (const char* label : {"SlotName2", "SlotName3", "SlotCount0"})
        EXPECT_LE(bench->TextPixelsIn(label), 0) << label;
    // The canvas scale from where the name label's centre is drawn.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    ASSERT_TRUE(bench->LabelRect("Name", x0, y0, x1, y1));
    const float scale = (static_cast<float>(x0 + x1) / 2.0f - WindowBench::kWidth / 2.0f) / L::kNameCentre.x;
    const auto rgbAt = [this](int x, int y) {
        const size_t at = (static_cast<size_t>(y) * WindowBench::kWidth + static_cast<size_t>(x)) * 4;
        const std::vector<uint8_t>& pixels = bench->Pixels();
        return std::to_string(pixels[at]) + "," + std::to_string(pixels[at + 1]) + "," + std::to_string(pixels[at + 2]);
    };
    const uint8_t star[3] = {L::kStarTint.r, L::kStarTint.g, L::kStarTint.b};
    EXPECT_TRUE(bench->Near(UpgradePixelX(L::kCurrentStarCentre.x, scale), UpgradePixelY(L::kCurrentStarCentre.y, scale), star))
        << rgbAt(UpgradePixelX(L::kCurrentStarCentre.x, scale), UpgradePixelY(L::kCurrentStarCentre.y, scale));
    EXPECT_TRUE(bench->Near(UpgradePixelX(L::kNextStarCentre.x, scale), UpgradePixelY(L::kNextStarCentre.y, scale), star));
    const uint8_t grey[3] = {153, 153, 153};
    const uint8_t white[3] = {255, 255, 255};
    EXPECT_TRUE(bench->Near(UpgradePixelX(L::kSlotX0, scale), UpgradePixelY(L::kSlotY, scale), grey))
        << "an unchosen unit slot " << rgbAt(UpgradePixelX(L::kSlotX0, scale), UpgradePixelY(L::kSlotY, scale));
    EXPECT_TRUE(bench->Near(UpgradePixelX(L::kSlotX0 + L::kSlotStep, scale), UpgradePixelY(L::kSlotY, scale), white)) << "an item slot";
    std::string error;
    const std::string png = (std::filesystem::current_path() / "window-022.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
}
