/*
 * Keeps a local copy of the server's slot board and hands it out in filtered lists. The fetch
 * answer fills slots with goods and expiry dates and a separate counts message fills their
 * counters; the visible and active lists are built from these slots. RequestSlots sends a fetch
 * only while stale is set and parks the caller's callback in pending until the answer; a new-board
 * message or Reset sets stale again. Window 12 redraws through viewChanges, and only while
 * windowOpen is set. The material, token item and reward tip helpers stand beside this path.
 */
#include "game/features/slotboard/SlotBoardMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/rules/GameRuleUtil.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/shop/CountedPurchaseMgr.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr uint32_t kFirstCategoryTitle = 39118;
// The texts of action results 4, 5, 6 and 14.
constexpr uint32_t kActionResultTexts[3] = {38260, 38261, 38262};
constexpr uint32_t kActionResult14Text = 39117;
// OLE automation dates the clock can hold (both bounds excluded; NaN fails too).
bool IsBoardDate(double value)
{
    return value > -657435.0 && value < 2958466.0;
}

System::DateTime ServerNow()
{
    return DataMgr::get_Instance()->GetServerNow();
}

// Goods id 0 stands for an empty slot and never passes. A slot still passes at the exact moment of
// its expiry and fails from the next tick on.
bool Unexpired(const BoardSlotEntry& slot, System::DateTime now)
{
    return slot.goodsId != 0 && !(slot.expiry < now);
}

// The pool row's value is the limit for the counter: with a value of 3, counter 2 leaves the slot
// usable and counter 3 exhausts it. An unknown category and goods pair has value 0, so such a slot
// is exhausted at any counter.
bool Exhausted(const BoardSlotEntry& slot)
{
    return SlotBoardMgr::GetPoolRowValue(slot.category, slot.goodsId) <= slot.counter;
}

// Stops after one removal, so a second equal entry stays and the loop never goes on over shifted
// indexes.
void RemoveFirst(BoardSlotList* list, const BoardSlotEntry& slot)
{
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        if (list->Get(i) == slot)
        {
            list->RemoveAt(i);
            return;
        }
    }
}

// The goods id of a pool-table row; 0 when the table has no such row.
uint16_t GoodsOfRow(uint16_t rowId)
{
    // The second test keeps a table row with id 0 from answering a request for id 0. The 0
    // returned for an unknown row ends up as a slot's goods id, which Unexpired reads as empty.
    for (const DrawPoolRow& row : DrawPoolMgr::GetPoolRows())
        if (row.id == rowId && row.id != 0)
            return row.characterId;
    return 0;
}

// A reward as a tip names it: the item's name and the amount.
System::String* RewardText(const RewardItem& reward)
{
    // An amount of 20 gives the item's name followed by " x20".
    return System::String::Concat(GameRuleUtil::GetItemName(reward.first),
                                  System::String::NewUtf8((" x" + std::to_string(reward.amount)).c_str()));
}

// The category of a pool-table row; 0 when the table has no such row.
uint8_t CategoryOfRow(uint16_t rowId)
{
    for (const DrawPoolRow& row : DrawPoolMgr::GetPoolRows())
        if (row.id == rowId && row.id != 0)
            return row.pool;
    return 0;
}

// The callback that OnActionResult and OnNewBoard pass to RequestSlots, so window 12 redraws once
// the board data is there.
void RefreshWindow()
{
    SlotBoardMgr::RefreshWindow12();
}
} // namespace

void ProgressRecord::RegisterClass(Runtime::ClassBuilder<ProgressRecord>& builder)
{
    builder.Field("key", &ProgressRecord::key, Runtime::kFieldPublic);
    builder.Field("entryId", &ProgressRecord::entryId, Runtime::kFieldPublic);
    builder.Field("capacity", &ProgressRecord::capacity, Runtime::kFieldPublic);
    builder.Field("progressType", &ProgressRecord::progressType, Runtime::kFieldPublic);
    builder.Field("firstTextId", &ProgressRecord::firstTextId, Runtime::kFieldPublic);
    builder.Field("secondTextId", &ProgressRecord::secondTextId, Runtime::kFieldPublic);
}

