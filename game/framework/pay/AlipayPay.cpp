/*
 * Turns a charge id into an Alipay order and hands it to the native payment entry. Pay checks the
 * gate and finds the charge record, BuildOrder fills the order members from it, and SubmitOrder
 * reads those members for both the report and the native call. Init must run first, because the
 * partner, seller, key and pass-back texts come from it. The order members are overwritten by the
 * next purchase, so an object holds one order at a time.
 */
#include "game/framework/pay/AlipayPay.h"

#include "engine/core/Logging/LogAssert.h"
#include "game/framework/pay/CompactJson.h"
#include "game/framework/pay/PayGateMgr.h"
#include "game/framework/pay/PayReport.h"
#include "host/native/PaymentEntryPoints.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/random.h>

namespace
{
using Table = System::Collections::Generic::Dictionary<System::String*, System::Object*>;

AlipayPayHandler::ChargeHook s_Charge = nullptr;

// An index from 0 to 61, uniform: bytes of 248 and above are drawn again. A failing source gives
// false.
bool RandomIndex(uint8_t& index)
{
    // A draw is rejected 8 times in 256, so 64 rejections in a row are practically impossible; the
    // bound only keeps the loop finite.
    for (int tries = 0; tries < 64; ++tries)
    {
        uint8_t byte = 0;
        if (getrandom(&byte, 1, 0) != 1)
            return false;
        // 248 is 4 * 62, so each index comes from exactly four byte values: 0, 62, 124 and 186 all
        // give 0. Keeping 248 to 255 would give indexes 0 to 7 a fifth one.
        if (byte < 248)
        {
            index = static_cast<uint8_t>(byte % 62);
            return true;
        }
    }
    return false;
}

} // namespace

const std::array<char, 62> AlipayPayBase::characterTable = {
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k',
    'l', 'm', 'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 'A', 'B', 'C', 'D', 'E', 'F',
    'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};

// These values stand until the first BuildOrder replaces them, so ReportText reads a well-formed
// fee and body even before an order exists.
AlipayPayBase::AlipayPayBase() : totalFee("0.00"), body("{}") {}

void AlipayPayBase::Init(const PayChannelSettings& settings)
{
    passBackText1 = settings.appId;
    passBackText2 = settings.merchantId;
    passBackNumber1 = std::to_string(settings.valueA);
    passBackNumber2 = std::to_string(settings.valueB);
    partner = settings.partnerId;
    seller = settings.sellerId;
    privateKey = settings.signKey;
    notifyUrl = settings.notifyUrl;
    passBackTable.clear();
}

std::string AlipayPayBase::TimeText(int64_t unixSeconds)
{
    // The shift is added first and the sum is then read as UTC, which keeps the device's zone out
    // of it: 0 becomes 28800 and gives "19700101080000".
    const time_t shifted = static_cast<time_t>(unixSeconds + 8 * 3600);
    struct tm parts{};
    gmtime_r(&shifted, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &parts);
    return text;
}

std::string AlipayPayBase::UnixTimeText()
{
    struct timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The nanoseconds are joined in so that the time is rounded to the nearest second and not cut:
    // 10.6 seconds gives "11".
    const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    return std::to_string(static_cast<int64_t>(std::nearbyint(seconds)));
}

void AlipayPayBase::BuildOrder(const std::string& feeText, const std::string& subjectText)
{
    // The assignment starts a new number, so nothing of the previous order's number remains.
    // Without its random tail the order is not submitted.
    tradeNo = PaySettings::alipayTradePrefix + passBackText2 + TimeText(static_cast<int64_t>(std::time(nullptr)));
    if (!AppendRandomCharacters(tradeNo, 4))
    {
        NUVRA_ERROR_MSG("alipay: no random source for the trade number");
        return;
    }
    totalFee = feeText + PaySettings::alipayFeeSuffix;
    passBackTable = {{PaySettings::alipayBodyKeys[0], passBackText1},
                     {PaySettings::alipayBodyKeys[1], passBackText2},
                     {PaySettings::alipayBodyKeys[2], passBackNumber1},
                     {PaySettings::alipayBodyKeys[3], passBackNumber2}};
    // CompactJson writes runtime objects, so the pairs are copied into a runtime table with their
    // UTF-8 texts converted to runtime strings.
    Table* table = Runtime::New<Table>();
    for (const auto& [key, value] : passBackTable)
        table->Add(System::String::NewUtf8(key.c_str()), System::String::NewUtf8(value.c_str()));
    body = CompactJson::Write(table)->ToUtf8();
    subject = subjectText;
    SubmitOrder();
}

// A count of zero or less appends nothing and answers true. On failure the characters already
// drawn stay in the text, so the caller must drop it, as BuildOrder does by returning before the
// submit.
bool AlipayPayBase::AppendRandomCharacters(std::string& text, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        uint8_t index = 0;
        if (!RandomIndex(index))
            return false;
        text += characterTable[index];
    }
    return true;
}

