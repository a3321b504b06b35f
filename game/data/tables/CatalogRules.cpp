/*
 * Two stateless calculations over table rows: one packs four slot values into 32 bits, the other
 * scales a line's amount by level.
 */
#include "game/data/tables/CatalogRules.h"

#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/SlotLayoutRow.h"
#include "platform/runtime/NumericConversion.h"

uint32_t CatalogRules::SlotValue(const SlotLayoutEntry& slot)
{
    // Values 1, 2, 3, 4 give 0x04030201.
    return static_cast<uint32_t>(slot.value1) | (static_cast<uint32_t>(slot.value2) << 8) |
           (static_cast<uint32_t>(slot.value3) << 16) | (static_cast<uint32_t>(slot.value4) << 24);
}

int32_t CatalogRules::EnumEntryAmount(const EnumEntryPart& part, int32_t level)
{
    // With value5 10 and value6 3 at level 5, kind 28 gives 25, while kind 29 gives floor(1.0 +
    // 1.5) = 2.
    if (part.value3 < 29)
        return static_cast<int32_t>(static_cast<uint32_t>(level) * part.value6 + part.value5);
    return Runtime::FloorToInt32(static_cast<float>(part.value5) * 0.1f +
                                 static_cast<float>(part.value6) * 0.1f * static_cast<float>(level));
}
