#include "game/windows/signin/MonthlySignInMgr.h"

#include "game/data/DataMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
bool BeforeDayStart(System::DateTime time) { return time.GetHour() < MonthlySignInMgr::kDayStartHour; }
} // namespace

System::DateTime MonthlySignInMgr::SignInMonthTime(System::DateTime serverNow)
{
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
    if (!BeforeDayStart(serverNow))
        return serverNow.GetDay();
    if (serverNow.GetDay() == 1)
        return serverNow.AddDays(-1).GetDay();
    return serverNow.GetDay() - 1;
}

void MonthlySignInMgr::ApplyCounters(bool signedHeld, int32_t signedCurrent, bool makeUpHeld, int32_t makeUpCurrent,
                                     int32_t makeUpMaximum)
{
    if (signedHeld)
        signedDays = signedCurrent;
    if (makeUpHeld)
        makeUpsLeft = makeUpMaximum - makeUpCurrent;
    today = SignInDay(DataMgr::get_Instance()->GetServerNow());
    canMakeUp = signedToday && signedDays < today;
    hasMakeUps = makeUpsLeft > 0;
}

void MonthlySignInMgr::RegisterClass(Runtime::ClassBuilder<MonthlySignInMgr>& builder)
{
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
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MonthlySignInMgr, System::Object>(game, "", "MonthlySignInMgr");
}
