// The framing of the network client over its accumulator and ring, without a socket: frames
// from the frame writer and hand-laid bytes.
#include "game/net/NetClient.h"

#include "game/net/PacketCodec.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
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
    const Bytes first = FrameWriter().PutUInt32(0x01020304).Frame(3, 8);
    const Bytes second = FrameWriter().PutByte(9).Frame(4, 8);
    // A frame split over three receives is framed once its last byte is there.
    EXPECT_EQ(Feed(Bytes(first.begin(), first.begin() + 3)), 0);
    EXPECT_EQ(Feed(Bytes(first.begin() + 3, first.begin() + 7)), 0);
    EXPECT_EQ(Feed(Join(Bytes(first.begin() + 7, first.end()), Bytes(second.begin(), second.begin() + 2))), 1);
    EXPECT_EQ(Queued(0).group, 3);
    EXPECT_EQ(Queued(0).subtype, 8);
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

// A frame the client cannot read is named by its header and what is wrong with it, and nothing
// is framed from its bytes or the frames behind it (the receive then ends the connection).
TEST_F(NetClientFramingTest, AnUnreadableFrameIsNamedAndStopsTheFraming)
{
    const Bytes good = FrameWriter().PutUInt16(0xCAFE).Frame(2, 5);
    struct Case
    {
        Bytes bad;
        const char* error;
    };
    const Case cases[] = {
        {{0xB3, 0xED, 0x08, 0x00, 0x02, 0x05, 0xFE, 0xCA}, "(group 2, message 5, length 8): bad magic 0xEDB3"},
        {{0xED, 0xB3, 0x00, 0x00, 0x01, 0x05, 0xED, 0xB3}, "(group 1, message 5, length 0): length under the 6-byte header"},
        {{0xED, 0xB3, 0x05, 0x00, 0x01, 0x05, 0xED, 0xB3}, "(group 1, message 5, length 5): length under the 6-byte header"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        NetClient::Init();
        // The bad frame names the loss; the good frame and the bad one behind it are not framed.
        EXPECT_EQ(Feed(Join(Join(c.bad, good), c.bad)), 0);
        EXPECT_EQ(NetClient::GetAccumulator().length, 0);
        EXPECT_EQ(NetClient::GetProtocolError(), std::string("unreadable frame from the game server ") + c.error);
        EXPECT_TRUE(NetClient::GetQueue().IsEmpty());
    }
    // Init starts over: a good frame is framed, the frames before a bad one in the same receive too.
    NetClient::Init();
    EXPECT_TRUE(NetClient::GetProtocolError().empty());
    EXPECT_EQ(Feed(Join(good, cases[0].bad)), 1);
    EXPECT_EQ(BodyOf(Queued(0)), (Bytes{0xFE, 0xCA}));
    EXPECT_FALSE(NetClient::GetProtocolError().empty());
}

// A well-framed message of any id is framed (an id no handler takes is no broken frame: the
// dispatch consumes it and names the first of each id, as the battle's fault table shows); a
// frame of total length 6 has an empty body, which every reader answers with 0.
TEST_F(NetClientFramingTest, AnyWellFramedIdIsFramed)
{
    EXPECT_EQ(Feed(Join(Join(FrameWriter::Frame(251, 7, {1}), FrameWriter::Frame(250, 3, {2})),
                        FrameWriter::Frame(251, 7, {3, 4}))),
              3);
    EXPECT_TRUE(NetClient::GetProtocolError().empty());
    const int32_t at = NetClient::GetQueue().writeIndex;
    EXPECT_EQ(Feed({0xED, 0xB3, 0x06, 0x00, 0x01, 0x08}), 1);
    Packet empty = Queued(at);
    EXPECT_EQ(empty.body.length, 0);
    EXPECT_EQ(PacketCodec::ReadUInt32(empty.body), 0u);
    EXPECT_EQ(PacketCodec::ReadString(empty.body)->GetLength(), 0);
}

TEST_F(NetClientFramingTest, AFullRingStopsFramingUntilTheDispatchMakesRoom)
{
    const Bytes frame = FrameWriter().PutByte(1).Frame(11, 1);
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
    ASSERT_EQ(Feed(FrameWriter().PutBytes(Bytes(40, 0x11)).Frame(1, 5)), 1);
    System::ArrayOf<uint8_t>* array = queue.ring->At(0).body.data;
    queue.readIndex = queue.writeIndex = 0;
    ASSERT_EQ(Feed(FrameWriter().PutBytes(Bytes(10, 0x22)).Frame(1, 8)), 1);
    EXPECT_EQ(queue.ring->At(0).body.data, array);
    EXPECT_EQ(queue.ring->At(0).body.length, 10);
    queue.readIndex = queue.writeIndex = 0;
    ASSERT_EQ(Feed(FrameWriter().PutBytes(Bytes(41, 0x33)).Frame(1, 10)), 1);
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