void ProgressDetail::RegisterClass(Runtime::ClassBuilder<ProgressDetail>& builder)
{
    builder.Field("rowId", &ProgressDetail::rowId, Runtime::kFieldPublic);
    builder.Field("progressType", &ProgressDetail::progressType, Runtime::kFieldPublic);
    builder.Field("firstTextId", &ProgressDetail::firstTextId, Runtime::kFieldPublic);
    builder.Field("secondTextId", &ProgressDetail::secondTextId, Runtime::kFieldPublic);
}

void BoardSlotEntry::RegisterClass(Runtime::ClassBuilder<BoardSlotEntry>& builder)
{
    builder.Field("category", &BoardSlotEntry::category, Runtime::kFieldPublic);
    builder.Field("goodsId", &BoardSlotEntry::goodsId, Runtime::kFieldPublic);
    builder.Field("expiry", &BoardSlotEntry::expiry, Runtime::kFieldPublic);
    builder.Field("counter", &BoardSlotEntry::counter, Runtime::kFieldPublic);
    builder.Field("counted", &BoardSlotEntry::counted, Runtime::kFieldPublic);
}

// Each container exists from here on, so methods such as BuildVisibleSlots use them without a null
// test. Reset replaces slots, changed and tokenItems with new arrays but keeps the visible and
// windowList objects and empties them.
SlotBoardMgr::SlotBoardMgr()
{
    slots = System::ArrayOf<BoardSlotEntry>::New(kSlotCount);
    changed = System::ArrayOf<bool>::New(kSlotCount);
    visible = Runtime::New<BoardSlotList>();
    tokenItems = TokenItemList::New(0);
    windowList = Runtime::New<System::Collections::Generic::List<TableEntryRecord*>>();
    actionLabel = System::String::GetEmpty();
    details = Runtime::New<System::Collections::Generic::Dictionary<uint16_t, ProgressDetail>>();
    materialsOfType = Runtime::New<System::Collections::Generic::Dictionary<uint8_t, System::ArrayOf<uint16_t>*>>();
}

// The first table row with this category and goods id gives the key, entry id and capacity; the
// progress type and the two text ids come from details under that row's id. Without a detail those
// three keep their defaults, and without a matching row the whole record does.
ProgressRecord SlotBoardMgr::GetProgressRecord(uint8_t category, uint16_t goodsId) const
{
    ProgressRecord record;
    for (const DrawPoolRow& row : DrawPoolMgr::GetPoolRows())
    {
        if (row.id == 0 || row.pool != category || row.characterId != goodsId)
            continue;
        record.key = row.id;
        record.entryId = row.characterId;
        record.capacity = row.value;
        ProgressDetail detail;
        if (details->TryGetValue(row.id, detail))
        {
            record.progressType = detail.progressType;
            record.firstTextId = detail.firstTextId;
            record.secondTextId = detail.secondTextId;
        }
        break;
    }
    return record;
}

// Replaces the whole set: details absent from the new array are gone, and a null array just
// empties it.
void SlotBoardMgr::SetProgressDetails(System::ArrayOf<ProgressDetail>* rows)
{
    details->Clear();
    for (int32_t i = 0; rows != nullptr && i < rows->GetLength(); ++i)
        details->Set(rows->At(i).rowId, rows->At(i));
}

// Stores the caller's array itself, not a copy, so later changes to that array show in
// GetMaterialsOfType. A null array is accepted and reads back as an empty list.
void SlotBoardMgr::SetMaterialsOfType(uint8_t progressType, System::ArrayOf<uint16_t>* itemIds)
{
    materialsOfType->Set(progressType, itemIds);
}

