// Window 71's equipment layout: the slot records built from the player data, equips,
// replacements and take-offs recorded locally, the ring slots, and the 3/5 batch sent to a
// loopback game server with its reply.
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/bag/BagHandlers.h"
#include "game/features/playerdata/PlayerDataHandlers.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/ItemUseRules.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/prompts/CostDialog.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/world/main/GameRoot.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "platform/runtime/New.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

using namespace ItemFixtures;

// The bag's start-up registration (the game's feature table calls it).
void RegisterBag();

namespace
{
// Drives the bag against a real loopback connection: a test sets up rows and worn items, edits
// through Bag(), flushes, and reads from the server what the client sent. Frames queue in sending
// order, so one left unread would be taken by the next read, and a refused step is shown by a
// short read that finds nothing. The managers are process-wide singletons, so the constructor and
// destructor both reset them. Own fills the item side of a worn item and Wear the unit side; a
// worn starting state needs both.
class BagLayoutTest : public ApiTest
{
protected:
    BagLayoutTest()
    {
        // Comes before the set-up below, because it destroys the player data and bag that those
        // steps fill, including whatever an earlier test in the same process left in them.
        Reset();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        RequestWaitMgr::get_Instance()->ClearAll();
        Store({Row(1, 105), Row(2, 110), Row(3, 114), Row(4, 114), Row(5, 111)});
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetBagCapacity(20);
        // Two units, roles 1 and 2 with data ids 41 and 42, so that a test can move an item from
        // one wearer to the other.
        for (uint16_t role : {1, 2})
        {
            PlayerRow unit{};
            unit.dataId = static_cast<uint16_t>(40 + role);
            player->StoreUnit(role, unit);
        }
        // EXPECT rather than ASSERT: a fatal assertion returns from its function, which a
        // constructor cannot do. A failed start is therefore recorded and the test body still
        // runs.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~BagLayoutTest() override
    {
        NetClient::Close();
        server.Stop();
        // Several tests read a request and never answer it, so waits may still be pending here;
        // they must not reach the next test.
        RequestWaitMgr::get_Instance()->ClearAll();
        Reset();
        // The text source is not one of the singletons Reset destroys, so it is detached
        // separately.
        TextUtil::SetTextSource(nullptr);
    }
    // Covers three managers only. A test that uses others, such as PlayerVarMgr, PaidActionMgr,
    // TimedEffectMgr or CollectionTables, destroys them at its own end.
    static void Reset()
    {
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
    }

    static BagMgr* Bag() { return BagMgr::get_Instance(); }

    // The item row (holder 255 or the role wearing it) at the index, in the player data and the bag.
    static TableEntryRecord* Own(uint16_t index, uint16_t id, uint8_t holder = 255)
    {
        // The amount is 1. The same row goes into the player data and the bag under one index, so
        // both agree before an edit. With a holder other than 255 the unit's own slot list is
        // still untouched: Wear has to set it.
        PlayerRowRecord row = Slot(id, 1, holder);
        PlayerDataMgr::get_Instance()->SetItemRow(index, row);
        Bag()->CreateAndPut(row, index);
        return Bag()->GetItem(index);
    }

    // The role wears the item in the slot in the player data.
    static void Wear(uint8_t role, int32_t slot, int16_t index)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // Takes the stats, changes one slot and stores the whole set back, so the unit's other
        // slots keep what they had. The slot holds an item index, not an item id, and -1 when
        // empty.
        UnitStats stats = player->GetUnitStats(role);
        stats.equipSlots[slot] = index;
        player->StoreUnitStats(role, stats);
    }

    // The next 3/5 body as (role, slot, item) triples; empty when none arrives.
    std::vector<std::tuple<int, int, int>> NextBatch(int32_t ms = 1000)
    {
        std::vector<std::tuple<int, int, int>> entries;
        // Waits up to ms for a frame. A time-out and a batch of no entries both come back empty,
        // so a caller expecting silence passes a short wait such as 100.
        std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(ms);
        if (!frame.has_value())
            return entries;
        EXPECT_EQ(frame->group, 3);
        EXPECT_EQ(frame->subtype, 5);
        const std::vector<uint8_t>& body = frame->body;
        EXPECT_FALSE(body.empty());
        // One count byte, then four bytes for each entry: role, slot and the item index, low byte
        // first. The body 1, 1, 0, 3, 0 reads as role 1, slot 0, item 3 and is 1 + 4 x 1 = 5 bytes
        // long.
        EXPECT_EQ(body.size(), 1u + 4u * body[0]);
        // The bound admits whole entries only, so a cut-off body fails the length check above
        // without being read past its end.
        for (size_t at = 1; at + 4 <= body.size(); at += 4)
            entries.emplace_back(body[at], body[at + 1], body[at + 2] | (body[at + 3] << 8));
        return entries;
    }

    LoopbackGameServer server;
    UIMgr* ui = nullptr;
};

using Batch = std::vector<std::tuple<int, int, int>>;
} // namespace

TEST_F(BagLayoutTest, EquippingTwoPiecesSendsOneBatchWithBoth)
{
    TableEntryRecord* sword = Own(3, 1);
    TableEntryRecord* helm = Own(4, 2);
    // kNoItem says that the slot holds nothing to take off. The edit is kept locally, and nothing
    // is sent until the flush.
    Bag()->EquipAt(BagMgr::kNoItem, 1, 0, sword);
    Bag()->EquipAt(BagMgr::kNoItem, 1, 1, helm);
    // The player data holds them at once, and so do the records.
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetItemRowAt(3).Owner(), 1);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitStats(1).equipSlots[1], 4);
    EXPECT_TRUE(Bag()->GetItem(4)->get_IsHeld());
    Bag()->FlushPendingRequest();
    // Both edits travel in one frame. Had each gone out by itself, this first read would have
    // found a single entry.
    EXPECT_EQ(NextBatch(), (Batch{{1, 0, 3}, {1, 1, 4}}));
    // The flush closes the edit without waiting for the reply. Whether the layout still differs
    // from the saved one is a separate state, read with HasLayoutChanges.
    EXPECT_FALSE(Bag()->IsEditOpen());
    // Saved: the edit flag alone sends nothing.
    Bag()->OnLayoutSaved();
    // A null record on this slot opens the edit without changing a record. After the save there is
    // no difference left to send, so the flush only closes the edit; without the save the two
    // earlier slots would go out again.
    Bag()->EquipAt(BagMgr::kNoItem, 1, 0, nullptr);
    Bag()->FlushPendingRequest();
    EXPECT_FALSE(Bag()->IsEditOpen());
    EXPECT_TRUE(NextBatch(100).empty());
}

