// The group-3 handlers of the player's item rows: bodies from the frame writer, the rows, the
// row view and the feature state after each.
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/inventory/PlayerRowHandlers.h"
#include "game/features/inventory/RowIndexMgr.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Builds group-3 message bodies with FrameWriter, passes them straight to the row handlers and
// checks what they leave in the player data, the row view and the feature state. Row and Bytes
// supply the item rows, AllRows fills the table that later messages change, and Send wraps a body
// in a packet. The handlers share singletons and two static hooks, so the fixture resets these
// around each test. Within a test the state carries over from message to message, so many expected
// values are running results and depend on the order of the cases.
PlayerRowRecord Row(uint16_t id, uint8_t seed)
{
    // Fields get distinct, seed-dependent or awkward values so that a wrong offset, width or sign
    // breaks the byte-exact comparison. For example, -70000 does not fit in 16 bits, and 0xBEEF
    // sits in one inner slot while its neighbours keep the values from NewRow.
    PlayerRowRecord row = PlayerRowRecord::NewRow();
    row.id = id;
    row.byteA = seed;
    row.pair[0] = static_cast<uint16_t>(seed * 3);
    row.slots[3].second = 0xBEEF;
    row.byteC = 2;
    row.byteD = seed;
    row.value = -70000;
    row.byteE = 9;
    for (int32_t i = 0; i < PlayerRowRecord::kDataCount; ++i)
        row.data[i] = static_cast<uint8_t>(seed + i);
    return row;
}

std::vector<uint8_t> Bytes(const PlayerRowRecord& row)
{
    // Write must fill exactly kWireSize bytes; a handler counts on that length to find the key of
    // the next row.
    uint8_t bytes[PlayerRowRecord::kWireSize];
    row.Write(bytes);
    return std::vector<uint8_t>(bytes, bytes + PlayerRowRecord::kWireSize);
}

class PlayerRowHandlersTest : public testing::Test
{
protected:
    PlayerRowHandlersTest()
    {
        // Destroying the singletons makes the next get_Instance start from empty state, which the
        // absolute counts expected below rely on.
        PlayerDataMgr::DestroyInstance();
        RowIndexMgr::DestroyInstance();
        FeatureStateMgr::DestroyInstance();
        PlayerRowHandlers::SetFormationValueSource(nullptr);
        PlayerRowHandlers::SetFormationValueAnnouncer(nullptr);
    }
    ~PlayerRowHandlersTest() override
    {
        // The hooks are static and outlive the singletons, so a lambda installed by one test would
        // otherwise still be called in the next.
        PlayerRowHandlers::SetFormationValueSource(nullptr);
        PlayerRowHandlers::SetFormationValueAnnouncer(nullptr);
        PlayerDataMgr::DestroyInstance();
        RowIndexMgr::DestroyInstance();
        FeatureStateMgr::DestroyInstance();
    }

    static void Send(void (*handler)(Packet&), const FrameWriter& w)
    {
        // The handler is called directly, so the subtype 0 given here plays no part in choosing
        // it, and one helper can serve every handler.
        Packet packet = HandlerPacket(3, 0, w.Body());
        handler(packet);
    }

    // 3/1 with the rows (key, row).
    static void AllRows(uint16_t capacity, const std::vector<std::pair<uint16_t, PlayerRowRecord>>& rows)
    {
        FrameWriter w;
        // The count is taken from the list, so it matches the rows that follow. A body whose count
        // promises more than it holds has to be written by hand.
        w.PutUInt16(capacity).PutUInt16(static_cast<uint16_t>(rows.size()));
        for (const auto& [key, row] : rows)
            w.PutUInt16(key).PutBytes(Bytes(row));
        Send(&PlayerRowHandlers::OnAllRows, w);
    }

    PlayerDataMgr* Player() { return PlayerDataMgr::get_Instance(); }
    RowIndexMgr* Views() { return RowIndexMgr::get_Instance(); }
};
} // namespace

