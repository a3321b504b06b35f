// The bag's store and lists: capacity and free slots, stacking room, counts, new markers, the
// standard and pick orders, the tab tables, and the group-3 row handlers that feed the store.
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/bag/BagHandlers.h"
#include "game/features/bag/BagMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/features/inventory/PlayerRowHandlers.h"
#include "game/features/inventory/RowIndexMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "platform/runtime/System/Collections/Generic/KeyNotFoundException.h"
#include "platform/runtime/System/OverflowException.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

using namespace ItemFixtures;

namespace
{
// Tears the singletons down before and after each case, so that rows, markers and owned amounts of
// one case can't reach the next.
class BagStoreTest : public testing::Test
{
protected:
    BagStoreTest()
    {
        Reset();
        // Has to follow Reset, which would otherwise destroy the instance that holds the capacity.
        // The free-slot and overflow figures in the cases below all count from this 10.
        PlayerDataMgr::get_Instance()->SetBagCapacity(10);
    }
    ~BagStoreTest() override
    {
        Reset();
        // The text source is set on TextUtil itself and is not among the instances Reset destroys,
        // so it is cleared on its own.
        TextUtil::SetTextSource(nullptr);
    }
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
        RowIndexMgr::DestroyInstance();
        FeatureStateMgr::DestroyInstance();
        PlayerProgress::DestroyInstance();
    }

    static BagMgr* Bag() { return BagMgr::get_Instance(); }

    // The row stored at the index and put into the bag.
    static void Own(uint16_t index, const PlayerRowRecord& row)
    {
        // Both stores get the same row under the same index, so code that reads the player's rows
        // and code that reads the bag's records agree.
        PlayerDataMgr::get_Instance()->SetItemRow(index, row);
        Bag()->CreateAndPut(row, index);
    }

    // Copies the ids out in list order. Comparing the result checks the order as well as the
    // members, and the copy stays as it was when a later query refills the list.
    static std::vector<uint16_t> SlotIds(EntryList* list)
    {
        std::vector<uint16_t> ids;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            ids.push_back((*list)[i]->get_SlotId());
        return ids;
    }

    static std::vector<uint16_t> SlotIds(System::ArrayOf<TableEntryRecord*>* array)
    {
        std::vector<uint16_t> ids;
        for (int32_t i = 0; i < array->GetLength(); ++i)
            ids.push_back(array->At(i)->get_SlotId());
        return ids;
    }
};
} // namespace

TEST_F(BagStoreTest, FreeSlotsUseTheExtendedCapacityOnceTheBagIsFull)
{
    Store({Row(1, 105), Row(2, 160)});
    struct Case
    {
        int32_t items;
        bool full;
        int32_t free;
    };
    // 10 items: 10 - 10 is not above 0, so 12 + 10 - 10; 22 items: neither is, the count itself.
    const Case cases[] = {{0, false, 10}, {3, false, 7}, {10, true, 12}, {15, true, 7}, {22, true, 22}};
    // With 15 items the extended capacity gives 12 + 10 - 15 = 7, the same figure as 10 - 3 for 3
    // items. The free count alone therefore doesn't tell a full bag from one with room, and IsFull
    // is checked beside it.
    for (const Case& c : cases)
    {
        // Starting from an empty bag keeps a case's count independent of the order of the cases.
        Bag()->Clear();
        // A slot index of its own for each item: a second row under the same index would replace
        // the first and the count would not rise.
        for (int32_t i = 0; i < c.items; ++i)
            Own(static_cast<uint16_t>(i), Slot(1));
        EXPECT_EQ(Bag()->GetItemCount(), c.items);
        EXPECT_EQ(Bag()->IsFull(), c.full) << c.items;
        EXPECT_EQ(Bag()->GetFreeSlots(), c.free) << c.items;
    }
}

