#include "game/data/DataMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using System::DateTime;
using System::TimeSpan;

namespace
{
std::string FormatUtf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

DateTime At(int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    return DateTime::Create(2026, 3, day, hour, minute, second);
}
} // namespace

TEST(GameUtilFormatTest, CountsDurationsAndDatesUseTheirFormats)
{
    InstalledTexts installed;
    installed.source.texts = {{38057, u"{0}d"}};
    struct Case
    {
        const char* what;
        System::String* text;
        const char* expected;
    };
    const Case cases[] = {
        {"9999", GameUtil::FormatTenThousands(9999), "9999"},
        {"10000", GameUtil::FormatTenThousands(10000), "1万"},
        {"10999", GameUtil::FormatTenThousands(10999), "1万"},
        {"12345", GameUtil::FormatTenThousands(12345), "1.2万"},
        {"4294967295", GameUtil::FormatTenThousands(4294967295u), "429496.7万"},
        {"86400", GameUtil::FormatDuration(86400), "0s"},
        {"90061", GameUtil::FormatDuration(90061), "1:01:01"},
        {"3600", GameUtil::FormatDuration(3600), "1:00:00"},
        {"61", GameUtil::FormatDuration(61), "1:01"},
        {"59", GameUtil::FormatDuration(59), "59s"},
        {"-5", GameUtil::FormatDuration(-5), "0s"},
        {"remaining", GameUtil::FormatRemaining(At(1, 10, 0, 0), At(2, 10, 0, 1)), "24:00:01"},
        {"remaining 3 days", GameUtil::FormatRemaining(At(1, 0, 0, 0), At(4, 5, 6, 7)), "77:06:07"},
        {"past end", GameUtil::FormatRemaining(At(2, 0, 0, 0), At(1, 0, 0, 0)), "00:00:00"},
        {"days", GameUtil::FormatDaysAndClock(At(1, 0, 0, 0), At(3, 4, 5, 6)), "2d 04:05:06"},
        {"days before", GameUtil::FormatDaysAndClock(At(3, 0, 0, 0), At(1, 0, 0, 0)), "2d 00:00:00"},
        {"date", GameUtil::FormatDateTime(At(7, 8, 9, 10)), "03-07 08:09"},
        {"1024 B", GameUtil::FormatByteSize(1024), "1024.0B"},
        {"1536", GameUtil::FormatByteSize(1536), "1.5KB"},
        {"0", GameUtil::FormatByteSize(0), "0.0B"},
        {"MB", GameUtil::FormatByteSize(3 * 1024 * 1024 + 1), "3.0MB"},
        {"GB", GameUtil::FormatByteSize(5LL * 1024 * 1024 * 1024 * 1024), "5120.0GB"},
        {"pair 1", GameUtil::FormatBytePair1(258, -1), "2/255"},
        {"pair 2", GameUtil::FormatBytePair2(3, 4), "3-4"},
        {"pair 3", GameUtil::FormatBytePair3(3, 4), "3:4"},
        {"attr 30 floor", GameUtil::FormatAttributeValue(30, 125, false, 0), "12%"},
        {"attr 30 tenth", GameUtil::FormatAttributeValue(30, 125, true, 1), "12.5%"},
        {"attr 30 even", GameUtil::FormatAttributeValue(30, 125, true, 0), "12%"},
        {"attr 30 even up", GameUtil::FormatAttributeValue(30, 135, true, 0), "14%"},
        {"attr 56", GameUtil::FormatAttributeValue(56, 125, true, 1), "125"},
        {"attr 28", GameUtil::FormatAttributeValue(28, -7, false, 0), "-7"},
        {"attr negative floor", GameUtil::FormatAttributeValue(40, -5, false, 0), "-1%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatUtf8(c.text), c.expected) << c.what;
    EXPECT_EQ(GameUtil::GetAttributeDisplayValue(30, 125, true, 1), 12.5f);
    EXPECT_EQ(GameUtil::GetAttributeDisplayValue(3, 125, true, 1), 125.0f);
    EXPECT_THROW(GameUtil::FormatAttributeValue(30, 125, true, 16), System::ArgumentOutOfRangeException*);
    EXPECT_EQ(GameUtil::DurationBetween(At(3, 0, 0, 0), At(1, 0, 0, 1)).GetTicks(),
              (2 * TimeSpan::kTicksPerDay - TimeSpan::kTicksPerSecond));
}

TEST(GameUtilFormatTest, NumeralsWriteDigitsAndUnitWords)
{
    struct Case
    {
        int32_t n;
        const char* expected;
    };
    const Case cases[] = {
        {0, "零"},          {7, "七"},           {10, "十"},           {15, "十五"},         {20, "二十"},
        {105, "一百零五"},  {110, "一百一十"},   {1005, "一千零五"},   {1100, "一千一百"},   {20010, "二万零一十"},
        {99999, "九万九千九百九十九"}, {10000, "一万"}, {123456, "二万三千四百五十六"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatUtf8(GameUtil::ToNumeralText(c.n)), c.expected) << c.n;
}

TEST(GameUtilFormatTest, PagerArithmeticAndParsing)
{
    EXPECT_EQ(GameUtil::PageCount(25, 0, 10), 4);
    EXPECT_EQ(GameUtil::PageCount(20, 10, 10), 2);
    EXPECT_EQ(GameUtil::PageCount(0, 30, 10), 0);
    EXPECT_EQ(GameUtil::ClampedIndex(5, 23.0f, 10.0f), 2);
    EXPECT_EQ(GameUtil::ClampedIndex(5, -3.0f, 10.0f), 0);
    EXPECT_EQ(GameUtil::ClampedIndex(5, 99.0f, 10.0f), 4);
    EXPECT_EQ(GameUtil::ClampedCeiling(1, 9, 0, 9.5f), 9);
    EXPECT_EQ(GameUtil::ClampedCeiling(1, 9, 0, 1.0f), 0);
    EXPECT_EQ(GameUtil::ClampedCeiling(1, 9, 0, 3.2f), 4);
    EXPECT_EQ(GameUtil::ParseAfterFirst(Text16(u"x12"), 100), 112);
    EXPECT_EQ(GameUtil::ParseAfterFirst(Text16(u"x-3"), 100), 97);
    EXPECT_EQ(GameUtil::ParseAfterFirst(Text16(u"x1a"), 100), -1);
    EXPECT_EQ(GameUtil::ParseAfterFirst(Text16(u"x"), 100), -1);
    EXPECT_EQ(GameUtil::ParseAfterFirst(Text16(u""), 100), -1);
}

TEST(GameUtilFormatTest, OleDatesTakeTheReferenceDatesKind)
{
    const DateTime date = GameUtil::FromOADate(2.25);
    EXPECT_EQ(date.GetKind(), DataMgr::get_Instance()->GetServerNow().GetKind());
    EXPECT_EQ(date.GetTicks(), DateTime::Create(1900, 1, 1, 6, 0, 0).GetTicks());
    // The fraction of a negative day counts forwards from the start of its day.
    EXPECT_EQ(GameUtil::FromOADate(-1.25).GetTicks(), DateTime::Create(1899, 12, 29, 6, 0, 0).GetTicks());
    EXPECT_THROW(GameUtil::FromOADate(2958466.0), System::ArgumentException*);
    EXPECT_THROW(GameUtil::FromOADate(-657435.0), System::ArgumentException*);
}

TEST(GameUtilGridTest, CellsOf45UnitsKeyedByColumnAndRow)
{
    struct Case
    {
        float x, z;
        int32_t key;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 101}, {44.9f, 45.0f, 102}, {90.0f, 0.0f, 301}, {-10.0f, 0.0f, 1}, {-50.0f, 500.0f, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtil::GetGridKey(c.x, c.z), c.key) << c.x << " " << c.z;
    uint8_t column = 0;
    uint8_t row = 0;
    GameUtil::GetGridCell(500.0f, 1e30f, column, row);
    EXPECT_EQ(column, 12);
    EXPECT_EQ(row, 0);
    GameUtil::SplitGridKey(1203, column, row);
    EXPECT_EQ(column, 12);
    EXPECT_EQ(row, 3);
    GameUtil::SplitGridKey(25599, column, row);
    EXPECT_EQ(column, 255);
    EXPECT_EQ(row, 99);
    EXPECT_EQ(GameUtil::MakeGridKey(12, 3), 1203);
    EXPECT_TRUE(GameUtil::IsAtLeastApartXZ({0, 0, 0}, {3, 100, 4}, 5.0f));
    EXPECT_FALSE(GameUtil::IsAtLeastApartXZ({0, 0, 0}, {3, -100, 4}, 5.01f));
}