TEST_F(PlayerRowHandlersTest, AllRowsSetTheCapacityStoreEachRowAndBuildTheViewsOnce)
{
    // Count 0: the capacity only, and the views are built.
    AllRows(8, {});
    // The table is larger than the capacity sent: 8 gives 20 rows here and 28 gives 40 below,
    // twelve more each time.
    EXPECT_EQ(Player()->GetItemRowCount(), 20);
    EXPECT_TRUE(Views()->IsBuilt());
    EXPECT_EQ(Views()->CountRows(), 0);

    // Keys 0 and 39 are the first and last valid places for 40 rows, and 40 is the first one
    // outside. Key 0 comes after the bad key, which shows that a skipped row does not end the
    // reading: three of the four rows are counted.
    AllRows(28, {{3, Row(501, 1)}, {39, Row(502, 2)}, {40, Row(503, 3)}, {0, Row(504, 4)}});
    EXPECT_EQ(Player()->GetItemRowCount(), 40);
    EXPECT_TRUE(Player()->GetItemRowAt(3) == Row(501, 1)) << "stored byte-exact";
    EXPECT_EQ(Player()->GetItemRowAt(39).id, 502);
    EXPECT_EQ(Player()->GetItemRowAt(40).id, 0) << "key 40 lies outside the 40 rows: skipped";
    EXPECT_EQ(Player()->CountItems(), 3);
    EXPECT_EQ(Views()->CountRows(), 0) << "a second 3/1 does not rebuild the views";

    // A row cut short is not stored; the rows before it are.
    FrameWriter w;
    // The count says 2, but the second row has only 3 bytes after its key 6.
    w.PutUInt16(28).PutUInt16(2).PutUInt16(5).PutBytes(Bytes(Row(600, 6))).PutUInt16(6).PutBytes({1, 2, 3});
    Send(&PlayerRowHandlers::OnAllRows, w);
    EXPECT_EQ(Player()->GetItemRowAt(5).id, 600);
    EXPECT_EQ(Player()->GetItemRowAt(6).id, 0);
}

TEST_F(PlayerRowHandlersTest, OneRowIsPutOrRemovedAndNotifiedOnlyWithItsFlag)
{
    AllRows(10, {{2, Row(70, 1)}});
    struct Case
    {
        const char* what;
        std::function<FrameWriter()> body;
        std::function<void()> check;
        // A running total across the cases, not the number of notices this case adds.
        int32_t notices;
    };
    FeatureStateMgr* state = FeatureStateMgr::get_Instance();
    // The body is kind, 16-bit key, notify flag and, for kind 1 only, the row. The cases build on
    // each other: keys 4 and 5 are filled, key 2 is emptied, and two items are therefore left when
    // key 900 is tried. Kind 3 changes no row, yet its flag still raises the total from 2 to 3.
    const Case cases[] = {
        {"kind 1 quiet", [] { FrameWriter w; w.PutByte(1).PutUInt16(4).PutByte(0).PutBytes(Bytes(Row(71, 2))); return w; },
         [&] {
             EXPECT_EQ(Player()->GetItemRowAt(4).id, 71);
             EXPECT_TRUE(Views()->IsNew(4));
             EXPECT_TRUE(Views()->Contains(4));
         },
         0},
        {"kind 1 notified", [] { FrameWriter w; w.PutByte(1).PutUInt16(5).PutByte(1).PutBytes(Bytes(Row(72, 3))); return w; },
         [&] {
             EXPECT_EQ(state->GetLastKind(), 5);
             EXPECT_EQ(state->GetLastValue(), 72);
             EXPECT_EQ(Views()->GetRefreshCount(), 1);
         },
         1},
        {"kind 2 notified", [] { FrameWriter w; w.PutByte(2).PutUInt16(2).PutByte(1); return w; },
         [&] {
             EXPECT_EQ(Player()->GetItemRowAt(2).id, 0);
             EXPECT_EQ(Player()->GetItemRowAt(2).Owner(), 255) << "a new row";
             EXPECT_FALSE(Views()->Contains(2));
             EXPECT_EQ(state->GetLastValue(), 0) << "feature state 5 with 0";
         },
         2},
        {"kind 2 outside the rows", [] { FrameWriter w; w.PutByte(2).PutUInt16(900).PutByte(0); return w; },
         [&] { EXPECT_EQ(Player()->CountItems(), 2); }, 2},
        {"kind 3", [] { FrameWriter w; w.PutByte(3).PutUInt16(4).PutByte(1); return w; },
         [&] { EXPECT_EQ(Player()->GetItemRowAt(4).id, 71); }, 3},
    };
    for (const Case& c : cases)
    {
        Send(&PlayerRowHandlers::OnOneRow, c.body());
        SCOPED_TRACE(c.what);
        c.check();
        EXPECT_EQ(state->GetNoticeCount(), c.notices);
    }
}

