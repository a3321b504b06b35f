// Window 80's pages of the trade-in shops (kinds 2, 255 and 3): the page chosen by the shown
// kind and kept, the show's long argument form, entering the list mode, the mode buttons (the
// trade-in opens window 71 and the switch panel), the pick texts, and a sale confirmed on the
// switch panel going out as 3/4 and its answer from the loopback server clearing the picks, and
// the pick-all switches of entry kinds 1 and 2.
#include "game/features/shop/views/ShopTradePages.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/features/shop/ShopTestFixture.h"

#include <algorithm>

using namespace ShopTest;

namespace
{
// Window 71 as far as the shop sees it: shown and hidden.
class TradeBagWindow final : public WindowBase
{
public:
    static void RegisterClass(Runtime::ClassBuilder<TradeBagWindow>&) {}
};

class ShopTradePageTest : public ShopFixture
{
protected:
    ShopTradePageTest()
    {
        RegisterShopViewClasses();
        static const bool registered = [] {
            Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
            Runtime::RegisterClass<TradeBagWindow, WindowBase>(image, "", "TradeBagWindow");
            return true;
        }();
        (void)registered;
        texts.formats[ShopTradePage::kWorthText] = " %112&0%";
        texts.formats[ShopTradePage::kCountText] = " %112&0%";
        Register<TradeBagWindow>(ShopWindow::kBagWindowId);
        PlayerDataMgr::get_Instance()->SetResourceAmount(ShopTradePage::kMoneyItem, 1234);
    }
    void ShowShop(std::vector<int32_t> args)
    {
        auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
        for (size_t i = 0; i < args.size(); ++i)
            array->At(static_cast<int32_t>(i)) = args[i];
        shop->Show(array);
    }
    ShopTradePage* Page() const { return dynamic_cast<ShopTradePage*>(shop->GetCurrentPage()); }
    void ClickMode(const char* name) { shop->OnModeClick(NewObject(name)); }
    bool BagShown() const { return ui->IsWindowVisible(ShopWindow::kBagWindowId); }
    static std::vector<TableEntryRecord*> Pick(int32_t count)
    {
        std::vector<TableEntryRecord*> picked;
        for (int32_t i = 0; i < count; ++i)
        {
            picked.push_back(TableEntryRecord::FromRow(50, 1));
            picked.back()->set_Selection(1);
            BagMgr::get_Instance()->GetSelection()->Add(picked.back());
        }
        return picked;
    }
};
} // namespace

TEST_F(ShopTradePageTest, EachKindHasItsPageMadeOnceAndKindsWithoutOneKeepTheCurrent)
{
    ShowShop({3, 0, 0});
    ShopPage* kind3 = shop->GetCurrentPage();
    EXPECT_NE(dynamic_cast<ShopKind3Page*>(kind3), nullptr);
    ShowShop({5, 0, 0});
    EXPECT_EQ(shop->GetCurrentPage(), kind3);
    EXPECT_EQ(Shop()->PageKind, 5);
    ShowShop({2, 0, 0});
    ShopPage* kind2 = shop->GetCurrentPage();
    EXPECT_NE(dynamic_cast<ShopKind2Page*>(kind2), nullptr);
    ShowShop({255, 0, 0});
    EXPECT_NE(dynamic_cast<ShopKind255Page*>(shop->GetCurrentPage()), nullptr);
    ShowShop({2, 0, 0});
    EXPECT_EQ(shop->GetCurrentPage(), kind2) << "kept for the window's life";
}

TEST_F(ShopTradePageTest, EnteringShowsTheListMode)
{
    struct Case
    {
        int32_t kind, listMode;
    };
    for (const Case& c : {Case{2, 31}, Case{255, 31}, Case{3, 32}})
    {
        SCOPED_TRACE(c.kind);
        Shop()->ArgA = 0;
        ShowShop({c.kind, 7, 1});
        EXPECT_EQ(Page()->GetMode(), c.listMode);
        EXPECT_EQ(Page()->get_Mode(), c.listMode);
        EXPECT_EQ(Shop()->ArgA, c.listMode) << "the list mode names the goods";
        EXPECT_EQ(Shop()->ArgB, 1);
        EXPECT_EQ(shop->GetSections(), ShopTradePage::kListMask);
        EXPECT_TRUE(shop->IsSectionShown(ShopSection::IconPanel));
        EXPECT_FALSE(shop->IsSectionShown(ShopSection::SwitchPanel));
        EXPECT_EQ(shop->GetHighlightedTab(), 0);
        EXPECT_EQ(Text(shop->GetHeaderTitle()), "t20441");
        EXPECT_EQ(Text(shop->GetIconText()), "t20444");
        EXPECT_EQ((std::vector<int32_t>{shop->GetTabLabel(0), shop->GetTabLabel(1), shop->GetTabLabel(2), shop->GetTabLabel(3)}),
                  (std::vector<int32_t>{20005, 20443, 0, 0}));
        EXPECT_EQ(shop->GetCurrencyIcon(0), 0);
        EXPECT_EQ(shop->GetCurrencyIcon(1), 3);
        EXPECT_EQ(shop->GetCurrencyAmount(1), 1234u);
        EXPECT_TRUE(shop->IsOptionShown(0));
        EXPECT_FALSE(shop->IsOptionShown(1));
        EXPECT_EQ(shop->GetOptionItem(0), 3);
        EXPECT_EQ(shop->GetListCount(), 2) << "no goods: the two items under the list header";
        EXPECT_FALSE(BagShown());
    }
}