TEST_F(BagLayoutTest, AnEmptySlotStaysNewAndTakingAnItemOffSendsNoItem)
{
    // The sword starts as worn by role 1: the holder given here is the item's side, and Wear sets
    // slot 0 of the unit to index 3.
    TableEntryRecord* sword = Own(3, 1, 1);
    Wear(1, 0, 3);
    // Passing the index already worn in the slot, 3, together with its own record takes the item
    // off instead of putting it on.
    Bag()->EquipAt(3, 1, 0, sword);
    System::ArrayOf<SlotRecord>* layout = Bag()->GetCurrentLayout();
    const SlotRef empty = layout->At(2).shown;
    EXPECT_EQ(empty.owner, 255);
    EXPECT_EQ(empty.slot, 255);
    EXPECT_EQ(empty.item, -1);
    EXPECT_EQ(empty.movedItem, -1);
    Bag()->FlushPendingRequest();
    // No item is index -1, which in two bytes is 0xFFFF; NextBatch joins the bytes unsigned, so it
    // reads 65535 and not -1.
    EXPECT_EQ(NextBatch(), (Batch{{1, 0, 0xFFFF}}));
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetItemRowAt(3).Owner(), 255);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitStats(1).equipSlots[0], -1);
}

TEST_F(BagLayoutTest, TheRingSlotsMoveDownAndResetBeforeTheChangeCheck)
{
    // Item ids 3 and 4 share kind 114, so both fit either ring slot. Own takes the index first:
    // item id 3 lies at index 5 and id 4 at index 6.
    TableEntryRecord* ringA = Own(5, 3);
    Own(6, 4);
    // Ring slot 7 chosen while 6 is empty: the item goes to slot 6.
    Bag()->EquipAt(BagMgr::kNoItem, 1, 7, ringA);
    Bag()->FlushPendingRequest();
    EXPECT_EQ(NextBatch(), (Batch{{1, 6, 5}}));
    // 3/8 in the order held (6 then 7) exchanges them; the other order changes nothing.
    System::ArrayOf<SlotRecord>* layout = Bag()->GetCurrentLayout();
    // The two slots are written directly, so the exchange is tested by itself, without the move
    // down to slot 6 that EquipAt would make.
    layout->At(6).shown.item = 5;
    layout->At(7).shown.item = 6;
    Bag()->OnRingItemsSwapped(6, 5);
    EXPECT_EQ(layout->At(6).shown.item, 5);
    Bag()->OnRingItemsSwapped(5, 6);
    EXPECT_EQ(layout->At(6).shown.item, 6);
    EXPECT_EQ(layout->At(7).shown.item, 5);
}

TEST_F(BagLayoutTest, AnItemWornByAnotherRoleMovesAndEachSlotIsSentOnce)
{
    TableEntryRecord* helm = Own(4, 2, 2);
    Wear(2, 1, 4);
    Bag()->EquipAt(BagMgr::kNoItem, 1, 1, helm);
    Bag()->FlushPendingRequest();
    Batch batch = NextBatch();
    // Sorted because the order of the entries in the batch is not what is being tested; role 1
    // then comes before role 2.
    std::sort(batch.begin(), batch.end());
    // One equip changes two slots: role 1 gains item 4 and role 2 is told that its slot is empty.
    // Leaving out the second entry would have two roles wearing the same item.
    EXPECT_EQ(batch, (Batch{{1, 1, 4}, {2, 1, 0xFFFF}}));
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetItemRowAt(4).Owner(), 1);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitStats(2).equipSlots[1], -1);
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitStats(1).equipSlots[1], 4);
    // A record that targets another slot's index gives way to that slot's own record.
    TableEntryRecord* gloves = Own(7, 5);
    TableEntryRecord* helm2 = Own(8, 2);
    Bag()->EquipAt(BagMgr::kNoItem, 1, 0, helm2);
    Bag()->EquipAt(BagMgr::kNoItem, 1, 2, gloves);
    const std::vector<SlotRecord> records = Bag()->GetChangedRecords();
    // Needed because the pair loops below would pass without comparing anything if the list were
    // empty.
    EXPECT_FALSE(records.empty());
    // Each pair of records is compared once. No two may target the same role and slot, or the
    // batch would carry two contradicting entries for one place.
    for (size_t i = 0; i < records.size(); ++i)
        for (size_t j = i + 1; j < records.size(); ++j)
            EXPECT_FALSE(records[i].pending.owner == records[j].pending.owner &&
                         records[i].pending.slot == records[j].pending.slot);
}

TEST_F(BagLayoutTest, ARefusedSaveKeepsTheEditsForTheNextFlush)
{
    BagHandlers::Register();
    NuvraEngine::GameObject* holder = NewObject("Dialog");
    holder->SetActive(false);
    DialogWindow* dialog = holder->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    ScannedRows<TextTable> texts = BaseTexts();
    texts.push_back(TextTable{BagMgr::kSaveFailedTitle, System::String::NewUtf8("Not saved")});
    // Stores the tables again with the failure title added, so that the dialog has a text to show.
    // This comes before the sword is created from item 1.
    Store({Row(1, 105), Row(2, 110)}, texts);
    TableEntryRecord* sword = Own(3, 1);
    Bag()->EquipAt(BagMgr::kNoItem, 1, 0, sword);
    Bag()->FlushPendingRequest();
    EXPECT_EQ(NextBatch(), (Batch{{1, 0, 3}}));
    FrameWriter refused;
    // The reply is a single byte: 0 refuses the layout and 1 saves it. It is given straight to the
    // handler, so no pumping of the connection is needed.
    refused.PutByte(0);
    Packet no = HandlerPacket(3, 5, refused.Body());
    BagHandlers::OnLayoutReply(no);
    // The flush had already closed the edit, yet the records still differ from the saved layout.
    // That difference is what lets a later flush send them again.
    EXPECT_TRUE(Bag()->HasLayoutChanges());
    EXPECT_EQ(ItemFixtures::Utf8(dialog->GetTitle()), "Not saved");
    EXPECT_FALSE(dialog->IsExtraElementShown()) << "only the retry closes the dialog";
    EXPECT_NE(dialog->GetButtonCallback(2), nullptr);
    // Putting nothing into the empty slot 1 adds no change but opens the edit again. The next
    // batch therefore holds just the unsaved sword in slot 0.
    Bag()->EquipAt(BagMgr::kNoItem, 1, 1, nullptr);
    Bag()->FlushPendingRequest();
    EXPECT_EQ(NextBatch(), (Batch{{1, 0, 3}}));
    FrameWriter saved;
    saved.PutByte(1);
    Packet yes = HandlerPacket(3, 5, saved.Body());
    BagHandlers::OnLayoutReply(yes);
    EXPECT_FALSE(Bag()->HasLayoutChanges());
    // The same two steps as after the refusal, now silent: the saved reply made the edited layout
    // the one that later edits are compared with.
    Bag()->EquipAt(BagMgr::kNoItem, 1, 1, nullptr);
    Bag()->FlushPendingRequest();
    EXPECT_TRUE(NextBatch(100).empty());
    // Mode 5 is no mode of window 71.
    BagMgr::OpenWindow71ForKind(static_cast<Window71Mode>(5));
    EXPECT_FALSE(ui->IsWindowVisible(BagMgr::kWindowId));
    EXPECT_EQ(BagMgr::GetWindow71(), nullptr);
}

