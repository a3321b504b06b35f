// Window 134 on the window bench at 1136 x 640 through the OpenGL ES device, over the shipped menu
// rows (the first carrying a reward row of two items): the first category shown on open (its
// entries' names in the list's lines, the current one's name and description in the details, its
// two items' names and amounts in the sub-list's item lines, the highlight under the first tab,
// both panels moved 150 to the right), the tab labels, and a tap on the second tab (whose entry
// has no items: no item line left) and then on its second entry line showing those. Written as
// "window-134.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/featuremenu/ItemListCell.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/featuremenu/EntryCatalogWindow.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/rewards/RewardRowFixture.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/tables/FeatureMenuTableFile.h"
#include "tools/windows/EntryCatalogLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
class EntryCatalogFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    EntryCatalogFrameGLESTest() : WindowBenchFrameFixture(EntryCatalogLayout::kWindowId)
    {
        FeatureMenuMgr::DestroyInstance();
        BadgeCheckRegistry::ResetForTests();
    }
    ~EntryCatalogFrameGLESTest() override
    {
        FeatureMenuMgr::DestroyInstance();
        BadgeCheckRegistry::ResetForTests();
    }
};

// Canvas points to window points (the scaler matches the 960-wide reference on this screen).
constexpr float kCatalogScale = WindowBench::kWidth / 960.0f;

float CatalogPointX(float x) { return WindowBench::kWidth * 0.5f + x * kCatalogScale; }
float CatalogPointY(float y) { return WindowBench::kHeight * 0.5f - y * kCatalogScale; }
std::string CatalogShown(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }

// The first entry's reward row: items 41 and 42 (their names' texts 934301, 934302).
constexpr uint16_t kCatalogRewardRow = 40;
constexpr uint32_t kCatalogItemNames = 934300;

void StoreCatalogItems()
{
    auto* items = System::ArrayOf<ItemRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = static_cast<uint16_t>(41 + i);
        items->At(i).type = 7;
        items->At(i).grade = 2;
        items->At(i).nameText = kCatalogItemNames + 1 + static_cast<uint32_t>(i);
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    StoreRewardRows({{kCatalogRewardRow, {{41, 30}, {42, 12}}}});
}

// "name xamount" of every shown item line of the list, sorted.
std::vector<std::string> ShownItemLines(LoopScrollList* list)
{
    std::vector<std::string> lines;
    for (ItemListCell* cell : *list->get_gameObject()->GetComponentsInChildren<ItemListCell>())
        if (cell->get_gameObject()->get_activeInHierarchy())
            lines.push_back(CatalogShown(cell->GetDisplay()->name) + " x" + CatalogShown(cell->GetDisplay()->amount));
    std::sort(lines.begin(), lines.end());
    return lines;
}
} // namespace

TEST_F(EntryCatalogFrameGLESTest, TheCatalogShowsItsTabsEntriesAndTheCurrentEntrysDetails)
{
    using L = EntryCatalogLayout;
    RegisterFeatureMenuClasses();
    std::vector<std::pair<uint32_t, std::u16string>> texts = EntryCatalogTextRows();
    for (auto& row : FeatureMenuDemoTextRows())
        texts.push_back(std::move(row));
    texts.emplace_back(kCatalogItemNames + 1, u"Ember Shard");
    texts.emplace_back(kCatalogItemNames + 2, u"Tide Pearl");
    StartWith(EntryCatalogWindowLayout(), texts);
    PlayerDataMgr::get_Instance()->SetMainLevel(1);
    StoreCatalogItems();
    std::vector<FeatureMenuRow> rows = FeatureMenuDemoRows();
    rows[0].rewardRowId = kCatalogRewardRow;
    auto* array = System::ArrayOf<FeatureMenuRow>::New(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        array->At(static_cast<int32_t>(i)) = rows[i];
    EntryCatalogMgr* menu = EntryCatalogMgr::get_Instance();
    menu->LoadEntries(array);
    menu->SortCategories();

    ASSERT_TRUE(bench->Open(L::kWindowId));
    EntryCatalogWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(L::kWindowId, window));
    ASSERT_EQ(window->GetTabCount(), L::kTabCount);
    // The tab labels are the prefab's own texts.
    auto* bar = window->get_gameObject()->GetComponentInChildren<TabGroup>();
    ASSERT_NE(bar, nullptr);
    for (int32_t i = 0; i < L::kTabCount; ++i)
        bar->SetTabLabel(i, TextUtil::GetText(L::kTabTexts[i]));
    bench->Frames(90);

    EXPECT_EQ(CatalogShown(window->GetNameText()), "Refill Counter");
    EXPECT_EQ(CatalogShown(window->GetDescriptionText()), "Refills your energy over time.");
    EXPECT_EQ(window->GetEntryList()->GetLineCount(), 3) << "two open entries and one line more";
    EXPECT_FLOAT_EQ(window->GetEntryPanel()->get_anchoredPosition().x, L::kEntryPanelCentre.x + 150.0f);
    EXPECT_FLOAT_EQ(window->GetSubPanel()->get_anchoredPosition().x, L::kSubPanelCentre.x + 150.0f);
    EXPECT_FLOAT_EQ(window->GetHighlight()->get_rectTransform()->get_anchoredPosition().x, -L::kTabStep)
        << "the highlight's move ended on the first tab";
    ASSERT_TRUE(bench->Draw());
    ASSERT_NE(window->GetSubList(), nullptr);
    EXPECT_EQ(window->GetSubList()->GetLineCount(), 2) << "the entry's two items";
    EXPECT_EQ(ShownItemLines(window->GetSubList()), (std::vector<std::string>{"Ember Shard x30", "Tide Pearl x12"}));
    for (const char* label : {EntryCatalogWindow::kEntryNameName, EntryCatalogWindow::kDescriptionName, "Tab0/Label",
                              "Tab1/Label", "Tab2/Label", "Name", L::kItemNameName, L::kItemAmountName})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    std::string error;
    const std::string png = (std::filesystem::current_path() / "window-134.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(png));

    // The second tab: category 1, its first entry; the panels move again.
    bench->Tap(CatalogPointX(L::kTabBarCentre.x), CatalogPointY(L::kTabBarCentre.y));
    bench->Frames(2);
    EXPECT_EQ(menu->GetSelectedCategoryIndex(), 1);
    EXPECT_EQ(CatalogShown(window->GetNameText()), "Twin Marks");
    EXPECT_EQ(window->GetSubList()->GetLineCount(), 0);
    EXPECT_EQ(ShownItemLines(window->GetSubList()), std::vector<std::string>{}) << "an entry without items";
    const float entryX = L::kEntryPanelCentre.x + 300.0f;
    EXPECT_FLOAT_EQ(window->GetEntryPanel()->get_anchoredPosition().x, entryX);
    // Its second line (below the first at the list's top) selects the second entry.
    bench->Tap(CatalogPointX(entryX),
               CatalogPointY(L::kEntryPanelCentre.y + L::kEntryListSize.y * 0.5f - 1.5f * L::kLineHeight));
    bench->Frames(2);
    EXPECT_EQ(CatalogShown(window->GetNameText()), "Pair Ledger");
    EXPECT_EQ(menu->GetSelectedEntry()->GetPosition(), 1);
}
