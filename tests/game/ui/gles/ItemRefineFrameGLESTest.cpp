// Window 32 on the window bench at 1136 x 640 through the OpenGL ES device, opened by the entry
// upgrade manager on the bag's first category: the entry's name, its first attribute's name, the
// state and hint labels and the success rate of the chosen material (15 tenths: "1.5%") drawn in
// the shipped font inside their labels from the bench's text table; the entry list's lines (the
// selected entry, the empty frame past the entries) and a tap on its second line selecting that
// entry. Written as "window-032.png". The lines' item icons white without the UI sprites and the
// item's own drawn icon with them ("window-032-icons.png").
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemAppearanceTables.h"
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
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/GameSpriteLists.h"
#include "tools/windows/RefineWindowLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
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
        ItemAppearanceTables::DestroyInstance();
        UIAssetCache::Reset();
    }

    // Item 1201: kind 105, grade 2, its main attribute 12 of code 7; held at level 4 in slot 3 and
    // at level 7 in slot 4; level 8's row rates material 1 at 15 tenths. The manager's category
    // holds both entries.
    void StoreEntries()
    {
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
        EntryUpgradeMgr::get_Instance()->OpenCategory(0);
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
    StoreEntries();

    // The manager's category and selection; the bench opens the window with the manager's {1}.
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

// The entry lines' item icons drawn as a player sees them: without the UI sprites the first
// line's icon is a white untextured square the frame check reports as a missing sprite; with the
// drawn sprites cached (as the player preloads them) and the item's appearance naming its icon,
// the line shows "item_1201" in its grade's frame, the check reports no missing sprite in the
// list, and the selected entry's panel shows the same icon.
TEST_F(ItemRefineFrameGLESTest, TheEntryLinesDrawTheItemsOwnIconNotAWhiteSquare)
{
    RegisterItemRefineWindowClasses();
    RegisterEntryUpgradeClasses();
    StartWith(ItemRefineWindowLayout(), ItemRefineTextRows());
    StoreEntries();
    const ItemAppearanceRow look{ItemRefineLayout::kDemoItemId, 1, 0, {ItemRefineLayout::kDemoItemId, 0, 0}};
    const AppearanceRecord record{ItemRefineLayout::kDemoItemId, ItemRefineLayout::kDemoItemId};
    ItemAppearanceTables::get_Instance()->StoreItemAppearances(&look, 1);
    ItemAppearanceTables::get_Instance()->StoreAppearances(&record, 1);

    const auto firstLineIcon = [this]() -> NuvraEngine::UI::Image* {
        ItemRefineWindow* window = nullptr;
        if (!bench->GetUI()->TryGetWindow(ItemRefineLayout::kWindowId, window) || window->GetList() == nullptr)
            return nullptr;
        for (int32_t i = 0; i < window->GetList()->GetRowCount(); ++i)
            if (auto* line = window->GetList()->GetRow(i)->GetComponent<RefineListItem>(); line != nullptr && line->GetShownIndex() == 0)
                if (NuvraEngine::GameObject* icon =
                        FindNamedChild(line->get_gameObject(), System::String::NewUtf8(RefineListItem::kIconName)))
                    return icon->GetComponent<NuvraEngine::UI::Image>();
        return nullptr;
    };
    // The check's missing-sprite rows of the list's lines (the elements below the list).
    const auto missingRows = [this] {
        std::string missing;
        std::istringstream rows(FrameRows("window 32"));
        for (std::string row; std::getline(rows, row);)
            if (row.find("missing sprite") != std::string::npos && row.find("/List/") != std::string::npos)
                missing += row + "\n";
        return missing;
    };

    ASSERT_TRUE(bench->Open(ItemRefineLayout::kWindowId, {ItemRefineWindow::kModeOne}));
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    ASSERT_NE(firstLineIcon(), nullptr);
    EXPECT_NE(missingRows().find("/Icon at "), std::string::npos) << missingRows();

    // The drawn sprites, as the demo data's sprite writer draws them for this item.
    bench->GetUI()->HideWindow(ItemRefineLayout::kWindowId, true);
    bench->Frames(2);
    GameSpriteNumbers numbers;
    numbers.itemIcons = {ItemRefineLayout::kDemoItemId};
    UISpriteSet drawn;
    std::vector<UISpriteSpec> specs = GameSpriteSpecs(numbers);
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(int32_t(specs.size()));
    for (size_t i = 0; i < specs.size(); ++i)
        cached->At(int32_t(i)) = drawn.Add(specs[i]);
    UIAssetCache::CacheSprites(cached);
    ASSERT_TRUE(bench->Open(ItemRefineLayout::kWindowId, {ItemRefineWindow::kModeOne}));
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    NuvraEngine::UI::Image* icon = firstLineIcon();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(icon->get_sprite()));
    EXPECT_EQ(System::String::ToUtf8(icon->get_sprite()->get_name()), "item_1201");
    EXPECT_EQ(missingRows(), "");
    // The selected entry's panel shows the same icon (its override sprite).
    ItemRefineWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(ItemRefineLayout::kWindowId, window));
    NuvraEngine::GameObject* panelIcon = FindNamedChild(window->get_gameObject(), System::String::NewUtf8("ItemIcon"));
    ASSERT_NE(panelIcon, nullptr);
    NuvraEngine::Sprite* shown = panelIcon->GetComponent<NuvraEngine::UI::Image>()->get_overrideSprite();
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(shown));
    EXPECT_EQ(System::String::ToUtf8(shown->get_name()), "item_1201");
    std::string error;
    ASSERT_TRUE(bench->WritePng((std::filesystem::current_path() / "window-032-icons.png").string(), error)) << error;
}