// Returns a fresh array, never null, with at most the first kMaterialSlots ids in their stored
// order. A caller can change it without touching the stored array.
System::ArrayOf<uint16_t>* SlotBoardMgr::GetMaterialsOfType(uint8_t progressType) const
{
    System::ArrayOf<uint16_t>* ids = nullptr;
    if (!materialsOfType->TryGetValue(progressType, ids) || ids == nullptr)
        return System::ArrayOf<uint16_t>::New(0);
    const int32_t count = ids->GetLength() < kMaterialSlots ? ids->GetLength() : kMaterialSlots;
    auto* kept = System::ArrayOf<uint16_t>::New(count);
    for (int32_t i = 0; i < count; ++i)
        kept->At(i) = ids->At(i);
    return kept;
}

// Narrows the type's ids to those the bag holds now, in the same order and without id 0. The
// result can be empty. The ids pass through a list because the array's length must be known when
// it is made.
System::ArrayOf<uint16_t>* SlotBoardMgr::GetMaterials(const ProgressRecord& record) const
{
    System::ArrayOf<uint16_t>* ofType = GetMaterialsOfType(record.progressType);
    BagMgr* bag = BagMgr::get_Instance();
    auto* held = Runtime::New<System::Collections::Generic::List<uint16_t>>();
    for (int32_t i = 0; i < ofType->GetLength(); ++i)
        if (ofType->At(i) != 0 && bag->HasId(ofType->At(i)))
            held->Add(ofType->At(i));
    auto* materials = System::ArrayOf<uint16_t>::New(held->GetCount());
    for (int32_t i = 0; i < held->GetCount(); ++i)
        materials->At(i) = held->Get(i);
    return materials;
}

// A slot outside 0 to kMaterialSlots - 1 is ignored. Id and count belong together, and Reset puts
// both back to 0.
void SlotBoardMgr::SetMaterial(int32_t slot, uint16_t id, uint16_t count)
{
    if (slot < 0 || slot >= kMaterialSlots)
        return;
    materialIds[slot] = id;
    materialCounts[slot] = count;
}

// Answers that arrive while the window is closed cause no redraw. shown is set before the event
// fires, so a listener already reads 1; RequestSlots put it to 0 when the fetch was sent.
void SlotBoardMgr::RefreshWindow12()
{
    SlotBoardMgr* mgr = get_Instance();
    if (mgr->windowOpen == 0)
        return;
    mgr->shown = 1;
    mgr->viewChanges.Fire(SlotBoardViewChange{SlotBoardViewChange::AfterFetch});
}

// Fires whether or not the window is open, but only for a manager that exists.
void SlotBoardMgr::RefreshGauge()
{
    if (HasInstance())
        get_Instance()->viewChanges.Fire(SlotBoardViewChange{SlotBoardViewChange::GaugeFull});
}

// Refills and returns the visible member itself, so a list from an earlier call changes with the
// next one. The clock is read once, which compares all slots with the same moment.
BoardSlotList* SlotBoardMgr::BuildVisibleSlots(System::ArrayOf<BoardSlotEntry>* board)
{
    visible->Clear();
    const System::DateTime now = ServerNow();
    for (int32_t i = 0; i < board->GetLength(); ++i)
    {
        const BoardSlotEntry slot = board->Data()[i];
        if (slot.category != selectedCategory)
            continue;
        if (Unexpired(slot, now))
        {
            visible->Add(slot);
            // One entry over kVisibleMax pushes out the front one, so slots later on the board win
            // over earlier ones.
            if (visible->GetCount() > kVisibleMax)
                visible->RemoveAt(0);
        }
        // An exhausted slot that has not expired was added just above, so it is taken out again
        // here.
        if (Exhausted(slot))
            RemoveFirst(visible, slot);
    }
    if (visible->GetCount() < s_SelectedVisibleIndex)
        s_SelectedVisibleIndex = 0;
    return visible;
}

