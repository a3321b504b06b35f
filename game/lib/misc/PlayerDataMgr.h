// PlayerDataMgr: the player's own state as the game server reports it, a plain singleton
// (Singleton<PlayerDataMgr>). Built so far: the name, grade, group and id of the player, the
// feature switches, the voice-variant flag, the role entries (the first carries the player's
// level and experience) and the keyed value list, with the accessors the game's helpers read.
// The network handlers fill it; everything else reads. Main thread only.
#pragma once

#include "game/framework/Singleton.h"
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
}

// One role of the player: its level and experience.
struct RoleEntry
{
    uint16_t level;
    uint32_t exp;

    static void RegisterClass(Runtime::ClassBuilder<RoleEntry>& builder);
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

    static void RegisterClass(Runtime::ClassBuilder<PlayerDataMgr>& builder);

private:
    System::String* name;
    uint8_t grade;
    uint8_t groupByte;
    uint16_t groupNumber;
    int32_t playerId;
    System::ArrayOf<uint8_t>* featureFlags;
    uint8_t voiceFlag;
    System::ArrayOf<RoleEntry>* roleEntries;
    System::Collections::Generic::List<uint32_t>* keyedValues;
};

// Registers the classes of the game's miscellany in the game's assembly; later calls do nothing.
void RegisterGameMiscClasses();