std::string AlipayPayBase::ReportText() const
{
    return "partner=" + partner + "&seller=" + seller + "&key=" + "&notify=" + notifyUrl + "&trade=" + tradeNo +
           "&subject=" + subject + "&body=" + body + "&fee=" + totalFee + "&";
}

void AlipayPayBase::SubmitOrder()
{
    PayReport::Send(4, 7, ReportText(), PaySettings::alipayReportTag);
    NativeAlipay(partner, seller, privateKey, notifyUrl, tradeNo, subject, body, totalFee);
}

char* AlipayPayBase::NativeTextCopy(const std::string& text)
{
    // The extra byte holds the NUL that c_str() guarantees after the last character. When malloc
    // fails the answer is null and nothing is copied.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

void AlipayPayBase::NativeAlipay(const std::string& partnerText, const std::string& sellerText, const std::string& key,
                                 const std::string& notify, const std::string& trade, const std::string& subjectText,
                                 const std::string& bodyText, const std::string& fee)
{
    // The order of this array is the argument order of the native entry, and index 2 must stay the
    // key, because the wipe below addresses it by that index.
    char* texts[8] = {NativeTextCopy(partnerText), NativeTextCopy(sellerText),  NativeTextCopy(key),
                      NativeTextCopy(notify),      NativeTextCopy(trade),       NativeTextCopy(subjectText),
                      NativeTextCopy(bodyText),    NativeTextCopy(fee)};
    StartAlipayPayment(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7]);
    // The key's copy is wiped before it is freed.
    if (texts[2] != nullptr)
        std::memset(texts[2], 0, key.size());
    // free accepts null, so a copy that could not be made needs no check here.
    for (char* text : texts)
        std::free(text);
}

void AlipayPayHandler::SetChargeLookup(ChargeHook hook) { s_Charge = hook; }

bool AlipayPayHandler::FindCharge(int32_t id, ChargeRecord& record)
{
    // The hook and the id range are tested before the call, so the hook sees neither -1 nor 256.
    return s_Charge != nullptr && id >= 0 && id < 256 && s_Charge(id, record);
}

// The base Init is not virtual: called through an AlipayPayBase reference, it would copy the
// settings but leave ready unset.
void AlipayPayHandler::Init(const PayChannelSettings& settings)
{
    AlipayPayBase::Init(settings);
    ready = true;
}

std::string AlipayPayHandler::SubjectText() const
{
    std::string text = PaySettings::alipaySubjectFormat;
    const size_t at = text.find("{0}");
    // Replaces the first placeholder, three characters long, with the quantity; a format without
    // one is used unchanged.
    if (at != std::string::npos)
        text.replace(at, 3, std::to_string(record.quantity));
    return text;
}

void AlipayPayHandler::Pay(int32_t chargeId)
{
    if (!PayGateMgr::get_Instance()->IsPayAllowed())
    {
        NUVRA_ERROR_MSG(PaySettings::alipayGateClosedText.c_str());
        return;
    }
    // The purchase runs until the payment service's stand-in has completed (it does so before
    // the native entry returns) or the charge item is not found.
    const PayGateMgr::Purchase purchase;
    // Cleared first, so a failed lookup cannot leave the previous purchase's quantity and price
    // behind.
    record = ChargeRecord{};
    if (!FindCharge(chargeId, record))
        return;
    // The price goes in as a plain whole number, 6 as "6"; BuildOrder adds the fee suffix.
    BuildOrder(std::to_string(record.price), SubjectText());
}
