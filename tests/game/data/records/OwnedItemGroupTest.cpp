/*
 * Covers the records that describe a player's entries and items, first their defaults and then
 * their bytes. Defaults are not uniformly zero: some states and bytes start at 255 and one value
 * at -1. For the byte checks, patterned or hand-built messages are read into a record and written
 * back, and both the number of bytes consumed and the output must match. Longer and shorter
 * messages than a record needs are tried as well.
 */
#include "game/data/records/OwnedItemGroup.h"

#include "game/data/records/GameConst.h"
#include "game/data/records/OwnedEntryInfo.h"
#include "game/data/records/OwnedEntryView.h"
#include "game/data/records/ProfileStateEntry.h"
#include "game/data/records/SlotGroupEntry.h"
#include "platform/runtime/System/String.h"
#include "tests/game/data/records/RecordTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

TEST(OwnedItemGroupTest, InitDefaultsOfThePlayersEntryRecords)
{
    OwnedEntryInfo info{};
    // A non-zero start makes sure that Init really clears the field.
    info.valueB = 4;
    info.Init(0);
    EXPECT_EQ(info.valueB, 0);
    ASSERT_EQ(info.slots->GetLength(), 10);
    ASSERT_EQ(info.flags->GetLength(), 6);
    EXPECT_FALSE(info.flags->At(5));

    OwnedEntryStats stats{};
    stats.Init(0);
    EXPECT_EQ(stats.slots->GetLength(), 10);
    EXPECT_EQ(stats.flags->GetLength(), 6);

    SlotGroupEntry group{};
    group.Init(0);
    // -1 and 255 are the starting values here, so a group after Init differs from a zeroed one.
    EXPECT_EQ(group.value, -1);
    ASSERT_EQ(group.pairs->GetLength(), GameConst::SlotPairCount);
    for (const SlotBytePair& pair : *group.pairs)
    {
        EXPECT_EQ(pair.byteA, 255);
        EXPECT_EQ(pair.byteB, 255);
    }

    // From 7, 8, 9 Init must arrive at 0, 0, 255: only the last byte has a non-zero default.
    SlotMarkEntry mark{7, 8, 9};
    mark.Init(0);
    EXPECT_EQ(mark.word, 0);
    EXPECT_EQ(mark.byteA, 0);
    EXPECT_EQ(mark.byteB, 255);

    OwnedItemInfo item{};
    item.Init(0);
    ASSERT_EQ(item.parts->GetLength(), 5);

    OwnedItemSlot slot{};
    slot.Init(0);
    // A slot initialised on its own gets state 255, and its nested item is initialised with it, so
    // the item's parts exist.
    EXPECT_EQ(slot.state, 255);
    ASSERT_NE(slot.item.parts, nullptr);

    // The group's slots are zeroed entries: their state is 0 and their items hold no parts.
    OwnedItemGroup items{};
    items.Init(0);
    EXPECT_EQ(items.state, 255);
    EXPECT_EQ(items.value, 0);
    ASSERT_NE(items.name, nullptr);
    EXPECT_EQ(items.name->GetLength(), 0);
    ASSERT_EQ(items.slots->GetLength(), 2);
    EXPECT_EQ(items.slots->At(0).state, 0);
    EXPECT_EQ(items.slots->At(1).item.parts, nullptr);

    ProfileStateEntry profile{};
    profile.Init(0);
    EXPECT_EQ(profile.state, 255);
    EXPECT_EQ(profile.byteC, 0);
    EXPECT_EQ(profile.words->GetLength(), 2);
    EXPECT_EQ(profile.entries->GetLength(), 4);
    EXPECT_EQ(profile.bytes->GetLength(), 23);

    OwnedEntryView view{};
    view.word1 = 1;
    view.int1 = 2;
    // int2 is the one field set here that Clear leaves alone. The others must add up to 0
    // afterwards, so do not rely on Clear for a fully blank view.
    view.int2 = -77;
    view.byte2 = 3;
    view.word33 = 4;
    view.int5 = 5;
    view.word37 = 6;
    view.Clear();
    EXPECT_EQ(view.int2, -77);
    EXPECT_EQ(view.word1 + view.int1 + view.byte2 + view.word33 + view.int5 + view.word37, 0);
}

