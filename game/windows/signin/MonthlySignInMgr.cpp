/*
 * Works out which day and month a sign-in counts for, derives the make-up flags from the counters,
 * and sends the sign-in, claim and make-up requests. ApplyCounters refreshes the state that MakeUp
 * later tests. The make-up price takes its own path: RequestMakeUpPrice asks for it, OnMakeUpPrice
 * stores it, and MakeUp compares it with what the player holds, so the price has to be asked
 * first.
 */
#include "game/windows/signin/MonthlySignInMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/paid/PaidActionMgr.h"
#include "game/windows/prompts/RewardPromptUtil.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
// Only the hour is compared: 05:59:59 is still before the start, 06:00:00 is not.
bool BeforeDayStart(System::DateTime time) { return time.GetHour() < MonthlySignInMgr::kDayStartHour; }
} // namespace

System::DateTime MonthlySignInMgr::SignInMonthTime(System::DateTime serverNow)
{
    // Only the 1st needs the shift, since on other days going back one day stays in the same
    // month. 1 March 05:00 becomes the last day of February.
    if (serverNow.GetDay() == 1 && BeforeDayStart(serverNow))
        return serverNow.AddDays(-1);
    return serverNow;
}

int32_t MonthlySignInMgr::SignInMonthLength(System::DateTime serverNow)
{
    const System::DateTime month = SignInMonthTime(serverNow);
    return System::DateTime::DaysInMonth(month.GetYear(), month.GetMonth());
}

int32_t MonthlySignInMgr::SignInDay(System::DateTime serverNow)
{
    // The 15th at 05:59 gives 14 and at 06:00 gives 15; 1 May at 03:00 gives 30.
    if (!BeforeDayStart(serverNow))
        return serverNow.GetDay();
    if (serverNow.GetDay() == 1)
        return serverNow.AddDays(-1).GetDay();
    return serverNow.GetDay() - 1;
}

// A counter that is not held keeps its earlier value, but today and both flags are worked out
// again on each call. signedToday is read and not set here, so SetSignedToday must come first for
// canMakeUp to reflect it.
void MonthlySignInMgr::ApplyCounters(bool signedHeld, int32_t signedCurrent, bool makeUpHeld, int32_t makeUpCurrent,
                                     int32_t makeUpMaximum)
{
    if (signedHeld)
        signedDays = signedCurrent;
    if (makeUpHeld)
        makeUpsLeft = makeUpMaximum - makeUpCurrent;
    today = SignInDay(DataMgr::get_Instance()->GetServerNow());
    // Signed today with 7 days signed on day 10 gives true; 10 signed days on day 10 leave nothing
    // to make up.
    canMakeUp = signedToday && signedDays < today;
    hasMakeUps = makeUpsLeft > 0;
}

System::String* MonthlySignInMgr::GetProgressText() const
{
    return System::StringFormatter::Format(TextUtil::GetText(kProgressText), {Runtime::Box<int32_t>(progressValue)});
}

float MonthlySignInMgr::GetProgressFraction() const
{
    // A maximum of 0 gives an empty bar instead of a division by zero; 30 of 75 gives 0.4.
    return progressMaximum == 0 ? 0.0f : static_cast<float>(progressValue) / static_cast<float>(progressMaximum);
}

void MonthlySignInMgr::SignIn()
{
    PacketCodec::WriteInt16(kEntryId);
    NetClient::Send(kGroup, kSignInSubtype, true);
}

void MonthlySignInMgr::ClaimProgressReward(uint8_t index)
{
    // The entry id goes first, as in SignIn, and the reward's index follows it.
    PacketCodec::WriteInt16(kEntryId);
    PacketCodec::WriteByte(index);
    NetClient::Send(kGroup, kClaimSubtype, true);
}

void MonthlySignInMgr::RequestMakeUpPrice()
{
    auto* known = static_cast<IdsCallback*>(
        System::Delegate::Of<&MonthlySignInMgr::OnMakeUpPrice>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(kMakeUpAction, known, false, 0);
}

void MonthlySignInMgr::OnMakeUpPrice(bool ok, System::ArrayOf<int32_t>* ids)
{
    // The null and length tests must precede At(0). A failed answer or one for another action
    // leaves the stored price unchanged.
    if (!ok || ids == nullptr || ids->GetLength() == 0 || ids->At(0) != kMakeUpAction)
        return;
    makeUpPrice = PaidActionMgr::get_Instance()->GetCostAmount(kMakeUpAction);
}

void MonthlySignInMgr::MakeUp()
{
    if (!hasMakeUps)
        return;
    // The price is compared as the unsigned amount the player holds.
    if (static_cast<int64_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(kCurrencyKind)) < makeUpPrice)
    {
        RewardPromptUtil::ShowNotEnoughResource(kCurrencyKind, 0);
        return;
    }
    PaidActionMgr::get_Instance()->Perform(kMakeUpAction, nullptr, 0);
}

void MonthlySignInMgr::RegisterClass(Runtime::ClassBuilder<MonthlySignInMgr>& builder)
{
    builder.Field("makeUpPrice", &MonthlySignInMgr::makeUpPrice);
    builder.Field("progressMaximum", &MonthlySignInMgr::progressMaximum);
    builder.Field("progressValue", &MonthlySignInMgr::progressValue);
    builder.Field("today", &MonthlySignInMgr::today);
    builder.Field("signedDays", &MonthlySignInMgr::signedDays);
    builder.Field("makeUpsLeft", &MonthlySignInMgr::makeUpsLeft);
    builder.Field("signedToday", &MonthlySignInMgr::signedToday);
    builder.Field("canMakeUp", &MonthlySignInMgr::canMakeUp);
    builder.Field("hasMakeUps", &MonthlySignInMgr::hasMakeUps);
}

void RegisterMonthlySignInClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before registering, so a nested call would return at once too.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MonthlySignInMgr, System::Object>(game, "", "MonthlySignInMgr");
}
