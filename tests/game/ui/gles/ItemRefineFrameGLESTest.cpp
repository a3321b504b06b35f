// Window 32 on the window bench at 1136 x 640 through the OpenGL ES device, opened by the entry
// upgrade manager on the bag's first category: the entry's name, its first attribute's name, the
// state and hint labels and the success rate of the chosen material (15 tenths: "1.5%") drawn in
// the shipped font inside their labels from the bench's text table; the entry list's lines (the
// selected entry, the empty frame past the entries) and a tap on its second line selecting that
// entry. Written as "window-032.png".
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/entryupgrade/EntryUpgradeMgr.h"
#include "game/features/entryupgrade/views/ItemRefineWindow.h"
#include "game/features/entryupgrade/views/RefineCostPanel.h"
#include "game/features/entryupgrade/views/RefineItemPanel.h"
#include "game/features/entryupgrade/views/RefineListItem.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/RefineWindowLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
class ItemRefineFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    ItemRefineFrameGLESTest() : WindowBenchFrameFixture(ItemRefineLayout::kWindowId) {}
    ~ItemRefineFrameGLESTest() override
    {
        EntryUpgradeMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        LineupTables::DestroyInstance();
    }
};

// Canvas units to window points (the scaler matches the 960-wide reference on this screen).
constexpr float kRefineScale = WindowBench::kWidth / 960.0f;

std::string RefineShown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
} // namespace

TEST_F(ItemRefineFrameGLESTest, TheRefineWindowShowsTheEntryItsLabelsAndTheRate)
{
    RegisterEntryUpgradeClasses();
    RegisterItemRefineWindowClasses();
    StartWith(ItemRefineWindowLayout(), ItemRefineTextRows());
    // Item 1201: kind 105, grade 2, its main attribute 12 of code 7; held at level 4 in slot 3 and
    // at level 7 in slot 4; level 8's row rates material 1 at 15 tenths.
    ItemRow item = ItemFixtures::Row(ItemRefineLayout::kDemoItemId, 105, 2);
    item.nameText = ItemRefineLayout::kDemoItemNameText;
    item.bonus = ItemBonusEntry{7, 12};
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0) = item;
    DataMgr::get_Instance()->StoreItemRows(items);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetBagCapacity(10);
    PlayerRowRecord held = ItemFixtures::Slot(ItemRefineLayout::kDemoItemId);
    held.byteD = 4;
    player->SetItemRow(3, held);
    held.byteD = 7;
    player->SetItemRow(4, held);
    BagMgr::get_Instance()->LoadFromPlayerData();
    UpgradeLevelRow level{};
    level.level = 8;
    level.firstCosts[1] = 500;
    level.secondCosts[1] = 900;
    level.materialCounts[1] = 2;
    level.rates[0] = 40;
    level.rates[1] = 15;
    LineupTables::get_Instance()->StoreUpgradeLevels(&level, 1);

    // The manager's category and selection; the bench opens the window with the manager's {1}.
    EntryUpgradeMgr::get_Instance()->OpenCategory(0);
    ASSERT_EQ(EntryUpgradeMgr::get_Instance()->GetCount(), 2);
    TableEntryRecord* firstEntry = nullptr;
    TableEntryRecord* secondEntry = nullptr;
    ASSERT_TRUE(EntryUpgradeMgr::get_Instance()->TryGetAt(0, firstEntry));
    ASSERT_TRUE(EntryUpgradeMgr::get_Instance()->TryGetAt(1, secondEntry));
    // The bag lists the higher level first: the window opens on the level-7 entry.
    ASSERT_EQ(firstEntry->get_EnhanceLevel(), 7);
    ASSERT_TRUE(bench->Open(ItemRefineLayout::kWindowId, {ItemRefineWindow::kModeOne}));
    ItemRefineWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(ItemRefineLayout::kWindowId, window));
    RefineItemPanel* panel = window->GetItemPanel();
    EXPECT_EQ(RefineShown(panel->GetNameText()), "Storm Blade+7") << "the name with its level";
    EXPECT_EQ(RefineShown(panel->GetCell(0, 0)), "Attack");
    EXPECT_EQ(RefineShown(window->GetCostPanel()->GetRateText()), "1.5%");
    // Two entries still give eleven lines; the first shows the selected entry, the third the empty
    // frame alone.
    ASSERT_NE(window->GetList(), nullptr);
    EXPECT_EQ(window->GetList()->GetLineCount(), ItemRefineWindow::kMinimumLines);
    bench->Frames(2);
    RefineListItem* lines[3] = {};
    for (int32_t i = 0; i < window->GetList()->GetRowCount(); ++i)
        if (auto* line = window->GetList()->GetRow(i)->GetComponent<RefineListItem>(); line != nullptr && line->GetShownIndex() < 3 &&
                                                                                   line->GetShownIndex() >= 0)
            lines[line->GetShownIndex()] = line;
    ASSERT_NE(lines[0], nullptr);
    ASSERT_NE(lines[2], nullptr);
    const auto child = [](RefineListItem* line, const char* name) {
        NuvraEngine::GameObject* part = FindNamedChild(line->get_gameObject(), System::String::NewUtf8(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    };
    for (const char* part : {RefineListItem::kMarkName, RefineListItem::kIconName})
    {
        NuvraEngine::GameObject* shown = child(lines[0], part);
        NuvraEngine::GameObject* empty = child(lines[2], part);
        ASSERT_TRUE(shown != nullptr && empty != nullptr);
        EXPECT_TRUE(shown->get_activeSelf()) << part;
        EXPECT_FALSE(empty->get_activeSelf()) << part;
    }
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {RefineItemPanel::kNameName, "Attribute0/Name", ItemRefineWindow::kStateName,
                              ItemRefineWindow::kHintName, RefineCostPanel::kRateName})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    std::string error;
    // A tap on the second line (its button, below the first in the list) selects that entry.
    bench->Tap(WindowBench::kWidth * 0.5f + ItemRefineLayout::kListCentre.x * kRefineScale,
               WindowBench::kHeight * 0.5f -
                   (ItemRefineLayout::kListCentre.y + ItemRefineLayout::kListSize.y * 0.5f - 1.5f * ItemRefineLayout::kLineHeight) *
                       kRefineScale);
    bench->Frames(2);
    EXPECT_EQ(EntryUpgradeMgr::get_Instance()->GetSelectedSlot(), secondEntry->get_SlotId());
    EXPECT_EQ(RefineShown(panel->GetNameText()), "Storm Blade+4");
    const std::string png = (std::filesystem::current_path() / "window-032.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(png));
}