namespace
{
// Holds the last question asked, where both the recording function and the tests can reach it. It
// outlives a test, so a test must cause a new question or clear it before trusting what it reads.
AmountPick& LastPicked()
{
    static AmountPick pick;
    return pick;
}

void RecordPick(const AmountPick& pick)
{
    LastPicked() = pick;
}

// The next 3/3 body as (item id, amount); (-1, -1) when none arrives.
std::pair<int, int> NextUse(LoopbackGameServer& server, int32_t ms = 1000)
{
    // Item id and amount are two bytes each, low byte first: 20, 0, 5, 0 is item 20 used five
    // times. A body of another length gives (-2, -2), so a malformed request is not mistaken for
    // silence.
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(ms);
    if (!frame.has_value())
        return {-1, -1};
    EXPECT_EQ(frame->group, 3);
    EXPECT_EQ(frame->subtype, 3);
    if (frame->body.size() != 4u)
        return {-2, -2};
    return {frame->body[0] | (frame->body[1] << 8), frame->body[2] | (frame->body[3] << 8)};
}

ItemRow UsableRow(uint16_t id, uint8_t kind, uint8_t unit)
{
    // value7 is the number of pieces in one unit of use. With 5, a stack of 12 makes 2 units; with
    // 0 the pieces are counted singly, so 7 held allow up to 7.
    ItemRow row = Row(id, kind, 1, 0);
    row.value7 = unit;
    row.value8 = 255;
    return row;
}
} // namespace

TEST_F(BagLayoutTest, UsesGoAtOnceOrThroughTheAmountQuestionInItsRange)
{
    ItemRow box = UsableRow(20, 116, 5);
    box.refs->At(0) = ItemRefEntry{2, 0, 0};
    ItemRow high = UsableRow(24, 155, 0);
    // Sets the level this item needs. It is otherwise like item 23, of the same kind 155, so the
    // different outcome at the end of the test comes from this value.
    high.value6 = 5;
    Store({box, UsableRow(21, 194, 0), UsableRow(22, 160, 0), UsableRow(23, 155, 0), high});
    BagMgr::SetAmountPicker(&RecordPick);
    // One unit's worth of a kind-116 item goes at once, in pieces.
    Own(0, 20);
    // Own stored an amount of 1; both copies are replaced by 5 pieces, exactly one unit, which
    // leaves nothing to ask.
    PlayerDataMgr::get_Instance()->SetItemRow(0, Slot(20, 5));
    Bag()->CreateAndPut(Slot(20, 5), 0);
    Bag()->UseItem(Bag()->GetItem(0));
    EXPECT_EQ(NextUse(server), std::make_pair(20, 5));
    // Two units' worth: the question offers 1 to 2 units and sends units x unit size.
    Bag()->CreateAndPut(Slot(20, 12), 0);
    // 12 pieces at 5 a unit give 2 whole units, and the 2 pieces left over are not offered.
    // Choosing 2 units then sends 2 x 5 = 10 pieces.
    Bag()->UseItem(Bag()->GetItem(0));
    EXPECT_EQ(LastPicked().minimum, 1);
    EXPECT_EQ(LastPicked().maximum, 2);
    EXPECT_EQ(LastPicked().titleText, BagMgr::kUseTitleText);
    // The refused 3 and 0 leave the question open for the valid 2. Frames arrive in order, so
    // reading 10 pieces first also shows that the two refusals sent nothing.
    Bag()->OnUseAmountChosen(3); // more than offered: refused
    Bag()->OnUseAmountChosen(0);
    Bag()->OnUseAmountChosen(2);
    EXPECT_EQ(NextUse(server), std::make_pair(20, 10));
    // Kind 194 with 300 held offers at most 50, other kinds at most 255 and never more than held.
    Bag()->CreateAndPut(Slot(21, 200), 1);
    Bag()->CreateAndPut(Slot(21, 100), 2);
    Bag()->UseItem(Bag()->GetItem(1));
    EXPECT_EQ(LastPicked().maximum, 50);
    Bag()->CreateAndPut(Slot(22, 200), 3);
    Bag()->CreateAndPut(Slot(22, 100), 4);
    Bag()->UseItem(Bag()->GetItem(3));
    EXPECT_EQ(LastPicked().maximum, 255);
    Bag()->CreateAndPut(Slot(22, 7), 3);
    Bag()->Remove(4);
    Bag()->UseItem(Bag()->GetItem(3));
    EXPECT_EQ(LastPicked().maximum, 7);
    // Kind 155 never asks; a level below the required one sends nothing.
    Bag()->CreateAndPut(Slot(23, 9), 5);
    // Nine are held, yet one is used without a question.
    Bag()->UseItem(Bag()->GetItem(5));
    EXPECT_EQ(NextUse(server), std::make_pair(23, 1));
    Bag()->CreateAndPut(Slot(24, 1), 6);
    Bag()->UseItem(Bag()->GetItem(6));
    EXPECT_EQ(NextUse(server, 100), std::make_pair(-1, -1));
    // The picker is shared by the whole process, so it must not stay pointed at this test's
    // recorder.
    BagMgr::SetAmountPicker(nullptr);
}

namespace
{
AmountPick& SelectPick()
{
    // Kept apart from the pick of the use tests, so a question recorded there cannot pass for a
    // selection's question.
    static AmountPick pick;
    return pick;
}

void RecordSelectPick(const AmountPick& pick)
{
    SelectPick() = pick;
}
} // namespace

