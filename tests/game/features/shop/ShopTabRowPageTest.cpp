// Window 80's one-tab-row pages (shop kinds 7 to 10): entering shows the page's mode value, its
// title, tab labels and currency, the list from the first line; the tab buttons pick the goods
// tab (a click on the shown tab still rebuilds the list); a kept state keeps the tab. Kind 4:
// its header modes take the tabs, currency and note of kinds 7, 8 and 9. Kind 6: the stock on
// the second header, its other modes leading to window 18. Kind 1: its tabs, info panel and
// markers.
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "game/features/shop/PickMgr.h"
#include "game/features/shop/views/ShopKind1Page.h"
#include "game/features/shop/views/ShopTabRowPages.h"
#include "tests/game/ui/PrefabButtonBinding.h"
#include "tests/game/features/shop/ShopTestFixture.h"

using namespace ShopTest;

namespace
{
class ShopTabRowPageTest : public ShopFixture
{
protected:
    ShopTabRowPageTest() { RegisterShopViewClasses(); }
    void ShowShop(std::vector<int32_t> args)
    {
        auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
        for (size_t i = 0; i < args.size(); ++i)
            array->At(static_cast<int32_t>(i)) = args[i];
        shop->Show(array);
    }
    ShopTabRowPage* Page() const { return dynamic_cast<ShopTabRowPage*>(shop->GetCurrentPage()); }
    // Goods rows of one shop kind and tab 1, each in its own slot.
    static void StoreGoodsOf(int32_t kind, int32_t count)
    {
        std::vector<ShopGoodsRow> rows;
        for (int32_t i = 0; i < count; ++i)
        {
            rows.push_back(Goods(static_cast<uint16_t>(100 + i), static_cast<uint8_t>(i + 1), 60, 10));
            rows.back().value2 = static_cast<uint8_t>(kind);
        }
        StoreGoods(rows, {GoodsItem(60, 160)});
    }
};
} // namespace

TEST_F(ShopTabRowPageTest, EnteringShowsThePagesModeTitleTabsAndCurrency)
{
    struct Case
    {
        int32_t kind, modeValue;
        const char* title;
        int32_t secondTab;
        uint16_t currency;
    };
    for (const Case& c : {Case{10, 14, "t210299", 38267, 43}, Case{9, 25, "t20506", 0, 27}, Case{8, 24, "t20504", 0, 28},
                          Case{7, 21, "t20503", 0, 5}})
    {
        SCOPED_TRACE(c.kind);
        StoreGoodsOf(c.modeValue, 3);
        PlayerDataMgr::get_Instance()->SetResourceAmount(static_cast<uint8_t>(c.currency), 70u + c.kind);
        shop->SetMarkerAVisible(3, true);
        shop->SetMarkerBVisible(2, true);
        ShowShop({c.kind, 0, 1});
        ASSERT_NE(Page(), nullptr);
        EXPECT_EQ(Page()->GetModeValue(), c.modeValue);
        EXPECT_EQ(Page()->get_Mode(), c.modeValue);
        EXPECT_EQ(Shop()->ArgA, c.modeValue);
        EXPECT_EQ(shop->GetHighlightedTab(), 0);
        EXPECT_EQ(shop->GetSections(), ShopTabRowPage::kSectionMask);
        EXPECT_EQ(Text(shop->GetHeaderTitle()), c.title);
        EXPECT_EQ(shop->GetTabLabel(0), 20324);
        EXPECT_EQ(shop->GetTabLabel(1), c.secondTab);
        EXPECT_EQ(shop->GetCurrencyIcon(0), 0);
        EXPECT_EQ(shop->GetCurrencyIcon(1), c.currency);
        EXPECT_EQ(shop->GetCurrencyAmount(1), 70u + c.kind);
        EXPECT_FALSE(shop->IsMarkerAVisible(3) || shop->IsMarkerBVisible(2));
        EXPECT_EQ(shop->GetListCount(), 3) << "these pages fill from the first line";
    }
    // Any other kind keeps two items under the list header.
    StoreGoodsOf(31, 3);
    ShowShop({2, 0, 1});
    EXPECT_EQ(shop->GetListCount(), 5);
}

