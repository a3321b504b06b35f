/*
 * Feeds big-endian bytes to the swapping read transfer and checks the values that come out. Each
 * number is reversed over its own width, while single bytes and string characters keep their
 * stored order. Comparing the returned position with the buffer size also shows that every byte
 * was consumed.
 */
#include "engine/serialize/SwappedStreamReadTransfer.h"

#include "SerializeTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<uint8_t>;

// Every value has a different bit pattern from its reversed form, except in how the single byte is
// stored, so a missed swap changes the result: 80 00 gives -32768, but would give 128 unswapped.
TEST(SwappedStreamReadTransferTest, MultiByteValuesAreReversedWhole)
{
    const Bytes bytes = {
        0x01, 0x02,                                     // UInt16
        0x80, 0x00,                                     // SInt16
        0x00, 0x00, 0x00, 0x01,                         // int 1 as a big-endian file stores it
        0x3F, 0x80, 0x00, 0x00,                         // float 1.0
        0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, // UInt64: halves reversed and exchanged
        0xC0, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // double -2.5
        0xFE,                                           // 1-byte values as stored
    };
    uint16_t u16 = 0;
    int16_t s16 = 0;
    int32_t one = 0;
    float real = 0;
    uint64_t u64 = 0;
    double d = 0;
    int8_t s8 = 0;
    EXPECT_EQ(bytes.size(), ReadStream<SwappedStreamReadTransfer>(bytes, [&](Transfer& t) {
                  TransferField(t, "a", u16);
                  TransferField(t, "b", s16);
                  TransferField(t, "c", one);
                  TransferField(t, "d", real);
                  TransferField(t, "e", u64);
                  TransferField(t, "f", d);
                  TransferField(t, "g", s8);
              }, kTransferSwapBytes));
    EXPECT_EQ(0x0102, u16);
    EXPECT_EQ(-32768, s16);
    EXPECT_EQ(1, one);
    EXPECT_EQ(1.0f, real);
    EXPECT_EQ(0x0102030405060708ull, u64);
    EXPECT_EQ(-2.5, d);
    EXPECT_EQ(-2, s8);
}

TEST(SwappedStreamReadTransferTest, CountsSwapButStringBytesDoNot)
{
    // The count 00 00 00 04 must be swapped to 4 before the characters are read; unswapped it
    // would be 0x04000000, far beyond these 24 bytes. Four characters end on a multiple of 4, so
    // no padding precedes the array count.
    const Bytes bytes = {0, 0, 0, 4, 'a', 'b', 'c', 'd', 0, 0, 0, 1, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    EngineString text;
    DynamicArray<int32_t> ids(kMemDefault);
    EXPECT_EQ(bytes.size(), ReadStream<SwappedStreamReadTransfer>(bytes, [&](Transfer& t) {
                  TransferField(t, "m_Name", text);
                  TransferPPtrArray(t, "ids", "PPtr<Object>", ids);
              }, kTransferSwapBytes));
    EXPECT_EQ("abcd", std::string(text.c_str()));
    // Stops the test here if the array has another size, so that ids[0] is not read from an empty
    // array.
    ASSERT_EQ(1u, ids.size());
    EXPECT_EQ(9, ids[0]);
}
} // namespace
