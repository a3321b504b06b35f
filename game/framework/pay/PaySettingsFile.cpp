#include "game/framework/pay/PaySettingsFile.h"

#include "engine/core/Logging/LogAssert.h"
#include "engine/core/Utilities/ApplicationFolders.h"
#include "game/framework/pay/PaySettings.h"
#include "host/native/PaymentEntryPoints.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace PaySettingsFile
{
namespace
{
constexpr size_t kMaxLines = 256;
constexpr size_t kMaxLineBytes = 1024;
constexpr size_t kMaxFileBytes = kMaxLines * (kMaxLineBytes + 1);

bool s_Loaded = false;

// The first word of text from at (single spaces between words); at moves past it and its space.
std::string Word(const std::string& text, size_t& at)
{
    const size_t end = text.find(' ', at);
    const std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    return word;
}

bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t& value)
{
    if (text.empty() || text.size() > 11)
        return false;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

bool SetConfigField(PayChannelSettings& config, const std::string& field, const std::string& value)
{
    std::string* texts[] = {&config.name,      &config.appId,     &config.merchantId, &config.partnerId,
                            &config.sellerId,  &config.notifyUrl, &config.signKey,    &config.orderUrl,
                            &config.queryUrl};
    const char* names[] = {"name",      "app-id",     "merchant-id", "partner-id", "seller-id",
                           "notify-url", "sign-key", "order-url",   "query-url"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (field == names[i])
        {
            *texts[i] = value;
            return true;
        }
    int64_t number = 0;
    if ((field == "value-a" || field == "value-b") && ParseInt(value, INT32_MIN, INT32_MAX, number))
    {
        (field == "value-a" ? config.valueA : config.valueB) = static_cast<int32_t>(number);
        return true;
    }
    return false;
}

bool SetWechatField(WechatPaySettings& wechat, const std::string& field, const std::string& value)
{
    std::string* texts[] = {&wechat.appId, &wechat.mchId, &wechat.merchantKey, &wechat.notifyUrl, &wechat.host,
                            &wechat.caFile};
    const char* names[] = {"app-id", "merchant-id", "merchant-key", "notify-url", "host", "ca-file"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (field == names[i])
        {
            *texts[i] = value;
            return true;
        }
    if (field == "loopback-host" && (value == "0" || value == "1"))
    {
        wechat.loopbackHost = value == "1";
        return true;
    }
    if (field == "sign-type" && (value == "MD5" || value == "HMAC-SHA256"))
    {
        wechat.signType = value;
        return true;
    }
    return false;
}
} // namespace

bool Apply(const std::string& text, std::string& error)
{
    std::array<PayChannelSettings, PaySettings::kConfigCount> configs{};
    WechatPaySettings wechat;
    bool hasWechat = false;
    std::string alipaySignType = "RSA";
    int32_t channel = 4;
    std::istringstream lines(text);
    std::string line;
    size_t number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (number > kMaxLines || line.size() > kMaxLineBytes)
        {
            error = where + (number > kMaxLines ? "more than 256 lines" : "longer than 1024 bytes");
            return false;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        size_t at = 0;
        const std::string key = Word(line, at);
        if (key == "channel")
        {
            const std::string value = line.substr(at);
            if (value != "3" && value != "4")
            {
                error = where + "channel must be 3 (WeChat Pay) or 4 (Alipay)";
                return false;
            }
            channel = value == "3" ? 3 : 4;
        }
        else if (key == "config")
        {
            int64_t id = 0;
            const std::string idText = Word(line, at);
            const std::string field = Word(line, at);
            if (!ParseInt(idText, 1, PaySettings::kConfigCount, id))
            {
                error = where + "config needs an id of 1 to 13";
                return false;
            }
            if (!SetConfigField(configs[static_cast<size_t>(id - 1)], field, line.substr(std::min(at, line.size()))))
            {
                error = where + "config " + idText + ": bad field or value of \"" + field + "\"";
                return false;
            }
        }
        else if (key == "wechat")
        {
            const std::string field = Word(line, at);
            if (!SetWechatField(wechat, field, line.substr(std::min(at, line.size()))))
            {
                error = where + "wechat: bad field or value of \"" + field + "\"";
                return false;
            }
            hasWechat = true;
        }
        else if (key == "alipay")
        {
            const std::string field = Word(line, at);
            const std::string value = line.substr(std::min(at, line.size()));
            if (field != "sign-type" || (value != "RSA" && value != "RSA2"))
            {
                error = where + "alipay takes \"sign-type RSA\" or \"sign-type RSA2\"";
                return false;
            }
            alipaySignType = value;
        }
        else
        {
            error = where + "unknown key \"" + key + "\"";
            return false;
        }
    }
    PaySettings::configs = configs;
    PaySettings::shopChannelKind = channel;
    // The native bridge's own settings: without a "wechat" line it places no WeChat order.
    if (hasWechat)
        SetWechatPaySettings(wechat);
    SetAlipaySignType(alipaySignType);
    return true;
}

bool EnsureLoaded()
{
    if (s_Loaded)
        return false;
    s_Loaded = true;
    const std::string folder = GetPersistentDataPath();
    if (folder.empty())
        return false;
    const std::string path = folder + "/" + kFileName;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string text(kMaxFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    std::string error;
    if (text.size() > kMaxFileBytes)
        error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
    else if (Apply(text, error))
        return true;
    NUVRA_ERROR_MSG(("pay settings: " + path + " not read: " + error).c_str());
    return false;
}

void Forget()
{
    s_Loaded = false;
}
} // namespace PaySettingsFile
