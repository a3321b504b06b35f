#include "game/features/upgrade/LevelEntryMgr.h"

#include "game/features/upgrade/CharacterNodeMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

#include <algorithm>

namespace
{
template <class T>
System::ArrayOf<T>* CopyOrNone(System::ArrayOf<T>* source)
{
    if (source == nullptr || source->GetLength() == 0)
        return nullptr;
    auto* copy = System::ArrayOf<T>::New(source->GetLength());
    for (int32_t i = 0; i < source->GetLength(); ++i)
        copy->At(i) = source->At(i);
    return copy;
}

int32_t IndexOfId(System::ArrayOf<uint16_t>* ids, uint16_t id)
{
    if (ids == nullptr)
        return -1;
    for (int32_t i = 0; i < ids->GetLength(); ++i)
        if (ids->At(i) == id)
            return i;
    return -1;
}
} // namespace

uint16_t LevelEntry::CostAt(int32_t level) const
{
    if (costs == nullptr || level < 1 || level > costs->GetLength())
        return 0;
    return costs->At(level - 1);
}

void LevelEntry::RegisterClass(Runtime::ClassBuilder<LevelEntry>& builder)
{
    builder.Field("headA", &LevelEntry::headA);
    builder.Field("headB", &LevelEntry::headB);
    builder.Field("headC", &LevelEntry::headC);
    builder.Field("entryId", &LevelEntry::entryId);
    builder.Field("recordId", &LevelEntry::recordId);
    builder.Field("maxLevel", &LevelEntry::maxLevel);
    builder.Field("requirement", &LevelEntry::requirement);
    builder.Field("costs", &LevelEntry::costs);
}

void LevelEntryRecord::RegisterClass(Runtime::ClassBuilder<LevelEntryRecord>& builder)
{
    builder.Field("id", &LevelEntryRecord::id);
    builder.Field("nameTextId", &LevelEntryRecord::nameTextId);
    builder.Field("kind", &LevelEntryRecord::kind);
    builder.Field("grade", &LevelEntryRecord::grade);
    builder.Field("iconId", &LevelEntryRecord::iconId);
}

void LevelEntryMgr::SetEntries(System::ArrayOf<LevelEntry>* levelling, System::ArrayOf<LevelEntry>* assignment)
{
    entries = CopyOrNone(levelling);
    assignEntries = CopyOrNone(assignment);
}

void LevelEntryMgr::SetRecords(System::ArrayOf<LevelEntryRecord>* recordList)
{
    records = CopyOrNone(recordList);
}

void LevelEntryMgr::SetLevels(System::ArrayOf<uint8_t>* levelList)
{
    levels = CopyOrNone(levelList);
}

void LevelEntryMgr::SetOwned(System::ArrayOf<uint16_t>* recordIds)
{
    owned = CopyOrNone(recordIds);
}

void LevelEntryMgr::SetSlots(System::ArrayOf<uint16_t>* recordIds, uint16_t current)
{
    slots = CopyOrNone(recordIds);
    currentRecord = current;
}

void LevelEntryMgr::AddNotice(uint16_t recordId)
{
    if (IndexOfId(notices, recordId) >= 0)
        return;
    const int32_t count = notices != nullptr ? notices->GetLength() : 0;
    auto* grown = System::ArrayOf<uint16_t>::New(count + 1);
    for (int32_t i = 0; i < count; ++i)
        grown->At(i) = notices->At(i);
    grown->At(count) = recordId;
    notices = grown;
}

void LevelEntryMgr::SetPreviousStats(int32_t unitSlot, const UnitStats& stats)
{
    statsSlot = unitSlot;
    previousStats = stats;
}

int32_t LevelEntryMgr::GetCount() const
{
    return entries != nullptr ? entries->GetLength() : 0;
}

LevelEntry LevelEntryMgr::At(System::ArrayOf<LevelEntry>* list, int32_t line)
{
    if (list == nullptr || line < 0 || line >= list->GetLength())
        return LevelEntry{};
    return list->At(line);
}

LevelEntry LevelEntryMgr::GetEntry(int32_t line) const
{
    return At(entries, line);
}

