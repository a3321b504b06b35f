// PlayerDataMgr: the player's own state as the game server reports it, a plain singleton
// (Singleton<PlayerDataMgr>). Built so far: the name, grade, group and id of the player, the
// feature switches, the voice-variant flag, the keyed value list, the flag table (one byte per flag index), the
// entry table (SlotEntry by a byte index), the base record and the two header values of the
// login, the player's entry array (PlayerEntry by a byte index), the counters (32-bit values by
// number), the row list (each row's id and its six-byte mark array) and the periodic reset of
// counters and rows, with the accessors the game's helpers read. The rows' derived values come
// with the row records of the rows' messages: the row refreshes count their runs so far.
// The network handlers fill it; everything else reads. Main thread only.
#pragma once

#include "game/data/records/BattleUnitState.h"
#include "game/framework/Singleton.h"
#include "game/data/player/PlayerBaseRecord.h"
#include "game/data/player/PlayerEntry.h"
#include "game/data/player/PlayerRow.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/player/PlayerSlots.h"
#include "game/data/player/ProfileInfo.h"
#include "game/data/player/SlotEntry.h"
#include "game/data/player/UnitAttributes.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

// One row of the player's row list as the periodic reset (by id) and the login's mark reset see
// it: its id and its mark array (kRowMarkCount bytes). The player's slot rows, the records the
// row messages carry (`PlayerEntryRecord`), come with those messages.
// The battle random numbers' generator state, in the order the start-battle reply stores it.
struct BattleSeedState
{
    uint8_t tableIndex;
    uint8_t position;
    uint8_t step;
};

// The player's saved login: the newest saved account's kind, account and password (the
// password is never logged or shown).
// A placement of the player by the server: the scene it was made in, the message's flag byte and
// 16-bit value, and the position.
struct ScenePlaceRecord
{
    uint16_t sceneId;
    uint8_t flag;
    uint16_t value;
    float x;
    float z;
};

struct SavedLoginRecord
{
    uint8_t kind;
    System::String* account;
    System::String* password;
};

struct PlayerListRow
{
    uint16_t id;
    System::ArrayOf<uint8_t>* marks;

    bool Equals(const PlayerListRow& other) const { return id == other.id && marks == other.marks; }
    static void RegisterClass(Runtime::ClassBuilder<PlayerListRow>& builder);
};

class PlayerDataMgr final : public Singleton<PlayerDataMgr>
{
public:
    // A new profile and 8 zero short bytes; the rest clear, the map 0.
    PlayerDataMgr();

    // The player's level: the level of unit row 0, the main unit (GetMainLevel); 0 while the
    // unit rows are empty.
    uint16_t GetLevel() const { return GetMainLevel(); }
    // The player's second level value (features compare it with minimum levels): the tier byte,
    // the privilege level the server sets with 4/101 kind 101. Then the value the shop adds to a
    // price before its bonus amount; 0 until the player data sets it.
    uint16_t GetSecondLevel() const { return tier; }
    int32_t GetBonusBase() const { return bonusBase; }
    void SetBonusBase(int32_t value) { bonusBase = value; }
    System::String* GetName() const { return name; }
    // Stored cleaned of the fixed-text padding (the empty text for null).
    void SetName(System::String* value);
    // The player's two texts (the empty text until the server sends them).
    System::String* GetTextA() const;
    System::String* GetTextB() const;
    void SetTexts(System::String* a, System::String* b)
    {
        textA = a;
        textB = b;
    }
    // The profile: a new one until RefreshProfile takes the profile manager's. Its fields raise
    // the null-reference error while it is null.
    ProfileInfo* GetProfile() const { return profile; }
    int32_t GetProfileId() const;
    System::String* GetProfileText1() const;
    System::String* GetProfileText2() const;
    // Profile = the installed source's profile (the profile manager installs it; none: kept).
    ProfileInfo* RefreshProfile();
    static void SetProfileSource(ProfileInfo* (*source)()) { s_ProfileSource = source; }
    // ProfileText1 contains the staff marker.
    static constexpr char kProfileMarker[] = "[GM]";
    bool HasProfileMarker() const;
    // The eight short bytes (replaced whole).
    static constexpr int32_t kShortByteCount = 8;
    System::ArrayOf<uint8_t>* GetShortBytes() const { return shortBytes; }
    void SetShortBytes(System::ArrayOf<uint8_t>* bytes) { shortBytes = bytes; }
    int32_t GetValueF() const { return valueF; }
    void SetValueF(int32_t value) { valueF = value; }
    uint16_t GetWordD() const { return wordD; }
    // The key of the player's entry in the data manager's keyed name list, and two more keys.
    uint16_t GetNameKey() const { return nameKey; }
    void SetNameKey(uint16_t value) { nameKey = value; }
    uint16_t GetKeyB() const { return keyB; }
    void SetKeyB(uint16_t value) { keyB = value; }
    uint16_t GetKeyC() const { return keyC; }
    void SetKeyC(uint16_t value) { keyC = value; }
    // The amount of resource kind 44.
    uint32_t GetResource44() const { return GetResourceAmount(44); }
    void SetResource44(uint32_t value) { SetResourceAmount(44, value); }
    // The player's own category value (the lineup's second-category count adds the player for it)
    // and the two progress values the entry upgrades pay from (0 until the server sends them).
    uint8_t GetPlayerCategory() const { return playerCategory; }
    void SetPlayerCategory(uint8_t value) { playerCategory = value; }
    uint32_t GetProgressValue() const { return progressValue; }
    void SetProgressValue(uint32_t value) { progressValue = value; }
    uint32_t GetSecondProgressValue() const { return secondProgressValue; }
    void SetSecondProgressValue(uint32_t value) { secondProgressValue = value; }
    uint8_t GetGroupByte() const { return groupByte; }
    void SetGroupByte(uint8_t value) { groupByte = value; }
    // One flag bit per feature (1-based positions); null until the server sends it.
    System::ArrayOf<uint8_t>* GetFeatureFlags() const { return featureFlags; }
    void SetFeatureFlags(System::ArrayOf<uint8_t>* flags) { featureFlags = flags; }