TEST_F(BagStoreTest, StacksTakeAmountsUntilTheyPassTheStackLimit)
{
    ItemRow herb = Row(2, 160);
    // value8 is the stack limit that WouldOverflow and RoomForId work with.
    herb.value8 = 255;
    Store({Row(1, 105), herb, Row(3, 160)});
    Own(0, Slot(2, 200));
    Own(1, Slot(2, 50));
    // Two stacks and eight pieces of equipment fill the 10 slots exactly, so from here an amount
    // fits only if an existing stack can take it.
    for (uint16_t i = 2; i < 10; ++i)
        Own(i, Slot(1));
    // m = 50: 100 + 50 fits that stack; 210 + 50 needs 260 / 255 = 1 more slot of a full bag.
    EXPECT_FALSE(Bag()->WouldOverflow(2, 100));
    EXPECT_TRUE(Bag()->WouldOverflow(2, 210));
    EXPECT_TRUE(Bag()->WouldOverflow(3, 1));   // none held, bag full
    EXPECT_TRUE(Bag()->WouldOverflow(99, 1));  // no row
    EXPECT_TRUE(Bag()->WouldOverflow(1, 1));   // equipment: one slot each
    // Without a stack to measure, the answer is a whole stack of 255, whether or not the bag has a
    // slot left for it.
    EXPECT_EQ(Bag()->RoomForId(3), 255);       // not in the bag
    EXPECT_EQ(Bag()->RoomForId(2), 205);       // 255 - the smallest stack
    EXPECT_EQ(Bag()->CountOfId(2), 250);
    EXPECT_EQ(Bag()->CountOfId(1), 8);         // equipment counts 1 each
    // Item 3 is of kind 160 too but none is held, so the sum is that of item 2's stacks, 200 + 50.
    EXPECT_EQ(Bag()->CountOfKind(160), 250);
    // Frees two slots. The 210 that needed one more slot now fit, two pieces of equipment fit
    // exactly, and a third is one too many.
    Bag()->Remove(5);
    Bag()->Remove(6);
    EXPECT_FALSE(Bag()->WouldOverflow(2, 210));
    EXPECT_FALSE(Bag()->WouldOverflow(1, 2));
    EXPECT_TRUE(Bag()->WouldOverflow(1, 3));
}

TEST_F(BagStoreTest, AnAbsentSlotGivesTheSharedEmptyRecordAndNewMarkersClear)
{
    Store({Row(1, 160), Row(2, 116)});
    // A slot that holds nothing answers a record with id 0, not null, so callers test the id.
    TableEntryRecord* empty = Bag()->GetItem(40);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->get_Id(), 0);
    // The same pointer comes back for another absent slot. The record is shared, and a write to it
    // would show up for every absent slot.
    EXPECT_EQ(Bag()->GetItem(41), empty);
    // The marker is added before the row arrives, because the flag is taken over when the row is
    // put. Slot 4, put without a marker, stays unflagged.
    Bag()->AddNewSlotId(3);
    Own(3, Slot(1, 4));
    Own(4, Slot(1, 4));
    EXPECT_TRUE(Bag()->GetItem(3)->get_IsNew());
    EXPECT_FALSE(Bag()->GetItem(4)->get_IsNew());
    // Clears the record's flag and also takes the slot id off the marker list. If the id stayed
    // there, the next row put into slot 3 would come up as new again.
    Bag()->MarkSeen(Bag()->GetItem(3));
    EXPECT_FALSE(Bag()->GetItem(3)->get_IsNew());
    EXPECT_EQ(Bag()->GetNewSlotIds()->GetCount(), 0);
    // Here the slot is already held: the flag appears once the following row for slot 4 is put.
    Bag()->AddNewSlotId(4);
    Own(4, Slot(1, 5));
    EXPECT_TRUE(Bag()->GetItem(4)->get_IsNew());
    Bag()->ClearNewFlags();
    EXPECT_FALSE(Bag()->GetItem(4)->get_IsNew());
    // A row of another item under the same slot id replaces the record in every dictionary.
    Own(4, Slot(2, 3));
    EXPECT_EQ(Bag()->GetItem(4)->get_Id(), 2);
    // Still slots 3 and 4: the replacing row took over slot 4 and did not add an entry.
    EXPECT_EQ(Bag()->GetItemCount(), 2);
    EXPECT_FALSE(Bag()->AnyKind116Complete()); // NeededCount 0 never completes
}

