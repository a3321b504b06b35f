// The pay settings file: its lines into the channel configurations, the shop's channel and the
// native bridge (the WeChat settings reach the unified order, the sign type the Alipay order),
// the file of the persistent data folder read once at the first payment, and files with an error
// changing nothing and naming their line and key, never a value.
#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/framework/pay/AlipayPay.h"
#include "game/framework/pay/PayChannelMgr.h"
#include "game/framework/pay/PaySettings.h"
#include "game/framework/pay/PaySettingsFile.h"
#include "game/features/prompts/PromptMgr.h"
#include "host/native/PaymentEntryPoints.h"
#include "platform/kits/pay/PayKit.h"
#include "platform/kits/pay/PaySdks.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/pay/PayTestKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
class PaySettingsFileTest : public ApiTest
{
protected:
    PaySettingsFileTest()
    {
        PaySettings::configs = {};
        PaySettings::shopChannelKind = 4;
        PayChannelMgr::ResetForTests();
        PayKit::Reset();
        WXApi::Reset();
    }
    ~PaySettingsFileTest() override
    {
        PaySettings::configs = {};
        PaySettings::shopChannelKind = 4;
        SetAlipaySignType("RSA");
        PaySettingsFile::Forget();
        PayChannelMgr::ResetForTests();
        PayKit::Reset();
        SetDocumentsFolder("");
    }
};

const char* kFile = "# The deployment's payment settings.\n"
                    "channel 3\n"
                    "config 3 name Gems x60\n"
                    "config 3 app-id wx-file-app\n"
                    "config 3 merchant-id 1900000109\n"
                    "config 3 value-a 7\n"
                    "config 3 value-b -12\n"
                    "config 3 sign-key k3y of the file\n"
                    "config 3 order-url\n"
                    "\n"
                    "wechat app-id wx-native-app\n"
                    "wechat merchant-id 1900000110\n"
                    "wechat merchant-key 0123456789abcdef0123456789abcdef\n"
                    "wechat notify-url https://127.0.0.1/notify\n"
                    "wechat host 127.0.0.1:1\n"
                    "wechat loopback-host 1\n"
                    "wechat sign-type HMAC-SHA256\n"
                    "alipay sign-type RSA2\n";
} // namespace

TEST_F(PaySettingsFileTest, TheFileFillsTheConfigurationsTheShopsChannelAndTheNativeBridge)
{
    std::string error;
    ASSERT_TRUE(PaySettingsFile::Apply(kFile, error)) << error;
    const PayChannelSettings& wechat = PaySettings::configs[PaySettings::kWechatConfigId - 1];
    EXPECT_EQ(wechat.name, "Gems x60");
    EXPECT_EQ(wechat.appId, "wx-file-app");
    EXPECT_EQ(wechat.merchantId, "1900000109");
    EXPECT_EQ(wechat.valueA, 7);
    EXPECT_EQ(wechat.valueB, -12);
    EXPECT_EQ(wechat.signKey, "k3y of the file");
    EXPECT_TRUE(wechat.orderUrl.empty());
    EXPECT_EQ(PaySettings::shopChannelKind, 3);
    // The native bridge has the WeChat settings: its unified order registers their application
    // (the order itself finds no service on 127.0.0.1:1 and pays nothing).
    StartWechatPayment("Gems", "600", "attach");
    EXPECT_EQ(WXApi::registeredApp(), "wx-native-app");
    EXPECT_EQ(WXApi::sentCount(), 0);
    // and the Alipay orders' sign type.
    const std::string key = MakePayTestKeyBody();
    StartAlipayPayment("2088000000000001", "seller@example.test", key.c_str(), "https://127.0.0.1/notify", "T1",
                       "Gems", "{}", "6.00");
    EXPECT_NE(AlipaySDK::defaultService().lastOrder.find("sign_type=\"RSA2\""), std::string::npos)
        << AlipaySDK::defaultService().lastOrder;
}

TEST_F(PaySettingsFileTest, AFileWithAnErrorChangesNothingAndNamesItsLineNotItsValue)
{
    PaySettings::configs[2].appId = "kept";
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"channel 5\n", "line 1: channel must be 3 (WeChat Pay) or 4 (Alipay)"},
        {"config 14 app-id x\n", "line 1: config needs an id of 1 to 13"},
        {"config 3 sign-key s3cret\nconfig 3 value-a s3cret\n", "line 2: config 3: bad field or value of \"value-a\""},
        {"config 3 colour s3cret\n", "line 1: config 3: bad field or value of \"colour\""},
        {"wechat sign-type SHA1\n", "line 1: wechat: bad field or value of \"sign-type\""},
        {"wechat loopback-host yes\n", "line 1: wechat: bad field or value of \"loopback-host\""},
        {"alipay sign-type DSA\n", "line 1: alipay takes \"sign-type RSA\" or \"sign-type RSA2\""},
        {"# fine\nmerchant s3cret\n", "line 2: unknown key \"merchant\""},
    };
    for (const auto& c : cases)
    {
        std::string error;
        EXPECT_FALSE(PaySettingsFile::Apply(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(error.find("s3cret"), std::string::npos) << error;
        EXPECT_EQ(PaySettings::configs[2].appId, "kept") << c.text;
        EXPECT_EQ(PaySettings::shopChannelKind, 4) << c.text;
    }
    std::string error;
    EXPECT_FALSE(PaySettingsFile::Apply("channel 3\n" + std::string(1025, 'x') + "\n", error));
    EXPECT_EQ(error, "line 2: longer than 1024 bytes");
}

// The first payment reads the file of the persistent data folder (once), and the WeChat channel
// takes its configuration from it: a purchase of kind 3 reaches the bridge with the file's order.
TEST_F(PaySettingsFileTest, TheFirstPaymentReadsTheFileOfThePersistentDataFolderOnce)
{
    char pattern[] = "/tmp/nuvra-pay-settings-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    SetDocumentsFolder(folder.string());
    std::ofstream(folder / PaySettingsFile::kFileName) << kFile;
    PaySettingsFile::Forget();
    PayKit::SetResultCode(PayKit::kPaid);
    AlipayPayHandler::SetChargeLookup([](int32_t id, ChargeRecord& record) {
        record.price = 6;
        return id == 200;
    });
    PayChannelMgr& pay = PayChannelMgr::Get();
    pay.Pay(200, PayChannelMgr::kWechatKind);
    EXPECT_EQ(PayKit::GetStartedCount(), 1);
    EXPECT_NE(PayKit::GetLastOrder().find("<mch_id>1900000109</mch_id>"), std::string::npos) << PayKit::GetLastOrder();
    EXPECT_EQ(PayKit::GetLastOrder().find("k3y"), std::string::npos);
    // Read once: a later change of the file is not taken.
    std::ofstream(folder / PaySettingsFile::kFileName) << "channel 4\n";
    pay.Pay(200, PayChannelMgr::kWechatKind);
    EXPECT_EQ(PaySettings::shopChannelKind, 3);
    EXPECT_EQ(PayKit::GetStartedCount(), 2);
    EXPECT_NE(PayKit::GetLastOrder().find("<total_fee>600</total_fee>"), std::string::npos);
    InstallPaymentHooks();
    std::filesystem::remove_all(folder);
}