LevelEntry LevelEntryMgr::GetAssignEntry(int32_t line) const
{
    return At(assignEntries, line);
}

LevelEntryRecord LevelEntryMgr::GetRecord(uint16_t recordId) const
{
    if (records != nullptr)
        for (int32_t i = 0; i < records->GetLength(); ++i)
            if (records->At(i).id == recordId)
                return records->At(i);
    return LevelEntryRecord{};
}

uint8_t LevelEntryMgr::GetLevel(uint8_t entryId) const
{
    if (levels == nullptr || entryId >= levels->GetLength())
        return 1;
    return std::max<uint8_t>(levels->At(entryId), 1);
}

bool LevelEntryMgr::IsOwned(uint16_t recordId) const
{
    return recordId != 0 && IndexOfId(owned, recordId) >= 0;
}

void LevelEntryMgr::SelectLine(int32_t line, int32_t mode)
{
    (void)mode;
    selectedLine = line;
    if (s_Refresh != nullptr)
        s_Refresh();
}

bool LevelEntryMgr::LevelUp(uint8_t entryId, int32_t mode)
{
    (void)mode;
    const int32_t count = GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const LevelEntry& entry = entries->At(i);
        if (entry.entryId != entryId)
            continue;
        const uint8_t level = GetLevel(entryId);
        return level < entry.maxLevel &&
               PlayerDataMgr::get_Instance()->GetResourceAmount(kCostResource) >= entry.CostAt(level);
    }
    return false;
}

int32_t LevelEntryMgr::GetCurrentSlot() const
{
    return IndexOfId(slots, currentRecord);
}

bool LevelEntryMgr::Assign(int32_t slot, uint8_t entryId)
{
    if (slots == nullptr || slot < 0 || slot >= slots->GetLength() || slot > 0xFF)
    {
        CharacterNodeMgr::ShowResultMessage(4);
        return false;
    }
    bool known = false;
    for (int32_t i = 0; assignEntries != nullptr && i < assignEntries->GetLength() && !known; ++i)
        known = assignEntries->At(i).entryId == entryId;
    if (!known)
    {
        CharacterNodeMgr::ShowResultMessage(2);
        return false;
    }
    PacketCodec::WriteByte(static_cast<uint8_t>(slot));
    PacketCodec::WriteByte(entryId);
    NetClient::Send(kGroup, kAssignSubtype, false);
    return true;
}

bool LevelEntryMgr::TakeNotice(uint16_t recordId)
{
    const int32_t at = IndexOfId(notices, recordId);
    if (at < 0)
        return false;
    const int32_t count = notices->GetLength();
    if (count == 1)
    {
        notices = nullptr;
        return true;
    }
    auto* rest = System::ArrayOf<uint16_t>::New(count - 1);
    for (int32_t i = 0, j = 0; i < count; ++i)
        if (i != at)
            rest->At(j++) = notices->At(i);
    notices = rest;
    return true;
}

void LevelEntryMgr::RegisterClass(Runtime::ClassBuilder<LevelEntryMgr>& builder)
{
    builder.Field("entries", &LevelEntryMgr::entries);
    builder.Field("assignEntries", &LevelEntryMgr::assignEntries);
    builder.Field("records", &LevelEntryMgr::records);
    builder.Field("levels", &LevelEntryMgr::levels);
    builder.Field("owned", &LevelEntryMgr::owned);
    builder.Field("slots", &LevelEntryMgr::slots);
    builder.Field("notices", &LevelEntryMgr::notices);
    builder.Field("currentRecord", &LevelEntryMgr::currentRecord);
    builder.Field("requirementValue", &LevelEntryMgr::requirementValue);
    builder.Field("selectedLine", &LevelEntryMgr::selectedLine);
    builder.Field("statsSlot", &LevelEntryMgr::statsSlot);
}

void RegisterLevelEntryClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<LevelEntry>(game, "", "LevelEntry");
    Runtime::RegisterValueType<LevelEntryRecord>(game, "", "LevelEntryRecord");
    Runtime::RegisterClass<LevelEntryMgr, System::Object>(game, "", "LevelEntryMgr");
}