    // The player's grade: the base record's first byte after the name, the class value window
    // 14 names (GetAttributeA reads the same byte).
    uint8_t GetGrade() const { return baseRecord.byte1; }
    uint16_t GetGroupNumber() const { return groupNumber; }
    void SetGroupNumber(uint16_t value) { groupNumber = value; }
    int32_t GetPlayerId() const { return playerId; }
    void SetPlayerId(int32_t value) { playerId = value; }
    // The map the player stands on; 0 until the scene manager sets it.
    uint16_t GetMapId() const { return mapId; }
    void SetMapId(uint16_t value) { mapId = value; }
    // The player's status in the current scene; a scene entry (2/1) sets it back to 0.
    uint8_t GetSceneStatus() const { return sceneStatus; }
    void SetSceneStatus(uint8_t value) { sceneStatus = value; }
    // Where the player stands as last reported to the server.
    void SetPosition(float x, float y, float z)
    {
        positionX = x;
        positionY = y;
        positionZ = z;
    }
    float GetPositionX() const { return positionX; }
    float GetPositionY() const { return positionY; }
    float GetPositionZ() const { return positionZ; }
    // Set once the travel's continuation after a scene load has run; cleared on entering a map.
    bool GetArrivalHandled() const { return arrivalHandled; }
    void SetArrivalHandled(bool value) { arrivalHandled = value; }
    // Set while the server repositions the player (no position reports then).
    bool GetPositionHold() const { return positionHold; }
    void SetPositionHold(bool value) { positionHold = value; }
    // The player's state flags (flag 1, the lowest bit, blocks random encounters).
    static constexpr uint32_t kNoEncounterFlag = 1;
    uint32_t GetStateFlags() const { return stateFlags; }
    void SetStateFlags(uint32_t value) { stateFlags = value; }
    // Set while a move request (2/6) is outstanding.
    bool GetMovePending() const { return movePending; }
    void SetMovePending(bool value) { movePending = value; }
    // The parameters a stage challenge hands over for the next battle (a, b, c, d, x, y as given).
    struct PendingBattle
    {
        int32_t a = 0;
        uint16_t b = 0;
        uint16_t c = 0;
        int32_t d = 0;
        float x = 0.0f;
        float y = 0.0f;
    };
    void SetPendingBattle(int32_t a, uint16_t b, uint16_t c, int32_t d, float x, float y)
    {
        pendingBattleA = a;
        pendingBattleB = b;
        pendingBattleC = c;
        pendingBattleD = d;
        pendingBattleX = x;
        pendingBattleY = y;
    }
    PendingBattle GetPendingBattle() const
    {
        return {pendingBattleA, pendingBattleB, pendingBattleC, pendingBattleD, pendingBattleX, pendingBattleY};
    }
    // The pending-state byte: while it is not 0 the player is not free to move.
    uint8_t GetPendingState() const { return pendingState; }
    void SetPendingState(uint8_t value) { pendingState = value; }
    // The movement bonus (attribute 32) and the second speed bonus, in percent: the main actor
    // walks at (their sum / 100 + 1) x 8 units a second, clamped to 4-12.
    int32_t GetMoveBonus() const { return moveBonus; }
    void SetMoveBonus(int32_t value) { moveBonus = value; }
    int32_t GetSecondSpeedBonus() const { return secondSpeedBonus; }
    void SetSecondSpeedBonus(int32_t value) { secondSpeedBonus = value; }
    // The facing the main actor is turned to when it arrives, in whole degrees.
    int32_t GetFacing() const { return facing; }
    void SetFacing(int32_t value) { facing = value; }
    // The last placement of the main actor the server asked with its flag set (message 2/16).
    const ScenePlaceRecord& GetPlaceRecord() const { return placeRecord; }
    void SetPlaceRecord(const ScenePlaceRecord& record) { placeRecord = record; }
    // The player's number as the server knows it (the id's 32 bits).
    uint32_t GetPlayerNumber() const { return static_cast<uint32_t>(playerId); }
    // The player's legion, 0 when none.
    uint16_t GetLegionId() const { return legionId; }
    void SetLegionId(uint16_t id) { legionId = id; }
    // The player's rank in the legion (0 leads), as the membership push names it.
    uint8_t GetLegionRank() const { return legionRank; }
    void SetLegionRank(uint8_t rank) { legionRank = rank; }
    // The value the server pushes with its byte (10/25; the gain message shows its change) and
    // the 16-bit value pushed alone (10/26); both 0 until the server sends them.
    int32_t GetGainValue() const { return gainValue; }
    uint8_t GetGainByte() const { return gainByte; }
    void SetGainValue(int32_t value, uint8_t byte)
    {
        gainValue = value;
        gainByte = byte;
    }
    uint16_t GetPushedShortValue() const { return pushedShortValue; }
    void SetPushedShortValue(uint16_t value) { pushedShortValue = value; }
    // The default address (host and port) of the voice file server, until the server names one;
    // empty when the settings give none.
    System::String* GetVoiceAddress() const { return voiceAddress; }
    void SetVoiceAddress(System::String* address) { voiceAddress = address; }
    // The id of the game server the player chose (a server-list row id; 0 before any).
    uint16_t GetSelectedServer() const { return selectedServer; }
    void SetSelectedServer(uint16_t value) { selectedServer = value; }
    // The name of the selected server in the server list; the empty text when the list does not
    // hold it.
    System::String* GetServerName() const;
    // Set: the alternative voice lines of texts play.
    uint8_t GetVoiceFlag() const { return voiceFlag; }
    void SetVoiceFlag(uint8_t value) { voiceFlag = value; }
    // The byte that chooses between the two sets of the player's portraits (0 the first).
    uint8_t GetPortraitFlag() const { return portraitFlag; }
    void SetPortraitFlag(uint8_t value) { portraitFlag = value; }

    // The keyed value list: 32-bit entries, the key in the low 16 bits and the value in the high
    // 16. The entry of a key (the first one listed), 0 when the key is absent.
    uint32_t GetKeyedValue(uint16_t key) const;
    // Replaces the entry of the key, or lists a new one.
    void SetKeyedValue(uint16_t key, uint16_t value);

    // The flag table: kFlagTableSize bytes, all 0 until set.
    static constexpr int32_t kFlagTableSize = 1024;
    // The entry table: one entry per byte index.
    static constexpr int32_t kEntryTableSize = 256;

    // Stores the byte when the index is inside the flag table; else nothing.
    void SetFlagByte(uint16_t index, uint8_t value);
    // 0 outside the table.
    uint8_t GetFlagByte(uint16_t index) const;
    // Every byte of the flag table to 0.
    void ClearFlags();
    // Flag n (from 1): bit (n - 1) mod 8 of flag-table byte (n - 1) / 8; false below 1, beyond
    // the table or before any flag byte.
    bool IsFlagSet(int32_t n) const { return IsBitSet(flagTable, n); }
    // The second flag set is the progress bits (kProgressBytes bytes): SetFlagSet2 copies a whole
    // array into them (what does not fit is dropped, a null array clears them). The third flag
    // set is a whole byte array (null until the server sends it); both read as IsFlagSet reads
    // the first: false below 1 or beyond the bytes.
    void SetFlagSet2(System::ArrayOf<uint8_t>* bytes);
    void SetFlagSet3(System::ArrayOf<uint8_t>* bytes) { flagSet3 = bytes; }
    bool IsFlagSet2(int32_t n) const { return IsProgressFlagSet(n); }
    bool IsFlagSet3(int32_t n) const { return IsBitSet(flagSet3, n); }
    static bool IsBitSet(const System::ArrayOf<uint8_t>* bytes, int32_t n)
    {
        if (bytes == nullptr || n < 1 || (n - 1) / 8 >= bytes->GetLength())
            return false;
        return (bytes->Data()[(n - 1) / 8] & (1u << ((n - 1) % 8))) != 0;
    }

