/*
 * Checks DataMgr's server clock, its stored screen sizes and its look-up of enum texts. A server
 * time comes in as a day count, is turned into an offset to the local clock, and GetServerNow
 * gives the value last worked out until UpdateServerTime works it out again. Tests that only need
 * an object build a new one with Runtime::New, while the enum text test stores its tables in the
 * shared instance. The test of the state before any server time runs in a child process.
 */
#include "game/data/DataMgr.h"

#include "game/data/records/MemberGroupEntry.h"
#include "game/data/tables/TextTable.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/game/data/TableFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using System::ArrayOf;
using System::DateTime;
using System::TimeSpan;

namespace
{
// How far apart two clock readings taken in one test may lie.
constexpr int64_t kClockSlack = 5 * TimeSpan::kTicksPerSecond;

// Compares ticks alone and ignores the kind, so a test that cares whether a time is local has to
// check GetKind as well.
bool Near(DateTime a, DateTime b)
{
    return std::llabs(a.GetTicks() - b.GetTicks()) <= kClockSlack;
}

// Every row gets the same text, so a look-up through these rows can tell a found id from a missing
// one, but not one found id from another.
ArrayOf<TextTable>* TextRows(std::initializer_list<uint32_t> ids)
{
    auto* rows = ArrayOf<TextTable>::New(static_cast<int32_t>(ids.size()));
    int32_t i = 0;
    for (uint32_t id : ids)
        rows->At(i++) = {id, System::String::NewUtf8("text")};
    return rows;
}
} // namespace

TEST(DataMgrTest, ServerTimeIsKeptAsAnOffsetToTheLocalClock)
{
    DataMgr* data = Runtime::New<DataMgr>();
    // Day 0 of the count is 30 December 1899, so a server time of zero is a real date and not a
    // sign for "unset".
    data->SetServerTime(0.0);
    EXPECT_TRUE(Near(data->GetServerNow(), DateTime::Create(1899, 12, 30)));
    EXPECT_EQ(data->GetServerNow().GetKind(), System::DateTimeKind::Local);

    // The whole part counts days and the fraction is the part of a day: 45000 days after 30
    // December 1899 is 15 March 2023, and 0.75 of 24 hours is 18:00.
    data->SetServerTime(45000.75);
    const DateTime expected = DateTime::Create(2023, 3, 15, 18, 0, 0);
    const DateTime now = data->GetServerNow();
    EXPECT_TRUE(Near(now, expected));

    // Refused times raise the argument error and change neither the offset nor serverNow.
    const double refused[] = {2958466.0, -657435.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    // The two finite values lie just outside the dates the day count can express: 2958466 is the
    // day after 31 December 9999, and -657435 is the day before 1 January 100.
    for (double value : refused)
    {
        EXPECT_THROW(data->SetServerTime(value), System::ArgumentException*) << value;
        // Exact ticks are compared here, without the slack, because reading serverNow does not
        // move it on.
        EXPECT_EQ(data->GetServerNow().GetTicks(), now.GetTicks()) << value;
    }
    // The update works from the stored offset, so an offset altered by one of the refused values
    // would show here as a time far from the expected one.
    data->UpdateServerTime();
    EXPECT_TRUE(Near(data->GetServerNow(), expected));
    EXPECT_LE(now.GetTicks(), data->GetServerNow().GetTicks());
}

TEST(DataMgrTest, BeforeAnyServerTimeServerNowIsLocalTime)
{
    // The block ends its own process, so nothing it sets up reaches other tests. Its checks are
    // gathered into one bool because the parent judges it by the exit code alone.
    EXPECT_EXIT(
        {
            DataMgr* data = DataMgr::get_Instance();
            data->UpdateServerTime();
            const bool ok = Near(data->GetServerNow(), DateTime::GetNow()) &&
                            data->GetServerNow().GetKind() == System::DateTimeKind::Local &&
                            data->GetLoadProgress() == 0.0f && !data->IsTablesLoaded();
            std::exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DataMgrTest, ScreenValuesKeepTheirHalves)
{
    DataMgr* data = Runtime::New<DataMgr>();
    data->SetScreenWidth(1136.0f);
    data->SetScreenHeight(640.0f);
    EXPECT_FLOAT_EQ(data->GetHalfScreenWidth(), 568.0f);
    EXPECT_FLOAT_EQ(data->GetHalfScreenHeight(), 320.0f);
    EXPECT_FLOAT_EQ(data->GetScreenWidth(), 1136.0f);
}

TEST(DataMgrTest, EnumTextsAreTheTextsFromTheirKindsFirstText)
{
    DataMgr* data = DataMgr::get_Instance();
    // A text id is the kind's first text id plus the value: kind 1 starts at 500, so value 1 reads
    // text 501 and value 2 misses at 502; kind 4 starts at 800, so value 3 reads 803.
    data->StoreTextTable(TextRows({500, 501, 803}));
    auto* kinds = ArrayOf<NameTextBaseRow>::New(2);
    kinds->At(0) = {1, 500};
    kinds->At(1) = {4, 800};
    data->StoreDataTable32(kinds);

    EXPECT_EQ(Units(data->GetEnumText(1, 1)), u"text");
    EXPECT_EQ(Units(data->GetEnumText(1, 2)), u"") << "text 502 is missing";
    EXPECT_EQ(Units(data->GetEnumText(4, 3)), u"text");
    EXPECT_EQ(Units(data->GetEnumText(5, 0)), u"") << "an absent kind";
    // A missing kind or text gives an empty text, but a DataMgr that was given no tables throws
    // instead.
    DataMgr* unloaded = Runtime::New<DataMgr>();
    EXPECT_THROW(unloaded->GetEnumText(1, 0), System::NullReferenceException*);
}
