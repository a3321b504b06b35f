#include "platform/kits/pay/PaySdks.h"

#include "platform/kits/pay/PayKit.h"

#include <cstdio>

namespace
{
std::string s_RegisteredApp;
int32_t s_Sent = 0;
PayReq s_LastReq;
} // namespace

AlipaySDK& AlipaySDK::defaultService()
{
    static AlipaySDK service;
    return service;
}

void AlipaySDK::payOrder(const std::string& order, const std::string& scheme, const std::function<void(const Result&)>& callback)
{
    ++orderCount;
    lastOrder = order;
    // The signed order as the service receives it (its signature, never a key).
    std::printf("AlipaySDK: received order %s\n", order.c_str());
    std::fflush(stdout);
    lastScheme = scheme;
    const int32_t code = PayKit::GetResultCode();
    const char* message = code == PayKit::kPaid ? "success" : code == PayKit::kCancelled ? "cancel" : "fail";
    if (callback)
        callback({{"code", std::to_string(code)}, {"message", message}});
}

bool WXApi::registerApp(const std::string& appId)
{
    s_RegisteredApp = appId;
    return true;
}

bool WXApi::sendReq(const PayReq& request)
{
    ++s_Sent;
    s_LastReq = request;
    return true;
}

const std::string& WXApi::registeredApp()
{
    return s_RegisteredApp;
}

int32_t WXApi::sentCount()
{
    return s_Sent;
}

const PayReq& WXApi::lastReq()
{
    return s_LastReq;
}

void WXApi::Reset()
{
    s_RegisteredApp.clear();
    s_Sent = 0;
    s_LastReq = PayReq{};
}