TEST_F(BagStoreTest, TheOrdersSortByTheirKeysAndKeepTheDictionaryOrderOfEqualItems)
{
    // (slot, quality, level, kind, main value, enhancement)
    struct Item
    {
        uint16_t slot;
        uint8_t quality;
        uint16_t level;
        uint8_t kind;
        uint16_t main;
        uint8_t enhance;
    };
    // Items 1 to 5 each differ from item 0 in one key, so their places show which key outweighs
    // which. Item 6 equals item 0 and shows what happens on a tie.
    const Item items[] = {{0, 2, 10, 105, 50, 0}, {1, 3, 10, 105, 50, 0}, {2, 2, 20, 105, 50, 0},
                          {3, 2, 10, 103, 50, 0}, {4, 2, 10, 105, 60, 0}, {5, 2, 10, 105, 50, 2},
                          {6, 2, 10, 105, 50, 0}};
    ScannedRows<ItemRow> rows;
    // Quality, level and kind belong to the table row, so each slot needs an item id of its own:
    // slot 3 holds item 103.
    for (const Item& item : items)
        rows.push_back(Row(static_cast<uint16_t>(100 + item.slot), item.kind, item.quality, item.level));
    Store(rows);
    for (const Item& item : items)
    {
        PlayerRowRecord slot = Slot(static_cast<uint16_t>(100 + item.slot));
        // The main value and the enhancement belong to the player's row, not to the item table.
        slot.pair[0] = item.main;
        slot.byteD = item.enhance;
        Own(item.slot, slot);
    }
    // Keys in order of weight: quality, level, kind, main value, enhancement. Higher comes first
    // except for kind, where 103 goes before 105. Item 1 beats item 2 because quality 3 outweighs
    // level 20. Items 0 and 6 tie and stay in dictionary order.
    EXPECT_EQ(SlotIds(Bag()->ListKindSorted(0)), (std::vector<uint16_t>{1, 2, 3, 4, 5, 0, 6}));
    // Quality, level, main value and enhancement now run upwards, while the lower kind still comes
    // first. This is not the standard order read backwards: 0 stays before 6, as ties keep the
    // dictionary order here too.
    EXPECT_EQ(SlotIds(Bag()->ListPick(0, false)), (std::vector<uint16_t>{3, 0, 6, 5, 4, 2, 1}));
}

