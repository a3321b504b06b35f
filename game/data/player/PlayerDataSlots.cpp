// PlayerDataMgr: the counter slots, keyed slots, item rows, bag capacity and tier.
#include "game/data/player/PlayerDataMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <algorithm>
#include <string>

// Keeps a player's counters, keyed slots and item rows in tables and reports counter and tier
// changes to listeners. A counter slot with id 0 is free, so adding a counter looks for id 0 here
// and then stores through SetCounterSlot, which records and announces the change. Value-only
// updates bypass that report. Item rows are created on the first write; until then reads act as if
// kItemSlotCount fresh rows existed.
int32_t PlayerDataMgr::FindFreeCounterSlot() const
{
    return FindCounter(0);
}

CounterSlot PlayerDataMgr::GetCounterSlot(int32_t index) const
{
    return index >= 0 && index < kCounterSlotCount ? counterSlots[index] : CounterSlot{};
}

void PlayerDataMgr::SetCounterSlot(int32_t index, uint32_t packed)
{
    if (index < 0 || index >= kCounterSlotCount)
        return;
    CounterSlot& slot = counterSlots[index];
    // The low 16 bits are the id and the high 16 the value: 0x000503E9 stores id 1001 with value
    // 5.
    slot.id = static_cast<uint16_t>(packed);
    slot.value = static_cast<uint16_t>(packed >> 16);
    // Id 0 marks the slot as free, so such a write is neither recorded nor announced.
    if (slot.id == 0)
        return;
    lastCounterChange = CounterChange{slot.id, slot.value, CounterChange::kSet};
    // The listener gets one number: the id in bits 0 to 15, the value in bits 16 to 31 and the
    // kind of change from bit 32.
    if (s_CounterListener != nullptr)
        s_CounterListener((static_cast<uint64_t>(CounterChange::kSet) << 32) | (static_cast<uint64_t>(slot.value) << 16) |
                          slot.id);
}

void PlayerDataMgr::SetCounterValue(int32_t index, uint16_t value)
{
    if (index >= 0 && index < kCounterSlotCount)
        counterSlots[index].value = value;
}

int32_t PlayerDataMgr::AddCounter(uint16_t id, uint16_t value)
{
    // Id 0 would look like a free slot, and a second slot with the same id would make lookups by
    // id ambiguous, so both are refused. A full table also leaves things unchanged.
    if (id == 0 || FindCounter(id) >= 0)
        return 0;
    const int32_t free = FindFreeCounterSlot();
    if (free >= 0)
        SetCounterSlot(free, (static_cast<uint32_t>(value) << 16) | id);
    return 0;
}

void PlayerDataMgr::SetCounterById(uint16_t id, uint16_t value, bool add)
{
    // Without the test for 0, FindCounter would match a free slot and the value would land there.
    const int32_t index = id == 0 ? -1 : FindCounter(id);
    if (index >= 0)
        counterSlots[index].value = value;
    else if (add)
        AddCounter(id, value);
}

void PlayerDataMgr::SetCounterAt(int32_t index, uint16_t id, uint16_t value, bool add)
{
    // A valid index wins and id is then ignored. Otherwise AddCounter decides, and it leaves a
    // counter that already exists at its old value.
    if (index >= 0 && index < kCounterSlotCount)
        counterSlots[index].value = value;
    else if (add)
        AddCounter(id, value);
}

int32_t PlayerDataMgr::ClearCounterById(uint16_t id)
{
    const int32_t index = id == 0 ? -1 : FindCounter(id);
    if (index < 0)
        return -1;
    ClearCounterSlot(index);
    return 0;
}

void PlayerDataMgr::ClearCounterSlot(int32_t index)
{
    if (index < 0 || index >= kCounterSlotCount)
        return;
    // The id is saved before the slot is emptied, because the record and the listener still need
    // it. The listener runs last and finds the slot already free.
    const uint16_t old = counterSlots[index].id;
    lastCounterChange = CounterChange{old, 0, CounterChange::kCleared};
    counterSlots[index] = CounterSlot{};
    if (s_CounterListener != nullptr)
        s_CounterListener(old);
}

void PlayerDataMgr::SetKeyedSlot(int32_t index, KeyedSlot slot)
{
    if (index >= 0 && index < kKeyedSlotCount)
        keyedSlots[index] = slot;
}

