// View IDs: the compressed forms and their sizes, the 64-bit form, the short-stream failure and the
// text form; the allocator's owners on server and client; the packer's typed values.
#include "engine/core/Math/Quaternionf.h"
#include "engine/modules/network/NetworkViewID.h"
#include "engine/modules/network/NetworkViewIDAllocator.h"
#include "engine/modules/network/StatePacker.h"
#include "platform/kits/network/NetworkBitStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Sends identifiers and typed values through bit streams and compares the bits used and the values
// read with figures worked out by hand. The helper here rebuilds a stream from the written bytes,
// so reading starts at the first bit and the last byte's unused bits become readable too; the
// short-stream cases count on that. The allocator test needs no stream: it hands out batches and
// asks for the owner of an identifier. The packer test ends by using the state one writer stored
// as the history of the next writer and of a reader.
NetworkBitStream AsReceived(const NetworkBitStream& written)
{
    return NetworkBitStream(written.GetBytes().data(), written.GetBytes().size());
}
} // namespace

TEST(NetworkViewIDTest, EachIdentifierTakesTheFirstFormThatFitsAndReadsBack)
{
    struct Case
    {
        // The initialisers give level prefix, number and type in that order; type 1 is a scene
        // identifier and type 0 an allocated one.
        NetworkViewID id;
        size_t bits;
    };
    // Each limit is tried on both sides. The 16-bit form has 2 header bits, leaving 4 + 10 bits
    // for a scene's prefix and number (15 and 1023) or 14 bits for an allocated number (16383).
    // The 32-bit form has 3 header bits, leaving 15 + 14 bits (32767 and 16383) or 29 bits
    // (536870911). A `bits` of 0 marks an identifier that fits neither form.
    const Case cases[] = {
        {{15, 1023, 1}, 16}, {{15, 1024, 1}, 32}, {{16, 1, 1}, 32}, {{32767, 16383, 1}, 32},
        {{0, 16383, 0}, 16}, {{0, 16384, 0}, 32}, {{0, 536870911u, 0}, 32}, {{0, 0, 0}, 16},
        {{0, 16384, 1}, 0},  {{32768, 1, 1}, 0},  {{0, 536870912u, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id.ToString());
        NetworkBitStream stream;
        // A refused identifier must leave the stream empty as well as return false, or the reader
        // would lose its place.
        EXPECT_EQ(c.id.Write(stream), c.bits != 0);
        EXPECT_EQ(stream.GetBitsUsed(), c.bits);
        if (c.bits == 0)
            continue;
        NetworkBitStream in = AsReceived(stream);
        NetworkViewID read;
        ASSERT_TRUE(read.Read(in));
        EXPECT_EQ(read, c.id);
    }

    // {15, 1023, 1}: 0, 0, prefix 1111, then id 1023's low byte whole and its two high bits.
    NetworkBitStream stream;
    NetworkViewID{15, 1023, 1}.Write(stream);
    // The bits 00 1111 11 and 1111 1111 make the bytes 0x3F and 0xFF.
    EXPECT_EQ(stream.GetBytes(), (std::vector<uint8_t>{0x3F, 0xFF}));
}

TEST(NetworkViewIDTest, ShortStreamsFailWithTheZeroIdentifierAndTheLongFormReadsOnlyItsType)
{
    NetworkBitStream fifteen;
    fifteen.WriteBits(0x7FFF, 15);
    NetworkBitStream in = AsReceived(fifteen);
    in.SkipBits(1); // 15 unread bits of the 16 written bytes' bits
    // Starts out non-zero, so that a failed read which left the old value in place would be
    // noticed.
    NetworkViewID id{3, 4, 1};
    EXPECT_FALSE(id.Read(in));
    EXPECT_TRUE(id.IsNone());

    // 1, 1 selects 64 bits: 62 more must be there; the third bit is the type.
    for (bool allocated : {true, false})
    {
        NetworkBitStream stream;
        stream.WriteBit(true);
        stream.WriteBit(true);
        stream.WriteBit(allocated);
        // With the three header bits this makes exactly 64. The payload is all ones, yet prefix
        // and number must come back as 0.
        stream.WriteBits(0x1FFFFFFFFFFFFFFFull, 61);
        NetworkBitStream full = AsReceived(stream);
        NetworkViewID longForm{1, 1, 5};
        ASSERT_TRUE(longForm.Read(full));
        EXPECT_EQ(longForm, (NetworkViewID{0, 0, allocated ? 0u : 1u}));

        NetworkBitStream cut;
        cut.WriteBit(true);
        cut.WriteBit(true);
        // 42 bits travel as 6 bytes, so after the two selector bits 46 remain where 62 are needed.
        cut.WriteBits(0, 40);
        NetworkBitStream shortIn = AsReceived(cut);
        EXPECT_FALSE(longForm.Read(shortIn));
        EXPECT_TRUE(longForm.IsNone());
    }

    EXPECT_EQ((NetworkViewID{2, 7, 1}).ToString(), "SceneID: 7 Level Prefix: 2");
    EXPECT_EQ(NetworkViewID::Allocated(51).ToString(), "AllocatedID: 51");
    NetworkViewID scene = NetworkViewID::Scene(9);
    scene.SetLevelPrefix(4);
    EXPECT_EQ(scene, (NetworkViewID{4, 9, 1}));
}

TEST(NetworkViewIDTest, TheAllocatorFindsOwnersOnServerAndClient)
{
    NetworkViewIDAllocator server;
    EXPECT_EQ(server.GetBatchSize(), 50u);
    EXPECT_EQ(server.GetMinimumReserve(), 100u);
    EXPECT_EQ(server.GetOwnPlayer(), -1);
    server.Initialize(50, 100, 0, 0);
    // Returns the index of the new batch, and the owner is found by dividing the number by the
    // batch size: 49 / 50 is batch 0, 50 / 50 is batch 1, and 100 / 50 is batch 2, which has no
    // owner.
    EXPECT_EQ(server.AddBatchOwner(0), 0u);
    EXPECT_EQ(server.AddBatchOwner(3), 1u);
    EXPECT_EQ(server.FindOwner(NetworkViewID::Allocated(49)), 0);
    EXPECT_EQ(server.FindOwner(NetworkViewID::Allocated(50)), 3);
    EXPECT_EQ(server.FindOwner(NetworkViewID::Allocated(100)), -1) << "a batch never handed out";
    // Scene identifiers skip the batch lookup: the number 100 had no owner as an allocated
    // identifier but belongs to player 0 here.
    EXPECT_EQ(server.FindOwner(NetworkViewID::Scene(100)), 0);

    NetworkViewIDAllocator client;
    client.Initialize(50, 100, 0, 3);
    client.SetPendingRequests(1);
    // Batch 1 of size 50 covers the numbers 50 to 99.
    client.FeedAvailableBatch(1);
    ASSERT_EQ(client.GetAvailableRanges().size(), 1u);
    EXPECT_EQ(client.GetAvailableRanges()[0].first, 50u);
    EXPECT_EQ(client.GetAvailableRanges()[0].count, 50u);
    EXPECT_EQ(client.FindOwner(NetworkViewID::Allocated(60)), 3);
    EXPECT_EQ(client.FindOwner(NetworkViewID::Allocated(10)), 0) << "a foreign batch counts as the server's";
    // Initialising again drops the batches held so far. A size of 0 must not reach the division.
    client.Initialize(0, 100, 0, 3);
    EXPECT_EQ(client.GetPendingRequests(), 0);
    EXPECT_TRUE(client.GetOwnBatches().empty());
    EXPECT_EQ(client.FindOwner(NetworkViewID::Allocated(60)), -1) << "batch size 0: batch 0, never handed out";
}

TEST(NetworkViewIDTest, ThePackerCarriesTypedValuesWithAndWithoutHistory)
{
    NetworkBitStream stream;
    // The flag selects the direction: false writes the variables to the stream, true fills them
    // from it.
    StatePacker writer(stream, false);
    uint8_t byte = 0xC3;
    int32_t number = -7;
    Vector3f position(1.0f, 2.0f, 3.0f);
    Quaternionf rotation(0.0f, 0.0f, 0.0f, 1.0f);
    NetworkViewID id = NetworkViewID::Allocated(77);
    uint8_t block[3] = {1, 2, 3};
    writer.Serialize(byte);
    writer.Serialize(number);
    writer.Serialize(position, 0.01f);
    writer.Serialize(rotation, 0.01f);
    writer.Serialize(id);
    writer.Serialize(block, sizeof(block));
    // Without history no flag bits are added: the vector takes 3 and the rotation 4 whole floats,
    // and identifier 77 fits the 16-bit form.
    EXPECT_EQ(stream.GetBitsUsed(), 8u + 32 + 96 + 128 + 16 + 24);

    NetworkBitStream in = AsReceived(stream);
    StatePacker reader(in, true);
    uint8_t readByte = 0;
    int32_t readNumber = 0;
    Vector3f readPosition(0, 0, 0);
    Quaternionf readRotation(0, 0, 0, 0);
    NetworkViewID readID;
    uint8_t readBlock[3] = {};
    reader.Serialize(readByte);
    reader.Serialize(readNumber);
    reader.Serialize(readPosition, 0.01f);
    reader.Serialize(readRotation, 0.01f);
    reader.Serialize(readID);
    reader.Serialize(readBlock, sizeof(readBlock));
    EXPECT_TRUE(reader.Ok());
    EXPECT_EQ(readByte, 0xC3);
    EXPECT_EQ(readNumber, -7);
    EXPECT_EQ(readPosition.y, 2.0f);
    EXPECT_EQ(readRotation.w, 1.0f);
    EXPECT_EQ(readID, id);
    EXPECT_EQ(std::memcmp(readBlock, block, 3), 0);
    // The 304 bits fill 38 bytes exactly, so nothing is left to read; the failure must keep the
    // variable's value.
    int32_t past = 5;
    reader.Serialize(past);
    EXPECT_FALSE(reader.Ok());
    EXPECT_EQ(past, 5);

    // With history an empty previous state compares with zero: each value gets a flag bit, and
    // the state holds the native forms; the same values again are all unchanged.
    NetworkBitStream first;
    std::vector<uint8_t> state;
    StatePacker history(first, &state, nullptr, 0, false);
    history.Serialize(byte);
    history.Serialize(number);
    history.Serialize(id);
    EXPECT_TRUE(history.Changed());
    EXPECT_EQ(first.GetBitsUsed(), 1u + 8 + 1 + 32 + 1 + 16);
    EXPECT_EQ(state.size(), 1u + 4 + 12);

    NetworkBitStream second;
    std::vector<uint8_t> next;
    // The new state goes into a vector of its own because the old one is still being read for
    // comparison.
    StatePacker again(second, &next, state.data(), int32_t(state.size()), false);
    again.Serialize(byte);
    again.Serialize(number);
    again.Serialize(id);
    EXPECT_FALSE(again.Changed());
    EXPECT_EQ(second.GetBitsUsed(), 3u);
    EXPECT_EQ(next, state);

    // The reader with the same history takes the previous values on 0 bits.
    NetworkBitStream secondIn = AsReceived(second);
    // The targets below start at other values, so the results can only come from the history.
    std::vector<uint8_t> received;
    StatePacker historyReader(secondIn, &received, state.data(), int32_t(state.size()), true);
    uint8_t b = 0;
    int32_t n = 0;
    NetworkViewID v;
    historyReader.Serialize(b);
    historyReader.Serialize(n);
    historyReader.Serialize(v);
    EXPECT_TRUE(historyReader.Ok());
    EXPECT_EQ(b, 0xC3);
    EXPECT_EQ(n, -7);
    EXPECT_EQ(v, id);
}
