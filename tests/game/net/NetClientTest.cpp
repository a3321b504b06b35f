// The framing of the network client over its accumulator and ring, without a socket: frames
// from the frame writer and hand-laid bytes.
#include "game/net/NetClient.h"

#include "game/net/PacketCodec.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

class NetClientFramingTest : public testing::Test
{
protected:
    NetClientFramingTest() { NetClient::Init(); }
    ~NetClientFramingTest() override { NetClient::Shutdown(); }

    // Appends the bytes to the accumulator as a receive does and frames them; answers the
    // packets queued.
    static int32_t Feed(const Bytes& bytes)
    {
        PacketReader& accumulator = NetClient::GetAccumulator();
        if (!bytes.empty())
            std::memcpy(accumulator.data->Data() + accumulator.length, bytes.data(), bytes.size());
        accumulator.length += static_cast<int32_t>(bytes.size());
        return PacketCodec::FrameQueued(NetClient::GetQueue(), accumulator, &NetClient::ParsePacket);
    }

    static const Packet& Queued(int32_t index) { return NetClient::GetQueue().ring->At(index); }
    static Bytes BodyOf(const Packet& packet) { return NetTest::ReaderBytes(packet.body); }
    static Bytes Join(const Bytes& a, const Bytes& b)
    {
        Bytes joined = a;
        joined.insert(joined.end(), b.begin(), b.end());
        return joined;
    }
};
} // namespace

TEST_F(NetClientFramingTest, FramesWholeFramesOnlyAndKeepsTheRest)
{
    const Bytes first = FrameWriter().PutUInt32(0x01020304).Frame(3, 7);
    const Bytes second = FrameWriter().PutByte(9).Frame(4, 8);
    // A frame split over three receives is framed once its last byte is there.
    EXPECT_EQ(Feed(Bytes(first.begin(), first.begin() + 3)), 0);
    EXPECT_EQ(Feed(Bytes(first.begin() + 3, first.begin() + 7)), 0);
    EXPECT_EQ(Feed(Join(Bytes(first.begin() + 7, first.end()), Bytes(second.begin(), second.begin() + 2))), 1);
    EXPECT_EQ(Queued(0).group, 3);
    EXPECT_EQ(Queued(0).subtype, 7);
    EXPECT_EQ(BodyOf(Queued(0)), (Bytes{0x04, 0x03, 0x02, 0x01}));
    // The two bytes of the next frame moved to the accumulator's front.
    EXPECT_EQ(NetClient::GetAccumulator().position, 0);
    EXPECT_EQ(NetClient::GetAccumulator().length, 2);
    EXPECT_EQ(Feed(Join(Bytes(second.begin() + 2, second.end()), Join(first, second))), 3);
    EXPECT_EQ(Queued(1).group, 4);
    EXPECT_EQ(Queued(2).group, 3);
    EXPECT_EQ(BodyOf(Queued(3)), (Bytes{0x09}));
    EXPECT_EQ(NetClient::GetAccumulator().length, 0);
    EXPECT_EQ(NetClient::GetQueue().writeIndex, 4);
    EXPECT_EQ(NetClient::GetLastHeader().totalLength, 7);
}

TEST_F(NetClientFramingTest, BadFramesEmptyTheAccumulator)
{
    const Bytes good = FrameWriter().PutUInt16(0xCAFE).Frame(2, 5);
    struct Case
    {
        const char* name;
        Bytes bad;
    };
    const Case cases[] = {
        {"bad magic", {0xB3, 0xED, 0x08, 0x00, 0x02, 0x05, 0xFE, 0xCA}},
        {"total length 0", {0xED, 0xB3, 0x00, 0x00, 0x01, 0x01, 0xED, 0xB3}},
        {"total length 5", {0xED, 0xB3, 0x05, 0x00, 0x01, 0x01, 0xED, 0xB3}},
    };
    for (const Case& c : cases)
    {
        const int32_t before = NetClient::GetQueue().writeIndex;
        // The good frame after the bad one in the same receive is lost with it; one arriving
        // later is framed normally.
        EXPECT_EQ(Feed(Join(c.bad, good)), 0) << c.name;
        EXPECT_EQ(NetClient::GetAccumulator().length, 0) << c.name;
        EXPECT_EQ(Feed(good), 1) << c.name;
        EXPECT_EQ(Queued(before).group, 2) << c.name;
        EXPECT_EQ(BodyOf(Queued(before)), (Bytes{0xFE, 0xCA})) << c.name;
    }
    // Total length 6: a packet with an empty body, every reader answers 0.
    const int32_t at = NetClient::GetQueue().writeIndex;
    EXPECT_EQ(Feed({0xED, 0xB3, 0x06, 0x00, 0x01, 0x08}), 1);
    Packet empty = Queued(at);
    EXPECT_EQ(empty.body.length, 0);
    EXPECT_EQ(PacketCodec::ReadUInt32(empty.body), 0u);
    EXPECT_EQ(PacketCodec::ReadString(empty.body)->GetLength(), 0);
}