KeyedSlot PlayerDataMgr::FindKeyedSlot(uint16_t key) const
{
    for (const KeyedSlot& slot : keyedSlots)
        if (slot.key == key)
            return slot;
    // A blank slot stands for "not found"; HasKeyedSlot gives a plain answer.
    return KeyedSlot{};
}

bool PlayerDataMgr::HasKeyedSlot(uint16_t key) const
{
    return std::any_of(std::begin(keyedSlots), std::end(keyedSlots), [key](const KeyedSlot& s) { return s.key == key; });
}

void PlayerDataMgr::ClearKeyedSlot(int32_t index)
{
    SetKeyedSlot(index, KeyedSlot{});
}

namespace
{
System::ArrayOf<PlayerRowRecord>* NewRows(int32_t count)
{
    System::ArrayOf<PlayerRowRecord>* rows = System::ArrayOf<PlayerRowRecord>::New(count);
    std::fill_n(rows->Data(), count, PlayerRowRecord::NewRow());
    return rows;
}
} // namespace

void PlayerDataMgr::SetBagCapacity(uint16_t capacity)
{
    bagCapacity = capacity;
    const int32_t count = GetBagSlotCount();
    System::ArrayOf<PlayerRowRecord>* resized = NewRows(count);
    // Rows keep their index. Growing from 100 to 120 rows copies 100 and leaves 20 fresh;
    // shrinking drops the rows past the new count.
    if (items != nullptr)
        std::copy_n(items->Data(), std::min(count, items->GetLength()), resized->Data());
    items = resized;
}

int32_t PlayerDataMgr::GetItemRowCount() const
{
    // This must match the size SetItemRow and SetItemOwner allocate, as they check the index
    // against it before the array exists.
    return items == nullptr ? kItemSlotCount : items->GetLength();
}

PlayerRowRecord PlayerDataMgr::GetItemRowAt(int32_t index) const
{
    if (index < 0 || index >= GetItemRowCount())
        return PlayerRowRecord{};
    return items == nullptr ? PlayerRowRecord::NewRow() : items->At(index);
}

void PlayerDataMgr::SetItemRow(int32_t index, const PlayerRowRecord& row)
{
    if (index < 0 || index >= GetItemRowCount())
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("Player data: item row " + std::to_string(index) + " lies outside the " + std::to_string(GetItemRowCount()) +
             " rows; skipped.")
                .c_str()));
        return;
    }
    if (items == nullptr)
        items = NewRows(kItemSlotCount);
    items->At(index) = row;
}

void PlayerDataMgr::ResetItemRow(int32_t index)
{
    // Unlike the other row methods, a bad index throws here instead of being ignored.
    if (index < 0 || index >= GetItemRowCount())
        Runtime::Throw(Runtime::New<System::IndexOutOfRangeException>());
    if (items != nullptr)
        items->At(index) = PlayerRowRecord::NewRow();
}

void PlayerDataMgr::SetItemOwner(int32_t index, uint8_t owner)
{
    if (index < 0 || index >= GetItemRowCount())
        return;
    if (items == nullptr)
        items = NewRows(kItemSlotCount);
    PlayerRowRecord& row = items->At(index);
    // This must run before byteC is overwritten, since it tests the old value. With byteA 3 and
    // byteC 254, a new owner 7 leaves 2 and 7; the test for 0 stops byteA from going below zero.
    if (row.byteA != 0 && row.byteC == 254)
        --row.byteA;
    row.byteC = owner;
}

void PlayerDataMgr::ClearItems()
{
    if (items != nullptr)
        std::fill_n(items->Data(), items->GetLength(), PlayerRowRecord::NewRow());
}

int32_t PlayerDataMgr::CountItems() const
{
    if (items == nullptr)
        return 0;
    return static_cast<int32_t>(
        std::count_if(items->Data(), items->Data() + items->GetLength(), [](const PlayerRowRecord& r) { return r.id != 0; }));
}

void PlayerDataMgr::SetTier(uint8_t value)
{
    const uint8_t before = tier;
    // Stored before the call, so a listener that reads the tier sees the new one. Setting the same
    // value again announces nothing.
    tier = value;
    if (before != value && s_TierListener != nullptr)
        s_TierListener(before, value);
}
