// The Alipay purchase of the game's side: trade numbers of one second differing only in their
// random tail, the time at UTC+8 in another zone, the pass-back body with empty entries, the
// report without the key, and the handler's gate and charge lookups, through the native signer
// to the payment SDK's stand-in with a key generated here.
#include "game/framework/pay/AlipayPay.h"
#include "game/framework/pay/PayGateMgr.h"
#include "game/framework/pay/PayReport.h"
#include "platform/kits/pay/PaySdks.h"
#include "tests/game/framework/pay/PayTestKeys.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
struct AlipayReport
{
    int32_t kind;
    int32_t subKind;
    std::string text;
    std::string extra;
};
// The report hook appends here, and SetUp empties it, so a size check counts the reports of a
// single test.
std::vector<AlipayReport> s_AlipayReports;

// The four pass-back values differ from one another, so a swapped field shows up in the body;
// valueB is negative so that the sign is covered too.
PayChannelSettings AlipayFixtureSettings(const std::string& key)
{
    PayChannelSettings settings;
    settings.appId = "pass-one";
    settings.merchantId = "M42";
    settings.partnerId = "2088000000000001";
    settings.sellerId = "seller@example.test";
    settings.notifyUrl = "https://notify.example.test/alipay";
    settings.valueA = 17;
    settings.valueB = -3;
    settings.signKey = key;
    return settings;
}

class AlipayPayTest : public ::testing::Test
{
protected:
    // One key serves the whole suite and must exist before the first test, since the fixtures pass
    // s_Key into their settings.
    static void SetUpTestSuite() { s_Key = MakePayTestKeyBody(); }
    void SetUp() override
    {
        s_AlipayReports.clear();
        // SetHook hands back the hook it replaces; keeping it lets TearDown restore the one that
        // was installed before.
        m_GameHook = PayReport::SetHook([](int32_t kind, int32_t subKind, const std::string& text, const std::string& extra) {
            s_AlipayReports.push_back({kind, subKind, text, extra});
        });
    }
    void TearDown() override
    {
        PayReport::SetHook(m_GameHook);
        // The gate is a singleton, so a purchase left open by a failed test would block the tests
        // after it.
        PayGateMgr::get_Instance()->EndPurchase();
        AlipayPayHandler::SetChargeLookup(nullptr);
    }
    static std::string s_Key;
    PayReport::Hook m_GameHook = nullptr;
};
std::string AlipayPayTest::s_Key;

bool InCharacterTable(char c)
{
    for (char entry : AlipayPayBase::characterTable)
        if (entry == c)
            return true;
    return false;
}
} // namespace

TEST_F(AlipayPayTest, OrdersOfOneSecondDifferInTheirTailAndReachTheSdk)
{
    AlipayPayBase pay;
    pay.Init(AlipayFixtureSettings(s_Key));
    std::string first, second;
    time_t before = 0, after = 1;
    // Both orders must fall within one second for their heads to be equal. A pair that straddles a
    // tick is built again, up to five times; starting with 0 and 1 makes the loop run at least
    // once.
    for (int attempt = 0; attempt < 5 && before != after; ++attempt)
    {
        before = std::time(nullptr);
        pay.BuildOrder("6", "ten gems");
        first = pay.GetTradeNo();
        pay.BuildOrder("6", "ten gems");
        second = pay.GetTradeNo();
        after = std::time(nullptr);
    }
    ASSERT_EQ(before, after);
    // The head is "NVA", the merchant id and 14 digits of time, 20 characters here; with the
    // random tail of 4 a trade number has 24.
    const std::string head = "NVA" "M42" + AlipayPayBase::TimeText(before);
    ASSERT_EQ(first.size(), head.size() + 4);
    EXPECT_EQ(first.substr(0, head.size()), head);
    EXPECT_EQ(second.substr(0, head.size()), head);
    EXPECT_NE(first.substr(head.size()), second.substr(head.size()));
    for (char c : first.substr(head.size()) + second.substr(head.size()))
        EXPECT_TRUE(InCharacterTable(c)) << c;

    EXPECT_EQ(pay.GetTotalFee(), "6.00");
    EXPECT_EQ(pay.GetBody(), "{\"pt1\":\"pass-one\",\"pt2\":\"M42\",\"pn1\":\"17\",\"pn2\":\"-3\"}");
    const std::string& order = AlipaySDK::defaultService().lastOrder;
    EXPECT_NE(order.find("out_trade_no=\"" + second + "\""), std::string::npos) << order;
    EXPECT_NE(order.find("total_fee=\"6.00\""), std::string::npos) << order;
    EXPECT_NE(order.find("&sign=\""), std::string::npos) << order;
    EXPECT_EQ(order.find(s_Key.substr(0, 40)), std::string::npos);
}

TEST_F(AlipayPayTest, TradeTimeIsUtcPlusEightInAnyZone)
{
    const char* old = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned; later the old pointer
    // is only compared with null, to tell an unset variable from an empty one.
    const std::string saved = old != nullptr ? old : "";
    setenv("TZ", "America/New_York", 1);
    tzset();
    // 2023-11-14 22:13:20 UTC; 17:13:20 in New York.
    EXPECT_EQ(AlipayPayBase::TimeText(1700000000), "20231115061320");
    // The epoch itself is already 08:00 at UTC+8.
    EXPECT_EQ(AlipayPayBase::TimeText(0), "19700101080000");
    AlipayPayBase pay;
    pay.Init(AlipayFixtureSettings(s_Key));
    const time_t now = std::time(nullptr);
    pay.BuildOrder("1", "s");
    // Skips the 6 characters of "NVAM42" and takes the 14 digits of the time.
    const std::string at = pay.GetTradeNo().substr(6, 14);
    // The clock may tick between reading now and building the order, so the following second is
    // accepted as well.
    EXPECT_TRUE(at == AlipayPayBase::TimeText(now) || at == AlipayPayBase::TimeText(now + 1)) << at;
    if (old != nullptr)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // Without this the C library could keep using New York's zone in later tests.
    tzset();
}

