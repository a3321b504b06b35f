// Reads arbitrary bytes as a unified-order reply: expat's flat table, then the reply checks with
// the signature comparison for both sign types. Any crash, hang or sanitizer report is a finding; a refused reply
// must leave the table empty.
#include "host/native/WechatPay.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > XMLHelper::kMaxReplyBytes + 16)
        return 0;
    const std::string reply(reinterpret_cast<const char*>(data), size);
    XMLHelper helper;
    if (!helper.startParse(reply) && (!helper.getDict().empty() || helper.error().empty()))
        std::abort();
    WechatPaySettings settings;
    settings.merchantKey = "fuzz-merchant-key";
    for (const WechatSignType type : {WechatSignType::MD5, WechatSignType::HmacSha256})
    {
        WechatPayManager manager(settings);
        const auto prepayId = manager.readReply(reply, type);
        if (prepayId && manager.lastErrCode != 0)
            std::abort();
    }
    return 0;
}
