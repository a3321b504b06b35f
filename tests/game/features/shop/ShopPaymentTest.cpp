// The shop's paid goods, with the payment wiring the game installs at its start: a buy of goods
// bought with money pays their charge item through the channel the pay settings file names (WeChat
// Pay here, whose native glue's stand-in answers with the outcome set), and only the payment of the
// shop's own order sends the purchase the loopback world confirms and grants. The table: a made
// payment, a failed one (the pay-failed dialog), a cancelled one (the shop as it was), then a
// second result of a paid order and a result for another order (nothing, the order named once).
#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/framework/pay/PayChannelMgr.h"
#include "game/framework/pay/PayGateMgr.h"
#include "game/framework/pay/PaySettings.h"
#include "game/framework/pay/PaySettingsFile.h"
#include "platform/kits/pay/PayKit.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/features/shop/ShopTestFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace ShopTest;

namespace
{
constexpr uint16_t kPaidGoods = 9;
constexpr uint16_t kChargeItem = 200;

class ShopPaymentTest : public ShopFixture
{
protected:
    ShopPaymentTest()
    {
        char pattern[] = "/tmp/nuvra-shop-pay-XXXXXX";
        EXPECT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        SetDocumentsFolder(folder.string());
        std::ofstream(folder / PaySettingsFile::kFileName) << "channel 3\n"
                                                              "config 3 name Gems x60\n"
                                                              "config 3 app-id wx-shop-app\n"
                                                              "config 3 merchant-id 1900000109\n"
                                                              "config 3 sign-key k3y-of-the-shop\n";
        ForgetPayments();
    }
    ~ShopPaymentTest() override
    {
        ShopMgr::SetPurchaseSink(nullptr);
        ForgetPayments();
        PaySettings::configs = {};
        PaySettings::shopChannelKind = 4;
        SetDocumentsFolder("");
        std::filesystem::remove_all(folder);
    }
    static void ForgetPayments()
    {
        PaySettingsFile::Forget();
        PayKit::Reset();
        PayChannelMgr::ResetForTests();
    }
    // Goods 7 (currency) and the paid goods 9 (cost type 2, charge item 200: 60 gems for 6).
    void OfferPaidGoods()
    {
        ShopGoodsRow paid = Goods(kPaidGoods, 2, 50, 6);
        paid.value8 = ShopMgr::kPaidCostType;
        paid.value15 = kChargeItem;
        StoreGoods({Goods(7, 1, 50, 10), paid}, {GoodsItem(50, 160)});
        auto* products = System::ArrayOf<RechargeProductRow>::New(1);
        products->At(0).Init(0);
        products->At(0).id = static_cast<uint8_t>(kChargeItem);
        products->At(0).value2 = 60;
        products->At(0).price = 6;
        DataMgr::get_Instance()->StoreDataTable78(products);
        Shop()->ArgA = 1;
        Shop()->ArgB = 1;
        Shop()->RebuildEntries();
    }
    static uint32_t Currency() { return PlayerDataMgr::get_Instance()->GetResourceAmount(1); }

    std::filesystem::path folder;
};

// The world's purchase lines (its other lines are the client reports of the payment).
std::vector<std::string> Purchases(const std::vector<std::string>& log)
{
    std::vector<std::string> purchases;
    for (const std::string& line : log)
        if (line.rfind("3/10", 0) == 0)
            purchases.push_back(line);
    return purchases;
}

std::vector<std::pair<uint16_t, int32_t>>& Confirmed()
{
    static std::vector<std::pair<uint16_t, int32_t>> confirmed;
    return confirmed;
}
} // namespace

