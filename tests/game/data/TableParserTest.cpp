/*
 * Feeds small hand-laid files to the table loaders and checks the rows they give or the exception
 * they raise. A file is a 32-bit row count, low byte first, then the rows packed without padding,
 * and it must end where the last row ends. Loads that may fail go through one helper that turns
 * the exception into a plain value, so that good and bad files share a case table. The other tests
 * call a loader or the reader directly, compare rows with what the table writer was given, and
 * hold a block read of integers against single reads.
 */
#include "game/data/TableParser.h"

#include "game/data/TableFormatError.h"
#include "game/data/internal/TableReader.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/TextTable.h"
#include "platform/runtime/System/ArgumentNullException.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/OverflowException.h"
#include "tests/game/data/TableFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using System::ArrayOf;

namespace
{
// Rows means that the loader returned; each other value stands for the exception type that ended
// the load, so a case can name its expected result as data.
enum class Outcome
{
    Rows,
    EndOfStream,
    FormatError,
    Overflow,
};

// The runtime's exceptions are thrown as pointers and so are caught as pointers. A type not listed
// here passes through and fails the calling test.
Outcome LoadOutcome(const std::vector<uint8_t>& bytes, ArrayOf<TextTable>*& rows)
{
    // Cleared first: the assignment below is not reached when the loader throws, so a null here
    // after a failure shows that no rows came out.
    rows = nullptr;
    try
    {
        rows = TableParser::LoadTextTable(ManagedBytes(bytes));
        return Outcome::Rows;
    }
    catch (System::IO::EndOfStreamException*)
    {
        return Outcome::EndOfStream;
    }
    catch (TableFormatError*)
    {
        return Outcome::FormatError;
    }
    catch (System::OverflowException*)
    {
        return Outcome::Overflow;
    }
}
} // namespace

// A text row is a 4-byte id, a 2-byte count of text bytes and the text. The case "one row" is 4 +
// 4 + 2 + 4 = 14 bytes: id 7 with the units 0x48 and 0x69, "Hi".
TEST(TableParserTest, FrameEdgesOfHandLaidFiles)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        Outcome outcome;
        int32_t rowCount;
    };
    // The row count is signed: FF FF FF FF is -1 and overflows, while FF FF FF 7F is 2147483647
    // and runs out of bytes instead.
    const Case cases[] = {
        {"no rows", {0, 0, 0, 0}, Outcome::Rows, 0},
        {"one row", {1, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0x48, 0, 0x69, 0}, Outcome::Rows, 1},
        {"one row short", {2, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0x48, 0, 0x69, 0}, Outcome::EndOfStream, 0},
        {"one spare byte", {1, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0x48, 0, 0x69, 0, 0}, Outcome::FormatError, 0},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 7, 0, 0, 0, 0, 0}, Outcome::Overflow, 0},
        {"count short of its bytes", {0, 0, 0}, Outcome::EndOfStream, 0},
        {"empty file", {}, Outcome::EndOfStream, 0},
        // Four bytes asking for two billion rows fail before any row array is made.
        {"huge count", {0xFF, 0xFF, 0xFF, 0x7F}, Outcome::EndOfStream, 0},
        {"ends inside an id", {1, 0, 0, 0, 7, 0}, Outcome::EndOfStream, 0},
        {"ends inside a byte count", {1, 0, 0, 0, 7, 0, 0, 0, 4}, Outcome::EndOfStream, 0},
    };
    for (const Case& c : cases)
    {
        ArrayOf<TextTable>* rows = nullptr;
        EXPECT_EQ(LoadOutcome(c.bytes, rows), c.outcome) << c.name;
        if (c.outcome == Outcome::Rows)
        {
            // An assertion rather than an expectation, because the next line goes through the
            // pointer.
            ASSERT_NE(rows, nullptr) << c.name;
            EXPECT_EQ(rows->GetLength(), c.rowCount) << c.name;
        }
        else
            EXPECT_EQ(rows, nullptr) << c.name;
    }
    // The helper does not catch this exception type, so a null asset is tested apart from the
    // cases.
    EXPECT_THROW(TableParser::LoadTextTable(nullptr), System::ArgumentNullException*);
}

