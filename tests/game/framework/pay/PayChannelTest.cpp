// Payments: WeChat orders byte-exact for a fixture configuration with a key generated here, the
// escaping of order values, the nonce, the payment results of the native bridge's stand-in, the
// web channel's signed answers, the channel manager's switching and defaults, the pending
// orders kept per file, and orders, WeChat order requests and order queries posted over https to
// a loopback TLS server of the test's own with certificates of test authorities made here.
#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/framework/pay/AlipayPay.h"
#include "game/framework/pay/OrderPostRoutine.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/pay/PayChannelMgr.h"
#include "game/framework/pay/PayDialog.h"
#include "game/framework/pay/PayGateMgr.h"
#include "game/framework/pay/PayReport.h"
#include "game/framework/pay/PendingOrderStore.h"
#include "game/framework/pay/PaySign.h"
#include "game/framework/pay/WebPayChannel.h"
#include "game/framework/pay/WechatPayChannel.h"
#include "game/framework/TextUtil.h"
#include "tests/game/framework/EchoTextSource.h"
#include "platform/kits/pay/PayKit.h"
#include "platform/kits/pay/PaySdks.h"
#include "tests/game/framework/pay/PayTestKeys.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/platform/runtime/System/Net/LoopbackHttpsServer.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

namespace
{
// The reference digest, straight from OpenSSL's one-shot digest call.
std::string ReferenceMd5(const std::string& text)
{
    unsigned char digest[MD5_DIGEST_LENGTH];
    EVP_Digest(text.data(), text.size(), digest, nullptr, EVP_md5(), nullptr);
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : digest)
        hex += std::string{digits[byte >> 4], digits[byte & 15]};
    return hex;
}

std::string GeneratedKey()
{
    std::string key;
    EXPECT_TRUE(PaySign::RandomLetters(32, key));
    return key;
}

PayChannelSettings Fixture(const std::string& key, const std::string& name = "Gems x60")
{
    PayChannelSettings settings;
    settings.name = name;
    settings.appId = "wx-test-app";
    settings.merchantId = "1900000109";
    settings.valueA = 7;
    settings.valueB = 12;
    settings.signKey = key;
    settings.orderUrl = "https://127.0.0.1/order";
    return settings;
}

// Charge items whose price (whole units) is their id, for as long as it lives; the game's own
// lookup (the data tables' recharge products) is put back after.
struct PriceIsTheId
{
    PriceIsTheId()
    {
        AlipayPayHandler::SetChargeLookup([](int32_t id, ChargeRecord& record) {
            record.quantity = 60;
            record.price = static_cast<uint16_t>(id);
            return true;
        });
    }
    ~PriceIsTheId() { InstallPaymentHooks(); }
};

class PayChannelTest : public ApiTest
{
protected:
    PayChannelTest()
    {
        PayKit::Reset();
        PayChannelMgr::ResetForTests();
        PaySettings::configs = {};
    }
    ~PayChannelTest() override
    {
        PayKit::Reset();
        PayChannelMgr::ResetForTests();
        PaySettings::configs = {};
        PayChannelMgr::SetDialog(nullptr);
    }
};

std::vector<std::pair<uint32_t, uint32_t>> s_Dialogs;
void RecordDialog(uint32_t title, uint32_t text)
{
    s_Dialogs.emplace_back(title, text);
}
} // namespace

TEST_F(PayChannelTest, AnOrderBodyIsByteExactAndNeverCarriesTheKey)
{
    const std::string key = GeneratedKey();
    WechatPayChannel channel;
    channel.ApplyConfig(Fixture(key));
    const WechatOrder order = channel.BuildOrder(1234, "20260301120000", "AbCdEfGh");
    const std::string orderNo = "NV190000010920260301120000AbCdEfGh";
    EXPECT_EQ(order.orderNo, orderNo);
    EXPECT_EQ(order.sign, ReferenceMd5(orderNo + "APP7Gems x6012.341234NATIVE190000010912" + key));
    EXPECT_EQ(order.body, "<xml><out_trade_no>" + orderNo +
                              "</out_trade_no><channel>APP</channel><app_value>7</app_value><body>Gems x60</body>"
                              "<total>12.34</total><total_fee>1234</total_fee><trade_type>NATIVE</trade_type>"
                              "<mch_id>1900000109</mch_id><mch_value>12</mch_value><sign>" +
                              order.sign + "</sign></xml>");
    EXPECT_EQ(order.body.find(key), std::string::npos);
    // Any value changes the signature, the key included.
    WechatPayChannel other;
    other.ApplyConfig(Fixture(key + "x"));
    EXPECT_NE(other.BuildOrder(1234, "20260301120000", "AbCdEfGh").sign, order.sign);
    EXPECT_NE(channel.BuildOrder(1235, "20260301120000", "AbCdEfGh").sign, order.sign);
}

