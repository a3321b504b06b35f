// Window 12's slot board against the loopback game server: the visible list of a category over
// the server clock and the pool table, the active slots, the refresh times, the open categories,
// the fetch that asks only while the board is stale, the action request, and the board messages
// from the frame writer (short bodies and slots past the board ignored).
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/features/shop/DrawPoolMgr.h"
#include "game/features/slotboard/SlotBoardMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Kept at namespace scope because the delegate wraps a plain function with a null target, so it
// has no object to hold a count. The value outlives a test, which is why the fixture zeroes it.
int s_Done = 0;
void Done()
{
    ++s_Done;
}
SlotBoardDone* Counting()
{
    return static_cast<SlotBoardDone*>(System::Delegate::Of<&Done>(Runtime::ClassOf<SlotBoardDone>(), nullptr));
}

// Gives each test a new board, a known pool table and a live loopback connection, so the frames a
// test reads are those its own calls caused.
class SlotBoardMgrTest : public ApiTest
{
protected:
    SlotBoardMgrTest()
    {
        SlotBoardMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // A static of the class, so destroying the instance does not bring it back to -1.
        SlotBoardMgr::s_SelectedVisibleIndex = -1;
        s_Done = 0;
        // Expiries are compared with the server clock, not the machine's, so it needs a value
        // before a test calls Now(). Tests count on it standing still until it is set again: an
        // entry expiring exactly at Now() must still be unexpired when the list is built.
        DataMgr::get_Instance()->SetServerTime(System::DateTime::GetNow().ToOADate());
        DataMgr::get_Instance()->UpdateServerTime();
        // Pool 2: goods 11-16 with values 5; goods 17 with value 1; the plain row's flag 900.
        std::vector<DrawPoolRow> rows = {{1, 2, 0, 900, 0}};
        // Row id is goods + 100, so a message naming pool row 112 means goods 12. The fourth
        // column is the value a slot's counter is held against: 5 for goods 11 to 16, 1 for goods
        // 17.
        for (uint16_t goods = 11; goods <= 17; ++goods)
            rows.push_back({static_cast<uint16_t>(goods + 100), 2, goods, static_cast<uint16_t>(goods == 17 ? 1 : 5), 0});
        DrawPoolMgr::SetPoolTable(rows);
        NetClient::Init();
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~SlotBoardMgrTest() override
    {
        // The client goes down before the server it talks to. Pending waits and the pool table are
        // held outside the fixture, so they are emptied here or the next test would inherit them.
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        DrawPoolMgr::SetPoolTable({});
        SlotBoardMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }

    static SlotBoardMgr* Mgr() { return SlotBoardMgr::get_Instance(); }
    static System::DateTime Now() { return DataMgr::get_Instance()->GetServerNow(); }
    // Writes straight into the board's array and bypasses the message handlers, so the list rules
    // can be tested without frames. The index must lie inside the board.
    static void Put(int32_t index, uint8_t category, uint16_t goods, System::DateTime expiry, uint16_t counter = 0)
    {
        Mgr()->GetSlots()->Data()[index] = BoardSlotEntry{category, goods, expiry, counter, 0};
    }
    // Reduces a list to its goods ids in list order, so one comparison checks membership and order
    // together.
    static std::vector<int> Goods(BoardSlotList* list)
    {
        std::vector<int> goods;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            goods.push_back(list->Get(i).goodsId);
        return goods;
    }
    // Takes the next frame the server received as "group/id: body" with body bytes in decimal, or
    // "none" when nothing was sent.
    std::string NextSent() { return NetTest::NextSentFrame(server, false); }

    LoopbackGameServer server;
};
} // namespace