TEST_F(ShopTradePageTest, TheModeButtonsSwitchToTheTradeInAndBack)
{
    ShowShop({2, 0, 0});
    const int32_t scrolls = shop->GetScrollsToTop();
    ClickMode("Tab0"); // the mode shown: nothing
    EXPECT_EQ(shop->GetScrollsToTop(), scrolls);
    ClickMode("Tab1");
    EXPECT_EQ(Page()->GetMode(), 32);
    EXPECT_EQ(shop->GetSections(), ShopTradePage::kTradeMask);
    EXPECT_TRUE(shop->IsSectionShown(ShopSection::SwitchPanel));
    EXPECT_FALSE(shop->IsSectionShown(ShopSection::ListArea));
    EXPECT_EQ(shop->GetHighlightedTab(), 1);
    EXPECT_EQ(Shop()->ArgA, 31) << "only the list mode names the goods";
    EXPECT_EQ(Text(shop->GetSwitchPanelTitle()), "t20446");
    EXPECT_EQ(Text(shop->GetOptionText(0)), "-");
    EXPECT_EQ(Text(shop->GetSwitchNote()), "t20831 -");
    EXPECT_TRUE(BagShown()) << "the bag window opens beside the shop";
    // A show that keeps the state keeps the trade-in.
    Shop()->KeepState = true;
    ShowShop({2, 0, 0});
    EXPECT_EQ(Page()->GetMode(), 32);
    Shop()->KeepState = false;
    ClickMode("Tab0");
    EXPECT_EQ(Page()->GetMode(), 31);
    EXPECT_EQ(shop->GetSections(), ShopTradePage::kListMask);
    EXPECT_FALSE(BagShown()) << "back to the list: the bag window's picker closed";
    // The home control of the trade-in hides window 71 and lets a new sale go.
    ClickMode("Tab1");
    Shop()->BatchPending = true;
    shop->OnHome();
    EXPECT_FALSE(BagShown());
    EXPECT_FALSE(Shop()->BatchPending);
    // Leaving the shop drops the picks and hides the bag window with it.
    ShowShop({2, 0, 0});
    ClickMode("Tab1");
    Pick(1);
    shop->OnBack();
    EXPECT_EQ(BagMgr::get_Instance()->GetSelection()->GetCount(), 0);
    EXPECT_FALSE(BagShown());
    ClickMode("Tab0");
    ClickMode("Tab1");
    shop->OnVisible(false);
    EXPECT_FALSE(BagShown());
}

TEST_F(ShopTradePageTest, TheLongArgumentFormGivesTheMode)
{
    struct Case
    {
        int32_t flag, mode, expectedMode;
    };
    // Flag 0 and the largest 32-bit value are the short form; a mode byte that is neither mode
    // leaves the page in none.
    for (const Case& c : {Case{1, 32, 32}, Case{1, 31, 31}, Case{0, 32, 31}, Case{2147483647, 32, 31}, Case{1, 1, 0}})
    {
        SCOPED_TRACE(std::to_string(c.flag) + " " + std::to_string(c.mode));
        ShowShop({2, 0, 0});
        ShowShop({2, 0, 0, c.flag, 0, c.mode});
        EXPECT_EQ(Page()->GetMode(), c.expectedMode);
        EXPECT_FALSE(Shop()->ArgFlag) << "taken by the page";
        if (BagShown())
            ui->HideWindow(ShopWindow::kBagWindowId, true);
    }
}