    // The player's two attribute bytes: the adjacent first and second bytes of the base record
    // (the first is the player's class, whose text window 14 shows).
    uint8_t GetAttributeA() const { return baseRecord.byte1; }
    uint8_t GetAttributeB() const { return baseRecord.byte2; }
    // The player's byte A, the scripts' and the used-up purchase offers' name of the tier byte
    // (the privilege level of 4/101 kind 101).
    uint8_t GetByteA() const { return tier; }
    // The player's ten slots, each a 16-bit entry (65535 = empty, the value of an unset slot);
    // indices outside 0-9 read empty and store nothing.
    static constexpr int32_t kSlotCount = 10;
    static constexpr uint16_t kEmptySlot = 65535;
    uint16_t GetSlot(int32_t index) const;
    void SetSlot(int32_t index, uint16_t value);
    // The interaction restriction: while it is on, touching scene objects starts only the
    // script of the allowed target (its owner id).
    void SetInteractionRestriction(bool on, int32_t allowedOwnerId)
    {
        interactionRestricted = on;
        allowedInteraction = allowedOwnerId;
    }
    bool IsInteractionRestricted() const { return interactionRestricted; }
    int32_t GetAllowedInteraction() const { return allowedInteraction; }
    // The player's current amount of each resource kind (0 until set).
    uint32_t GetResourceAmount(uint8_t kind) const;
    // The currency window 13's slot page shows in its header (resource 1, which buys a slot).
    uint32_t GetHeaderAmount() const { return GetResourceAmount(1); }
    void SetResourceAmount(uint8_t kind, uint32_t amount);

    // Counters by number; 0 for a counter never set.
    int32_t GetCounter(int32_t number) const;
    void SetCounter(int32_t number, int32_t value);
    // Forgets the counters numbered first to last (both included).
    void ClearCounters(int32_t first, int32_t last);

    static constexpr int32_t kRowMarkCount = 6;
    // Appends the row, or replaces the row of the same id; a null mark array becomes zeros.
    void PutRow(PlayerListRow row);
    int32_t GetRowCount() const;
    // The row at the index in list order; a zero row (no marks) outside the list.
    PlayerListRow GetRowAt(int32_t index) const;
    bool HasRow(uint16_t id) const;
    // Drops the rows whose ids lie in first to last (both included).
    void RemoveRows(int32_t first, int32_t last);
    // Every row of the list gets a fresh mark array of zeros.
    void ResetRowMarks();
    void RefreshRows() { ++rowRefreshes; }
    void RefreshRowEffects() { ++rowEffectRefreshes; }
    int32_t GetRowRefreshCount() const { return rowRefreshes; }
    int32_t GetRowEffectRefreshCount() const { return rowEffectRefreshes; }

    // The player's periodic state: ResetPeriodicProgress (a weekly, b long), and the same ranges
    // of the numbered counters and the row list: always counters 7001-7900 and rows 1001-2000;
    // with a also counters 8001-8100 and rows 2001-2950; with b also counters 7901-8000 and rows
    // 2951-3000. Then the installed follow-up (the feature managers' part of the reset) runs with b.
    void ApplyPeriodicReset(bool a, bool b);
    // Null: none.
    static void SetPeriodicResetFollowUp(void (*followUp)(bool b)) { s_ResetFollowUp = followUp; }

    // Stores the entry when the index is valid; an entry whose first value is not 0 also
    // becomes the last changed slot.
    void SetEntry(uint8_t index, SlotEntry entry);
    // A zero entry outside the table or before any entry.
    SlotEntry GetEntry(uint8_t index) const;
    // The index of the last changed slot; -1 before any.
    int32_t GetLastChangedSlot() const { return lastChangedSlot; }

    // The player's entry array (kPlayerEntryCount entries, one per byte index, all zero until
    // set); the event scripts' replies set and clear its elements.
    static constexpr int32_t kPlayerEntryCount = 256;
    void SetPlayerEntry(uint8_t index, PlayerEntry entry);
    void ClearPlayerEntry(uint8_t index) { SetPlayerEntry(index, PlayerEntry{}); }
    PlayerEntry GetPlayerEntry(uint8_t index) const;

    // The player's base record of the login (a cleared record before it).
    const PlayerBaseRecord& GetBaseRecord() const { return baseRecord; }
    // Copies the record, its name and second text cleaned of the fixed-text padding; the player's
    // id and name become the record's.
    void SetBaseRecord(const PlayerBaseRecord& record);

    uint16_t GetHeaderValue1() const { return headerValue1; }
    void SetHeaderValue1(uint16_t value) { headerValue1 = value; }
    uint16_t GetHeaderValue2() const { return headerValue2; }
    void SetHeaderValue2(uint16_t value) { headerValue2 = value; }

    // --- The player's small tables: counter slots, keyed slots, item rows and the bag. ---
    static constexpr int32_t kCounterSlotCount = 100;
    static constexpr int32_t kKeyedSlotCount = 20;
    // The item rows of a fresh manager, and the bag slots every bag has beyond its capacity.
    static constexpr int32_t kItemSlotCount = 72;
    static constexpr int32_t kBaseBagSlots = 12;

    // The index of the first slot holding the id; -1 when none.
    int32_t FindCounter(uint16_t id) const
    {
        for (int32_t i = 0; i < kCounterSlotCount; ++i)
            if (counterSlots[i].id == id)
                return i;
        return -1;
    }
    // The index of the first free slot (id 0); -1 on a full table.
    int32_t FindFreeCounterSlot() const;
    bool HasCounter(uint16_t id) const { return id != 0 && FindCounter(id) >= 0; }
    // A zero slot outside the table.
    CounterSlot GetCounterSlot(int32_t index) const;
    // Stores id (low 16 bits) and value (high 16 bits) in the slot; a nonzero id becomes the
    // last counter change (kind 2) and is announced through the installed listener with
    // (kind << 32) | (value << 16) | id. An index outside the table changes nothing.
    void SetCounterSlot(int32_t index, uint32_t packed);
    void SetCounterValue(int32_t index, uint16_t value);
    // A new id into the first free slot; nothing when the id is held or the table is full.
    int32_t AddCounter(uint16_t id, uint16_t value);
    // The held id's value; an absent id is added only with add set.
    void SetCounterById(uint16_t id, uint16_t value, bool add);
    // A valid index's value; an invalid index with add set adds (id, value).
    void SetCounterAt(int32_t index, uint16_t id, uint16_t value, bool add);
    // -1 when the id is not held, else ClearCounterSlot of its slot (0).
    int32_t ClearCounterById(uint16_t id);
    // The slot to (0, 0); the old id becomes the last counter change (kind 0) and is announced.
    void ClearCounterSlot(int32_t index);
    const CounterChange& GetLastCounterChange() const { return lastCounterChange; }
    static void SetCounterChangeListener(void (*listener)(uint64_t change)) { s_CounterListener = listener; }

