// The group-1 records through the record codec: written and read back field by field, against
// bytes laid out by hand.
#include "game/data/records/PlayerSummary.h"
#include "game/data/player/PlayerBaseRecord.h"
#include "game/data/player/SlotEntry.h"
#include "game/net/PacketCodec.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Cleans the fixed-width text before turning it into UTF-8, so a name laid out in a 16-unit field
// compares equal to a short literal such as "Bo".
std::string Plain(System::String* text)
{
    return System::String::ToUtf8(PacketCodec::CleanFixedString(text));
}

// Takes its own copy of the codec's shared body first and empties that body afterwards. Written
// without the reset, the next record would follow the bytes of this one, and a comparison with a
// single record's layout would fail.
std::vector<uint8_t> WrittenBytes()
{
    std::vector<uint8_t> bytes = NetTest::BodyBytes();
    PacketReader& body = PacketCodec::GetBody();
    body.position = 0;
    body.length = 0;
    return bytes;
}

// The reader starts at position 0 and its length is the exact number of bytes given, so a
// shortened vector acts as a body that ends early.
PacketReader ReaderOver(const std::vector<uint8_t>& bytes)
{
    return PacketReader{0, static_cast<int32_t>(bytes.size()), NetTest::ManagedBytes(bytes)};
}
} // namespace

TEST(Group1RecordsTest, PlayerSummaryIs86BytesInDeclarationOrder)
{
    FrameWriter w;
    // The values sit at the edges of their types: a negative id, 65535 for an unsigned 16-bit
    // field and, on the next line, 4000000000, which a signed 32-bit field could not hold.
    w.PutInt32(-5).PutFixedText(u"Bo", 16).PutByte(1).PutUInt16(2).PutUInt16(3).PutUInt16(65535);
    // This text fills its 16 units completely, so the field has no terminator and reading has to
    // stop at the field's width.
    w.PutByte(4).PutByte(5).PutFixedText(u"sixteen chars!!!", 16).PutUInt32(4000000000u);
    w.PutByte(6).PutByte(7).PutBool(true).PutUInt16(8);
    const std::vector<uint8_t>& laid = w.Body();
    // A 16-unit text takes 32 bytes, which gives 4+32+1+2+2+2 = 43 for the first line, 1+1+32+4 =
    // 38 for the second and 1+1+1+2 = 5 for the third: 86.
    ASSERT_EQ(laid.size(), static_cast<size_t>(PlayerSummary::kWireSize));

    PacketReader reader = ReaderOver(laid);
    PlayerSummary read;
    read.Clear();
    ASSERT_TRUE(PacketCodec::Read(reader, read));
    EXPECT_EQ(reader.position, PlayerSummary::kWireSize);
    EXPECT_EQ(read.id, -5);
    EXPECT_EQ(Plain(read.name), "Bo");
    EXPECT_EQ(read.value3, 65535);
    EXPECT_EQ(read.byte3, 5);
    EXPECT_EQ(Plain(read.text2), "sixteen chars!!!");
    EXPECT_EQ(read.value4, 4000000000u);
    EXPECT_TRUE(read.flag);
    EXPECT_EQ(read.value5, 8);

    // Writing back what was read must give the same bytes, which also covers the fields that have
    // no check of their own above.
    PacketCodec::Write(read);
    EXPECT_EQ(WrittenBytes(), laid);
}

TEST(Group1RecordsTest, PlayerBaseRecordIs229BytesWithItsNestedAmount)
{
    FrameWriter w;
    w.PutInt32(7001).PutFixedText(u"Ayla", 16).PutByte(1).PutByte(2);
    for (uint32_t v = 11; v <= 14; ++v)
        w.PutUInt32(v);
    // The nested amount lies inline after 54 bytes, as one byte of kind and four of amount with no
    // padding between them.
    w.PutByte(9).PutUInt32(123456);
    w.PutUInt32(15).PutByte(3);
    for (uint32_t v = 16; v <= 19; ++v)
        w.PutUInt32(v);
    w.PutUInt16(20).PutByte(4);
    for (uint32_t v = 21; v <= 24; ++v)
        w.PutUInt32(v);
    w.PutUInt16(25).PutFixedText(u"a motto of the player", 64);
    const std::vector<uint8_t>& laid = w.Body();
    ASSERT_EQ(laid.size(), static_cast<size_t>(PlayerBaseRecord::kWireSize));

    PacketReader reader = ReaderOver(laid);
    PlayerBaseRecord read;
    read.Clear();
    ASSERT_TRUE(PacketCodec::Read(reader, read));
    EXPECT_EQ(reader.position, PlayerBaseRecord::kWireSize);
    EXPECT_EQ(read.id, 7001);
    EXPECT_EQ(read.byte2, 2);
    EXPECT_EQ(read.value4, 14u);
    EXPECT_EQ(read.amount.kind, 9);
    EXPECT_EQ(read.amount.amount, 123456u);
    EXPECT_EQ(read.value5, 15u);
    EXPECT_EQ(read.value9, 19u);
    EXPECT_EQ(read.value10, 20);
    EXPECT_EQ(read.byte4, 4);
    EXPECT_EQ(read.value14, 24u);
    EXPECT_EQ(read.value15, 25);
    EXPECT_EQ(Plain(read.text2), "a motto of the player");

    PacketCodec::Write(read);
    EXPECT_EQ(WrittenBytes(), laid);

    // A short body reads the rest as zeros and empty texts.
    std::vector<uint8_t> cut(laid.begin(), laid.begin() + 44);
    reader = ReaderOver(cut);
    PlayerBaseRecord partial;
    partial.Clear();
    // The read still reports success although the 44 bytes end inside value2. That field starts at
    // offset 42, after 38 bytes of head and four of value1.
    EXPECT_TRUE(PacketCodec::Read(reader, partial));
    EXPECT_EQ(partial.value1, 11u);
    EXPECT_EQ(partial.value2, 0u); // two bytes of it were there
    EXPECT_EQ(partial.amount.amount, 0u);
    EXPECT_EQ(Plain(partial.text2), "");
}

TEST(Group1RecordsTest, SlotEntryIsTwo16BitValues)
{
    // The low byte comes first: 0x34, 0x12 reads as 0x1234. The second pair must come out as 65535
    // and not as -1.
    const std::vector<uint8_t> laid = {0x34, 0x12, 0xFF, 0xFF};
    PacketReader reader = ReaderOver(laid);
    SlotEntry entry{};
    ASSERT_TRUE(PacketCodec::Read(reader, entry));
    EXPECT_EQ(entry.first, 0x1234);
    EXPECT_EQ(entry.second, 0xFFFF);
    PacketCodec::Write(entry);
    EXPECT_EQ(WrittenBytes(), laid);
}