TEST_F(ShopTradePageTest, ThePickTextsShowTheWorthAndTheCount)
{
    struct Case
    {
        int32_t kind, picks;
        const char* worth;
        const char* count;
    };
    for (const Case& c : {Case{2, 0, "t20542 0", "t20831 0"}, Case{2, 2, "t20542 0", "t20831 2"},
                          Case{3, 1, "0", "t20831 1"}})
    {
        SCOPED_TRACE(c.kind);
        BagMgr::get_Instance()->ClearSelection();
        ShowShop({c.kind, 0, 0});
        ClickMode("Tab1");
        Pick(c.picks);
        shop->NotifyPicksChanged();
        EXPECT_EQ(Text(shop->GetOptionText(0)), c.worth);
        EXPECT_EQ(Text(shop->GetSwitchNote()), c.count);
        ClickMode("Tab0");
    }
}

TEST_F(ShopTradePageTest, AConfirmedSaleGoesToTheServerAndItsAnswerClearsThePicks)
{
    Connect(false);
    ShopMgr::RegisterHandlers();
    ShowShop({2, 0, 0});
    ClickMode("Tab1");
    Pick(2);
    shop->NotifyPicksChanged();
    EXPECT_EQ(Text(shop->GetSwitchNote()), "t20831 2");
    shop->PressSwitch(ShopSwitch::Switch4);
    auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->subtype, ShopMgr::kSellSubtype);
    EXPECT_EQ(frame->body.size(), 1u + 2 * 5);
    shop->PressSwitch(ShopSwitch::Switch4); // until the answer: nothing more
    EXPECT_FALSE(server.ReadFrame(200));
    ASSERT_TRUE(server.SendFrame(3, 4, {1}));
    ASSERT_TRUE(NetTest::PumpUntil([] { return !Tips().empty(); }, 3000));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t20456t20542 0"}));
    EXPECT_EQ(BagMgr::get_Instance()->GetSelection()->GetCount(), 0);
    EXPECT_EQ(Text(shop->GetSwitchNote()), "t20831 0");
    EXPECT_FALSE(Shop()->BatchPending);
    // The clear switch empties the picks and tells the page.
    Pick(1);
    shop->SetSwitchSelected(ShopSwitch::Switch0, true);
    shop->PressSwitch(ShopSwitch::Switch3);
    EXPECT_EQ(BagMgr::get_Instance()->GetSelection()->GetCount(), 0);
    EXPECT_FALSE(shop->IsSwitchSelected(ShopSwitch::Switch0));
}

TEST_F(ShopTradePageTest, ThePickAllSwitchesPickEveryOwnedEntryOfTheirKind)
{
    // Kind 1 in grades 1 and 2, kind 2 and kind 3 in grade 1.
    StoreGoods({}, {ItemFixtures::Row(601, 1, 1), ItemFixtures::Row(602, 1, 2), ItemFixtures::Row(603, 2),
                    ItemFixtures::Row(604, 3)});
    BagMgr* bag = BagMgr::get_Instance();
    for (uint16_t id : {601, 602, 603, 604})
        bag->CreateAndPut(ItemFixtures::Slot(id), static_cast<uint16_t>(id - 600));
    auto picked = [bag] {
        std::vector<uint16_t> ids;
        for (int32_t i = 0; i < bag->GetSelection()->GetCount(); ++i)
            ids.push_back(bag->GetSelection()->Get(i)->get_Id());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    ShowShop({2, 0, 0});
    ClickMode("Tab1");
    shop->PressSwitch(ShopSwitch::Switch1);
    EXPECT_EQ(picked(), (std::vector<uint16_t>{601, 602}));
    EXPECT_TRUE(shop->IsSwitchSelected(ShopSwitch::Switch1));
    shop->PressSwitch(ShopSwitch::Switch0);
    EXPECT_EQ(picked(), (std::vector<uint16_t>{601, 602, 603}));
    EXPECT_TRUE(shop->IsSwitchSelected(ShopSwitch::Switch0));
    // Off again: the picks of the grade its kind's first entry has go (grade 2 comes first).
    shop->PressSwitch(ShopSwitch::Switch1);
    EXPECT_EQ(picked(), (std::vector<uint16_t>{601, 603}));
    EXPECT_FALSE(shop->IsSwitchSelected(ShopSwitch::Switch1));
    // A kind the bag no longer holds: the picks and the switch as they were (the bag's tip).
    bag->Remove(3);
    shop->PressSwitch(ShopSwitch::Switch0);
    EXPECT_EQ(picked(), (std::vector<uint16_t>{601, 603}));
    EXPECT_TRUE(shop->IsSwitchSelected(ShopSwitch::Switch0));
}
