// MonthlySignInMgr: the manager behind the monthly sign-in page, a plain singleton. A sign-in day
// starts at 06:00 server time: before 06:00 it is still the day before, and on the 1st of a month
// before 06:00 it is the last day of the previous month, whose length the page then shows. The
// day is read from the server clock (DataMgr::GetServerNow), never from the device's calendar.
// Built so far: the sign-in month and day, the state the signed-days and make-up counters give
// (signed days, make-ups left, today, whether a make-up is possible), the progress toward 75,
// the sign-in (15/3) and progress claim (15/4) requests, and the make-up: paid action 9 at its
// price, refused without make-ups left (nothing) or with too little money (the shortage dialog of
// resource kind 1), and the data chain: entry 1 of the group-15 entry cache (its values: the flag
// of today's sign-in, the signed-days and make-up counter keys; its link row's items: the day
// list, each a requirement, a caption and the reward package (low 16 bits) with its bonus flag
// (high 16 bits)) builds one reward entry per day of the sign-in month that has a package, then
// the counters (4/106) mark the entries, then the make-up price is asked for.
// The HUD badge state's flag 1 is set while today is not signed.
// Window 87 (the sign-in grid) reads the manager: the day entries, the day-28 entry, the current
// entry, the progress, the make-up's price and chances; its cells sign in, claim a day's bonus and
// make up through it. GetWindow87 keeps the window the UI manager holds under 87; the make-up
// price's answer refreshes it while it is shown, through the refresh its views install. The
// window's own values that nothing here fills (the level and count values, the caption, the
// window's mode, selection and trace flags, the day-28 entry's link) and its skip-confirmation flag
// live here with it.
// The data is asked for at login, after the make-up and after an accepted sign-in or bonus claim
// (15/3, 15/4 of entry 1) (window 87's refresh step, which the start-up points here) and on a change of the player's privilege tier (OnTierChanged, for a
// manager that exists).
// Not built yet: the month title (the text table's number words) and the main screen's own sign-in
// badge object (neither is in the tree).
// Block 2 of the game's features. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace Collections::Generic
} // namespace System

class ActivityEntry;
class RewardItemEntry;
class WindowBase;
struct PairVarEntry;

class MonthlySignInMgr final : public Singleton<MonthlySignInMgr>
{
public:
    MonthlySignInMgr() {}

    static constexpr int32_t kDayStartHour = 6;
    static constexpr int32_t kProgressMaximum = 75;
    static constexpr int16_t kEntryId = 1;
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kSignInSubtype = 3;
    static constexpr uint8_t kClaimSubtype = 4;
    static constexpr int32_t kMakeUpAction = 9;
    static constexpr uint32_t kProgressText = 21283;
    static constexpr int32_t kCurrencyKind = 1;
    static constexpr int32_t kPlaceholderDays = 31;
    static constexpr uint32_t kBonusHeldText = 38131;
    static constexpr uint32_t kSignedText = 210470;

    // The 31 placeholder entries (entry d: item d, count text d).
    void OnInit();
    // The progress starts again; entry 1 is asked for (the cache answers at once when it holds it).
    void RequestData();
    // The player's tier changed (only called on a change): RequestData when the manager exists.
    static void OnTierChanged(uint8_t before, uint8_t after);
    void OnEntryLoaded(bool ok, ActivityEntry* entry);
    void OnCountersLoaded(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* counters);
    // Flag 1 of the HUD badge state: not signed today; then the state refreshes.
    void RefreshHudBadge();
    static constexpr int32_t kHudBadgeFlag = 1;
    int32_t GetDayCount() const;
    // Null outside the list.
    RewardItemEntry* GetDayEntry(int32_t index) const;
    RewardItemEntry* GetDay28Entry() const { return GetDayEntry(27); }
    // The entry at signed days, the last one once every entry is signed.
    RewardItemEntry* GetCurrentEntry() const;
    uint8_t GetSignedDaysKey() const { return signedDaysKey; }
    uint8_t GetMakeUpKey() const { return makeUpKey; }
    int32_t GetSignedDaysShown() const { return signedDaysShown; }

    // The month a sign-in at the server time belongs to: the time itself, or a day earlier on the
    // 1st before 06:00.
    static System::DateTime SignInMonthTime(System::DateTime serverNow);
    // The number of days of that month.
    static int32_t SignInMonthLength(System::DateTime serverNow);
    // The sign-in day of the month: the day of the month, one less before 06:00, and on the 1st
    // before 06:00 the previous month's last day. The zero date (a server clock never set) has no
    // day before it: its own month and day 1.
    static int32_t SignInDay(System::DateTime serverNow);