    void SetKeyedSlot(int32_t index, KeyedSlot slot);
    // The first slot of the key; a zeroed slot when none.
    KeyedSlot FindKeyedSlot(uint16_t key) const;
    bool HasKeyedSlot(uint16_t key) const;
    void ClearKeyedSlot(int32_t index);

    // The item rows: BagCapacity + kBaseBagSlots of them once a capacity is set.
    uint16_t GetBagCapacity() const { return bagCapacity; }
    uint16_t GetBagSlotCount() const { return static_cast<uint16_t>(bagCapacity + kBaseBagSlots); }
    // Stores the capacity and resizes the rows: kept rows keep their contents, new rows are new.
    void SetBagCapacity(uint16_t capacity);
    int32_t GetItemRowCount() const;
    // A zero row outside the rows.
    PlayerRowRecord GetItemRowAt(int32_t index) const;
    // Copies the row in when the index is inside the rows; else nothing.
    void SetItemRow(int32_t index, const PlayerRowRecord& row);
    // The row becomes a new row (owner 255); an index outside raises the index error.
    void ResetItemRow(int32_t index);
    // When the row's count low byte is not 0 and its owner is 254, that byte drops by 1; then the
    // owner is stored. Nothing outside the rows.
    void SetItemOwner(int32_t index, uint8_t owner);
    // Every row a new row.
    void ClearItems();
    // Counts the rows whose id is not 0.
    int32_t CountItems() const;

    // The tier byte; a change is announced (old, new) through the installed listener.
    uint8_t GetTier() const { return tier; }
    void SetTier(uint8_t value);
    static void SetTierChangeListener(void (*listener)(uint8_t before, uint8_t after)) { s_TierListener = listener; }
    // The points gathered towards the next tier (0 until the server's data sets them).
    int32_t GetTierPoints() const { return tierPoints; }
    void SetTierPoints(int32_t value) { tierPoints = value; }

    // Two 16-bit halves set from one 32-bit value (low half first) and read back joined.
    void SetPackedPair(uint32_t value)
    {
        packedLow = static_cast<uint16_t>(value);
        packedHigh = static_cast<uint16_t>(value >> 16);
    }
    uint32_t GetPackedPair() const { return (static_cast<uint32_t>(packedHigh) << 16) | packedLow; }
    uint16_t GetPackedLow() const { return packedLow; }
    uint16_t GetPackedHigh() const { return packedHigh; }

    // --- Progress: the nibble table, the small table, the progress bits and stage stars. ---
    static constexpr int32_t kNibbleTableSize = 512;
    static constexpr int32_t kProgressBytes = 512;
    static constexpr int32_t kSmallTableSize = 50;

    // The nibble table is the player's progress bytes: its 4-bit halves are the daily use and
    // entry counters (PlayerProgress reads them), reset with the periodic progress.
    void SetNibbleByte(int32_t index, uint8_t value);
    // Copies count bytes into the table from byte 0; what does not fit is dropped.
    void LoadNibbleBytes(const uint8_t* bytes, int32_t count);
    // Part 1 the low nibble, part 2 the high nibble of byte (id - 1) (id 0 reads byte 0); 255 for
    // any other part or an id past the table.
    uint8_t GetNibble(int32_t id, int32_t part) const
    {
        const int32_t index = id == 0 ? 0 : id - 1;
        if (index < 0 || index >= kNibbleTableSize || (part != 1 && part != 2))
            return 255;
        return part == 1 ? nibbleTable[index] & 0x0F : nibbleTable[index] >> 4;
    }
    void ClearNibbleTable();
    // Copies kSmallTableSize bytes from source[start]; nothing when they are not all there.
    void LoadSmallTable(const uint8_t* source, int32_t sourceLength, int32_t start);
    bool StoreSmallTableByte(int32_t index, uint8_t value);
    uint8_t GetSmallTableByte(int32_t index) const;
    // Value n (1-100): the low nibble of byte (n - 1) / 2 for odd n, the high one for even n;
    // 255 outside 1-100.
    uint8_t ReadSmallTableNibble(int32_t n) const;
    // Mode 1 sets flag n of the progress bits, mode 2 clears it; other modes, n 0 and n past the
    // bits do nothing.
    void SetProgressBit(int32_t mode, int32_t n);
    void SetProgressByte(int32_t index, uint8_t value);
    uint8_t GetProgressByte(int32_t index) const;
    bool IsProgressFlagSet(int32_t n) const;
    // The set flags of the progress bits.
    int32_t CountProgressFlags() const;
    // Flag n of the flag table to set or clear (n 0 or past the table: nothing).
    void SetFlag(int32_t n, bool set);
    // The small and nibble tables cleared; flags 7001-7900 and counter ids 1001-2000; with the
    // weekly flag also flags 8001-8100 and ids 2001-2950; with the long flag flags 7901-8000 and
    // ids 2951-3000.
    void ResetPeriodicProgress(bool weekly, bool longer);

    void SetStageStars(uint32_t key, uint8_t stars, uint8_t maxStars);
    // Keeps the most, replaces the stars; false (nothing) when the key is absent.
    bool UpdateStageStars(uint32_t key, uint8_t stars);
    // Stars in the low byte, the most in the high byte; 0 when the key is absent.
    uint16_t GetStageStars(uint32_t key) const;
    bool HasStageStars(uint32_t key) const;
    void ResetStageStars();
    // Every stage of the stage table gets (0 stars, most 3) and every chapter met first (0, 3 x
    // its stage count, wrapping at a byte).
    void BuildStageStars();
    // The stars of every stage (type 4 skipped) from its three goal flags in the progress bits,
    // the chapter totals summed (entries made as BuildStageStars makes them); the last stage
    // whose clear flag is set becomes the last stage.
    void ComputeStageStars();
    // Only the stages whose stars changed, their chapters' totals moved by the difference; a
    // stage without its entry is skipped.
    void RefreshStageStars();
    uint32_t GetLastStage() const { return lastStage; }
    // The chapter key of a stage key: (s / 1000) * 1000 + s % 10.
    static uint32_t ChapterKey(uint32_t stage) { return stage / 1000 * 1000 + stage % 10; }

