/*
 * Stores the player's state and gives bounds-checked access to its tables, and registers these
 * types with the runtime. The keyed list and the flag and entry tables are created on their first
 * valid write, so the read accessors treat a null container as holding zeros. Writes outside a
 * table's range are dropped silently. RegisterGameMiscClasses does its work once.
 */
#include "game/lib/misc/PlayerDataMgr.h"
#include "game/lib/misc/PlayerProgress.h"

#include "game/net/GameNetClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

void RoleEntry::RegisterClass(Runtime::ClassBuilder<RoleEntry>& builder)
{
    builder.Field("level", &RoleEntry::level, Runtime::kFieldPublic);
    builder.Field("exp", &RoleEntry::exp, Runtime::kFieldPublic);
}

uint16_t PlayerDataMgr::GetLevel() const
{
    // An empty array is tested as well as null, since At(0) needs at least one element.
    if (roleEntries == nullptr || roleEntries->GetLength() == 0)
        return 0;
    return roleEntries->At(0).level;
}

// Returns the whole packed entry, not just its value: the caller shifts right by 16 to get that.
// For key 5 with value 3 the result is 0x00030005. A result of 0 is ambiguous for key 0, whose
// entry with value 0 is also 0.
uint32_t PlayerDataMgr::GetKeyedValue(uint16_t key) const
{
    if (keyedValues == nullptr)
        return 0;
    for (int32_t i = 0; i < keyedValues->GetCount(); ++i)
    {
        const uint32_t entry = (*keyedValues)[i];
        if ((entry & 0xFFFFu) == key)
            return entry;
    }
    return 0;
}

void PlayerDataMgr::SetKeyedValue(uint16_t key, uint16_t value)
{
    // The cast comes before the shift because a uint16_t would promote to signed int, where values
    // from 0x8000 up do not fit after moving 16 bits. Value 3 and key 5 pack to 0x00030005.
    const uint32_t entry = (static_cast<uint32_t>(value) << 16) | key;
    if (keyedValues == nullptr)
        keyedValues = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    for (int32_t i = 0; i < keyedValues->GetCount(); ++i)
    {
        if (((*keyedValues)[i] & 0xFFFFu) == key)
        {
            (*keyedValues)[i] = entry;
            // Stopping at the first match agrees with GetKeyedValue, which also takes the first.
            // As entries are added just when no match exists, this method introduces no duplicate
            // keys.
            return;
        }
    }
    keyedValues->Add(entry);
}

void PlayerDataMgr::SetFlagByte(uint16_t index, uint8_t value)
{
    // The range check precedes the allocation, so a rejected index does not create the table.
    if (index >= kFlagTableSize)
        return;
    if (flagTable == nullptr)
        flagTable = System::ArrayOf<uint8_t>::New(kFlagTableSize);
    flagTable->At(index) = value;
}

uint8_t PlayerDataMgr::GetFlagByte(uint16_t index) const
{
    // Bounded by the array's real length rather than kFlagTableSize, so the read holds for a table
    // of another size. A byte out of range reads as 0, the same as one that was not set.
    return flagTable == nullptr || index >= flagTable->GetLength() ? 0 : flagTable->At(index);
}

void PlayerDataMgr::ClearFlagTable()
{
    // Zeroes the bytes in place and keeps the array, so anyone holding a pointer to it sees the
    // cleared values. Without a table there is nothing to do, as reads give 0 already.
    if (flagTable != nullptr)
        std::fill_n(flagTable->Data(), flagTable->GetLength(), uint8_t{0});
}

void PlayerDataMgr::SetEntry(uint8_t index, SlotEntry entry)
{
    if (index >= kEntryTableSize)
        return;
    if (entryTable == nullptr)
        entryTable = System::ArrayOf<SlotEntry>::New(kEntryTableSize);
    entryTable->At(index) = entry;
    // An entry whose first is 0 is still stored but leaves lastChangedSlot alone. Writing a
    // non-zero entry to slot 4 and then a zero one to slot 7 leaves it at 4.
    if (entry.first != 0)
        lastChangedSlot = index;
}

SlotEntry PlayerDataMgr::GetEntry(uint8_t index) const
{
    // A missing table or an index past its end yields a value-initialised entry, so callers get
    // zeros rather than an error.
    return entryTable == nullptr || index >= entryTable->GetLength() ? SlotEntry{} : entryTable->At(index);
}

void PlayerDataMgr::RegisterClass(Runtime::ClassBuilder<PlayerDataMgr>& builder)
{
    builder.Field("name", &PlayerDataMgr::name);
    builder.Field("grade", &PlayerDataMgr::grade);
    builder.Field("groupByte", &PlayerDataMgr::groupByte);
    builder.Field("groupNumber", &PlayerDataMgr::groupNumber);
    builder.Field("playerId", &PlayerDataMgr::playerId);
    builder.Field("featureFlags", &PlayerDataMgr::featureFlags);
    builder.Field("voiceFlag", &PlayerDataMgr::voiceFlag);
    builder.Field("roleEntries", &PlayerDataMgr::roleEntries);
    builder.Field("keyedValues", &PlayerDataMgr::keyedValues);
    builder.Field("flagTable", &PlayerDataMgr::flagTable);
    builder.Field("entryTable", &PlayerDataMgr::entryTable);
    builder.Field("lastChangedSlot", &PlayerDataMgr::lastChangedSlot);
    builder.Field("baseRecord", &PlayerDataMgr::baseRecord);
    builder.Field("headerValue1", &PlayerDataMgr::headerValue1);
    builder.Field("headerValue2", &PlayerDataMgr::headerValue2);
}

void RegisterGameMiscClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations run, so a nested call made during them returns at once instead
    // of registering twice.
    s_Registered = true;
    // The records' fixed texts carry the network's field-length attribute.
    RegisterGameNetClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterValueType<RoleEntry>(game, "", "RoleEntry");
    Runtime::RegisterValueType<SlotEntry>(game, "", "SlotEntry");
    Runtime::RegisterValueType<TypedAmount>(game, "", "TypedAmount");
    Runtime::RegisterValueType<PlayerBaseRecord>(game, "", "PlayerBaseRecord");
    Runtime::RegisterClass<PlayerDataMgr, System::Object>(game, "", "PlayerDataMgr");
    Runtime::RegisterClass<PlayerProgress, System::Object>(game, "", "PlayerProgress");
}