TEST_F(ShopPaymentTest, PaidGoodsAreGrantedOnlyByTheServersConfirmationOfTheShopsOwnPayment)
{
    Confirmed().clear();
    ShopMgr::SetPurchaseSink([](uint16_t goods, int32_t quantity) { Confirmed().emplace_back(goods, quantity); });
    PlayerDataHandlers::Register();
    Connect(true);
    world->SetPaidGoods(kPaidGoods, 60);
    world->SetCurrency(500);
    ASSERT_TRUE(NetTest::PumpUntil([] { return Currency() == 500; }, 3000));
    OfferPaidGoods();
    shop->Show(nullptr);
    ASSERT_EQ(Ids(Shop()->Entries), (std::vector<uint16_t>{7, kPaidGoods}));
    PayGateMgr* gate = PayGateMgr::get_Instance();

    const struct
    {
        const char* what;
        int32_t code;
        const char* logged; // the world's line, or none: nothing was sent
        uint32_t currency;
        const char* dialogTitle;
    } cases[] = {
        {"failed", 1, nullptr, 500, "t980008"},
        {"cancelled", PayKit::kCancelled, nullptr, 500, nullptr},
        {"paid", PayKit::kPaid, "3/10 buy 9 x1: result 1, paid goods, currency 560", 560, nullptr},
    };
    int32_t started = 0;
    for (const auto& c : cases)
    {
        const size_t logged = Purchases(world->GetLog()).size();
        const size_t confirmed = Confirmed().size();
        ui->HideWindow(DialogWindow::kWindowId, true);
        PayKit::SetResultCode(c.code);
        Shop()->SelectAndBuy(1);
        EXPECT_EQ(PayKit::GetStartedCount(), ++started) << c.what;
        EXPECT_NE(PayKit::GetLastOrder().find("<total_fee>600</total_fee>"), std::string::npos) << c.what;
        EXPECT_EQ(PayKit::GetLastOrder().find("k3y-of-the-shop"), std::string::npos) << c.what;
        EXPECT_TRUE(gate->IsPayAllowed()) << c.what << ": the payment has ended";
        EXPECT_EQ(Shop()->GetPayingGoodsId(), 0) << c.what;
        if (c.logged != nullptr)
        {
            ASSERT_TRUE(NetTest::PumpUntil([&] { return Confirmed().size() > confirmed; }, 3000)) << c.what;
            EXPECT_EQ(Purchases(world->GetLog()).back(), c.logged);
            EXPECT_EQ(Confirmed().back(), (std::pair<uint16_t, int32_t>{kPaidGoods, 1}));
        }
        else
            NetTest::PumpUntil([] { return false; }, 100);
        EXPECT_EQ(Purchases(world->GetLog()).size(), logged + (c.logged != nullptr ? 1 : 0)) << c.what;
        EXPECT_EQ(Currency(), c.currency) << c.what;
        const bool dialogShown = ui->IsWindowVisible(DialogWindow::kWindowId);
        EXPECT_EQ(dialogShown, c.dialogTitle != nullptr) << c.what;
        if (c.dialogTitle != nullptr && dialogShown)
        {
            EXPECT_EQ(Text(dialog->GetTitle()), c.dialogTitle);
            EXPECT_EQ(Text(dialog->GetText()).rfind("t21247", 0), 0u) << Text(dialog->GetText());
        }
        // The shop is as it was: its list and the bag untouched by the payment itself.
        EXPECT_EQ(Ids(Shop()->Entries), (std::vector<uint16_t>{7, kPaidGoods})) << c.what;
    }

    // The paid order's result once more (late), and, while a payment of the shop's runs (its
    // native glue not answering yet), a result for an order the shop never made: nothing is sent
    // or granted, each order named in the log once; the running order's own result then is.
    const std::string paidOrder = PayChannelMgr::Get().GetWechat()->GetLastOrder().orderNo;
    const auto resultOf = [](const std::string& order) {
        return PayChannelMgr::Get().OnWechatPayResult(
            System::String::NewUtf8(PayKit::ResultJson(PayKit::kPaid, order).c_str()));
    };
    LogCapture log;
    const size_t logged = Purchases(world->GetLog()).size();
    EXPECT_FALSE(resultOf(paidOrder));
    EXPECT_FALSE(resultOf(paidOrder));
    PayKit::SetListener({});
    Shop()->SelectAndBuy(1);
    const std::string running = PayChannelMgr::Get().GetWechat()->GetPayingOrder();
    ASSERT_FALSE(running.empty());
    EXPECT_NE(running, paidOrder);
    EXPECT_EQ(Shop()->GetPayingGoodsId(), kPaidGoods);
    EXPECT_FALSE(gate->IsPayAllowed());
    EXPECT_FALSE(resultOf("NV-someone-elses"));
    EXPECT_FALSE(resultOf("NV-someone-elses"));
    NetTest::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(Purchases(world->GetLog()).size(), logged);
    EXPECT_EQ(Currency(), 560u);
    EXPECT_EQ(Shop()->GetPayingGoodsId(), kPaidGoods) << "still paying its own order";
    for (const std::string& order : {paidOrder, std::string("NV-someone-elses")})
    {
        int named = 0;
        for (const CapturedMessage& message : log.Messages())
            named += message.text.find(order) != std::string::npos ? 1 : 0;
        EXPECT_EQ(named, 1) << order;
    }
    EXPECT_TRUE(resultOf(running));
    ASSERT_TRUE(NetTest::PumpUntil([] { return Currency() == 620; }, 3000));
    EXPECT_EQ(Purchases(world->GetLog()).size(), logged + 1);
    EXPECT_TRUE(gate->IsPayAllowed());
}

// The channel the file names is the one a paid goods is bought through: with Alipay the signed
// order goes to the payment service, whose answer reaches the operator's server and not the game:
// the shop sends nothing and the gate is open again.
TEST_F(ShopPaymentTest, WithAlipayThePaidGoodsOrderGoesToTheServiceAndTheShopSendsNothing)
{
    std::ofstream(folder / PaySettingsFile::kFileName) << "channel 4\n"
                                                          "config 7 app-id demo-app\n"
                                                          "config 7 partner-id 2088000000000200\n"
                                                          "alipay sign-type RSA2\n";
    Connect(true);
    OfferPaidGoods();
    shop->Show(nullptr);
    Shop()->SelectAndBuy(1);
    NetTest::PumpUntil([] { return false; }, 100);
    EXPECT_EQ(PaySettings::shopChannelKind, 4);
    EXPECT_EQ(PayChannelMgr::Get().GetCurrentKind(), PayChannelMgr::kAlipayKind);
    EXPECT_EQ(PayKit::GetStartedCount(), 0);
    EXPECT_TRUE(PayGateMgr::get_Instance()->IsPayAllowed());
    EXPECT_EQ(Shop()->GetPayingGoodsId(), 0);
    EXPECT_TRUE(Purchases(world->GetLog()).empty());
}
