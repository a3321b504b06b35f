// The monthly sign-in's month and day in server time, the 06:00 rollover on the 1st for months of
// 28, 29, 30 and 31 days, and the counters' state read against the data manager's server clock.
#include "game/data/DataMgr.h"
#include "game/windows/signin/MonthlySignInMgr.h"
#include "platform/runtime/System/DateTime.h"

#include <gtest/gtest.h>

namespace
{
using System::DateTime;

TEST(MonthlySignInMgrTest, DayStartsAtSixOnTheFirstToo)
{
    struct Case
    {
        int32_t year, month, day, hour, minute;
        int32_t monthLength, signInDay;
    };
    const Case cases[] = {
        // The 1st of March 2027 at 05:59 is still 28 February; 06:00 is March the 1st.
        {2027, 3, 1, 5, 59, 28, 28},
        {2027, 3, 1, 6, 0, 31, 1},
        {2028, 3, 1, 5, 59, 29, 29},
        // The 1st of May at 05:59: April (30 days); of July: June (30); of August: July (31).
        {2027, 5, 1, 5, 59, 30, 30},
        {2027, 7, 1, 5, 59, 30, 30},
        {2027, 8, 1, 5, 59, 31, 31},
        {2027, 8, 1, 6, 0, 31, 1},
        // New year: the 1st of January at 05:59 is 31 December.
        {2027, 1, 1, 5, 59, 31, 31},
        // Other days: one less before 06:00, the month unchanged.
        {2027, 2, 15, 5, 59, 28, 14},
        {2027, 2, 15, 6, 0, 28, 15},
        {2027, 4, 30, 23, 59, 30, 30},
    };
    for (const Case& c : cases)
    {
        const DateTime t = DateTime::Create(c.year, c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(MonthlySignInMgr::SignInMonthLength(t), c.monthLength) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
        EXPECT_EQ(MonthlySignInMgr::SignInDay(t), c.signInDay) << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
    }
}

TEST(MonthlySignInMgrTest, CountersGiveTheMakeUpState)
{
    DataMgr::DestroyInstance();
    MonthlySignInMgr::DestroyInstance();
    // The server says 10 March 2027, 12:00.
    DataMgr::get_Instance()->SetServerTime(DateTime::Create(2027, 3, 10, 12, 0).ToOADate());
    MonthlySignInMgr* signIn = MonthlySignInMgr::get_Instance();
    signIn->SetSignedToday(true);
    signIn->ApplyCounters(true, 7, true, 1, 3);
    EXPECT_EQ(signIn->GetToday(), 10);
    EXPECT_EQ(signIn->GetSignedDays(), 7);
    EXPECT_EQ(signIn->GetMakeUpsLeft(), 2);
    EXPECT_TRUE(signIn->GetCanMakeUp());
    EXPECT_TRUE(signIn->GetHasMakeUps());
    // A counter the answer lacks keeps its value; not signed today: no make-up.
    signIn->SetSignedToday(false);
    signIn->ApplyCounters(false, 0, true, 3, 3);
    EXPECT_EQ(signIn->GetSignedDays(), 7);
    EXPECT_EQ(signIn->GetMakeUpsLeft(), 0);
    EXPECT_FALSE(signIn->GetCanMakeUp());
    EXPECT_FALSE(signIn->GetHasMakeUps());
    MonthlySignInMgr::DestroyInstance();
    DataMgr::DestroyInstance();
}
} // namespace
