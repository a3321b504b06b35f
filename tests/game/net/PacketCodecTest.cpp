#include "game/net/PacketCodec.h"

#include "platform/runtime/System/ArrayOf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using System::ArrayOf;

namespace
{
ArrayOf<uint8_t>* ManagedBytes(const std::vector<uint8_t>& bytes)
{
    auto* array = ArrayOf<uint8_t>::New(static_cast<int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

std::vector<uint8_t> PlainBytes(ArrayOf<uint8_t>* array)
{
    return std::vector<uint8_t>(array->Data(), array->Data() + array->GetLength());
}

std::vector<uint8_t> SampleBytes(size_t length)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7) % 251);
    return bytes;
}
} // namespace

TEST(PacketCodecTest, CompressesToOneZlibStreamThatInflatesBack)
{
    const std::vector<uint8_t> original = SampleBytes(5000);
    ArrayOf<uint8_t>* packed = PacketCodec::Compress(ManagedBytes(original), 0, 5000);
    ASSERT_NE(packed, nullptr);
    // zlib header of deflate, window bits 15, level 9.
    EXPECT_EQ(packed->At(0), 0x78);
    EXPECT_EQ(packed->At(1), 0xDA);
    ArrayOf<uint8_t>* unpacked = PacketCodec::Decompress(packed, 0, packed->GetLength());
    ASSERT_NE(unpacked, nullptr);
    EXPECT_EQ(PlainBytes(unpacked), original);

    // A range inside a larger array, and the empty input.
    std::vector<uint8_t> framed = {1, 2, 3};
    const std::vector<uint8_t> stream = PlainBytes(packed);
    framed.insert(framed.end(), stream.begin(), stream.end());
    framed.push_back(9);
    unpacked = PacketCodec::Decompress(ManagedBytes(framed), 3, packed->GetLength());
    ASSERT_NE(unpacked, nullptr);
    EXPECT_EQ(PlainBytes(unpacked), original);
    ArrayOf<uint8_t>* empty = PacketCodec::Compress(ArrayOf<uint8_t>::New(0), 0, 0);
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(PacketCodec::Decompress(empty, 0, empty->GetLength()), nullptr);
    EXPECT_EQ(PacketCodec::Decompress(empty, 0, empty->GetLength())->GetLength(), 0);
}

TEST(PacketCodecTest, RefusesDamagedShortOrOversizedStreams)
{
    const std::vector<uint8_t> original = SampleBytes(1000);
    const std::vector<uint8_t> stream = PlainBytes(PacketCodec::Compress(ManagedBytes(original), 0, 1000));

    std::vector<uint8_t> truncated(stream.begin(), stream.end() - 6);
    EXPECT_EQ(PacketCodec::Decompress(ManagedBytes(truncated), 0, static_cast<int32_t>(truncated.size())), nullptr);
    std::vector<uint8_t> damaged = stream;
    damaged[damaged.size() - 1] ^= 0xFF; // the Adler-32 check
    EXPECT_EQ(PacketCodec::Decompress(ManagedBytes(damaged), 0, static_cast<int32_t>(damaged.size())), nullptr);
    const std::vector<uint8_t> notZlib = {0x01, 0x00, 0x00, 0x00, 0x07, 0x00};
    EXPECT_EQ(PacketCodec::Decompress(ManagedBytes(notZlib), 0, 6), nullptr);
    EXPECT_EQ(PacketCodec::Decompress(nullptr, 0, 0), nullptr);

    // Ranges outside the array are refused, not read.
    ArrayOf<uint8_t>* packed = ManagedBytes(stream);
    const int32_t length = packed->GetLength();
    EXPECT_EQ(PacketCodec::Decompress(packed, 1, length), nullptr);
    EXPECT_EQ(PacketCodec::Decompress(packed, -1, 2), nullptr);
    EXPECT_EQ(PacketCodec::Decompress(packed, 0, -1), nullptr);
    EXPECT_EQ(PacketCodec::Compress(packed, length, 1), nullptr);

    // The caller's limit: the exact length inflates, one byte less is a failed inflation.
    EXPECT_NE(PacketCodec::Decompress(packed, 0, length, 1000), nullptr);
    EXPECT_EQ(PacketCodec::Decompress(packed, 0, length, 999), nullptr);
    // A few kilobytes that would inflate to 65 MiB of zeros stop at the table limit.
    const std::vector<uint8_t> zeros(65u * 1024 * 1024, 0);
    ArrayOf<uint8_t>* bomb = PacketCodec::Compress(ManagedBytes(zeros), 0, static_cast<int32_t>(zeros.size()));
    ASSERT_NE(bomb, nullptr);
    EXPECT_LT(bomb->GetLength(), 200 * 1024);
    EXPECT_EQ(PacketCodec::Decompress(bomb, 0, bomb->GetLength()), nullptr);
}
