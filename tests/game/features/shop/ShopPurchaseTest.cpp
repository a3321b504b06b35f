// The shop's purchases: the refusals, the single-unit and quantity dialogs with their most units,
// the purchase request's bytes read at the loopback server, refused quantities and totals, and a
// purchase answered by the scripted world that redraws window 80, also behind a game server that
// repeats or reorders its frames.
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/features/shop/ShopTestFixture.h"
#include "tools/frames/FaultyGameProxy.h"

using namespace ShopTest;

namespace
{
class ShopPurchaseTest : public ShopFixture
{
protected:
    // Goods 7 (item 50 of a stackable kind) at the price, the player owning `owned` of resource 3.
    void Offer(int32_t price, uint32_t owned, uint8_t itemKind = 160, uint8_t doneTarget = 0, uint16_t counter = 0)
    {
        ShopGoodsRow row = Goods(7, 1, 50, price);
        row.value16 = doneTarget != 0 ? 3 : 0;
        row.value17 = counter;
        row.value18 = doneTarget;
        StoreGoods({row}, {GoodsItem(50, itemKind), GoodsItem(38, 160)});
        PlayerDataMgr::get_Instance()->SetResourceAmount(3, owned);
        Shop()->ArgA = 1;
        Shop()->ArgB = 1;
        Shop()->RebuildEntries();
    }
    CostDialog* Dialog() { return CostDialog::get_Instance(); }
};
} // namespace

TEST_F(ShopPurchaseTest, TheDialogFollowsWhatTheMoneyAndTheLimitAllow)
{
    struct Case
    {
        const char* name;
        int32_t price;
        uint32_t owned;
        uint8_t itemKind;
        uint8_t doneTarget;
        uint16_t counterValue;
        bool quantityDialog;
        int32_t maximum;
    };
    const Case cases[] = {
        {"affordable 1", 150, 299, 160, 0, 0, false, 0},
        {"near its limit", 10, 1000, 160, 5, 4, false, 0},
        {"single-buy kind", 10, 1000, 105, 0, 0, false, 0},
        {"stackable", 10, 1000, 160, 0, 0, true, 100},
        {"never above 255", 1, 100000, 160, 0, 0, true, 255},
        {"limit left", 10, 1000, 160, 9, 2, true, 7},
        {"free goods", 0, 0, 160, 0, 0, false, 0},
    };
    for (const Case& c : cases)
    {
        Reset();
        PlayerDataMgr::get_Instance()->SetBagCapacity(20);
        Offer(c.price, c.owned, c.itemKind, c.doneTarget, c.counterValue != 0 ? 40 : 0);
        if (c.counterValue != 0)
            PlayerDataMgr::get_Instance()->AddCounter(40, c.counterValue);
        Shop()->SelectAndBuy(0);
        EXPECT_TRUE(dialog->IsShown()) << c.name;
        EXPECT_EQ(Dialog()->IsQuantityDialog(), c.quantityDialog) << c.name;
        EXPECT_EQ(Text(dialog->GetTitle()), c.quantityDialog ? "t20501" : "t20005") << c.name;
        if (c.quantityDialog)
        {
            EXPECT_EQ(Dialog()->GetMaximum(), c.maximum) << c.name;
            EXPECT_EQ(Text(dialog->GetText()), "t36165 <color=#92E73FFF>t900050</color> " + std::to_string(c.maximum)) << c.name;
        }
        else
            EXPECT_EQ(Text(dialog->GetText()), "t21270 t900050") << c.name;
        EXPECT_EQ(Text(Dialog()->GetLine(0).amount), std::to_string(c.price)) << c.name;
        dialog->SetVisible(false);
    }
}