TEST_F(BagLayoutTest, SelectionsTakeAmountsAndStopAt255Entries)
{
    ItemRow herb = Row(2, 160, 3);
    herb.value8 = 255;
    herb.value17 = 30;
    // Equipment of a large worth, and one that takes the sum past 32 bits.
    ItemRow piece = Row(1, 105, 2);
    // Chosen so that the 253 pieces selected later are worth 2,530,000,000, which still fits in 32
    // bits; adding the costly item then takes the sum past the limit.
    piece.value17 = 10000000;
    ItemRow costly = Row(3, 105, 2);
    costly.value17 = 4000000000u;
    ScannedRows<TextTable> texts = BaseTexts();
    texts.push_back(TextTable{Window80Mgr::kAddedText, System::String::NewUtf8("+{0}")});
    texts.push_back(TextTable{Window80Mgr::kRemovedText, System::String::NewUtf8("-{0}")});
    Store({piece, herb, costly}, texts);
    // Window 80's notice is kept by a manager that the fixture does not reset, so an older notice
    // could otherwise be read here.
    Window80Mgr::DestroyInstance();
    auto notice = [] { return Plain(Window80Mgr::get_Instance()->GetNotice()); };
    PlayerDataMgr::get_Instance()->SetBagCapacity(300);
    BagMgr::SetAmountPicker(&RecordSelectPick);
    // 260 pieces are five more than a selection can hold, which lets the limit be reached with
    // some left over. Slots 270 to 280 stay free for the other items.
    for (uint16_t i = 0; i < 260; ++i)
        Bag()->CreateAndPut(Slot(1), i);
    Bag()->CreateAndPut(Slot(2, 1), 270);
    Bag()->CreateAndPut(Slot(2, 7), 271);
    auto* candidates = Runtime::New<EntryList>();
    candidates->Add(Bag()->GetItem(270));
    candidates->Add(Bag()->GetItem(271));
    // The second argument of ToggleSelect is a position in this list: 0 is the stack in slot 270
    // and 1 the stack in slot 271. Position 2 lies past the end and is ignored, even with a valid
    // record.
    Bag()->SetCandidates(candidates);
    // An amount of 1 goes in at once; 7 asks, starting at 7, and takes no more than held.
    Bag()->ToggleSelect(Bag()->GetItem(270), 0);
    EXPECT_TRUE(Bag()->IsSelected(Bag()->GetItem(270)));
    EXPECT_EQ(Bag()->GetItem(270)->get_Selection(), 1);
    EXPECT_EQ(notice(), "+Item 2") << "window 80 names what was added";
    Bag()->ToggleSelect(Bag()->GetItem(271), 1);
    EXPECT_FALSE(Bag()->IsSelected(Bag()->GetItem(271)));
    EXPECT_TRUE(SelectPick().forSelection);
    EXPECT_EQ(SelectPick().initial, 7);
    EXPECT_EQ(SelectPick().maximum, 7);
    // 9 is more than the 7 held, so nothing is selected. The question is then asked again and 5 is
    // accepted: 1 + 5 = 6 pieces at 30 each are worth 180.
    Bag()->OnSelectAmountChosen(9);
    EXPECT_FALSE(Bag()->IsSelected(Bag()->GetItem(271)));
    Bag()->ToggleSelect(Bag()->GetItem(271), 1);
    Bag()->OnSelectAmountChosen(5);
    EXPECT_EQ(Bag()->GetSelectedAmountTotal(), 6u);
    EXPECT_EQ(Bag()->GetSelectedValueTotal(), 180u) << "the herbs' worth times their amounts";
    Bag()->ToggleSelect(Bag()->GetItem(271), 2); // past the candidates: nothing
    EXPECT_TRUE(Bag()->IsSelected(Bag()->GetItem(271)));

    // Selecting everything stops at 255 entries; selecting it again (remove flag 0) changes nothing.
    auto* all = System::ArrayOf<TableEntryRecord*>::New(260);
    for (int32_t i = 0; i < 260; ++i)
        all->At(i) = Bag()->GetItem(static_cast<uint16_t>(i));
    // The two herb stacks already take two places, so 253 of the 260 pieces go in before the 255th
    // entry.
    Bag()->SelectAll(all, 0);
    EXPECT_EQ(Bag()->GetSelection()->GetCount(), 255);
    EXPECT_EQ(Bag()->GetSelectedValueTotal(), 180u + 253u * 10000000u) << "each piece once";
    Bag()->SelectAll(all, 0);
    EXPECT_EQ(Bag()->GetSelection()->GetCount(), 255);
    // Past 32 bits the worth stays at the largest value instead of wrapping round.
    Bag()->ToggleOne(Bag()->GetItem(0));
    Bag()->CreateAndPut(Slot(3), 280);
    Bag()->ToggleOne(Bag()->GetItem(280));
    EXPECT_EQ(Bag()->GetSelectedValueTotal(), UINT32_MAX);
    Bag()->ToggleOne(Bag()->GetItem(280));
    Bag()->ToggleOne(Bag()->GetItem(0));
    // With the costly item out and piece 0 back in, the selection is at 255 again, so this last
    // piece is refused.
    Bag()->ToggleOne(Bag()->GetItem(259));
    EXPECT_FALSE(Bag()->IsSelected(Bag()->GetItem(259)));
    // Deselecting by grade removes the equipment (grade 2) and keeps the herbs (grade 3).
    bool toggle = true;
    // The flag goes in and comes back through the same variable: the call deselects and turns it
    // to false. The 253 pieces leave, which takes the count from 255 to 2. The empty array below
    // leaves the flag as it was.
    Bag()->ToggleSelectAll(all, true, toggle);
    EXPECT_FALSE(toggle);
    EXPECT_EQ(Bag()->GetSelection()->GetCount(), 2);
    Bag()->ToggleSelectAll(System::ArrayOf<TableEntryRecord*>::New(0), false, toggle);
    EXPECT_FALSE(toggle);
    // A stack that is already selected is taken out without a question, whatever its amount, and
    // only the stack in slot 271 remains.
    Bag()->ToggleSelect(Bag()->GetItem(270), 0);
    EXPECT_EQ(notice(), "-Item 2");
    EXPECT_EQ(Bag()->GetSelection()->GetCount(), 1);
    Bag()->ClearSelection();
    EXPECT_EQ(Bag()->GetSelection()->GetCount(), 0);
    BagMgr::SetAmountPicker(nullptr);
}

