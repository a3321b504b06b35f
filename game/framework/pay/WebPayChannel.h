// WebPayChannel: a payment channel that signs its order addresses with MD5, keeps a table of pay
// items and interprets the order server's answer. sign(text) is the lower-case MD5 of appKey,
// serverId, roleId, the text and signKey joined. The answer is "<code>|<signature>", the
// signature being sign(<code>); an answer whose signature does not verify (compared in constant
// time), or whose code is not one of 0-11, is failure (code 255): a payment is never taken as
// made unless the server said so and signed it. PostOrder posts an order text to the order
// address over HTTPS (OrderPostRoutine) and handles the answer as above; every answered or failed
// post is then reported (kind 1, sub-kind 8, the order and the reply). Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class OrderPostRoutine;

struct PayItemEntry
{
    int32_t id = 0;
    int32_t amount = 0;
    std::string label;
    std::string name;
};

struct PendingOrderRecord
{
    std::string orderText;
    int32_t playerIdC = 0;
    int32_t serverId = 0;
    int32_t roleId = 0;
    bool operator==(const PendingOrderRecord&) const = default;
};

class WebPayChannel
{
public:
    static constexpr uint8_t kFailedCode = 255;
    static constexpr uint8_t kLastCode = 11;

    void Init(const std::string& appKey, int32_t serverId, int32_t roleId, const std::string& signKey,
              const std::string& orderUrl);
    const std::string& GetAppKey() const { return appKey; }

    // The id is the number after the last 'd' or 'h' of the name; false (nothing added) when
    // there is none or the id is listed already.
    bool AddItem(const std::string& name, const std::string& amountText, const std::string& labelPrefix);
    bool TryGetItem(int32_t id, PayItemEntry& item) const;
    int32_t GetItemCount() const { return static_cast<int32_t>(items.size()); }
    void ClearItems() { items.clear(); }
    // A decimal amount, a currency sign and thousands separators allowed; false for another text
    // or one past 32 bits.
    static bool ParseAmount(const std::string& text, int32_t& amount);

    std::string Sign(const std::string& text) const;
    std::string BuildUrlA(const std::string& order) const;
    std::string BuildUrlB(const std::string& receipt, const std::string& extra) const;
    PendingOrderRecord MakePendingRecord(const std::string& orderText, int32_t playerIdC) const;

    // The answer's code (kFailedCode for a code outside 0-11 or a signature that does not verify).
    uint8_t InterpretReply(const std::string& reply) const;
    struct Callbacks
    {
        std::function<void()> onSuccess;
        std::function<void(uint8_t code)> onResult;
        std::function<void()> onSuccess2;
    };
    // What the order routine does with the answer: success calls onSuccess then onSuccess2;
    // every answer then onResult with its code; a code other than 0 also reaches the result hook
    // and the error hook. An empty answer is an error only.
    void HandleReply(const std::string& reply, const Callbacks& callbacks);
    // The routine that posts the order text (as form data) and handles the answer; the channel
    // must outlive it.
    OrderPostRoutine* PostOrder(const std::string& orderText, const Callbacks& callbacks);
    // What a finished post does with its outcome (an error text, or the reply).
    void HandlePostOutcome(const std::string& orderText, const std::string& error, const std::string& reply,
                           const Callbacks& callbacks);

    // Window 3 while the channel waits: shown unless it shows already, hidden when it shows.
    static void ShowWait();
    static void HideWait();
    // The two-button failure dialog (style 4, no buttons): title 980008, the body text 21247,
    // then text 980009 with codeA and text 980010 with codeB, each on a line of its own.
    static void ShowPayFailed(int32_t codeA, int32_t codeB);
    static constexpr uint32_t kFailTitle = 980008;
    static constexpr uint32_t kFailText = 21247;
    static constexpr uint32_t kFailCodeAText = 980009;
    static constexpr uint32_t kFailCodeBText = 980010;

    std::function<void(const std::string&)> infoHook;
    std::function<void(const std::string&)> errorHook;
    std::function<void(uint8_t code)> resultHook;

private:
    std::string appKey;
    // appKey, serverId and roleId joined: the signature's first part.
    std::string signPrefix = "21474836472147483647";
    std::string signKey;
    std::string orderUrl;
    int32_t serverId = 2147483647;
    int32_t roleId = 2147483647;
    std::map<int32_t, PayItemEntry> items;
};