// Unlike BuildVisibleSlots this covers all categories, has no size limit and returns a new list,
// leaving the manager and the selected index alone.
BoardSlotList* SlotBoardMgr::GetActiveSlots(const SlotBoardMgr* mgr)
{
    auto* active = Runtime::New<BoardSlotList>();
    const System::DateTime now = ServerNow();
    for (int32_t i = 0; i < mgr->slots->GetLength(); ++i)
    {
        const BoardSlotEntry slot = mgr->slots->Data()[i];
        if (Unexpired(slot, now))
            active->Add(slot);
        if (Exhausted(slot))
            RemoveFirst(active, slot);
    }
    return active;
}

// A negative index, such as the -1 Reset leaves as the selection, is logged and gives an empty
// entry. The caller has to keep the index below the visible count.
BoardSlotEntry SlotBoardMgr::GetVisibleSlot(int32_t index)
{
    if (index < 0)
    {
        NuvraEngine::Debug::Log(System::String::NewUtf8("Slot board: no visible entry at a negative index."));
        return BoardSlotEntry{};
    }
    return GetVisibleSlots()->Get(index);
}

// Codes are the category plus 100: 101 is category 1, which is open to everyone, while 103 is
// category 3 and needs the player to hold that pool's unlock flag. Codes up to 100 are closed.
bool SlotBoardMgr::IsCategoryOpen(int32_t code)
{
    if (code <= 100)
        return false;
    const int32_t category = code - 100;
    if (category == 1)
        return true;
    const uint16_t flag = DrawPoolMgr::GetPoolUnlockFlag(static_cast<uint8_t>(category));
    return PlayerDataMgr::get_Instance()->IsFlagSet(flag);
}

System::String* SlotBoardMgr::GetCategoryTitle(int32_t code)
{
    if (code < 101 || code > 105)
        return System::String::GetEmpty();
    // The five titles have consecutive text ids, so code 103 reads text 39118 + 2 = 39120.
    return TextUtil::GetText(kFirstCategoryTitle + static_cast<uint32_t>(code - 101));
}

System::DateTime SlotBoardMgr::GetNextRefreshTime()
{
    return NextRefreshAfter(ServerNow());
}

// Refreshes fall at 12:00, 16:00, 20:00 and midnight. At 17:30 the answer is 20:00 the same day,
// at 21:00 it is 00:00 of the next day, and at exactly 16:00 it is that same moment. The hours
// must stay in ascending order, since the first one not yet past is returned.
System::DateTime SlotBoardMgr::NextRefreshAfter(System::DateTime now)
{
    const System::DateTime today = now.GetDate();
    for (int32_t hour : {12, 16, 20})
    {
        const System::DateTime at = today.AddHours(hour);
        if (!(at < now))
            return at;
    }
    return today.AddDays(1);
}

// Never negative: a target that is now or already past gives zero.
System::TimeSpan SlotBoardMgr::GetTimeLeftUntil(System::DateTime target)
{
    const System::DateTime now = ServerNow();
    if (!(now < target))
        return System::TimeSpan::FromTicks(0);
    return System::TimeSpan::FromTicks(target.GetTicks() - now.GetTicks());
}

// Walks the pool table on each call, and the list builders reach it through Exhausted for the
// slots they examine. GetProgressRecord reports the same row value as its capacity.
uint16_t SlotBoardMgr::GetPoolRowValue(uint8_t category, uint16_t goodsId)
{
    for (const DrawPoolRow& row : DrawPoolMgr::GetPoolRows())
        if (row.id != 0 && row.pool == category && row.characterId == goodsId)
            return row.value;
    return 0;
}

void SlotBoardMgr::SetNotice(bool value)
{
    SetLabelFlag(value ? 1 : 0);
}

// The value is stored before the follower runs, so the follower reads the new one. Without a
// follower only the value changes.
void SlotBoardMgr::SetLabelFlag(uint8_t value)
{
    notice = value;
    if (s_NoticeFollower != nullptr)
        s_NoticeFollower();
}

