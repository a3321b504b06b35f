// Window 74 on the window bench at 1136 x 640: the market's prefab shipped with the bench's
// layouts, the window opened by id on its sell page with one listing of the player's (its line's
// item cell shown, the empty slots' hidden), drawn
// through the OpenGL ES device and written as "window-074.png"; the title, the two category labels
// the sell page names, the slot count and the money are found by the pixels of their text colour
// inside their rectangles, the third category button is hidden. On the buy page the category
// tree's lines show the three kinds ("window-074-buy.png").
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/framework/TextUtil.h"
#include "game/ui/RowHighlight.h"
#include "game/ui/UIMgr.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketWindow.h"
#include "game/features/market/views/MarketListingRow.h"
#include "game/features/market/views/OptionLineCell.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/ui/LoopScrollList.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/WindowBenchFrameFixture.h"
#include "tools/windows/MarketPrefabs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
constexpr uint32_t kWeaponsText = 20194;
constexpr uint32_t kEquipmentText = 20127;
constexpr uint32_t kMaterialsText = 20474;

class MarketWindowFrameGLESTest : public WindowBenchFrameFixture
{
protected:
    MarketWindowFrameGLESTest() : WindowBenchFrameFixture(MarketWindow::kWindowId)
    {
        MarketMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    ~MarketWindowFrameGLESTest() override
    {
        TextUtil::SetValueResolver(nullptr);
        MarketMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    // The bench started, the wait window of the market's requests standing in.
    bool StartWithWaitWindow(const WindowBenchFixtures& fixtures, std::string& error)
    {
        if (!bench->Start(fixtures, error))
            return false;
        NuvraEngine::GameObject* standIn = NewObject("WaitStandIn");
        standIn->SetActive(false);
        return bench->GetUI()->RegisterWindow(3, standIn->AddComponent<WindowBase>());
    }
    static std::string TextOf(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }

};
} // namespace

TEST_F(MarketWindowFrameGLESTest, TheSellPageShowsItsTitleCategoriesSlotCountAndMoney)
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(MarketWindowPrefab());
    fixtures.texts.push_back({MarketWindow::kSellTitleText, u"Sell Goods"});
    fixtures.texts.push_back({kEquipmentText, u"Gear"});
    fixtures.texts.push_back({kMaterialsText, u"Materials"});
    fixtures.texts.push_back({MarketWindow::kSlotCountText, u"Slots %112&0%/%112&1%"});
    fixtures.texts.push_back({TableEntryRecord::kCountText, u"x{0}"});
    std::string error;
    ASSERT_TRUE(StartWithWaitWindow(fixtures, error)) << error;
    PlaceholderValues::Install();
    PlayerDataMgr::get_Instance()->SetResourceAmount(MarketMgr::kCurrencyKind, 4820);
    // The listing's goods: five of a stack kind the item table holds.
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 302;
    items->At(0).type = 116;
    items->At(0).grade = 2;
    items->At(0).value8 = 99;
    DataMgr::get_Instance()->StoreItemRows(items);
    MarketListing own{};
    own.listingId = 77;
    own.goods.id = 302;
    own.goods.byteA = 5;
    MarketMgr::get_Instance()->SetOwnListing(0, own);