// The bag's registration installs window 1's quantity dialog as the amount question: a use asks
// in its range and the confirm button sends the chosen amount; a selection asks starting at the
// amount held and the confirm button selects the chosen amount.
TEST_F(BagLayoutTest, TheRegisteredAmountQuestionIsTheQuantityDialog)
{
    // The fixture does not register the bag, so the real amount question has to be installed here.
    // It is taken out again at the end of the test.
    RegisterBag();
    NuvraEngine::GameObject* holder = NewObject("Dialog");
    holder->SetActive(false);
    DialogWindow* dialog = holder->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    ItemRow herb = Row(2, 160, 3);
    herb.value8 = 255;
    Store({UsableRow(22, 160, 0), herb});
    Bag()->CreateAndPut(Slot(22, 7), 3);
    Bag()->UseItem(Bag()->GetItem(3));
    CostDialog* question = CostDialog::get_Instance();
    ASSERT_TRUE(question->IsQuantityDialog());
    EXPECT_EQ(question->GetMinimum(), 1);
    EXPECT_EQ(question->GetMaximum(), 7);
    EXPECT_EQ(question->GetQuantity(), 1);
    question->SetQuantity(4);
    // Button 2 is the confirm button; it sends the quantity set in the dialog, 4, and not the 1 it
    // started from.
    dialog->PressMessageButton(2);
    EXPECT_EQ(NextUse(server), std::make_pair(22, 4));

    Bag()->CreateAndPut(Slot(2, 6), 5);
    auto* candidates = Runtime::New<EntryList>();
    candidates->Add(Bag()->GetItem(5));
    Bag()->SetCandidates(candidates);
    Bag()->ToggleSelect(Bag()->GetItem(5), 0);
    ASSERT_TRUE(question->IsQuantityDialog());
    EXPECT_EQ(question->GetQuantity(), 6);
    question->SetQuantity(2);
    // The same button of the same dialog now answers the selection. If the earlier use were still
    // attached to it, a second 3/3 would be sent and the last read would find it.
    dialog->PressMessageButton(2);
    EXPECT_TRUE(Bag()->IsSelected(Bag()->GetItem(5)));
    EXPECT_EQ(Bag()->GetSelectedAmountTotal(), 2u);
    EXPECT_EQ(NextUse(server, 100), std::make_pair(-1, -1)) << "a selection sends nothing";
    BagMgr::SetAmountPicker(nullptr);
}

TEST_F(BagLayoutTest, TheScriptedWorldSavesTheBatchAndAnswersTheUse)
{
    // From here the scripted world answers what the client sends, so the test looks at its log and
    // at the bag's state instead of reading frames itself.
    LoopbackGameWorld world(server, GameWorldConfig{});
    auto logged = [&world](const std::string& line) {
        for (const std::string& entry : world.GetLog())
            if (entry == line)
                return true;
        return false;
    };
    TableEntryRecord* sword = Own(3, 1);
    TableEntryRecord* helm = Own(4, 2);
    Bag()->EquipAt(BagMgr::kNoItem, 1, 0, sword);
    Bag()->EquipAt(BagMgr::kNoItem, 1, 1, helm);
    Bag()->FlushPendingRequest();
    // The flush alone leaves the changes standing; they end when the reply has been received and
    // handled, so the connection must be pumped until then.
    ASSERT_TRUE(NetTest::PumpUntil([&] { return !Bag()->HasLayoutChanges(); }, 2000));
    EXPECT_TRUE(logged("3/5 layout 2 slots: result 1"));
    ItemRow box = Row(20, 116, 1, 0);
    box.value7 = 5;
    box.value8 = 255;
    Store({box});
    Bag()->CreateAndPut(Slot(20, 5), 0);
    // Five pieces with a unit of 5 are one unit, so the use goes out without a question, and no
    // picker is needed.
    Bag()->UseItem(Bag()->GetItem(0));
    ASSERT_TRUE(NetTest::PumpUntil([&] { return logged("3/3 use 20 x5: result 1"); }, 2000));
}

TEST_F(BagLayoutTest, LeavingTheForegroundSendsTheHeldBatchOnlyWhileWindow71Shows)
{
    WindowBase* window = NewObject("Window71")->AddComponent<WindowBase>();
    ui->RegisterWindow(BagMgr::kWindowId, window);
    TableEntryRecord* sword = Own(3, 1);
    Bag()->EquipAt(BagMgr::kNoItem, 1, 0, sword);
    // Window 71 is registered but not visible, so nothing is sent. The edit must stay open, since
    // the same edit is expected in the batch once the window shows.
    GameRoot::FlushPendingOnPause();
    EXPECT_TRUE(NextBatch(100).empty());
    EXPECT_TRUE(Bag()->IsEditOpen());
    window->Show(nullptr);
    ASSERT_TRUE(ui->IsWindowVisible(BagMgr::kWindowId));
    GameRoot::FlushPendingOnPause();
    EXPECT_EQ(NextBatch(), (Batch{{1, 0, 3}}));
    EXPECT_FALSE(Bag()->IsEditOpen());
}

TEST_F(BagLayoutTest, AnOpenedItemsResultShowsWhatItGaveOnceAfterItsUse)
{
    ItemRow chest = UsableRow(30, 166, 0);
    // Opening the chest gives item 31, six apiece.
    chest.refs->At(0) = ItemRefEntry{31, 0, 6};
    ScannedRows<TextTable> texts = BaseTexts();
    texts.push_back(TextTable{BagMgr::kOpenedText, System::String::NewUtf8("Got {0} x{1}")});
    Store({chest, Row(31, 5)}, texts);
    TipWindow* tip = NewObject("Tip")->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
    PlayerVarMgr::SetOpenedItemHandler([] { BagMgr::get_Instance()->OnOpenedResult(); });

    // No use pending: nothing.
    Bag()->SetCurrentItem(Own(0, 30));
    Bag()->OnOpenedResult();
    EXPECT_EQ(tip->GetTipText(), nullptr);

    // Three opened: the server's short variable 73 brings the result; the tip names the item
    // obtained and six apiece, once.
    PlayerDataMgr::get_Instance()->SetItemRow(0, Slot(30, 3));
    Bag()->CreateAndPut(Slot(30, 3), 0);
    Bag()->SetCurrentItem(Bag()->GetItem(0));
    Bag()->SendUse(3);
    EXPECT_EQ(NextUse(server), std::make_pair(30, 3));
    EXPECT_TRUE(Bag()->IsOpenedPending());
    FrameWriter update;
    // One variable follows, number 73 with the two-byte value 1. The update reaches the bag
    // through the handler set above; the tip's amount comes from the use that is pending, 3 opened
    // x 6 = 18.
    update.PutByte(1).PutByte(73).PutUInt16(1);
    PacketReader body = HandlerPacket(4, 114, update.Body()).body;
    PlayerVarMgr::get_Instance()->OnShortVarUpdate(body);
    ASSERT_NE(tip->GetTipText(), nullptr);
    EXPECT_EQ(Plain(tip->GetTipText()), "Got Item 31 x18");
    EXPECT_FALSE(Bag()->IsOpenedPending());
    System::String* shown = tip->GetTipText();
    Bag()->OnOpenedResult();
    // Compares the string object and not its text: a second tip would carry the same words, which
    // a comparison of text could not tell from the first.
    EXPECT_EQ(tip->GetTipText(), shown) << "once per use";
    PlayerVarMgr::SetOpenedItemHandler(nullptr);
    PlayerVarMgr::DestroyInstance();
}

