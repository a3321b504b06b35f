/*
 * Answers lookups over lists that are stored from outside, and keeps a notice list that grows and
 * shrinks here. A null list reads as empty throughout, so the getters can be called before data
 * has arrived. LevelUp chains the lookups: it finds the entry by id, takes the level from levels
 * and the cost from the entry, then compares the cost with the player's amount. Each change to the
 * notices swaps in a new array, because an array's length is fixed.
 */
#include "game/features/upgrade/LevelEntryMgr.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RecordConventions.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
// Both list getters share this bounds test. The default entry has recordId 0, which IsOwned
// answers with false, so a line outside the list reads as not owned.
LevelEntry EntryAt(System::ArrayOf<LevelEntry>* list, int32_t line)
{
    if (list == nullptr || line < 0 || line >= list->GetLength())
        return LevelEntry{};
    return (*list)[line];
}
} // namespace

int32_t LevelEntryMgr::GetCount() const
{
    return entries != nullptr ? entries->GetLength() : 0;
}

LevelEntry LevelEntryMgr::GetEntry(int32_t line) const
{
    return EntryAt(entries, line);
}

LevelEntry LevelEntryMgr::GetAssignEntry(int32_t line) const
{
    return EntryAt(assignEntries, line);
}

uint8_t LevelEntryMgr::GetLevel(uint8_t entryId) const
{
    if (levels == nullptr || entryId >= levels->GetLength())
        return 1;
    const uint8_t level = (*levels)[entryId];
    // A stored 0 counts as level 1, the lowest level CostOf has a price for.
    return level < 1 ? 1 : level;
}

bool LevelEntryMgr::IsOwned(uint16_t recordId) const
{
    for (int32_t i = 0; recordId != 0 && owned != nullptr && i < owned->GetLength(); ++i)
        if ((*owned)[i] == recordId)
            return true;
    return false;
}

void LevelEntryMgr::SelectLine(int32_t line, int32_t)
{
    selectedLine = line;
}

uint16_t LevelEntryMgr::CostOf(const LevelEntry& entry, uint8_t level)
{
    // With three costs, level 3 reads index 2, while levels 0 and 4 both give 0.
    if (entry.costs == nullptr || level < 1 || level > entry.costs->GetLength())
        return 0;
    return (*entry.costs)[level - 1];
}

bool LevelEntryMgr::LevelUp(uint8_t entryId, int32_t)
{
    for (int32_t i = 0; i < GetCount(); ++i)
    {
        const LevelEntry entry = GetEntry(i);
        if (entry.entryId == entryId)
            return GetSpendAmount() >= CostOf(entry, GetLevel(entryId));
    }
    return false;
}

void LevelEntryMgr::Assign(int32_t slot, uint8_t entryId)
{
    // Tested before the cast to a byte, which would turn slot 256 into slot 0.
    if (slot < 0 || slot > UINT8_MAX)
        return;
    PacketCodec::WriteByte(static_cast<uint8_t>(slot));
    PacketCodec::WriteByte(entryId);
    NetClient::Send(kGroup, kAssignSubtype, true);
}

bool LevelEntryMgr::TakeNotice(uint16_t recordId)
{
    for (int32_t i = 0; notices != nullptr && i < notices->GetLength(); ++i)
    {
        if ((*notices)[i] != recordId)
            continue;
        // Taking 7 from {5, 7, 9} leaves {5, 9}: k advances only for kept ids. Only the first
        // match goes.
        auto* rest = System::ArrayOf<uint16_t>::New(notices->GetLength() - 1);
        for (int32_t j = 0, k = 0; j < notices->GetLength(); ++j)
            if (j != i)
                (*rest)[k++] = (*notices)[j];
        notices = rest;
        return true;
    }
    return false;
}

void LevelEntryMgr::AddNotice(uint16_t recordId)
{
    // Duplicates are kept, so an id added twice takes two TakeNotice calls to clear.
    const int32_t count = notices != nullptr ? notices->GetLength() : 0;
    auto* grown = System::ArrayOf<uint16_t>::New(count + 1);
    for (int32_t i = 0; i < count; ++i)
        (*grown)[i] = (*notices)[i];
    (*grown)[count] = recordId;
    notices = grown;
}

uint32_t LevelEntryMgr::GetSpendAmount()
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(kSpendResource);
}

void LevelEntry::RegisterClass(Runtime::ClassBuilder<LevelEntry>& builder)
{
    RECORD_FIELD(builder, LevelEntry, entryId);
    RECORD_FIELD(builder, LevelEntry, recordId);
    RECORD_FIELD(builder, LevelEntry, maxLevel);
    RECORD_FIELD(builder, LevelEntry, requirement);
    RECORD_FIELD(builder, LevelEntry, costs);
}

void LevelEntryMgr::RegisterClass(Runtime::ClassBuilder<LevelEntryMgr>& builder)
{
    builder.Field("entries", &LevelEntryMgr::entries);
    builder.Field("assignEntries", &LevelEntryMgr::assignEntries);
    builder.Field("levels", &LevelEntryMgr::levels);
    builder.Field("owned", &LevelEntryMgr::owned);
    builder.Field("notices", &LevelEntryMgr::notices);
    builder.Field("selectedLine", &LevelEntryMgr::selectedLine);
    builder.Field("requirementValue", &LevelEntryMgr::requirementValue);
    builder.Field("currentSlot", &LevelEntryMgr::currentSlot);
}