    // The twenty timed-effect slots and the work list of their sums. Starting an effect (a
    // nonzero effect id) reads the effect tables, which come with them; ending one (id 0) resets
    // what its kind added: kind 14 the value taken away, kind 2 the value added, any other kind
    // every slot. A slot outside the twenty: nothing.
    static constexpr int32_t kStatusSlotCount = 20;
    static constexpr int32_t kStatusListCapacity = 2 * kStatusSlotCount;
    void EndStatusSlot(int32_t slot);
    void StoreStatusSlot(int32_t slot, const EffectSlot& effect);
    // A zeroed slot outside the twenty.
    EffectSlot GetStatusSlot(int32_t slot) const;
    void ResetStatusSlots();
    // Appends a copy of every slot of the kind to the work list (kept to its capacity).
    void CollectEffects(uint8_t kind);
    int32_t GetStatusListCount() const { return statusListCount; }
    // The work list emptied; purpose 32 collects kinds 2 and 14 and answers the added values'
    // sum minus the taken values' sum; other purposes 0.
    int32_t SumEffectValues(int32_t purpose);

    // The full reset before the player's data is loaded again: byte E, the nibble table, the
    // flags, the counter and keyed slots, the stage stars' stars, the items and the effect slots
    // are cleared and the ready flag drops, every unit's derived values are fresh. Units and
    // formations are kept.
    void ResetForReload();
    bool IsReady() const { return ready; }
    void SetReady(bool value) { ready = value; }
    uint8_t GetByteE() const { return byteE; }
    void SetByteE(uint8_t value) { byteE = value; }

    // --- The unit roster (the rows of the row table; slot 0 the main unit) and formations. ---
    uint16_t GetUnitCount() const { return unitCount; }
    void SetUnitCount(uint16_t count) { unitCount = count; }
    int32_t GetUnitCapacity() const { return PlayerRowTable::kMaxRows; }
    // Every unit slot empty.
    void AllocateUnits() { rowTable.ResetRows(); }
    // A zeroed row outside the slots.
    PlayerRow GetUnitRow(int32_t slot) const { return rowTable.GetEntryRow(slot); }
    bool HasUnit(int32_t slot) const { return GetUnitRow(slot).dataId != 0; }
    // The slots whose unit id is not 0, slot 0 included.
    uint16_t CountOccupiedUnits() const;
    // The rows whose unit id is the key, in slot order (empty slots are no rows, so key 0 finds
    // none); never null.
    System::ArrayOf<PlayerRow>* GetRowsWithKey(uint16_t key) const;
    // The main unit's level block as one 64-bit value: valueA in the low 32 bits, valueB above.
    uint64_t GetFirstRowValue() const;
    // Copies the row into the slot (a slot outside the table: nothing, logged).
    void StoreUnit(int32_t slot, const PlayerRow& row);
    // A row with a unit is stored; an empty row clears the slot and takes it out of every
    // formation entry (a slot that held a unit runs the leave step first, while the unit's
    // equipment is still its own).
    void SetUnit(int32_t slot, const PlayerRow& row);
    // What a unit leaving the rows takes with it (the bag takes its equipment off and starts its
    // layouts again); installed by the bag at start, none: nothing.
    static void SetUnitLeaveStep(void (*step)(int32_t slot)) { s_UnitLeaveStep = step; }
    // The first empty slot gets a new unit (id, level): its slot, or 255 when every slot is
    // taken or the first empty one was handed out before (a freed slot is not reused).
    uint8_t AddUnit(uint16_t id, uint16_t level);
    bool WasHandedOut(int32_t slot) const { return slot >= 0 && slot < PlayerRowTable::kMaxRows && newUnitSlots[slot]; }
    void SetInFormation(int32_t slot, uint8_t value);
    void SetMainLevel(uint16_t level);
    void SetMainExp(uint32_t exp);
    uint16_t GetMainLevel() const { return GetUnitRow(0).Level(); }
    uint32_t GetMainExp() const { return GetUnitRow(0).Exp(); }
    // Units other than the main unit whose star rank is (at least, with the flag) the value.
    int32_t CountUnitsByRank(uint8_t value, bool atLeast) const;
    // Units other than the main unit whose level (the row's third 16-bit word) is at least the
    // 32-bit value: the count of achievement and condition kind 21.
    int32_t CountUnitsByLevel(uint32_t value) const;
    // Units other than the main unit whose character row's grade (class kind) is (at least, with
    // the flag) the value; a unit without a character row reads 0.
    int32_t CountUnitsByTableGrade(uint8_t value, bool atLeast) const;
    int32_t CountUnitsByTableClass(uint8_t value, bool atLeast) const;
    // The slot's row into the destination; nothing for a slot outside the 100.
    void CopyUnit(int32_t slot, PlayerRow& destination) const;
    // The level block as one 64-bit value (GetFirstRowValue's form: the level word valueA in the
    // low 32 bits, the experience valueB above): SetUnitLevelBlock stores it into the slot and
    // recomputes the slot's values (RefreshUnit); a slot outside the 100 is skipped, logged.
    // SetMainLevelBlock stores it into slot 0 alone.
    void SetUnitLevelBlock(int32_t slot, uint64_t block);
    void SetMainLevelBlock(uint64_t block);

    static constexpr int32_t kFormationCount = PlayerRowTable::kFormationCount;
    static constexpr int32_t kFormationSize = FormationRow::kEntryCount;
    // A fresh formation outside the three.
    FormationRow GetFormation(int32_t index) const { return rowTable.GetFormation(index); }
    uint8_t GetCurrentFormationIndex() const { return currentFormation; }
    // Stored when below kFormationSize (the members-per-formation bound); else nothing.
    void SetCurrentFormation(uint8_t index);
    int32_t GetFormationValue(int32_t index) const { return GetFormation(index).value; }
    void SetFormationValue(int32_t index, int32_t value);
    // The entry as unit slot | (cell << 8); 0 for an entry index of 6 or more.
    uint16_t GetFormationEntry(int32_t index, int32_t entry) const;
    void SetFormationEntry(int32_t index, int32_t entry, uint16_t value);
    // Entry `entry` of formation 0 gets (unit slot, cell); nothing for slot 255, entry 0, entries
    // from 6 and cells above 9.
    void PlaceInFormation(uint8_t unitSlot, int32_t entry, uint8_t cell);
    // Every formation fresh (value -1, empty entries).
    void ResetFormations();
    // Replaces a formation: units leaving it and standing in no other formation leave their
    // in-formation mark, the units of the new entries take it.
    void SetFormation(int32_t index, int32_t value, const PlacementEntry* entries, int32_t count);
    // Marks every unit of the current formation as in a formation.
    void MarkCurrentFormationMembers();

