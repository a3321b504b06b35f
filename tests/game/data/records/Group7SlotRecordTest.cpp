/*
 * Pins down what a group of data records hold after Init, Reset or Empty, and how two of them
 * travel as bytes. The first two tests work on records in memory only. The last one also builds a
 * message with FrameWriter, has it read into a record and written back, and compares the two byte
 * strings. ReadAndWriteBack returns the bytes consumed and written, while the decoded fields stay
 * in the record passed in.
 */
#include "game/data/records/Group7SlotRecord.h"

#include "game/data/records/CombinationRow.h"
#include "game/data/records/Group5TextPairRecord.h"
#include "game/data/records/TextPairsRecord.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/records/RecordTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

TEST(Group7SlotRecordTest, InitAndEmptyDifferInSlotAndTexts)
{
    Group7SlotRecord slot{};
    // Init and Empty are not interchangeable: Init gives slot -1 and non-null texts, Empty gives
    // slot 0 and null texts.
    slot.Init(0);
    EXPECT_EQ(slot.slot, -1);
    ASSERT_NE(slot.name, nullptr);
    ASSERT_NE(slot.note, nullptr);
    EXPECT_EQ(slot.time.dateData, 0u);
    const Group7SlotRecord empty = Group7SlotRecord::Empty();
    EXPECT_EQ(empty.slot, 0);
    EXPECT_EQ(empty.name, nullptr);
    EXPECT_EQ(empty.note, nullptr);
    EXPECT_EQ(empty.time.dateData, 0u);

    Group7EntryRecord entry{};
    entry.Init(0);
    EXPECT_EQ(entry.count, 1);
    EXPECT_EQ(entry.intA + entry.wordA + entry.byteA + entry.wordB + entry.byteD, 0);
    ASSERT_NE(entry.name, nullptr);

    // Starting from a null text and 1, 2, 3 means Reset itself has to supply a text and bring the
    // sum from 6 down to 0.
    TextIntsRecord ints{nullptr, 1, 2, 3};
    ints.Reset();
    ASSERT_NE(ints.text, nullptr);
    EXPECT_EQ(ints.intA + ints.intB + ints.intC, 0);
}

TEST(Group7SlotRecordTest, TextPairsResetKeepsItsPairsAndSetPairsCopiesEveryPosition)
{
    TextPairsRecord record{};
    record.Init(0);
    ASSERT_EQ(record.pairs->GetLength(), 5);
    // Six pairs go into a record that holds five, so the sixth is dropped. Position 4 receives {5,
    // 50}.
    auto* source = System::ArrayOf<WordPairItem>::New(6);
    for (int32_t i = 0; i < 6; ++i)
        source->At(i) = WordPairItem{static_cast<uint16_t>(i + 1), static_cast<uint16_t>(10 * (i + 1))};
    record.SetPairs(source);
    EXPECT_EQ(record.pairs->At(4).wordA, 5);
    EXPECT_EQ(record.pairs->At(4).wordB, 50);
    EXPECT_NE(record.pairs, source);

    // Keeping the pointer shows that Reset zeroes the pairs in place instead of allocating a new
    // array.
    System::ArrayOf<WordPairItem>* pairs = record.pairs;
    record.intA = 9;
    record.Reset();
    EXPECT_EQ(record.pairs, pairs);
    EXPECT_EQ(record.pairs->At(4).wordA, 0);
    EXPECT_EQ(record.intA, 0);

    // Four pairs are one too few, so copying position 4 runs off the source. Runtime exceptions
    // are thrown as pointers, hence the type with a star.
    EXPECT_THROW(record.SetPairs(System::ArrayOf<WordPairItem>::New(4)), System::IndexOutOfRangeException*);
}

TEST(Group7SlotRecordTest, CombinationAndTextRecords)
{
    CombinationRow combination{};
    combination.Init(0);
    EXPECT_EQ(combination.members->GetLength(), 3);
    EXPECT_EQ(combination.costs->GetLength(), 4);
    EXPECT_EQ(ListedIds(combination.GetReferencedIds()), (std::vector<uint32_t>{0}));

    Group5TextPairRecord pair{};
    pair.Init(0);
    ASSERT_EQ(pair.entries->GetLength(), 2);
    for (const Group5TextEntry& entry : *pair.entries)
    {
        ASSERT_NE(entry.text, nullptr);
        EXPECT_EQ(entry.text->GetLength(), 0);
    }
    Group15TextRecord text{};
    text.Init(0);
    ASSERT_NE(text.text, nullptr);

    // On the wire: 46, 40 and 81 bytes, texts of 16 characters.
    FrameWriter writer;
    // One byte, then two entries of 4 + 4 + 32 bytes: 1 + 2 * 40 = 81.
    writer.PutByte(7).PutInt32(-1).PutInt32(2).PutFixedText(u"first entry text", 16);
    writer.PutInt32(3).PutInt32(4).PutFixedText(u"second entry txt", 16);
    ASSERT_EQ(writer.Body().size(), 81u);
    Group5TextPairRecord read{};
    CodecPass pass = ReadAndWriteBack(writer.Body(), read);
    EXPECT_EQ(pass.written, writer.Body());
    EXPECT_EQ(System::String::ToUtf8(read.entries->At(1).text), "second entry txt");
    EXPECT_EQ(read.entries->At(0).intA, -1);

    FrameWriter group15;
    // 1 + 2 + 2 + 1 + 4 + 4 + 32 bytes make 46.
    group15.PutByte(1).PutUInt16(2).PutUInt16(3).PutByte(4).PutInt32(5).PutInt32(6).PutFixedText(u"group fifteen 16", 16);
    Group15TextRecord fifteen{};
    pass = ReadAndWriteBack(group15.Body(), fifteen);
    EXPECT_EQ(pass.consumed, 46);
    EXPECT_EQ(pass.written, group15.Body());
    EXPECT_EQ(fifteen.intB, 6);
}