TEST_F(PayChannelTest, OrderValuesAreEscapedWhileTheSignatureIsOverTheRawValues)
{
    const std::string key = GeneratedKey();
    WechatPayChannel channel;
    channel.ApplyConfig(Fixture(key, "</xml><x>&'\""));
    const WechatOrder order = channel.BuildOrder(5, "20260301120000", "zzzzzzzz");
    EXPECT_NE(order.body.find("<body>&lt;/xml&gt;&lt;x&gt;&amp;&apos;&quot;</body>"), std::string::npos) << order.body;
    EXPECT_EQ(order.body.find("</xml><x>"), std::string::npos);
    EXPECT_EQ(order.sign, ReferenceMd5(order.orderNo + "APP7</xml><x>&'\"0.055NATIVE190000010912" + key));
    // Two orders of one second differ in their random letters; the nonce is letters only.
    const std::string first = channel.RequestOrder(100).orderNo;
    const std::string second = channel.RequestOrder(100).orderNo;
    EXPECT_NE(first, second);
    std::set<char> cases;
    for (int i = 0; i < 20; ++i)
    {
        const std::string nonce = WechatPayChannel::MakeNonce(8);
        ASSERT_EQ(nonce.size(), 8u);
        for (char c : nonce)
        {
            ASSERT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << nonce;
            cases.insert(std::isupper(static_cast<unsigned char>(c)) ? 'U' : 'l');
        }
    }
    EXPECT_EQ(cases.size(), 2u);
    EXPECT_EQ(WechatPayChannel::MakeNonce(0), "");
    EXPECT_EQ(WechatPayChannel::MakeNonce(-3), "");
}

namespace
{
std::vector<uint32_t> s_ResultDialogs;
void RecordResultDialog(uint32_t title, System::String*)
{
    s_ResultDialogs.push_back(title);
}

// "{order}" in the text replaced by the order number.
std::string WithOrder(std::string text, const std::string& orderNo)
{
    const size_t at = text.find("{order}");
    if (at != std::string::npos)
        text.replace(at, 7, orderNo);
    return text;
}
} // namespace

