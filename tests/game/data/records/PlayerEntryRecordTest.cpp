/*
 * Checks what Init leaves in the small data records and how many bytes a number of them take in a
 * message. The first test fills some fields with other values before Init, so anything left over
 * shows up. The second lays out a message of known size for each listed record type, passes it
 * through ReadAndWriteBack, and compares the bytes consumed and the bytes written. All those
 * passes share the codec's one request body, which ReadAndWriteBack empties before and after each
 * write.
 */
#include "game/data/records/PlayerEntryRecord.h"

#include "game/data/records/ByteTriple.h"
#include "game/data/records/DataBlockARecord.h"
#include "game/data/records/InfoRecord.h"
#include "game/data/records/IntPairEntry.h"
#include "game/data/records/MixedRecord.h"
#include "game/data/records/PlayerEntryViewRecord.h"
#include "game/data/records/ShortPairRecord.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/records/RecordTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

TEST(PlayerEntryRecordTest, InitDefaultsOfEntryInfoAndBlockRecords)
{
    PlayerEntryRecord entry{};
    // Non-zero values go in first, so the zero checks after Init show that it overwrites old
    // contents.
    entry.templateId = 5;
    entry.pairB.second = 3;
    entry.Init(0);
    EXPECT_EQ(entry.templateId, 0);
    EXPECT_EQ(entry.pairB.second, 0);
    ASSERT_EQ(entry.slots->GetLength(), 5);
    ASSERT_EQ(entry.bytes->GetLength(), 29);
    // A link id counts as a row from 2 upwards: 0 and 1 both mean no linked row, and 255 is the
    // largest value the byte can hold.
    for (const auto& [linkId, linked] : {std::pair{0, false}, std::pair{1, false}, std::pair{2, true}, std::pair{255, true}})
    {
        entry.linkId = static_cast<uint8_t>(linkId);
        EXPECT_EQ(entry.HasLinkedRow(), linked) << linkId;
    }

    PlayerEntryPackRecord pack{};
    pack.Init(0);
    ASSERT_NE(pack.entry.slots, nullptr);
    ASSERT_EQ(pack.detail.slots->GetLength(), 10);
    ASSERT_EQ(pack.parts->GetLength(), 10);
    EXPECT_EQ(pack.parts->At(9).state, 0);
    // Init makes the array of ten parts but leaves the last part's words null, so code that walks
    // the parts has to allow for that.
    EXPECT_EQ(pack.parts->At(9).words, nullptr);

    PlayerEntryViewRecord view{};
    view.valuesG.int2 = 4;
    view.Init(0);
    EXPECT_EQ(view.marker, 255);
    EXPECT_EQ(view.wordA, 0);
    EXPECT_EQ(view.valuesG.int2, 0);
    EXPECT_EQ(view.part.state, 0);
    ASSERT_EQ(view.parts->GetLength(), 10);

    FlagBlockRecord flags{};
    flags.Init(0);
    ASSERT_EQ(flags.flags->GetLength(), 10);
    for (bool flag : *flags.flags)
        EXPECT_FALSE(flag);

    InfoRecord info{};
    info.intN = 3;
    info.pair.second = 2;
    info.Init(0);
    // The fields held 3 and 2, both positive, so one that Init missed would keep the sum above
    // zero.
    EXPECT_EQ(info.intN + info.pair.second, 0);
    ASSERT_NE(info.textA, nullptr);
    ASSERT_NE(info.textB, nullptr);
    EXPECT_EQ(info.textA->GetLength() + info.textB->GetLength(), 0);
    NamedInfoRecord named{};
    named.Init(0);
    ASSERT_NE(named.textB, nullptr);
    EXPECT_FALSE(named.flag);

    DataBlockARecord blockA{};
    blockA.Init(0);
    DataBlockBRecord blockB{};
    blockB.Init(0);
    DataBlock48Record block48{};
    block48.Init(0);
    EXPECT_EQ(blockA.data->GetLength(), 512);
    EXPECT_EQ(blockB.data->GetLength(), 512);
    EXPECT_EQ(block48.data->GetLength(), 48);

    const ByteShortPair pair(7, 65535);
    EXPECT_EQ(pair.first, 7);
    // 65535 comes back unchanged only if second is not a signed 16-bit value, which would give -1.
    EXPECT_EQ(pair.second, 65535);
    const ByteTriple triple(1, 2, 3);
    EXPECT_EQ(triple.third, 3);
    const ByteDoublePair real(9, 0.25);
    EXPECT_DOUBLE_EQ(real.second, 0.25);
    EXPECT_EQ(ByteIntPair(4, -5).second, -5);

    NameRecord name{};
    name.Init(0);
    ASSERT_NE(name.name, nullptr);
    FixedNameRecord fixedName{};
    fixedName.Init(0);
    ASSERT_NE(fixedName.name, nullptr);

    ShortPairRecord shortPair{1, 2};
    shortPair.Clear();
    ShortIntRecord shortInt{3, 4};
    shortInt.Clear();
    EXPECT_EQ(shortPair.first + shortPair.second + shortInt.key + shortInt.value, 0);
}