TEST_F(BagLayoutTest, AnEffectItemIsUsedByItsRulesAgainstTheActiveEffects)
{
    constexpr double kNow = 46000.5;
    constexpr double kHour = 1.0 / 24;
    // Times are in days, so this is 30 seconds. Added to 23 hours, it keeps rounding in the sum
    // and difference of large day numbers from bringing the distance just under 23 and changing
    // its hours part to 22.
    constexpr double kHalfMinute = kHour / 120;
    ScannedRows<TextTable> texts = BaseTexts();
    for (uint32_t id : {BagMgr::kEffectRefusedText, BagMgr::kEffectRunningText, BagMgr::kEffectLevelText})
        texts.push_back(TextTable{id, System::String::NewUtf8(std::to_string(id).c_str())});
    Store({UsableRow(40, 184, 0), UsableRow(41, 166, 0)}, texts);
    auto* effectRows = System::ArrayOf<StatusEffectRow>::New(2);
    effectRows->At(0).id = 50;
    effectRows->At(1).id = 51;
    DataMgr::get_Instance()->StoreStatusEffectRows(effectRows);
    DataMgr::get_Instance()->SetServerTime(kNow);
    // Effects 50 and 51 share group 4; 51 is of level 3.
    const EffectGroupRecord groups[] = {{50, 2, 4}, {51, 3, 4}};
    ItemUseRules::get_Instance()->StoreEffectGroups(groups, 2);
    TipWindow* tip = NewObject("Tip")->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
    struct Case
    {
        uint16_t active; // 0: none
        double endsIn;   // days
        uint8_t sameRule;
        uint8_t groupRule;
        uint8_t level;
        int32_t tip; // 0: used
    };
    // For the same effect under rule 0 an hours part of 23 refuses the use. 22 h 59 min counts as
    // 22 and passes; 1 day 5 h counts as 5 and passes; 23.5 h in the past counts as 23 and is
    // refused. Rule 1 lets 23 pass.
    const Case cases[] = {
        {0, 0, 2, 2, 0, 0},
        // The same effect: only the hours part of the distance to its end counts.
        {50, 22 * kHour + 59.0 / 1440, 0, 0, 0, 0},
        {50, 23 * kHour + kHalfMinute, 0, 0, 0, BagMgr::kEffectRunningText},
        {50, 1 + 5 * kHour, 0, 0, 0, 0},
        {50, -(23.5 * kHour), 0, 0, 0, BagMgr::kEffectRunningText},
        {50, 23 * kHour + kHalfMinute, 1, 0, 0, 0},
        {50, 1, 2, 1, 0, BagMgr::kEffectRefusedText},
        // The same group.
        {51, 1, 2, 1, 0, 0},
        {51, 1, 0, 2, 0, BagMgr::kEffectRefusedText},
        {51, 1, 0, 3, 3, 0},
        {51, 1, 0, 4, 2, BagMgr::kEffectLevelText},
        {51, 1, 0, 0, 9, -1}, // refused without a message
    };
    int32_t used = 0;
    for (const Case& c : cases)
    {
        // The record takes the level before the two rules, while a case lists it after them. The
        // last value is the effect the item gives, 50, so an active 50 is the same effect and an
        // active 51 is only of its group.
        const ItemUseRuleRecord rule{40, ItemUseRuleRecord::kDirectUse, c.level, c.sameRule, c.groupRule, 50};
        ItemUseRules::get_Instance()->StoreRules(&rule, 1);
        // Clears the effect of the case before, which would otherwise still be active in this one.
        TimedEffectMgr::get_Instance()->Reset();
        FrameWriter effects;
        effects.PutByte(c.active == 0 ? 0 : 1);
        if (c.active != 0)
            effects.PutByte(3).PutUInt16(c.active).PutDouble(kNow + c.endsIn);
        PacketReader body = HandlerPacket(4, 116, effects.Body()).body;
        TimedEffectMgr::get_Instance()->OnEffects(body);
        // A known text is put into the tip first. If it is still there after the use, the refusal
        // gave no message, and a message from an earlier case cannot be taken for this one's.
        tip->Show(7, System::String::NewUtf8("-"), 0, false);
        Own(0, 40);
        Bag()->UseItem(Bag()->GetItem(0));
        const std::string shown = Plain(tip->GetTipText());
        if (c.tip == 0)
        {
            ++used;
            EXPECT_EQ(NextUse(server), std::make_pair(40, 1)) << c.active << " " << c.endsIn;
        }
        else
            EXPECT_EQ(shown, c.tip < 0 ? "-" : std::to_string(c.tip)) << c.active << " " << c.endsIn;
    }
    // Each accepted use has had one frame read. If a refused use had sent a frame too, the queue
    // would be one ahead and the surplus would turn up here.
    EXPECT_EQ(NextUse(server, 100), std::make_pair(-1, -1)) << "a refused use sent nothing";
    EXPECT_EQ(used, 6);

    // Without the direct rule an effect or opened item asks for the amount when more than one is
    // held; an opened item with it goes at once.
    BagMgr::SetAmountPicker(&RecordPick);
    // Item 40 has no direct rule once this single rule for item 41 is stored, so the same item
    // that was used at once in the cases above now asks for an amount.
    const ItemUseRuleRecord direct{41, ItemUseRuleRecord::kDirectUse, 0, 0, 0, 0};
    ItemUseRules::get_Instance()->StoreRules(&direct, 1);
    PlayerDataMgr::get_Instance()->SetItemRow(1, Slot(41, 4));
    Bag()->CreateAndPut(Slot(41, 4), 1);
    Bag()->UseItem(Bag()->GetItem(1));
    EXPECT_EQ(NextUse(server), std::make_pair(41, 1));
    PlayerDataMgr::get_Instance()->SetItemRow(0, Slot(40, 4));
    Bag()->CreateAndPut(Slot(40, 4), 0);
    // Cleared because the recorded pick outlives tests; the 4 read below can then only come from
    // this question.
    LastPicked() = AmountPick{};
    Bag()->UseItem(Bag()->GetItem(0));
    EXPECT_EQ(LastPicked().maximum, 4);
    BagMgr::SetAmountPicker(nullptr);
    TimedEffectMgr::DestroyInstance();
    ItemUseRules::DestroyInstance();
}

