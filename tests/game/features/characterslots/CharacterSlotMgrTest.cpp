// The character slots: states from the open count, slot infos by index (indices past the ten and
// counts past the bytes skipped), the cost and tier tables, the slot queries and the one-byte
// claim and exchange requests as a loopback game server reads them.
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/characterslots/CharacterSlotMgr.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Both the manager and the selected index live in statics for the whole process, so the fixture
// drops them around each test. The tests feed bodies straight to ReadSlots and never call
// OnSlotsReceived, which keeps windows out of the picture.
class CharacterSlotMgrTest : public ApiTest
{
protected:
    CharacterSlotMgrTest() { CharacterSlotMgr::DestroyInstance(); }
    ~CharacterSlotMgrTest() override
    {
        CharacterSlotMgr::DestroyInstance();
        // The selected index is set through the class and not the instance, so it is put back to
        // -1 separately from the destroy.
        CharacterSlotMgr::SetSelectedIndex(-1);
    }

    static CharacterSlotMgr* Slots() { return CharacterSlotMgr::get_Instance(); }

    // A 3/50 body: the open count, the infos (index, id, claimed, last byte), the last byte.
    static void List(uint8_t open, const std::vector<std::vector<int>>& infos, uint8_t last, int32_t count = -1)
    {
        FrameWriter w;
        // A negative count means the real number of infos. A given count is written as it is, so a
        // body can promise more infos than it carries.
        w.PutByte(open).PutByte(static_cast<uint8_t>(count >= 0 ? count : static_cast<int32_t>(infos.size())));
        for (const std::vector<int>& info : infos)
            w.PutByte(static_cast<uint8_t>(info[0])).PutUInt16(static_cast<uint16_t>(info[1])).PutByte(static_cast<uint8_t>(info[2])).PutByte(static_cast<uint8_t>(info[3]));
        w.PutByte(last);
        Packet packet = HandlerPacket(3, 50, w.Body());
        Slots()->ReadSlots(packet);
    }

    static std::string States()
    {
        // One digit a slot in index order, so a single string comparison covers all ten states.
        std::string states;
        for (int32_t i = 0; i < CharacterSlotMgr::kSlotCount; ++i)
            states += std::to_string(Slots()->GetSlot(i).State);
        return states;
    }
};
} // namespace

TEST_F(CharacterSlotMgrTest, StatesFollowTheOpenCount)
{
    // Slots below the open count are 2, the next one is 1 and the rest are 0: an open count of 3
    // gives 222, then 1, then six zeros. The cases share one manager, so going from 10 to 0 also
    // shows that each list rewrites the earlier states.
    const std::pair<uint8_t, const char*> cases[] = {
        {10, "2222222222"}, {0, "1000000000"}, {3, "2221000000"}, {9, "2222222221"}, {200, "2222222222"}};
    for (const auto& c : cases)
    {
        List(c.first, {}, 0);
        EXPECT_EQ(States(), c.second) << int(c.first);
    }
}

