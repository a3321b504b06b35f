// PlayerDataMgr: the nibble table, the small table, the progress bits, the flag bits by number,
// stage stars and the periodic and full resets.
#include "game/data/player/PlayerDataMgr.h"

#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace
{
// Bit numbers start at 1 and run upwards from the lowest bit of byte 0: n = 10 gives byte 9 / 8 =
// 1 and mask 1 << 1 = 0x02. A number below 1 or past the array reads as false.
bool TestBit(const uint8_t* bytes, int32_t length, int32_t n)
{
    if (n < 1 || (n - 1) / 8 >= length)
        return false;
    return (bytes[(n - 1) / 8] & (1u << ((n - 1) % 8))) != 0;
}

void ChangeBit(uint8_t* bytes, int32_t length, int32_t n, bool set)
{
    if (n < 1 || (n - 1) / 8 >= length)
        return;
    const uint8_t mask = static_cast<uint8_t>(1u << ((n - 1) % 8));
    uint8_t& byte = bytes[(n - 1) / 8];
    byte = set ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}
} // namespace

void PlayerDataMgr::SetNibbleByte(int32_t index, uint8_t value)
{
    if (index >= 0 && index < kNibbleTableSize)
        nibbleTable[index] = value;
}

void PlayerDataMgr::LoadNibbleBytes(const uint8_t* bytes, int32_t count)
{
    // A null source changes nothing, and a short one leaves the entries from count onwards at
    // their old values.
    for (int32_t i = 0; bytes != nullptr && i < count && i < kNibbleTableSize; ++i)
        nibbleTable[i] = bytes[i];
}

void PlayerDataMgr::ClearNibbleTable()
{
    std::memset(nibbleTable, 0, sizeof nibbleTable);
}

void PlayerDataMgr::LoadSmallTable(const uint8_t* source, int32_t sourceLength, int32_t start)
{
    // The copy is all or nothing: with fewer than kSmallTableSize bytes after start, the old table
    // stays whole.
    if (source == nullptr || start < 0 || sourceLength - start < kSmallTableSize)
        return;
    std::memcpy(smallTable, source + start, kSmallTableSize);
}

bool PlayerDataMgr::StoreSmallTableByte(int32_t index, uint8_t value)
{
    if (index < 0 || index >= kSmallTableSize)
        return false;
    smallTable[index] = value;
    return true;
}

uint8_t PlayerDataMgr::GetSmallTableByte(int32_t index) const
{
    return index >= 0 && index < kSmallTableSize ? smallTable[index] : 0;
}

uint8_t PlayerDataMgr::ReadSmallTableNibble(int32_t n) const
{
    // Nibbles are numbered from 1, two to a byte. The 255 marks a bad number, as a real nibble is
    // at most 15.
    if (n < 1 || n > 2 * kSmallTableSize)
        return 255;
    const uint8_t byte = smallTable[(n - 1) / 2];
    // Odd numbers take the low half and even ones the high half: a first byte of 0xA3 gives 3 for
    // n = 1 and 10 for n = 2.
    return n % 2 == 1 ? byte & 0x0F : byte >> 4;
}

void PlayerDataMgr::SetProgressBit(int32_t mode, int32_t n)
{
    // Mode 1 sets the bit, mode 2 clears it, and other modes change nothing.
    if (mode == 1 || mode == 2)
        ChangeBit(progressBits, kProgressBytes, n, mode == 1);
}

void PlayerDataMgr::SetProgressByte(int32_t index, uint8_t value)
{
    if (index >= 0 && index < kProgressBytes)
        progressBits[index] = value;
}

uint8_t PlayerDataMgr::GetProgressByte(int32_t index) const
{
    return index >= 0 && index < kProgressBytes ? progressBits[index] : 0;
}

void PlayerDataMgr::SetFlagSet2(System::ArrayOf<uint8_t>* bytes)
{
    // Clearing first makes this a full replacement: bits past a short array end up 0, and a null
    // array clears them all.
    std::memset(progressBits, 0, sizeof progressBits);
    if (bytes != nullptr)
        std::memcpy(progressBits, bytes->Data(), static_cast<size_t>(std::min(bytes->GetLength(), kProgressBytes)));
}

bool PlayerDataMgr::IsProgressFlagSet(int32_t n) const
{
    return TestBit(progressBits, kProgressBytes, n);
}

int32_t PlayerDataMgr::CountProgressFlags() const
{
    int32_t count = 0;
    for (uint8_t byte : progressBits)
        count += __builtin_popcount(byte);
    return count;
}

void PlayerDataMgr::SetFlag(int32_t n, bool set)
{
    if (n < 1 || (n - 1) / 8 >= kFlagTableSize)
        return;
    // The range check above keeps this narrowing exact. Flag 7001 gives index 7000 / 8 = 875 and
    // mask 0x01.
    const uint16_t index = static_cast<uint16_t>((n - 1) / 8);
    const uint8_t mask = static_cast<uint8_t>(1u << ((n - 1) % 8));
    const uint8_t byte = GetFlagByte(index);
    SetFlagByte(index, set ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask));
}

