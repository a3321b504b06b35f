// Window 134 on the window bench at 1136 x 640 through the OpenGL ES device, over the shipped menu
// rows (the first carrying a reward row of two items): the first category shown on open (its
// entries' names and icons, the sprites cached under the names of their two icon numbers, in the
// list's lines, the current one's name and description in the details, its
// two items' names and amounts in the sub-list's item lines, the highlight under the first tab,
// both panels moved 150 to the right), the tab labels, and a tap on the second tab (whose entry
// has no items: no item line left) and then on its second entry line showing those. Written as
// "window-134.png".
#include "engine/gfx/camera/Camera.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/featuremenu/views/ItemListCell.h"
#include "game/features/featuremenu/views/FeatureMenuWindow.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/featuremenu/views/EntryCatalogWindow.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/features/featuremenu/views/SelectableEntryCell.h"
#include "game/lib/misc/ui/AssetNames.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/rewards/RewardRowFixture.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/tables/FeatureMenuTableFile.h"
#include "tools/windows/EntryCatalogLayouts.h"
#include "tools/ui/UISpriteSet.h"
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
        // The sprites cached by name go with the test.
        UIAssetCache::Reset();
        if (cacheHandle != 0)
            Runtime::GCHandle::Free(cacheHandle);
    }

    uint32_t cacheHandle = 0;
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

// The icons of the first two menu rows (icon group 1, ids 1 and 2) as the sprite lists cache them.
constexpr uint8_t kFirstIconColour[3] = {200, 60, 60};
constexpr uint8_t kSecondIconColour[3] = {60, 200, 60};

System::ArrayOf<NuvraEngine::Sprite*>* CacheCatalogIcons(UISpriteSet& set)
{
    auto* cached = System::ArrayOf<NuvraEngine::Sprite*>::New(2);
    const uint8_t* colours[2] = {kFirstIconColour, kSecondIconColour};
    for (int32_t i = 0; i < 2; ++i)
    {
        UISpriteSpec icon{System::String::ToUtf8(ComposeAssetName(1, 1 + i)), 16, 16};
        icon.fill = icon.edge = ColorRGBA32(colours[i][0], colours[i][1], colours[i][2], 255);
        cached->At(i) = set.Add(icon);
    }
    UIAssetCache::CacheSprites(cached);
    return cached;
}

// The frame pixel (rows bottom-up) at the centre of the line's icon.
void IconCentre(UIMgr* ui, LoopScrollList* list, int32_t line, int& x, int& y)
{
    auto* cell = list->GetRow(line)->GetComponent<SelectableEntryCell>();
    auto* corners = System::ArrayOf<NuvraEngine::Vector3>::New(4);
    static_cast<NuvraEngine::RectTransform*>(cell->GetIcon()->get_transform())->GetWorldCorners(corners);
    const NuvraEngine::Vector3 mid = (corners->At(0) + corners->At(2)) * 0.5f;
    Vector3f screen;
    static_cast<Nuvra::Camera*>(ui->GetUICamera()->GetCachedPtr())->WorldToScreenPoint(Vector3f(mid.x, mid.y, mid.z), screen);
    x = static_cast<int>(screen.x);
    y = static_cast<int>(screen.y);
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
    RegisterFeatureMenuWindowClasses();
    std::vector<std::pair<uint32_t, std::u16string>> texts = EntryCatalogTextRows();
    for (auto& row : FeatureMenuDemoTextRows())
        texts.push_back(std::move(row));
    texts.emplace_back(kCatalogItemNames + 1, u"Ember Shard");
    texts.emplace_back(kCatalogItemNames + 2, u"Tide Pearl");
    StartWith(EntryCatalogWindowLayout(), texts);
    UISpriteSet iconSet;
    cacheHandle = Runtime::GCHandle::New(CacheCatalogIcons(iconSet));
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
    // Each line's icon is the sprite named from its row's two numbers: the current line's in
    // colour 0 (white), the other's tinted by colour 45.
    const uint8_t secondTinted[3] = {36, 120, 36};
    int iconX = 0, iconY = 0;
    IconCentre(bench->GetUI(), window->GetEntryList(), 0, iconX, iconY);
    EXPECT_TRUE(bench->Near(iconX, iconY, kFirstIconColour)) << "line 0's icon at " << iconX << ", " << iconY;
    IconCentre(bench->GetUI(), window->GetEntryList(), 1, iconX, iconY);
    EXPECT_TRUE(bench->Near(iconX, iconY, secondTinted)) << "line 1's icon at " << iconX << ", " << iconY;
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
