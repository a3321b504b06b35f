// The kit's bit stream: MSB-first bits, bit groups with their low-order bytes first and a
// right-aligned partial byte, big-endian typed values at any bit offset, strings bounded before
// anything is reserved, and reads past the end that leave everything as it was.
#include "platform/kits/network/NetworkBitStream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
NetworkBitStream ReadBack(const NetworkBitStream& written)
{
    return NetworkBitStream(written.GetBytes().data(), written.GetBytes().size());
}
} // namespace

TEST(NetworkBitStreamTest, BitGroupsAndPartialBytesFollowTheWireOrder)
{
    struct Case
    {
        uint64_t value;
        int bits;
        std::vector<uint8_t> bytes;
    };
    // 10 bits of 0x2A5: the low byte 0xA5 whole, then the two remaining bits "10", MSB first.
    const Case cases[] = {{0x5, 3, {0xA0}}, {0x2A5, 10, {0xA5, 0x80}}, {0xAB, 8, {0xAB}},
                          {0x1234, 16, {0x34, 0x12}}, {0x1FFFFFFF, 29, {0xFF, 0xFF, 0xFF, 0xF8}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bits);
        NetworkBitStream stream;
        stream.WriteBits(c.value, c.bits);
        EXPECT_EQ(stream.GetBitsUsed(), size_t(c.bits));
        EXPECT_EQ(stream.GetBytes(), c.bytes);
        NetworkBitStream in = ReadBack(stream);
        uint64_t read = 0;
        ASSERT_TRUE(in.ReadBits(read, c.bits));
        EXPECT_EQ(read, c.value);
    }

    // Groups and bytes that start inside a byte straddle into the next one.
    NetworkBitStream mixed;
    mixed.WriteBits(0x5, 3);
    mixed.WriteBits(0x7F, 7);
    const uint8_t block[] = {0xA5, 0x3C};
    mixed.WriteBytes(block, 2);
    mixed.WriteBits(0x2, 2);
    EXPECT_EQ(mixed.GetBitsUsed(), 28u);
    EXPECT_EQ(mixed.GetBytes(), (std::vector<uint8_t>{0xBF, 0xE9, 0x4F, 0x20}));
    NetworkBitStream mixedIn = ReadBack(mixed);
    uint64_t three = 0, seven = 0, two = 0;
    uint8_t readBlock[2] = {};
    ASSERT_TRUE(mixedIn.ReadBits(three, 3) && mixedIn.ReadBits(seven, 7) && mixedIn.ReadBytes(readBlock, 2) &&
                mixedIn.ReadBits(two, 2));
    EXPECT_EQ(three, 0x5u);
    EXPECT_EQ(seven, 0x7Fu);
    EXPECT_EQ(readBlock[0], 0xA5);
    EXPECT_EQ(readBlock[1], 0x3C);
    EXPECT_EQ(two, 0x2u);

    // Typed values after a single bit stay big-endian and read back across byte boundaries.
    NetworkBitStream stream;
    stream.WriteBit(true);
    stream.WriteUInt16(0x0102);
    stream.WriteUInt32(0xA1B2C3D4u);
    stream.WriteUInt64(0x0102030405060708ull);
    stream.WriteInt32(-2);
    stream.WriteFloat(1.5f);
    EXPECT_EQ(stream.GetBitsUsed(), 1u + 16 + 32 + 64 + 32 + 32);
    EXPECT_EQ(stream.GetBytes()[0], 0x80);
    EXPECT_EQ(stream.GetBytes()[1], 0x81) << "0x0102 shifted by one bit";
    NetworkBitStream in = ReadBack(stream);
    bool bit = false;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    int32_t i32 = 0;
    float f = 0.0f;
    ASSERT_TRUE(in.ReadBit(bit) && in.ReadUInt16(u16) && in.ReadUInt32(u32) && in.ReadUInt64(u64) &&
                in.ReadInt32(i32) && in.ReadFloat(f));
    EXPECT_TRUE(bit);
    EXPECT_EQ(u16, 0x0102);
    EXPECT_EQ(u32, 0xA1B2C3D4u);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(f, 1.5f);
}

TEST(NetworkBitStreamTest, ReadsPastTheEndFailAndLeaveTheDestination)
{
    const uint8_t bytes[] = {0xFF, 0x00, 0x7F};
    NetworkBitStream in(bytes, sizeof(bytes));
    ASSERT_TRUE(in.SkipBits(3));
    EXPECT_EQ(in.GetReadOffset(), 3u);
    uint32_t u32 = 9;
    EXPECT_FALSE(in.ReadUInt32(u32));
    EXPECT_EQ(u32, 9u);
    uint64_t bits = 9;
    EXPECT_FALSE(in.ReadBits(bits, 22));
    EXPECT_EQ(bits, 9u);
    EXPECT_FALSE(in.SkipBits(22));
    EXPECT_EQ(in.GetReadOffset(), 3u) << "a failed read consumes nothing";
    ASSERT_TRUE(in.ReadBits(bits, 21));
    EXPECT_EQ(in.GetUnreadBits(), 0u);
    NetworkBitStream empty(nullptr, 5);
    EXPECT_EQ(empty.GetBitsUsed(), 0u);
}

TEST(NetworkBitStreamTest, StringsRoundTripAndHostileCountsAreRefused)
{
    NetworkBitStream stream;
    stream.WriteBit(false);
    stream.WriteString("Level 1");
    stream.WriteString(std::string(5000, 'x'));
    NetworkBitStream in = ReadBack(stream);
    bool bit = true;
    std::string text, longText;
    ASSERT_TRUE(in.ReadBit(bit) && in.ReadString(text) && in.ReadString(longText));
    EXPECT_EQ(text, "Level 1");
    EXPECT_EQ(longText.size(), NetworkBitStream::kMaxStringLength) << "cut on writing";
    EXPECT_EQ(stream.GetBitsUsed(), 1 + (16 + 1 + 7 * 7) + (16 + 1 + 7 * 4096)) << "plain text packs 7 bits a character";

    // Any other byte keeps the text whole; the empty string is its count alone.
    const std::string accented = "Gr\xC3\xBC\xC3\x9F" "e";
    NetworkBitStream wide;
    wide.WriteString(accented);
    wide.WriteString("");
    wide.WriteString("\x7F");
    EXPECT_EQ(wide.GetBitsUsed(), (16 + 1 + 8 * 7) + 16 + (16 + 1 + 7));
    NetworkBitStream wideIn = ReadBack(wide);
    std::string a, empty = "kept", last;
    ASSERT_TRUE(wideIn.ReadString(a) && wideIn.ReadString(empty) && wideIn.ReadString(last));
    EXPECT_EQ(a, accented);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(last, "\x7F");

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // A count above the limit, a count the packet cannot hold, and a truncated count.
    const Case cases[] = {{"over 4096", {0x10, 0x01, 'a'}}, {"longer than the packet", {0x00, 0x05, 'a', 'b'}},
                          {"7-bit characters past the packet", {0x00, 0x03, 0xFF}},
                          {"one byte", {0x00}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NetworkBitStream hostile(c.bytes.data(), c.bytes.size());
        std::string out = "kept";
        EXPECT_FALSE(hostile.ReadString(out));
        EXPECT_EQ(out, "kept");
        EXPECT_EQ(hostile.GetReadOffset(), 0u);
    }
}
