// Payment replies of arbitrary bytes: the web channel's signed answers (interpreted and handled),
// the native glue's JSON payment results, and order values escaped into an XML order body. The
// first input byte picks the reader (mod 3). A crash, a hang, a sanitizer report, an answer taken
// as a code it is not signed for, a code outside 0-11 other than the failure code, or an escaped
// value that can still close or open an element is a finding.
#include "GameFuzzSetup.h"

#include "game/framework/pay/PaySign.h"
#include "game/framework/pay/WebPayChannel.h"
#include "game/framework/pay/WechatPayChannel.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/System/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
bool InitializePaymentFuzz()
{
    InitializeGameFuzzEngine("Payment Reply Fuzz Domain");
    RegisterGameFeatures();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializePaymentFuzz();
    (void)initialized;
    if (size == 0)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3)
    {
    case 0:
    {
        WebPayChannel channel;
        channel.Init("fuzz-app", 3, 44, "fuzz-sign-key", "https://127.0.0.1/pay");
        const uint8_t code = channel.InterpretReply(text);
        if (code != WebPayChannel::kFailedCode)
        {
            if (code > WebPayChannel::kLastCode)
                std::abort();
            const size_t bar = text.find('|');
            if (bar == std::string::npos || !PaySign::SignaturesEqual(text.substr(bar + 1), channel.Sign(text.substr(0, bar))))
                std::abort();
        }
        int results = 0;
        WebPayChannel::Callbacks callbacks;
        callbacks.onResult = [&](uint8_t) { ++results; };
        // As a finished order post hands it over (a page instead of an answer refused first).
        channel.HandlePostOutcome("order", std::string(), text, callbacks);
        if (results > 1)
            std::abort();
        break;
    }
    case 1:
    {
        WechatPayChannel channel;
        channel.OnPayResult(System::String::NewUtf8(text.data(), static_cast<int32_t>(text.size())));
        break;
    }
    default:
    {
        const std::string escaped = PaySign::XmlEscape(text);
        if (escaped.find('<') != std::string::npos || escaped.find('>') != std::string::npos)
            std::abort();
        break;
    }
    }
    return 0;
}
