/*
 * Holds the state of the monthly sign-in: the day rewards, how many days are signed, and the
 * make-ups left with their price. The data arrives in a chain where each answer starts the next
 * request: RequestData loads the activity entry, OnEntryLoaded builds the days and asks for two
 * counters, OnCountersLoaded marks the days and asks for the price, and OnMakeUpPrice redraws
 * window 87. A failed answer ends the chain and leaves the earlier state in place. SignIn,
 * ClaimProgressReward and MakeUp only send or start an action and do not change this state
 * themselves.
 */
#include "game/features/signin/MonthlySignInMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/signin/RewardItemEntry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/RewardPromptUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

#include <string>

namespace
{
// The sign-in day begins at kDayStartHour, not at midnight. That hour itself already belongs to
// the new day.
bool BeforeDayStart(System::DateTime time) { return time.GetHour() < MonthlySignInMgr::kDayStartHour; }
// The calendar's first day (the zero date of a clock never set) has no day before it.
bool HasDayBefore(System::DateTime time) { return time.GetTicks() >= System::TimeSpan::kTicksPerDay; }
} // namespace

// Gives a time that lies in the right sign-in month, not the sign-in day. Only the early hours of
// day 1 belong to another month, so on other days the time is returned unchanged, even before the
// day start.
System::DateTime MonthlySignInMgr::SignInMonthTime(System::DateTime serverNow)
{
    if (serverNow.GetDay() == 1 && BeforeDayStart(serverNow) && HasDayBefore(serverNow))
        return serverNow.AddDays(-1);
    return serverNow;
}

int32_t MonthlySignInMgr::SignInMonthLength(System::DateTime serverNow)
{
    const System::DateTime month = SignInMonthTime(serverNow);
    // Year and month are taken from the same shifted time: early on 1 January the month is
    // December of the year before, and early on 1 March the result is 28, or 29 in a leap year.
    return System::DateTime::DaysInMonth(month.GetYear(), month.GetMonth());
}

// The day of the month by the sign-in clock, from 1. Early on the 15th it is 14, and from the day
// start on it is 15.
int32_t MonthlySignInMgr::SignInDay(System::DateTime serverNow)
{
    // On the calendar's first day the clock's own day, 1, is kept, since stepping back would leave
    // the range of DateTime.
    if (!BeforeDayStart(serverNow) || !HasDayBefore(serverNow))
        return serverNow.GetDay();
    // Subtracting 1 would give day 0 here, so the date is stepped back instead: early on 1 May the
    // day is 30.
    if (serverNow.GetDay() == 1)
        return serverNow.AddDays(-1).GetDay();
    return serverNow.GetDay() - 1;
}

// Takes the counters and works out the flags that depend on them. A counter that was not held
// keeps its last value. signedToday must already be current, which OnEntryLoaded sees to before it
// asks for the counters.
void MonthlySignInMgr::ApplyCounters(bool signedHeld, int32_t signedCurrent, bool makeUpHeld, int32_t makeUpCurrent,
                                     int32_t makeUpMaximum)
{
    if (signedHeld)
        signedDays = signedCurrent;
    // The counter holds the make-ups used, so what is left is the difference: 2 used of 5 leaves
    // 3.
    if (makeUpHeld)
        makeUpsLeft = makeUpMaximum - makeUpCurrent;
    today = SignInDay(DataMgr::get_Instance()->GetServerNow());
    // A missed day can be made up only after today's own sign-in. Signed today with 10 days signed
    // on day 13 gives true; with 13 signed on day 13 nothing is missing.
    canMakeUp = signedToday && signedDays < today;
    hasMakeUps = makeUpsLeft > 0;
}

System::String* MonthlySignInMgr::GetProgressText() const
{
    return System::StringFormatter::Format(TextUtil::GetText(kProgressText), {Runtime::Box<int32_t>(progressValue)});
}

float MonthlySignInMgr::GetProgressFraction() const
{
    // A maximum of 0, as before any progress is known, reads as an empty bar and avoids the
    // division. 3 of 12 gives 0.25.
    return progressMaximum == 0 ? 0.0f : static_cast<float>(progressValue) / static_cast<float>(progressMaximum);
}

