// Window 134 on the window bench at 1136 x 640 through the OpenGL ES device, over the shipped menu
// rows: the first category shown on open (its entries' names in the list's lines, the current
// one's name and description in the details, the highlight under the first tab, both panels
// moved 150 to the right), the tab labels, and a tap on the second tab and then on its second
// entry line showing those. Written as "window-134.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/badges/BadgeCheckRegistry.h"
#include "game/features/featuremenu/EntryCatalogWindow.h"
#include "game/features/featuremenu/FeatureMenuMgr.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/TabGroup.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/tables/FeatureMenuTableFile.h"
#include "tools/windows/EntryCatalogLayouts.h"
#include "tools/windows/bench/WindowBench.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
} // namespace

TEST_F(EntryCatalogFrameGLESTest, TheCatalogShowsItsTabsEntriesAndTheCurrentEntrysDetails)
{
    using L = EntryCatalogLayout;
    RegisterFeatureMenuClasses();
    std::vector<std::pair<uint32_t, std::u16string>> texts = EntryCatalogTextRows();
    for (auto& row : FeatureMenuDemoTextRows())
        texts.push_back(std::move(row));
    StartWith(EntryCatalogWindowLayout(), texts);
    PlayerDataMgr::get_Instance()->SetMainLevel(1);
    const std::vector<FeatureMenuRow> rows = FeatureMenuDemoRows();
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
    for (const char* label : {EntryCatalogWindow::kEntryNameName, EntryCatalogWindow::kDescriptionName, "Tab0/Label",
                              "Tab1/Label", "Tab2/Label", "Name"})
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
    const float entryX = L::kEntryPanelCentre.x + 300.0f;
    EXPECT_FLOAT_EQ(window->GetEntryPanel()->get_anchoredPosition().x, entryX);
    // Its second line (below the first at the list's top) selects the second entry.
    bench->Tap(CatalogPointX(entryX),
               CatalogPointY(L::kEntryPanelCentre.y + L::kEntryListSize.y * 0.5f - 1.5f * L::kLineHeight));
    bench->Frames(2);
    EXPECT_EQ(CatalogShown(window->GetNameText()), "Pair Ledger");
    EXPECT_EQ(menu->GetSelectedEntry()->GetPosition(), 1);
}