TEST_F(ShopPurchaseTest, RefusalsShowTheirMessageAndSendNothing)
{
    Offer(100, 50);
    Shop()->SelectAndBuy(0);
    EXPECT_EQ(PurchaseOfferMgr::get_Instance()->GetShortageKind(), 3); // not enough of resource 3
    EXPECT_FALSE(dialog->IsShown());
    ShopGoodsRow locked = Goods(7, 1, 50, 1);
    locked.value13 = 4;
    locked.value14 = 30;
    ShopGoodsRow done = Goods(8, 2, 50, 1);
    done.value16 = 2;
    done.value17 = 1;
    PlayerDataMgr::get_Instance()->SetFlagByte(0, 1);
    StoreGoods({locked, done}, {GoodsItem(50, 160)});
    Shop()->RebuildEntries();
    Shop()->SelectAndBuy(0);
    Shop()->SelectAndBuy(1);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t21150", "t28092"}));
    // A full bag offers windows 18 and 71 instead (item 38 never counts as full).
    PlayerDataMgr::get_Instance()->SetBagCapacity(0);
    Offer(10, 10);
    Shop()->SelectAndBuy(0);
    EXPECT_EQ(Text(dialog->GetTitle()), "t28097");
    EXPECT_EQ(Text(dialog->GetButtonLabel(1)), "t38142");
    EXPECT_EQ(Text(dialog->GetButtonLabel(2)), "t38143");
}

TEST_F(ShopPurchaseTest, PurchaseRequestsAndRefusedQuantities)
{
    Connect(false);
    Offer(10, 1000);
    Shop()->SelectedIndex = 0;
    Shop()->SendBuyOne();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/10: 1 7 0 1");
    // The quantity dialog's confirm button hands its quantity to the request.
    Shop()->SelectAndBuy(0);
    ASSERT_TRUE(Dialog()->IsQuantityDialog());
    Dialog()->SetQuantity(300); // kept within 1..100
    EXPECT_EQ(Dialog()->GetQuantity(), 100);
    Dialog()->SetQuantity(3);
    EXPECT_EQ(Text(Dialog()->GetLine(0).amount), "30");
    EXPECT_EQ(Text(Dialog()->GetLine(1).amount), ""); // mode 0: the first text only
    dialog->PressMessageButton(2);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/10: 1 7 0 3");
    // 256 units, none, and a total past 32 bits are refused; the next request is what arrives.
    Shop()->SendBuy(256);
    Shop()->SendBuy(0);
    Offer(1 << 30, 0);
    Shop()->SelectedIndex = 0;
    Shop()->SendBuy(4);
    Shop()->OnQuantityChanged(4);
    EXPECT_EQ(Text(Dialog()->GetLine(0).amount), "30"); // unchanged
    Shop()->SendBuy(1);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/10: 1 7 0 1");
}

TEST_F(ShopPurchaseTest, ModeOneShowsTheBonusAmountToo)
{
    Offer(250, 1000);
    Shop()->PageKind = 1;
    Shop()->SetBonusRate(100.0f); // 10 %
    PlayerDataMgr::get_Instance()->SetBonusBase(50);
    Shop()->SelectedIndex = 0;
    EXPECT_EQ(Shop()->GetBonusAmount(250), 30); // floor(300 x 0.01) x 100 x 0.1
    Shop()->OnQuantityChanged(2);
    EXPECT_EQ(Text(CostDialog::get_Instance()->GetLine(0).amount), "500");
    EXPECT_EQ(Text(CostDialog::get_Instance()->GetLine(1).amount), "50");
}

TEST_F(ShopPurchaseTest, ABuyAnsweredByTheWorldRedrawsTheShop)
{
    Connect(true);
    Offer(10, 1000);
    shop->Show(nullptr);
    Shop()->SelectedIndex = 0;
    Shop()->SendBuyOne();
    ASSERT_TRUE(NetTest::PumpUntil([this] { return shop->GetGoodsRefreshCount() == 1; }, 3000));
    EXPECT_EQ(shop->GetViewRefreshCount(), 1);
    EXPECT_EQ(world->GetLog(), (std::vector<std::string>{"3/10 buy 7 x1: result 1"}));
    // The purchase's tip; result 18 refuses the purchase.
    Packet refused = HandlerPacket(3, 10, {18});
    ShopMgr::OnBuyMessage(refused);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"t28085", "t36197"}));
}

