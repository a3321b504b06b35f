/*
 * Keeps the player state that the server reports and answers reads of it. The tables, lists and
 * dictionaries behind the accessors are mostly created by the first write, and until then the
 * readers give a default such as 0, an empty slot or a zero row. Counters and rows are grouped by
 * number ranges, which the periodic reset clears together with the progress data. Profile, saved
 * login and reset follow-up come through installed function pointers, and an unset pointer leaves
 * the state as it is. RegisterPlayerDataClasses describes the types to the runtime under their
 * field names.
 */
#include "game/data/player/PlayerDataMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/ServerRow.h"
#include "game/net/GameNetClasses.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

// Registers the mark array as a field because the collector finds references through registered
// fields.
void PlayerListRow::RegisterClass(Runtime::ClassBuilder<PlayerListRow>& builder)
{
    builder.Field("id", &PlayerListRow::id, Runtime::kFieldPublic);
    builder.Field("marks", &PlayerListRow::marks, Runtime::kFieldPublic);
}

System::String* PlayerDataMgr::GetServerName() const
{
    // The null test sits in the loop condition, so a missing list falls through to the empty text.
    // The first row with the selected id decides, and a null name there also gives the empty text.
    auto* rows = DataMgr::get_Instance()->GetServerList();
    for (int32_t i = 0; rows != nullptr && i < rows->GetCount(); ++i)
        if (rows->Get(i).id == selectedServer)
            return rows->Get(i).name != nullptr ? rows->Get(i).name : System::String::GetEmpty();
    return System::String::GetEmpty();
}

void PlayerDataMgr::SetName(System::String* value)
{
    name = PacketCodec::CleanFixedString(value);
}

void PlayerDataMgr::SetBaseRecord(const PlayerBaseRecord& record)
{
    // The whole record is copied first and its two texts are replaced afterwards; in the other
    // order the copy would bring the uncleaned texts back.
    baseRecord = record;
    baseRecord.name = PacketCodec::CleanFixedString(record.name);
    baseRecord.text2 = PacketCodec::CleanFixedString(record.text2);
    // The player's id and name are the record's (the name until the server renames the player,
    // 4/134).
    playerId = record.id;
    // Takes the cleaned text from baseRecord, not the raw one from the parameter.
    name = baseRecord.name;
}

System::String* PlayerDataMgr::GetTextA() const
{
    return textA == nullptr ? System::String::GetEmpty() : textA;
}

System::String* PlayerDataMgr::GetTextB() const
{
    return textB == nullptr ? System::String::GetEmpty() : textB;
}

// Returns the whole packed entry, not just the value: key 5 with value 3 gives 0x00030005, and the
// caller shifts right by 16 to get 3. A result of 0 can mean an absent key, or key 0 stored with
// value 0.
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
    // The cast comes before the shift because a 16-bit value would otherwise be promoted to signed
    // int, and values from 0x8000 up would reach the sign bit.
    const uint32_t entry = (static_cast<uint32_t>(value) << 16) | key;
    if (keyedValues == nullptr)
        keyedValues = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    for (int32_t i = 0; i < keyedValues->GetCount(); ++i)
    {
        if (((*keyedValues)[i] & 0xFFFFu) == key)
        {
            (*keyedValues)[i] = entry;
            // Stopping at the match keeps one entry per key in a list filled through this method;
            // Add is reached just for a new key.
            return;
        }
    }
    keyedValues->Add(entry);
}

void PlayerDataMgr::SetFlagByte(uint16_t index, uint8_t value)
{
    // Checked before the table is created, so an index of 1024 or more does not allocate anything.
    if (index >= kFlagTableSize)
        return;
    if (flagTable == nullptr)
        flagTable = System::ArrayOf<uint8_t>::New(kFlagTableSize);
    flagTable->At(index) = value;
}

uint8_t PlayerDataMgr::GetFlagByte(uint16_t index) const
{
    return flagTable == nullptr || index >= flagTable->GetLength() ? 0 : flagTable->At(index);
}

void PlayerDataMgr::ClearFlags()
{
    // Zeroes the existing array in place. Without a table there is nothing to do, since
    // GetFlagByte already answers 0.
    if (flagTable != nullptr)
        std::fill_n(flagTable->Data(), flagTable->GetLength(), uint8_t{0});
}

uint32_t PlayerDataMgr::GetResourceAmount(uint8_t kind) const
{
    return resourceAmounts == nullptr ? 0 : resourceAmounts->At(kind);
}

void PlayerDataMgr::SetResourceAmount(uint8_t kind, uint32_t amount)
{
    // 256 elements cover every value of the 8-bit kind, which is why neither this method nor
    // GetResourceAmount checks a range. A smaller array would need a check in both.
    if (resourceAmounts == nullptr)
        resourceAmounts = System::ArrayOf<uint32_t>::New(256);
    resourceAmounts->At(kind) = amount;
}