// Rebuilds tokenItems from the player's item rows, keeping items of kind kTokenItemKind whose
// first reference has the selector as its kind. The result is a snapshot: item changes show only
// after the next call.
void SlotBoardMgr::CollectTokenItems(uint8_t selector)
{
    std::vector<PlayerRowRecord> rows;
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t i = 0; i < player->GetItemRowCount(); ++i)
    {
        const PlayerRowRecord row = player->GetItemRowAt(i);
        ItemRow item{};
        if (row.id == 0 || !data->TryGetItem(row.id, item))
            continue;
        if (item.type == kTokenItemKind && item.refs != nullptr && item.refs->GetLength() > 0 &&
            item.refs->Data()[0].kind == selector)
            rows.push_back(row);
    }
    auto* list = TokenItemList::New(static_cast<int32_t>(rows.size()));
    std::copy(rows.begin(), rows.end(), list->Data());
    tokenItems = DistinctByItemId(list);
}

int32_t SlotBoardMgr::GetTokenItemCount() const
{
    return tokenItems != nullptr ? tokenItems->GetLength() : 0;
}

// The first row of each item id stays: ids 7, 9, 7 give 7, 9, and whatever else the second 7 row
// held is dropped.
TokenItemList* SlotBoardMgr::DistinctByItemId(TokenItemList* rows)
{
    std::vector<PlayerRowRecord> kept;
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        const PlayerRowRecord& row = rows->Data()[i];
        if (std::none_of(kept.begin(), kept.end(), [&](const PlayerRowRecord& k) { return k.id == row.id; }))
            kept.push_back(row);
    }
    auto* result = TokenItemList::New(static_cast<int32_t>(kept.size()));
    std::copy(kept.begin(), kept.end(), result->Data());
    return result;
}

// Keeps the first entry of each goods id in a new list; the given list is not changed. Entries
// that share goods but differ in category or expiry still count as the same.
BoardSlotList* SlotBoardMgr::DistinctByGoodsId(BoardSlotList* entries)
{
    auto* result = Runtime::New<BoardSlotList>();
    for (int32_t i = 0; i < entries->GetCount(); ++i)
    {
        const BoardSlotEntry entry = entries->Get(i);
        bool seen = false;
        for (int32_t j = 0; j < result->GetCount() && !seen; ++j)
            seen = result->Get(j).goodsId == entry.goodsId;
        if (!seen)
            result->Add(entry);
    }
    return result;
}

bool SlotBoardMgr::PlayerHasRow(BoardSlotEntry entry)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const int32_t count = player->CountOccupiedUnits();
    for (int32_t slot = 0; slot < count; ++slot)
        if (player->GetUnitRow(slot).dataId == entry.goodsId)
            return true;
    return false;
}

// Gives four texts whatever the count, because the new-board message is formatted with four
// arguments. Titles keep the order of first appearance: A, A, B gives A, B and two empty texts. A
// fifth different title is dropped.
System::ArrayOf<System::String*>* SlotBoardMgr::NewBoardTitles(const uint16_t* rowIds, int32_t count)
{
    auto* titles = System::ArrayOf<System::String*>::New(4);
    int32_t used = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        System::String* title = GetCategoryTitle(CategoryOfRow(rowIds[i]));
        bool seen = false;
        for (int32_t j = 0; j < used && !seen; ++j)
            seen = System::String::Equals(titles->Data()[j], title);
        if (!seen && used < 4)
            titles->Data()[used++] = title;
    }
    for (; used < 4; ++used)
        titles->Data()[used] = TextUtil::GetEmptyText();
    return titles;
}

