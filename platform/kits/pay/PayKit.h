// PayKit: the stand-in of the native payment bridges. Linux has no payment service: a payment
// started here ends at once with the outcome the host set (a test, or the player's scenario line
// "payResult <code>"): code 0 is a made payment, -2 a payment the player cancelled, any other
// code a failed one; the result reaches the installed listener as the bridge's JSON
// {"code": "<code>", "message": "success" | "cancel" | "fail", "extra": "<order number>"}
// (cancel through onCancel), after the line "PayKit: order <number> paid|cancelled|failed".
// Main thread.
#pragma once

#include <cstdint>
#include <string>

namespace PayKit
{
constexpr int32_t kPaid = 0;
constexpr int32_t kCancelled = -2;

struct Listener
{
    void (*onResult)(const std::string& json) = nullptr;
    void (*onCancel)() = nullptr;
};

void SetListener(const Listener& listener);
void SetResultCode(int32_t code);
int32_t GetResultCode();
// The payment of the order (its text is kept as the last started) of that number; the outcome
// is reported before this returns.
void StartPayment(const std::string& order, const std::string& orderNo);
int32_t GetStartedCount();
const std::string& GetLastOrder();
// The JSON the bridge reports for the code of the order of that number.
std::string ResultJson(int32_t code, const std::string& orderNo);
void Reset();
} // namespace PayKit