TEST_F(BagStoreTest, TheTabListsKeepTheirSectionsAndFilters)
{
    ItemRow flagged = Row(6, 160);
    flagged.flags = 2; // flag 2
    Store({Row(1, 105), Row(2, 110), Row(3, 115), Row(4, 116), Row(5, 151), flagged, Row(7, 120)});
    Own(0, Slot(4));
    // The third argument is the holder. Giving one makes the item held, which puts slot 1 last in
    // the All and Equipment lists and first in the part lists.
    Own(1, Slot(1, 1, 3));   // held
    Own(2, Slot(5));
    Own(3, Slot(2));
    Own(4, Slot(3));
    PlayerRowRecord marked = Slot(1);
    // byteB marks the row. Slot 5 is of the same item as slot 1, so the lists below differ for the
    // two only through the mark and the holder.
    marked.byteB = 1;
    Own(5, marked);
    // Kind 120 lies in none of the sections, so slot 6 is missing even from the All list.
    Own(6, Slot(7));
    Own(7, Slot(6));
    // Unheld before held; sections 151-254, then parts 0, 110-115, then kind 116.
    EXPECT_EQ(SlotIds(Bag()->GetBagTabList(BagTab::All)), (std::vector<uint16_t>{2, 7, 5, 3, 4, 0, 1}));
    EXPECT_EQ(SlotIds(Bag()->GetBagTabList(BagTab::Equipment)), (std::vector<uint16_t>{5, 3, 4, 1}));
    EXPECT_EQ(SlotIds(Bag()->GetBagTabList(BagTab::Kind116)), (std::vector<uint16_t>{0}));
    // A log entry leaves the list as it was.
    EXPECT_EQ(SlotIds(Bag()->GetBagTabList(BagTab::Log1)), (std::vector<uint16_t>{0}));
    // Part lists drop marked items and put held ones first; pick lists drop held items and kind 115.
    EXPECT_EQ(SlotIds(Bag()->GetPartTabList(EquipPart::GroupA)), (std::vector<uint16_t>{1}));
    // Slot 1 drops out as held and slot 4 as kind 115. The marked slot 5 is absent as well, which
    // leaves slot 3.
    EXPECT_EQ(SlotIds(Bag()->GetPickTabList(PickTab::AllEquipment)), (std::vector<uint16_t>{3}));
    EXPECT_EQ(SlotIds(Bag()->GetFlaggedTabList(FlaggedTab::Materials)), (std::vector<uint16_t>{7}));
    // The empty entries answer an empty list, not the one asked before them.
    const struct
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        EntryList* (*query)();
    } empties[] = {
        {"bag tab 7", [] { return BagMgr::get_Instance()->GetBagTabList(BagTab::Empty); }},
        {"pick tab 7", [] { return BagMgr::get_Instance()->GetPickTabList(PickTab::Empty); }},
        {"part 115", [] { return BagMgr::get_Instance()->GetPartTabList(EquipPart::Part115); }},
        {"flagged tab 2", [] { return BagMgr::get_Instance()->GetFlaggedTabList(FlaggedTab::Empty1); }},
        {"flagged tab 3", [] { return BagMgr::get_Instance()->GetFlaggedTabList(FlaggedTab::Empty2); }},
    };
    for (const auto& empty : empties)
    {
        // Fills the list again before each entry. Otherwise an entry that left the list untouched
        // would pass on the empty list of the entry before it.
        ASSERT_FALSE(SlotIds(Bag()->GetBagTabList(BagTab::All)).empty());
        EXPECT_TRUE(SlotIds(empty.query()).empty()) << empty.name;
    }
    // The kind range looks at the kind alone: the held slot 1 and the marked slot 5 are both in,
    // and the result follows the slots.
    EXPECT_EQ(SlotIds(Bag()->GetByKindRange(101, 115)), (std::vector<uint16_t>{1, 3, 4, 5}));
    EXPECT_EQ(Bag()->CountWithQuality(1), 4);
    // Values outside the tab tables throw instead of answering an empty list. The runtime's
    // exceptions are thrown as pointers, hence the pointer type in the check.
    EXPECT_THROW(Bag()->GetBagTabList(static_cast<BagTab>(8)), System::Collections::Generic::KeyNotFoundException*);
    EXPECT_THROW(Bag()->GetPartTabList(static_cast<EquipPart>(1)), System::Collections::Generic::KeyNotFoundException*);
}