// A payment holds the gate closed until the native glue's result of its order: only the success
// code and message together, naming the order, are a payment; any other reply of it is its
// failure (the pay-failed dialog). A result naming another order, or a second result, takes
// nothing and names its order id in the log once; the cancel ends the payment unpaid.
TEST_F(PayChannelTest, OnlyTheSuccessOfTheOrderBeingPaidIsAPayment)
{
    PayChannelSettings settings = Fixture(GeneratedKey());
    settings.orderUrl.clear(); // signed on the device: the order goes to the bridge at once
    WechatPayChannel channel;
    channel.ApplyConfig(settings);
    int paid = 0;
    int failed = 0;
    int ended = 0;
    channel.onPaid = [&] { ++paid; };
    channel.onPayFailed = [&] { ++failed; };
    channel.onRequestFailed = [&] { ++ended; };
    s_ResultDialogs.clear();
    PayDialog::SetTextDialog(&RecordResultDialog);
    PayGateMgr* gate = PayGateMgr::get_Instance();
    const PriceIsTheId prices;
    const struct
    {
        const char* json;
        int paid;
        int failed;
    } cases[] = {
        {R"({"code": "0", "message": "success", "extra": "{order}"})", 1, 0},
        {R"({"code": "0", "message": "later", "extra": "{order}"})", 0, 1},
        {R"({"code": "1", "message": "success", "extra": "{order}"})", 0, 1},
        {R"({"code": "0", "message": "success"})", 0, 1},
        {"not json", 0, 1},
        {R"({"code": 0, "message": "success")", 0, 1},
    };
    for (const auto& c : cases)
    {
        paid = failed = 0;
        channel.Pay(6);
        const std::string orderNo = channel.GetLastOrder().orderNo;
        ASSERT_EQ(channel.GetPayingOrder(), orderNo);
        EXPECT_FALSE(gate->IsPayAllowed()) << "held while the payment runs";
        const std::string json = WithOrder(c.json, orderNo);
        EXPECT_EQ(channel.OnPayResult(System::String::NewUtf8(json.c_str())), c.paid == 1) << json;
        EXPECT_EQ(paid, c.paid) << json;
        EXPECT_EQ(failed, c.failed) << json;
        EXPECT_TRUE(gate->IsPayAllowed()) << json;
        EXPECT_TRUE(channel.GetPayingOrder().empty()) << json;
        // The same result again, late: nothing.
        EXPECT_FALSE(channel.OnPayResult(System::String::NewUtf8(json.c_str()))) << json;
        EXPECT_EQ(paid + failed, 1) << json;
    }
    EXPECT_EQ(s_ResultDialogs, std::vector<uint32_t>(5, 980008u));

    // Another order's result while one is paid, twice: nothing taken, its id logged once; the
    // cancel then ends the payment unpaid, a second cancel does nothing.
    LogCapture log;
    paid = failed = ended = 0;
    channel.Pay(7);
    const std::string other = R"({"code": "0", "message": "success", "extra": "NV-not-ours"})";
    EXPECT_FALSE(channel.OnPayResult(System::String::NewUtf8(other.c_str())));
    EXPECT_FALSE(channel.OnPayResult(System::String::NewUtf8(other.c_str())));
    EXPECT_FALSE(gate->IsPayAllowed());
    channel.OnPayCancel();
    channel.OnPayCancel();
    EXPECT_EQ(paid + failed, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(gate->IsPayAllowed());
    std::vector<std::string> named;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.find("NV-not-ours") != std::string::npos)
            named.push_back(message.text);
    ASSERT_EQ(named.size(), 1u);
    EXPECT_NE(named[0].find("ignored"), std::string::npos) << named[0];
    PayDialog::SetTextDialog(nullptr);
}