uint16_t PlayerDataMgr::GetSlot(int32_t index) const
{
    // A bad index and a table not yet created both read as empty, so callers can't tell them
    // apart.
    if (index < 0 || index >= kSlotCount || slotEntries == nullptr)
        return kEmptySlot;
    return slotEntries->At(index);
}

void PlayerDataMgr::SetSlot(int32_t index, uint16_t value)
{
    if (index < 0 || index >= kSlotCount)
        return;
    if (slotEntries == nullptr)
    {
        slotEntries = System::ArrayOf<uint16_t>::New(kSlotCount);
        // Filled before the first store because 0 is a usable entry: without the fill, setting
        // slot 3 would make the other nine read as 0 instead of empty.
        std::fill_n(slotEntries->Data(), kSlotCount, kEmptySlot);
    }
    slotEntries->At(index) = value;
}

int32_t PlayerDataMgr::GetCounter(int32_t number) const
{
    // Stays 0 when the number is not found, so a counter set to 0 and one that was not set read
    // the same.
    int32_t value = 0;
    if (counters != nullptr)
        counters->TryGetValue(number, value);
    return value;
}

void PlayerDataMgr::SetCounter(int32_t number, int32_t value)
{
    if (counters == nullptr)
        counters = Runtime::New<System::Collections::Generic::Dictionary<int32_t, int32_t>>();
    counters->Set(number, value);
}

void PlayerDataMgr::ClearCounters(int32_t first, int32_t last)
{
    if (counters == nullptr)
        return;
    // The loop walks an array of the keys rather than the dictionary, so entries can be removed on
    // the way.
    System::ArrayOf<int32_t>* numbers = counters->GetKeys();
    for (int32_t i = 0; i < numbers->GetLength(); ++i)
        if (numbers->At(i) >= first && numbers->At(i) <= last)
            counters->Remove(numbers->At(i));
}

void PlayerDataMgr::PutRow(PlayerListRow row)
{
    // The row is a by-value copy, so the new array goes into the stored row and the caller's own
    // row keeps its null.
    if (row.marks == nullptr)
        row.marks = System::ArrayOf<uint8_t>::New(kRowMarkCount);
    if (rows == nullptr)
        rows = Runtime::New<System::Collections::Generic::List<PlayerListRow>>();
    for (int32_t i = 0; i < rows->GetCount(); ++i)
    {
        if ((*rows)[i].id == row.id)
        {
            (*rows)[i] = row;
            // A replaced row keeps its place in the list, so the indices used with GetRowAt do not
            // move.
            return;
        }
    }
    rows->Add(row);
}

int32_t PlayerDataMgr::GetRowCount() const
{
    return rows == nullptr ? 0 : rows->GetCount();
}

PlayerListRow PlayerDataMgr::GetRowAt(int32_t index) const
{
    // GetRowCount is 0 for a null list, so this test also protects the dereference below.
    if (index < 0 || index >= GetRowCount())
        return PlayerListRow{};
    return (*rows)[index];
}

bool PlayerDataMgr::HasRow(uint16_t id) const
{
    for (int32_t i = 0; i < GetRowCount(); ++i)
        if ((*rows)[i].id == id)
            return true;
    return false;
}

void PlayerDataMgr::RemoveRows(int32_t first, int32_t last)
{
    if (rows == nullptr)
        return;
    // Runs from the end because RemoveAt moves the later rows down. Going forward over ids 1001
    // and 1002, removing index 0 would move 1002 into it and the next step would miss it.
    for (int32_t i = rows->GetCount() - 1; i >= 0; --i)
        if ((*rows)[i].id >= first && (*rows)[i].id <= last)
            rows->RemoveAt(i);
}

void PlayerDataMgr::ResetRowMarks()
{
    // Gives the row a new array instead of zeroing the old one. Rows copied out by GetRowAt share
    // the mark pointer, so those copies keep the marks they were read with.
    for (int32_t i = 0; i < GetRowCount(); ++i)
        (*rows)[i].marks = System::ArrayOf<uint8_t>::New(kRowMarkCount);
}

// The optional ranges meet without overlapping: row 2950 goes with a and row 2951 with b, so
// either flag can be set alone. With both false, counter 7500 and row 1500 are still dropped,
// while counter 8001 and row 2001 stay.
void PlayerDataMgr::ApplyPeriodicReset(bool a, bool b)
{
    ResetPeriodicProgress(a, b);
    ClearCounters(7001, 7900);
    RemoveRows(1001, 2000);
    if (a)
    {
        ClearCounters(8001, 8100);
        RemoveRows(2001, 2950);
    }
    if (b)
    {
        ClearCounters(7901, 8000);
        RemoveRows(2951, 3000);
    }
    // Runs last, so the follow-up sees the counters and rows already cleared. It is called on
    // every reset, even when both flags are false, and is not told about a.
    if (s_ResetFollowUp != nullptr)
        s_ResetFollowUp(b);
}