TEST_F(BagStoreTest, TheRowHandlersRebuildAndKeepTheStore)
{
    ItemRow herb = Row(2, 160);
    herb.value8 = 255;
    Store({Row(1, 105), herb});
    // Comes before the packets, since the bag must be connected to the row handlers for their rows
    // to reach it.
    BagHandlers::Register();
    // Calls the handler directly on a packet built from the body, so the case needs no connection.
    auto send = [](void (*handler)(Packet&), const FrameWriter& w) {
        Packet packet = HandlerPacket(3, 0, w.Body());
        handler(packet);
    };
    // Serialises a row with its own Write, so the frames follow the wire layout the handlers read,
    // kWireSize bytes for each row.
    auto bytes = [](const PlayerRowRecord& row) {
        uint8_t out[PlayerRowRecord::kWireSize];
        row.Write(out);
        return std::vector<uint8_t>(out, out + PlayerRowRecord::kWireSize);
    };
    FrameWriter all;
    // Three rows follow the header, each a slot index and the row's bytes. The indexes may leave
    // gaps: here they are 0, 2 and 3.
    all.PutUInt16(4).PutUInt16(3).PutUInt16(0).PutBytes(bytes(Slot(1))).PutUInt16(2).PutBytes(bytes(Slot(2, 9)));
    all.PutUInt16(3).PutBytes(bytes(Slot(77))); // no item-table row: not in the bag
    // The owned amounts the game rules read follow the held counts.
    const auto owned = [](uint16_t id) { return PlayerProgress::get_Instance()->GetOwnedAmount(id); };
    // The full list has to replace this amount, not add to it: owned(2) ends as 9, not 509.
    PlayerProgress::get_Instance()->SetOwnedAmount(2, 500); // an amount from before the list
    send(&PlayerRowHandlers::OnAllRows, all);
    EXPECT_EQ(Bag()->GetItemCount(), 2);
    EXPECT_EQ(Bag()->GetItem(2)->get_Count(), 9);
    EXPECT_EQ(owned(1), 1u);
    EXPECT_EQ(owned(2), 9u);
    EXPECT_EQ(owned(77), 0u);
    FrameWriter put;
    // A leading 1 puts a row into the slot and a leading 2 further down takes the slot's row out,
    // in which case no row bytes follow.
    put.PutByte(1).PutUInt16(5).PutByte(1).PutBytes(bytes(Slot(2, 4)));
    send(&PlayerRowHandlers::OnOneRow, put);
    EXPECT_TRUE(Bag()->GetItem(5)->get_IsNew());
    // The sum over the stacks: 9 in slot 2 and 4 in slot 5.
    EXPECT_EQ(owned(2), 13u);
    FrameWriter field;
    // Sets the count of slot 2 to 30 without sending the whole row. The value replaces the old 9,
    // so the owned amount becomes 30 + 4 = 34.
    field.PutUInt16(2).PutByte(0).PutByte(1).PutByte(30);
    send(&PlayerRowHandlers::OnRowField, field);
    EXPECT_EQ(Bag()->GetItem(2)->get_Count(), 30);
    EXPECT_EQ(owned(2), 34u);
    FrameWriter removed;
    removed.PutByte(2).PutUInt16(0).PutByte(0);
    send(&PlayerRowHandlers::OnOneRow, removed);
    EXPECT_EQ(Bag()->GetItem(0)->get_Id(), 0);
    // Slots 2 and 5 are left.
    EXPECT_EQ(Bag()->GetItemCount(), 2);
    EXPECT_EQ(owned(1), 0u);
    // A row of an item without a table row over a held slot takes the slot's old record out.
    FrameWriter unknown;
    unknown.PutByte(1).PutUInt16(2).PutByte(0).PutBytes(bytes(Slot(77)));
    send(&PlayerRowHandlers::OnOneRow, unknown);
    EXPECT_EQ(Bag()->GetItem(2)->get_Id(), 0);
    EXPECT_EQ(Bag()->GetItemCount(), 1);
    // The 30 of slot 2 leave the owned amount together with the record, and the 4 of slot 5
    // remain.
    EXPECT_EQ(owned(2), 4u);
    Bag()->Clear();
    EXPECT_EQ(owned(2), 0u) << "an emptied bag holds nothing";
    // The row listener is not part of what Reset destroys, so it is detached here; otherwise it
    // would still be set in the cases that run later.
    PlayerRowHandlers::SetRowListener(nullptr);
}