// The tips name the goods of the last SendSlotAction, whose label is still in actionLabel. Each
// reward gets its own tip, then all of them are shown together in the reward list.
void SlotBoardMgr::ShowRewardNotices(System::ArrayOf<RewardItem>* rewards)
{
    System::String* label = get_Instance()->actionLabel;
    auto* amounts = System::ArrayOf<ItemAmount>::New(rewards->GetLength());
    for (int32_t i = 0; i < rewards->GetLength(); ++i)
    {
        const RewardItem& reward = rewards->At(i);
        amounts->At(i) = ItemAmount{reward.first, reward.amount};
        // This id gets a fixed text with neither label nor amount, but it still goes into the list
        // through amounts.
        if (reward.first == 15)
            TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kCharacterRewardText));
        else
            TextUtil::ShowTip(kMessageStyle, System::StringFormatter::Format(TextUtil::GetText(kRewardText),
                                                                             {label, RewardText(reward), TextUtil::GetEmptyText()}));
    }
    RewardListMgr* list = RewardListMgr::get_Instance();
    list->SetItems(amounts, false, false);
    list->ShowRewards(TextUtil::GetText(kRewardTitle), 1, 0);
}

// Gets the board ready and then runs done, which may be null. With nothing stale, done runs before
// this returns; otherwise it waits for OnSlotsReceived. At most one callback waits, as each call
// drops the previous one.
void SlotBoardMgr::RequestSlots(SlotBoardDone* done)
{
    pending = nullptr;
    if (stale == 0)
    {
        if (done != nullptr)
            done->Invoke();
        return;
    }
    // Cleared when the request is sent, not when the answer comes, so repeated calls do not send
    // further fetches until something sets stale again.
    stale = 0;
    shown = 0;
    pending = done;
    // The message body is this one flag, which later fetches send as false until Reset turns it
    // back on.
    PacketCodec::WriteBool(firstFetch);
    NetClient::Send(kGroup, kFetchSubtype, true);
    firstFetch = false;
}

// pending is emptied before the callback runs, so a callback that calls RequestSlots again can
// leave a new one there without losing it.
void SlotBoardMgr::OnSlotsReceived()
{
    SlotBoardDone* done = pending;
    pending = nullptr;
    if (done != nullptr)
        done->Invoke();
}

// A count of 0 sends nothing and leaves the old label. The label is the text whose id is the row's
// goods id, kept now because ShowRewardNotices is given only the rewards and not the row.
void SlotBoardMgr::SendSlotAction(uint16_t rowId, uint16_t value, uint16_t count)
{
    if (count == 0)
        return;
    actionLabel = TextUtil::GetText(GoodsOfRow(rowId));
    NuvraEngine::Debug::Log(System::String::NewUtf8(("Slot board action: row " + std::to_string(rowId) + ", value " +
                                                     std::to_string(value) + ", count " + std::to_string(count))
                                                        .c_str()));
    PacketCodec::WriteUInt16(rowId);
    PacketCodec::WriteUInt16(value);
    PacketCodec::WriteUInt16(count);
    NetClient::Send(kGroup, kActionSubtype, true);
}

void SlotBoardMgr::OnCountsUpdated()
{
    RefreshWindow12();
}

// Returns the manager to an empty board for a new session. stale is set so the next RequestSlots
// fetches again, and a waiting callback is dropped without being run.
void SlotBoardMgr::Reset()
{
    firstFetch = true;
    slots = System::ArrayOf<BoardSlotEntry>::New(kSlotCount);
    changed = System::ArrayOf<bool>::New(kSlotCount);
    clearedOnly = 0;
    shown = 0;
    windowOpen = 0;
    stale = 1;
    pending = nullptr;
    BuildVisibleSlots(slots);
    visible->Clear();
    windowList->Clear();
    tokenItems = TokenItemList::New(0);
    for (int32_t i = 0; i < kMaterialSlots; ++i)
    {
        materialIds[i] = 0;
        materialCounts[i] = 0;
    }
    // Comes after BuildVisibleSlots, which can itself set this index to 0.
    s_SelectedVisibleIndex = -1;
}

int32_t SlotBoardMgr::GetWindowListCount() const
{
    return windowList->GetCount();
}

