/*
 * Sends byte images through the records with ReadAndWriteBack and compares how many bytes were
 * consumed, what was written back and what landed in the fields. The images come from Counting,
 * from a generated pattern or from a FrameWriter, and BytesOf turns the sixteen-byte value back
 * into bytes for comparison. The last test also sets the server time of the shared DataMgr,
 * because one entry's Init takes its date from there.
 */
#include "game/data/records/TimedFlagEntry.h"

#include "game/data/DataMgr.h"
#include "game/data/records/BoolPairRecord.h"
#include "game/data/records/Group15TimedRecord.h"
#include "game/data/records/WindowItemRecord.h"
#include "game/data/records/UIValue16.h"
#include "tests/game/data/records/RecordTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

namespace
{
// The cast wraps past 0xFF to 0x00. The runs used here stay below that, so their bytes all differ
// and a swapped or shifted byte shows.
std::vector<uint8_t> Counting(uint8_t first, size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(first + i);
    return bytes;
}

// Every byte of the value, in wire order.
std::vector<uint8_t> BytesOf(const UIValue16& value)
{
    std::vector<uint8_t> bytes;
    for (int32_t i = 0; i < UIValue16::kByteCount; ++i)
        bytes.push_back(value.GetByte(i));
    return bytes;
}
} // namespace

TEST(TimedFlagEntryTest, InterfaceValueIsItsSixteenBytesInOrder)
{
    std::vector<uint8_t> bytes = Counting(0x01, 16);
    // One byte more than the value needs: a reader that took it would consume 17 bytes.
    bytes.push_back(0xEE);
    OpaqueValueRecord record{};
    const CodecPass pass = ReadAndWriteBack(bytes, record);
    EXPECT_EQ(pass.consumed, 16);
    EXPECT_EQ(pass.written, Counting(0x01, 16));
    EXPECT_EQ(BytesOf(record.value), Counting(0x01, 16));
    EXPECT_FALSE(record.value.IsZero());
    // Both indices lie just outside 0 to 15 and read as 0 instead of failing.
    EXPECT_EQ(record.value.GetByte(16), 0);
    EXPECT_EQ(record.value.GetByte(-1), 0);

    // A short message never reads past its end; the half it cannot fill stays zero.
    OpaqueValueRecord shortRecord{};
    // The ten bytes are 0x41 to 0x4A. The first eight fill the low half, so byte 7 is 0x41 + 7 =
    // 0x48, and the two left are too few for the high half.
    const CodecPass shortPass = ReadAndWriteBack(Counting(0x41, 10), shortRecord);
    EXPECT_LE(shortPass.consumed, 10);
    EXPECT_EQ(shortRecord.value.GetByte(7), 0x48);
    EXPECT_EQ(shortRecord.value.high, 0u);
}

TEST(TimedFlagEntryTest, WireSizesOfTheRecordsThatCarryTheValue)
{
    struct Case
    {
        const char* name;
        size_t size;
        // A plain function pointer lets one table cover different record types: each lambda
        // captures nothing and builds its own record.
        CodecPass (*pass)(const std::vector<uint8_t>&);
        int32_t flagAt = -1; // a bool field's byte: written back as 0 or 1
    };
    const Case cases[] = {
        {"OpaqueValueRecord", 16, [](const std::vector<uint8_t>& b) { OpaqueValueRecord r{}; return ReadAndWriteBack(b, r); }},
        {"TimedFlagEntry", 20, [](const std::vector<uint8_t>& b) { TimedFlagEntry r{}; return ReadAndWriteBack(b, r); }, 3},
        {"Group15TimedRecord", 40, [](const std::vector<uint8_t>& b) { Group15TimedRecord r{}; return ReadAndWriteBack(b, r); }},
        {"Group15StateRecord", 24, [](const std::vector<uint8_t>& b) { Group15StateRecord r{}; return ReadAndWriteBack(b, r); }},
        // The reference carries no bytes.
        {"WindowSlotRecord", 16, [](const std::vector<uint8_t>& b) { WindowSlotRecord r{}; return ReadAndWriteBack(b, r); }},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = PatternBytes(c.size, 9);
        // A pattern byte other than 0 or 1 would not come back unchanged from a bool. Offset 3
        // follows one byte and a two-byte word.
        if (c.flagAt >= 0)
            bytes[c.flagAt] = 1;
        std::vector<uint8_t> longer = bytes;
        longer.push_back(0x77);
        const CodecPass pass = c.pass(longer);
        EXPECT_EQ(pass.consumed, static_cast<int32_t>(c.size)) << c.name;
        EXPECT_EQ(pass.written, bytes) << c.name;
    }
}

