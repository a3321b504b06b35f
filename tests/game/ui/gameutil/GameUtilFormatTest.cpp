/*
 * Checks the texts made from counts, time spans, dates and attribute values, then the conversion
 * of OLE dates and the mapping of positions to grid cells. Most checks are tables of inputs with
 * expected results. The format table calls the code while it is being built, so the texts it reads
 * must be installed first.
 */
#include "game/data/DataMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/ArgumentOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/framework/FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using System::DateTime;

namespace
{
std::string FormatUtf8(System::String* text)
{
    return System::String::ToUtf8(text);
}

// All times lie in March 2026, so two of them differ by day and clock alone.
DateTime At(int32_t day, int32_t hour, int32_t minute, int32_t second)
{
    return DateTime::Create(2026, 3, day, hour, minute, second);
}
} // namespace

TEST(GameUtilFormatTest, CountsTimesAndDatesUseTheirFormats)
{
    InstalledTexts installed;
    installed.source.texts = {{38057, u"{0}d"}};
    struct Case
    {
        const char* what;
        System::String* text;
        const char* expected;
    };
    // Ten thousands are cut to one decimal, not rounded, and a zero decimal is dropped: 10999 is
    // 1.0999 and shows as 1. Remaining time keeps days as hours, 3 * 24 + 5 = 77, and stops at
    // zero once the end has passed, while the day format drops the sign of a negative span.
    // Attribute 30 counts tenths: without the flag 12.5 is floored, so -0.5 becomes -1; with it
    // halves go to the even neighbour, 12.5 to 12 and 13.5 to 14.
    const Case cases[] = {
        {"9999", GameUtil::FormatTenThousands(9999), "9999"},
        {"10000", GameUtil::FormatTenThousands(10000), "1万"},
        {"10999", GameUtil::FormatTenThousands(10999), "1万"},
        {"12345", GameUtil::FormatTenThousands(12345), "1.2万"},
        {"4294967295", GameUtil::FormatTenThousands(4294967295u), "429496.7万"},
        {"remaining", GameUtil::FormatRemaining(At(1, 10, 0, 0), At(2, 10, 0, 1)), "24:00:01"},
        {"remaining 3 days", GameUtil::FormatRemaining(At(1, 0, 0, 0), At(4, 5, 6, 7)), "77:06:07"},
        {"past end", GameUtil::FormatRemaining(At(2, 0, 0, 0), At(1, 0, 0, 0)), "00:00:00"},
        {"days", GameUtil::FormatDaysAndClock(At(1, 0, 0, 0), At(3, 4, 5, 6)), "2d 04:05:06"},
        {"days before", GameUtil::FormatDaysAndClock(At(3, 0, 0, 0), At(1, 0, 0, 0)), "2d 00:00:00"},
        {"date", GameUtil::FormatDateTime(At(7, 8, 9, 10)), "03-07 08:09"},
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
    // Rounding a double accepts at most 15 decimals, so 16 is the first count refused.
    EXPECT_THROW(GameUtil::FormatAttributeValue(30, 125, true, 16), System::ArgumentOutOfRangeException*);
}

TEST(GameUtilFormatTest, OleDatesTakeTheReferenceDatesKind)
{
    // OLE day 0 is 30 December 1899, so day 2 is 1 January 1900 and the quarter is 6 o'clock.
    const DateTime date = GameUtil::FromOADate(2.25);
    EXPECT_EQ(date.GetKind(), DataMgr::get_Instance()->GetServerNow().GetKind());
    EXPECT_EQ(date.GetTicks(), DateTime::Create(1900, 1, 1, 6, 0, 0).GetTicks());
    // The fraction of a negative day counts forwards from the start of its day.
    EXPECT_EQ(GameUtil::FromOADate(-1.25).GetTicks(), DateTime::Create(1899, 12, 29, 6, 0, 0).GetTicks());
    // Both values are the first refused on their side: the range ends with the year 9999 and
    // begins with 1 January of the year 100.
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
    // The key is column * 100 + row, both counted from one: x = 90 is column 90 / 45 + 1 = 3,
    // which with row 1 gives 301. A negative x gives column 0 however far out it lies, so the key
    // is the row alone.
    const Case cases[] = {
        {0.0f, 0.0f, 101}, {44.9f, 45.0f, 102}, {90.0f, 0.0f, 301}, {-10.0f, 0.0f, 1}, {-50.0f, 500.0f, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameUtil::GetGridKey(c.x, c.z), c.key) << c.x << " " << c.z;
    uint8_t column = 0;
    uint8_t row = 0;
    GameUtil::GetGridCell(500.0f, 1e30f, column, row);
    // x = 500 is 11 full cells and so column 12. A z far beyond the integer range gives row 0 and
    // leaves the column unaffected.
    EXPECT_EQ(column, 12);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(GameUtil::MakeGridKey(12, 3), 1203);
}