    // --- Items worn and the values derived for each unit slot. ---
    // A fresh record outside the slots.
    UnitStats GetUnitStats(int32_t slot) const;
    // Stored when the slot holds a unit; else nothing.
    void StoreUnitStats(int32_t slot, const UnitStats& stats);
    void ResetUnitStats(int32_t slot);
    void AllocateUnitStats();
    // The equipment slot of an item kind in the full rebuild: 101-109 slot 0, 110 1, 111 2, 112
    // 3, 113 4, 115 5, 114 6 (7 when 6 is taken); -1 outside 101-115.
    static int32_t EquipSlotOfKind(uint8_t kind, bool slot6Taken);
    // The equipment slot of a single item equipped: as above, 114 always 6, other kinds 0.
    static int32_t SingleEquipSlotOfKind(uint8_t kind);
    // The slot's equipment table from the items it wears (owner = the slot), in item order, and
    // its equipment bonus; the unit need not be there. An occupied slot's values then follow
    // (RecomputeUnitPart).
    void RebuildEquipSlots(int32_t slot);
    // While ready: RebuildEquipSlots of every slot.
    void RebuildAllEquipSlots();
    // Puts the item into the unit's equipment table by its kind (the single-item rule); for a
    // slot holding a unit, its values are then recomputed (RecomputeUnitPart, RefreshUnit).
    void EquipItem(int32_t itemIndex, int32_t slot);
    // The unit's attribute inputs with a formation (a zeroed record, no equipped items either,
    // for an empty slot): the worn item rows by equipment slot, and for a unit standing in a
    // formation (its in-formation byte 1) the formation's item (none for value -1) and its cell
    // (the last entry of the slot wins; 255 when none); the total of the skill levels that count.
    // With a collection installed, the progress bonus (ComputeProgressBonus) and the unit bonus
    // of the unit's id and class key (ComputeUnitBonus, GetUnitClassKey); with support links
    // installed, the support bonus (ComputeSupportBonus); for slot 0 the talent bonuses
    // (ComputeMainTalentBonus); for every unit the roster bonus (ComputeGlobalBonus).
    UnitAttributes ComputeUnitAttributes(int32_t slot, const FormationRow& formation) const;
    // The roster bonus table's share of every unit: from a zeroed block, each row whose id is not
    // 0 and whose flag is set (IsFlagSet) adds (kind1, value1), then (kind2, value2), in table
    // order; a zeroed block without rows or flags.
    AttributeBonus ComputeGlobalBonus() const;
    UnitAttributes ComputeUnitAttributesCurrent(int32_t slot) const
    {
        return ComputeUnitAttributes(slot, GetFormation(currentFormation));
    }
    UnitAttributes ComputeUnitAttributesFor(int32_t slot, int32_t formation) const
    {
        return ComputeUnitAttributes(slot, GetFormation(formation));
    }
    static AttributeBonus EmptyAttributeBlock() { return AttributeBonus{}; }
    // What the role collection answers for the unit bonuses: its score (the points of the
    // reached steps), whether an entry is active for the player (owned), how many of an entry's
    // stages are reached, and its owned-entry list. Installed by the collection feature; until
    // then (or with any answer missing) the progress and unit bonuses stay empty.
    struct CollectionSource
    {
        uint16_t (*score)();
        bool (*isActive)(uint8_t entry);
        int32_t (*reachedStages)(uint8_t entry);
        int32_t (*ownedCount)();
        uint8_t (*ownedAt)(int32_t index);
    };
    static void SetCollectionSource(const CollectionSource& source) { s_Collection = source; }
    static bool HasCollectionSource()
    {
        return s_Collection.score != nullptr && s_Collection.isActive != nullptr && s_Collection.reachedStages != nullptr &&
               s_Collection.ownedCount != nullptr && s_Collection.ownedAt != nullptr;
    }
    // Every bonus of each step of the total-bonus table (in table order) whose threshold is not 0
    // and not above the collection score. Empty without a collection or before the table is
    // stored.
    static AttributeBonus ComputeProgressBonus();
    // The collection's share of one unit: (1) for each bonus set of the unit's id whose entry is
    // active, the bonuses of its stages below both its stage count and the entry's reached
    // stages; (2) for each owned entry (not 0) whose bonus effect's kind is the class key or 10
    // (every class), that effect's bonuses. Empty without a collection; a table not stored
    // adds nothing.
    static constexpr uint8_t kEveryClass = 10;
    static AttributeBonus ComputeUnitBonus(uint16_t unitId, uint8_t classKey);
    // The main character's talent bonuses (both blocks cleared first): for each talent entry in
    // table order of the main unit's talent class (GetMainUnitTableByte) with a position (not 0)
    // whose level L (GetTalentLevel of its tab and position) is not 0 and whose skill row is an
    // attribute skill (category 9), each effect of the skill's effect row adds under its
    // attribute code: operation 13 base + step x (L - 1), 14 the negative of it, others nothing;
    // into low for a code up to 28, else into high. Tables not stored add nothing.
    static constexpr uint8_t kAttributeTalentCategory = 9;
    void ComputeMainTalentBonus(AttributeBonus& low, AttributeBonus& high) const;
    // The talent class of a unit: the tree class byte of its linked entry record (0 for an id
    // without one); of the unit in slot 0.
    static uint8_t GetUnitTableByte(uint16_t unitId);
    uint8_t GetMainUnitTableByte() const { return GetUnitTableByte(GetUnitRow(0).dataId); }
    // The leader's kind: the kind byte of the entry record row 0 names (the main unit's table byte).
    uint8_t GetLeaderKind() const { return GetMainUnitTableByte(); }
    // The class key of a unit: the colour index of its character row, the key the combination
    // and collection bonuses compare (0 for an absent unit or before the table is stored).
    static uint8_t GetUnitClassKey(uint16_t unitId);
    // The support links of the lineup's assist list (installed by the lineup; unset: none):
    // each {combination id, a value, the partner's unit slot}.
    struct SupportLink
    {
        uint8_t key;
        uint8_t value;
        uint8_t partnerSlot;
    };
    static void SetSupportLinkSource(int32_t (*count)(), SupportLink (*at)(int32_t index))
    {
        s_SupportLinkCount = count;
        s_SupportLinkAt = at;
    }
    // The support bonus of a unit standing in the formation (empty for one outside it): for
    // each link of a combination id (not 0) to a partner slot (not 0 or 255) holding a unit with
    // a character row, the combination's two (attribute code, permille) members each add
    // floor(factor x permille x v / 1000) under the code's base code (AttributeCalc::RateBaseCode),
    // v being the partner's value of the code (AttributeCalc::ReadRateTarget) as its inputs with
    // the current formation combine now. The factor is SupportFactor of the combination's tier
    // when its condition holds for the partner (kind 2: the character row's second field equals
    // the condition value, kind 1: the class key does), else 1. A combination absent or with
    // fewer than two members is skipped; the partners' own computations take no support step
    // (a partner listed in the formation cannot recurse).
    AttributeBonus ComputeSupportBonus(int32_t slot, const FormationRow& formation) const;
    // Tier 2 1.2, tier 3 1.5, any other 1.0.
    static float SupportFactor(uint8_t tier) { return tier == 2 ? 1.2f : tier == 3 ? 1.5f : 1.0f; }
    // The unit row as the attribute calculation reads it (kind 1: the full calculation; 0: the
    // equipment-only update), with the skills that count by the SumSkillLevels rule.
    static UnitRecord ToUnitRecord(int32_t slot, const PlayerRow& row, uint8_t kind);
    // The attribute calculation's sources from the inputs (see UnitAttributes).
    static UnitSources ToUnitSources(const UnitAttributes& attributes);
    // The new stats of a unit: the old stats with the values and power AttributeCalc computes
    // from the row and the inputs (the old stats' unlocked-slot mask goes in).
    static UnitStats CombineUnitStats(const UnitStats& old, int32_t slot, const PlayerRow& row,
                                      const UnitAttributes& attributes);
    // RebuildEquipSlots, then the slot's stats from its row and its inputs with the current
    // formation. Nothing outside the slots.
    void RefreshUnit(int32_t slot);
    // While ready: every occupied slot below the unit count gets its stats from its row and
    // inputs (the equipment tables as they are).
    void RecomputeAllUnits();
    // While ready: RefreshUnit of every unit of the current formation.
    void RecomputeFormationUnits();
    // While ready: every equipment table rebuilt, every unit recomputed; a changed formation
    // power goes to the installed listener (before, after).
    void RecomputeAndReportPower();
    static void SetPowerChangeListener(void (*listener)(int32_t before, int32_t after)) { s_PowerListener = listener; }