TEST_F(NetClientFramingTest, AFullRingStopsFramingUntilTheDispatchMakesRoom)
{
    const Bytes frame = FrameWriter().PutByte(1).Frame(11, 3);
    Bytes burst;
    for (int32_t i = 0; i < PacketQueue::kRingCapacity + 9; ++i)
        burst.insert(burst.end(), frame.begin(), frame.end());
    PacketQueue& queue = NetClient::GetQueue();
    // One slot stays free: the ring holds capacity - 1 packets; the rest wait as bytes.
    EXPECT_EQ(Feed(burst), PacketQueue::kRingCapacity - 1);
    EXPECT_TRUE(queue.IsFull());
    EXPECT_EQ(NetClient::GetAccumulator().length, 10 * static_cast<int32_t>(frame.size()));
    // Freed slots take the waiting frames at the next framing, nothing was dropped.
    queue.readIndex = 5;
    EXPECT_EQ(Feed({}), 5);
    EXPECT_EQ(queue.Count(), PacketQueue::kRingCapacity - 1);
    EXPECT_EQ(NetClient::GetAccumulator().length, 5 * static_cast<int32_t>(frame.size()));
}

TEST_F(NetClientFramingTest, SlotsReuseTheirBodyArrayWhenLargeEnough)
{
    PacketQueue& queue = NetClient::GetQueue();
    ASSERT_EQ(Feed(FrameWriter().PutBytes(Bytes(40, 0x11)).Frame(1, 1)), 1);
    System::ArrayOf<uint8_t>* array = queue.ring->At(0).body.data;
    queue.readIndex = queue.writeIndex = 0;
    ASSERT_EQ(Feed(FrameWriter().PutBytes(Bytes(10, 0x22)).Frame(1, 2)), 1);
    EXPECT_EQ(queue.ring->At(0).body.data, array);
    EXPECT_EQ(queue.ring->At(0).body.length, 10);
    queue.readIndex = queue.writeIndex = 0;
    ASSERT_EQ(Feed(FrameWriter().PutBytes(Bytes(41, 0x33)).Frame(1, 3)), 1);
    EXPECT_NE(queue.ring->At(0).body.data, array);
}

TEST_F(NetClientFramingTest, TheHandlerTableTakesOneHandlerPerIdBelow255)
{
    auto handler = [](Packet&) {};
    EXPECT_TRUE(NetClient::RegisterHandler(1, 5, handler));
    EXPECT_FALSE(NetClient::RegisterHandler(1, 5, handler));
    EXPECT_FALSE(NetClient::RegisterHandler(255, 1, handler));
    EXPECT_FALSE(NetClient::RegisterHandler(1, 255, handler));
    EXPECT_FALSE(NetClient::RegisterHandler(2, 2, nullptr));
    EXPECT_TRUE(NetClient::RegisterHandler(254, 254, handler));
    EXPECT_EQ(NetClient::GetHandlerCount(), 2);
    EXPECT_NE(NetClient::GetHandler(1, 5), nullptr);
    EXPECT_EQ(NetClient::GetHandler(1, 6), nullptr);
    EXPECT_EQ(NetClient::GetHandler(255, 255), nullptr);
    EXPECT_EQ(NetClient::GetQueue().handlers[254 * 255 + 254], NetClient::GetHandler(254, 254));
    // Shut down, nothing is stored.
    NetClient::Shutdown();
    EXPECT_FALSE(NetClient::RegisterHandler(3, 3, handler));
    EXPECT_EQ(NetClient::GetHandlerCount(), 0);
    NetClient::Init();
}
