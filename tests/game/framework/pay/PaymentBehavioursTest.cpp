// The payment plugins' behaviours: the Alipay behaviour's order submitted one second later with
// its fields as they are then, the WeChat behaviour's reply reader (CDATA only, refusals), pay
// signature against OpenSSL's digest and unified-order post to a loopback server, and the callback receiver's events for JSON objects, arrays
// and bad text, and for numbers.
#include "engine/core/Objects/SceneManager.h"
#include "game/framework/pay/OrderPostRoutine.h"
#include "game/framework/pay/PaySettings.h"
#include "game/framework/pay/PaymentBehaviours.h"
#include "platform/kits/pay/PaySdks.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/pay/PayTestKeys.h"
#include "tests/platform/runtime/System/Net/LoopbackHttpsServer.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <ctime>
#include <unistd.h>
#include <string>

namespace
{
// Gives the MD5 digest of the text as 32 uppercase hex characters, computed by OpenSSL, so that
// the signature under test is compared with a digest made independently of the payment code.
std::string UpperMd5(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // High four bits first, then the low four: byte 0x0a gives "0A", so each of the 16 bytes takes
    // two characters.
    for (unsigned int i = 0; i < length; ++i)
        hex += {digits[digest[i] >> 4], digits[digest[i] & 15]};
    return hex;
}

class PaymentBehavioursTest : public ApiTest
{
protected:
    // The configurations are static and shared by the whole program, so each test starts from
    // empty ones.
    PaymentBehavioursTest() { PaySettings::configs = {}; }
    // The callback lists are static too. Handlers added by a test capture its local vectors by
    // reference, so they must be gone before another test raises an event.
    ~PaymentBehavioursTest() override
    {
        PaySettings::configs = {};
        PaymentCallbackReceiver::event1.clear();
        PaymentCallbackReceiver::event2.clear();
        PaymentCallbackReceiver::event5.clear();
    }
};
} // namespace

TEST_F(PaymentBehavioursTest, AlipayOrderIsSubmittedOneSecondLaterWithTheFieldsThen)
{
    // Configuration ids count from 1 and the array from 0, hence the subtraction.
    PayChannelSettings& alipay = PaySettings::configs[PaySettings::kAlipayConfigId - 1];
    alipay.partnerId = "2088000000000002";
    alipay.sellerId = "shop@example.test";
    alipay.notifyUrl = "https://notify.example.test/b";
    alipay.signKey = MakePayTestKeyBody();
    auto* behaviour = Add<AlipayPayBehaviour>(NewObject("Alipay"));
    behaviour->Init(::Text("t1"), ::Text("t2"), ::Text("t3"), ::Text("t4"));
    // Read before the order is built: the clock may pass into the next second in between, so the
    // check below accepts the text of this second or of the one after.
    const time_t now = std::time(nullptr);
    behaviour->BuildOrder(::Text("8"), ::Text("first"));
    EXPECT_EQ(behaviour->body, "{\"pt1\":\"t4\",\"pt2\":\"behaviour\",\"pn1\":\"t2\",\"pn2\":\"t3\"}");
    EXPECT_EQ(behaviour->totalFee, "8.00");
    // The trade number is "t2" and 14 characters of time (16 in all), then "t1", then four
    // characters whose content is not checked: 22 together.
    const std::string tradeHead = behaviour->tradeNo.substr(0, 16);
    EXPECT_TRUE(tradeHead == "t2" + AlipayPayBase::TimeText(now) || tradeHead == "t2" + AlipayPayBase::TimeText(now + 1));
    EXPECT_EQ(behaviour->tradeNo.substr(16, 2), "t1");
    ASSERT_EQ(behaviour->tradeNo.size(), 22u);

    AlipaySDK& sdk = AlipaySDK::defaultService();
    // The service is one shared instance that the fixture does not reset, so the test compares
    // with the count at this point instead of with zero.
    const int32_t orders = sdk.orderCount;
    EXPECT_TRUE(behaviour->IsInvoking(::Text("SubmitOrder")));
    // Frames of a tenth of a second: the engine caps one frame's step.
    const auto run = [this](int frames) {
        for (int i = 0; i < frames; ++i)
            Frame(0.1);
    };
    // 8 frames of 0.1 s make 0.8 s, short of the one-second delay, so no order may have gone out
    // yet.
    run(8);
    EXPECT_EQ(sdk.orderCount, orders);
    // Changed after BuildOrder but before the delay ends; the new subject must appear in the
    // order, which shows that the fields are read at submission.
    behaviour->subject = "changed";
    // Now 1.2 s have passed and exactly one order is out.
    run(4);
    ASSERT_EQ(sdk.orderCount, orders + 1);
    // One unbroken search string also fixes the sequence of these fields and the "NVB_" put before
    // the trade number.
    EXPECT_NE(sdk.lastOrder.find("partner=\"2088000000000002\"&seller_id=\"shop@example.test\"&out_trade_no=\"NVB_" +
                                 behaviour->tradeNo + "\"&subject=\"changed\""),
              std::string::npos)
        << sdk.lastOrder;
    EXPECT_NE(sdk.lastOrder.find("notify_url=\"https://notify.example.test/b\""), std::string::npos);
    // Another 1.5 s, to 2.7 s in all: a submission repeating every second would show up here.
    run(15);
    EXPECT_EQ(sdk.orderCount, orders + 1);
}