TEST_F(PayChannelTest, TheWebChannelTakesOnlySignedDefinedAnswers)
{
    WebPayChannel channel;
    channel.Init("app-key", 3, 44, GeneratedKey(), "https://127.0.0.1/pay");
    std::vector<std::string> events;
    channel.resultHook = [&](uint8_t code) { events.push_back("hook " + std::to_string(code)); };
    channel.errorHook = [&](const std::string& text) { events.push_back("error " + text); };
    WebPayChannel::Callbacks callbacks;
    callbacks.onSuccess = [&] { events.push_back("success"); };
    callbacks.onSuccess2 = [&] { events.push_back("success2"); };
    callbacks.onResult = [&](uint8_t code) { events.push_back("result " + std::to_string(code)); };
    auto signedReply = [&](const std::string& code) { return code + "|" + channel.Sign(code); };
    channel.HandleReply(signedReply("0"), callbacks);
    EXPECT_EQ(events, (std::vector<std::string>{"success", "success2", "result 0"}));
    const struct
    {
        std::string reply;
        uint8_t code;
    } cases[] = {
        {signedReply("3"), 3},      {signedReply("11"), 11},   {signedReply("12"), 255},
        {signedReply("256"), 255},  {"0", 255},                {"0|" + std::string(32, '0'), 255},
        {"0|" + signedReply("0").substr(2, 31), 255}, {signedReply("-1"), 255}, {"|", 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(channel.InterpretReply(c.reply), c.code) << c.reply;
    events.clear();
    channel.HandleReply(signedReply("3"), callbacks);
    EXPECT_EQ(events, (std::vector<std::string>{"hook 3", "error The order was paid already.", "result 3"}));

    EXPECT_TRUE(channel.AddItem("gems_d60", "60", "Gems"));
    EXPECT_TRUE(channel.AddItem("h5", "$1,200", "Gold"));
    EXPECT_TRUE(channel.AddItem("pack_d1h7", "x", "Box"));
    EXPECT_FALSE(channel.AddItem("plain", "1", "None"));
    EXPECT_FALSE(channel.AddItem("again_d60", "1", "Gems"));
    PayItemEntry item;
    ASSERT_TRUE(channel.TryGetItem(5, item));
    EXPECT_EQ(item.amount, 1200);
    ASSERT_TRUE(channel.TryGetItem(7, item));
    EXPECT_EQ(item.amount, 0); // an amount that does not parse
    EXPECT_TRUE(channel.TryGetItem(60, item));
    int32_t amount = 0;
    EXPECT_FALSE(WebPayChannel::ParseAmount("99999999999", amount));
}

namespace
{
std::vector<std::pair<uint32_t, std::string>> s_FailDialogs;
void RecordFailDialog(uint32_t title, System::String* body)
{
    s_FailDialogs.emplace_back(title, System::String::ToUtf8(body));
}

std::vector<bool> s_WaitCalls;
void RecordWait(bool show)
{
    s_WaitCalls.push_back(show);
}
} // namespace

// The web channel's failure dialog composes its body from three texts, the two codes formatted
// in; its wait goes to the installed window; nothing installed: nothing shown.
TEST_F(PayChannelTest, TheWebChannelsFailureDialogAndWaitGoToTheInstalledWindows)
{
    EchoTextSource texts{"#"};
    texts.Set(WebPayChannel::kFailCodeAText, "code A %1&0%");
    texts.Set(WebPayChannel::kFailCodeBText, "code B %1&0%");
    TextUtil::SetTextSource(&texts);
    TextUtil::SetValueResolver([](System::String*& value, int32_t code, int32_t parameter,
                                  System::ArrayOf<System::Object*>* args) {
        if (code != 1 || args == nullptr || parameter < 0 || parameter >= args->GetLength())
            return false;
        value = args->At(parameter)->ToString();
        return true;
    });
    s_FailDialogs.clear();
    s_WaitCalls.clear();
    WebPayChannel::ShowPayFailed(3, 7);
    WebPayChannel::ShowWait();
    EXPECT_TRUE(s_FailDialogs.empty());
    EXPECT_TRUE(s_WaitCalls.empty());

    PayDialog::SetTextDialog(&RecordFailDialog);
    PayDialog::SetWaitWindow(&RecordWait);
    WebPayChannel::ShowPayFailed(3, -1);
    WebPayChannel::ShowWait();
    WebPayChannel::HideWait();
    PayDialog::SetTextDialog(nullptr);
    PayDialog::SetWaitWindow(nullptr);
    TextUtil::SetValueResolver(nullptr);
    TextUtil::SetTextSource(nullptr);
    ASSERT_EQ(s_FailDialogs.size(), 1u);
    EXPECT_EQ(s_FailDialogs[0].first, 980008u);
    EXPECT_EQ(s_FailDialogs[0].second, "#21247\ncode A 3\ncode B -1");
    EXPECT_EQ(s_WaitCalls, (std::vector<bool>{true, false}));
}

TEST_F(PayChannelTest, TheManagerSwitchesSetsUpDefaultsAndPaysThroughTheBridge)
{
    PayChannelMgr& pay = PayChannelMgr::Get();
    pay.SwitchTo(0); // the current kind: nothing, even without a channel
    EXPECT_EQ(pay.GetCurrent(), nullptr);
    const PayChannelSettings* a = nullptr;
    const PayChannelSettings* b = nullptr;
    EXPECT_FALSE(PayConfigRegistry::TryGet(0, a));
    EXPECT_FALSE(PayConfigRegistry::TryGet(14, a));
    EXPECT_EQ(PayConfigRegistry::GetLast(), nullptr);
    ASSERT_TRUE(PayConfigRegistry::TryGet(13, a));
    ASSERT_TRUE(PayConfigRegistry::TryGet(13, b));
    EXPECT_EQ(a, b);
    // Unconfigured: the defaults are set up (kind 4), still nothing to pay with: the dialog.
    s_Dialogs.clear();
    PayChannelMgr::SetDialog(&RecordDialog);
    pay.Pay(600, PayChannelMgr::kWechatKind);
    EXPECT_EQ(pay.GetDefaultKind(), 4);
    EXPECT_EQ(s_Dialogs, (std::vector<std::pair<uint32_t, uint32_t>>{{980008, 980011}}));
    EXPECT_EQ(PayKit::GetStartedCount(), 0);
    // Configured: kind 4 is the Alipay channel; a purchase of a charge item reaches the payment
    // service's stand-in as a signed order and leaves the gate open again.
    PayChannelSettings alipay = Fixture(MakePayTestKeyBody());
    alipay.partnerId = "2088000000000001";
    alipay.sellerId = "seller@example.test";
    PaySettings::configs[6] = alipay;
    ASSERT_TRUE(pay.ApplyConfigToAlipay(7));
    EXPECT_TRUE(pay.GetAlipay()->IsReady());
    AlipayPayHandler::SetChargeLookup([](int32_t id, ChargeRecord& record) {
        record.quantity = 60;
        record.price = 12;
        return id == 5;
    });
    const int32_t orders = AlipaySDK::defaultService().orderCount;
    pay.Pay(5, PayChannelMgr::kAlipayKind);
    pay.Pay(9, 0);
    AlipayPayHandler::SetChargeLookup(nullptr);
    EXPECT_EQ(pay.GetCurrent(), pay.GetAlipay());
    EXPECT_EQ(AlipaySDK::defaultService().orderCount - orders, 1) << "charge item 9 has no record";
    EXPECT_NE(AlipaySDK::defaultService().lastOrder.find("total_fee=\"12.00\""), std::string::npos)
        << AlipaySDK::defaultService().lastOrder;
    EXPECT_TRUE(PayGateMgr::get_Instance()->IsPayAllowed());
    EXPECT_EQ(PayKit::GetStartedCount(), 0);
}

TEST_F(PayChannelTest, PendingOrdersAreKeptPerFileForTheirPlayer)
{
    const std::string folder = "/tmp/nuvra-pending-orders-" + std::to_string(getpid());
    std::filesystem::remove_all(folder);
    SetDocumentsFolder(folder);
    WebPayChannel channel;
    channel.Init("app", 3, 44, GeneratedKey(), "https://127.0.0.1/pay");
    const PendingOrderRecord record = channel.MakePendingRecord("order \"7\"", 901);
    EXPECT_EQ(channel.MakePendingRecord("", 901), PendingOrderRecord{});
    ASSERT_TRUE(PendingOrderStore::Save(record, "pending"));
    PendingOrderRecord loaded;
    ASSERT_TRUE(PendingOrderStore::Load("pending", loaded));
    EXPECT_EQ(loaded, record);
    EXPECT_TRUE(PendingOrderStore::IsForPlayer("pending", 901, 3, 44));
    EXPECT_FALSE(PendingOrderStore::IsForPlayer("pending", 902, 3, 44));
    // Refused: empty names, names with a folder part, empty orders; a broken file loads empty.
    EXPECT_FALSE(PendingOrderStore::Save(record, ""));
    EXPECT_FALSE(PendingOrderStore::Save(record, "../escape"));
    EXPECT_FALSE(PendingOrderStore::Save(PendingOrderRecord{}, "empty"));
    EXPECT_FALSE(PendingOrderStore::Exists("empty"));
    EXPECT_FALSE(PendingOrderStore::Load("..", loaded));
    {
        std::ofstream broken(folder + "/broken");
        broken << "{\"orderText\": [";
    }
    EXPECT_FALSE(PendingOrderStore::Load("broken", loaded));
    EXPECT_EQ(loaded, PendingOrderRecord{});
    PendingOrderStore::Delete("pending");
    EXPECT_FALSE(PendingOrderStore::Exists("pending"));
    SetDocumentsFolder("");
    std::filesystem::remove_all(folder);
}

namespace
{
LoopbackHttps::CertificateFolder* s_Certificates = nullptr;

struct PayReportEntry
{
    int32_t kind;
    int32_t subKind;
    std::string text;
    std::string extra;
    bool operator==(const PayReportEntry&) const = default;
};
std::vector<PayReportEntry> s_Reports;
void RecordReport(int32_t kind, int32_t subKind, const std::string& text, const std::string& extra)
{
    s_Reports.push_back({kind, subKind, text, extra});
}

// Steps the routine as the routine manager does, a frame at a time, until it ends.
bool RunToEnd(OrderPostRoutine* routine)
{
    for (int frame = 0; frame < 4000; ++frame)
    {
        if (!routine->MoveNext())
            return true;
        usleep(5000);
    }
    return false;
}

class OrderPostTest : public PayChannelTest
{
protected:
    static void SetUpTestSuite()
    {
        s_Certificates = new LoopbackHttps::CertificateFolder();
        ASSERT_FALSE(s_Certificates->path.empty());
        ASSERT_TRUE(s_Certificates->MakeAuthority("payAuthority") && s_Certificates->MakeAuthority("otherAuthority"));
        ASSERT_TRUE(s_Certificates->MakeServerCertificate("orders", "payAuthority", "IP:127.0.0.1"));
    }
    static void TearDownTestSuite()
    {
        delete s_Certificates;
        s_Certificates = nullptr;
    }
    OrderPostTest()
    {
        installedHook = PayReport::SetHook(&RecordReport);
        s_Reports.clear();
        PaySettings::caFile = s_Certificates->Pem("payAuthority");
    }
    ~OrderPostTest() override
    {
        PayReport::SetHook(installedHook);
        PaySettings::caFile.clear();
    }
    PayReport::Hook installedHook = nullptr;

    // Three payments through the manager's WeChat channel: answered and paid, answered and
    // cancelled at the bridge, and one whose request fails; two requests reach the server.
    void PayWithTheManager(const std::string& key, const std::string& orderUrl);
};
} // namespace

// The order text is posted over https to a server the pay settings' authority signed; the
// signed answer decides the callbacks, and every post ends in the client report (kind 1,
// sub-kind 8) with the order and the reply. A page instead of an answer, a server of another
// authority and an address that is not https are failures that call nothing back.
TEST_F(OrderPostTest, OrdersArePostedOverHttpsAndTheSignedAnswerDecides)
{
    EXPECT_NE(installedHook, nullptr) << "the game installs the report hook at start";
    const std::string key = GeneratedKey();
    std::vector<std::string> events;
    WebPayChannel::Callbacks callbacks;
    callbacks.onSuccess = [&] { events.push_back("success"); };
    callbacks.onSuccess2 = [&] { events.push_back("success2"); };
    callbacks.onResult = [&](uint8_t code) { events.push_back("result " + std::to_string(code)); };
    const std::string order = "item=60&count=1&note=</xml>";

    const struct
    {
        const char* what;
        std::string code;        // the server signs this code ("" for a page instead)
        bool otherAuthority;
        std::vector<std::string> events;
    } cases[] = {
        {"paid", "0", false, {"success", "success2", "result 0"}},
        {"refused", "3", false, {"hook 3", "error The order was paid already.", "result 3"}},
        {"a page", "", false, {"error The order server sent no answer."}},
        {"another authority", "0", true, {"error"}},
    };
    for (const auto& c : cases)
    {
        WebPayChannel probe;
        probe.Init("app-key", 3, 44, key, "https://127.0.0.1/");
        const std::string reply = c.code.empty() ? std::string("<html>busy</html>") : c.code + "|" + probe.Sign(c.code);
        LoopbackHttps::Server server(*s_Certificates, "orders", 1, &reply);
        ASSERT_GT(server.Port(), 0);
        WebPayChannel channel;
        channel.Init("app-key", 3, 44, key, server.Url("/pay"));
        channel.resultHook = [&](uint8_t code) { events.push_back("hook " + std::to_string(code)); };
        channel.errorHook = [&](const std::string& text) {
            events.push_back(text.rfind("The order post failed: ", 0) == 0 ? std::string("error") : "error " + text);
        };
        PaySettings::caFile = s_Certificates->Pem(c.otherAuthority ? "otherAuthority" : "payAuthority");
        events.clear();
        s_Reports.clear();
        ASSERT_TRUE(RunToEnd(channel.PostOrder(order, callbacks))) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
        const std::string received = c.otherAuthority ? std::string() : reply;
        EXPECT_EQ(s_Reports, (std::vector<PayReportEntry>{{1, 8, order, received}})) << c.what;
        const std::vector<std::string> requests = server.Finish();
        if (c.otherAuthority)
            EXPECT_TRUE(requests.empty()) << c.what;
        else
            EXPECT_EQ(requests, (std::vector<std::string>{"POST|/pay|application/x-www-form-urlencoded|" +
                                                          LoopbackHttps::HexOf(order)}))
                << c.what;
    }

    // A reply past the pay settings' bound fails the post.
    {
        const std::string longReply(100, '7');
        LoopbackHttps::Server server(*s_Certificates, "orders", 1, &longReply);
        WebPayChannel channel;
        channel.Init("app-key", 3, 44, key, server.Url("/pay"));
        channel.errorHook = [&](const std::string& text) { events.push_back(text); };
        PaySettings::caFile = s_Certificates->Pem("payAuthority");
        PaySettings::orderReplyMaxBytes = 16;
        events.clear();
        ASSERT_TRUE(RunToEnd(channel.PostOrder(order, callbacks)));
        PaySettings::orderReplyMaxBytes = 65536;
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0], "The order post failed: The response is larger than its cap of 16 bytes.");
        server.Finish();
    }

    // Never posted in the clear.
    WebPayChannel plain;
    plain.Init("app-key", 3, 44, key, "http://127.0.0.1:9/pay");
    events.clear();
    plain.errorHook = [&](const std::string& text) { events.push_back(text); };
    ASSERT_TRUE(RunToEnd(plain.PostOrder(order, callbacks)));
    EXPECT_EQ(events, (std::vector<std::string>{"The order post failed: The order address is not an https address."}));
    EXPECT_EQ(OrderPostRoutine::GetPendingCount(), 0u);
}

