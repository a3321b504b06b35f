// The monthly sign-in's month and day in server time, the 06:00 rollover on the 1st for months of
// 28, 29, 30 and 31 days, the counters' state read against the data manager's server clock, the
// progress, the day entries built from entry 1 and its reward packages and marked by the
// counters, and the sign-in, claim and make-up requests as the loopback game server reads them.
#include "game/data/DataMgr.h"
#include "game/data/records/ActivityDef.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/LinkRow.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/features/activities/ActivityData.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/signin/MonthlySignInMgr.h"
#include "game/features/signin/RewardItemEntry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/DateTime.h"
#include "tests/game/features/challenges/ChallengeTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(MonthlySignInMgrTest, WithoutAServerClockTheDayIsTheZeroDatesOwn)
{
    // The zero date (00:00 on 1 January of year 1) has no day before it: its own month of 31 days
    // and day 1, also for the counters read before the server clock was ever set.
    EXPECT_EQ(MonthlySignInMgr::SignInMonthLength(DateTime()), 31);
    EXPECT_EQ(MonthlySignInMgr::SignInDay(DateTime()), 1);
    EXPECT_EQ(MonthlySignInMgr::SignInDay(DateTime::Create(1, 1, 2, 5, 59)), 1) << "a day later steps back as usual";
    DataMgr::DestroyInstance();
    MonthlySignInMgr::DestroyInstance();
    MonthlySignInMgr* signIn = MonthlySignInMgr::get_Instance();
    signIn->SetSignedToday(true);
    EXPECT_NO_THROW(signIn->ApplyCounters(true, 0, true, 0, 3));
    EXPECT_EQ(signIn->GetToday(), 1);
    EXPECT_TRUE(signIn->GetCanMakeUp());
    MonthlySignInMgr::DestroyInstance();
    DataMgr::DestroyInstance();
}

class MonthlySignInRequestTest : public ChallengeTestBase
{
protected:
    MonthlySignInRequestTest() { MonthlySignInMgr::DestroyInstance(); }
    ~MonthlySignInRequestTest() override
    {
        MonthlySignInMgr::DestroyInstance();
        ActivityTables::DestroyInstance();
        HudBadgeState::DestroyInstance();
    }
    static MonthlySignInMgr* SignIn() { return MonthlySignInMgr::get_Instance(); }

    // Entry 1: today's flag 900, counter keys 16 and 17, a day list of `days` elements over link
    // row 80: day 2 has no package, day 1 asks for tier 3 with bonus flag 950; the others alternate
    // package 501 (items 700 x5 and 701) and 502 (item 702 x3).
    static ActivityEntry* SignInEntry(int32_t days)
    {
        auto* defs = System::ArrayOf<ActivityDef>::New(1);
        defs->At(0).Init(0);
        defs->At(0).key = 1;
        defs->At(0).id = 1;
        defs->At(0).linkId = 80;
        const uint16_t values[] = {900, 16, 17};
        for (int32_t i = 0; i < 3; ++i)
            defs->At(0).values->At(i) = values[i];
        ActivityTables::get_Instance()->StoreActivityDefs(defs);
        auto* links = System::ArrayOf<LinkRow>::New(1);
        links->At(0).key = 80;
        links->At(0).items = System::ArrayOf<LinkItem>::New(days);
        for (int32_t i = 0; i < days; ++i)
            links->At(0).items->At(i) = LinkItem{i == 1 ? 3u : 0u, 0, static_cast<uint16_t>(i == 2 ? 0 : 501 + i % 2),
                                                 static_cast<uint16_t>(i == 1 ? 950 : 0)};
        ActivityTables::get_Instance()->StoreLinkRows(links);
        auto* packages = System::ArrayOf<RewardRecord>::New(2);
        packages->At(0).id = 501;
        packages->At(0).entries = System::ArrayOf<QuestRewardEntry>::New(2);
        packages->At(0).entries->At(0) = QuestRewardEntry{700, 5, 0};
        packages->At(0).entries->At(1) = QuestRewardEntry{701, 1, 0};
        packages->At(1).id = 502;
        packages->At(1).entries = System::ArrayOf<QuestRewardEntry>::New(1);
        packages->At(1).entries->At(0) = QuestRewardEntry{702, 3, 0};
        DataMgr::get_Instance()->StoreRewardRecords(packages);
        ActivityData data{};
        data.Init(0);
        data.kind = 1;
        return ActivityEntry::New(1, data);
    }
    static void SetNow(DateTime now) { DataMgr::get_Instance()->SetServerTime(now.ToOADate()); }
};