void SlotBoardMgr::OnSlotsMessage(Packet& packet)
{
    PacketReader& body = packet.body;
    // The length is tested before the two header bytes are read. A first byte other than 1 leaves
    // the board as it is.
    if (body.Remaining() < 2 || PacketCodec::ReadByte(body) != 1)
        return;
    SlotBoardMgr* mgr = get_Instance();
    const uint8_t count = PacketCodec::ReadByte(body);
    // Each entry is 12 bytes: slot, category, row id, date.
    for (uint8_t i = 0; i < count && body.Remaining() >= 12; ++i)
    {
        const uint8_t index = PacketCodec::ReadByte(body);
        const uint8_t category = PacketCodec::ReadByte(body);
        const uint16_t rowId = PacketCodec::ReadUInt16(body);
        const double expiry = PacketCodec::ReadDouble(body);
        if (index >= kSlotCount)
            continue;
        // Only category, goods and expiry are written. The counter comes from OnCountsMessage, and
        // a slot the message does not name keeps its contents.
        BoardSlotEntry& slot = mgr->slots->Data()[index];
        slot.category = category;
        slot.goodsId = GoodsOfRow(rowId);
        // A date the clock cannot hold would throw inside the handler: the slot counts as expired.
        slot.expiry = IsBoardDate(expiry) ? System::DateTime::FromOADate(expiry) : System::DateTime{};
    }
    // Reached even when the entries were cut short or had indexes out of range, so the waiting
    // callback still runs.
    mgr->OnSlotsReceived();
}

// Window 12 is refreshed for any result, then results 4, 5, 6 and 14 add a tip; result 5 takes the
// table's second text, 38261. An empty message counts as result 0 and gives no tip.
void SlotBoardMgr::OnActionResult(Packet& packet)
{
    const uint8_t result = packet.body.Remaining() >= 1 ? PacketCodec::ReadByte(packet.body) : 0;
    SlotBoardMgr* mgr = get_Instance();
    mgr->RequestSlots(static_cast<SlotBoardDone*>(System::Delegate::Of<&RefreshWindow>(Runtime::ClassOf<SlotBoardDone>(), nullptr)));
    if (result >= 4 && result <= 6)
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kActionResultTexts[result - 4]));
    else if (result == 14)
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kActionResult14Text));
}

void SlotBoardMgr::OnNewBoard(Packet& packet)
{
    PacketReader& body = packet.body;
    int32_t count = body.Remaining() >= 1 ? PacketCodec::ReadByte(body) : 0;
    // Trusts the bytes present over the announced count: 5 announced with 7 bytes left reads 3 row
    // ids.
    if (count * 2 > body.Remaining())
        count = body.Remaining() / 2;
    // The count came from one byte, so 255 places are enough. Places past count stay unset, which
    // is why NewBoardTitles gets the count too.
    uint16_t rowIds[255];
    for (int32_t i = 0; i < count; ++i)
        rowIds[i] = PacketCodec::ReadUInt16(body);
    auto* titles = NewBoardTitles(rowIds, count);
    SlotBoardMgr* mgr = get_Instance();
    // Must come before RequestSlots below, which would otherwise run the callback on the old board
    // without fetching.
    mgr->stale = 1;
    System::String* text = System::StringFormatter::Format(
        TextUtil::GetText(kNewBoardText), {titles->Data()[0], titles->Data()[1], titles->Data()[2], titles->Data()[3]});
    TextUtil::ShowTip(kNewBoardStyle, text);
    ChatMgr::PostSystemMessage(text, kChatChannel);
    mgr->SetNotice(true);
    mgr->RequestSlots(static_cast<SlotBoardDone*>(System::Delegate::Of<&RefreshWindow>(Runtime::ClassOf<SlotBoardDone>(), nullptr)));
}

void SlotBoardMgr::OnNoticeMessage(Packet& packet)
{
    if (packet.body.Remaining() < 1)
        return;
    // The byte works in reverse: 0 turns the notice on, any other value turns it off.
    get_Instance()->SetNotice(PacketCodec::ReadByte(packet.body) == 0);
}