    ASSERT_TRUE(bench->Open(MarketWindow::kWindowId, {MarketWindow::kSellPage}));
    MarketWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(MarketWindow::kWindowId, window));
    bench->Frames(2);
    EXPECT_EQ(TextOf(window->titleText), "Sell Goods");
    EXPECT_EQ(TextOf(window->slotCountText), "Slots 1/1");
    EXPECT_EQ(TextOf(window->money.text), "4820");
    EXPECT_EQ(TextOf(static_cast<NuvraEngine::UI::Text*>(window->categoryButtons->At(0)->label)), "Gear");
    EXPECT_EQ(TextOf(static_cast<NuvraEngine::UI::Text*>(window->categoryButtons->At(1)->label)), "Materials");
    EXPECT_FALSE(window->categoryButtons->At(2)->button->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(window->sellPanelB->get_activeSelf());
    EXPECT_FALSE(window->buyPanelB->get_activeSelf());
    // The listing's line shows its item's cell (its own button, the amount); the free and locked
    // slots' lines hide theirs.
    LoopScrollList* slots = window->listingList;
    for (int32_t row = 0; row < slots->GetRowCount(); ++row)
    {
        auto* line = slots->GetRow(row)->GetComponent<MarketListingRow>();
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->widgets->icon, nullptr) << "row " << row;
        const int32_t slot = slots->LineOfRow(row);
        if (slot < 0 || slot >= 5)
            continue;
        EXPECT_EQ(line->widgets->iconFrame->get_activeSelf(), slot == 0) << "slot " << slot;
        EXPECT_EQ(line->widgets->iconButton->get_gameObject(), line->widgets->iconFrame);
        if (slot != 0)
            continue;
        EXPECT_EQ(TextOf(line->widgets->icon->amount), "x5");
    }

    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"TitleText", "Category1Label", "Category2Label", "SlotCountText", "Money"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    // The hidden third category draws nothing: no active label of that name.
    EXPECT_EQ(bench->TextPixelsIn("Category3Label"), -1);

    const std::string png = (std::filesystem::current_path() / "window-074.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST_F(MarketWindowFrameGLESTest, TheBuyPagesCategoryTreeShowsItsKindsInItsLines)
{
    WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
    fixtures.prefabs.push_back(MarketWindowPrefab());
    fixtures.texts.push_back({kWeaponsText, u"Weapons"});
    fixtures.texts.push_back({kEquipmentText, u"Gear"});
    fixtures.texts.push_back({kMaterialsText, u"Materials"});
    std::string error;
    ASSERT_TRUE(StartWithWaitWindow(fixtures, error)) << error;
    PlayerDataMgr::get_Instance()->SetResourceAmount(MarketMgr::kCurrencyKind, 130560);
    ASSERT_TRUE(bench->Open(MarketWindow::kWindowId, {MarketWindow::kBuyPage}));
    MarketWindow* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(MarketWindow::kWindowId, window));
    bench->Frames(2);

    // The three kinds, collapsed, in the tree's first three lines; the pool's other lines hidden.
    LoopScrollList* tree = window->GetCategoryList();
    ASSERT_EQ(tree->GetLineCount(), 3);
    const char* const kinds[] = {"Weapons", "Gear", "Materials"};
    for (int32_t row = 0; row < tree->GetRowCount(); ++row)
    {
        auto* cell = tree->GetRow(row)->GetComponent<OptionLineCell>();
        ASSERT_NE(cell, nullptr);
        const int32_t line = tree->LineOfRow(row);
        EXPECT_EQ(tree->GetRow(row)->get_activeSelf(), line >= 0 && line < 3) << "row " << row;
        if (line < 0 || line >= 3)
            continue;
        EXPECT_EQ(TextOf(cell->label), kinds[line]);
        EXPECT_TRUE(cell->firstMarker->get_gameObject()->get_activeSelf());
        EXPECT_FALSE(cell->secondMarker->get_gameObject()->get_activeSelf());
    }
    EXPECT_TRUE(window->buyPanelA->get_activeSelf());
    EXPECT_EQ(TextOf(window->money.text), "130560");

    ASSERT_TRUE(bench->Draw());
    EXPECT_TRUE(bench->ExpectTextIn("CategoryLineLabel")) << bench->TextPixelsIn("CategoryLineLabel");
    EXPECT_TRUE(bench->ExpectTextIn("Money")) << bench->TextPixelsIn("Money");
    const std::string png = (std::filesystem::current_path() / "window-074-buy.png").string();
    ASSERT_TRUE(bench->WritePng(png, error)) << error;
}