TEST_F(BagLayoutTest, TheCollectionFlagAndFirstUseAmountReadTheItemsUseEntries)
{
    ItemRow card = Row(60, 170);
    // The second use entry names collection entry 9, and that entry in turn names flag 20. The
    // first entry stays as Row made it, with no amount.
    card.refs->At(1) = ItemRefEntry{9, 0, 0};
    ItemRow bare = Row(61, 170);
    // This item has a single use entry, so there is no second one to look up. That must give false
    // and not an access past the array.
    bare.refs = System::ArrayOf<ItemRefEntry>::New(1);
    bare.refs->At(0) = ItemRefEntry{1, 0, 3};
    Store({card, bare});
    auto* entries = System::ArrayOf<CollectionEntryRecord>::New(1);
    entries->At(0) = CollectionEntryRecord{9, 0, 20, 0, 0, 0, nullptr};
    CollectionTables::get_Instance()->StoreEntries(entries);
    TableEntryRecord* withEntry = Own(0, 60);
    TableEntryRecord* withoutSecond = Own(1, 61);
    EXPECT_FALSE(BagMgr::IsCollectionFlagSet(withEntry));
    // Flag 20 lies in byte 2 as 0x08. Counting bits from the lowest, starting at 0, would give
    // 0x10, so the mask must not be changed to match that reading.
    PlayerDataMgr::get_Instance()->SetFlagByte(2, 0x08); // flag 20
    EXPECT_TRUE(BagMgr::IsCollectionFlagSet(withEntry));
    EXPECT_FALSE(BagMgr::IsCollectionFlagSet(withoutSecond));
    EXPECT_FALSE(BagMgr::IsCollectionFlagSet(BagMgr::GetEmptyRecord()));
    EXPECT_TRUE(BagMgr::HasNoFirstUseAmount(withEntry));
    EXPECT_FALSE(BagMgr::HasNoFirstUseAmount(withoutSecond));
    EXPECT_FALSE(BagMgr::HasNoFirstUseAmount(BagMgr::GetEmptyRecord()));
    CollectionTables::DestroyInstance();
}

namespace
{
std::vector<int32_t>& OpenedTabs()
{
    static std::vector<int32_t> tabs;
    return tabs;
}
} // namespace

TEST_F(BagLayoutTest, AFullRosterOrBagRefusesTheUseAndOffersThePickWindow)
{
    NuvraEngine::GameObject* holder = NewObject("Dialog");
    holder->SetActive(false);
    DialogWindow* dialog = holder->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    // The opener already installed is kept and put back at the end. Leaving null or this recorder
    // behind would cut the pick window off for the tests that follow.
    const BagMgr::PickWindowOpener installed = BagMgr::SetPickWindowOpener([](int32_t tab) { OpenedTabs().push_back(tab); });
    EXPECT_NE(installed, nullptr) << "the pick feature installs its opener";
    OpenedTabs().clear();
    ItemRow recruit = UsableRow(20, 116, 1);
    recruit.refs->At(0) = ItemRefEntry{1, 0, 0};
    ScannedRows<TextTable> texts = BaseTexts();
    for (const auto& [id, text] : {std::pair<uint32_t, const char*>{BagMgr::kFullTitleText, "Full"},
                                   {BagMgr::kRosterFullText, "No room for roles"}, {BagMgr::kBagFullText, "No room in the bag"}})
        texts.push_back(TextTable{id, System::String::NewUtf8(text)});
    Store({recruit, UsableRow(21, 194, 0)}, texts);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // Fills every place up to the capacity, roles 1 and 2 of the fixture included, so that no room
    // is left for another unit.
    for (int32_t role = 0; role < player->GetUnitCapacity(); ++role)
    {
        PlayerRow unit{};
        unit.dataId = static_cast<uint16_t>(100 + role);
        player->StoreUnit(role, unit);
    }
    Own(0, 20);
    Bag()->UseItem(Bag()->GetItem(0));
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(ItemFixtures::Utf8(dialog->GetText()), "No room for roles");
    // On the roster dialog button 2 opens the pick window, at tab 0. On the bag dialog that is
    // button 1, at tab 1, while button 2 scrolls the list. The tabs 0 and 1 checked below come
    // from these two presses.
    dialog->PressMessageButton(2);
    // A full bag: a kind-194 item that needs a slot of its own.
    player->SetBagCapacity(2);
    Own(1, 21);
    Own(2, 21);
    Bag()->UseItem(Bag()->GetItem(1));
    EXPECT_EQ(ItemFixtures::Utf8(dialog->GetText()), "No room in the bag");
    dialog->PressMessageButton(1);
    EXPECT_EQ(OpenedTabs(), (std::vector<int32_t>{0, 1}));
    // Its bag button scrolls window 71's list to the first locked place; without a list it only
    // closes.
    static std::vector<int32_t> scrolled;
    scrolled.clear();
    const BagMgr::BagListScroller before = BagMgr::SetBagListScroller([](int32_t index) { scrolled.push_back(index); });
    for (bool withList : {true, false})
    {
        if (!withList)
            BagMgr::SetBagListScroller(nullptr);
        Bag()->UseItem(Bag()->GetItem(1));
        ASSERT_TRUE(dialog->IsShown());
        dialog->PressMessageButton(2);
    }
    // With places counted from 0 and a capacity of 2, the first locked place is index 2. It
    // appears once because the second round runs without a scroller.
    EXPECT_EQ(scrolled, std::vector<int32_t>{2});
    EXPECT_EQ(OpenedTabs(), (std::vector<int32_t>{0, 1}));
    BagMgr::SetBagListScroller(before);
    EXPECT_EQ(NextUse(server, 100), std::make_pair(-1, -1)) << "refused uses send nothing";
    BagMgr::SetPickWindowOpener(installed);
}