TEST(PlayerEntryRecordTest, WireSizesOfEntryAndInfoRecords)
{
    struct Case
    {
        const char* name;
        size_t size;
        std::vector<size_t> texts; // offsets of fixed texts of 16 characters
        // A lambda without captures converts to this plain function pointer. Each one fixes the
        // record type at compile time, so the loop can treat all cases alike.
        CodecPass (*pass)(const std::vector<uint8_t>&);
    };
    // The pack's size is written as a sum to show its layout: 94 bytes of entry, 98 of detail and
    // 500 after them, 692 in all.
    const Case cases[] = {
        {"PlayerEntryRecord", 94, {}, [](const std::vector<uint8_t>& b) { PlayerEntryRecord r{}; return ReadAndWriteBack(b, r); }},
        {"PlayerEntryPackRecord", 94 + 98 + 500, {},
         [](const std::vector<uint8_t>& b) { PlayerEntryPackRecord r{}; return ReadAndWriteBack(b, r); }},
        {"InfoRecord", 232, {4}, [](const std::vector<uint8_t>& b) { InfoRecord r{}; return ReadAndWriteBack(b, r); }},
        {"NamedInfoRecord", 86, {4, 45}, [](const std::vector<uint8_t>& b) { NamedInfoRecord r{}; return ReadAndWriteBack(b, r); }},
        {"DataBlockARecord", 512, {}, [](const std::vector<uint8_t>& b) { DataBlockARecord r{}; return ReadAndWriteBack(b, r); }},
        {"DataBlock48Record", 48, {}, [](const std::vector<uint8_t>& b) { DataBlock48Record r{}; return ReadAndWriteBack(b, r); }},
        {"ShortPairRecord", 4, {}, [](const std::vector<uint8_t>& b) { ShortPairRecord r{}; return ReadAndWriteBack(b, r); }},
        {"ShortIntRecord", 6, {}, [](const std::vector<uint8_t>& b) { ShortIntRecord r{}; return ReadAndWriteBack(b, r); }},
        {"IntPairBoxRecord", 24, {}, [](const std::vector<uint8_t>& b) { IntPairBoxRecord r{}; return ReadAndWriteBack(b, r); }},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = PatternBytes(c.size, 9);
        // The pack's detail ends in six bools; the named info's flag is byte 83.
        if (std::string(c.name) == "PlayerEntryPackRecord")
            for (size_t i = 94 + 92; i < 94 + 98; ++i)
                bytes[i] = 1;
        if (std::string(c.name) == "NamedInfoRecord")
            bytes[83] = 0;
        // The text fills all 16 characters, 32 bytes, so the comparison does not depend on how a
        // shorter text is padded.
        for (size_t offset : c.texts)
        {
            FrameWriter text;
            text.PutFixedText(u"sixteen letters!", 16);
            std::copy(text.Body().begin(), text.Body().end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        }
        // One byte more than the record needs lets consumed show where reading stopped, and the
        // comparison with bytes shows that the extra 0x42 was not written back.
        std::vector<uint8_t> longer = bytes;
        longer.push_back(0x42);
        const CodecPass pass = c.pass(longer);
        EXPECT_EQ(pass.consumed, static_cast<int32_t>(c.size)) << c.name;
        EXPECT_EQ(pass.written, bytes) << c.name;
    }
}