TEST_F(ShopTabRowPageTest, TheTabButtonsPickTheGoodsTab)
{
    ShowShop({10, 0, 1});
    int32_t scrolls = shop->GetScrollsToTop();
    shop->OnModeClick(NewObject("Tab1"));
    EXPECT_EQ(shop->GetHighlightedTab(), 1);
    EXPECT_EQ(Shop()->ArgA, 15);
    EXPECT_EQ(Page()->get_Mode(), 15);
    EXPECT_EQ(Page()->GetModeValue(), 14) << "the page keeps its mode value";
    EXPECT_EQ(shop->GetScrollsToTop(), ++scrolls);
    shop->OnModeClick(NewObject("Tab1")); // the shown tab again: the list again
    EXPECT_EQ(shop->GetScrollsToTop(), ++scrolls);
    EXPECT_EQ(Shop()->ArgA, 15);
    // A kept state keeps the tab, its highlight and the goods tab; the rest is shown again.
    Shop()->KeepState = true;
    shop->SetSections(0);
    ShowShop({10, 0, 1});
    EXPECT_EQ(shop->GetHighlightedTab(), 1);
    EXPECT_EQ(Shop()->ArgA, 15);
    EXPECT_EQ(shop->GetSections(), ShopTabRowPage::kSectionMask);
    EXPECT_FALSE(Shop()->KeepState);
    // A page with one button: a click on a button it does not have changes no tab.
    ShowShop({7, 0, 1});
    shop->OnModeClick(NewObject("Tab2"));
    EXPECT_EQ(shop->GetHighlightedTab(), 0);
    EXPECT_EQ(Shop()->ArgA, 21);
}

// The prefab's buttons name the window's handlers: home and back without an argument, the tab
// and mode buttons with the clicked object; a bound mode press picks the goods tab as a direct one.
TEST_F(ShopTabRowPageTest, ThePrefabsButtonsReachTheHandlersByName)
{
    using NuvraEngine::Events::ListenerArgumentMode;
    auto bind = [&](const char* method, ListenerArgumentMode mode, NuvraEngine::GameObject* clicked) {
        return PrefabButtonBinding::Listener(shop, method, mode, 0, clicked);
    };
    auto* button = NewObject("Pressed")->AddComponent<NuvraEngine::UI::Button>();
    for (const char* method : {"OnHome", "OnBack"})
        EXPECT_NE(button->get_onClick()->FindListenerMethod(bind(method, ListenerArgumentMode::NoArgument, nullptr)), nullptr)
            << method;
    for (const char* method : {"OnTabClick", "OnModeClick"})
        EXPECT_NE(button->get_onClick()->FindListenerMethod(bind(method, ListenerArgumentMode::ObjectArgument, NewObject("Tab0"))),
                  nullptr)
            << method;

    ShowShop({10, 0, 1});
    auto* pressed = NewObject("Tab1")->AddComponent<NuvraEngine::UI::Button>();
    pressed->get_onClick()->GetPersistentListeners()->AddListener(
        bind("OnModeClick", ListenerArgumentMode::ObjectArgument, pressed->get_gameObject()));
    pressed->get_onClick()->OnAfterDeserialize();
    pressed->get_onClick()->Invoke();
    EXPECT_EQ(shop->GetHighlightedTab(), 1);
    EXPECT_EQ(Shop()->ArgA, 15);
}

TEST_F(ShopTabRowPageTest, KindFoursModesTakeTheTabsCurrencyAndNoteOfKindsSevenToNine)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetResourceAmount(5, 11);
    player->SetResourceAmount(28, 22);
    player->SetResourceAmount(27, 33);
    StoreGoodsOf(21, 3);
    ShowShop({4, 0, 1});
    auto* page = dynamic_cast<ShopKind4Page*>(shop->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetModeValue(), 0);
    EXPECT_EQ(shop->GetHighlightedHeaderLabel(), 0);
    EXPECT_EQ(shop->GetSections(), ShopKind4Page::kSectionMask);
    for (int32_t i = 0; i < ShopWindow::kHeaderLabelCount; ++i)
        EXPECT_EQ(shop->GetHeaderLabel(i), ShopKind4Page::kModeLabels[i]) << i;
    EXPECT_EQ(shop->GetTabLabel(0), 20324);
    EXPECT_EQ(shop->GetHighlightedTab(), 0);
    EXPECT_EQ(Shop()->ArgA, 21);
    EXPECT_EQ(shop->GetCurrencyIcon(1), 5);
    EXPECT_EQ(shop->GetCurrencyAmount(1), 11u);
    EXPECT_EQ(Text(shop->GetNoteText()), "t20508");
    EXPECT_EQ(shop->GetListCount(), 5) << "kind 4's list starts under the list header";

    // Each other mode: its tab enumeration's first tab, currency, amount and note; the list again.
    struct Case
    {
        const char* label;
        int32_t mode, member;
        uint16_t currency;
        uint32_t amount;
        const char* note;
    };
    for (const Case& c : {Case{"Tab1", 1, 24, 28, 22, "t20509"}, Case{"Tab2", 2, 25, 27, 33, "t20511"}, Case{"Tab0", 0, 21, 5, 11, "t20508"}})
    {
        const int32_t scrolls = shop->GetScrollsToTop();
        shop->OnTabClick(NewObject(c.label));
        EXPECT_EQ(page->GetModeValue(), c.mode) << c.label;
        EXPECT_EQ(shop->GetHighlightedHeaderLabel(), c.mode) << c.label;
        EXPECT_EQ(Shop()->ArgA, c.member) << c.label;
        EXPECT_EQ(page->get_Mode(), c.member) << c.label;
        EXPECT_EQ(shop->GetCurrencyIcon(1), c.currency) << c.label;
        EXPECT_EQ(shop->GetCurrencyAmount(1), c.amount) << c.label;
        EXPECT_EQ(Text(shop->GetNoteText()), c.note) << c.label;
        EXPECT_EQ(shop->GetScrollsToTop(), scrolls + 1) << c.label;
    }
    // The current mode's label again does nothing.
    const int32_t scrolls = shop->GetScrollsToTop();
    Shop()->ArgA = 0;
    shop->OnTabClick(NewObject("Tab0"));
    EXPECT_EQ(shop->GetScrollsToTop(), scrolls);
    EXPECT_EQ(Shop()->ArgA, 0);

    // A show in another kind and back to 4 starts at mode 0 again unless the state is kept.
    shop->OnTabClick(NewObject("Tab2"));
    ShowShop({7, 0, 1});
    Shop()->KeepState = true;
    ShowShop({4, 0, 1});
    EXPECT_EQ(page->GetModeValue(), 2);
    ShowShop({4, 0, 1});
    EXPECT_EQ(page->GetModeValue(), 0);
    EXPECT_EQ(Text(shop->GetNoteText()), "t20508");
}