    // The counters' answer (each counter as its current and maximum value, when it was held):
    // signed days, make-ups left (maximum - current), today from the server clock, and the
    // make-up flags (can make up: signed today and fewer days signed than today's number).
    void ApplyCounters(bool signedHeld, int32_t signedCurrent, bool makeUpHeld, int32_t makeUpCurrent,
                       int32_t makeUpMaximum);

    int32_t GetToday() const { return today; }
    int32_t GetSignedDays() const { return signedDays; }
    int32_t GetMakeUpsLeft() const { return makeUpsLeft; }
    bool GetSignedToday() const { return signedToday; }
    void SetSignedToday(bool value) { signedToday = value; }
    bool GetCanMakeUp() const { return canMakeUp; }
    bool GetHasMakeUps() const { return hasMakeUps; }

    // The data request's first step: the progress starts again toward its maximum of 75.
    void ResetProgress()
    {
        progressMaximum = kProgressMaximum;
        progressValue = 0;
    }
    int32_t GetProgressMaximum() const { return progressMaximum; }
    void SetProgressMaximum(int32_t value) { progressMaximum = value; }
    int32_t GetProgressValue() const { return progressValue; }
    void SetProgressValue(int32_t value) { progressValue = value; }
    // Text 21283 formatted with the progress value; the value over the maximum (0 without one).
    System::String* GetProgressText() const;
    float GetProgressFraction() const;

    // 15/3: Int16 1 (the entry). 15/4: Int16 1, then the reward's index.
    static void SignIn();
    static void ClaimProgressReward(uint8_t index);
    // The price of paid action 9; its answer stores the make-up price.
    void RequestMakeUpPrice();
    void OnMakeUpPrice(bool ok, System::ArrayOf<int32_t>* ids);
    int32_t GetMakeUpPrice() const { return makeUpPrice; }
    void SetMakeUpPrice(int32_t value) { makeUpPrice = value; }
    void SetMakeUpsLeft(int32_t value)
    {
        makeUpsLeft = value;
        hasMakeUps = value > 0;
    }
    void MakeUp();

    // Window 87: the window the UI manager holds under its id, kept here; true when there is one.
    static constexpr int32_t kWindowId = 87;
    bool GetWindow87();
    // The redraw of window 87 from this manager, installed by its views (null: none).
    using Window87Refresh = void (*)(WindowBase* window);
    static void SetWindow87Refresh(Window87Refresh refresh) { s_Window87Refresh = refresh; }
    // The make-up's confirmation is skipped once the player asked so.
    bool GetSkipConfirmation() const { return skipConfirmation; }
    void SetSkipConfirmation(bool value) { skipConfirmation = value; }

    // Window 87's values that nothing fills yet: the level value and limit and the count value
    // its labels show, its caption, its mode flag, whether the current cell keeps its selection at
    // the level limit (keep selection) or loses it there (deselect at limit), the trace of pressed
    // cells, and whether the day-28 entry links to an entry of the entry list (its value).
    int32_t levelValue = 0;
    int32_t levelLimit = 0;
    int32_t countValue = 0;
    System::String* caption = nullptr;
    bool modeFlag = false;
    bool keepSelection = false;
    bool deselectAtLimit = false;
    bool trace = false;
    bool day28Linked = false;
    uint16_t day28LinkValue = 0;

    static void RegisterClass(Runtime::ClassBuilder<MonthlySignInMgr>& builder);

private:
    static inline Window87Refresh s_Window87Refresh = nullptr;

    WindowBase* window87 = nullptr;
    System::Collections::Generic::List<RewardItemEntry*>* dayEntries = nullptr;
    uint8_t signedDaysKey = 0;
    uint8_t makeUpKey = 0;
    int32_t signedDaysShown = 0;
    int32_t makeUpPrice = 0;
    int32_t progressMaximum = 0;
    int32_t progressValue = 0;
    int32_t today = 0;
    int32_t signedDays = 0;
    int32_t makeUpsLeft = 0;
    bool signedToday = false;
    bool canMakeUp = false;
    bool hasMakeUps = false;
    bool skipConfirmation = false;
};

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterMonthlySignInClasses();
