#include "game/data/tables/CatalogRules.h"

#include "game/data/DataMgr.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/SlotLayoutRow.h"
#include "platform/runtime/NumericConversion.h"

#include <unordered_set>

uint32_t CatalogRules::SlotValue(const SlotLayoutEntry& slot)
{
    return static_cast<uint32_t>(slot.value1) | (static_cast<uint32_t>(slot.value2) << 8) |
           (static_cast<uint32_t>(slot.value3) << 16) | (static_cast<uint32_t>(slot.value4) << 24);
}

GuidePageRow CatalogRules::ResolveGuidePage(uint16_t pageId, uint16_t key, uint16_t step)
{
    DataMgr* data = DataMgr::get_Instance();
    std::unordered_set<uint16_t> seen;
    uint16_t id = pageId;
    while (seen.insert(id).second)
    {
        const GuidePageRow page = data->GetGuidePage(id);
        if (page.id == 0)
            break;
        if (page.match.first == 0 || (page.match.first == key && page.match.second == step))
            return page;
        if (page.match.first != key || page.match.second >= step)
            break;
        id = page.nextId;
    }
    return GuidePageRow{};
}

int32_t CatalogRules::EnumEntryAmount(const EnumEntryPart& part, int32_t level)
{
    if (part.value3 < 29)
        return static_cast<int32_t>(static_cast<uint32_t>(level) * part.value6 + part.value5);
    return Runtime::FloorToInt32(static_cast<float>(part.value5) * 0.1f +
                                 static_cast<float>(part.value6) * 0.1f * static_cast<float>(level));
}