    // The player's shortcut of a 16-bit id: the travel to that destination of the arrival table,
    // through the runner the world installs. True when the travel started; false when it could
    // not (no figure, no such destination, another scene) or no runner is installed.
    static void SetShortcutRunner(bool (*runner)(uint16_t id)) { s_ShortcutRunner = runner; }
    static bool RunShortcut(uint16_t id) { return s_ShortcutRunner != nullptr && s_ShortcutRunner(id); }

    // The travel's event handlers (installed by the world): OnInit registers them with the game's
    // event hub as the manager is made; UnregisterEvents removes them. Without them, nothing.
    static void SetTravelEventHooks(void (*registerEvents)(), void (*unregisterEvents)())
    {
        s_RegisterTravelEvents = registerEvents;
        s_UnregisterTravelEvents = unregisterEvents;
    }
    void OnInit()
    {
        if (s_RegisterTravelEvents != nullptr)
            s_RegisterTravelEvents();
    }
    void UnregisterEvents()
    {
        if (s_UnregisterTravelEvents != nullptr)
            s_UnregisterTravelEvents();
    }
    // The stats the slot would have with the row, nothing stored.
    UnitStats PreviewUnitStats(int32_t slot, const PlayerRow& row) const;
    // Ten item rows by equipment slot: entry i the row of item index indices[i] (a zero row for
    // -1, for an index outside the rows and past the given indices).
    System::ArrayOf<PlayerRowRecord>* GetItemsOfSlots(const System::ArrayOf<int16_t>* indices) const;
    // The main unit's look value: the first value v of the item in its equipment slot 5,
    // (v - 1000 from 1000 on) / 10; 0 without one.
    int32_t GetMainEquipDisplayValue() const;
    // Every unit's six stats flags cleared.
    void ResetStatsFlags();
    // The equipment-only update of an occupied slot's values (the partial calculation, an empty
    // formation; the power stays the last full combination's); false for an empty slot. The part
    // number names what the caller changed.
    bool RecomputeUnitPart(int32_t slot, int32_t part);

    // The sum of the power of the current formation's units (entries of slot 255 add nothing);
    // With: the given slot counts with the given stats' power.
    int32_t GetFormationPower() const;
    int32_t GetFormationPowerWith(int32_t slot, const UnitStats& stats) const;

    // --- Unit attribute inputs. ---
    // The sum of the levels of the unit's skills that count, wrapping at 16 bits: for a unit other
    // than the main unit (notMain) skill i counts when i < 2, when i is 2-4 and the star rank - 2
    // is at least i, or for any i above a star rank of 5; for the main unit the skill counts
    // when the installed availability test (none: every skill) reports it.
    static uint16_t SumSkillLevels(bool notMain, const PlayerRow& row);
    static void SetSkillAvailability(bool (*available)(uint16_t skillId)) { s_SkillAvailable = available; }
    // The installed availability test's answer for the skill (none installed: every skill).
    static bool IsSkillAvailable(uint16_t skillId) { return s_SkillAvailable == nullptr || s_SkillAvailable(skillId); }
    // The main character's five talent level tables (byte arrays; a talent's level is the byte
    // at its position - 1, 0 = not learned).
    static constexpr int32_t kTalentTableCount = 5;
    void SetTalentTable(int32_t table, System::ArrayOf<uint8_t>* levels);
    System::ArrayOf<uint8_t>* GetTalentTable(int32_t table) const;
    // Stored when the table exists and the position (from 1) lies inside it; else nothing.
    void SetTalentLevel(int32_t table, int32_t position, uint8_t level);
    // The level at a position (from 1); 0 outside the table.
    uint8_t GetTalentLevel(int32_t table, int32_t position) const;
    void ClearTalentLevels();

    static void RegisterClass(Runtime::ClassBuilder<PlayerDataMgr>& builder);

    // The player's rows by index and the first placement list.
    PlayerRowTable& GetRowTable() { return rowTable; }
    const PlayerRowTable& GetRowTable() const { return rowTable; }

    // Written by the start-battle reply and the scripted battle start, advanced by every draw.
    BattleSeedState& GetBattleSeed() { return battleSeed; }
    void SetBattleSeed(BattleSeedState value) { battleSeed = value; }
    // Keeps the newest saved account as the saved login record: the account store installs the
    // source at start (its newest account, which also selects that account's server); without
    // one nothing changes.
    void StoreLastAccount();
    static void SetLastAccountSource(SavedLoginRecord (*source)()) { s_LastAccountSource = source; }
    const SavedLoginRecord& GetSavedLogin() const { return savedLogin; }
    // A remembered account chosen in the login window becomes the saved login.
    void SetSavedLogin(const SavedLoginRecord& record) { savedLogin = record; }

