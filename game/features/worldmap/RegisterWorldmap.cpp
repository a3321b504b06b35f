#include "game/data/tables/CollectionTables.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/worldmap/WorldMapMgr.h"

namespace
{
// The player's collected entries: the role collection's owned entries (its list built once, as
// its window builds it), each as its record's kind and role.
int32_t CollectedCount()
{
    CollectionMgr* collection = CollectionMgr::get_Instance();
    if (!collection->IsLoaded())
        collection->Rebuild();
    return collection->GetOwnedCount();
}

void CollectedEntry(int32_t index, uint8_t& kind, uint16_t& id)
{
    const CollectionEntryRecord entry =
        CollectionTables::get_Instance()->GetEntry(CollectionMgr::get_Instance()->GetOwnedAt(index));
    kind = entry.kind;
    id = entry.roleId;
}
} // namespace

// The world map's manager; a point's entries and spots open window 17 over the role (the entry
// list's preview) and its collected ids are the role collection's.
void RegisterWorldmap()
{
    RegisterWorldMapClasses();
    WorldMapMgr::Hooks hooks = WorldMapMgr::GetHooks();
    hooks.showRole = [](uint16_t roleId) { EntryListMgr::get_Instance()->OpenWindow17WithTarget(roleId, nullptr); };
    hooks.collectedCount = &CollectedCount;
    hooks.collectedEntry = &CollectedEntry;
    WorldMapMgr::SetHooks(hooks);
}