// The count before a text is in bytes, not in letters: 4 gives two UTF-16 units. An odd 5 still
// gives two, and the fifth byte is used up so that the row ends where the file does.
TEST(TableParserTest, TextFieldsAreCountedUtf16Bytes)
{
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"two letters", {1, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0x41, 0, 0x42, 0}, u"AB"},
        {"odd count: the fifth byte is read and dropped", {1, 0, 0, 0, 7, 0, 0, 0, 5, 0, 0x41, 0, 0x42, 0, 0x43}, u"AB"},
        {"empty text", {1, 0, 0, 0, 7, 0, 0, 0, 0, 0}, u""},
        // The last text of the last row may end early: it holds what is there.
        {"short last text", {1, 0, 0, 0, 7, 0, 0, 0, 10, 0, 0x41, 0, 0x42, 0}, u"AB"},
        // Units are taken unchecked: unpaired surrogates pass through.
        {"unpaired surrogates", {1, 0, 0, 0, 7, 0, 0, 0, 6, 0, 0x00, 0xD8, 0x78, 0, 0x00, 0xDC}, u"\xD800x\xDC00"},
        {"beyond the first plane", {1, 0, 0, 0, 7, 0, 0, 0, 4, 0, 0x3D, 0xD8, 0x00, 0xDE}, u"\U0001F600"},
    };
    for (const Case& c : cases)
    {
        ArrayOf<TextTable>* rows = TableParser::LoadTextTable(ManagedBytes(c.bytes));
        ASSERT_EQ(rows->GetLength(), 1) << c.name;
        EXPECT_EQ(rows->At(0).id, 7u) << c.name;
        EXPECT_EQ(Units(rows->At(0).text), c.text) << c.name;
    }
    // Unpaired surrogates convert to UTF-8 without fault (each as its own three bytes).
    ArrayOf<TextTable>* rows = TableParser::LoadTextTable(ManagedBytes(cases[4].bytes));
    // The index 4 above names the unpaired surrogate case, so a case put in before it would move
    // it. U+D800 becomes ED A0 80 and U+DC00 becomes ED B0 80.
    EXPECT_EQ(System::String::ToUtf8(rows->At(0).text), "\xED\xA0\x80x\xED\xB0\x80");

    // A short text that is not the last field leaves the next field short of bytes.
    const std::vector<uint8_t> shortThenRow = {2, 0, 0, 0, 7, 0, 0, 0, 10, 0, 0x41, 0, 8, 0, 0, 0, 0, 0};
    // The first text asks for 10 bytes and the 8 that are left all go to it, so the second row has
    // no id to read.
    ArrayOf<TextTable>* none = nullptr;
    EXPECT_EQ(LoadOutcome(shortThenRow, none), Outcome::EndOfStream);
}

TEST(TableParserTest, ReadsWhatTheTableWriterWrites)
{
    // Lengths run from 0 to 16 units, as id % 17 does: id 17 gives an empty text and id 18 one
    // letter.
    std::vector<TextTableRow> written;
    for (uint32_t id = 1; id <= 300; ++id)
        written.emplace_back(id * 3, std::u16string(id % 17, static_cast<char16_t>(u'a' + id % 26)));
    // Id 0 and a second id 3 show that the loader keeps the rows in file order and neither drops
    // nor merges them; that is left to the stores.
    written.emplace_back(0, u"zero");
    written.emplace_back(3, u"again");
    ArrayOf<TextTable>* rows = TableParser::LoadTextTable(TextTableAsset(written, false));
    ASSERT_EQ(rows->GetLength(), static_cast<int32_t>(written.size()));
    for (size_t i = 0; i < written.size(); ++i)
    {
        EXPECT_EQ(rows->At(static_cast<int32_t>(i)).id, written[i].first);
        EXPECT_EQ(Units(rows->At(static_cast<int32_t>(i)).text), written[i].second);
    }
}