TEST_F(AlipayPayTest, EmptyPassBackEntriesAreKeptAndTheReportHoldsNoKey)
{
    PayChannelSettings settings = AlipayFixtureSettings(s_Key);
    settings.appId.clear();
    settings.merchantId.clear();
    settings.valueA = 0;
    settings.valueB = 0;
    AlipayPayBase pay;
    pay.Init(settings);
    pay.BuildOrder("30", "a \"quoted\" & joined subject");
    EXPECT_EQ(pay.GetBody(), "{\"pt1\":\"\",\"pt2\":\"\",\"pn1\":\"0\",\"pn2\":\"0\"}");
    ASSERT_EQ(s_AlipayReports.size(), 1u);
    EXPECT_EQ(s_AlipayReports[0].kind, 4);
    EXPECT_EQ(s_AlipayReports[0].subKind, 7);
    EXPECT_EQ(s_AlipayReports[0].extra, "alipay");
    EXPECT_EQ(s_AlipayReports[0].text.find(s_Key.substr(10, 24)), std::string::npos);
    // The report keeps the key's field but leaves its value empty, directly before the notify
    // address.
    EXPECT_NE(s_AlipayReports[0].text.find("&key=&notify=https://notify.example.test/alipay&trade=" + pay.GetTradeNo()),
              std::string::npos)
        << s_AlipayReports[0].text;
    // The report carries the subject raw: neither the quotes nor the ampersand are escaped.
    EXPECT_NE(s_AlipayReports[0].text.find("&subject=a \"quoted\" & joined subject&"), std::string::npos);
}

TEST_F(AlipayPayTest, HandlerPaysOnlyThroughAnOpenGateForAKnownCharge)
{
    struct Case
    {
        const char* name;
        bool gateOpen;
        int32_t chargeId;
        bool expectOrder;
    };
    // Static, so that the lookup below can use them without a capture; -1 means that the lookup
    // was not asked.
    static int32_t s_Asked = -1;
    static AlipayPayHandler* s_Handler = nullptr;
    AlipayPayHandler::SetChargeLookup([](int32_t id, ChargeRecord& record) {
        s_Asked = id;
        // While the purchase runs the gate is closed: a purchase asked for now orders nothing.
        EXPECT_FALSE(PayGateMgr::get_Instance()->IsPayAllowed());
        // Tries a second purchase from inside the first. If the gate let it through, the lookup
        // would run again and leave 7 in s_Asked, where the check after Pay expects 5.
        if (s_Handler != nullptr && id == 5)
            s_Handler->Pay(7);
        if (id != 5)
            return false;
        record.quantity = 60;
        record.price = 12;
        return true;
    });
    AlipayPayHandler handler;
    EXPECT_FALSE(handler.IsReady());
    handler.Init(AlipayFixtureSettings(s_Key));
    EXPECT_TRUE(handler.IsReady());
    EXPECT_EQ(handler.GetAppText(), "pass-one");
    // Id 300 is refused before the lookup, id 6 only by it. The paid case comes last because the
    // fee and subject checked after the loop are the ones it leaves.
    const Case cases[] = {
        {"gate closed", false, 5, false},
        {"no record", true, 6, false},
        {"id past the table", true, 300, false},
        {"paid", true, 5, true},
    };
    s_Handler = &handler;
    for (const Case& c : cases)
    {
        // Closes the gate by hand, as a purchase already running would.
        if (!c.gateOpen)
            PayGateMgr::get_Instance()->BeginPurchase();
        s_Asked = -1;
        // The service is shared with other tests, so only the growth of its count is compared.
        const int32_t orders = AlipaySDK::defaultService().orderCount;
        handler.Pay(c.chargeId);
        EXPECT_EQ(AlipaySDK::defaultService().orderCount - orders, c.expectOrder ? 1 : 0) << c.name;
        EXPECT_EQ(s_Asked, c.chargeId >= 256 || !c.gateOpen ? -1 : c.chargeId) << c.name << ": the nested purchase asked nothing";
        // A purchase that ordered or failed leaves the gate open again.
        EXPECT_EQ(PayGateMgr::get_Instance()->IsPayAllowed(), c.gateOpen) << c.name;
        // Reopens the gate after the closed case, which would otherwise block the cases that
        // follow.
        PayGateMgr::get_Instance()->EndPurchase();
        if (c.chargeId >= 256 || !c.gateOpen)
        {
            EXPECT_EQ(s_Asked, -1) << c.name;
        }
    }
    EXPECT_EQ(handler.GetTotalFee(), "12.00");
    EXPECT_EQ(handler.GetSubject(), "60 gems");
    // The handler is a local while this pointer is static, so it is cleared before the handler
    // goes away.
    s_Handler = nullptr;
    handler.ClearReady();
    EXPECT_FALSE(handler.IsReady());
}