TEST_F(BagLayoutTest, TheFeatureMessageOpensWindow28ForKind2Only)
{
    NuvraEngine::GameObject* holder = NewObject("Window28");
    holder->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(BagMgr::kFeatureWindow, holder->AddComponent<WindowBase>()));
    // The body that opens the window comes last: once visible, the window would stay so and spoil
    // the checks of the bodies that must not open it.
    for (const std::vector<uint8_t>& body : {std::vector<uint8_t>{}, {0}, {1}, {3}, {2}})
    {
        const bool opens = body == std::vector<uint8_t>{2};
        Packet packet = HandlerPacket(3, BagHandlers::kFeatureOpen, body);
        BagHandlers::OnFeatureOpen(packet);
        EXPECT_EQ(ui->IsWindowVisible(BagMgr::kFeatureWindow), opens) << (body.empty() ? -1 : body[0]);
    }
}

TEST_F(BagLayoutTest, AnExpansionIsOfferedWhileSomeAreLeftAndBoughtThroughItsAction)
{
    NuvraEngine::GameObject* holder = NewObject("Dialog");
    holder->SetActive(false);
    DialogWindow* dialog = holder->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    TipWindow* tip = NewObject("Tip")->AddComponent<TipWindow>();
    ASSERT_TRUE(ui->RegisterWindow(TipWindow::kWindowId, tip));
    ScannedRows<TextTable> texts = BaseTexts();
    for (const auto& [id, text] : {std::pair<uint32_t, const char*>{BagMgr::kExpandTitleText, "Expand"},
                                   {BagMgr::kExpandText, "{0} more"},
                                   {BagMgr::kAllExpandedText, "All bought"},
                                   {BagMgr::kExpandedText, "Expanded"}})
        texts.push_back(TextTable{id, System::String::NewUtf8(text)});
    Store({Row(1, 105)}, texts);
    // The action costs 40 of resource 3 and the player is given 100, so the purchase is not
    // stopped for want of means.
    PaidActionMgr::get_Instance()->SetEntry(BagMgr::kExpandAction, 3, 40, 0, 0);
    PlayerDataMgr::get_Instance()->SetResourceAmount(3, 100);
    auto next = [this] {
        std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
        return frame.has_value() ? std::to_string(frame->group) + "/" + std::to_string(frame->subtype) : std::string("none");
    };

    // Nothing known yet: the counts read 0 of 0, so the tip; the counter is asked for.
    Bag()->BeginExpand();
    EXPECT_EQ(Plain(tip->GetTipText()), "All bought");
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(next(), "4/106");
    FrameWriter counter;
    // One counter follows: its number, then 2 used and 5 allowed. With 2 below 5, the next attempt
    // offers the purchase instead of the tip.
    counter.PutByte(1).PutByte(BagMgr::kExpansionCounter).PutByte(2).PutByte(5);
    PacketReader counterBody = HandlerPacket(4, 106, counter.Body()).body;
    PlayerVarMgr::get_Instance()->OnPairVarUpdate(counterBody);
    EXPECT_EQ(Bag()->GetExpansionUsed(), 2);
    EXPECT_EQ(Bag()->GetExpansionLimit(), 5);

    // Two of five bought: the price dialog; its confirm performs action 11.
    Bag()->BeginExpand();
    ASSERT_TRUE(dialog->IsShown());
    EXPECT_EQ(ItemFixtures::Utf8(dialog->GetText()), "10 more");
    dialog->PressMessageButton(2);
    EXPECT_EQ(next(), "3/31");
    FrameWriter refused;
    // A refusal is the single byte 0. The tip is checked for not reading "Expanded", because it
    // still holds the text from the first attempt.
    refused.PutByte(0);
    PacketReader refusedBody = HandlerPacket(3, 31, refused.Body()).body;
    PaidActionMgr::get_Instance()->OnPerformResult(refusedBody);
    EXPECT_NE(Plain(tip->GetTipText()), "Expanded") << "a refused action changes nothing";

    Bag()->ShowExpandDialog();
    dialog->PressMessageButton(2);
    EXPECT_EQ(next(), "3/31");
    FrameWriter done;
    // A success starts with 1 and the number of the action, which lets the result find its way to
    // the bag's own message.
    done.PutByte(1).PutByte(BagMgr::kExpandAction).PutUInt16(0).PutByte(3).PutUInt32(45);
    PacketReader doneBody = HandlerPacket(3, 31, done.Body()).body;
    PaidActionMgr::get_Instance()->OnPerformResult(doneBody);
    EXPECT_EQ(Plain(tip->GetTipText()), "Expanded");
    EXPECT_EQ(next(), "3/30") << "the next price";
    PaidActionMgr::DestroyInstance();
    PlayerVarMgr::DestroyInstance();
}

// A unit leaving the player's rows (4/2, op 2) takes off everything it wears, through the bag's
// registration at start: the items are back in the bag, nobody holds them, and the layouts start
// again from the player data (an edit of another unit under way is dropped with them, nothing
// sent).
TEST_F(BagLayoutTest, AUnitLeavingTheRowsTakesItsEquipmentOffAndTheLayoutsStartAgain)
{
    // This registration is what makes the bag react when a unit leaves; the one below lets the 4/2
    // message itself be handled.
    RegisterBag();
    PlayerDataHandlers::Register();
    Own(3, 1, 1);
    Own(4, 2, 1);
    Own(5, 3, 2);
    Wear(1, 0, 3);
    Wear(1, 1, 4);
    Wear(2, 7, 5);
    // An unsaved edit of role 2 is left open on purpose. The check after it makes sure there is
    // something to drop, as the later check for no changes would otherwise prove nothing.
    Bag()->EquipAt(BagMgr::kNoItem, 2, 0, Own(6, 1));
    ASSERT_TRUE(Bag()->HasLayoutChanges());
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();

    // Operation 2, then unit 1. It is sent by the server over the connection, so it passes through
    // the registered handlers, and the wait ends when the unit is gone.
    ASSERT_TRUE(server.SendFrame(4, 2, {2, 1, 0}));
    ASSERT_TRUE(NetTest::PumpUntil([&] { return !player->HasUnit(1); }, 2000));
    for (uint16_t item : {3, 4})
        EXPECT_FALSE(Bag()->GetItem(item)->get_IsHeld()) << item;
    EXPECT_EQ(player->GetItemRowAt(3).Owner(), 255);
    EXPECT_EQ(player->GetItemRowAt(4).Owner(), 255);
    EXPECT_EQ(player->GetUnitStats(1).equipSlots[0], -1);
    EXPECT_FALSE(Bag()->HasLayoutChanges());
    EXPECT_TRUE(Bag()->GetItem(5)->get_IsHeld()) << "the other unit keeps what it wears";
    // The open edit was dropped along with the old layouts, so even an explicit flush has nothing
    // to send.
    Bag()->FlushPendingRequest();
    EXPECT_TRUE(NextBatch(100).empty());
}