void PlayerDataMgr::SetEntry(uint8_t index, SlotEntry entry)
{
    if (index >= kEntryTableSize)
        return;
    if (entryTable == nullptr)
        entryTable = System::ArrayOf<SlotEntry>::New(kEntryTableSize);
    entryTable->At(index) = entry;
    // Storing an entry whose first value is 0 empties the slot but leaves the marker: after a
    // filled entry at 7 and a cleared one at 9, the last changed slot is still 7.
    if (entry.first != 0)
        lastChangedSlot = index;
}

SlotEntry PlayerDataMgr::GetEntry(uint8_t index) const
{
    return entryTable == nullptr || index >= entryTable->GetLength() ? SlotEntry{} : entryTable->At(index);
}

void PlayerDataMgr::SetPlayerEntry(uint8_t index, PlayerEntry entry)
{
    if (playerEntries == nullptr)
        playerEntries = System::ArrayOf<PlayerEntry>::New(kPlayerEntryCount);
    // The array has 256 elements, one for each 8-bit index, so no range check is needed. Clearing
    // an entry also comes through here and can create the array.
    playerEntries->At(index) = entry;
}

PlayerEntry PlayerDataMgr::GetPlayerEntry(uint8_t index) const
{
    return playerEntries == nullptr ? PlayerEntry{} : playerEntries->At(index);
}

// Profile and short bytes are created here, unlike the tables made on first write, because their
// getters hand out the pointer itself and the profile readers raise an error on null.
PlayerDataMgr::PlayerDataMgr()
    : profile(Runtime::New<ProfileInfo>()), shortBytes(System::ArrayOf<uint8_t>::New(kShortByteCount))
{
}

namespace
{
// Turns a null profile into the runtime's null-reference error before any field is read. The
// returned reference points into the profile object and is not a copy.
const ProfileInfo& CheckedProfile(const ProfileInfo* profile)
{
    if (profile == nullptr)
        Runtime::ThrowNullReference();
    return *profile;
}
} // namespace

int32_t PlayerDataMgr::GetProfileId() const
{
    return CheckedProfile(profile).ProfileId;
}

System::String* PlayerDataMgr::GetProfileText1() const
{
    return CheckedProfile(profile).ProfileText1;
}

System::String* PlayerDataMgr::GetProfileText2() const
{
    return CheckedProfile(profile).ProfileText2;
}

ProfileInfo* PlayerDataMgr::RefreshProfile()
{
    // The source's answer is stored as it comes, so a null would replace the current profile and
    // make the profile readers raise their error.
    if (s_ProfileSource != nullptr)
        profile = s_ProfileSource();
    return profile;
}

bool PlayerDataMgr::HasProfileMarker() const
{
    System::String* text = GetProfileText1();
    // The marker may stand anywhere in the text, not just at the start. A null text answers false,
    // but a null profile has already raised the error in GetProfileText1.
    return text != nullptr && System::String::ToUtf8(text).find(kProfileMarker) != std::string::npos;
}

