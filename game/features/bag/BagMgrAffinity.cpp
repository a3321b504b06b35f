// BagMgr's affinity search: whether an item belongs to the current role's affinities, and which
// roles have an affinity with an item.
#include "game/features/bag/BagMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/AffinityTables.h"
#include "game/data/tables/ItemRow.h"
#include "platform/runtime/System/ArrayOf.h"

#include <algorithm>
#include <vector>

namespace
{
// An item's group key when the item table holds it (0 otherwise or without a key).
int16_t GroupKeyOfListedItem(uint32_t itemId)
{
    DataMgr* data = DataMgr::get_Instance();
    ItemRow row{};
    // Listed ids are 32 bits wide, so anything above 0xFFFF is rejected before the cast; otherwise
    // 65537 would be cut to 1 and looked up as a different item.
    if (itemId == 0 || itemId > 0xFFFF || data->GetItemTable() == nullptr ||
        !data->TryGetItem(static_cast<uint16_t>(itemId), row))
        return 0;
    return AffinityTables::get_Instance()->GetGroupKey(static_cast<uint16_t>(itemId));
}

// Whether the equipment items (kinds 101-115 of the item table) of group key hold the item.
bool IsEquipmentOfGroup(uint16_t itemId, int16_t groupKey)
{
    DataMgr* data = DataMgr::get_Instance();
    ItemRow row{};
    if (data->GetItemTable() == nullptr || !data->TryGetItem(itemId, row) || row.type < 101 || row.type > 115)
        return false;
    return AffinityTables::get_Instance()->GetGroupKey(itemId) == groupKey;
}
} // namespace

// Takes the affinities of the current role and tests them in two passes: first the records that
// name item ids directly, then the records whose listed items stand for a whole equipment group. A
// direct match returns before any group key is looked up.
bool BagMgr::IsAffinityItem(uint16_t itemId) const
{
    AffinityTables* tables = AffinityTables::get_Instance();
    const RoleRecord roleRecord = tables->GetRoleRecord(PlayerDataMgr::get_Instance()->GetUnitRow(role).dataId);
    std::vector<AffinityRecord> kept;
    for (uint16_t affinityId : roleRecord.affinityIds)
    {
        const AffinityRecord record = tables->GetAffinityRecord(affinityId);
        // Empty affinity slots come back with id 0 and are dropped here, so both passes see only
        // real records.
        if (record.id != 0)
            kept.push_back(record);
    }
    for (const AffinityRecord& record : kept)
    {
        if (record.type != AffinityRecord::kDirectType)
            continue;
        for (uint32_t listed : record.itemIds)
            if (listed != 0 && listed == itemId)
                return true;
    }
    for (const AffinityRecord& record : kept)
    {
        if (record.type != AffinityRecord::kGroupType)
            continue;
        for (uint32_t listed : record.itemIds)
        {
            const int16_t groupKey = GroupKeyOfListedItem(listed);
            // The zero test matters because IsEquipmentOfGroup compares keys for equality: without
            // it, an unlisted id (key 0) would match equipment that has no group key.
            if (groupKey != 0 && IsEquipmentOfGroup(itemId, groupKey))
                return true;
        }
    }
    return false;
}

// Works backwards from the item: collects the ids of affinities that cover it, directly or through
// a group, then gathers the roles that carry one of those ids. With no match the result is an
// array of length 0, not null.
System::ArrayOf<uint16_t>* BagMgr::GetAffinityRoles(uint16_t itemId) const
{
    AffinityTables* tables = AffinityTables::get_Instance();
    std::vector<uint16_t> affinities;
    for (int32_t i = 0; i < tables->GetAffinityCount(); ++i)
    {
        const AffinityRecord record = tables->GetAffinityAt(i);
        if (record.type != AffinityRecord::kDirectType)
            continue;
        bool listed = false;
        for (uint32_t id : record.itemIds)
            listed = listed || (id != 0 && id == itemId);
        if (listed && std::find(affinities.begin(), affinities.end(), record.id) == affinities.end())
            affinities.push_back(record.id);
    }
    for (int32_t i = 0; i < tables->GetAffinityCount(); ++i)
    {
        const AffinityRecord record = tables->GetAffinityAt(i);
        if (record.type != AffinityRecord::kGroupType)
            continue;
        for (uint32_t listed : record.itemIds)
        {
            const int16_t groupKey = GroupKeyOfListedItem(listed);
            // An id may be added more than once here, for example when two listed items share a
            // group. That does no harm, since the list is only searched for membership below.
            if (groupKey != 0 && IsEquipmentOfGroup(itemId, groupKey))
                affinities.push_back(record.id);
        }
    }
    std::vector<uint16_t> roles;
    for (int32_t i = 0; i < tables->GetRoleCount(); ++i)
    {
        const RoleRecord roleRecord = tables->GetRoleAt(i);
        // Affinity id 0 marks an unused entry of the role. The search in roles keeps a role with
        // several matching affinities from being listed twice.
        for (uint16_t affinityId : roleRecord.affinityIds)
            if (affinityId != 0 && std::find(affinities.begin(), affinities.end(), affinityId) != affinities.end() &&
                std::find(roles.begin(), roles.end(), roleRecord.id) == roles.end())
                roles.push_back(roleRecord.id);
    }
    System::ArrayOf<uint16_t>* result = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(roles.size()));
    for (size_t i = 0; i < roles.size(); ++i)
        result->At(static_cast<int32_t>(i)) = roles[i];
    return result;
}