TEST(TimedFlagEntryTest, Group15RecordsFieldByFieldThenTheStamp)
{
    FrameWriter timed;
    // Three eight-byte fields and the stamp make 24 + 16 = 40 bytes. The all-ones value shows that
    // no high bits are lost.
    timed.PutUInt64(0x1122334455667788ull).PutUInt64(2).PutUInt64(0xFFFFFFFFFFFFFFFFull).PutBytes(Counting(0xA0, 16));
    Group15TimedRecord timedRecord{};
    EXPECT_EQ(ReadAndWriteBack(timed.Body(), timedRecord).written, timed.Body());
    EXPECT_EQ(timedRecord.refA, 0x1122334455667788ull);
    EXPECT_EQ(timedRecord.refB, 2u);
    EXPECT_EQ(timedRecord.refC, 0xFFFFFFFFFFFFFFFFull);
    EXPECT_EQ(BytesOf(timedRecord.stamp), Counting(0xA0, 16));
    ASSERT_EQ(timed.Body().size(), size_t{Group15TimedRecord::kWireSize});

    FrameWriter state;
    // 4 + 1 + 1 + 2 + 16 = 24 bytes. The negative number and 0xBEEF, which has its top bit set,
    // would expose a field read with the wrong sign.
    state.PutInt32(-7).PutByte(1).PutByte(2).PutUInt16(0xBEEF).PutBytes(Counting(0x10, 16));
    Group15StateRecord stateRecord{};
    EXPECT_EQ(ReadAndWriteBack(state.Body(), stateRecord).written, state.Body());
    EXPECT_EQ(stateRecord.intA, -7);
    EXPECT_EQ(stateRecord.byteA, 1);
    EXPECT_EQ(stateRecord.byteB, 2);
    EXPECT_EQ(stateRecord.wordA, 0xBEEF);
    EXPECT_EQ(BytesOf(stateRecord.stamp), Counting(0x10, 16));
    ASSERT_EQ(state.Body().size(), size_t{Group15StateRecord::kWireSize});
}

TEST(TimedFlagEntryTest, FeatureEntriesReadInOrderAndInitZeroesTheValue)
{
    FrameWriter timed;
    timed.PutByte(5).PutUInt16(0x1234).PutBool(true).PutBytes(Counting(0x30, 16));
    TimedFlagEntry timedEntry{};
    EXPECT_EQ(ReadAndWriteBack(timed.Body(), timedEntry).written, timed.Body());
    EXPECT_EQ(timedEntry.byteA, 5);
    EXPECT_EQ(timedEntry.flagged.value, 0x1234);
    EXPECT_TRUE(timedEntry.flagged.flag);
    EXPECT_EQ(timedEntry.time.GetByte(15), 0x3F);
    // Runs on the entry just filled, so the zeros below come from Init and not from construction.
    timedEntry.Init(0);
    EXPECT_EQ(timedEntry.byteA, 0);
    EXPECT_EQ(timedEntry.flagged.value, 0);
    EXPECT_FALSE(timedEntry.flagged.flag);
    EXPECT_TRUE(timedEntry.time.IsZero());

    // 30 bytes: the date is the server's day count as a double.
    FrameWriter dated;
    dated.PutByte(1).PutUInt16(2).PutDouble(45000.5).PutUInt16(3).PutByte(4).PutBytes(Counting(0x60, 16));
    ASSERT_EQ(dated.Body().size(), 30u);
    DatedStateEntry datedEntry{};
    const CodecPass pass = ReadAndWriteBack(dated.Body(), datedEntry);
    EXPECT_EQ(pass.consumed, 30);
    EXPECT_EQ(pass.written, dated.Body());
    EXPECT_EQ(datedEntry.date, System::DateTime::FromOADate(45000.5));
    EXPECT_EQ(datedEntry.wordB, 3);
    EXPECT_EQ(datedEntry.byteB, 4);
    EXPECT_EQ(datedEntry.time.GetByte(0), 0x60);

    DataMgr* data = DataMgr::get_Instance();
    // Set before Init, because Init fills the date with the server's present time, not with zero.
    // A time other than the 45000.5 read above shows that the old date is replaced.
    data->SetServerTime(46000.25);
    datedEntry.Init(0);
    EXPECT_EQ(datedEntry.date, data->GetServerNow());
    EXPECT_NE(datedEntry.date, System::DateTime::FromOADate(45000.5));
    EXPECT_EQ(datedEntry.byteA + datedEntry.wordA + datedEntry.wordB + datedEntry.byteB, 0);
    EXPECT_TRUE(datedEntry.time.IsZero());
}