void SlotBoardMgr::OnCountsMessage(Packet& packet)
{
    PacketReader& body = packet.body;
    if (body.Remaining() < 1)
        return;
    SlotBoardMgr* mgr = get_Instance();
    const uint8_t count = PacketCodec::ReadByte(body);
    // Each entry is 3 bytes, a slot index and a 16-bit count. A message that ends early keeps the
    // entries read so far, and the window is still refreshed.
    for (uint8_t i = 0; i < count && body.Remaining() >= 3; ++i)
    {
        const uint8_t index = PacketCodec::ReadByte(body);
        const uint16_t value = PacketCodec::ReadUInt16(body);
        if (index >= kSlotCount)
            continue;
        // The changed flags follow the entry's position in the message, as window 12 reads them.
        if (i < kSlotCount)
            mgr->changed->Data()[i] = true;
        BoardSlotEntry& slot = mgr->slots->Data()[index];
        slot.counter = value;
        // A slot's first count sets counted and clears the changed flag at the slot's own index.
        // This follows the flag set above, so the clear wins when position and index are the same.
        if (slot.counted == 0)
        {
            slot.counted = 1;
            mgr->changed->Data()[index] = false;
        }
    }
    mgr->OnCountsUpdated();
}

// The board's four messages share kGroup and differ by subtype, while the counts arrive under a
// group of their own. The fetch and action subtypes serve both the request sent and the answer
// handled.
void SlotBoardMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kFetchSubtype, &OnSlotsMessage);
    NetClient::RegisterHandler(kGroup, kActionSubtype, &OnActionResult);
    NetClient::RegisterHandler(kGroup, kNewBoardSubtype, &OnNewBoard);
    NetClient::RegisterHandler(kGroup, kNoticeSubtype, &OnNoticeMessage);
    NetClient::RegisterHandler(kCountsGroup, kCountsSubtype, &OnCountsMessage);
}

void SlotBoardMgr::RegisterClass(Runtime::ClassBuilder<SlotBoardMgr>& builder)
{
    builder.Field("slots", &SlotBoardMgr::slots);
    builder.Field("changed", &SlotBoardMgr::changed);
    builder.Field("clearedOnly", &SlotBoardMgr::clearedOnly);
    builder.Field("shown", &SlotBoardMgr::shown);
    builder.Field("windowOpen", &SlotBoardMgr::windowOpen);
    builder.Field("stale", &SlotBoardMgr::stale);
    builder.Field("pending", &SlotBoardMgr::pending);
    builder.Field("notice", &SlotBoardMgr::notice);
    builder.Field("selectedCategory", &SlotBoardMgr::selectedCategory);
    builder.Field("firstFetch", &SlotBoardMgr::firstFetch);
    builder.Field("actionLabel", &SlotBoardMgr::actionLabel);
    builder.Field("visible", &SlotBoardMgr::visible);
    builder.Field("tokenItems", &SlotBoardMgr::tokenItems);
    builder.Field("windowList", &SlotBoardMgr::windowList);
    builder.Field("countdownTarget", &SlotBoardMgr::countdownTarget);
    builder.Field("details", &SlotBoardMgr::details);
    builder.Field("materialsOfType", &SlotBoardMgr::materialsOfType);
}

// Later calls return at once through the static flag. SlotBoardDone, registered here, is the class
// OnActionResult and OnNewBoard ask Runtime::ClassOf for when they build their callbacks.
void RegisterSlotBoardClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<BoardSlotEntry>(game, "", "BoardSlotEntry");
    Runtime::RegisterClass<SlotBoardDone, System::MulticastDelegate>(game, "", "SlotBoardDone");
    Runtime::RegisterClass<SlotBoardMgr, System::Object>(game, "", "SlotBoardMgr");
    Runtime::RegisterValueType<ProgressRecord>(game, "", "ProgressRecord");
    Runtime::RegisterValueType<ProgressDetail>(game, "", "ProgressDetail");
}