TEST_F(PaymentBehavioursTest, ReplyReaderTakesOnlyCdataAndRefusesBadReplies)
{
    struct Case
    {
        const char* name;
        const char* xml;
        bool ok;
        // Entries left in the table after the call, counted for refused replies too.
        size_t entries;
    };
    // A refusal does not empty the table: the repeated element and the missing end tag both leave
    // the one entry read before the error. Plain text is accepted yet adds nothing. As one
    // behaviour reads all the cases, the 0 after the first case's 2 also shows that each call
    // starts from an empty table.
    const Case cases[] = {
        {"cdata", "<xml><return_code><![CDATA[SUCCESS]]></return_code>\n<prepay_id><![CDATA[wx<&>1]]></prepay_id></xml>",
         true, 2},
        {"plain text", "<xml><return_code>SUCCESS</return_code><prepay_id>wx1</prepay_id></xml>", true, 0},
        {"repeated element", "<xml><a><![CDATA[1]]></a><a><![CDATA[2]]></a></xml>", false, 1},
        {"document type", "<!DOCTYPE xml [<!ENTITY e \"x\">]><xml><a><![CDATA[1]]></a></xml>", false, 0},
        {"broken", "<xml><a><![CDATA[1]]></a>", false, 1},
    };
    auto* behaviour = Add<WechatPayBehaviour>(NewObject("Wechat"));
    for (const Case& c : cases)
    {
        EXPECT_EQ(behaviour->ParseReply(c.xml), c.ok) << c.name;
        EXPECT_EQ(behaviour->replyTable.size(), c.entries) << c.name;
    }
    // Read again because the last case left its own entry in the table.
    ASSERT_TRUE(behaviour->ParseReply(cases[0].xml));
    EXPECT_EQ(behaviour->replyTable["prepay_id"], "wx<&>1");

    PaySettings::configs[PaySettings::kWechatBehaviourConfigId - 1].signKey = "k3y-of-the-test";
    // The signature takes these values under other names: nonce_str as noncestr, mch_id as
    // partnerid and prepay_id as prepayid. The fields stand in alphabetical order, with the key
    // appended last.
    behaviour->replyTable = {{"appid", "wxapp"}, {"nonce_str", "n0nce"}, {"mch_id", "m1"}, {"prepay_id", "p9"}};
    const time_t now = std::time(nullptr);
    const std::string sign = behaviour->ComputePaySign();
    const auto expected = [](time_t at) {
        return UpperMd5("appid=wxapp&noncestr=n0nce&package=Sign=WXPay&partnerid=m1&prepayid=p9&timestamp=" +
                        std::to_string(at) + "&key=k3y-of-the-test");
    };
    EXPECT_TRUE(sign == expected(now) || sign == expected(now + 1)) << sign;
    EXPECT_EQ(behaviour->lastPaySign, sign);
    // 0x0a must keep its leading zero, and the zero byte must not end the text.
    const uint8_t bytes[] = {0x0a, 0xff, 0x00};
    EXPECT_EQ(WechatPayBehaviour::HexOfHash(bytes, 3), "0AFF00");
}

TEST_F(PaymentBehavioursTest, ReceiverRaisesObjectsOnlyForJsonObjects)
{
    NuvraEngine::GameObject* holder = NewObject("PayCallbacks");
    auto* receiver = Add<PaymentCallbackReceiver>(holder);
    receiver->Awake();
    const auto& kept = GetSceneManager().GetDontDestroyOnLoadIDs();
    EXPECT_NE(std::find(kept.begin(), kept.end(), holder->GetInstanceID()), kept.end()) << "survives scene loads";
    std::vector<System::Object*> objects;
    std::vector<int32_t> numbers;
    std::vector<std::string> texts;
    // The handlers only collect, so the checks below can count the events as well as look at their
    // values.
    PaymentCallbackReceiver::event2.push_back([&](System::Object* value) { objects.push_back(value); });
    PaymentCallbackReceiver::event5.push_back([&](int32_t value) { numbers.push_back(value); });
    PaymentCallbackReceiver::event1.push_back([&](System::String* text) { texts.push_back(::Utf8(text)); });
    receiver->OnMessage2(::Text("{\"code\":\"0\"}"));
    receiver->OnMessage2(::Text("[1,2]"));
    receiver->OnMessage2(::Text("{bad"));
    receiver->OnMessage2(nullptr);
    // Every message raises the event, also the array, the broken text and null, for which
    // listeners get a null object. They must therefore test for null.
    ASSERT_EQ(objects.size(), 4u);
    auto* table = Runtime::As<System::Collections::Generic::Dictionary<System::String*, System::Object*>>(objects[0]);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(::Utf8(Runtime::As<System::String>(table->Get(::Text("code")))), "0");
    EXPECT_EQ(objects[1], nullptr);
    EXPECT_EQ(objects[2], nullptr);
    EXPECT_EQ(objects[3], nullptr);
    receiver->OnMessage5(::Text("-12"));
    // A null message arrives as 0, which a listener cannot tell from the text "0".
    receiver->OnMessage5(nullptr);
    EXPECT_EQ(numbers, (std::vector<int32_t>{-12, 0}));
    receiver->OnMessage1(::Text("done"));
    EXPECT_EQ(texts, std::vector<std::string>{"done"});
}

