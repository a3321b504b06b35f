// Stand-ins of the two payment SDKs the native payment glue hands its orders to. Linux has no
// payment service: `AlipaySDK::payOrder` keeps the signed order string, prints it ("AlipaySDK:
// received order <order>") and completes at once with
// the outcome PayKit holds (a test's, or the player's scenario line "payResult <code>") as the
// result table {"code": "<code>", "message": "success" | "cancel" | "fail"}; `WXApi` keeps the
// registered application id and the last pay request it was sent. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class AlipaySDK
{
public:
    using Result = std::map<std::string, std::string>;

    static AlipaySDK& defaultService();
    void payOrder(const std::string& order, const std::string& scheme, const std::function<void(const Result&)>& callback);

    int32_t orderCount = 0;
    std::string lastOrder;
    std::string lastScheme;
};

struct PayReq
{
    std::string openID;
    std::string partnerId;
    std::string prepayId;
    std::string nonceStr;
    uint32_t timeStamp = 0;
    std::string package;
    std::string sign;
};

class WXApi
{
public:
    static bool registerApp(const std::string& appId);
    static bool sendReq(const PayReq& request);

    static const std::string& registeredApp();
    static int32_t sentCount();
    static const PayReq& lastReq();
    static void Reset();
};