// A row is 22 bytes: a 16-bit level, three 32-bit values, a byte, three byte pairs and a last
// byte. E8 03 00 00 is 0x3E8, or 1000, and 4D 01 00 00 is 0x14D, or 333.
TEST(TableParserTest, PlayerLevelRowsReadTheirFieldsInFileOrder)
{
    // One row: level 3, figures 1000, 250 and 333, byte 9, pairs (1,2) (3,4) (5,6), unlock 7.
    std::vector<uint8_t> file = {1, 0, 0, 0, 3, 0, 0xE8, 3, 0, 0, 250, 0, 0, 0, 0x4D, 1, 0, 0, 9, 1, 2, 3, 4, 5, 6, 7};
    ArrayOf<PlayerLevelRow>* rows = TableParser::LoadDataTable67(ManagedBytes(file));
    ASSERT_EQ(rows->GetLength(), 1);
    const PlayerLevelRow& row = rows->At(0);
    EXPECT_EQ(row.level, 3);
    EXPECT_EQ(row.value2, 1000u);
    EXPECT_EQ(row.value3, 250u);
    EXPECT_EQ(row.value4, 333u);
    EXPECT_EQ(row.value5, 9);
    ASSERT_EQ(row.pairs->GetLength(), PlayerLevelRow::kPairCount);
    EXPECT_EQ(row.pairs->At(2).first, 5);
    EXPECT_EQ(row.pairs->At(2).second, 6);
    EXPECT_EQ(row.unlockId, 7);

    // A row short by one byte, and a byte after the last row, are refused.
    std::vector<uint8_t> shorter(file.begin(), file.end() - 1);
    EXPECT_THROW(TableParser::LoadDataTable67(ManagedBytes(shorter)), System::IO::EndOfStreamException*);
    // The shorter file was a copy, so this one is still whole and becomes 27 bytes, one more than
    // its row needs.
    file.push_back(0);
    EXPECT_THROW(TableParser::LoadDataTable67(ManagedBytes(file)), TableFormatError*);
}

TEST(TableParserTest, RunsOfInt32ReadAsValueByValueReadsDo)
{
    // 3 values of bytes 01 02 03 04, 05 06 07 08, ... then two spare bytes.
    std::vector<uint8_t> bytes;
    for (uint8_t b = 1; b <= 14; ++b)
        bytes.push_back(b);
    // skip is in bytes and count in values; valuesRead is how many whole values fit. Skip 3 and
    // count 3 leave 11 of the 14 bytes, which hold two values and three loose bytes.
    struct Case
    {
        int32_t skip;
        int32_t count;
        int32_t valuesRead;
        bool endOfStream;
    };
    // A run that fits reads at once; one past the bytes reads the values that are there, then
    // raises at the same place as single reads.
    const Case cases[] = {{0, 0, 0, false}, {0, 3, 3, false}, {2, 3, 3, false}, {0, 4, 3, true},
                          {3, 3, 2, true},  {14, 1, 0, true}};
    for (const Case& c : cases)
    {
        // Both ways of reading start from a new reader and must pass the same checks.
        for (const bool byRun : {true, false})
        {
            TableReader reader(ManagedBytes(bytes));
            reader.Skip(c.skip);
            // -1 marks a slot that was not written; no four of the bytes 1 to 14 can make it.
            int32_t values[4] = {-1, -1, -1, -1};
            bool raised = false;
            try
            {
                if (byRun)
                    reader.ReadInt32s(values, c.count);
                else
                    for (int32_t i = 0; i < c.count; ++i)
                        values[i] = reader.ReadInt32();
            }
            catch (System::IO::EndOfStreamException*)
            {
                raised = true;
            }
            SCOPED_TRACE(testing::Message() << "skip " << c.skip << " count " << c.count << (byRun ? " run" : " single"));
            EXPECT_EQ(raised, c.endOfStream);
            // The position stays behind the last whole value: with skip 3 it is 3 + 4 x 2 = 11, so
            // the loose bytes are not used up by the failed read.
            EXPECT_EQ(reader.GetPosition(), c.skip + 4 * c.valuesRead);
            for (int32_t i = 0; i < 4; ++i)
            {
                const int32_t at = c.skip + 4 * i;
                // The bytes are looked up only for values that were read, which keeps the index
                // inside the 14 bytes. The top byte is made unsigned before its shift so that it
                // cannot overflow a signed int.
                const int32_t expected = i < c.valuesRead ? int32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                                                    uint32_t(bytes[at + 3]) << 24)
                                                          : -1;
                EXPECT_EQ(values[i], expected) << i;
            }
        }
    }
}