    // The number the battle titles show (the win and wave titles of the battle requests).
    int32_t GetBattleTitleValue() const { return battleTitleValue; }
    void SetBattleTitleValue(int32_t value) { battleTitleValue = value; }
    // The player's battle team (the own side of a battle the server starts with the own-team
    // message) and the battle effects applied to each of its units.
    // Null: none.
    System::ArrayOf<BattleUnitState>* GetBattleTeam() const { return battleTeam; }
    void SetBattleTeam(System::ArrayOf<BattleUnitState>* team) { battleTeam = team; }
    System::ArrayOf<uint16_t>* GetBattleEffects() const { return battleEffects; }
    void SetBattleEffects(System::ArrayOf<uint16_t>* effects) { battleEffects = effects; }
    // The two battle options the server confirms (5/200 and 5/201).
    bool GetOptionFlagA() const { return optionFlagA; }
    void SetOptionFlagA(bool value) { optionFlagA = value; }
    bool GetOptionFlagB() const { return optionFlagB; }
    void SetOptionFlagB(bool value) { optionFlagB = value; }
    // Set: every battle damage hit deals 100000 (a test switch).
    uint8_t GetOneHitSwitch() const { return oneHitSwitch; }
    void SetOneHitSwitch(uint8_t value) { oneHitSwitch = value; }

private:
    BattleSeedState battleSeed{};
    System::ArrayOf<BattleUnitState>* battleTeam = nullptr;
    System::ArrayOf<uint16_t>* battleEffects = nullptr;
    bool optionFlagA = false;
    bool optionFlagB = false;
    uint8_t oneHitSwitch = 0;
    int32_t gainValue = 0;
    uint8_t gainByte = 0;
    uint16_t pushedShortValue = 0;
    uint8_t playerCategory = 0;
    uint32_t progressValue = 0;
    uint32_t secondProgressValue = 0;
    int32_t battleTitleValue = 0;
    System::String* name;
    uint8_t groupByte;
    int32_t bonusBase = 0;
    uint16_t groupNumber;
    int32_t playerId;
    uint16_t legionId = 0;
    uint8_t legionRank = 0;
    System::String* voiceAddress = nullptr;
    uint16_t selectedServer = 0;
    System::ArrayOf<uint8_t>* featureFlags;
    uint8_t voiceFlag;
    uint8_t portraitFlag = 0;
    System::Collections::Generic::List<uint32_t>* keyedValues;
    System::ArrayOf<uint8_t>* flagTable;
    System::ArrayOf<SlotEntry>* entryTable;
    int32_t lastChangedSlot = -1;
    System::ArrayOf<PlayerEntry>* playerEntries = nullptr;
    PlayerBaseRecord baseRecord;
    uint16_t headerValue1;
    uint16_t headerValue2;
    System::Collections::Generic::Dictionary<int32_t, int32_t>* counters = nullptr;
    System::Collections::Generic::List<PlayerListRow>* rows = nullptr;
    int32_t rowRefreshes = 0;
    int32_t rowEffectRefreshes = 0;
    uint16_t mapId = 0;
    uint8_t sceneStatus = 0;
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
    bool positionHold = false;
    bool arrivalHandled = false;
    uint32_t stateFlags = 0;
    bool movePending = false;
    uint8_t pendingState = 0;
    int32_t pendingBattleA = 0;
    uint16_t pendingBattleB = 0;
    uint16_t pendingBattleC = 0;
    int32_t pendingBattleD = 0;
    float pendingBattleX = 0.0f;
    float pendingBattleY = 0.0f;
    int32_t moveBonus = 0;
    int32_t secondSpeedBonus = 0;
    int32_t facing = 0;
    ScenePlaceRecord placeRecord{};
    System::ArrayOf<uint8_t>* flagSet3 = nullptr;
    System::ArrayOf<uint16_t>* slotEntries = nullptr;
    System::ArrayOf<uint32_t>* resourceAmounts = nullptr;
    bool interactionRestricted = false;
    int32_t allowedInteraction = 0;

    CounterSlot counterSlots[kCounterSlotCount] = {};
    CounterChange lastCounterChange{};
    KeyedSlot keyedSlots[kKeyedSlotCount] = {};
    System::ArrayOf<PlayerRowRecord>* items = nullptr;
    uint16_t bagCapacity = 0;
    uint8_t tier = 0;
    int32_t tierPoints = 0;
    uint16_t packedLow = 0;
    uint16_t packedHigh = 0;
    uint8_t nibbleTable[kNibbleTableSize] = {};
    uint8_t progressBits[kProgressBytes] = {};
    uint8_t smallTable[kSmallTableSize] = {};
    // Stage and chapter keys to stars | (most << 8).
    System::Collections::Generic::Dictionary<uint32_t, uint16_t>* stageStars = nullptr;
    uint8_t byteE = 0;
    uint32_t lastStage = 0;
    EffectSlot statusSlots[kStatusSlotCount] = {};
    EffectSlot statusList[kStatusListCapacity] = {};
    int32_t statusListCount = 0;
    bool ready = false;
    uint16_t unitCount = 0;
    System::String* textA = nullptr;
    System::String* textB = nullptr;
    ProfileInfo* profile = nullptr;
    System::ArrayOf<uint8_t>* shortBytes = nullptr;
    int32_t valueF = 0;
    uint16_t wordD = 0;
    uint16_t nameKey = 0;
    uint16_t keyB = 0;
    uint16_t keyC = 0;
    uint8_t currentFormation = 0;
    bool newUnitSlots[PlayerRowTable::kMaxRows] = {};
    UnitStats unitStats[PlayerRowTable::kMaxRows] = {};
    // The talent tables, one field each (the collector finds references by the fields).
    System::ArrayOf<uint8_t>* talentTable0 = nullptr;
    System::ArrayOf<uint8_t>* talentTable1 = nullptr;
    System::ArrayOf<uint8_t>* talentTable2 = nullptr;
    System::ArrayOf<uint8_t>* talentTable3 = nullptr;
    System::ArrayOf<uint8_t>* talentTable4 = nullptr;
    System::ArrayOf<uint8_t>** TalentSlot(int32_t table);

    SavedLoginRecord savedLogin{};
    PlayerRowTable rowTable{};

    static inline void (*s_ResetFollowUp)(bool b) = nullptr;
    static inline SavedLoginRecord (*s_LastAccountSource)() = nullptr;
    static inline ProfileInfo* (*s_ProfileSource)() = nullptr;
    static inline void (*s_CounterListener)(uint64_t change) = nullptr;
    static inline bool (*s_SkillAvailable)(uint16_t skillId) = nullptr;
    static inline void (*s_TierListener)(uint8_t before, uint8_t after) = nullptr;
    static inline void (*s_PowerListener)(int32_t before, int32_t after) = nullptr;
    static inline void (*s_UnitLeaveStep)(int32_t slot) = nullptr;
    static inline bool (*s_ShortcutRunner)(uint16_t id) = nullptr;
    static inline void (*s_RegisterTravelEvents)() = nullptr;
    static inline void (*s_UnregisterTravelEvents)() = nullptr;
    static inline CollectionSource s_Collection{};
    static inline int32_t (*s_SupportLinkCount)() = nullptr;
    static inline SupportLink (*s_SupportLinkAt)(int32_t index) = nullptr;
    static inline bool s_InSupportStep = false;
};

// Registers the classes of the player's data in the game's assembly; later calls do nothing.
void RegisterPlayerDataClasses();
