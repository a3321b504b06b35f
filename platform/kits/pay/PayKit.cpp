#include "platform/kits/pay/PayKit.h"

#include <cstdio>

namespace PayKit
{
namespace
{
Listener s_Listener;
int32_t s_Code = kPaid;
int32_t s_Started = 0;
std::string s_LastOrder;
} // namespace

void SetListener(const Listener& listener)
{
    s_Listener = listener;
}

void SetResultCode(int32_t code)
{
    s_Code = code;
}

int32_t GetResultCode()
{
    return s_Code;
}

std::string ResultJson(int32_t code, const std::string& orderNo)
{
    const char* message = code == kPaid ? "success" : code == kCancelled ? "cancel" : "fail";
    return "{\"code\": \"" + std::to_string(code) + "\", \"message\": \"" + message + "\", \"extra\": \"" +
           orderNo + "\"}";
}

void StartPayment(const std::string& order, const std::string& orderNo)
{
    ++s_Started;
    s_LastOrder = order;
    std::printf("PayKit: order %s %s\n", orderNo.c_str(),
                s_Code == kPaid ? "paid" : s_Code == kCancelled ? "cancelled" : "failed");
    std::fflush(stdout);
    if (s_Code == kCancelled)
    {
        if (s_Listener.onCancel != nullptr)
            s_Listener.onCancel();
        return;
    }
    if (s_Listener.onResult != nullptr)
        s_Listener.onResult(ResultJson(s_Code, orderNo));
}

int32_t GetStartedCount()
{
    return s_Started;
}

const std::string& GetLastOrder()
{
    return s_LastOrder;
}

void Reset()
{
    s_Listener = Listener{};
    s_Code = kPaid;
    s_Started = 0;
    s_LastOrder.clear();
}
} // namespace PayKit