TEST_F(SlotBoardMgrTest, TheVisibleListKeepsTheLastFourUnexpiredEntriesOfTheCategory)
{
    const System::DateTime later = Now().AddHours(1);
    // Slots 0 to 4 hold goods 11 to 15, all showable. With room for four, the lowest slot's goods
    // 11 drops out.
    for (int32_t i = 0; i < 5; ++i)
        Put(i, 2, static_cast<uint16_t>(11 + i), later);
    Put(5, 3, 16, later);              // another category
    Mgr()->SetSelectedCategory(2);
    EXPECT_EQ(Goods(Mgr()->GetVisibleSlots()), (std::vector<int>{12, 13, 14, 15}));

    Put(1, 2, 12, Now());               // expiry equal to now: still shown
    Put(2, 2, 0, later);                // goods 0: never
    Put(3, 2, 14, Now().AddSeconds(-1)); // expired
    Put(4, 2, 15, later, 5);            // its counter reached the pool value
    Put(6, 2, 17, later, 0);
    Put(7, 2, 99, later);               // no pool row: value 0, never shown
    // Slots 0, 1 and 6 pass. Goods 17 has counter 0 below its value 1, and goods 11 is back
    // because only three entries now compete for four places.
    EXPECT_EQ(Goods(Mgr()->GetVisibleSlots()), (std::vector<int>{11, 12, 17}));
    // Every category; slot 5's goods has no row in its category's pool: value 0, removed too.
    EXPECT_EQ(Goods(SlotBoardMgr::GetActiveSlots(Mgr())), (std::vector<int>{11, 12, 17}));
    // Moved to category 2, goods 16 finds its row with value 5 and joins the active list between
    // its neighbours by slot order.
    Put(5, 2, 16, later);
    EXPECT_EQ(Goods(SlotBoardMgr::GetActiveSlots(Mgr())), (std::vector<int>{11, 12, 16, 17}));
    // Put back in category 3 so the visible list has three entries again; the index checks below
    // depend on that count.
    Put(5, 3, 16, later);

    SlotBoardMgr::s_SelectedVisibleIndex = 5;
    Mgr()->GetVisibleSlots();
    EXPECT_EQ(SlotBoardMgr::s_SelectedVisibleIndex, 0) << "past the list: back to the first";
    SlotBoardMgr::s_SelectedVisibleIndex = 3;
    Mgr()->GetVisibleSlots();
    EXPECT_EQ(SlotBoardMgr::s_SelectedVisibleIndex, 3) << "an index equal to the count stays";
    // An index below zero yields an entry with goods 0 instead of reading outside the list; 2 is
    // the last valid index here.
    EXPECT_EQ(Mgr()->GetVisibleSlot(-1).goodsId, 0);
    EXPECT_EQ(Mgr()->GetVisibleSlot(2).goodsId, 17);
}

TEST_F(SlotBoardMgrTest, RefreshTimesCategoriesAndTimeLeft)
{
    // A time exactly on a refresh returns itself: 12:00:00 gives 12, while one second later gives
    // 16.
    struct Case
    {
        int hour, minute, second;
        int nextHour; // 24: the next midnight
    } cases[] = {{9, 0, 0, 12}, {12, 0, 0, 12}, {12, 0, 1, 16}, {16, 0, 0, 16}, {20, 0, 1, 24}, {23, 59, 59, 24}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hour * 10000 + c.minute * 100 + c.second);
        const System::DateTime now = System::DateTime::Create(2026, 3, 14, c.hour, c.minute, c.second);
        // Adding hours to the date lets 24 roll into the next day, which an hour argument could
        // not express.
        EXPECT_EQ(SlotBoardMgr::NextRefreshAfter(now), System::DateTime::Create(2026, 3, 14).AddHours(c.nextHour));
    }

    EXPECT_FALSE(SlotBoardMgr::IsCategoryOpen(100));
    EXPECT_TRUE(SlotBoardMgr::IsCategoryOpen(101)) << "without any player flag";
    EXPECT_FALSE(SlotBoardMgr::IsCategoryOpen(102));
    // Only the flag changes between the two checks of 102, so the flag alone opens it.
    PlayerDataMgr::get_Instance()->SetFlag(900, true);
    EXPECT_TRUE(SlotBoardMgr::IsCategoryOpen(102)) << "the pool's plain row names its flag";
    EXPECT_EQ(SlotBoardMgr::GetCategoryTitle(106)->GetLength(), 0);

    // Time left stops at zero: a moment five seconds past gives 0 ticks, not a negative span.
    EXPECT_EQ(SlotBoardMgr::GetTimeLeftUntil(Now()).GetTicks(), 0);
    EXPECT_EQ(SlotBoardMgr::GetTimeLeftUntil(Now().AddSeconds(-5)).GetTicks(), 0);
    EXPECT_EQ(SlotBoardMgr::GetTimeLeftUntil(Now().AddSeconds(90)).GetTotalSeconds(), 90);
}

