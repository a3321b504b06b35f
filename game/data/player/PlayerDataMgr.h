// PlayerDataMgr: the player's own state as the game server reports it, a plain singleton
// (Singleton<PlayerDataMgr>). Built so far: the name, grade, group and id of the player, the
// feature switches, the voice-variant flag, the role entries (the first carries the player's
// level and experience), the keyed value list, the flag table (one byte per flag index), the
// entry table (SlotEntry by a byte index), the base record and the two header values of the
// login, the player's entry array (PlayerEntry by a byte index), the counters (32-bit values by
// number), the row list (each row's id and its six-byte mark array) and the periodic reset of
// counters and rows, with the accessors the game's helpers read. The rows' derived values come
// with the row records of the rows' messages: the row refreshes count their runs so far.
// The network handlers fill it; everything else reads. Main thread only.
#pragma once

#include "game/framework/Singleton.h"
#include "game/data/player/PlayerBaseRecord.h"
#include "game/data/player/PlayerEntry.h"
#include "game/data/player/PlayerRow.h"
#include "game/data/player/SlotEntry.h"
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

// One role of the player: its level and experience.
struct RoleEntry
{
    uint16_t level;
    uint32_t exp;

    static void RegisterClass(Runtime::ClassBuilder<RoleEntry>& builder);
};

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
    PlayerDataMgr() {}

    // The level of the first role entry; 0 without role entries.
    uint16_t GetLevel() const;
    System::String* GetName() const { return name; }
    void SetName(System::String* value) { name = value; }
    uint8_t GetGroupByte() const { return groupByte; }
    void SetGroupByte(uint8_t value) { groupByte = value; }
    // One flag bit per feature (1-based positions); null until the server sends it.
    System::ArrayOf<uint8_t>* GetFeatureFlags() const { return featureFlags; }
    void SetFeatureFlags(System::ArrayOf<uint8_t>* flags) { featureFlags = flags; }

    uint8_t GetGrade() const { return grade; }
    void SetGrade(uint8_t value) { grade = value; }
    uint16_t GetGroupNumber() const { return groupNumber; }
    void SetGroupNumber(uint16_t value) { groupNumber = value; }
    int32_t GetPlayerId() const { return playerId; }
    void SetPlayerId(int32_t value) { playerId = value; }
    // The map the player stands on; 0 until the scene manager sets it.
    uint16_t GetMapId() const { return mapId; }
    void SetMapId(uint16_t value) { mapId = value; }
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
    // Set while the server repositions the player (no position reports then).
    bool GetPositionHold() const { return positionHold; }
    void SetPositionHold(bool value) { positionHold = value; }
    // Set while a move request (2/6) is outstanding.
    bool GetMovePending() const { return movePending; }
    void SetMovePending(bool value) { movePending = value; }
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
    // The id of the game server the player chose (a server-list row id; 0 before any).
    uint16_t GetSelectedServer() const { return selectedServer; }
    void SetSelectedServer(uint16_t value) { selectedServer = value; }
    // Set: the alternative voice lines of texts play.
    uint8_t GetVoiceFlag() const { return voiceFlag; }
    void SetVoiceFlag(uint8_t value) { voiceFlag = value; }

    // Null replaces the list by none (the level reads 0).
    void SetRoleEntries(System::ArrayOf<RoleEntry>* entries) { roleEntries = entries; }
    System::ArrayOf<RoleEntry>* GetRoleEntries() const { return roleEntries; }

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
    void ClearFlagTable();
    // Flag n (from 1): bit (n - 1) mod 8 of flag-table byte (n - 1) / 8; false below 1, beyond
    // the table or before any flag byte.
    bool IsFlagSet(int32_t n) const;
    // The second and third flag sets (whole byte arrays, null until the server sends them), read
    // as IsFlagSet reads the first: false without the array, below 1 or beyond it.
    void SetFlagSet2(System::ArrayOf<uint8_t>* bytes) { flagSet2 = bytes; }
    void SetFlagSet3(System::ArrayOf<uint8_t>* bytes) { flagSet3 = bytes; }
    bool IsFlagSet2(int32_t n) const { return IsBitSet(flagSet2, n); }
    bool IsFlagSet3(int32_t n) const { return IsBitSet(flagSet3, n); }
    static bool IsBitSet(const System::ArrayOf<uint8_t>* bytes, int32_t n);

    // The player's two attribute bytes: the adjacent first and second bytes of the base record.
    uint8_t GetAttributeA() const { return baseRecord.byte1; }
    uint8_t GetAttributeB() const { return baseRecord.byte2; }
    // The player's byte A (a progress byte the scripts and the purchase offers compare).
    uint8_t GetByteA() const { return byteA; }
    void SetByteA(uint8_t value) { byteA = value; }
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

    // The player's periodic state: always counters 7001-7900 and rows 1001-2000; with a also
    // counters 8001-8100 and rows 2001-2950; with b also counters 7901-8000 and rows 2951-3000.
    // Then the installed follow-up (the feature managers' part of the reset) runs with b.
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
    void SetBaseRecord(const PlayerBaseRecord& record) { baseRecord = record; }

    uint16_t GetHeaderValue1() const { return headerValue1; }
    void SetHeaderValue1(uint16_t value) { headerValue1 = value; }
    uint16_t GetHeaderValue2() const { return headerValue2; }
    void SetHeaderValue2(uint16_t value) { headerValue2 = value; }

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

    // The number the battle titles show (the win and wave titles of the battle requests).
    int32_t GetBattleTitleValue() const { return battleTitleValue; }
    void SetBattleTitleValue(int32_t value) { battleTitleValue = value; }
    // Set: every battle damage hit deals 100000 (a test switch).
    uint8_t GetOneHitSwitch() const { return oneHitSwitch; }
    void SetOneHitSwitch(uint8_t value) { oneHitSwitch = value; }

private:
    BattleSeedState battleSeed{};
    uint8_t oneHitSwitch = 0;
    int32_t battleTitleValue = 0;
    System::String* name;
    uint8_t grade;
    uint8_t groupByte;
    uint16_t groupNumber;
    int32_t playerId;
    uint16_t selectedServer = 0;
    System::ArrayOf<uint8_t>* featureFlags;
    uint8_t voiceFlag;
    System::ArrayOf<RoleEntry>* roleEntries;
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
    float positionX = 0.0f;
    float positionY = 0.0f;
    float positionZ = 0.0f;
    bool positionHold = false;
    bool movePending = false;
    int32_t moveBonus = 0;
    int32_t secondSpeedBonus = 0;
    int32_t facing = 0;
    ScenePlaceRecord placeRecord{};
    System::ArrayOf<uint8_t>* flagSet2 = nullptr;
    System::ArrayOf<uint8_t>* flagSet3 = nullptr;
    uint8_t byteA = 0;
    System::ArrayOf<uint16_t>* slotEntries = nullptr;
    System::ArrayOf<uint32_t>* resourceAmounts = nullptr;
    bool interactionRestricted = false;
    int32_t allowedInteraction = 0;

    SavedLoginRecord savedLogin{};
    PlayerRowTable rowTable{};

    static inline void (*s_ResetFollowUp)(bool b) = nullptr;
    static inline SavedLoginRecord (*s_LastAccountSource)() = nullptr;
};

// Registers the classes of the player's data in the game's assembly; later calls do nothing.
void RegisterPlayerDataClasses();