namespace
{
std::vector<uint32_t> s_TextDialogs;
void RecordTextDialog(uint32_t title, System::String*)
{
    s_TextDialogs.push_back(title);
}
} // namespace

void OrderPostTest::PayWithTheManager(const std::string& key, const std::string& orderUrl)
{
    PaySettings::configs[2] = Fixture(key);
    PaySettings::configs[2].orderUrl = orderUrl;
    PayChannelMgr& pay = PayChannelMgr::Get();
    EXPECT_TRUE(pay.ApplyConfigToWechat(3));
    WechatPayChannel* channel = pay.GetWechat();
    const PriceIsTheId prices;
    int paid = 0;
    int failed = 0;
    channel->onPaid = [&] { ++paid; };
    channel->onPayFailed = [&] { ++failed; };
    channel->onRequestFailed = [&] { ++failed; };
    s_WaitCalls.clear();
    s_TextDialogs.clear();
    PayDialog::SetWaitWindow(&RecordWait);
    PayDialog::SetTextDialog(&RecordTextDialog);
    // Frames until the wait window is down again.
    const auto runPayment = [&] {
        for (int frame = 0; frame < 4000 && s_WaitCalls.size() % 2 != 0; ++frame)
        {
            Frame();
            usleep(5000);
        }
    };

    pay.Pay(6, PayChannelMgr::kWechatKind);
    EXPECT_EQ(PayKit::GetStartedCount(), 0) << "not before the order request is answered";
    EXPECT_EQ(s_WaitCalls, (std::vector<bool>{true}));
    runPayment();
    EXPECT_EQ(s_WaitCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(PayKit::GetStartedCount(), 1);
    EXPECT_EQ(PayKit::GetLastOrder(), channel->GetLastOrder().body);
    EXPECT_EQ(paid, 1);

    PayKit::SetResultCode(PayKit::kCancelled);
    pay.Pay(7, 0);
    runPayment();
    EXPECT_EQ(PayKit::GetStartedCount(), 2);
    EXPECT_NE(PayKit::GetLastOrder().find("<total_fee>700</total_fee>"), std::string::npos);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(s_TextDialogs.empty());

    // A request that fails (an address that is not https) never reaches the bridge.
    PaySettings::configs[2].orderUrl = "http://127.0.0.1:9/unifiedorder";
    EXPECT_TRUE(pay.ApplyConfigToWechat(3));
    pay.Pay(8, 0);
    runPayment();
    EXPECT_EQ(s_WaitCalls.size(), 6u);
    EXPECT_EQ(PayKit::GetStartedCount(), 2);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(s_TextDialogs, (std::vector<uint32_t>{980008}));
    PayDialog::SetWaitWindow(nullptr);
    PayDialog::SetTextDialog(nullptr);

    EXPECT_EQ(OrderPostRoutine::GetPendingCount(), 0u);
}

// The WeChat order goes out as its XML body over https and is reported (kind 2, sub-kind 7);
// the answer reaches the information hook. A request the server's certificate fails is a failed
// request: onRequestFailed, the report (sub-kind 5) and the dialog. A made payment's order is
// queried at the query address, signed, without the key. A payment requests its order first,
// the wait window up until the request ends: only an answered request reaches the native bridge,
// with the order it requested; a request that fails pays nothing and shows the failure dialog.
// (One server for all: its start is most of the test's time.)
TEST_F(OrderPostTest, WechatOrdersQueriesAndPaymentsArePostedOverHttps)
{
    const std::string key = GeneratedKey();
    const std::string answer = "<xml><return_code>SUCCESS</return_code></xml>";
    LoopbackHttps::Server server(*s_Certificates, "orders", 5, &answer);
    ASSERT_GT(server.Port(), 0);
    PayChannelSettings settings = Fixture(key);
    settings.orderUrl = server.Url("/unifiedorder");
    settings.queryUrl = server.Url("/orderquery");
    WechatPayChannel channel;
    channel.ApplyConfig(settings);
    std::vector<std::string> infos;
    std::vector<std::string> errors;
    int failed = 0;
    channel.infoHook = [&](const std::string& text) { infos.push_back(text); };
    channel.errorHook = [&](const std::string& text) { errors.push_back(text); };
    channel.onRequestFailed = [&] { ++failed; };
    s_TextDialogs.clear();
    PayDialog::SetTextDialog(&RecordTextDialog);

    ASSERT_TRUE(RunToEnd(channel.PostOrderRequest(600)));
    const std::string body = channel.GetLastOrder().body;
    EXPECT_NE(body.find("<total_fee>600</total_fee>"), std::string::npos);
    EXPECT_EQ(infos.back(), "order answer " + answer);
    EXPECT_EQ(s_Reports, (std::vector<PayReportEntry>{{2, 7, settings.orderUrl + " " + body, "wechat"}}));

    ASSERT_TRUE(RunToEnd(channel.PostOrderQuery()));
    EXPECT_EQ(infos.back(), "order query answer " + answer);
    const WechatOrder queried = channel.GetLastOrder();

    PaySettings::caFile = s_Certificates->Pem("otherAuthority");
    s_Reports.clear();
    ASSERT_TRUE(RunToEnd(channel.PostOrderRequest(700)));
    EXPECT_EQ(failed, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("order request failed: ", 0), 0u) << errors[0];
    ASSERT_EQ(s_Reports.size(), 2u);
    EXPECT_EQ(s_Reports[1].kind, 2);
    EXPECT_EQ(s_Reports[1].subKind, 5);
    EXPECT_EQ(s_Reports[1].text, s_Reports[0].text); // the failed order's address and body
    EXPECT_EQ(s_TextDialogs, (std::vector<uint32_t>{980008}));
    PayDialog::SetTextDialog(nullptr);

    PaySettings::caFile = s_Certificates->Pem("payAuthority");
    s_TextDialogs.clear();
    PayWithTheManager(key, server.Url("/unifiedorder"));
    // The third connection was a refused handshake (it counts); what the server received:
    const std::vector<std::string> requests = server.Finish();
    ASSERT_EQ(requests.size(), 4u);
    for (size_t i : {2u, 3u})
        EXPECT_EQ(requests[i].rfind("POST|/unifiedorder|text/xml; charset=utf-8|", 0), 0u) << requests[i];
    EXPECT_EQ(requests[0], "POST|/unifiedorder|text/xml; charset=utf-8|" + LoopbackHttps::HexOf(body));
    const std::string queryPrefix = "POST|/orderquery|text/xml; charset=utf-8|";
    ASSERT_EQ(requests[1].rfind(queryPrefix, 0), 0u);
    std::string query;
    const std::string hex = requests[1].substr(queryPrefix.size());
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        query += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    const size_t nonceAt = query.find("<nonce_str>") + 11;
    const std::string nonce = query.substr(nonceAt, 8);
    EXPECT_EQ(query, WechatPayChannel::BuildQueryBody(queried, settings, nonce));
    EXPECT_NE(query.find(ReferenceMd5(queried.orderNo + settings.merchantId + nonce + key)), std::string::npos);
    for (const PayReportEntry& report : s_Reports)
        EXPECT_EQ(report.text.find(key), std::string::npos);
    for (const std::string& info : infos)
        EXPECT_EQ(info.find(key), std::string::npos);

    WechatPayChannel unqueried;
    unqueried.ApplyConfig(Fixture(key));
    EXPECT_EQ(unqueried.PostOrderQuery(), nullptr);
}