TEST_F(BagStoreTest, KindRangesIncludeBothBoundsAndFailOnABoundPastAByte)
{
    struct Case
    {
        // Wider than a byte so that a case can pass 0x100 + 105. Cut to a byte that would be 105
        // and count as inside; compared whole, it is outside.
        uint32_t value;
        EntryKind low;
        EntryKind high;
        bool inside;
    };
    const Case cases[] = {
        {100, EntryKind::GroupALow, EntryKind::GroupAHigh, false}, {101, EntryKind::GroupALow, EntryKind::GroupAHigh, true},
        {105, EntryKind::GroupALow, EntryKind::GroupAHigh, true},  {109, EntryKind::GroupALow, EntryKind::GroupAHigh, true},
        {110, EntryKind::GroupALow, EntryKind::GroupAHigh, false}, {0, EntryKind::RangeLow, EntryKind::RangeHigh, false},
        {254, EntryKind::MaterialLow, EntryKind::MaterialHigh, true}, {0x100 + 105, EntryKind::GroupALow, EntryKind::GroupBHigh, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BagMgr::InEnumRange(c.value, c.low, c.high), c.inside) << c.value;
    // It is the bound of 300 that throws, not the value 5: a bound must fit a byte, and 300 is
    // past 255.
    EXPECT_THROW(BagMgr::InEnumRange(5, static_cast<EntryKind>(300), EntryKind::GroupAHigh), System::OverflowException*);
}

TEST_F(BagStoreTest, BringToFrontMovesTheSlotsRecordAndRefreshReplacesItOnlyInTheStore)
{
    ItemRow stack = Row(2, 160);
    stack.value8 = 99;
    Store({Row(1, 160), stack});
    Own(3, Slot(1, 4));
    Own(4, Slot(2, 3));
    Own(5, Slot(1, 6));
    EntryList* list = Bag()->GetBagTabList(BagTab::Materials);
    // A copy of the order, needed because BringToFront changes the list behind the pointer.
    const std::vector<uint16_t> before = SlotIds(list);
    // Stops the case here on a wrong size, since before[2] is read further down.
    ASSERT_EQ(before.size(), 3u);

    // An unknown slot and the first record leave the list as it was.
    EXPECT_EQ(Bag()->BringToFront(40)->get_Id(), 0);
    EXPECT_EQ(SlotIds(list), before);
    EXPECT_EQ(Bag()->BringToFront(before[0])->get_SlotId(), before[0]);
    EXPECT_EQ(SlotIds(list), before);
    // Moves the record and shifts the others back: a, b, c becomes c, a, b. A swap of first and
    // last would give c, b, a.
    Bag()->BringToFront(before[2]);
    EXPECT_EQ(SlotIds(list), (std::vector<uint16_t>{before[2], before[0], before[1]}));

    TableEntryRecord* old = Bag()->GetItem(4);
    // Builds a new record for the slot and puts it into the store. A list filled earlier goes on
    // pointing at the old record, with the old count of 3, so whoever shows that list has to query
    // it again to see the 9.
    Bag()->RefreshItemEntry(Slot(2, 9), 4);
    TableEntryRecord* fresh = Bag()->GetItem(4);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->get_Count(), 9);
    bool listKeepsOld = false;
    for (int32_t i = 0; i < list->GetCount(); ++i)
        listKeepsOld = listKeepsOld || (*list)[i] == old;
    EXPECT_TRUE(listKeepsOld);
    // An item without a table row, an empty item and a slot past 16 bits change nothing.
    Bag()->RefreshItemEntry(Slot(77, 1), 4);
    Bag()->RefreshItemEntry(Slot(0, 1), 4);
    // Cut to 16 bits, 0x10004 would be slot 4, and the record there would be replaced by one with
    // a count of 1. The slot is rejected instead.
    Bag()->RefreshItemEntry(Slot(2, 1), 0x10004);
    EXPECT_EQ(Bag()->GetItem(4), fresh);
    EXPECT_EQ(Bag()->GetItemCount(), 3);
}

TEST_F(BagStoreTest, TheNoticeWalksTheKind116ListAndStopsAtARecordNeedingNothing)
{
    ItemRow needsNothing = Row(1, 116, 5);
    ItemRow needsTwo = Row(2, 116, 1);
    // value7 is the count a record needs to be complete: the 3 put into slot 4 below cover these
    // 2.
    needsTwo.value7 = 2;
    needsTwo.value8 = 99;
    Store({needsNothing, needsTwo, Row(3, 194)});
    // An empty bag has nothing to combine.
    EXPECT_FALSE(Bag()->HasCombinable());
    Own(4, Slot(2, 3));
    EXPECT_TRUE(Bag()->HasCombinable());
    // The record needing 0 sorts first (higher quality) and ends the walk.
    Own(5, Slot(1, 1));
    EXPECT_FALSE(Bag()->HasCombinable());
    // Kind 194 counts by itself: the answer turns true although the record that needs 0 still ends
    // the walk over the kind 116 list.
    Own(6, Slot(3, 1));
    EXPECT_TRUE(Bag()->HasCombinable());
}
