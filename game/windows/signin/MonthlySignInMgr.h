// MonthlySignInMgr: the manager behind the monthly sign-in page, a plain singleton. A sign-in day
// starts at 06:00 server time: before 06:00 it is still the day before, and on the 1st of a month
// before 06:00 it is the last day of the previous month, whose length the page then shows. The
// day is read from the server clock (DataMgr::GetServerNow), never from the device's calendar.
// Built so far: the sign-in month and day, and the state the signed-days and make-up counters
// give (signed days, make-ups left, today, whether a make-up is possible). The day entries, the
// group-15 entry that keys the counters, the sign-in, claim and make-up requests, the badge and
// the window refreshes come with the cached entries' reward rows and the page's windows.
// Block 2 of the game's features. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/DateTime.h"

#include <cstdint>

class MonthlySignInMgr final : public Singleton<MonthlySignInMgr>
{
public:
    MonthlySignInMgr() {}

    static constexpr int32_t kDayStartHour = 6;
    static constexpr int32_t kProgressMaximum = 75;

    // The month a sign-in at the server time belongs to: the time itself, or a day earlier on the
    // 1st before 06:00.
    static System::DateTime SignInMonthTime(System::DateTime serverNow);
    // The number of days of that month.
    static int32_t SignInMonthLength(System::DateTime serverNow);
    // The sign-in day of the month: the day of the month, one less before 06:00, and on the 1st
    // before 06:00 the previous month's last day.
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

    static void RegisterClass(Runtime::ClassBuilder<MonthlySignInMgr>& builder);

private:
    int32_t today = 0;
    int32_t signedDays = 0;
    int32_t makeUpsLeft = 0;
    bool signedToday = false;
    bool canMakeUp = false;
    bool hasMakeUps = false;
};

// Registers the manager's class in the game's assembly; later calls do nothing.
void RegisterMonthlySignInClasses();
