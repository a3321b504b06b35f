// The monthly sign-in's month and day in server time, the 06:00 rollover on the 1st for months of
// 28, 29, 30 and 31 days, the counters' state read against the data manager's server clock, the
// progress, and the sign-in, claim and make-up requests as the loopback game server reads them.
#include "game/data/DataMgr.h"
#include "game/windows/signin/MonthlySignInMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"
#include "tests/game/windows/challenges/ChallengeTestSupport.h"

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

class MonthlySignInRequestTest : public ChallengeTestBase
{
protected:
    MonthlySignInRequestTest() { MonthlySignInMgr::DestroyInstance(); }
    ~MonthlySignInRequestTest() override { MonthlySignInMgr::DestroyInstance(); }
    static MonthlySignInMgr* SignIn() { return MonthlySignInMgr::get_Instance(); }
};

TEST_F(MonthlySignInRequestTest, SignInAndClaimNameEntryOne)
{
    MonthlySignInMgr::SignIn();
    EXPECT_EQ(NextSent(), "15/3: 01 00");
    MonthlySignInMgr::ClaimProgressReward(3);
    EXPECT_EQ(NextSent(), "15/4: 01 00 03");

    texts.Set(MonthlySignInMgr::kProgressText, "progress {0}");
    EXPECT_FLOAT_EQ(SignIn()->GetProgressFraction(), 0.0f) << "no maximum before the data request";
    SignIn()->SetProgressValue(30);
    SignIn()->ResetProgress();
    EXPECT_EQ(SignIn()->GetProgressMaximum(), 75);
    EXPECT_EQ(SignIn()->GetProgressValue(), 0);
    SignIn()->SetProgressValue(30);
    EXPECT_FLOAT_EQ(SignIn()->GetProgressFraction(), 0.4f);
    EXPECT_EQ(SignIn()->GetProgressText()->ToUtf8(), "progress 30");
}

TEST_F(MonthlySignInRequestTest, MakeUpNeedsAChanceAndThePrice)
{
    // The price of action 9 from the paid-action cache.
    PaidActionMgr::get_Instance()->SetEntry(MonthlySignInMgr::kMakeUpAction, 1, 40, 0, 0);
    SignIn()->RequestMakeUpPrice();
    EXPECT_EQ(SignIn()->GetMakeUpPrice(), 40);
    EXPECT_EQ(NothingSent(), "none") << "a cached price asks nothing";

    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 100);
    SignIn()->SetMakeUpsLeft(0);
    SignIn()->MakeUp();
    EXPECT_EQ(NothingSent(), "none") << "no make-ups left";
    SignIn()->SetMakeUpsLeft(2);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 39);
    SignIn()->MakeUp();
    EXPECT_EQ(NothingSent(), "none") << "too little money";
    EXPECT_NE(DialogTitle(), "<none>") << "the shortage dialog of resource kind 1";
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 40);
    SignIn()->MakeUp();
    EXPECT_EQ(NextSent(), "3/31: 09 00 00");
}
} // namespace
