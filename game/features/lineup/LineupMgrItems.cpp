// LineupMgr: the item candidates of the picker and attaching one to the current lineup (4/8); the
// two item slots, their 4/52 cycle and the slots' state from their end times.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"

#include <algorithm>

using CandidateList = System::Collections::Generic::List<LineupItemCandidate>;
using EndTimes = System::Collections::Generic::Dictionary<uint8_t, double>;

namespace
{
// An id of 0 marks an empty row, and a looked-up item with id 0 counts as not found; both are
// rejected before the type is compared.
bool IsAttachable(const PlayerRowRecord& row)
{
    if (row.id == 0)
        return false;
    const ItemRow item = DataMgr::get_Instance()->GetItem(row.id);
    return item.id != 0 && item.type == LineupMgr::kAttachableKind;
}

// The open range of server dates the calendar converts.
constexpr double kFirstServerDate = -657435.0;
constexpr double kLastServerDate = 2958466.0;

// HasInstance is asked first, so the window query runs only when a UIMgr exists.
bool IsVisible(int32_t window)
{
    return UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(window);
}
} // namespace

void LineupMgr::BuildCandidates()
{
    // Each build starts a new list, so the candidates of the previous build never mix with these.
    candidates = Runtime::New<CandidateList>();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The row index is stored as the 16-bit rosterIndex, so the walk stops at 0xFFFF; a larger
    // index would wrap and point to another row.
    for (int32_t i = 0; i < player->GetItemRowCount() && i <= 0xFFFF; ++i)
    {
        const PlayerRowRecord row = player->GetItemRowAt(i);
        if (IsAttachable(row))
            candidates->Add(LineupItemCandidate{static_cast<uint16_t>(i), row});
    }
}

// Matches on the row id alone; unlike BuildCandidates it does not check the item's type.
void LineupMgr::BuildCandidatesForTemplate(uint16_t templateId)
{
    candidates = Runtime::New<CandidateList>();
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < player->GetItemRowCount() && i <= 0xFFFF; ++i)
    {
        const PlayerRowRecord row = player->GetItemRowAt(i);
        if (row.id == templateId)
            candidates->Add(LineupItemCandidate{static_cast<uint16_t>(i), row});
    }
}

// Fills the keys that SortCandidates compares, so it has to run after a build and before the sort.
// The id key is made with the opposite flag from the other three.
void LineupMgr::ComputeSortKeys()
{
    for (int32_t i = 0; i < CandidateCount(); ++i)
    {
        LineupItemCandidate candidate = candidates->Get(i);
        const ItemRow item = DataMgr::get_Instance()->GetItem(candidate.item.id);
        candidate.keys[0] = MakeSortKey(item.grade, false);
        candidate.keys[1] = MakeSortKey(candidate.item.pair[0], false);
        candidate.keys[2] = MakeSortKey(candidate.item.byteD, false);
        candidate.keys[3] = MakeSortKey(candidate.item.id, true);
        candidate.keyCount = LineupItemCandidate::kKeyCount;
        // The loop edits a copy of the entry, so without writing it back the keys would be lost.
        candidates->Set(i, candidate);
    }
}

void LineupMgr::SortCandidates()
{
    // This also covers a list that was never built, since CandidateCount gives 0 for null and the
    // next line dereferences the list.
    if (CandidateCount() < 2)
        return;
    LineupItemCandidate* data = candidates->GetItems()->Data();
    // Sorts in the list's backing array. The end comes from GetCount because the array can be
    // longer than the number of entries in use. The sort is not stable, so candidates with equal
    // keys may change their relative order.
    std::sort(data, data + candidates->GetCount(), [](const LineupItemCandidate& a, const LineupItemCandidate& b) {
        return SortKeyComparer::Compare(a.keys, a.keyCount, b.keys, b.keyCount) < 0;
    });
}

// A null list counts as empty, which lets the look-ups and removals below run before the first
// build.
int32_t LineupMgr::CandidateCount() const
{
    return candidates == nullptr ? 0 : candidates->GetCount();
}

LineupItemCandidate LineupMgr::GetCandidate(int32_t position) const
{
    return position >= 0 && position < CandidateCount() ? candidates->Get(position) : LineupItemCandidate{};
}

LineupItemCandidate LineupMgr::FindCandidate(uint16_t rosterIndex) const
{
    for (int32_t i = 0; i < CandidateCount(); ++i)
        if (candidates->Get(i).rosterIndex == rosterIndex)
            return candidates->Get(i);
    return LineupItemCandidate{};
}