TEST_F(ShopTabRowPageTest, KindSixShowsTheStockOnTheSecondHeaderAndItsOtherModesOpenWindow18)
{
    Connect(false);
    WindowBase* topBar = Register<WindowBase>(ShopKind6Page::kTopBarWindowId);
    WindowBase* picker = Register<WindowBase>(PickMgr::kWindowId);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 500);
    PlayerDataMgr::get_Instance()->SetResourceAmount(49, 7);
    for (uint16_t id : {301, 302, 303})
    {
        Shop()->StockIds->Add(id);
        Shop()->StockSold->Add(id == 302);
    }
    ShowShop({6, 0, 1});
    auto* page = dynamic_cast<ShopKind6Page*>(shop->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetModeValue(), 2);
    EXPECT_EQ(shop->GetHighlightedHeaderBLabel(), 2);
    EXPECT_EQ(shop->GetHighlightedHeaderLabel(), -1) << "the main header is not kind 6's";
    for (int32_t i = 0; i < ShopWindow::kHeaderLabelCount; ++i)
    {
        EXPECT_EQ(shop->GetHeaderBLabel(i), ShopKind6Page::kModeLabels[i]) << i;
        EXPECT_EQ(shop->GetHeaderLabel(i), 0) << i;
    }
    EXPECT_EQ(shop->GetHighlightedTab(), 0);
    EXPECT_EQ(shop->GetCurrencyBIcon(0), 1);
    EXPECT_EQ(shop->GetCurrencyBIcon(1), 49);
    EXPECT_EQ(shop->GetCurrencyBAmount(0), 500u);
    EXPECT_EQ(shop->GetCurrencyBAmount(1), 7u);
    EXPECT_EQ(Text(shop->GetActionText()), "t21393");
    EXPECT_EQ(shop->GetSections(), ShopKind6Page::kSectionMask);
    EXPECT_EQ(shop->GetListCount(), 5) << "the stock under the list header";
    EXPECT_TRUE(topBar->IsShown());
    // The stock is asked for once.
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/34: 01");
    ShowShop({6, 0, 1});
    EXPECT_EQ(NetTest::NextSentFrame(server), "none");

    // Mode 2 again does nothing; labels 0 and 1 leave the shop for window 18, its list kept.
    shop->OnTabClick(NewObject("Tab2"));
    EXPECT_FALSE(picker->IsShown());
    PickMgr::get_Instance()->KeepListOnOpen = false;
    shop->OnTabClick(NewObject("Tab1"));
    EXPECT_EQ(page->GetModeValue(), 1);
    EXPECT_TRUE(PickMgr::get_Instance()->KeepListOnOpen);
    EXPECT_EQ(PickMgr::get_Instance()->CurrentTab, 1);
    EXPECT_TRUE(picker->IsShown());
    // The next show of kind 6 starts at mode 2 again.
    ShowShop({6, 0, 1});
    EXPECT_EQ(page->GetModeValue(), 2);
}