void PlayerDataMgr::ResetPeriodicProgress(bool weekly, bool longer)
{
    // Both tables are emptied on each call, whichever arguments are set.
    std::memset(smallTable, 0, sizeof smallTable);
    ClearNibbleTable();
    const auto clear = [this](int32_t firstFlag, int32_t lastFlag, uint16_t firstId, uint16_t lastId) {
        for (int32_t n = firstFlag; n <= lastFlag; ++n)
            SetFlag(n, false);
        // Matching slots are emptied directly, so neither s_CounterListener nor lastCounterChange
        // hears of it, unlike with ClearCounterSlot. Both ends of the id range are included.
        for (CounterSlot& slot : counterSlots)
            if (slot.id >= firstId && slot.id <= lastId)
                slot = CounterSlot{};
    };
    clear(7001, 7900, 1001, 2000);
    if (weekly)
        clear(8001, 8100, 2001, 2950);
    if (longer)
        clear(7901, 8000, 2951, 3000);
}

void PlayerDataMgr::SetStageStars(uint32_t key, uint8_t stars, uint8_t maxStars)
{
    if (stageStars == nullptr)
        stageStars = Runtime::New<System::Collections::Generic::Dictionary<uint32_t, uint16_t>>();
    // The low byte holds the stars reached and the high byte the maximum: 2 of 3 is stored as
    // 0x0302.
    stageStars->Set(key, static_cast<uint16_t>(stars | (maxStars << 8)));
}

bool PlayerDataMgr::UpdateStageStars(uint32_t key, uint8_t stars)
{
    uint16_t entry = 0;
    if (stageStars == nullptr || !stageStars->TryGetValue(key, entry))
        return false;
    // The mask keeps the maximum: 0x0302 with 3 new stars becomes 0x0303. A key without an entry
    // is refused above, since its maximum is unknown here.
    stageStars->Set(key, static_cast<uint16_t>((entry & 0xFF00u) | stars));
    return true;
}

uint16_t PlayerDataMgr::GetStageStars(uint32_t key) const
{
    // A missing key reads as 0, so callers that must tell it from a stored entry use
    // HasStageStars.
    uint16_t entry = 0;
    if (stageStars != nullptr)
        stageStars->TryGetValue(key, entry);
    return entry;
}

bool PlayerDataMgr::HasStageStars(uint32_t key) const
{
    uint16_t entry = 0;
    return stageStars != nullptr && stageStars->TryGetValue(key, entry);
}

void PlayerDataMgr::ResetStageStars()
{
    if (stageStars == nullptr)
        return;
    // The loop walks a key array rather than the dictionary it writes to. Entries and their
    // maximum stay; the stars drop to 0.
    System::ArrayOf<uint32_t>* keys = stageStars->GetKeys();
    for (int32_t i = 0; i < keys->GetLength(); ++i)
        UpdateStageStars(keys->At(i), 0);
}

void PlayerDataMgr::ResetForReload()
{
    byteE = 0;
    ClearNibbleTable();
    ClearFlags();
    std::fill(std::begin(counterSlots), std::end(counterSlots), CounterSlot{});
    std::fill(std::begin(keyedSlots), std::end(keyedSlots), KeyedSlot{});
    ResetStageStars();
    ClearItems();
    ResetStatusSlots();
    // While this is false, RecomputeAllUnits, RecomputeFormationUnits and RecomputeAndReportPower
    // return at once, so no bulk pass runs on the emptied data.
    ready = false;
    AllocateUnitStats();
}

void PlayerDataMgr::EndStatusSlot(int32_t slot)
{
    if (slot < 0 || slot >= kStatusSlotCount)
        return;
    EffectSlot& effect = statusSlots[slot];
    // Kinds 14 and 2 lose just the value they contribute to SumEffectValues and keep their slot;
    // another kind resets the whole set of slots.
    if (effect.effectKind == 14)
        effect.minusValue = 0;
    else if (effect.effectKind == 2)
        effect.plusValue = 0;
    else
        ResetStatusSlots();
}

void PlayerDataMgr::StoreStatusSlot(int32_t slot, const EffectSlot& effect)
{
    if (slot >= 0 && slot < kStatusSlotCount)
        statusSlots[slot] = effect;
}

EffectSlot PlayerDataMgr::GetStatusSlot(int32_t slot) const
{
    return slot >= 0 && slot < kStatusSlotCount ? statusSlots[slot] : EffectSlot{};
}

void PlayerDataMgr::ResetStatusSlots()
{
    std::fill(std::begin(statusSlots), std::end(statusSlots), EffectSlot{});
}

// Appends to statusList without emptying it, so several kinds can be gathered in turn. The caller
// must zero statusListCount first; matches beyond the capacity are dropped.
void PlayerDataMgr::CollectEffects(uint8_t kind)
{
    for (const EffectSlot& effect : statusSlots)
        if (effect.effectKind == kind && statusListCount < kStatusListCapacity)
            statusList[statusListCount++] = effect;
}

int32_t PlayerDataMgr::SumEffectValues(int32_t purpose)
{
    // Reset before the purpose check, so a purpose other than 32 also leaves an empty list behind.
    statusListCount = 0;
    if (purpose != 32)
        return 0;
    CollectEffects(2);
    CollectEffects(14);
    // Sums wrap at 32 bits.
    uint32_t plus = 0;
    uint32_t minus = 0;
    for (int32_t i = 0; i < statusListCount; ++i)
    {
        plus += static_cast<uint32_t>(statusList[i].plusValue);
        minus += static_cast<uint32_t>(statusList[i].minusValue);
    }
    // The cast turns a wrapped difference back into a negative number: plus 100 and minus 150 give
    // 0xFFFFFFCE, which is -50.
    return static_cast<int32_t>(plus - minus);
}