TEST_F(CharacterSlotMgrTest, InfosGoToTheirSlotsAndBadIndicesAndShortBodiesAreSkipped)
{
    // With nothing filled the answer is 0, the same as for a filled slot 0; GetFilledCount tells
    // the two apart.
    EXPECT_EQ(Slots()->FirstFilledIndex(), 0);
    List(5, {{3, 700, 0, 9}, {12, 800, 0, 1}, {1, 600, 1, 2}}, 4);
    EXPECT_EQ(Slots()->GetSlot(3).CharacterId, 700);
    EXPECT_EQ(Slots()->GetSlot(3).InfoByte, 9);
    EXPECT_EQ(Slots()->GetSlot(1).Claimed, 1);
    // Three infos were read, and the one for index 12 is counted although no slot took it.
    EXPECT_EQ(Slots()->GetFilledCount(), 3);
    EXPECT_EQ(Slots()->GetReopenFlag(), 4);
    // The lowest filled index wins, not the first in the message, which was 3.
    EXPECT_EQ(Slots()->FirstFilledIndex(), 1);
    EXPECT_TRUE(Slots()->AnyWaiting());
    // Slot 3 past the open count: not waiting; slot 1 claimed.
    List(2, {{3, 700, 0, 9}, {1, 600, 1, 2}}, 0);
    EXPECT_FALSE(Slots()->AnyWaiting());
    // A count of 40 with one info: the one whole info is read, the byte after it is the last byte.
    List(4, {{2, 500, 0, 0}}, 7, 40);
    EXPECT_EQ(Slots()->GetSlot(2).CharacterId, 500);
    // Slot 3 held 700 after the earlier lists, so a new list also empties the slots it does not
    // name.
    EXPECT_EQ(Slots()->GetSlot(3).CharacterId, 0);
    EXPECT_EQ(Slots()->GetFilledCount(), 1);
    EXPECT_EQ(Slots()->GetReopenFlag(), 7);
    // A negative index gives an empty slot, while 10, one past the end, throws. The exception is
    // thrown as a pointer, hence the pointer type in the check.
    EXPECT_EQ(Slots()->GetSlot(-1).CharacterId, 0);
    EXPECT_THROW(Slots()->GetSlot(10), System::IndexOutOfRangeException*);
    Slots()->Reset();
    EXPECT_EQ(Slots()->GetSlot(2).CharacterId, 0);
    EXPECT_EQ(Slots()->GetFilledCount(), 0);
}

TEST_F(CharacterSlotMgrTest, CostAndTierTables)
{
    // Tiers -1 and 5 lie just outside the table on either side and cost 0. Inside it the second
    // cost is a hundred times the first, as 150 and 15000 for tier 2.
    const int32_t tiers[] = {-1, 0, 1, 2, 3, 4, 5};
    const int32_t first[] = {0, 10, 50, 150, 300, 1000, 0};
    const int32_t second[] = {0, 1000, 5000, 15000, 30000, 100000, 0};
    for (size_t i = 0; i < std::size(tiers); ++i)
    {
        EXPECT_EQ(CharacterSlotMgr::GetFirstCost(tiers[i]), first[i]) << tiers[i];
        EXPECT_EQ(CharacterSlotMgr::GetSecondCost(tiers[i]), second[i]) << tiers[i];
    }
    EXPECT_EQ(CharacterSlotMgr::GetTierValue(9), CharacterSlotMgr::GetTierValue(5));
    EXPECT_TRUE(CharacterSlotMgr::IsZero(0));
    EXPECT_FALSE(CharacterSlotMgr::IsZero(3));
}

TEST_F(CharacterSlotMgrTest, RequestsAreOneByteEach)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    // Waits left by an earlier test's requests are dropped first, since the wait manager is shared
    // by the process.
    RequestWaitMgr::get_Instance()->ClearAll();
    Slots()->RequestSlots();
    Slots()->RequestClaim(4);
    EXPECT_EQ(Slots()->GetRequestMode(), CharacterSlotMgr::kClaimMode);
    Slots()->RequestExchange(7);
    EXPECT_EQ(Slots()->GetRequestMode(), CharacterSlotMgr::kExchangeMode);
    // Frames are compared in sending order. The list request has an empty body; the other two
    // carry just the slot index.
    const std::pair<int, std::vector<uint8_t>> expected[] = {{50, {}}, {52, {4}}, {53, {7}}};
    for (const auto& e : expected)
    {
        auto frame = server.ReadFrame(1000);
        ASSERT_TRUE(frame.has_value());
        EXPECT_EQ(frame->group, 3);
        EXPECT_EQ(frame->subtype, e.first);
        EXPECT_EQ(frame->body, e.second);
    }
    NetClient::Close();
    server.Stop();
    // The three requests get no reply here, so any waits they left are cleared before the next
    // test.
    RequestWaitMgr::get_Instance()->ClearAll();
}