// Gives 0 when nothing matches, the same value as a match at the first position; a caller that
// must tell them apart has to check the candidate itself.
int32_t LineupMgr::IndexOfCandidate(uint16_t rosterIndex) const
{
    for (int32_t i = 0; i < CandidateCount(); ++i)
        if (candidates->Get(i).rosterIndex == rosterIndex)
            return i;
    return 0;
}

void LineupMgr::RemoveCandidateAt(int32_t position)
{
    if (position >= 0 && position < CandidateCount())
        candidates->RemoveAt(position);
}

void LineupMgr::RemoveCandidatesByRosterIndex(uint16_t rosterIndex)
{
    RemoveCandidates(rosterIndex, true);
}

void LineupMgr::RemoveCandidates(uint16_t value, bool byRosterIndex)
{
    // Walks backwards because RemoveAt shifts the later entries down. With matches at 1 and 2, a
    // forward walk would remove 1, move the second match to 1 and go on to 2, missing it.
    for (int32_t i = CandidateCount() - 1; i >= 0; --i)
    {
        const LineupItemCandidate candidate = candidates->Get(i);
        if ((byRosterIndex ? candidate.rosterIndex : candidate.item.id) == value)
            candidates->RemoveAt(i);
    }
}

// The chosen row index is kept because OnItemAttached takes no arguments: it relies on
// pendingItemIndex and currentLineup still holding what was sent here.
void LineupMgr::RequestAttachItem(int32_t position)
{
    pendingItemIndex = GetCandidate(position).rosterIndex;
    PacketCodec::WriteByte(currentLineup);
    PacketCodec::WriteUInt16(pendingItemIndex);
    NetClient::Send(kGroup, kAttachSubtype, true);
}

// Releases the row attached before, then marks the pending one. The order matters when both are
// the same row: it is cleared first and set last, so it ends up attached.
void LineupMgr::OnItemAttached()
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    BagMgr* bag = BagMgr::get_Instance();
    const int32_t previous = player->GetFormationValue(currentLineup);
    // A negative formation value means that no item was attached, so there is no row to release.
    if (previous >= 0)
    {
        PlayerRowRecord row = player->GetItemRowAt(previous);
        row.byteC = kNoLineup;
        player->SetItemRow(previous, row);
        bag->RefreshItemEntry(row, previous);
    }
    player->SetFormationValue(currentLineup, pendingItemIndex);
    PlayerRowRecord row = player->GetItemRowAt(pendingItemIndex);
    row.byteC = currentLineup;
    player->SetItemRow(pendingItemIndex, row);
    bag->RefreshItemEntry(row, pendingItemIndex);
    // Rows, formation value and bag entries are already updated here, so the refresh, the redraw
    // listeners and the recalculation work from the new attachment.
    RefreshLineupItems();
    changes.Fire(FormationChange{FormationChange::Kind::Redraw});
    RecalculateLineup();
}

ItemSlotRecord LineupMgr::GetItemSlot(int32_t slot) const
{
    return slot >= 0 && slot < kItemSlotCount ? itemSlots[slot] : ItemSlotRecord{};
}

void LineupMgr::SetItemSlot(int32_t slot, const ItemSlotRecord& record)
{
    if (slot >= 0 && slot < kItemSlotCount)
        itemSlots[slot] = record;
}

void LineupMgr::SetItemSlotState(int32_t slot, uint8_t state)
{
    if (slot >= 0 && slot < kItemSlotCount)
        itemSlots[slot].state = state;
}

// Resets only the item id and the state; the other fields of each slot, rosterIndex among them,
// keep their values.
void LineupMgr::ClearItemSlots()
{
    for (ItemSlotRecord& slot : itemSlots)
    {
        slot.item.id = kNoItemId;
        slot.state = kEmptySlot;
    }
}

void LineupMgr::AssignCandidateToSelectedSlot(uint16_t rosterIndex)
{
    // kNoItemId in place of a row index empties the selected slot; no change event is fired for
    // it.
    if (rosterIndex == kNoItemId)
    {
        itemSlots[selectedSlot].item.id = kNoItemId;
        return;
    }
    // Another slot holding the row loses it, and window 28 (when loaded) shows that.
    for (int32_t i = 0; i < kItemSlotCount; ++i)
    {
        if (i == selectedSlot || itemSlots[i].rosterIndex != rosterIndex)
            continue;
        itemSlots[i].item.id = kNoItemId;
        itemSlotChanges.Fire(LineupItemSlotChange{static_cast<uint8_t>(i)});
    }
    // If the row is not among the candidates, FindCandidate returns a default entry and the
    // selected slot takes that.
    const LineupItemCandidate candidate = FindCandidate(rosterIndex);
    itemSlots[selectedSlot].item = candidate.item;
    itemSlots[selectedSlot].rosterIndex = candidate.rosterIndex;
}