// The body is written before Send, which is given only the group and subtype. The signed state
// stays as it was until the data is requested again.
void MonthlySignInMgr::SignIn()
{
    PacketCodec::WriteInt16(kEntryId);
    NetClient::Send(kGroup, kSignInSubtype, true);
}

void MonthlySignInMgr::ClaimProgressReward(uint8_t index)
{
    // The order of the writes is the order in the packet: the entry id, then the reward's index.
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

// Accepts the answer only when its first id is the make-up action; otherwise the last price stays.
// The answer says only that the price is known, and the amount itself is read from PaidActionMgr.
void MonthlySignInMgr::OnMakeUpPrice(bool ok, System::ArrayOf<int32_t>* ids)
{
    if (!ok || ids == nullptr || ids->GetLength() == 0 || ids->At(0) != kMakeUpAction)
        return;
    makeUpPrice = PaidActionMgr::get_Instance()->GetCostAmount(kMakeUpAction);
    // GetWindow87 has to be first in the condition, as it sets the pointer that the other tests
    // and the call use.
    if (GetWindow87() && window87->IsShown() && s_Window87Refresh != nullptr)
        s_Window87Refresh(window87);
}

// Looks the window up again on each call, so the pointer does not outlive the window's
// registration. Without a UI manager it becomes null.
bool MonthlySignInMgr::GetWindow87()
{
    window87 = UIMgr::HasInstance() ? UIMgr::get_Instance()->GetWindow(kWindowId) : nullptr;
    return window87 != nullptr;
}

// Checks the make-ups left and then the currency before the paid action is started. With a price
// of 100, a player holding 80 gets the prompt and nothing is performed, while exactly 100 is
// enough. The price is the one last stored by OnMakeUpPrice.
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

namespace
{
using DayList = System::Collections::Generic::List<RewardItemEntry*>;

System::String* DecimalText(int64_t value) { return System::String::NewUtf8(std::to_string(value).c_str()); }

// Adapts the plain function pointer that RequestEntryById takes to the member function. The cast
// relies on RequestData passing the manager itself as the target.
void OnSignInEntry(System::Object* target, bool ok, ActivityEntry* entry)
{
    static_cast<MonthlySignInMgr*>(target)->OnEntryLoaded(ok, entry);
}
} // namespace

void MonthlySignInMgr::OnInit()
{
    dayEntries = Runtime::New<DayList>();
    for (int32_t day = 1; day <= kPlaceholderDays; ++day)
    {
        auto* entry = Runtime::New<RewardItemEntry>();
        entry->SetItem(static_cast<uint16_t>(day));
        entry->countText = DecimalText(day);
        dayEntries->Add(entry);
    }
}

// The progress is reset at once, but the day list stays until the new entry has arrived.
void MonthlySignInMgr::RequestData()
{
    ResetProgress();
    ActivityMgr::get_Instance()->RequestEntryById(static_cast<uint16_t>(kEntryId), &OnSignInEntry, this);
}

// The two values are not read: any tier change reloads the data, if there is a manager.
void MonthlySignInMgr::OnTierChanged(uint8_t, uint8_t)
{
    if (HasInstance())
        get_Instance()->RequestData();
}

// Reads the entry's values by position: 0 is the flag that tells whether today is signed, 1 the
// key of the signed-days counter, 2 the key of the make-up counter. With fewer than three values,
// the flag and the badge are still updated, but the day list is kept and no counters are asked
// for.
void MonthlySignInMgr::OnEntryLoaded(bool ok, ActivityEntry* entry)
{
    if (!ok || entry == nullptr)
        return;
    const System::ArrayOf<uint16_t>* values = entry->GetDef().values;
    if (values == nullptr || values->GetLength() == 0)
        return;
    signedToday = PlayerDataMgr::get_Instance()->IsFlagSet(values->At(0));
    RefreshHudBadge();
    if (values->GetLength() >= 2)
        signedDaysKey = static_cast<uint8_t>(values->At(1));
    if (values->GetLength() < 3)
        return;
    makeUpKey = static_cast<uint8_t>(values->At(2));

    const int32_t days = SignInMonthLength(DataMgr::get_Instance()->GetServerNow());
    const System::ArrayOf<LinkItem>* items = entry->GetLinkRow().items;
    const int32_t listed = items == nullptr ? 0 : items->GetLength();
    dayEntries = Runtime::New<DayList>();
    // The shorter of the month and the listed rewards decides: 31 listed rewards in a 28-day month
    // give at most 28 entries.
    for (int32_t i = 0; i < days && i < listed; ++i)
    {
        const LinkItem& day = items->At(i);
        if (day.tableId == 0)
            continue;
        RewardRecord package{};
        // A day whose reward record is missing or empty still gets an entry, with item 0 and the
        // count 0, so the days after it keep their places.
        const bool found = DataMgr::get_Instance()->GetRewardRecord(day.tableId, package) && package.entries != nullptr &&
                           package.entries->GetLength() > 0;
        auto* reward = Runtime::New<RewardItemEntry>();
        reward->SetItem(found ? package.entries->At(0).wordA : 0);
        reward->countText = DecimalText(found ? package.entries->At(0).value : 0);
        reward->SetRequirement(static_cast<int32_t>(day.value));
        reward->SetBonusFlagId(day.flagId);
        int32_t shownItems = 0;
        // Counts the record's entries that have an item. Items 501, 0 and 502 make two, so the day
        // is marked as holding several. Testing found in the loop keeps a null entry array from
        // being read.
        for (int32_t j = 0; found && j < package.entries->GetLength(); ++j)
            shownItems += package.entries->At(j).wordA != 0 ? 1 : 0;
        reward->multiItem = shownItems > 1;
        // This is the place in the listed rewards. After a skipped empty slot it is larger than
        // the entry's place in dayEntries.
        reward->index = i;
        dayEntries->Add(reward);
    }

    // Both counters are asked for in one request, and the answer is read back by key, not by
    // order.
    auto* keys = System::ArrayOf<uint8_t>::New(2);
    keys->At(0) = signedDaysKey;
    keys->At(1) = makeUpKey;
    PlayerVarMgr::get_Instance()->RequestManyOf4_106(
        keys, static_cast<PairVarCallback*>(
                  System::Delegate::Of<&MonthlySignInMgr::OnCountersLoaded>(Runtime::ClassOf<PairVarCallback>(), this)));
}

// Applies the counters and then marks each day. It uses the keys and the list that OnEntryLoaded
// has set, so it must run after it.
void MonthlySignInMgr::OnCountersLoaded(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* counters)
{
    if (!ok || counters == nullptr)
        return;
    // The pairs start at zero because a key that is not found leaves nothing to read; the held
    // flags then tell ApplyCounters to ignore them.
    PairVarEntry signedPair{};
    PairVarEntry makeUpPair{};
    const bool signedHeld = counters->TryGetValue(signedDaysKey, signedPair);
    const bool makeUpHeld = counters->TryGetValue(makeUpKey, makeUpPair);
    ApplyCounters(signedHeld, signedPair.first, makeUpHeld, makeUpPair.first, makeUpPair.second);
    if (signedHeld)
        signedDaysShown = signedDays;
    // Places count from 0, so the place equal to signedDays is the first unsigned day. With 10
    // days signed, places 0 to 9 are signed and place 10 gets the sign mark if today is still
    // open, or the make-up mark if today is signed and days are missing. The two marks exclude
    // each other, since they need opposite values of signedToday.
    for (int32_t i = 0; dayEntries != nullptr && i < dayEntries->GetCount(); ++i)
    {
        RewardItemEntry* day = dayEntries->Get(i);
        day->makeUpMark = canMakeUp && i == signedDays && !(makeUpsLeft > 0 && signedDaysShown == today);
        day->signMark = !signedToday && i == signedDays;
        day->signedMark = i < signedDays;
        if (day->signedMark)
            day->statusText = TextUtil::GetText(day->IsBonusHeld() ? kBonusHeldText : kSignedText);
    }
    // Asked last, so that the days are fully marked when the price answer redraws window 87. In
    // this chain that answer is what triggers the redraw.
    RequestMakeUpPrice();
}

void MonthlySignInMgr::RefreshHudBadge()
{
    HudBadgeState* badges = HudBadgeState::get_Instance();
    // The badge flag is 1 while today is unsigned and is cleared once it is signed; it is set
    // before Refresh so that the new value is taken up.
    badges->SetFlag(kHudBadgeFlag, signedToday ? 0 : 1);
    badges->Refresh();
}

int32_t MonthlySignInMgr::GetDayCount() const { return dayEntries == nullptr ? 0 : dayEntries->GetCount(); }

// An index outside the list gives null, so callers have to test the result.
RewardItemEntry* MonthlySignInMgr::GetDayEntry(int32_t index) const
{
    return index < 0 || index >= GetDayCount() ? nullptr : dayEntries->Get(index);
}

// The current day is the next unsigned one: with 12 of 30 signed it is place 12. When all 30 are
// signed it stays on the last, place 29. An empty list with 0 signed leads to place -1, which
// GetDayEntry turns into null.
RewardItemEntry* MonthlySignInMgr::GetCurrentEntry() const
{
    return GetDayEntry(signedDays == GetDayCount() ? signedDays - 1 : signedDays);
}

// The first ten fields are registered as public; those from window87 on, the working state of the
// request chain, are left with the default flags.
void MonthlySignInMgr::RegisterClass(Runtime::ClassBuilder<MonthlySignInMgr>& builder)
{
    builder.Field("levelValue", &MonthlySignInMgr::levelValue, Runtime::kFieldPublic);
    builder.Field("levelLimit", &MonthlySignInMgr::levelLimit, Runtime::kFieldPublic);
    builder.Field("countValue", &MonthlySignInMgr::countValue, Runtime::kFieldPublic);
    builder.Field("caption", &MonthlySignInMgr::caption, Runtime::kFieldPublic);
    builder.Field("modeFlag", &MonthlySignInMgr::modeFlag, Runtime::kFieldPublic);
    builder.Field("keepSelection", &MonthlySignInMgr::keepSelection, Runtime::kFieldPublic);
    builder.Field("deselectAtLimit", &MonthlySignInMgr::deselectAtLimit, Runtime::kFieldPublic);
    builder.Field("trace", &MonthlySignInMgr::trace, Runtime::kFieldPublic);
    builder.Field("day28Linked", &MonthlySignInMgr::day28Linked, Runtime::kFieldPublic);
    builder.Field("day28LinkValue", &MonthlySignInMgr::day28LinkValue, Runtime::kFieldPublic);
    builder.Field("window87", &MonthlySignInMgr::window87);
    builder.Field("dayEntries", &MonthlySignInMgr::dayEntries);
    builder.Field("signedDaysKey", &MonthlySignInMgr::signedDaysKey);
    builder.Field("makeUpKey", &MonthlySignInMgr::makeUpKey);
    builder.Field("signedDaysShown", &MonthlySignInMgr::signedDaysShown);
    builder.Field("makeUpPrice", &MonthlySignInMgr::makeUpPrice);
    builder.Field("progressMaximum", &MonthlySignInMgr::progressMaximum);
    builder.Field("progressValue", &MonthlySignInMgr::progressValue);
    builder.Field("today", &MonthlySignInMgr::today);
    builder.Field("signedDays", &MonthlySignInMgr::signedDays);
    builder.Field("makeUpsLeft", &MonthlySignInMgr::makeUpsLeft);
    builder.Field("signedToday", &MonthlySignInMgr::signedToday);
    builder.Field("canMakeUp", &MonthlySignInMgr::canMakeUp);
    builder.Field("hasMakeUps", &MonthlySignInMgr::hasMakeUps);
    builder.Field("skipConfirmation", &MonthlySignInMgr::skipConfirmation);
}

void RegisterMonthlySignInClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The entry class is registered along with the manager because the manager creates its day
    // entries through the runtime, from OnInit on.
    Runtime::RegisterClass<RewardItemEntry, System::Object>(game, "", "RewardItemEntry");
    Runtime::RegisterClass<MonthlySignInMgr, System::Object>(game, "", "MonthlySignInMgr");
}
