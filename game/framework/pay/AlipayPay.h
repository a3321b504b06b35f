// AlipayPayBase and AlipayPayHandler: the game's side of an Alipay purchase. Init copies the Alipay
// settings (configuration 7 of the pay settings: partner, seller, the signing key, the notify
// address, the two pass-back texts from its application and merchant texts and the two pass-back
// numbers); BuildOrder makes a trade number (a fixed prefix, the second pass-back text, the time
// at UTC+8 whatever the device's zone, then four characters out of 62 drawn from the system's
// CSPRNG, so two orders of one second differ only there), the fee with its suffix and the
// pass-back body (four entries, empty ones kept, as compact JSON), then submits: the order is
// reported (kind 4, code 7) with an empty value where the key stands, then handed to the native
// entry point. The key reaches only the native signer: signing on the device is the design of the
// payment service's client. The handler is the channel object: Pay asks the payment gate
// (PayGateMgr, held in its paying state until the purchase ends, so a purchase asked for meanwhile
// is refused) and the charge records through the hook the game installs (none installed: no
// record is found). Main thread.
#pragma once

#include "game/framework/pay/IPayChannel.h"
#include "game/framework/pay/PaySettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The charge item's record fields a purchase reads; an empty record is all zero.
struct ChargeRecord
{
    uint16_t quantity = 0;
    uint16_t price = 0;
};

class AlipayPayBase
{
public:
    AlipayPayBase();
    virtual ~AlipayPayBase() = default;

    void Init(const PayChannelSettings& settings);
    void BuildOrder(const std::string& feeText, const std::string& subjectText);
    void SubmitOrder();
    const std::string& GetPassBackText1() const { return passBackText1; }

    // The eight texts as NUL-terminated copies (freed after the call) to StartAlipayPayment.
    static void NativeAlipay(const std::string& partner, const std::string& seller, const std::string& key,
                             const std::string& notifyUrl, const std::string& tradeNo, const std::string& subject,
                             const std::string& body, const std::string& totalFee);
    // A malloc'ed NUL-terminated copy of the text for a native entry (freed by the caller).
    static char* NativeTextCopy(const std::string& text);
    static std::string UnixTimeText();
    // The trade number's time: UTC plus 8 hours, "yyyyMMddHHmmss".
    static std::string TimeText(int64_t unixSeconds);
    // Appends count characters of the table, each drawn uniformly from the system's CSPRNG;
    // false when the source fails.
    static bool AppendRandomCharacters(std::string& text, int32_t count);
    // The client report's text for the order fields (the key's place empty).
    std::string ReportText() const;

    const std::string& GetTradeNo() const { return tradeNo; }
    const std::string& GetTotalFee() const { return totalFee; }
    const std::string& GetSubject() const { return subject; }
    const std::string& GetBody() const { return body; }

    // The 62 characters of the trade number's tail.
    static const std::array<char, 62> characterTable;

protected:
    std::vector<std::pair<std::string, std::string>> passBackTable;
    std::string passBackText1;
    std::string passBackNumber1;
    std::string passBackNumber2;
    std::string passBackText2;
    std::string partner;
    std::string privateKey;
    std::string notifyUrl;
    std::string seller;
    std::string tradeNo;
    std::string totalFee;
    std::string subject;
    std::string body;
};

class AlipayPayHandler final : public AlipayPayBase, public IPayChannel
{
public:
    using ChargeHook = bool (*)(int32_t id, ChargeRecord& record);
    static void SetChargeLookup(ChargeHook hook);
    // The charge record of the id through the installed hook (ids 0-255; none installed: none).
    static bool FindCharge(int32_t id, ChargeRecord& record);

    void Init(const PayChannelSettings& settings);
    bool IsReady() override { return ready; }
    void ClearReady() { ready = false; }
    void Pay(int32_t chargeId) override;
    void Reset() override { ClearReady(); }
    std::string GetAppText() override { return GetPassBackText1(); }
    std::string SubjectText() const;

private:
    ChargeRecord record;
    bool ready = false;
};
