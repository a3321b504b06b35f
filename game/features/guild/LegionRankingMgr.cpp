/*
 * Holds one copy of the guild ranking: a request goes out while no answer is stored, the arriving
 * answer replaces the array and marks it loaded, and readers then take entries by index.
 * Construction and clearing both leave a zero-length array instead of null, so counting and
 * reading work before the first answer.
 */
#include "game/features/guild/LegionRankingMgr.h"

#include "game/net/NetClient.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

void LegionRankEntry::RegisterClass(Runtime::ClassBuilder<LegionRankEntry>& builder)
{
    builder.Field("legionId", &LegionRankEntry::legionId, Runtime::kFieldPublic);
    builder.Field("value", &LegionRankEntry::value, Runtime::kFieldPublic);
    builder.Field("score", &LegionRankEntry::score, Runtime::kFieldPublic);
}

LegionRankingMgr::LegionRankingMgr()
{
    entries = System::ArrayOf<LegionRankEntry>::New(0);
}

void LegionRankingMgr::RequestIfNeeded()
{
    if (!loaded)
        NetClient::Send(kGroup, kSubtype, true);
}

void LegionRankingMgr::Reload()
{
    // The flag has to drop first, or the request would be skipped; the old entries stay readable
    // until the reply replaces them.
    loaded = false;
    RequestIfNeeded();
}

int32_t LegionRankingMgr::GetEntryCount() const
{
    return entries->GetLength();
}

LegionRankEntry LegionRankingMgr::GetEntry(int32_t index) const
{
    if (index < 0 || index >= GetEntryCount())
        return LegionRankEntry{};
    return entries->At(index);
}

void LegionRankingMgr::OnRanking(System::ArrayOf<LegionRankEntry>* list)
{
    const int32_t count = list != nullptr ? list->GetLength() : 0;
    entries = System::ArrayOf<LegionRankEntry>::New(count);
    for (int32_t i = 0; i < count; ++i)
        entries->At(i) = list->At(i);
    // Set for an empty or null answer too, so an empty ranking is not asked for again.
    loaded = true;
    hasEntries = count != 0;
}

void LegionRankingMgr::Clear()
{
    entries = System::ArrayOf<LegionRankEntry>::New(0);
    loaded = false;
}

void LegionRankingMgr::RegisterClass(Runtime::ClassBuilder<LegionRankingMgr>& builder)
{
    builder.Field("loaded", &LegionRankingMgr::loaded);
    builder.Field("hasEntries", &LegionRankingMgr::hasEntries);
    builder.Field("entries", &LegionRankingMgr::entries);
}