TEST(OwnedItemGroupTest, WireSizesOfThePlayersEntryRecords)
{
    struct Case
    {
        const char* name;
        size_t size;
        CodecPass (*pass)(const std::vector<uint8_t>&);
    };
    const Case cases[] = {
        {"AttributeFiveEntry", 10, [](const std::vector<uint8_t>& b) { AttributeFiveEntry r{}; return ReadAndWriteBack(b, r); }},
        {"OwnedEntryInfo", 98, [](const std::vector<uint8_t>& b) { OwnedEntryInfo r{}; return ReadAndWriteBack(b, r); }},
        {"SlotBytePair", 2, [](const std::vector<uint8_t>& b) { SlotBytePair r{}; return ReadAndWriteBack(b, r); }},
        {"SlotMarkEntry", 4, [](const std::vector<uint8_t>& b) { SlotMarkEntry r{}; return ReadAndWriteBack(b, r); }},
        {"OwnedItemInfo", 81, [](const std::vector<uint8_t>& b) { OwnedItemInfo r{}; return ReadAndWriteBack(b, r); }},
        {"OwnedItemGroup", 201, [](const std::vector<uint8_t>& b) { OwnedItemGroup r{}; return ReadAndWriteBack(b, r); }},
        {"ProfileStateEntry", 50, [](const std::vector<uint8_t>& b) { ProfileStateEntry r{}; return ReadAndWriteBack(b, r); }},
    };
    // Each record must consume exactly its size and give back the same bytes. Reading and writing
    // have to change together when a field is added.
    for (const Case& c : cases)
    {
        // The record's bytes, then bytes of the next record the read must leave alone.
        std::vector<uint8_t> bytes = PatternBytes(c.size);
        // Bools travel as 0 or 1 and texts as code units: keep those bytes canonical.
        if (std::string(c.name) == "OwnedEntryInfo")
            for (size_t i = 92; i < 98; ++i)
                bytes[i] = static_cast<uint8_t>(i % 2);
        if (std::string(c.name) == "OwnedItemGroup")
        {
            FrameWriter text;
            text.PutFixedText(u"ABCDEFGHIJKLMNOP", 16);
            // The name starts after the state byte and the 4-byte value, at offset 5, and takes 32
            // bytes.
            std::copy(text.Body().begin(), text.Body().end(), bytes.begin() + 5);
        }
        std::vector<uint8_t> longer = bytes;
        longer.insert(longer.end(), {0xAA, 0xBB, 0xCC});
        const CodecPass pass = c.pass(longer);
        EXPECT_EQ(pass.consumed, static_cast<int32_t>(c.size)) << c.name;
        EXPECT_EQ(pass.written, bytes) << c.name;
    }
}

TEST(OwnedItemGroupTest, GroupFromAMessageHasItsNameAndTwoSlots)
{
    FrameWriter writer;
    // 1 + 4 + 32 bytes come before the slots. Each slot takes 10 + 52 + 20 = 82 bytes, so the
    // total is 37 + 2 * 82 = 201.
    writer.PutByte(3).PutInt32(-9).PutFixedText(u"Sixteen chars ok", 16);
    for (uint8_t slot = 1; slot <= 2; ++slot)
    {
        writer.PutByte(slot).PutUInt16(100 + slot).PutUInt16(7).PutByte(1).PutByte(2).PutByte(3).PutUInt16(4);
        // The 52 bytes are filled with 10 or 20 depending on the slot. In the second slot each is
        // 0x14, which makes attr1 read as 0x14141414.
        for (int32_t i = 0; i < 52; ++i)
            writer.PutByte(static_cast<uint8_t>(slot * 10));
        // Part numbers include the slot: the last part of slot 2 has wordA 2 * 1000 + 4 = 2004.
        for (int32_t part = 0; part < 5; ++part)
            writer.PutUInt16(static_cast<uint16_t>(slot * 1000 + part)).PutUInt16(static_cast<uint16_t>(part));
    }
    ASSERT_EQ(writer.Body().size(), size_t{OwnedItemGroup::kWireSize});
    OwnedItemGroup group{};
    const CodecPass pass = ReadAndWriteBack(writer.Body(), group);
    EXPECT_EQ(pass.written, writer.Body());
    EXPECT_EQ(group.state, 3);
    EXPECT_EQ(group.value, -9);
    EXPECT_EQ(System::String::ToUtf8(group.name), "Sixteen chars ok");
    ASSERT_EQ(group.slots->GetLength(), 2);
    EXPECT_EQ(group.slots->At(1).state, 2);
    // Slots are numbered from 1 in the message but indexed from 0, so index 1 holds id 100 + 2.
    EXPECT_EQ(group.slots->At(1).item.id, 102);
    EXPECT_EQ(group.slots->At(1).item.attrs.attr1, 0x14141414);
    ASSERT_EQ(group.slots->At(1).item.parts->GetLength(), 5);
    EXPECT_EQ(group.slots->At(1).item.parts->At(4).wordA, 2004);

    // A short message still gives two slots (and a 16-character name field), zeroed past the end.
    OwnedItemGroup shortGroup{};
    // 40 bytes cover the 37 before the slots and the first slot's state and id. The second slot
    // lies wholly past the end.
    const std::vector<uint8_t> head(writer.Body().begin(), writer.Body().begin() + 40);
    ReadAndWriteBack(head, shortGroup);
    ASSERT_EQ(shortGroup.slots->GetLength(), 2);
    EXPECT_EQ(shortGroup.slots->At(1).item.id, 0);
}

TEST(OwnedItemGroupTest, SlotGroupWritesItsValueOnly)
{
    // The pairs carry no registered length: the record codec writes the value and no pairs.
    SlotGroupEntry group{};
    group.Init(0);
    // The fifth byte must stay unread. The other four are taken low byte first, giving 0x04030201.
    const CodecPass pass = ReadAndWriteBack({0x01, 0x02, 0x03, 0x04, 0x05}, group);
    EXPECT_EQ(pass.consumed, 4);
    EXPECT_EQ(pass.written, (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(group.value, 0x04030201);
}