// A social login's result reaching the receiver is logged without its token.
TEST_F(PaymentBehavioursTest, ReceiverLinesMaskTheSocialLoginToken)
{
    // The masking works on text that is not valid JSON, as the cut-off value shows: it is masked
    // to the end. An escaped quote does not end a value, spaces around the colon stay, a bare
    // number becomes *** without quotes, and the name without a colon is left alone.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"user_id\":\"7\",\"access_token\":\"tok\"}", "{\"user_id\":\"7\",\"access_token\":\"***\"}"},
        {"{\"access_token\" : \"a\\\"b\",\"x\":1}", "{\"access_token\" : \"***\",\"x\":1}"},
        {"[{\"access_token\":\"t1\"},{\"access_token\":12}]", "[{\"access_token\":\"***\"},{\"access_token\":***}]"},
        {"{\"access_token\":\"cut", "{\"access_token\":\"***"},
        {"{\"access_token\"}", "{\"access_token\"}"},
        {"no token here", "no token here"},
    };
    for (const auto& [text, logged] : cases)
        EXPECT_EQ(PaymentCallbackReceiver::MaskTokens(text), logged) << text;

    auto* receiver = Add<PaymentCallbackReceiver>(NewObject("PayCallbacks"));
    testing::internal::CaptureStdout();
    receiver->OnMessage2(::Text("{\"user_id\":\"7\",\"access_token\":\"secret-token\"}"));
    const std::string out = testing::internal::GetCapturedStdout();
    // Finding the mask proves that the message was logged at all; the absence of the token alone
    // would also hold for empty output.
    EXPECT_NE(out.find("\"access_token\":\"***\""), std::string::npos) << out;
    EXPECT_EQ(out.find("secret-token"), std::string::npos) << out;
}

// The unified-order post: a reply from the loopback server is kept, read and signed; an address
// that is not https ends with nothing kept.
TEST_F(PaymentBehavioursTest, PostedRepliesAreKeptReadAndSigned)
{
    LoopbackHttps::CertificateFolder certificates;
    ASSERT_TRUE(certificates.MakeAuthority("wechatAuthority"));
    ASSERT_TRUE(certificates.MakeServerCertificate("unified", "wechatAuthority", "IP:127.0.0.1"));
    // Set before the post, so that the server's certificate can be verified against the authority
    // made for this test.
    PaySettings::caFile = certificates.Pem("wechatAuthority");
    // The server gets this string by address; declared before it, the string outlives it.
    const std::string reply = "<xml><appid><![CDATA[wxapp]]></appid><prepay_id><![CDATA[p42]]></prepay_id></xml>";
    LoopbackHttps::Server server(certificates, "unified", 1, &reply);
    ASSERT_GT(server.Port(), 0);
    auto* behaviour = Add<WechatPayBehaviour>(NewObject("WechatPost"));
    // Steps the routine by hand until it ends. The limit of 4000 steps with 5 ms pauses, about 20
    // s, turns a post that never ends into a failed assertion.
    const auto run = [](OrderPostRoutine* routine) {
        for (int frame = 0; frame < 4000; ++frame)
        {
            if (!routine->MoveNext())
                return true;
            usleep(5000);
        }
        return false;
    };
    ASSERT_TRUE(run(behaviour->StartPost(server.Url("/pay/unifiedorder"), "<xml><body>b</body></xml>")));
    EXPECT_EQ(behaviour->lastReply, reply);
    EXPECT_EQ(behaviour->replyTable["prepay_id"], "p42");
    // Only the length is compared, since the signature covers the current time.
    EXPECT_EQ(behaviour->lastPaySign.size(), 32u);
    const std::vector<std::string> requests = server.Finish();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].find("POST|/pay/unifiedorder|text/xml|"), std::string::npos) << requests[0];

    // A fresh behaviour, as the first one still holds its reply and signature. The routine must
    // end here too, not wait for a reply.
    auto* refused = Add<WechatPayBehaviour>(NewObject("WechatPlain"));
    ASSERT_TRUE(run(refused->StartPost("http://127.0.0.1:1/pay/unifiedorder", "<xml/>")));
    EXPECT_TRUE(refused->lastReply.empty());
    EXPECT_TRUE(refused->lastPaySign.empty());
    // The fixture does not reset this static path, so the test clears it itself.
    PaySettings::caFile.clear();
}