TEST_F(MonthlySignInRequestTest, TheDayEntriesFollowTheEntryAndTheCounters)
{
    EXPECT_EQ(SignIn()->GetDayCount(), MonthlySignInMgr::kPlaceholderDays) << "placeholders until the data";
    EXPECT_EQ(SignIn()->GetDayEntry(30)->GetItemId(), 31);
    EXPECT_EQ(SignIn()->GetDayEntry(31), nullptr);

    // The month's length bounds the list: 05:59 on 1 May is still April (30 days, 29 with a
    // package); 06:00 is May (31 days); a list of 28 for a 31-day month gives 27.
    struct Case
    {
        DateTime now;
        int32_t listed, built;
    };
    for (const Case& c : {Case{DateTime::Create(2027, 5, 1, 5, 59), 31, 29}, Case{DateTime::Create(2027, 5, 1, 6, 0), 31, 30},
                          Case{DateTime::Create(2027, 5, 20, 12, 0), 28, 27}})
    {
        SetNow(c.now);
        SignIn()->OnEntryLoaded(true, SignInEntry(c.listed));
        EXPECT_EQ(SignIn()->GetDayCount(), c.built) << c.listed;
        EXPECT_EQ(NextSent(), "4/106: 02 10 11");
    }
    RewardItemEntry* first = SignIn()->GetDayEntry(0);
    EXPECT_EQ(first->GetItemId(), 700);
    EXPECT_EQ(first->countText->ToUtf8(), "5");
    EXPECT_TRUE(first->multiItem);
    EXPECT_TRUE(SignIn()->GetDayEntry(1)->HasRequirement());
    EXPECT_EQ(SignIn()->GetDayEntry(1)->GetItemId(), 702);
    EXPECT_FALSE(SignIn()->GetDayEntry(1)->multiItem);
    EXPECT_EQ(SignIn()->GetDayEntry(2)->index, 3) << "the day without a package has no entry";
    EXPECT_EQ(SignIn()->GetSignedDaysKey(), 16);
    EXPECT_EQ(SignIn()->GetMakeUpKey(), 17);

    // The counters held: 4 days signed, 2 make-ups left, today the 20th, not signed today.
    PlayerVarMgr::get_Instance()->SetPairVar(16, 4, 30);
    PlayerVarMgr::get_Instance()->SetPairVar(17, 1, 3);
    SignIn()->OnEntryLoaded(true, SignInEntry(28));
    EXPECT_EQ(SignIn()->GetSignedDays(), 4);
    EXPECT_EQ(SignIn()->GetMakeUpsLeft(), 2);
    EXPECT_EQ(SignIn()->GetToday(), 20);
    EXPECT_EQ(NextSent().substr(0, 5), "3/30:") << "then the make-up price";
    for (int32_t i = 0; i < SignIn()->GetDayCount(); ++i)
    {
        const RewardItemEntry* day = SignIn()->GetDayEntry(i);
        EXPECT_EQ(day->signedMark, i < 4) << i;
        EXPECT_EQ(day->signMark, i == 4) << i;
        EXPECT_FALSE(day->makeUpMark) << i;
    }
    EXPECT_EQ(SignIn()->GetDayEntry(1)->statusText->ToUtf8(), "t210470") << "the tier-3 bonus is not held";
    EXPECT_EQ(SignIn()->GetDayEntry(0)->statusText->ToUtf8(), "t38131");
    EXPECT_EQ(SignIn()->GetCurrentEntry(), SignIn()->GetDayEntry(4));
    EXPECT_EQ(HudBadgeState::get_Instance()->GetFlag(MonthlySignInMgr::kHudBadgeFlag), 1) << "not signed today";

    // Signed today (flag 900): the make-up mark sits on the first unsigned day.
    PlayerDataMgr::get_Instance()->SetFlagByte(112, 1 << 3);
    SignIn()->OnEntryLoaded(true, SignInEntry(28));
    EXPECT_TRUE(SignIn()->GetSignedToday());
    EXPECT_EQ(HudBadgeState::get_Instance()->GetFlag(MonthlySignInMgr::kHudBadgeFlag), 0);
    EXPECT_TRUE(SignIn()->GetCanMakeUp());
    EXPECT_TRUE(SignIn()->GetDayEntry(4)->makeUpMark);
    EXPECT_FALSE(SignIn()->GetDayEntry(4)->signMark);
    PlayerVarMgr::get_Instance()->SetPairVar(16, 27, 30);
    SignIn()->OnEntryLoaded(true, SignInEntry(28));
    EXPECT_EQ(SignIn()->GetCurrentEntry(), SignIn()->GetDayEntry(26)) << "every entry signed: the last";

    // A change of the player's tier reloads the data (the progress starts again).
    PlayerDataMgr::SetTierChangeListener(&MonthlySignInMgr::OnTierChanged);
    SignIn()->SetProgressValue(12);
    PlayerDataMgr::get_Instance()->SetTier(2);
    EXPECT_EQ(SignIn()->GetProgressValue(), 0);
    EXPECT_EQ(SignIn()->GetProgressMaximum(), 75);
    PlayerDataMgr::SetTierChangeListener(nullptr);

    // A failed answer changes nothing.
    const int32_t count = SignIn()->GetDayCount();
    SignIn()->OnEntryLoaded(false, nullptr);
    SignIn()->OnCountersLoaded(false, nullptr);
    EXPECT_EQ(SignIn()->GetDayCount(), count);
}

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
TEST_F(MonthlySignInRequestTest, AKind116ItemWhoseFirstUseIsTheRoleListIsAHeroCard)
{
    // Items: 801 a hero card of hero 40; 802 kind 116 used in the bag (kind 2); 803 kind 116
    // without use entries; 804 kind 117 with a role-list use.
    struct Row
    {
        uint16_t id;
        uint8_t type;
        int32_t uses;
        uint8_t useKind;
        bool heroCard;
        uint16_t heroId;
    };
    const Row rows[] = {{801, 116, 1, 1, true, 40}, {802, 116, 1, 2, false, 0}, {803, 116, 0, 0, false, 0},
                        {804, 117, 1, 1, false, 0}};
    auto* items = System::ArrayOf<ItemRow>::New(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        ItemRow& item = items->At(i);
        item.Init(0);
        item.id = rows[i].id;
        item.type = rows[i].type;
        item.refs = System::ArrayOf<ItemRefEntry>::New(rows[i].uses);
        if (rows[i].uses > 0)
            item.refs->At(0) = ItemRefEntry{rows[i].useKind, 7, 40};
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* units = System::ArrayOf<BattleUnitRow>::New(1);
    units->At(0).Init(0);
    units->At(0).id = 40;
    units->At(0).value2 = 4000;
    DataMgr::get_Instance()->StoreBattleUnitRows(units);

    auto* entry = Runtime::New<RewardItemEntry>();
    entry->SetItem(801);
    ASSERT_TRUE(entry->IsHeroCard());
    EXPECT_EQ(entry->GetHeroId(), 40);
    EXPECT_EQ(entry->GetHeroTemplate().value2, 4000);
    for (const Row& row : rows)
    {
        entry->SetItem(row.id);
        EXPECT_EQ(entry->IsHeroCard(), row.heroCard) << row.id;
        EXPECT_EQ(entry->GetHeroId(), row.heroId) << row.id;
    }
    EXPECT_EQ(entry->GetHeroTemplate().id, 40) << "an item that is no card keeps the template";
    DataMgr::DestroyInstance();
}

TEST_F(MonthlySignInRequestTest, AHeroCardShowsItsHerosCardAndAnItemItsOwnGrade)
{
    // Item 811 a card of hero 41, 812 a card of hero 42 (a profile without level values), 813 a
    // plain item of grade 3.
    auto* items = System::ArrayOf<ItemRow>::New(3);
    const uint16_t heroes[] = {41, 42, 0};
    for (int32_t i = 0; i < 3; ++i)
    {
        ItemRow& item = items->At(i);
        item.Init(0);
        item.id = static_cast<uint16_t>(811 + i);
        item.type = heroes[i] != 0 ? 116 : 7;
        item.grade = static_cast<uint8_t>(3 + i);
        item.refs = System::ArrayOf<ItemRefEntry>::New(1);
        item.refs->At(0) = ItemRefEntry{1, 0, heroes[i]};
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* units = System::ArrayOf<BattleUnitRow>::New(1);
    units->At(0).Init(0);
    units->At(0).id = 41;
    DataMgr::get_Instance()->StoreBattleUnitRows(units);
    HeroProfileRow profiles[2] = {};
    profiles[0].templateId = 41;
    profiles[0].valueCount = 2;
    profiles[0].levelValues[0] = 10041;
    profiles[0].levelValues[1] = 9;
    profiles[0].cardIconId = 52041;
    profiles[0].frameByte = 5;
    profiles[0].gradeValue = 70000;
    profiles[1] = profiles[0];
    profiles[1].templateId = 42;
    profiles[1].valueCount = 0;
    LineupTables::get_Instance()->StoreHeroProfiles(profiles, 2);

    struct Case
    {
        uint16_t item;
        std::vector<uint16_t> icons;
        int32_t grade;
        uint8_t frame;
    } cases[] = {
        {811, {52041, 10041, 0}, 70000, 5},
        {812, {52041, 0, 0}, 70000, 5},
        {813, {50001, 10003, 0}, 5, 5},
        {999, {50001, 10003, 0}, 0, 0}, // not in the table: the zeroed row
    };
    auto* entry = Runtime::New<RewardItemEntry>();
    for (const Case& c : cases)
    {
        entry->SetItem(c.item);
        System::ArrayOf<uint16_t>* icons = entry->GetIconIds();
        ASSERT_EQ(icons->GetLength(), 3) << c.item;
        EXPECT_EQ((std::vector<uint16_t>{icons->At(0), icons->At(1), icons->At(2)}), c.icons) << c.item;
        EXPECT_EQ(entry->GetGradeValue(), c.grade) << c.item;
        EXPECT_EQ(entry->GetFrameByte(), c.frame) << c.item;
    }
    LineupTables::DestroyInstance();
    DataMgr::DestroyInstance();
}
} // namespace