// A timed row closing while the cost dialog is open rebuilds the list under it: the confirm buys
// the row the dialog was opened for, and nothing at all once that row has gone.
TEST_F(ShopPurchaseTest, TheConfirmBuysTheRowItsDialogWasOpenedFor)
{
    Connect(false);
    // Goods 1..6 in slot order; goods 3 (entry 2) is on sale on 1 January 2000 only.
    std::vector<ShopGoodsRow> goods;
    for (uint16_t id = 1; id <= 6; ++id)
        goods.push_back(Goods(id, static_cast<uint8_t>(id), 50, 10));
    goods[2].value20 = 3;
    goods[2].entries->At(0) = FeatureListEntry{2000, 1, 1, 0};
    goods[2].entries->At(1) = FeatureListEntry{2000, 1, 2, 0};
    StoreGoods(goods, {GoodsItem(50, 160)});
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 10); // one unit: the single-unit dialog
    Shop()->ArgA = 1;
    Shop()->ArgB = 1;
    for (const uint16_t chosen : {6, 3})
    {
        DataMgr::get_Instance()->SetServerTime(36526.5); // noon, 1 January 2000
        ASSERT_EQ(Shop()->RebuildEntries()->GetCount(), 6);
        Shop()->SelectAndBuy(chosen - 1);
        ASSERT_TRUE(dialog->IsShown()) << chosen;
        DataMgr::get_Instance()->SetServerTime(36528.0); // 3 January: goods 3 is off sale
        Shop()->RecheckEntries();
        ASSERT_EQ(Ids(Shop()->Entries), (std::vector<uint16_t>{1, 2, 4, 5, 6})) << chosen;
        dialog->PressMessageButton(2);
    }
    // Goods 6 was sent, goods 3 never: the next request is the first to arrive after it.
    Shop()->SelectedIndex = 0;
    Shop()->SendBuyOne();
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/10: 1 6 0 1");
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/10: 1 1 0 1");
}

TEST_F(ShopPurchaseTest, TheWorldChargesPricedGoodsToTheirPurseAndRefusesAShortOne)
{
    static std::vector<std::pair<uint16_t, int32_t>> s_Confirmed;
    s_Confirmed.clear();
    ShopMgr::SetPurchaseSink([](uint16_t goods, int32_t quantity) { s_Confirmed.emplace_back(goods, quantity); });
    // The sink is the shop's class-wide hook: gone again however the test ends.
    struct SinkReset
    {
        ~SinkReset() { ShopMgr::SetPurchaseSink(nullptr); }
    } sinkReset;
    PlayerDataHandlers::Register();
    Connect(true);
    Offer(10, 1000);
    world->SetShopPrice(7, 10);
    world->SetMoney(15);
    ASSERT_TRUE(NetTest::PumpUntil([] { return PlayerDataMgr::get_Instance()->GetResourceAmount(3) == 15; }, 3000));
    shop->Show(nullptr);
    Shop()->SelectedIndex = 0;
    Shop()->SendBuyOne();
    ASSERT_TRUE(NetTest::PumpUntil([this] { return shop->GetGoodsRefreshCount() == 1; }, 3000));
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(3), 5u) << "the money left comes before the result";
    Shop()->SendBuyOne();
    ASSERT_TRUE(NetTest::PumpUntil([this] { return world->GetLog().size() == 2; }, 3000));
    EXPECT_EQ(world->GetLog(), (std::vector<std::string>{"3/10 buy 7 x1: result 1, money 5", "3/10 buy 7 x1: result 0, money short"}));
    NetTest::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(shop->GetGoodsRefreshCount(), 1) << "a refused buy redraws nothing";
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(3), 5u);
    EXPECT_EQ(s_Confirmed, (std::vector<std::pair<uint16_t, int32_t>>{{7, 1}})) << "only the confirmed purchase is told";

    // Goods paid in the currency (resource 1): its amount comes as 4/100, the purchase takes its
    // price from it, the money stays.
    world->SetShopPrice(7, 4, 1);
    world->SetCurrency(6);
    ASSERT_TRUE(NetTest::PumpUntil([] { return PlayerDataMgr::get_Instance()->GetResourceAmount(1) == 6; }, 3000));
    for (size_t logged : {3u, 4u})
    {
        Shop()->SendBuyOne();
        ASSERT_TRUE(NetTest::PumpUntil([&] { return world->GetLog().size() == logged; }, 3000));
    }
    EXPECT_EQ(world->GetLog()[2], "3/10 buy 7 x1: result 1, currency 2");
    EXPECT_EQ(world->GetLog()[3], "3/10 buy 7 x1: result 0, currency short");
    NetTest::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(1), 2u);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(3), 5u);
    EXPECT_EQ(shop->GetGoodsRefreshCount(), 2);
    EXPECT_EQ(s_Confirmed.size(), 2u);
}