TEST_F(SlotBoardMgrTest, AFetchAsksOnlyWhileTheBoardIsStale)
{
    // The callback waits for the reply, so the count is still 0 after the send. The first-fetch
    // mark is cleared by sending, not by the answer.
    Mgr()->RequestSlots(Counting());
    EXPECT_EQ(NextSent(), "3/21: 1") << "the first fetch says so";
    EXPECT_EQ(s_Done, 0);
    EXPECT_FALSE(Mgr()->IsFirstFetch());

    // The reply: slot 3 from pool row 112 (goods 12), slot 25 past the board skipped.
    FrameWriter reply;
    // The second byte is the number of entries. Each entry is slot, category, pool row id and
    // expiry as an OLE date, the same form SetServerTime takes.
    reply.PutByte(1).PutByte(2);
    reply.PutByte(3).PutByte(2).PutUInt16(112).PutDouble(Now().AddHours(2).ToOADate());
    // Row 113 exists and the expiry is valid, so only the slot number can rule this entry out.
    reply.PutByte(25).PutByte(2).PutUInt16(113).PutDouble(Now().AddHours(2).ToOADate());
    Packet packet = HandlerPacket(3, 21, reply.Body());
    SlotBoardMgr::OnSlotsMessage(packet);
    EXPECT_EQ(s_Done, 1);
    EXPECT_EQ(Mgr()->GetSlots()->Data()[3].goodsId, 12);
    EXPECT_EQ(Mgr()->GetSlots()->Data()[3].category, 2);

    // The callback runs inside the call here. The "none" below covers both this request and the
    // one with a null callback.
    Mgr()->RequestSlots(Counting());
    EXPECT_EQ(s_Done, 2) << "not stale: completes at once";
    Mgr()->RequestSlots(nullptr);
    EXPECT_EQ(NextSent(), "none");

    // A new board makes it stale again and fetches (not the first fetch any more).
    Packet board = HandlerPacket(3, 23, {0});
    SlotBoardMgr::OnNewBoard(board);
    EXPECT_TRUE(Mgr()->IsNoticeSet());
    EXPECT_EQ(NextSent(), "3/21: 0");
    // The fetch started by the new board is still unanswered, yet after the reset the next request
    // is sent and counts as a first fetch again.
    Mgr()->Reset();
    Mgr()->RequestSlots(nullptr);
    EXPECT_EQ(NextSent(), "3/21: 1") << "after the logout reset";
}

TEST_F(SlotBoardMgrTest, ActionsCountsAndNotices)
{
    // Had the zero count been sent, its frame would be read first. The three numbers travel as
    // 16-bit values, low byte first: 112 0, 7 0, 2 0.
    Mgr()->SendSlotAction(112, 7, 0);
    Mgr()->SendSlotAction(112, 7, 2);
    EXPECT_EQ(NextSent(), "3/22: 112 0 7 0 2 0") << "a count of 0 sends nothing";

    FrameWriter counts;
    // Three entries of slot and 16-bit count. Slot 4 appears twice and the later 10 wins over 9;
    // slot 40 is past the board.
    counts.PutByte(3).PutByte(4).PutUInt16(9).PutByte(4).PutUInt16(10).PutByte(40).PutUInt16(1);
    Packet packet = HandlerPacket(4, 113, counts.Body());
    SlotBoardMgr::OnCountsMessage(packet);
    const BoardSlotEntry slot = Mgr()->GetSlots()->Data()[4];
    EXPECT_EQ(slot.counter, 10);
    EXPECT_EQ(slot.counted, 1);
    EXPECT_FALSE(Mgr()->GetChangedFlags()->Data()[4]) << "the first count of a slot";
    // Flags 0 and 1 are set although no entry named those slots.
    EXPECT_TRUE(Mgr()->GetChangedFlags()->Data()[0]);
    EXPECT_TRUE(Mgr()->GetChangedFlags()->Data()[1]);
    EXPECT_FALSE(Mgr()->IsShownSinceFetch()) << "window 12 closed";

    Mgr()->SetWindowOpen(true);
    // Announces two entries but ends after the first slot number. The message still marks the
    // board as shown, because the window is open.
    Packet shortCounts = HandlerPacket(4, 113, {2, 4});
    SlotBoardMgr::OnCountsMessage(shortCounts);
    EXPECT_TRUE(Mgr()->IsShownSinceFetch());
    EXPECT_EQ(Mgr()->GetSlots()->Data()[4].counter, 10) << "a short entry is not read";

    // The byte works inversely: 0 sets the notice and 1 clears it.
    Packet notice = HandlerPacket(3, 24, {0});
    SlotBoardMgr::OnNoticeMessage(notice);
    EXPECT_TRUE(Mgr()->IsNoticeSet());
    Packet clear = HandlerPacket(3, 24, {1});
    SlotBoardMgr::OnNoticeMessage(clear);
    EXPECT_FALSE(Mgr()->IsNoticeSet());
}