// Kind 1: two header tabs with one mode button each, the info panel (progress out of 100, the
// texts, the bonus rate, the tab's note, the button to window 83), currencies 1 and 4, the list
// under its header, and the markers of the shop's two tab badges.
TEST_F(ShopTabRowPageTest, KindOnesTabsInfoPanelAndMarkers)
{
    Connect(false);
    WindowBase* rates = Register<WindowBase>(ShopKind1Page::kRateWindowId);
    texts.formats[20205] = " %112&0%/%112&1%";
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetResourceAmount(1, 70);
    player->SetResourceAmount(4, 9);
    player->SetProgressValue(35);
    // Ten goods of kind 0 on tab 22 (the first badge's list), none on tab 26.
    std::vector<ShopGoodsRow> rows;
    for (uint8_t slot = 1; slot <= 10; ++slot)
    {
        rows.push_back(Goods(static_cast<uint16_t>(100 + slot), slot, 60, 10));
        rows.back().value2 = 0;
        rows.back().value3 = 22;
    }
    StoreGoods(rows, {GoodsItem(60, 160)});
    ShowShop({1, 0, 22});
    auto* page = dynamic_cast<ShopKind1Page*>(shop->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(NetTest::NextSentFrame(server, false).rfind("4/106:", 0), 0u) << "the bonus rate asked for";
    EXPECT_EQ(page->GetTab(), 0);
    EXPECT_EQ(shop->GetHighlightedHeaderLabel(), 0);
    EXPECT_EQ(shop->GetHighlightedTab(), 0);
    EXPECT_EQ(Shop()->ArgA, 0);
    EXPECT_EQ(shop->GetSections(), ShopKind1Page::kSectionMask);
    EXPECT_EQ((std::vector<int32_t>{shop->GetHeaderLabel(0), shop->GetHeaderLabel(1), shop->GetHeaderLabel(2)}),
              (std::vector<int32_t>{20321, 20502, 0}));
    EXPECT_EQ(shop->GetTabLabel(0), 20324);
    EXPECT_EQ(shop->GetTabLabel(1), 0);
    EXPECT_EQ(shop->GetCurrencyIcon(0), 1);
    EXPECT_EQ(shop->GetCurrencyIcon(1), 4);
    EXPECT_EQ(shop->GetCurrencyAmount(0), 70u);
    EXPECT_EQ(shop->GetCurrencyAmount(1), 9u);
    EXPECT_EQ(Text(shop->GetProgressText()), "t20205 35/100");
    EXPECT_FLOAT_EQ(shop->GetProgressFill(), 0.35f);
    EXPECT_EQ(Text(shop->GetInfoText(1)), "t20323");
    EXPECT_EQ(Text(shop->GetInfoText(3)), "t38126");
    EXPECT_EQ(Text(shop->GetInfoText(4)), "t20322");
    EXPECT_EQ(Text(shop->GetInfoButtonLabel()), "t20206");
    EXPECT_EQ(shop->GetListCount(), 12) << "ten goods under the list header";
    // The first badge: marker B 2, and on tab 0 marker A 0.
    EXPECT_TRUE(shop->IsMarkerBVisible(2));
    EXPECT_TRUE(shop->IsMarkerAVisible(0));
    EXPECT_FALSE(shop->IsMarkerAVisible(1));
    shop->PressInfoButton();
    EXPECT_TRUE(rates->IsShown());

    // Tab 1: its label, its mode, its note, a list again; markers A only on tab 0.
    int32_t scrolls = shop->GetScrollsToTop();
    shop->OnTabClick(NewObject("Tab1"));
    EXPECT_EQ(page->GetTab(), 1);
    EXPECT_EQ(shop->GetHighlightedHeaderLabel(), 1);
    EXPECT_EQ(Shop()->ArgA, 1);
    EXPECT_EQ(Text(shop->GetInfoText(3)), "t38127");
    EXPECT_EQ(shop->GetScrollsToTop(), ++scrolls);
    EXPECT_TRUE(shop->IsMarkerBVisible(2));
    EXPECT_FALSE(shop->IsMarkerAVisible(0));
    shop->OnTabClick(NewObject("Tab1")); // the shown tab: nothing
    EXPECT_EQ(shop->GetScrollsToTop(), scrolls);

    // The long form gives tab and mode; a kept state keeps them.
    ShowShop({1, 0, 22, 1, 0, 0});
    EXPECT_EQ(page->GetTab(), 0);
    EXPECT_FALSE(Shop()->ArgFlag);
    shop->OnTabClick(NewObject("Tab1"));
    Shop()->KeepState = true;
    ShowShop({1, 0, 22});
    EXPECT_EQ(page->GetTab(), 1);
    EXPECT_EQ(Shop()->ArgA, 1);
    // A mode click on a tab without modes (reached by the long form) hides every section.
    ShowShop({1, 0, 22, 1, 2, 0});
    EXPECT_EQ(page->GetTab(), 2);
    shop->OnModeClick(NewObject("Tab0"));
    EXPECT_EQ(shop->GetSections(), 0);
}