// The world behind the faulty proxy: every frame twice, or the frames swapped in pairs (the result
// ahead of the purse). One purchase is one confirmation, one redraw and one price paid; the
// repeated result is dropped with its line.
TEST_F(ShopPurchaseTest, BehindAFaultyServerAPurchaseIsAppliedOnce)
{
    using Fault = FaultyGameProxy::Fault;
    struct Case
    {
        const char* name;
        Fault fault;
        size_t dropped;
    };
    const Case cases[] = {{"duplicated", Fault::kDuplicate, 1}, {"reordered", Fault::kReorder, 0}};
    static std::vector<std::pair<uint16_t, int32_t>> s_Confirmed;
    ShopMgr::SetPurchaseSink([](uint16_t goods, int32_t quantity) { s_Confirmed.emplace_back(goods, quantity); });
    struct SinkReset
    {
        ~SinkReset() { ShopMgr::SetPurchaseSink(nullptr); }
    } sinkReset;
    PlayerDataHandlers::Register();
    world = std::make_unique<LoopbackGameWorld>(server, GameWorldConfig{});
    Offer(10, 1000);
    world->SetShopPrice(7, 10);
    shop->Show(nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_Confirmed.clear();
        NetClient::Close();
        FaultyGameProxy proxy;
        ASSERT_TRUE(proxy.Start(server.GetPort(), c.fault));
        const uint64_t accepted = server.GetAcceptCount();
        ASSERT_TRUE(NetTest::ConnectThrough(proxy));
        ASSERT_TRUE(server.WaitForClientAfter(accepted, 1000));
        world->SetMoney(15);
        ASSERT_TRUE(NetTest::PumpUntil([] { return PlayerDataMgr::get_Instance()->GetResourceAmount(3) == 15; }, 3000));
        const int32_t redraws = shop->GetGoodsRefreshCount();
        LogCapture log;
        Shop()->SelectedIndex = 0;
        Shop()->SendBuyOne();
        ASSERT_TRUE(NetTest::PumpUntil([&] { return shop->GetGoodsRefreshCount() > redraws; }, 3000));
        // Whatever the proxy still holds arrives before the counts are read.
        NetTest::PumpUntil([] { return false; }, 250);
        EXPECT_EQ(s_Confirmed, (std::vector<std::pair<uint16_t, int32_t>>{{7, 1}}));
        EXPECT_EQ(shop->GetGoodsRefreshCount(), redraws + 1);
        EXPECT_EQ(PlayerDataMgr::get_Instance()->GetResourceAmount(3), 5u);
        size_t dropped = 0;
        for (const CapturedMessage& message : log.Messages())
            dropped += message.text == "game server reply 3/10 answers no pending request; dropped" ? 1 : 0;
        EXPECT_EQ(dropped, c.dropped);
    }
}