// The strings are the names the runtime knows the fields by. The compiler checks the member
// pointers but not the strings, so a renamed member needs its string changed by hand.
void PlayerDataMgr::RegisterClass(Runtime::ClassBuilder<PlayerDataMgr>& builder)
{
    builder.Field("name", &PlayerDataMgr::name);
    builder.Field("groupByte", &PlayerDataMgr::groupByte);
    builder.Field("groupNumber", &PlayerDataMgr::groupNumber);
    builder.Field("playerId", &PlayerDataMgr::playerId);
    builder.Field("legionId", &PlayerDataMgr::legionId);
    builder.Field("legionRank", &PlayerDataMgr::legionRank);
    builder.Field("voiceAddress", &PlayerDataMgr::voiceAddress);
    builder.Field("selectedServer", &PlayerDataMgr::selectedServer);
    builder.Field("featureFlags", &PlayerDataMgr::featureFlags);
    builder.Field("voiceFlag", &PlayerDataMgr::voiceFlag);
    builder.Field("keyedValues", &PlayerDataMgr::keyedValues);
    builder.Field("flagTable", &PlayerDataMgr::flagTable);
    builder.Field("entryTable", &PlayerDataMgr::entryTable);
    builder.Field("lastChangedSlot", &PlayerDataMgr::lastChangedSlot);
    builder.Field("playerEntries", &PlayerDataMgr::playerEntries);
    builder.Field("baseRecord", &PlayerDataMgr::baseRecord);
    builder.Field("headerValue1", &PlayerDataMgr::headerValue1);
    builder.Field("headerValue2", &PlayerDataMgr::headerValue2);
    builder.Field("counters", &PlayerDataMgr::counters);
    builder.Field("rows", &PlayerDataMgr::rows);
    builder.Field("rowRefreshes", &PlayerDataMgr::rowRefreshes);
    builder.Field("rowEffectRefreshes", &PlayerDataMgr::rowEffectRefreshes);
    builder.Field("mapId", &PlayerDataMgr::mapId);
    builder.Field("sceneStatus", &PlayerDataMgr::sceneStatus);
    builder.Field("positionX", &PlayerDataMgr::positionX);
    builder.Field("positionY", &PlayerDataMgr::positionY);
    builder.Field("positionZ", &PlayerDataMgr::positionZ);
    builder.Field("positionHold", &PlayerDataMgr::positionHold);
    builder.Field("stateFlags", &PlayerDataMgr::stateFlags);
    builder.Field("movePending", &PlayerDataMgr::movePending);
    builder.Field("pendingState", &PlayerDataMgr::pendingState);
    builder.Field("pendingBattleA", &PlayerDataMgr::pendingBattleA);
    builder.Field("pendingBattleB", &PlayerDataMgr::pendingBattleB);
    builder.Field("pendingBattleC", &PlayerDataMgr::pendingBattleC);
    builder.Field("pendingBattleD", &PlayerDataMgr::pendingBattleD);
    builder.Field("pendingBattleX", &PlayerDataMgr::pendingBattleX);
    builder.Field("pendingBattleY", &PlayerDataMgr::pendingBattleY);
    builder.Field("moveBonus", &PlayerDataMgr::moveBonus);
    builder.Field("secondSpeedBonus", &PlayerDataMgr::secondSpeedBonus);
    builder.Field("facing", &PlayerDataMgr::facing);
    builder.Field("flagSet3", &PlayerDataMgr::flagSet3);
    builder.Field("slotEntries", &PlayerDataMgr::slotEntries);
    builder.Field("resourceAmounts", &PlayerDataMgr::resourceAmounts);
    builder.Field("items", &PlayerDataMgr::items);
    builder.Field("stageStars", &PlayerDataMgr::stageStars);
    builder.Field("textA", &PlayerDataMgr::textA);
    builder.Field("textB", &PlayerDataMgr::textB);
    builder.Field("profile", &PlayerDataMgr::profile);
    builder.Field("shortBytes", &PlayerDataMgr::shortBytes);
    builder.Field("talentTable0", &PlayerDataMgr::talentTable0);
    builder.Field("talentTable1", &PlayerDataMgr::talentTable1);
    builder.Field("talentTable2", &PlayerDataMgr::talentTable2);
    builder.Field("talentTable3", &PlayerDataMgr::talentTable3);
    builder.Field("talentTable4", &PlayerDataMgr::talentTable4);
}

void RegisterPlayerDataClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call that arrives during registration returns at once
    // instead of creating the image and its types a second time.
    s_Registered = true;
    // The records' fixed texts carry the network's field-length attribute.
    RegisterGameNetClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Records that are held by value, as array elements, list elements or fields, are registered
    // as value types; the three types registered below as classes derive from System::Object.
    Runtime::RegisterValueType<SlotEntry>(game, "", "SlotEntry");
    Runtime::RegisterValueType<PlayerEntry>(game, "", "PlayerEntry");
    Runtime::RegisterValueType<PlayerListRow>(game, "", "PlayerListRow");
    Runtime::RegisterValueType<TypedAmount>(game, "", "TypedAmount");
    Runtime::RegisterValueType<PlayerRowRecord>(game, "", "PlayerRowRecord");
    Runtime::RegisterValueType<PlayerRow>(game, "", "PlayerRow");
    Runtime::RegisterValueType<PlayerBaseRecord>(game, "", "PlayerBaseRecord");
    Runtime::RegisterClass<ProfileInfo, System::Object>(game, "", "ProfileInfo");
    Runtime::RegisterClass<PlayerDataMgr, System::Object>(game, "", "PlayerDataMgr");
    Runtime::RegisterClass<PlayerProgress, System::Object>(game, "", "PlayerProgress");
}

// Replaces kind, account and password together, including a login set earlier through
// SetSavedLogin.
void PlayerDataMgr::StoreLastAccount()
{
    if (s_LastAccountSource != nullptr)
        savedLogin = s_LastAccountSource();
}