void LineupMgr::RequestSlots()
{
    // Every slot is marked pending before the first request goes out, because OnSlotReply hands
    // its record to a slot that is still pending.
    for (int32_t i = 0; i < kItemSlotCount; ++i)
    {
        slotPending[i] = true;
        slotContent[i] = kEmptySlot;
    }
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteSByte(2);
    NetClient::Send(kGroup, kSlotsSubtype, true);
    PacketCodec::WriteSByte(2);
    PacketCodec::WriteSByte(2);
    NetClient::Send(kGroup, kSlotsSubtype, true);
}

// The reply names no slot, so it goes to the first one still pending, and replies are therefore
// matched by order. The first reply fills slot 0 and returns false; the second fills slot 1,
// starts the end-time request and returns true.
bool LineupMgr::OnSlotReply(uint8_t content, const ItemSlotRecord& record)
{
    for (int32_t i = 0; i < kItemSlotCount; ++i)
    {
        if (!slotPending[i])
            continue;
        slotContent[i] = content;
        slotPending[i] = false;
        itemSlots[i] = record;
        break;
    }
    for (bool pending : slotPending)
        if (pending)
            return false;
    // The end times are requested for all slots at once, only after the last pending flag is gone;
    // the answer arrives in OnSlotEndTimes.
    auto* keys = System::ArrayOf<uint8_t>::New(kItemSlotCount);
    for (int32_t i = 0; i < kItemSlotCount; ++i)
        keys->Data()[i] = slotRequestKinds[i];
    PlayerVarMgr::get_Instance()->RequestManyOf4_130(
        keys, static_cast<DoubleVarCallback*>(
                  System::Delegate::Of<&LineupMgr::OnSlotEndTimes>(Runtime::ClassOf<DoubleVarCallback>(), this)));
    return true;
}

// Reduces the entries to plain values by key. A key without an entry is left out, and a null
// dictionary stays null, which ComputeSlotsState treats as no end times.
void LineupMgr::OnSlotEndTimes(bool success, System::Collections::Generic::Dictionary<uint8_t, DoubleVarEntry>* values)
{
    EndTimes* endTimes = nullptr;
    if (values != nullptr)
    {
        endTimes = Runtime::New<EndTimes>();
        for (uint8_t key : slotRequestKinds)
        {
            DoubleVarEntry entry{};
            if (values->TryGetValue(key, entry))
                endTimes->Set(key, entry.value);
        }
    }
    UpdateSlotsState(success, endTimes);
}

// Returns 2 when a slot's end time is less than two seconds away or past, otherwise 1 when a slot
// has content, otherwise 0. With 1.5 seconds left the result is 2; with 10 seconds left the loop
// goes on to the next slot.
uint8_t LineupMgr::ComputeSlotsState(EndTimes* endTimes)
{
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    const int32_t count = endTimes == nullptr ? 0 : std::min(endTimes->GetCount(), kItemSlotCount);
    for (int32_t i = 0; i < count; ++i)
    {
        double value = 0;
        if (!endTimes->TryGetValue(slotRequestKinds[i], value) || value == 0)
            continue;
        // A server date outside the calendar (or not a number) is no end time.
        if (!(value > kFirstServerDate && value < kLastServerDate))
            continue;
        // The end and the remaining time are members, so after the loop they describe the last
        // valid slot examined, or the one that caused the early return.
        slotEndTime = DataMgr::ToLocalDateTime(value);
        slotRemaining = System::TimeSpan::FromTicks(slotEndTime.GetTicks() - now.GetTicks());
        if (slotRemaining < System::TimeSpan::FromSeconds(2))
            return 2;
    }
    for (uint8_t content : slotContent)
        if (content != kEmptySlot)
            return 1;
    return 0;
}

// A failed request changes nothing: the previous state and both flags stay.
void LineupMgr::UpdateSlotsState(bool success, EndTimes* endTimes)
{
    if (!success)
        return;
    const uint8_t state = ComputeSlotsState(endTimes);
    hudFlagHold = false;
    // Listeners get the new state inside the event; slotsState still holds the old one while they
    // run, as it is assigned at the end.
    changes.Fire(FormationChange{FormationChange::Kind::SlotsState, state});
    // hudFlag is raised only while it is unset, so repeated updates in state 2 do not set the hold
    // again. The level must be above kHudLevel, not equal to it.
    if (IsVisible(kMainScreenWindow) && state == 2 && !hudFlag && PlayerDataMgr::get_Instance()->GetMainLevel() > kHudLevel)
    {
        hudFlagHold = true;
        hudFlag = true;
    }
    slotsState = state;
}
