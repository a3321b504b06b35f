/*
 * Checks a table of keyed records that turns itself into bytes or a file and loads itself back.
 * The table writes a four-byte count and then lets each record write its own fields; loading reads
 * them in the same order. The tests cover the byte layout, the order of the records, how Add and
 * Set treat a key already in use, and what stays in the table when the bytes are bad.
 */
#include "game/lib/generic/RecordTable.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/IO/BinaryReader.h"
#include "platform/runtime/System/IO/BinaryWriter.h"
#include "platform/runtime/System/IO/EndOfStreamException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/generic/GenericTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{
// Key, then a 16-bit score and a name.
class ScoreRecord final : public TableRecord<int32_t>
{
public:
    void Write(System::IO::BinaryWriter* writer) override
    {
        writer->Write(key);
        writer->Write(score);
        writer->Write(name);
    }
    // Has to read the same fields, in the same order and widths, as Write. No marker separates the
    // records, so a mismatch would shift all the records after it.
    void Read(System::IO::BinaryReader* reader) override
    {
        key = reader->ReadInt32();
        score = reader->ReadInt16();
        name = reader->ReadString();
    }

    int16_t score = 0;
    System::String* name = nullptr;
};
using ScoreTable = RecordTable<int32_t, ScoreRecord>;

ScoreRecord* Score(int32_t key, int16_t score, const char* name)
{
    ScoreRecord* record = Runtime::New<ScoreRecord>();
    record->key = key;
    record->score = score;
    record->name = System::String::NewUtf8(name);
    return record;
}

System::ArrayOf<uint8_t>* Bytes(const std::vector<uint8_t>& bytes)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), array->Data());
    return array;
}

std::vector<uint8_t> Vector(System::ArrayOf<uint8_t>* bytes)
{
    return std::vector<uint8_t>(bytes->Data(), bytes->Data() + bytes->GetLength());
}

class RecordTableTest : public testing::Test
{
protected:
    // The record class is registered together with its base, TableRecord.
    RecordTableTest() { RegisterTestClass<ScoreRecord, TableRecord<int32_t>>("ScoreRecord"); }
};
} // namespace

TEST_F(RecordTableTest, SavedBytesLoadBackInTheSameOrder)
{
    ScoreTable* table = Runtime::New<ScoreTable>();
    table->Add(Score(30, 7, "thirty"));
    table->Add(Score(-4, -2, "minus four"));
    table->Add(Score(12, 300, ""));
    // The process id in the name keeps test processes running side by side from writing to one
    // file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("nuvra-record-table-" + std::to_string(getpid()) + ".bin");
    table->Save(System::String::NewUtf8(path.string().c_str()));
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> saved((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_EQ(saved, Vector(table->ToBytes()));
    // Count, then the first record exactly as it writes itself.
    ASSERT_GE(saved.size(), 10u);
    // Numbers are little-endian: count 3 in four bytes, key 30 in four and score 7 in two make ten
    // bytes. The name comes after them.
    EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 10),
              (std::vector<uint8_t>{3, 0, 0, 0, 30, 0, 0, 0, 7, 0}));

    // Trailing bytes are ignored.
    std::vector<uint8_t> withTail = saved;
    withTail.push_back(0xEE);
    ScoreTable* loaded = Runtime::New<ScoreTable>();
    // Load replaces the content instead of adding to it, so key 99 must be gone afterwards.
    loaded->Add(Score(99, 1, "cleared by the load"));
    loaded->Load(Bytes(withTail));
    System::ArrayOf<int32_t>* keys = loaded->get_Keys();
    // Must stop the test on failure, because the next check reads three keys through a raw
    // pointer.
    ASSERT_EQ(keys->GetLength(), 3);
    EXPECT_EQ(std::vector<int32_t>(keys->Data(), keys->Data() + 3), (std::vector<int32_t>{30, -4, 12}));
    ScoreRecord* record = nullptr;
    ASSERT_TRUE(loaded->TryGetValue(12, record));
    EXPECT_EQ(record->score, 300);
    EXPECT_EQ(record->name->ToUtf8(), "");
    ASSERT_TRUE(loaded->TryGetValue(-4, record));
    EXPECT_EQ(record->name->ToUtf8(), "minus four");
    EXPECT_FALSE(loaded->TryGetValue(99, record));
    // A failed lookup sets the result to null, so the record found just before does not linger in
    // it.
    EXPECT_EQ(record, nullptr);
    EXPECT_EQ(loaded->get_Values()->Data()[0]->score, 7);
}

TEST_F(RecordTableTest, AddKeepsTheFirstRecordOfAKeySetReplacesIt)
{
    ScoreTable* table = Runtime::New<ScoreTable>();
    ScoreRecord* first = Score(5, 1, "first");
    table->Add(first);
    // Add ignores a key already in use without an error, unlike Load, which raises on a duplicate.
    table->Add(Score(5, 2, "second"));
    ScoreRecord* found = nullptr;
    ASSERT_TRUE(table->TryGetValue(5, found));
    EXPECT_EQ(found, first);
    ScoreRecord* third = Score(5, 3, "third");
    table->Set(third);
    ASSERT_TRUE(table->TryGetValue(5, found));
    EXPECT_EQ(found, third);
    EXPECT_EQ(table->GetCount(), 1);
    EXPECT_THROW(table->Add(nullptr), System::NullReferenceException*);
    EXPECT_THROW(table->Set(nullptr), System::NullReferenceException*);
    EXPECT_THROW(ScoreTable::FromTextAsset(nullptr), System::NullReferenceException*);
}

// Bytes, the failure they raise (none: 0), the records left in the table.
struct BadBytes
{
    const char* name;
    std::vector<uint8_t> bytes;
    int failure;
    int32_t recordsLeft;
};
// Tells which exception a case expects; each catch block compares it with the type it caught.
enum
{
    kNone,
    kEndOfStream,
    kDuplicateKey
};

TEST_F(RecordTableTest, ShortOrDuplicateBytesFailKeepingWhatWasRead)
{
    // A record with an empty name takes 7 bytes: four for the key, two for the score and one for
    // the name's length. The last case holds count 2 and two such records, both with key 1, so the
    // second fails and one is left. A record enters the table only after it was read whole, so the
    // one cut short in its score leaves 0. A count of -1 reads as an empty table.
    const BadBytes cases[] = {
        {"empty table", {0, 0, 0, 0}, kNone, 0},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF}, kNone, 0},
        {"no count", {1, 0}, kEndOfStream, 0},
        // A huge count is read record by record until the bytes end: nothing is sized by it.
        {"count past the bytes", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 2, 0, 0}, kEndOfStream, 1},
        {"record cut short", {1, 0, 0, 0, 1, 0, 0, 0, 2}, kEndOfStream, 0},
        {"one key twice", {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 3, 0, 0}, kDuplicateKey, 1},
    };
    for (const BadBytes& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScoreTable* table = Runtime::New<ScoreTable>();
        try
        {
            table->Load(Bytes(c.bytes));
            // Reached only if Load returned normally, which a case expecting a failure must not
            // do.
            EXPECT_EQ(c.failure, kNone);
        }
        catch (System::IO::EndOfStreamException*)
        {
            EXPECT_EQ(c.failure, kEndOfStream);
        }
        catch (System::ArgumentException*)
        {
            EXPECT_EQ(c.failure, kDuplicateKey);
        }
        // Checked after failures as well: records read before the error stay in the table.
        EXPECT_EQ(table->GetCount(), c.recordsLeft);
    }
}