TEST_F(PlayerRowHandlersTest, RowsAreExchangedAndTheirFieldsChanged)
{
    AllRows(10, {{1, Row(80, 1)}, {2, Row(81, 2)}});
    // Exchanging a row with itself must leave it intact.
    FrameWriter same;
    same.PutUInt16(1).PutUInt16(1);
    Send(&PlayerRowHandlers::OnRowsExchanged, same);
    EXPECT_TRUE(Player()->GetItemRowAt(1) == Row(80, 1));
    FrameWriter swap;
    swap.PutUInt16(1).PutUInt16(2);
    Send(&PlayerRowHandlers::OnRowsExchanged, swap);
    EXPECT_EQ(Player()->GetItemRowAt(1).id, 81);
    EXPECT_EQ(Player()->GetItemRowAt(2).id, 80);

    // The hook lambdas capture nothing, so what they use must be static. Statics keep their values
    // when the test is repeated in one process, hence the explicit reset.
    static std::vector<std::pair<int32_t, int32_t>> announced;
    static int32_t sum = 0;
    announced.clear();
    sum = 0;
    PlayerRowHandlers::SetFormationValueSource([] { return sum; });
    PlayerRowHandlers::SetFormationValueAnnouncer([](int32_t a, int32_t b) { announced.emplace_back(a, b); });

    struct Case
    {
        uint8_t kind;
        std::vector<uint8_t> rest;
        uint8_t byteA, byteD, byteE;
        uint16_t pair0, pair1;
    } cases[] = {
        {1, {44}, 44, 2, 9, 6, 0},
        {2, {7}, 44, 7, 9, 6, 0},
        {3, {8, 0x34, 0x12}, 44, 8, 9, 6, 0x1234},
        {4, {0x02, 0x01}, 44, 8, 9, 0x0102, 0x1234},
        {5, {3}, 44, 8, 3, 0x0102, 0x1234},
        {9, {1, 2, 3}, 44, 8, 3, 0x0102, 0x1234},
    };
    // Taken as a baseline so that only refreshes caused by the field changes are counted.
    const int32_t effects = Player()->GetRowEffectRefreshCount();
    for (const Case& c : cases)
    {
        FrameWriter w;
        w.PutUInt16(1).PutByte(1).PutByte(c.kind).PutBytes(c.rest);
        Send(&PlayerRowHandlers::OnRowField, w);
        const PlayerRowRecord row = Player()->GetItemRowAt(1);
        EXPECT_EQ(row.byteA, c.byteA) << int(c.kind);
        EXPECT_EQ(row.byteD, c.byteD) << int(c.kind);
        EXPECT_EQ(row.byteE, c.byteE) << int(c.kind);
        EXPECT_EQ(row.pair[0], c.pair0) << int(c.kind);
        EXPECT_EQ(row.pair[1], c.pair1) << int(c.kind);
    }
    EXPECT_EQ(Player()->GetRowEffectRefreshCount(), effects + 4) << "kinds 2 to 5";
    EXPECT_EQ(Views()->GetRefreshCount(), 6) << "notify 1 refreshes the view for every kind";
    EXPECT_EQ(FeatureStateMgr::get_Instance()->GetLastKind(), 17);
    EXPECT_TRUE(announced.empty()) << "kind 5 with an unchanged sum announces nothing";

    sum = 10;
    // Each call returns the next number, so the pair (10, 11) proves that the source is read twice
    // and that the earlier reading is passed first. The notify flag is 0 in this frame, so the
    // announcement does not depend on it.
    PlayerRowHandlers::SetFormationValueSource([] { return sum++; });
    FrameWriter five;
    five.PutUInt16(1).PutByte(0).PutByte(5).PutByte(4);
    Send(&PlayerRowHandlers::OnRowField, five);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], std::make_pair(10, 11));
}

TEST_F(PlayerRowHandlersTest, TheByteBlockTakesFiftyBytesAndSingleBytesFromOne)
{
    std::vector<uint8_t> block(50);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i + 1);
    FrameWriter shortBlock;
    // With 49 bytes nothing is taken, not even the part that arrived: byte 0 would otherwise be 1.
    shortBlock.PutBytes(std::vector<uint8_t>(block.begin(), block.begin() + 49));
    Send(&PlayerRowHandlers::OnByteBlock, shortBlock);
    EXPECT_EQ(Player()->GetSmallTableByte(0), 0);
    FrameWriter full;
    full.PutBytes(block);
    Send(&PlayerRowHandlers::OnByteBlock, full);
    EXPECT_EQ(Player()->GetSmallTableByte(49), 50);

    struct Case
    {
        uint8_t index;
        uint8_t value;
        int32_t byte;
        uint8_t after;
    } cases[] = {{0, 99, 0, 1}, {1, 99, 0, 99}, {50, 77, 49, 77}, {51, 66, 49, 77}};
    for (const Case& c : cases)
    {
        FrameWriter w;
        w.PutByte(c.index).PutByte(c.value);
        Send(&PlayerRowHandlers::OnBlockByte, w);
        EXPECT_EQ(Player()->GetSmallTableByte(c.byte), c.after) << int(c.index);
    }
}
